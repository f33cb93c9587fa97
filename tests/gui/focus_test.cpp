// Where the focus goes, and when leaving PIS pads it.
#include "form_fixture.h"

#include "edit.h"
#include "memo.h"
#include "push_button.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>
#include <memory>

namespace morvela::test {
namespace {

using FocusTest = FormTest;

// The focus starts on Edit1, so the sequence begins with the control after it and ends with Edit1,
// which closes the circle. Each radio group counts as one stop, its selected item, here Item(0) as
// nothing has changed the selection. A control added to the window or moved in the Tab order needs
// its place in this list.
TEST_F(FocusTest, TabVisitsEveryControlInOrderAndShiftTabGoesBack) {
    const std::vector<QWidget*> sequence{
        form->Edit2,   form->Edit3,   form->RadioGroup1->Item(0), form->CheckBox1, form->Button1,
        form->Button3, form->Button2, form->RadioGroup2->Item(0), form->BitBtn1,   form->Memo1,
        form->Edit1};
    // Every expectation below counts from this starting point; with the focus elsewhere, all of
    // them would fail one place off.
    ASSERT_EQ(Focus(), form->Edit1);
    for (QWidget* expected : sequence) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), expected) << expected->objectName().toStdString();
    }
    // The last forward Tab ended on Edit1, which is *rbegin(), so the way back starts one further,
    // at Memo1, and ends at Edit2.
    for (auto it = sequence.rbegin() + 1; it != sequence.rend(); ++it) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focus(), *it) << (*it)->objectName().toStdString();
    }
    // The focus has left the list twice by now, once by Tab to Edit1 and once by Shift+Tab to
    // BitBtn1, so both keys are covered.
    EXPECT_EQ(ListBytes(), "") << "Tab in the list inserts nothing";
}

// With item 2 selected, Tab from Edit3 must skip items 0 and 1. After Left selects item 1, the
// next Tab must go to CheckBox1 and not to item 2, which was the stop a moment before.
TEST_F(FocusTest, OnlyTheSelectedRadioItemIsATabStopAndArrowsSelect) {
    Click(form->RadioGroup1->Item(2));
    Click(form->Edit3);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->RadioGroup1->Item(2));
    Key(Qt::Key_Left);
    EXPECT_EQ(Focus(), form->RadioGroup1->Item(1));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->CheckBox1);
}

// One arrow key on the selected item of a group: TIPO stands in one row, RELOGIO in one column,
// and each key goes round its group alike.
struct TArrowCase {
    // A pointer to member, since the tables are built before any form exists; each test applies it
    // to its own form.
    platform::TRadioGroup* TForm1::*group;
    int selected;
    Qt::Key key;
    int reached;
};

// Whatever is not RadioGroup1 is reported as RELOGIO, so a third group in the tables would need a
// branch here.
const char* GroupName(platform::TRadioGroup* TForm1::*group) {
    return group == &TForm1::RadioGroup1 ? "TIPO" : "RELOGIO";
}

// GoogleTest finds PrintTo by the type of its argument, so it must stay in the namespace of
// TArrowCase. Item 0 of TIPO with the Left key prints as "TIPO 0 Key_Left -> 2" or the like, where
// otherwise the bytes of the struct would appear.
void PrintTo(const TArrowCase& arrow, std::ostream* out) {
    // QTest::toString hands over a string of its own, to be freed by the caller.
    const std::unique_ptr<char[]> key(QTest::toString(arrow.key));
    *out << GroupName(arrow.group) << ' ' << arrow.selected << ' ' << key.get() << " -> "
         << arrow.reached;
}

class RadioArrowTest : public FormTest, public ::testing::WithParamInterface<TArrowCase> {};

// The click both selects the starting item and gives it the focus, so the key goes to that item.
// For TIPO, 0 and Left, the selection and the focus must both end on item 2.
TEST_P(RadioArrowTest, SelectsThePreviousOrNextItemRoundTheGroupAndTakesTheFocus) {
    const TArrowCase& c = GetParam();
    platform::TRadioGroup* group = (*form).*(c.group);
    Click(group->Item(c.selected));
    ASSERT_EQ(group->ItemIndex(), c.selected);
    Key(c.key);
    EXPECT_EQ(group->ItemIndex(), c.reached);
    EXPECT_EQ(Focus(), group->Item(c.reached));
    for (int i = 0; i < group->Items().size(); ++i) {
        // Only the Tab bit is compared: an unselected item may still take the focus by a click.
        // The loop covers the item left behind too, which must have lost its Tab stop.
        EXPECT_EQ((group->Item(i)->focusPolicy() & Qt::TabFocus) != 0, i == c.reached)
            << "only the selected item is a Tab stop; item " << i;
    }
}

