// The message box and the question box: the keys and the close button that answer them, the text
// Ctrl+C copies, and a text that stays inside a box no wider than half the screen.
#include "form_fixture.h"

#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace morvela::test {
namespace {

const QString kQuestion = QStringLiteral("ABRIR O ARQUIVO COMO LISTA?");
const QString kYes = QStringLiteral("SIM");
const QString kNo = QStringLiteral("NÃO");
const QString kLongPath =
    QStringLiteral("ARQUIVO SALVO COM SUCESSO EM: /media/operador/PEN DRIVE/") +
    QString(300, QLatin1Char('x')) + QStringLiteral("/prisma_colaborador.txt");

// How the operator closes a box: a key, or the close button of its frame (0).
constexpr int kCloseButton = 0;

// What a box was like when it opened, and how it was answered.
struct TAnswered {
    QStringList Buttons;
    QString Default;
    QString Focused;
    bool Closed = false;
};

TAnswered Answer(QWidget* window, int how) {
    TAnswered answered;
    auto* box = qobject_cast<platform::TMessageBox*>(window);
    if (box == nullptr) {
        ADD_FAILURE() << "not the message box";
        window->close();
        return answered;
    }
    const auto shown = [](const QAbstractButton& button) {
        return button.text().remove(QLatin1Char('&'));
    };
    for (QAbstractButton* button : box->Buttons()) {
        answered.Buttons << shown(*button);
        if (const auto* push = qobject_cast<QPushButton*>(button);
            push != nullptr && push->isDefault()) {
            answered.Default = shown(*push);
        }
    }
    if (const auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
        answered.Focused = shown(*focused);
    }
    if (how == kCloseButton) {
        box->close();
    } else {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(how));
    }
    answered.Closed = !box->isVisible();
    if (!answered.Closed) {
        box->reject();
    }
    return answered;
}

using MessageBoxTest = FormTest;

TEST_F(MessageBoxTest, EnterAnswersTheDefaultEscAndTheCloseButtonTheCancelButton) {
    struct TCase {
        int How;
        bool Yes; // what AskQuestion returns
    };
    for (const auto& [how, yes] : {TCase{Qt::Key_Return, true}, TCase{Qt::Key_Enter, true},
                                   TCase{Qt::Key_Escape, false}, TCase{kCloseButton, false}}) {
        SCOPED_TRACE(how);
        TAnswered message;
        modal.Then([&message, how = how](QWidget* window) { message = Answer(window, how); });
        platform::ShowMessage(form.get(), QStringLiteral("LISTA SEM PROBLEMAS."));
        EXPECT_TRUE(modal.AllAnswered());
        EXPECT_TRUE(message.Closed);
        EXPECT_EQ(message.Buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(message.Default, QStringLiteral("OK"));
        EXPECT_EQ(message.Focused, QStringLiteral("OK"));

        TAnswered question;
        modal.Then([&question, how = how](QWidget* window) { question = Answer(window, how); });
        const bool answer = platform::AskQuestion(form.get(), kQuestion, kYes, kNo);
        EXPECT_TRUE(modal.AllAnswered());
        EXPECT_TRUE(question.Closed);
        EXPECT_EQ(answer, yes);
        EXPECT_EQ(question.Buttons, (QStringList{kYes, kNo}));
        EXPECT_EQ(question.Default, kYes);
        EXPECT_EQ(question.Focused, kYes);
        // The main window has the keyboard back.
        EXPECT_TRUE(QTest::qWaitFor([this] { return form->isActiveWindow(); }, 2000));
    }
}

TEST_F(MessageBoxTest, ClickingAButtonAnswersIt) {
    for (const bool yes : {true, false}) {
        modal.Then([yes](QWidget* window) {
            auto* box = qobject_cast<platform::TMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box->Buttons().at(yes ? 0 : 1), Qt::LeftButton);
        });
        EXPECT_EQ(platform::AskQuestion(form.get(), kQuestion, kYes, kNo), yes);
        EXPECT_TRUE(modal.AllAnswered());
    }
}

