// The list marks every line the clock would misread, as the operator edits it, and tells why;
// the marks never change the list, its undo history or the saved file. "Verificar lista" sums
// the problems up in a box.
#include "form_fixture.h"

#include "edit.h"
#include "list_document.h"
#include "list_marks.h"
#include "memo.h"
#include "push_button.h"
#include "text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <vector>

namespace morvela::test {
namespace {

const QString kWorkedExample = QStringLiteral("1+1+I[012345678901[JOANA EXEMPLO[1[1[4321");
const QString kValidLine = QStringLiteral("1+1+I[012345678900[JOANA EXEMPLO[1[1[4321");
const QString kCheckDigitProblem =
    QStringLiteral("O DÍGITO VERIFICADOR DO PIS NÃO CONFERE: CONFIRA O NÚMERO NO CADASTRO DO "
                   "EMPREGADO.");

class ListMarksTest : public FormTest {
protected:
    [[nodiscard]] QTextBlock Line(int number) const {
        return form->Memo1->document()->findBlockByNumber(number - 1);
    }

    // The line's mark as its layout draws it: a red wave over a tint, under the whole text.
    [[nodiscard]] bool Marked(int number) const {
        const QTextBlock line = Line(number);
        const QList<QTextLayout::FormatRange> formats = line.layout()->formats();
        if (formats.isEmpty()) {
            return false;
        }
        EXPECT_EQ(formats.size(), 1);
        const QTextLayout::FormatRange& mark = formats.front();
        EXPECT_EQ(mark.start, 0);
        EXPECT_EQ(mark.length, line.length() - 1);
        EXPECT_EQ(mark.format.underlineStyle(), QTextCharFormat::WaveUnderline);
        EXPECT_EQ(mark.format.underlineColor(), QColor(0xD0, 0x00, 0x00));
        EXPECT_EQ(mark.format.background().color(), QColor(0xFF, 0xE6, 0xE6));
        return true;
    }

    // What the tooltip says with the mouse resting over the line; empty when none shows.
    [[nodiscard]] QString ToolTipOver(int number) const {
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
        QWidget* viewport = form->Memo1->viewport();
        QTextCursor cursor(Line(number));
        const QPoint point = form->Memo1->cursorRect(cursor).center() + QPoint(4, 0);
        QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Until the problems across lines are settled after the last change.
    void Settle() const {
        platform::TListMarks& marks = form->Memo1->Marks();
        QSignalSpy settled(&marks, &platform::TListMarks::Settled);
        if (marks.IsSettling()) {
            ASSERT_TRUE(settled.wait(5000));
        }
    }

    // The caret to `column` of line `number`, as a click there would put it.
    void Caret(int number, int column) {
        QTextCursor cursor(Line(number));
        cursor.setPosition(cursor.position() + column);
        form->Memo1->setTextCursor(cursor);
    }

    static void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(ListMarksTest, LineIsMarkedWhileItHasAProblemAndUnmarkedOnceMended) {
    Click(form->Memo1->viewport());
    Type(kWorkedExample);
    EXPECT_TRUE(Marked(1)) << "the worked example's PIS fails its check digit";
    Caret(1, 18); // behind the PIS's last digit
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("0"));
    EXPECT_EQ(Line(1).text(), kValidLine);
    EXPECT_FALSE(Marked(1));

    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Type(QStringLiteral("+")); // "1++1+I"
    EXPECT_TRUE(Marked(1));
    Key(Qt::Key_Backspace);
    EXPECT_FALSE(Marked(1));

    // An empty line between two records is a problem; the empty end after the last is not.
    Key(Qt::Key_End);
    Key(Qt::Key_Return);
    EXPECT_FALSE(form->Memo1->Marks().IsMarked(Line(2))) << "the end of the list";
    Key(Qt::Key_Return);
    Type(kValidLine.left(20));
    EXPECT_TRUE(form->Memo1->Marks().IsMarked(Line(2))) << "an empty line";
    EXPECT_FALSE(Marked(2)) << "no text to underline: the list draws its mark";
    EXPECT_TRUE(Marked(3)) << "a line being typed";
    Type(kValidLine.mid(20));
    EXPECT_FALSE(Marked(3));
    Caret(2, 0);
    Key(Qt::Key_Delete);
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Marked(2));
    EXPECT_EQ(ListBytes(), (kValidLine + QStringLiteral("\r\n") + kValidLine).toStdString());
}

TEST_F(ListMarksTest, LinesThatGerarAddsAreMarkedAndSaveExactlyAsBefore) {
    Fill(QStringLiteral("joana exemplo"), QStringLiteral("12345678901"), QStringLiteral("4321"));
    Click(form->CheckBox1);
    Click(form->Button1);
    Fill(QStringLiteral("joana exemplo"), QStringLiteral("12345678900"), QStringLiteral("4321"));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321\r\n"
                           "1+1+I[012345678900[JOANA EXEMPLO[0[1[4321\r\n");
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(2));
    EXPECT_EQ(Focus(), form->Edit1) << "GERAR goes on as ever";