constexpr auto kTipo = &TForm1::RadioGroup1;
constexpr auto kRelogio = &TForm1::RadioGroup2;
// Right and Down go to the next item, Left and Up to the previous one, modulo the size of the
// group: with three items, 2 then Right gives (2 + 1) % 3 = 0, and 0 then Left gives (0 + 2) % 3 =
// 2. With the two items of RELOGIO, every key reaches the other item.
const TArrowCase kArrowCases[] = {
    {kTipo, 0, Qt::Key_Right, 1},   {kTipo, 0, Qt::Key_Down, 1},
    {kTipo, 0, Qt::Key_Left, 2},    {kTipo, 0, Qt::Key_Up, 2},
    {kTipo, 1, Qt::Key_Right, 2},   {kTipo, 1, Qt::Key_Down, 2},
    {kTipo, 1, Qt::Key_Left, 0},    {kTipo, 1, Qt::Key_Up, 0},
    {kTipo, 2, Qt::Key_Right, 0},   {kTipo, 2, Qt::Key_Down, 0},
    {kTipo, 2, Qt::Key_Left, 1},    {kTipo, 2, Qt::Key_Up, 1},
    {kRelogio, 0, Qt::Key_Down, 1}, {kRelogio, 0, Qt::Key_Right, 1},
    {kRelogio, 0, Qt::Key_Up, 1},   {kRelogio, 0, Qt::Key_Left, 1},
    {kRelogio, 1, Qt::Key_Down, 0}, {kRelogio, 1, Qt::Key_Right, 0},
    {kRelogio, 1, Qt::Key_Up, 0},   {kRelogio, 1, Qt::Key_Left, 0},
};

// No name generator is given, so the tests are numbered 0 to 19 in table order, and the text from
// PrintTo tells which case a number is.
INSTANTIATE_TEST_SUITE_P(Keys, RadioArrowTest, ::testing::ValuesIn(kArrowCases));

// A press right of an item's caption, inside its rectangle, selects it as a press on its circle
// does; the focus leaving PIS pads it first.
struct TEmptyAreaCase {
    platform::TRadioGroup* TForm1::*group;
    int item;
};

void PrintTo(const TEmptyAreaCase& press, std::ostream* out) {
    *out << GroupName(press.group) << ' ' << press.item;
}

class RadioEmptyAreaTest : public FormTest, public ::testing::WithParamInterface<TEmptyAreaCase> {};

TEST_P(RadioEmptyAreaTest, APressBesideTheCaptionSelectsTheItem) {
    const TEmptyAreaCase& c = GetParam();
    QRadioButton* item = ((*form).*(c.group))->Item(c.item);
    // Just inside the bottom right corner: an item 100 wide and 20 high gives (98, 18), where its
    // last pixel is (99, 19).
    const QPoint beside(item->width() - 2, item->height() - 2);
    // initFrom copies only what any widget has, such as its rectangle and state. The text and the
    // icon size must be added by hand, or the style would work out a click area without the
    // caption and the check below would prove nothing.
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    option.iconSize = item->iconSize();
    // If a style, font or longer caption made the click area reach this point, the press would
    // select the item in the ordinary way; the test stops here instead of passing for the wrong
    // reason.
    ASSERT_FALSE(item->style()
                     ->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item)
                     .contains(beside))
        << "the point is meant to be beside the circle and the caption";
    // PIS holds five digits and has the focus before the press, so the seven zeros added in front
    // show that the press also took the focus away from it.
    Click(form->Edit2);
    Type(QStringLiteral("12345"));
    QTest::mouseClick(item, Qt::LeftButton, {}, beside);
    EXPECT_EQ(((*form).*(c.group))->ItemIndex(), c.item);
    EXPECT_EQ(Focus(), item);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("000000012345"));
}

