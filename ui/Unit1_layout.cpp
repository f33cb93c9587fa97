#include "ui/Unit1_layout.h"

#include "collaborator/clock_model.h"

#include <algorithm>
#include <stdexcept>

namespace morvela::ui {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The save dialog's first two file types are the clocks' own file names.
QString FileType(const char* label, std::string_view pattern) {
    return U(label) + QLatin1Char('|') +
           QString::fromLatin1(pattern.data(), qsizetype(pattern.size()));
}

const QColor kSkyBlue(166, 202, 240);
const QColor kYellow(255, 255, 0);
const QColor kCream(255, 251, 240);
const QColor kLime(0, 255, 0);
const QColor kBlack(0, 0, 0);

} // namespace

const TWindowLayout& WindowLayout() {
    static const TWindowLayout layout{U("Form1"), U("MORVELA"), QSize(689, 442), kSkyBlue,
                                      U("Fixedsys")};
    return layout;
}

const std::vector<TControlLayout>& ControlLayouts() {
    using enum TControlKind;
    // clang-format off
    static const std::vector<TControlLayout> layouts{
        {.name = U("Label1"), .kind = Label, .bounds = {8, 8, 32, 15}, .caption = U("NOME")},
        {.name = U("Label2"), .kind = Label, .bounds = {432, 8, 24, 15}, .caption = U("PIS")},
        {.name = U("Label3"), .kind = Label, .bounds = {552, 8, 72, 15}, .caption = U("MATRICULA")},
        {.name = U("Edit1"), .kind = Edit, .bounds = {8, 24, 417, 23}, .tabOrder = 0,
         .maxLength = 50, .upperCase = true},
        {.name = U("Edit2"), .kind = Edit, .bounds = {432, 24, 113, 23}, .tabOrder = 1,
         .maxLength = 12},
        {.name = U("Edit3"), .kind = Edit, .bounds = {552, 24, 81, 23}, .tabOrder = 2,
         .maxLength = 8},
        {.name = U("RadioGroup1"), .kind = RadioGroup, .bounds = {8, 56, 377, 33},
         .caption = U("TIPO"), .tabOrder = 3,
         .items = {U("INCLUSÃO"), U("EDIÇÃO"), U("EXCLUSÃO")}, .columns = 3},
        {.name = U("CheckBox1"), .kind = CheckBox, .bounds = {392, 64, 153, 17},
         .caption = U("VERIFICA DIGITAL"), .tabOrder = 4},
        {.name = U("Button1"), .kind = Button, .bounds = {8, 96, 75, 33}, .caption = U("GERAR"),
         .tabOrder = 5},
        {.name = U("Button3"), .kind = Button, .bounds = {88, 96, 75, 33}, .caption = U("GRAVAR"),
         .tabOrder = 6},
        {.name = U("Button2"), .kind = Button, .bounds = {312, 96, 75, 33}, .caption = U("LIMPAR"),
         .tabOrder = 7},
        {.name = U("RadioGroup2"), .kind = RadioGroup, .bounds = {552, 56, 129, 73},
         .caption = U("RELOGIO"), .tabOrder = 8, .items = {U("PRISMA"), U("PRISMA S.F.")},
         .columns = 1, .background = kYellow},
        {.name = U("BitBtn1"), .kind = HelpButton, .bounds = {648, 8, 33, 41}, .caption = U(" "),
         .tabOrder = 9, .fontFamily = U("Kartika")},
        {.name = U("Memo1"), .kind = Memo, .bounds = {8, 136, 673, 281}, .tabOrder = 10,
         .background = kCream},
        {.name = U("Label4"), .kind = Label, .bounds = {552, 424, 128, 15},
         .caption = U("CALVANDRINO S.A."), .background = kBlack, .textColor = kLime},
        {.name = U("SaveDialog1"), .kind = SaveDialog,
         .items = {FileType("PRISMA", DefaultFileName(TClockModel::cmPrisma)),
                   FileType("PRISMA SUPER FACIL", DefaultFileName(TClockModel::cmPrismaSF)),
                   FileType("TODOS", "*.*")}},
    };
    // clang-format on
    return layouts;
}

const TControlLayout& ControlLayout(const QString& name) {
    const auto& layouts = ControlLayouts();
    const auto found =
        std::find_if(layouts.begin(), layouts.end(),
                     [&name](const TControlLayout& row) { return row.name == name; });
    if (found == layouts.end()) {
        throw std::logic_error("No layout row for " + name.toStdString());
    }
    return *found;
}

} // namespace morvela::ui
