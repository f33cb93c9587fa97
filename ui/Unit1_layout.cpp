/*
 * Keeps the main window's appearance as constant tables and finds a control's row by name. Both
 * tables are built on the first call and then shared by const reference until the program ends, so
 * callers may hold references and pointers to rows. Sizes and positions are stored unscaled;
 * whoever reads them applies the font's scale.
 */
#include "Unit1_layout.h"

#include "application.h"
#include "clock_model.h"
#include "common_messages.h"
#include "list_messages.h"
#include "record.h"
#include "record_messages.h"
#include "text.h"

#include <algorithm>
#include <stdexcept>

namespace morvela::ui {
namespace {

// For literals written in this file, which must stay saved as UTF-8: captions such as "INCLUSÃO"
// depend on it.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Texts from the message headers go through the program's own conversion instead of U.
QString M(std::string_view message) {
    return formats::MessageText(message);
}

// The save dialog's first two file types are the clocks' own file names.
platform::TFileType FileType(std::string_view label, std::string_view pattern) {
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    return {.Label = formats::MessageText(label),
            .Pattern = QString::fromLatin1(pattern.data(), qsizetype(pattern.size()))};
}

const QColor kSkyBlue(166, 202, 240);
const QColor kYellow(255, 255, 0);
const QColor kCream(255, 251, 240);
const QColor kLime(0, 255, 0);
const QColor kBlack(0, 0, 0);

} // namespace

// The client size has to enclose the control bounds below. Memo1 ends at 8 + 673 = 681, which
// leaves 8 pixels of the 689 as a right margin equal to the left one; Label4 ends at 424 + 15 =
// 439 of 442.
const TWindowLayout& WindowLayout() {
    static const TWindowLayout layout{
        .Name = U("Form1"),
        .Caption = platform::kApplicationTitle,
        .ClientSize = QSize(689, 442),
        .Background = kSkyBlue,
        .FontFamily = U("Fixedsys"),
        .AccessibleDescription = M(kWindowDescription),
    };
    return layout;
}

// Names must be unique and equal to those passed to the Make functions, since a lookup returns the
// first match. TabOrder runs from 0 to 10; labels and the save dialog keep -1 and stay out of the
// Tab chain. ItemDescriptions must follow the order of Items, as they are paired by index.
// Designated initialisers have to appear in the order TControlLayout declares its fields, or the
// table does not compile. A field left out keeps its default, so a row without Background takes
// the window's colour or the system's.
const std::vector<TControlLayout>& ControlLayouts() {
    using enum TControlKind;
    // clang-format off
    static const std::vector<TControlLayout> layouts{
        {.Name = U("Label1"), .Kind = Label, .Bounds = {8, 8, 32, 15}, .Caption = U("NOME")},
        {.Name = U("Label2"), .Kind = Label, .Bounds = {432, 8, 24, 15}, .Caption = U("PIS")},
        {.Name = U("Label3"), .Kind = Label, .Bounds = {552, 8, 72, 15}, .Caption = U("MATRICULA")},
        {.Name = U("Edit1"), .Kind = Edit, .Bounds = {8, 24, 417, 23}, .TabOrder = 0,
         .MaxLength = int(kNomeLength), .UpperCase = true,
         .AccessibleName = U("NOME"),
         .AccessibleDescription = M(NomeFieldDescription())},
        {.Name = U("Edit2"), .Kind = Edit, .Bounds = {432, 24, 113, 23}, .TabOrder = 1,
         .MaxLength = int(kPisLength), .PastesNumberDigits = true,
         .AccessibleName = U("PIS"),
         .AccessibleDescription = M(PisFieldDescription())},
        {.Name = U("Edit3"), .Kind = Edit, .Bounds = {552, 24, 81, 23}, .TabOrder = 2,
         .MaxLength = int(kMatriculaLength),
         .AccessibleName = U("MATRICULA"),
         .AccessibleDescription = M(MatriculaFieldDescription())},
        {.Name = U("RadioGroup1"), .Kind = RadioGroup, .Bounds = {8, 56, 377, 33},
         .Caption = U("TIPO"), .TabOrder = 3,
         .Items = {U("INCLUSÃO"), U("EDIÇÃO"), U("EXCLUSÃO")}, .Columns = 3,
         .AccessibleName = U("TIPO"),
         .AccessibleDescription = M(kTipoDescription),
         .ItemDescriptions = {M(OperationDescription(TEntryOperation::eoInclusao)),
                              M(OperationDescription(TEntryOperation::eoEdicao)),
                              M(OperationDescription(TEntryOperation::eoExclusao))}},
        {.Name = U("CheckBox1"), .Kind = CheckBox, .Bounds = {392, 64, 153, 17},
         .Caption = U("VERIFICA DIGITAL"), .TabOrder = 4,
         .AccessibleName = U("VERIFICA DIGITAL"),
         .AccessibleDescription = M(kVerificaDigitalDescription)},
        {.Name = U("Button1"), .Kind = Button, .Bounds = {8, 96, 75, 33}, .Caption = U("GERAR"),
         .TabOrder = 5,
         .AccessibleName = U("GERAR"),
         .AccessibleDescription = M(kGenerateDescription)},
        {.Name = U("Button3"), .Kind = Button, .Bounds = {88, 96, 75, 33}, .Caption = U("GRAVAR"),
         .TabOrder = 6,
         .AccessibleName = U("GRAVAR"),
         .AccessibleDescription = M(kSaveDescription)},
        {.Name = U("Button2"), .Kind = Button, .Bounds = {312, 96, 75, 33}, .Caption = U("LIMPAR"),
         .TabOrder = 7,
         .AccessibleName = U("LIMPAR"),
         .AccessibleDescription = M(kClearDescription)},
        {.Name = U("RadioGroup2"), .Kind = RadioGroup, .Bounds = {552, 56, 129, 73},
         .Caption = U("RELOGIO"), .TabOrder = 8, .Items = {U("PRISMA"), U("PRISMA S.F.")},
         .Columns = 1, .Background = kYellow,
         .AccessibleName = U("RELOGIO"),
         .AccessibleDescription = M(kClockModelDescription),
         .ItemDescriptions = {M(ClockModelDescription(TClockModel::cmPrisma)),
                              M(ClockModelDescription(TClockModel::cmPrismaSF))}},
        {.Name = U("BitBtn1"), .Kind = HelpButton, .Bounds = {648, 8, 33, 41}, .Caption = U(" "),
         .TabOrder = 9, .FontFamily = U("Kartika"),
         .AccessibleName = U("AJUDA"),
         .AccessibleDescription = M(kHelpDescription)},
        {.Name = U("Memo1"), .Kind = Memo, .Bounds = {8, 136, 673, 281}, .TabOrder = 10,
         .Background = kCream,
         .AccessibleName = U("LISTA DE COLABORADORES"),
         .AccessibleDescription = M(kListDescription)},
        {.Name = U("Label4"), .Kind = Label, .Bounds = {552, 424, 128, 15},
         .Caption = U("CALVANDRINO S.A."), .Background = kBlack, .TextColor = kLime},
        {.Name = U("SaveDialog1"), .Kind = SaveDialog,
         .FileTypes = {FileType(ClockModelName(TClockModel::cmPrisma),
                            DefaultFileName(TClockModel::cmPrisma)),
                   FileType(ClockModelName(TClockModel::cmPrismaSF),
                            DefaultFileName(TClockModel::cmPrismaSF)),
                   FileType(kAllFilesType, "*.*")}},
    };
    // clang-format on
    return layouts;
}

// The returned reference points into the static table and stays valid until the program ends. The
// match is exact, including upper and lower case.
const TControlLayout& ControlLayout(const QString& name) {
    const auto& layouts = ControlLayouts();
    // A linear scan is enough for a table this short.
    const auto found =
        std::find_if(layouts.begin(), layouts.end(),
                     [&name](const TControlLayout& row) { return row.Name == name; });
    if (found == layouts.end()) {
        // An unknown name is a programming error, not something the operator can cause, so it
        // throws and names the missing row instead of returning an empty layout.
        throw std::logic_error("No layout row for " + name.toStdString());
    }
    return *found;
}

} // namespace morvela::ui
