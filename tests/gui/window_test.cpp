// The main window as it opens: every control where the layout puts it, as it should look.
#include "form_fixture.h"

#include "edit.h"
#include "memo.h"
#include "push_button.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>

namespace morvela::test {
namespace {

// Checks the freshly opened form against fixed numbers: geometry, captions, fonts, colours, window
// flags and starting values. Expected positions and texts sit in one table keyed by object name; a
// loop finds each control by that name and reads its text back through a helper that picks the
// getter by widget kind. Colours are read from palettes first and then from a grabbed image. The
// calls to the radio layout rule need no window; the other checks read the form that the fixture
// supplies, and only the last test changes it.
struct TExpectedControl {
    const char* name;
    // Left, top, width and height, relative to the parent as QWidget::geometry() gives them. Edit1
    // at 8 with width 417 leaves 7 free pixels before Edit2 at 432.
    QRect bounds;
    // Read as UTF-8. An empty string requires an edit or the list to open without text, while
    // BitBtn1 must hold exactly one space.
    const char* caption;
};

// Client-area pixels at 96 pixels per inch with a 15-pixel font, copied on purpose from the
// documented layout rather than read from the program's layout table.
const TExpectedControl kControls[] = {
    {"Label1", {8, 8, 32, 15}, "NOME"},
    {"Label2", {432, 8, 24, 15}, "PIS"},
    {"Label3", {552, 8, 72, 15}, "MATRICULA"},
    {"Edit1", {8, 24, 417, 23}, ""},
    {"Edit2", {432, 24, 113, 23}, ""},
    {"Edit3", {552, 24, 81, 23}, ""},
    {"RadioGroup1", {8, 56, 377, 33}, "TIPO"},
    {"CheckBox1", {392, 64, 153, 17}, "VERIFICA DIGITAL"},
    {"Button1", {8, 96, 75, 33}, "GERAR"},
    {"Button3", {88, 96, 75, 33}, "GRAVAR"},
    {"Button2", {312, 96, 75, 33}, "LIMPAR"},
    {"RadioGroup2", {552, 56, 129, 73}, "RELOGIO"},
    {"BitBtn1", {648, 8, 33, 41}, " "},
    {"Memo1", {8, 136, 673, 281}, ""},
    {"Label4", {552, 424, 128, 15}, "CALVANDRINO S.A."},
};

// Tries one Qt base class after another, because each kind keeps its text under a different
// getter. Checkboxes and push buttons both go through QAbstractButton.
QString CaptionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    // The last cast is not checked for null, so a control that reaches it must be a
    // QPlainTextEdit. A new kind of widget in kControls needs its own branch above.
    return qobject_cast<const QPlainTextEdit*>(widget)->toPlainText();
}

// The role matters because widgets may paint their background with different palette roles; asking
// for a fixed one could return a colour that the widget does not use.
QColor Background(const QWidget* widget) {
    return widget->palette().color(widget->backgroundRole());
}

using WindowTest = FormTest;

TEST_F(WindowTest, EveryControlStandsWhereTheLayoutPutsIt) {
    // Label widths depend on both metrics: at 8 pixels a character, "NOME" takes 32 and
    // "MATRICULA" takes 72, the widths in the table. With another font the positions could match
    // and the captions still be cut off.
    EXPECT_EQ(QFontMetrics(form->font()).height(), 15) << "the layout is drawn for this font";
    EXPECT_EQ(QFontMetrics(form->font()).horizontalAdvance(QLatin1Char('W')), 8);
    for (const auto& expected : kControls) {
        const auto* control = form->findChild<QWidget*>(QString::fromLatin1(expected.name));
        // A missing control ends the test here, since the checks below dereference the pointer.
        // The other checks let the loop go on and report every control that is out of place.
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_EQ(control->geometry(), expected.bounds) << expected.name;
        EXPECT_EQ(CaptionOf(control), QString::fromUtf8(expected.caption)) << expected.name;
        EXPECT_TRUE(control->isVisible()) << expected.name;
    }
}

#ifndef Q_OS_WIN
// Off Windows the window's "Fixedsys" is Wine's, loaded by the program, not a stand-in; it stands
// in for the help button's "Kartika" too, so that the window loads one font.
TEST_F(WindowTest, IsDrawnInWinesFixedsysAtARatioOfOne) {
    ASSERT_EQ(form->devicePixelRatio(), 1.0);
    // QFontInfo gives the family that Qt really matched, whereas QFont::family() would repeat the
    // requested name even if another font were drawn.
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("Fixedsys"));
    EXPECT_EQ(QFontInfo(form->RadioGroup1->Item(0)->font()).family(), QStringLiteral("Fixedsys"));
    EXPECT_EQ(QFontInfo(form->Label4->font()).family(), QStringLiteral("Fixedsys"));
    EXPECT_EQ(QFontInfo(form->BitBtn1->font()).family(), QStringLiteral("Fixedsys"));
}
#endif