    Settle(); // the same MATRICULA under two PIS
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Marked(2));
    EXPECT_EQ(ToolTipOver(2), QStringLiteral("A MESMA MATRICULA ESTÁ NA LINHA 1, COM OUTRO PIS."));
}

TEST_F(ListMarksTest, TooltipAndAccessibleDescriptionTellTheLinesProblems) {
    const QString ownDescription = form->Memo1->accessibleDescription();
    Click(form->Memo1->viewport());
    Paste(kWorkedExample + QStringLiteral("\n1+1+I\n") + kValidLine);
    Settle();
    const QString fieldCount =
        QStringLiteral("A LINHA TEM 1 CAMPO SEPARADOS POR \"[\": O RELÓGIO ESPERA 6.");
    EXPECT_EQ(ToolTipOver(1),
              kCheckDigitProblem +
                  QStringLiteral("\nA MESMA MATRICULA ESTÁ NA LINHA 3, COM OUTRO PIS."));
    EXPECT_EQ(ToolTipOver(2), fieldCount);
    EXPECT_EQ(ToolTipOver(3), QStringLiteral("A MESMA MATRICULA ESTÁ NA LINHA 1, COM OUTRO PIS."));

    // The caret on a marked line: a screen reader hears its problems.
    Caret(1, 0);
    EXPECT_EQ(form->Memo1->accessibleDescription(),
              kCheckDigitProblem +
                  QStringLiteral(" A MESMA MATRICULA ESTÁ NA LINHA 3, COM OUTRO PIS."));
    Caret(2, 0);
    EXPECT_EQ(form->Memo1->accessibleDescription(), fieldCount);

    // Line 1 mended to line 3's PIS, line 2 completed: the same PIS twice, once settled.
    Caret(1, 18);
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("0"));
    Caret(2, 5);
    Type(QStringLiteral("[012000000020[A[0[1[1"));
    EXPECT_EQ(form->Memo1->accessibleDescription(), ownDescription) << "line 2 is valid";
    Settle();
    EXPECT_EQ(ToolTipOver(1), QStringLiteral("O MESMO PIS ESTÁ NA LINHA 3."));
    EXPECT_EQ(ToolTipOver(2), QString());
    EXPECT_EQ(ToolTipOver(3), QStringLiteral("O MESMO PIS ESTÁ NA LINHA 1."));
    Caret(1, 0);
    EXPECT_EQ(form->Memo1->accessibleDescription(), QStringLiteral("O MESMO PIS ESTÁ NA LINHA 3."));

    // Line 3 taken out: the duplicate goes, after the pause.
    Caret(3, 0);
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Backspace);
    Caret(1, 0);
    Settle();
    EXPECT_EQ(ToolTipOver(1), QString());
    EXPECT_FALSE(Marked(1));
    EXPECT_EQ(form->Memo1->accessibleDescription(), ownDescription);
    // Below the last line there is no line to tell of.
    EXPECT_EQ(
        form->Memo1->ProblemsAt(form->Memo1->viewport()->rect().bottomLeft() - QPoint(-10, 10)),
        QString());
}