// Item 0 of either group is selected as the window opens, so a press on it would pass even if it
// selected nothing.
INSTANTIATE_TEST_SUITE_P(Items, RadioEmptyAreaTest,
                         ::testing::Values(TEmptyAreaCase{kTipo, 1}, TEmptyAreaCase{kTipo, 2},
                                           TEmptyAreaCase{kRelogio, 1}));

// However an item came to be selected, Tab and Shift+Tab reach that item and no other, so Space
// or an arrow key there starts from the operation that is shown.
struct TSelectCase {
    // Also the base of the test's name, so two cases must still differ once their punctuation has
    // become underscores.
    const char* what;
    std::function<void(TForm1&)> act;
    platform::TRadioGroup* TForm1::*group;
    int selected;
};

void PrintTo(const TSelectCase& select, std::ostream* out) {
    *out << select.what;
}

// Each direction from a fresh window: reaching an item gives it the focus, which would hide what
// the other direction finds.
class RadioTabStopTest : public FormTest,
                         public ::testing::WithParamInterface<std::tuple<TSelectCase, bool>> {};

// With forwards true the walk starts at the control before the group and uses Tab; with false it
// starts at the one after and uses Shift+Tab. Either way one step must enter at the selected item
// and one more must leave the group, which fails if a second item is a stop.
TEST_P(RadioTabStopTest, OnlyTheSelectedItemIsATabStop) {
    const auto& [c, forwards] = GetParam();
    c.act(*form);
    platform::TRadioGroup* group = (*form).*(c.group);
    ASSERT_EQ(group->ItemIndex(), c.selected);
    // The neighbours of each group in the Tab order, as
    // TabVisitsEveryControlInOrderAndShiftTabGoesBack lists them; a change of that order must be
    // made here as well.
    const bool tipo = group == form->RadioGroup1;
    // The two branches point to different widget classes, so one is cast to give the conditional a
    // common type.
    QWidget* before = tipo ? static_cast<QWidget*>(form->Edit3) : form->Button2;
    QWidget* after = tipo ? static_cast<QWidget*>(form->CheckBox1) : form->BitBtn1;
    // `onwards` is relative to the direction under test: step(false) presses Shift+Tab in a
    // forward run and Tab in a backward one. The capture makes a copy by name because C++17 does
    // not let a lambda capture a structured binding directly.
    const auto step = [forwards = forwards](bool onwards) {
        if (onwards == forwards) {
            Key(Qt::Key_Tab);
        } else {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
        }
    };

    (forwards ? before : after)->setFocus(Qt::OtherFocusReason);
    step(true);
    EXPECT_EQ(Focus(), group->Item(c.selected));
    // Space selects the item that has the focus, so a focus on any other item would change the
    // index here.
    Key(Qt::Key_Space);
    EXPECT_EQ(group->ItemIndex(), c.selected);
    step(true);
    EXPECT_EQ(Focus(), forwards ? after : before);
    step(false);
    EXPECT_EQ(Focus(), group->Item(c.selected)) << "and back";
}

// EDICAO chosen with an arrow key from INCLUSAO, reached by Tab from MATRICULA.
void ArrowToEdicao(TForm1& f) {
    f.Edit3->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Right);
}

