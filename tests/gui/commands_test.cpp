// GERAR, LIMPAR and the help button, with the mouse and with the keyboard.
#include "form_fixture.h"

#include "edit.h"
#include "memo.h"
#include "push_button.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QRadioButton>

namespace morvela::test {
namespace {

// The messages are typed again here on purpose, as the operator reads them: a change to the
// program's own texts must show up as a failing test.
const std::string kLine1 = "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321";
const std::string kLine2 = "1+1+A[012345678901[JOANA EXEMPLO[0[1[4321";
// Names all three fields whichever of them is empty, so this same text is expected when only PIS
// is missing.
const QString kIncomplete =
    QStringLiteral("PREENCHA OS DADOS CORRETAMENTE:\n NOME - PIS - MATRICULA");
const QString kHelp = QStringLiteral(
    "ATENÇÃO:\n\nHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar o arquivo "
    "dentro.\n\nHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN DRIVE");

using CommandsTest = FormTest;

// The entry is typed in a form that has to change on its way to the list: the small letters come
// out as capitals, and the eleven digits 12345678901 come out as twelve, 012345678901.
TEST_F(CommandsTest, GerarTurnsTheEntryIntoALineAndResetsTheFields) {
    Fill(QStringLiteral("joana exemplo"), QStringLiteral("12345678901"), QStringLiteral("4321"));
    Click(form->CheckBox1);
    Click(form->RadioGroup2->Item(1));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), kLine1 + "\r\n");

    EXPECT_TRUE(form->Edit1->text().isEmpty());
    EXPECT_TRUE(form->Edit2->text().isEmpty());
    EXPECT_TRUE(form->Edit3->text().isEmpty());
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1) << "RELOGIO keeps its choice";
    EXPECT_EQ(Focus(), form->Edit1);

    // CheckBox1 is not clicked for this entry, so the 0 in kLine2 also proves that the reset
    // reached the next line and not just the screen.
    Fill(QStringLiteral("JOANA EXEMPLO"), QStringLiteral("12345678901"), QStringLiteral("4321"));
    Click(form->RadioGroup1->Item(1));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), kLine1 + "\r\n" + kLine2 + "\r\n");
    // Each line has 41 characters plus the two of its line break: 2 * (41 + 2) = 86, so nothing
    // may follow the last break.
    EXPECT_EQ(ListBytes().size(), 86U);
}

// Typing starts without a click, so the test needs Edit1 to have the focus when the window opens.
TEST_F(CommandsTest, KeyboardOnlyRoad) {
    Type(QStringLiteral("JOANA EXEMPLO"));
    Key(Qt::Key_Return); // Enter in a field starts nothing
    Key(Qt::Key_Tab);
    Type(QStringLiteral("12345678901"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("4321"));
    Key(Qt::Key_Return);
    EXPECT_EQ(ListBytes(), "");
    // The radio group takes a single Tab however many items it has; the next stop is the check
    // box, which Space ticks to give the 1 after the name.
    Key(Qt::Key_Tab); // INCLUSÃO
    Key(Qt::Key_Tab); // VERIFICA DIGITAL
    Key(Qt::Key_Space);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), form->Button1);
    Key(Qt::Key_Return);
    EXPECT_EQ(ListBytes(), kLine1 + "\r\n");
    EXPECT_EQ(Focus(), form->Edit1);
}

TEST_F(CommandsTest, IncompleteEntryIsToldAndNothingChanges) {
    // NOME and MATRICULA filled, PIS never entered: MATRICULA reached with the mouse.
    Click(form->Edit1);
    Type(QStringLiteral("ANA"));
    // Going straight to Edit3 means Edit2 never gains or loses the focus, so it is still empty
    // when the button is pressed.
    Click(form->Edit3);
    Type(QStringLiteral("77"));
    // The third item and the ticked box are not the state a reset leaves, so a reset done by
    // mistake would show below.
    Click(form->RadioGroup1->Item(2));
    Click(form->CheckBox1);
    modal.ThenBox();
    Click(form->Button1);

    ASSERT_EQ(modal.Boxes().size(), 1U);
    const TSeenBox& box = modal.Boxes().front();
    EXPECT_EQ(box.Title, QStringLiteral("MORVELA"));
    EXPECT_EQ(box.Text, kIncomplete);
    EXPECT_EQ(box.Icon, platform::TMessageIcon::miNone);
    EXPECT_EQ(box.Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.ApplicationModal);

    EXPECT_EQ(form->Edit1->text(), QStringLiteral("ANA"));
    EXPECT_EQ(form->Edit2->text(), QString());
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("77"));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(ListBytes(), "");
    // A refused entry leaves the focus on the button, unlike an accepted one, which sends it to
    // Edit1.
    EXPECT_EQ(Focus(), form->Button1);
}