// One operator's session with the list: typing, a paste, GERAR, hand edits and undo, with
// pauses for the marks to settle. What the list holds and can undo at each step, and the file.
struct TSession {
    std::vector<std::string> Texts;
    std::vector<int> UndoSteps;
    QByteArray Saved;
};

TSession RunSession(TForm1& form, TModalDriver& modal, const QString& path) {
    TSession session;
    const auto step = [&] {
        session.Texts.push_back(form.ListDocument->Text());
        session.UndoSteps.push_back(form.Memo1->document()->availableUndoSteps());
    };
    Click(form.Memo1->viewport());
    Type(kWorkedExample);
    step();
    Key(Qt::Key_Return);
    Type(QStringLiteral("1+1+A[0123"));
    step();
    QTest::qWait(platform::TListMarks::kSettleMilliseconds + 100);
    QGuiApplication::clipboard()->setText(QStringLiteral("45678900[ANA[0[1[77\r\n") +
                                          kWorkedExample);
    Key(Qt::Key_V, Qt::ControlModifier);
    step();
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("2"));
    QTest::qWait(platform::TListMarks::kSettleMilliseconds + 100);
    step();
    FillEntry(form, QStringLiteral("bia"), QStringLiteral("12345678901"), QStringLiteral("9"));
    Click(form.Button1);
    step();
    const std::string generated = form.ListDocument->Text();
    Click(form.Memo1->viewport());
    Key(Qt::Key_Home, Qt::ControlModifier);
    Type(QStringLiteral("x"));
    Key(Qt::Key_Delete);
    Key(Qt::Key_Return);
    QTest::qWait(platform::TListMarks::kSettleMilliseconds + 100);
    step();
    // The hand edits undone, back to the list as GERAR left it.
    while (form.ListDocument->Text() != generated && form.Memo1->document()->isUndoAvailable()) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        step();
    }
    modal.ThenBox().ThenSaveAs(path).ThenBox();
    Click(form.Button3);
    QFile file(path);
    session.Saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    return session;
}

TEST_F(ListMarksTest, TextUndoAndSavedBytesAreTheSameWithMarksAsWithout) {
    QTemporaryDir dir;
    form->Memo1->Marks().SetEnabled(false);
    const TSession without =
        RunSession(*form, modal, QDir::toNativeSeparators(dir.filePath(QStringLiteral("a"))));
    EXPECT_FALSE(Marked(1));

    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->Memo1->Marks().IsEnabled());
    const TSession with =
        RunSession(*form, modal, QDir::toNativeSeparators(dir.filePath(QStringLiteral("b"))));
    EXPECT_TRUE(Marked(1));

    EXPECT_EQ(with.Texts, without.Texts);
    EXPECT_EQ(with.UndoSteps, without.UndoSteps);
    EXPECT_EQ(with.Saved, without.Saved);
    EXPECT_GT(without.UndoSteps.size(), 7U) << "the session undoes some steps";
    EXPECT_TRUE(without.Saved.startsWith("1+1+I[012345678901[JOANA EXEMPLO[1[1[4321\r\n"));
}

const QString kSummary =
    QStringLiteral("PROBLEMAS NA LISTA:\n"
                   "LINHA 1: O DÍGITO VERIFICADOR DO PIS NÃO CONFERE: CONFIRA O NÚMERO NO "
                   "CADASTRO DO EMPREGADO.\n"
                   "LINHA 1: A MESMA MATRICULA ESTÁ NA LINHA 2, COM OUTRO PIS.\n"
                   "LINHA 2: O MESMO PIS ESTÁ NA LINHA 4.\n"
                   "LINHA 2: A MESMA MATRICULA ESTÁ NA LINHA 1, COM OUTRO PIS.\n"
                   "LINHA 3: LINHA VAZIA.\n"
                   "LINHA 4: O PRIMEIRO CAMPO DEVE SER 1+1+I, 1+1+A OU 1+1+E.\n"
                   "LINHA 4: O MESMO PIS ESTÁ NA LINHA 2.\n"
                   "F8 LEVA À PRÓXIMA LINHA MARCADA E SHIFT+F8 À ANTERIOR.");