// The text is copied as the operator reads it, without the breaks the box puts into a long word.
TEST_F(MessageBoxTest, CtrlCCopiesTheWholeMessageAsItsTextAndLeavesTheBoxOpen) {
    struct TCase {
        QString Text;
        bool Question;
        QString Buttons; // as the copy on Windows lists them
    };
    for (const auto& [text, question, buttons] :
         {TCase{kLongPath, false, QStringLiteral("OK   ")},
          TCase{kQuestion + QStringLiteral("\n\n") + kLongPath, true,
                QStringLiteral("SIM   NÃO   ")}}) {
        SCOPED_TRACE(question);
        QString copied;
        bool shownWithBreaks = false;
        bool stillOpen = false;
        modal.Then([&](QWidget* window) {
            auto* box = qobject_cast<platform::TMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            shownWithBreaks = box->ShownText().text().contains(QChar(0x200B));
            QGuiApplication::clipboard()->setText(QStringLiteral("ANTES"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            stillOpen = box->isVisible();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        if (question) {
            platform::AskQuestion(form.get(), text, kYes, kNo);
        } else {
            platform::ShowMessage(form.get(), text);
        }
        EXPECT_TRUE(modal.AllAnswered());
        EXPECT_TRUE(shownWithBreaks) << "the path is wider than the box";
        EXPECT_TRUE(stillOpen);
#ifdef Q_OS_WIN
        // As Qt's box and the system's copy it.
        const QString dashes = QStringLiteral("---------------------------\n");
        EXPECT_EQ(copied, dashes + QStringLiteral("MORVELA\n") + dashes + text + QLatin1Char('\n') +
                              dashes + buttons + QLatin1Char('\n') + dashes);
#else
        EXPECT_EQ(copied, text);
#endif
        EXPECT_FALSE(copied.contains(QChar(0x200B)));
    }
}

// How a box showed its text.
struct TShownText {
    QString Text;  // without the breaks the box adds
    int Lines = 0; // as the label lays the text out
    qreal WidestLine = 0;
    bool WholeInBox = false; // the label within the box, every line within the label
    int BoxWidth = 0;
    int HalfScreen = 0;
};

TShownText Shown(const platform::TMessageBox& box) {
    TShownText shown;
    const QLabel& label = box.ShownText();
    shown.Text = label.text().remove(QChar(0x200B));
    // A line break of the text is a line of its own, as the label draws it.
    QTextLayout layout(label.text().replace(QLatin1Char('\n'), QChar::LineSeparator), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        shown.WidestLine = std::max(shown.WidestLine, line.naturalTextWidth());
        height += qRound(line.height());
        ++shown.Lines;
    }
    layout.endLayout();
    shown.WholeInBox = label.isVisible() && box.rect().contains(label.geometry()) &&
                       shown.WidestLine <= label.contentsRect().width() &&
                       height <= label.contentsRect().height();
    shown.BoxWidth = box.width();
    shown.HalfScreen = box.screen()->availableGeometry().width() / 2;
    return shown;
}

TEST_F(MessageBoxTest, AShortTextKeepsItsLinesAndALongPathWrapsWithinHalfTheScreen) {
    struct TCase {
        QString Text;
        std::optional<int> Lines; // none: as many as half the screen's width takes
    };
    for (const auto& [text, lines] :
         {TCase{QStringLiteral("LISTA SEM PROBLEMAS."), 1},
          TCase{QStringLiteral("ATENÇÃO:\n\nGravar o arquivo dentro da RAIZ do PEN DRIVE"), 3},
          TCase{kLongPath, std::nullopt}}) {
        SCOPED_TRACE(text.size());
        TShownText shown;
        modal.Then([&shown](QWidget* window) {
            auto* box = qobject_cast<platform::TMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            shown = Shown(*box);
            box->accept();
        });
        platform::ShowMessage(form.get(), text);
        EXPECT_TRUE(modal.AllAnswered());
        EXPECT_EQ(shown.Text, text);
        EXPECT_TRUE(shown.WholeInBox);
        EXPECT_LE(shown.BoxWidth, shown.HalfScreen);
        if (lines.has_value()) {
            EXPECT_EQ(shown.Lines, *lines);
        } else {
            EXPECT_GT(shown.Lines, 1);
        }
    }
}

} // namespace
} // namespace morvela::test