TEST_F(CommandsTest, MessageBoxClosesWithEnterEscAndOk) {
    // 0 is no key and covers the OK of the test's name; the other two close the box from the
    // keyboard.
    for (const int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        modal.ThenBox(key);
        Click(form->BitBtn1);
        EXPECT_TRUE(modal.AllAnswered()) << key;
        EXPECT_EQ(Focus(), form->BitBtn1);
    }
    // The boxes seen add up over the whole test, one for each of the three rounds.
    ASSERT_EQ(modal.Boxes().size(), 3U);
    for (const TSeenBox& box : modal.Boxes()) {
        EXPECT_EQ(box.Text, kHelp);
        EXPECT_EQ(box.Title, QStringLiteral("MORVELA"));
        EXPECT_EQ(box.Icon, platform::TMessageIcon::miNone);
    }
}

TEST_F(CommandsTest, HelpShowsBothInstructionsWhateverTheClock) {
    Click(form->RadioGroup2->Item(1));
    modal.ThenBox();
    Click(form->BitBtn1);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes().front().Text, kHelp);
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral(" "));
}

TEST_F(CommandsTest, LimparClearsAtOnceWithoutAQuestion) {
    Fill(QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
    Click(form->Button1);
    Click(form->Memo1->viewport());
    Type(QStringLiteral("typed by hand"));
    // Filled after the list was typed in, so the fields hold a pending entry that the clearing
    // must leave alone.
    Fill(QStringLiteral("BIA"), QStringLiteral("3"), QStringLiteral("4"));
    Click(form->Button2);
    EXPECT_EQ(ListBytes(), "");
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("BIA")) << "fields are not touched";
    EXPECT_EQ(Focus(), form->Button2);
    Click(form->Button2);
    EXPECT_EQ(ListBytes(), "");
}

TEST_F(CommandsTest, OnlySpaceAndPlainEnterOnAFocusedButtonStartIt) {
    Fill(QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
    Click(form->Button1);
    const std::string one = ListBytes();
    // The focus is set directly because a click would already clear the list.
    form->Button2->setFocus(Qt::TabFocusReason);
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Key(Qt::Key_Return, modifier);
    }
    Key(Qt::Key_Escape);
    Key(Qt::Key_F1);
    EXPECT_EQ(ListBytes(), one);
    Key(Qt::Key_Space);
    EXPECT_EQ(ListBytes(), "");

    // The first GERAR emptied the fields, so the same values are entered again and must give the
    // same line.
    Fill(QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
    form->Button1->setFocus(Qt::TabFocusReason);
    // The keypad's Enter is a key of its own and carries a modifier, yet it has to count as plain
    // Enter.
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ListBytes(), one);
}

// GERAR's line is one step of the undo, and the steps before it stay.
TEST_F(CommandsTest, GeneratedLineGoesToTheEndWhateverTheCaretAsOneUndoStep) {
    Click(form->Memo1->viewport());
    Type(QStringLiteral("first"));
    Key(Qt::Key_Home); // caret in the middle of the text, a selection made
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Fill(QStringLiteral("ANA"), QStringLiteral("000000000001"), QStringLiteral("2"));
    Click(form->Button1);
    // The typed text has no line break at its end, so one is put before the new line and none
    // after it; a list that is empty or ends in a break gets its break after the line instead.
    const std::string expected = "first\r\n1+1+I[000000000001[ANA[0[1[2";
    EXPECT_EQ(ListBytes(), expected);

    const QTextCursor caret = form->Memo1->textCursor();
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(caret.atEnd());
    EXPECT_TRUE(form->Memo1->document()->isUndoAvailable());
    // The first undo takes away the new line together with the break put before it; the second
    // takes the typed word.
    form->Memo1->undo();
    EXPECT_EQ(ListBytes(), "first");
    form->Memo1->undo();
    EXPECT_EQ(ListBytes(), "");
}

TEST_F(CommandsTest, SameValuesTwiceGiveTwoEqualLines) {
    for (int i = 0; i < 2; ++i) {
        // Refilled in each round because GERAR empties the fields. PIS is padded with zeros even
        // when it is no number, and x and m stay small, while the + in the name passes through
        // unchanged.
        Fill(QStringLiteral("A+B"), QStringLiteral("x"), QStringLiteral("m"));
        Click(form->Button1);
    }
    EXPECT_EQ(ListBytes(), "1+1+I[00000000000x[A+B[0[1[m\r\n1+1+I[00000000000x[A+B[0[1[m\r\n");
}

} // namespace
} // namespace morvela::test