TEST_F(ListMarksTest, VerificarListaSumsUpTheProblemsFromAnywhereInTheWindow) {
    Click(form->Memo1->viewport());
    modal.ThenBox();
    Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes().back().Text, QStringLiteral("LISTA SEM PROBLEMAS."));
    EXPECT_EQ(modal.Boxes().back().Title, QStringLiteral("MORVELA"));
    EXPECT_EQ(modal.Boxes().back().Buttons, QStringList{QStringLiteral("OK")});

    Paste(kWorkedExample + QStringLiteral("\n1+1+I[012345678900[ANA[1[1[4321\n\n") +
          QStringLiteral("1+1+X[012345678900[BIA[0[1[77\n"));
    const std::string before = ListBytes();
    // From NOME, with no pause for the marks: the box reads the list itself.
    Click(form->Edit1);
    modal.ThenBox();
    Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes().back().Text, kSummary);
    EXPECT_EQ(Focus(), form->Edit1);
    EXPECT_EQ(ListBytes(), before);
    EXPECT_EQ(form->Edit1->text(), QString()) << "Ctrl+L types nothing";
}

// Verificar lista reads each character as the file holds it: Windows-1252's own beyond
// Latin-1 (a MATRICULA "€1" is not "Š1"), a line break made with Shift+Return, and a last line
// without a break after it.
TEST(CheckListOfTheStore, ReadsTheListAsTheFileHoldsIt) {
    platform::TListDocument list(nullptr);
    platform::TMemo memo(list, nullptr);
    QTextCursor(memo.document())
        .insertText(QStringLiteral("1+1+I[012345678900[JOSÉ[1[1[€1\n"
                                   "1+1+I[012000000020[ANA[1[1[Š1\u2028"
                                   "1+1+I[012000000080[BIA[1[1[€1\n"
                                   "1+1+I[012000000030"));
    QStringList lines;
    for (const std::string& line : ListCheckSummary(CheckList(list.Text())).Lines) {
        lines << formats::MessageText(line);
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("LINHA 1: A MESMA MATRICULA ESTÁ NA LINHA 3, "
                                                 "COM OUTRO PIS."),
                                  QStringLiteral("LINHA 3: A MESMA MATRICULA ESTÁ NA LINHA 1, "
                                                 "COM OUTRO PIS."),
                                  QStringLiteral("LINHA 4: A LINHA TEM 2 CAMPOS SEPARADOS POR "
                                                 "\"[\": O RELÓGIO ESPERA 6."),
                                  QStringLiteral("LINHA 4: O DÍGITO VERIFICADOR DO PIS NÃO "
                                                 "CONFERE: CONFIRA O NÚMERO NO CADASTRO DO "
                                                 "EMPREGADO.")}));
}

TEST_F(ListMarksTest, VerificarListaIsInTheListsContextMenuAfterTheEditActions) {
    Click(form->Memo1->viewport());
    Paste(kWorkedExample);
    QMenu* menu = ListMenuAt(form->Memo1->viewport()->rect().center());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // The first of the window's commands, right after the separator that ends the edit actions.
    const qsizetype verify = actions.indexOf(form->ActionVerificarLista);
    ASSERT_GE(verify, 2);
    EXPECT_EQ(actions[verify]->text(), QStringLiteral("VERIFICAR LISTA"));
    EXPECT_EQ(actions[verify]->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_TRUE(actions.at(verify - 1)->isSeparator());

    modal.ThenBox();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(actions[verify]).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return modal.Boxes().size() == 1; }));
    EXPECT_EQ(modal.Boxes().back().Text,
              QStringLiteral("PROBLEMAS NA LISTA:\nLINHA 1: ") + kCheckDigitProblem +
                  QStringLiteral("\nF8 LEVA À PRÓXIMA LINHA MARCADA E SHIFT+F8 À ANTERIOR."));
}

} // namespace
} // namespace morvela::test
