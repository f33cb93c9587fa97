// The message box for long messages: every line there, in an area that scrolls once they pass
// what a box can show, and the box's own keys (Enter, Esc, Ctrl+C) wherever the focus is.
#include "form_fixture.h"

#include "message_list.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace morvela::test {
namespace {

platform::TMessageList Numbered(int count) {
    platform::TMessageList message{
        QStringLiteral("PROBLEMAS NA LISTA:"), {}, QStringLiteral("F8: A PRÓXIMA.")};
    for (int i = 1; i <= count; ++i) {
        message.Lines << QStringLiteral("LINHA %1: LINHA VAZIA.").arg(i);
    }
    return message;
}

QString Whole(const platform::TMessageList& message) {
    return QStringList{message.Heading, message.Lines.join(QLatin1Char('\n')), message.Closing}
        .join(QLatin1Char('\n'));
}

// What the box showed when it opened.
struct TShownBox {
    QString Text;
    bool AreaShown = false;
    bool Scrolls = false;
    bool LastLineReached = false; // once scrolled to the end
};

TShownBox Inspect(QWidget* window) {
    TShownBox shown;
    auto* box = qobject_cast<QMessageBox*>(window);
    if (box == nullptr) {
        return shown;
    }
    shown.Text = box->text();
    auto* area = box->findChild<QPlainTextEdit*>(platform::kMessageLinesName);
    if (area == nullptr || !area->isVisible()) {
        return shown;
    }
    shown.AreaShown = true;
    QScrollBar* bar = area->verticalScrollBar();
    shown.Scrolls = bar->isVisible() && bar->maximum() > 0;
    bar->setValue(bar->maximum());
    const QRect lastLine = area->cursorRect(QTextCursor(area->document()->lastBlock()));
    shown.LastLineReached = area->viewport()->rect().contains(lastLine);
    return shown;
}

using MessageListTest = FormTest;

TEST_F(MessageListTest, EveryLineIsInTheBoxAndTheAreaScrollsOnlyPastTwentyRows) {
    struct TCase {
        int Lines;
        bool Scrolls;
    };
    for (const auto& [count, scrolls] : {TCase{3, false}, TCase{20, false}, TCase{46, true}}) {
        const platform::TMessageList message = Numbered(count);
        TShownBox shown;
        modal.Then([&shown](QWidget* box) {
            shown = Inspect(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform::ShowMessageList(form.get(), message);
        EXPECT_TRUE(modal.AllAnswered());
        EXPECT_EQ(shown.Text, Whole(message)) << count;
        EXPECT_TRUE(shown.AreaShown) << count;
        EXPECT_EQ(shown.Scrolls, scrolls) << count;
        EXPECT_TRUE(shown.LastLineReached) << count;
    }
}

TEST_F(MessageListTest, WithoutLinesItIsThePlainBox) {
    modal.ThenBox();
    platform::ShowMessageList(form.get(), {QStringLiteral("LISTA SEM PROBLEMAS."), {}, {}});
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes().back().Text, QStringLiteral("LISTA SEM PROBLEMAS."));
    EXPECT_EQ(modal.Boxes().back().Buttons, QStringList{QStringLiteral("OK")});
}

// The focus in the area: Enter and Esc still close the box, and Ctrl+C copies the whole message
// as Qt's box does on Windows, unless lines are selected.
TEST_F(MessageListTest, BoxKeysWorkWithTheFocusInTheArea) {
    const platform::TMessageList message = Numbered(30);
    for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape}) {
        QString copied;
        QString selected;
        bool focusInArea = false;
        modal.Then([&](QWidget* box) {
            auto* area = box->findChild<QPlainTextEdit*>(platform::kMessageLinesName);
            ASSERT_NE(area, nullptr);
            QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
            focusInArea = QApplication::focusWidget() == area;
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            QTest::keyClick(area, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
            selected = QGuiApplication::clipboard()->text();
            QTest::keyClick(area, closing);
        });
        platform::ShowMessageList(form.get(), message);
        EXPECT_TRUE(modal.AllAnswered()) << closing;
        EXPECT_TRUE(focusInArea);
#ifdef Q_OS_WIN
        // Qt's box copies its caption, text and buttons on Windows alone.
        EXPECT_TRUE(copied.contains(QStringLiteral("---\nMORVELA\n---"))) << copied.toStdString();
        EXPECT_TRUE(copied.contains(QLatin1Char('\n') + Whole(message) + QLatin1Char('\n')))
            << copied.toStdString();
#else
        EXPECT_EQ(copied, QString()) << "nothing selected: the area copies nothing";
#endif
        EXPECT_EQ(selected, QStringLiteral("LINHA 1: LINHA VAZIA.\n"));
    }
}

} // namespace
} // namespace morvela::test
