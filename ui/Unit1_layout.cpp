#include "Unit1_layout.h"

#include "clock_model.h"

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
    static const TWindowLayout layout{
        .name = U("Form1"),
        .caption = U("MORVELA"),
        .clientSize = QSize(689, 442),
        .background = kSkyBlue,
        .fontFamily = U("Fixedsys"),
        .accessibleDescription =
            U("Lista de colaboradores para os relógios de ponto HENRY PRISMA e PRISMA SUPER FACIL"),
    };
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
         .maxLength = 50, .upperCase = true,
         .accessibleName = U("NOME"),
         .accessibleDescription = U("Nome do colaborador, até 50 caracteres, em maiúsculas")},
        {.name = U("Edit2"), .kind = Edit, .bounds = {432, 24, 113, 23}, .tabOrder = 1,
         .maxLength = 12,
         .accessibleName = U("PIS"),
         .accessibleDescription = U("PIS do colaborador, até 12 caracteres; completado com "
                                    "zeros à esquerda ao sair do campo")},
        {.name = U("Edit3"), .kind = Edit, .bounds = {552, 24, 81, 23}, .tabOrder = 2,
         .maxLength = 8,
         .accessibleName = U("MATRICULA"),
         .accessibleDescription = U("Matrícula do colaborador, até 8 caracteres")},
        {.name = U("RadioGroup1"), .kind = RadioGroup, .bounds = {8, 56, 377, 33},
         .caption = U("TIPO"), .tabOrder = 3,
         .items = {U("INCLUSÃO"), U("EDIÇÃO"), U("EXCLUSÃO")}, .columns = 3,
         .accessibleName = U("TIPO"),
         .accessibleDescription = U("Operação que o relógio fará com o colaborador"),
         .itemDescriptions = {U("Incluir o colaborador no relógio"),
                              U("Alterar os dados do colaborador no relógio"),
                              U("Excluir o colaborador do relógio")}},
        {.name = U("CheckBox1"), .kind = CheckBox, .bounds = {392, 64, 153, 17},
         .caption = U("VERIFICA DIGITAL"), .tabOrder = 4,
         .accessibleName = U("VERIFICA DIGITAL"),
         .accessibleDescription = U("Marcado, o relógio confere a impressão digital do "
                                    "colaborador")},
        {.name = U("Button1"), .kind = Button, .bounds = {8, 96, 75, 33}, .caption = U("GERAR"),
         .tabOrder = 5,
         .accessibleName = U("GERAR"),
         .accessibleDescription = U("Acrescenta o colaborador ao fim da lista e limpa os "
                                    "campos")},
        {.name = U("Button3"), .kind = Button, .bounds = {88, 96, 75, 33}, .caption = U("GRAVAR"),
         .tabOrder = 6,
         .accessibleName = U("GRAVAR"),
         .accessibleDescription = U("Grava a lista no arquivo que o relógio importa do pen "
                                    "drive")},
        {.name = U("Button2"), .kind = Button, .bounds = {312, 96, 75, 33}, .caption = U("LIMPAR"),
         .tabOrder = 7,
         .accessibleName = U("LIMPAR"),
         .accessibleDescription = U("Apaga a lista inteira, sem perguntar")},
        {.name = U("RadioGroup2"), .kind = RadioGroup, .bounds = {552, 56, 129, 73},
         .caption = U("RELOGIO"), .tabOrder = 8, .items = {U("PRISMA"), U("PRISMA S.F.")},
         .columns = 1, .background = kYellow,
         .accessibleName = U("RELOGIO"),
         .accessibleDescription = U("Modelo do relógio: decide o nome do arquivo e onde "
                                    "gravá-lo no pen drive"),
         .itemDescriptions = {U("HENRY PRISMA: arquivo prisma_colaborador.txt, na pasta "
                                "prisma do pen drive"),
                              U("HENRY PRISMA SUPER FACIL: arquivo rep_colaborador.txt, na "
                                "raiz do pen drive")}},
        {.name = U("BitBtn1"), .kind = HelpButton, .bounds = {648, 8, 33, 41}, .caption = U(" "),
         .tabOrder = 9, .fontFamily = U("Kartika"),
         .accessibleName = U("AJUDA"),
         .accessibleDescription = U("Mostra onde gravar o arquivo para cada modelo de "
                                    "relógio")},
        {.name = U("Memo1"), .kind = Memo, .bounds = {8, 136, 673, 281}, .tabOrder = 10,
         .background = kCream,
         .accessibleName = U("LISTA DE COLABORADORES"),
         .accessibleDescription = U("Uma linha por colaborador, na ordem em que foram "
                                    "gerados; pode ser editada à mão")},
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