// EDICAO chosen with an arrow key, then GERAR, which selects INCLUSAO again.
void ArrowToEdicaoThenGerar(TForm1& f) {
    ArrowToEdicao(f);
    // Without this, a failed arrow key would leave INCLUSAO selected and the case would pass with
    // nothing to undo. A failure returns from this helper only; the test calling it runs on.
    ASSERT_EQ(f.RadioGroup1->ItemIndex(), 1);
    FillEntry(f, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
    Click(f.Button1);
}

// `selected` is the state after the act: GERAR brings TIPO back to 0, while LIMPAR leaves
// EXCLUSAO, item 2, as it was.
const TSelectCase kSelectCases[] = {
    {"TIPO as the window opens", [](TForm1&) {}, &TForm1::RadioGroup1, 0},
    {"RELOGIO as the window opens", [](TForm1&) {}, &TForm1::RadioGroup2, 0},
    {"EXCLUSAO clicked", [](TForm1& f) { Click(f.RadioGroup1->Item(2)); }, &TForm1::RadioGroup1, 2},
    {"PRISMA SF clicked", [](TForm1& f) { Click(f.RadioGroup2->Item(1)); }, &TForm1::RadioGroup2,
     1},
    {"EDICAO by arrow", ArrowToEdicao, &TForm1::RadioGroup1, 1},
    {"PRISMA SF by arrow then back by arrow",
     [](TForm1& f) {
         f.Button2->setFocus(Qt::OtherFocusReason);
         Key(Qt::Key_Tab);
         Key(Qt::Key_Down);
         Key(Qt::Key_Up);
     },
     &TForm1::RadioGroup2, 0},
    {"GERAR after EDICAO by arrow", ArrowToEdicaoThenGerar, &TForm1::RadioGroup1, 0},
    {"GERAR after EXCLUSAO clicked",
     [](TForm1& f) {
         Click(f.RadioGroup1->Item(2));
         FillEntry(f, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
         Click(f.Button1);
     },
     &TForm1::RadioGroup1, 0},
    {"LIMPAR after EXCLUSAO clicked",
     [](TForm1& f) {
         Click(f.RadioGroup1->Item(2));
         Click(f.Button2);
     },
     &TForm1::RadioGroup1, 2},
    {"EXCLUSAO pressed but let go elsewhere",
     [](TForm1& f) {
         QTest::mousePress(f.RadioGroup1->Item(2), Qt::LeftButton, {},
                           f.RadioGroup1->Item(2)->rect().center());
         // The release falls outside the item, so it is no click and the selection stays at 0.
         QTest::mouseRelease(f.RadioGroup1->Item(2), Qt::LeftButton, {}, QPoint(-50, -50));
     },
     &TForm1::RadioGroup1, 0},
};

// Combine runs each case once per direction, and the boolean becomes the end of the name:
// "EXCLUSAO clicked" gives EXCLUSAO_clicked_Tab and EXCLUSAO_clicked_Shift_Tab.
INSTANTIATE_TEST_SUITE_P(Selections, RadioTabStopTest,
                         ::testing::Combine(::testing::ValuesIn(kSelectCases), ::testing::Bool()),
                         [](const auto& param) {
                             std::string name = std::get<0>(param.param).what;
                             name += std::get<1>(param.param) ? " Tab" : " Shift Tab";
                             for (char& ch : name) {
                                 // GoogleTest takes only letters, digits and underscores in a
                                 // name. The cast matters because isalnum is undefined for a
                                 // negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// Shift+Tab pads the eleven digits to twelve, and the Tab back must select all twelve, the new
// zero included. The click on Edit3 comes before the one on Edit2 so that the mouse really brings
// the focus in.
TEST_F(FocusTest, TabSelectsTheWholeFieldAndAClickSelectsNothing) {
    Click(form->Edit2);
    Type(QStringLiteral("12345678901"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->Edit2->selectedText(), QStringLiteral("012345678901"));
    Click(form->Edit3);
    Click(form->Edit2);
    EXPECT_FALSE(form->Edit2->hasSelectedText());
}

// Each way of moving (or not moving) the focus out of PIS while it holds "12345".
struct TLeaveCase {
    const char* what;
    std::function<void(TForm1&)> act;
    // A function of the form, as the controls exist only once the test has made one. It is a plain
    // function pointer, so the lambdas in the table capture nothing and spell out QWidget* as
    // their return type.
    QWidget* (*focusAfter)(TForm1&);
    bool padded;
};

void PrintTo(const TLeaveCase& leave, std::ostream* out) {
    *out << leave.what;
}

class PisLeaveTest : public FormTest, public ::testing::WithParamInterface<TLeaveCase> {};

TEST_P(PisLeaveTest, PadsExactlyWhenAnotherControlTakesTheFocus) {
    const TLeaveCase& c = GetParam();
    Click(form->Edit2);
    Type(QStringLiteral("12345"));
    c.act(*form);
    EXPECT_EQ(form->Edit2->text(),
              c.padded ? QStringLiteral("000000012345") : QStringLiteral("12345"));
    // Shows that the padding went with the focus: in every case with `padded` false the focus is
    // still in Edit2.
    EXPECT_EQ(Focus(), c.focusAfter(*form));
}

// A right click moves the focus into a text field but not onto a button, a radio item or the check
// box. The fixed points, (200, 120) on the window and (2, 2) on the TIPO frame, must stay clear of
// other controls, or the click would land on one of them.
const TLeaveCase kLeaveCases[] = {
    {"Tab", [](TForm1&) { Key(Qt::Key_Tab); }, [](TForm1& f) -> QWidget* { return f.Edit3; }, true},
    {"Shift+Tab", [](TForm1&) { Key(Qt::Key_Backtab, Qt::ShiftModifier); },
     [](TForm1& f) -> QWidget* { return f.Edit1; }, true},
    {"click NOME", [](TForm1& f) { Click(f.Edit1); }, [](TForm1& f) -> QWidget* { return f.Edit1; },
     true},
    {"click the list", [](TForm1& f) { Click(f.Memo1->viewport()); },
     [](TForm1& f) -> QWidget* { return f.Memo1; }, true},
    {"click LIMPAR", [](TForm1& f) { Click(f.Button2); },
     [](TForm1& f) -> QWidget* { return f.Button2; }, true},
    {"click VERIFICA DIGITAL", [](TForm1& f) { Click(f.CheckBox1); },
     [](TForm1& f) -> QWidget* { return f.CheckBox1; }, true},
    {"click EDICAO", [](TForm1& f) { Click(f.RadioGroup1->Item(1)); },
     [](TForm1& f) -> QWidget* { return f.RadioGroup1->Item(1); }, true},
    {"click PRISMA S.F.", [](TForm1& f) { Click(f.RadioGroup2->Item(1)); },
     [](TForm1& f) -> QWidget* { return f.RadioGroup2->Item(1); }, true},
    {"right-click MATRICULA", [](TForm1& f) { Click(f.Edit3, Qt::RightButton); },
     [](TForm1& f) -> QWidget* { return f.Edit3; }, true},
    {"right-click NOME", [](TForm1& f) { Click(f.Edit1, Qt::RightButton); },
     [](TForm1& f) -> QWidget* { return f.Edit1; }, true},
    {"right-click GERAR", [](TForm1& f) { Click(f.Button1, Qt::RightButton); },
     [](TForm1& f) -> QWidget* { return f.Edit2; }, false},
    {"right-click a TIPO item", [](TForm1& f) { Click(f.RadioGroup1->Item(2), Qt::RightButton); },
     [](TForm1& f) -> QWidget* { return f.Edit2; }, false},
    {"right-click the check box", [](TForm1& f) { Click(f.CheckBox1, Qt::RightButton); },
     [](TForm1& f) -> QWidget* { return f.Edit2; }, false},
    {"click the PIS label", [](TForm1& f) { Click(f.Label2); },
     [](TForm1& f) -> QWidget* { return f.Edit2; }, false},
    {"click the background",
     [](TForm1& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(200, 120)); },
     [](TForm1& f) -> QWidget* { return f.Edit2; }, false},
    {"click the TIPO frame",
     [](TForm1& f) { QTest::mouseClick(f.RadioGroup1, Qt::LeftButton, {}, QPoint(2, 2)); },
     [](TForm1& f) -> QWidget* { return f.Edit2; }, false},
};

INSTANTIATE_TEST_SUITE_P(Moves, PisLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& param) {
                             std::string name = param.param.what;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// The first Tab returns to PIS and the second leaves it again, now with twelve characters, so
// there is nothing left to pad.
TEST_F(FocusTest, LeavingPisThroughTheFieldAgainChangesNothing) {
    Click(form->Edit2);
    Type(QStringLiteral("12345"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("000000012345"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("000000012345"));
}

// Each wait makes sure the window system has really switched; without them the text could be
// checked before PIS had lost and regained the focus.
TEST_F(FocusTest, SwitchingToAnotherWindowAndBackLeavesPisAlone) {
    Click(form->Edit2);
    Type(QStringLiteral("7"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("7"));
    EXPECT_EQ(Focus(), form->Edit2);
}

// An empty PIS is padded like a short one, from no digits to twelve zeros. The press on GERAR
// moves the focus before the click is complete, so the line is built from the padded number.
TEST_F(FocusTest, EmptyPisLeftForGerarBecomesTwelveZerosInTheLine) {
    Fill(QStringLiteral("ANA"), QString(), QStringLiteral("9"));
    Click(form->Edit2);
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), "1+1+I[000000000000[ANA[0[1[9\r\n");
}

} // namespace
} // namespace morvela::test