TEST_F(WindowTest, RadioItemsFollowTheColumnRule) {
    // The rule's rows of TIPO are 13 pixels high; each item is grown about the row's middle to the
    // font's 15, so that it does not clip its caption's accents.
    EXPECT_EQ(platform::RadioItemRect(0, 3, 3, QSize(377, 33), 15), QRect(8, 16, 122, 13));
    // The widths fit (377 - 10) / 3 = 122 with the remainder dropped, so the third column starts
    // at 8 + 2 * 122 = 252.
    EXPECT_EQ(platform::RadioItemRect(2, 3, 3, QSize(377, 33), 15), QRect(252, 16, 122, 13));
    // These are the rects after growing: 13 to 15 adds one pixel above and one below, moving the
    // top from 16 to 15. RELOGIO's rows are already 26 high and keep the rule's rect.
    const QRect tipo[] = {{8, 15, 122, 15}, {130, 15, 122, 15}, {252, 15, 122, 15}};
    const QRect relogio[] = {{8, 16, 119, 26}, {8, 42, 119, 26}};
    const QStringList tipoCaptions{QStringLiteral("INCLUSÃO"), QStringLiteral("EDIÇÃO"),
                                   QStringLiteral("EXCLUSÃO")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->RadioGroup1->Item(i)->geometry(), tipo[i]) << i;
        EXPECT_EQ(form->RadioGroup1->Item(i)->text(), tipoCaptions.at(i));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form->RadioGroup2->Item(i)->geometry(), relogio[i]) << i;
    }
    EXPECT_EQ(form->RadioGroup2->Item(0)->text(), QStringLiteral("PRISMA"));
    EXPECT_EQ(form->RadioGroup2->Item(1)->text(), QStringLiteral("PRISMA S.F."));
    // The rule itself, where the rows leave pixels over and where columns hold unequal counts.
    EXPECT_EQ(platform::RadioItemRect(2, 3, 1, QSize(110, 61), 15), QRect(8, 43, 100, 13));
    // Items fill a column from top to bottom before the next one starts. Three items in two
    // columns make two rows, so index 2 heads the second column, at 8 + 50 = 58.
    EXPECT_EQ(platform::RadioItemRect(2, 3, 2, QSize(110, 60), 15), QRect(58, 16, 50, 20));
    // Growing to the font: the odd pixel above, where the accents are; high enough, unchanged.
    EXPECT_EQ(platform::HoldingText(QRect(8, 16, 122, 13), 16), QRect(8, 14, 122, 16));
    EXPECT_EQ(platform::HoldingText(QRect(8, 16, 119, 26), 15), QRect(8, 16, 119, 26));
}

TEST_F(WindowTest, WindowIsFixedSizeWithMinimiseAndCloseOnly) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MORVELA"));
    EXPECT_EQ(form->size(), QSize(689, 442));
    // Equal minimum and maximum sizes are what stop the user from resizing the window; the size
    // check alone would pass for a resizable one.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowTest, ColoursOfTheWindowAndItsControls) {
    const QColor skyBlue(166, 202, 240);
    EXPECT_EQ(Background(form.get()), skyBlue);
    // The first and last items of TIPO stand for the whole group. Each control must also fill its
    // own background, because a palette colour alone does not show that the widget paints it.
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->Label1, form->Label2, form->Label3, form->RadioGroup1,
             form->RadioGroup1->Item(0), form->RadioGroup1->Item(2), form->CheckBox1}) {
        EXPECT_EQ(Background(control), skyBlue) << control->objectName().toStdString();
        EXPECT_TRUE(control->autoFillBackground()) << control->objectName().toStdString();
    }
    EXPECT_EQ(Background(form->RadioGroup2), QColor(255, 255, 0));
    EXPECT_EQ(Background(form->RadioGroup2->Item(1)), QColor(255, 255, 0));
    // The list's text area is painted with the Base role, so it is read directly here instead of
    // through Background.
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(Background(form->Label4), QColor(0, 0, 0));
    EXPECT_EQ(form->Label4->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    // And on screen: sample the rendered window away from any text.
    const QImage shot = form->grab().toImage();
    // Below the list, which ends at y 417, and left of Label4, which starts at x 552: bare window.
    EXPECT_EQ(QColor(shot.pixel(300, 430)), skyBlue);
    // Falls inside RELOGIO's second item, near its right end and beyond the caption, so it shows
    // that the item paints yellow too.
    EXPECT_EQ(QColor(shot.pixel(670, 120)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(300, 300)), QColor(255, 251, 240));
    // One pixel in from Label4's top left corner, before the first letter's strokes.
    EXPECT_EQ(QColor(shot.pixel(553, 425)), QColor(0, 0, 0));
}

TEST_F(WindowTest, OpensWithTheEmptyEntryAndTheCaretInNome) {
    EXPECT_EQ(Focus(), form->Edit1);
    EXPECT_TRUE(form->Edit1->text().isEmpty());
    EXPECT_TRUE(form->Edit2->text().isEmpty());
    EXPECT_TRUE(form->Edit3->text().isEmpty());
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->CheckBox1->checkState(), Qt::Unchecked);
    // With two states only, a click can never leave the box partially checked.
    EXPECT_FALSE(form->CheckBox1->isTristate());
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(ListBytes(), "");
    EXPECT_EQ(form->Edit1->MaxLength(), 50);
    EXPECT_EQ(form->Edit2->MaxLength(), 12);
    EXPECT_EQ(form->Edit3->MaxLength(), 8);
    for (auto* button : {form->Button1, form->Button2, form->Button3, form->BitBtn1}) {
        // Both are checked because Qt can turn an auto-default button into the default one when it
        // gets the focus, and Enter would then press it.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_FALSE(form->BitBtn1->icon().isNull());
    EXPECT_EQ(form->BitBtn1->iconSize(), QSize(18, 18));
    EXPECT_EQ(form->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WindowTest, ClosingAsksNothing) {
    Fill(QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
    Click(form->Button1);
    // The list must hold a line before closing, or the test would not show that generated lines
    // which were never saved raise no question.
    ASSERT_FALSE(ListBytes().empty());
    // close() returns true only when the window accepted the close event, so a refusal would show
    // here.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace morvela::test
