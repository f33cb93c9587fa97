// An employee without a PIS: the CPF forms made in the PIS field and in the list, and one verdict
// on a PIS field wherever it comes from.
#include "form_fixture.h"

#include "edit.h"
#include "list_marks.h"
#include "memo.h"
#include "push_button.h"
#include "record.h"
#include "record_check.h"
#include "record_messages.h"
#include "sheet.h"
#include "text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>

namespace morvela::test {
namespace {

// Adds to the form fixture what the tests on the list need: opening its context menu over a given
// line, finding and clicking an entry there, and pasting whole lines. The tests on the PIS field
// use the fixture alone.
class CpfTest : public FormTest {
protected:
    // The list's context menu opened over line `number` (from 1), as a right click there opens it.
    QMenu* ListMenuOver(int number) {
        // Blocks count from 0 and `number` from 1. The point is moved 4 pixels right of the
        // caret's place at the start of the line, so that it falls on the text and not on its
        // edge.
        const QTextCursor cursor(form->Memo1->document()->findBlockByNumber(number - 1));
        return ListMenuAt(form->Memo1->cursorRect(cursor).center() + QPoint(4, 0));
    }

    // Compares with the caption as it is shown, after MessageText. Hidden entries are found too,
    // which lets a test tell an entry that is hidden from one that does not exist.
    static QAction* Entry(QMenu* menu, std::string_view caption) {
        for (QAction* action : menu->actions()) {
            if (action->text() == formats::MessageText(caption)) {
                return action;
            }
        }
        return nullptr;
    }

    // Clicks the entry with the mouse instead of triggering the action, so the menu must be open
    // and the entry visible: a hidden one has no rectangle to click.
    static void Choose(QMenu* menu, QAction* action) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }

    // Replaces the clipboard's content and pastes at the caret, so the lines arrive in one edit.
    // The click comes first because the shortcut goes to whatever has the focus.
    void PasteList(const QString& text) {
        Click(form->Memo1->viewport());
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
};

// Form 9 is a 9 before the eleven digits of the CPF. Form 8 is an 8, the first ten digits and a
// last digit worked out anew as for a PIS: 1234567890 with the weights 3 2 9 8 7 6 5 4 3 2 gives
// 231, which 11 divides, so 12345678909 becomes 812345678900. For 5299822472 the sum is 291, the
// remainder 5 and the digit 11 - 5 = 6.
TEST_F(CpfTest, PisFieldTurnsACpfIntoEitherFormOnRequest) {
    struct Case {
        QString typed;
        Qt::Key key;
        QString field;
    };
    const Case cases[] = {
        {QStringLiteral("12345678909"), Qt::Key_8, QStringLiteral("812345678900")},
        {QStringLiteral("12345678909"), Qt::Key_9, QStringLiteral("912345678909")},
        {QStringLiteral("52998224725"), Qt::Key_8, QStringLiteral("852998224726")},
        // As the field pads it when left: 0 + CPF.
        {QStringLiteral("012345678909"), Qt::Key_8, QStringLiteral("812345678900")},
        // Written as a CPF is: its digits are the CPF.
        {QStringLiteral("079539009-20"), Qt::Key_8, QStringLiteral("807953900921")},
        {QStringLiteral("07953900920 "), Qt::Key_9, QStringLiteral("907953900920")},
        {QStringLiteral("529982247-25"), Qt::Key_8, QStringLiteral("852998224726")},
    };
    for (const Case& c : cases) {
        // Emptied first, or the typed text would be added to the result of the case before.
        form->Edit2->clear();
        Click(form->Edit2);
        Type(c.typed);
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(form->Edit2->text(), c.field) << c.typed.toStdString();
        EXPECT_EQ(Focus(), form->Edit2);
    }
    EXPECT_TRUE(modal.Boxes().empty());
    // Copied from a document with its dots and dash.
    form->Edit2->clear();
    // No click is needed: the last round left the focus in Edit2, so both shortcuts reach it.
    QGuiApplication::clipboard()->setText(QStringLiteral("079.539.009-20"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("807953900921"));
}

// Four texts are refused: a CPF with a wrong last digit (0 where 9 is right), a number already in
// form 8, which must not be converted twice, ten digits, and an empty field.
TEST_F(CpfTest, PisFieldSaysSoAndKeepsATextThatIsNoCpf) {
    std::size_t boxes = 0;
    for (const QString& typed : {QStringLiteral("12345678900"), QStringLiteral("812345678900"),
                                 QStringLiteral("1234567890"), QString()}) {
        form->Edit2->setText(typed);
        Click(form->Edit2);
        modal.ThenBox();
        Key(Qt::Key_8, Qt::ControlModifier);
        // The box may be recorded only after the key press has returned, so the test waits for the
        // count to grow by one. Stopping here on failure keeps back() from reading an empty list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return modal.Boxes().size() == boxes + 1; }));
        ++boxes;
        EXPECT_EQ(modal.Boxes().back().Text,
                  QStringLiteral("O CAMPO PIS NÃO TEM UM CPF VÁLIDO: DIGITE OS 11 DÍGITOS DO CPF "
                                 "E CONVERTA."));
        EXPECT_EQ(form->Edit2->text(), typed);
    }
}

TEST_F(CpfTest, PisFieldsMenuOffersBothForms) {
    const QList<QAction*> actions = form->Edit2->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("CONVERTER CPF PARA A FORMA 8 (SEM PIS)"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+8")));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("CONVERTER CPF PARA A FORMA 9 (SEM PIS)"));
    EXPECT_EQ(actions[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+9")));
    // Only while the PIS field has the focus.
    form->Edit2->setText(QStringLiteral("12345678909"));
    // The field holds a valid CPF, so a shortcut that worked in the whole window would turn it
    // into 812345678900.
    Click(form->Edit1);
    Key(Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("12345678909"));
}

TEST_F(CpfTest, ListConvertsALineWhosePisLooksLikeACpfAsOneUndoStep) {
    const QString cpfAsPis = QStringLiteral("1+1+I[012345678909[ANA[0[1[1");
    const QString valid = QStringLiteral("1+1+I[012345678900[BIA[0[1[2");
    const QString other = QStringLiteral("1+1+A[052998224725[CAIO[1[1[3");
    PasteList(cpfAsPis + u'\n' + valid + u'\n' + other);
    const std::string before = ListBytes();

    // A line without the problem offers no conversion.
    QMenu* menu = ListMenuOver(2);
    ASSERT_NE(menu, nullptr);
    for (const std::string_view caption :
         {kCpfForm8Caption, kCpfForm9Caption, kCpfForm8AllCaption}) {
        // The entries stay in the menu and are only hidden, so each must be found before its
        // visibility is read.
        ASSERT_NE(Entry(menu, caption), nullptr);
        EXPECT_FALSE(Entry(menu, caption)->isVisible());
    }
    menu->close();

    menu = ListMenuOver(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Entry(menu, kCpfForm9Caption)->isVisible());
    Choose(menu, Entry(menu, kCpfForm9Caption));
    EXPECT_EQ(ListBytes(), "1+1+I[912345678909[ANA[0[1[1\r\n"
                           "1+1+I[012345678900[BIA[0[1[2\r\n"
                           "1+1+A[052998224725[CAIO[1[1[3");
    // Gives the list the focus after the menu, so that Ctrl+Z reaches it.
    Click(form->Memo1->viewport());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), before);

    menu = ListMenuOver(3);
    ASSERT_NE(menu, nullptr);
    Choose(menu, Entry(menu, kCpfForm8AllCaption));
    EXPECT_EQ(ListBytes(), "1+1+I[812345678900[ANA[0[1[1\r\n"
                           "1+1+I[012345678900[BIA[0[1[2\r\n"
                           "1+1+A[852998224726[CAIO[1[1[3");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), before);
}

// The same twelve digits get the same verdict whether typed into the PIS field and generated,
// imported from a sheet, or checked as a line of the list.
TEST_F(CpfTest, PisFieldImportAndListCheckAgree) {
    // Mixes lengths and first digits on purpose: eleven digits, twelve starting with 8, 9 or 1,
    // and single digits that are mostly padding. After padding all ten differ, so no line repeats
    // the PIS of another.
    const QString texts[] = {
        QStringLiteral("12345678900"),  QStringLiteral("12345678901"),
        QStringLiteral("12345678909"),  QStringLiteral("912345678909"),
        QStringLiteral("912345678900"), QStringLiteral("812345678900"),
        QStringLiteral("852998224725"), QStringLiteral("0"),
        QStringLiteral("112345678900"), QStringLiteral("7"),
    };
    int line = 0;
    for (const QString& text : texts) {
        const std::string field = PadPis(formats::ToCp1252(text));
        const TPisVerdict verdict = CheckPisField(field);
        const std::string record = "1+1+I[" + field + "[ANA[0[1[" + std::to_string(line + 1);
        const std::vector<TLineProblem> own = CheckRecordLine(record);
        // Only the first problem is compared; a line without problems is expected to give an empty
        // text.
        const QString expected = own.empty() ? QString() : formats::MessageText(own.front().Text());

        // Typed and generated.
        Fill(QStringLiteral("ANA"), text, QString::number(line + 1));
        Click(form->Button1);
        // GERAR adds at the end, so the new line's block number equals the rounds done so far.
        // `line` grows only here, after the record and the typed MATRICULA have both used line +
        // 1.
        const QTextBlock generated = form->Memo1->document()->findBlockByNumber(line++);
        EXPECT_EQ(formats::ToCp1252(generated.text()), record);
        EXPECT_EQ(form->Memo1->Marks().Problems(generated), expected) << field;

        // Imported.
        const TSheetEntry entry =
            MapSheetRow({u"ANA",
                         std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())),
                         u"1"},
                        2, {TColumnRole::crNome, TColumnRole::crPis, TColumnRole::crMatricula}, {});
        // A row with a problem carries its verdict in that problem, a row without one in the entry
        // itself.
        const TPisVerdict imported =
            entry.Problems.empty() ? entry.Pis : entry.Problems.front().Pis;
        EXPECT_EQ(imported, verdict) << field;
        // A wrong check digit alone does not keep a row out of the import; any other PIS problem
        // does.
        EXPECT_EQ(entry.Importable(),
                  verdict.Problem == TPisProblem::ppNone || verdict.IsDigitProblem())
            << field;
    }
}

// Form 8 does not hold the CPF's last digit, so the note has to work it out: 1234567890 gives the
// 9 of 123.456.789-09. Form 9 holds the CPF whole.
TEST_F(CpfTest, ALineWithACpfFormTellsTheCpfAsItsNote) {
    PasteList(QStringLiteral("1+1+I[812345678900[ANA[0[1[1\n1+1+I[952998224725[BIA[0[1[2"));
    EXPECT_EQ(form->Memo1->Marks().Note(form->Memo1->document()->findBlockByNumber(0)),
              QStringLiteral("SEM PIS: CPF 123.456.789-09 (FORMA 8)"));
    EXPECT_EQ(form->Memo1->Marks().Note(form->Memo1->document()->findBlockByNumber(1)),
              QStringLiteral("SEM PIS: CPF 529.982.247-25 (FORMA 9)"));
    // A note is information and not a problem, so it must not mark the line.
    EXPECT_FALSE(form->Memo1->Marks().IsMarked(form->Memo1->document()->findBlockByNumber(0)));
}

} // namespace
} // namespace morvela::test
