/*
 * Takes spreadsheet rows through the import and pins what comes out. FindSheetLayout gives the
 * columns their roles, MapSheetRow turns one row into an entry with its problems or warnings, and
 * MapSheet does so for a whole sheet while keeping the spreadsheet's row numbers. MarkDuplicates
 * then works on that result in place, against the list and the earlier rows, and the message
 * functions put it into Portuguese. A problem blocks a row, a warning does not. The order matters:
 * the lines to insert and the summary go by which rows are importable, and the duplicate pass can
 * still change that.
 */
#include "sheet.h"

#include "cp1252.h"
#include "list_messages.h"
#include "sheet_messages.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

using enum TColumnRole;
using enum TProblemKind;

TEST(RoleOfHeader, IgnoresCaseAccentsBlanksAndPunctuation) {
    const std::vector<std::pair<std::u16string_view, TColumnRole>> names = {
        {u"NOME", crNome},
        {u"nome", crNome},
        {u"Nome do Colaborador", crNome},
        {u"NOME DO FUNCION\u00C1RIO", crNome},
        {u"nome_do_funcionario", crNome},
        {u"Funcion\u00E1rio", crNome},
        {u"COLABORADOR", crNome},
        {u" Empregado ", crNome},
        {u"PIS", crPis},
        {u"PIS/PASEP", crPis},
        {u"pis-pasep", crPis},
        {u"NIS", crPis},
        {u"N.I.T.", crPis},
        {u"MATR\u00CDCULA", crMatricula},
        {u"Matricula", crMatricula},
        {u"MAT.", crMatricula},
        {u"Registro", crMatricula},
        {u"CRACH\u00C1", crMatricula},
        {u"C\u00F3digo", crMatricula},
        {u"TIPO", crTipo},
        {u"Opera\u00E7\u00E3o", crTipo},
        {u"VERIFICA DIGITAL", crVerificaDigital},
        {u"Digital", crVerificaDigital},
        {u"BIOMETRIA", crVerificaDigital},
        {u"CPF", crCpf},
        {u"C.P.F.", crCpf},
        {u"N\u00BA CPF", crCpf},
        {u"N\u00DAMERO DO CPF", crCpf},
        {u"N\u00BA do PIS", crPis},
        {u"N\u00DAMERO DO PIS", crPis},
        {u"Chapa", crMatricula},
        {u"N\u00BA Matr\u00EDcula", crMatricula},
        {u"ID", crMatricula}};
    for (const auto& [name, role] : names) {
        // The narrowing to char garbles accented letters, which touches only the failure text.
        EXPECT_EQ(RoleOfHeader(name), role) << std::string(name.begin(), name.end());
    }
    // A name has to match whole: NOMES is not taken for NOME, and the 2 in "PIS 2" is not dropped
    // the way punctuation is.
    for (const std::u16string_view other : {u"", u"RG", u"NOMES", u"SETOR", u"PIS 2"}) {
        EXPECT_EQ(RoleOfHeader(other), std::nullopt);
    }
}

TEST(FindSheetLayout, TakesTheHeadersColumnsInAnyOrderTheFirstOfEachRoleOnly) {
    // Six header cells give seven roles because the second row has a seventh cell. The second NOME
    // becomes crIgnorar just like the unknown SETOR, so no later step has to choose between two
    // NOME columns.
    const TSheetLayout layout = FindSheetLayout(
        {{u"SETOR", u"Matr\u00EDcula", u"PIS/PASEP", u"Nome", u"NOME", u"Biometria"},
         {u"X", u"1", u"2", u"ANA", u"ANA", u"S", u"extra"}});
    EXPECT_TRUE(layout.HasHeader);
    EXPECT_EQ(layout.Roles, (std::vector{crIgnorar, crMatricula, crPis, crNome, crIgnorar,
                                         crVerificaDigital, crIgnorar}));
}

TEST(FindSheetLayout, WithoutAHeaderTheFirstThreeColumnsAreNomePisMatricula) {
    // Any of these forms in the first row marks it as a person and not a header. The scientific
    // form counts too, although MapSheetRow refuses it: the person is then reported with a reason
    // instead of vanishing as a header. The fourth cell, S, is not guessed to be VERIFICA DIGITAL.
    for (const std::u16string_view pis : {u"12345678900", u"123.45678.90-0", u"1,23457E+10"}) {
        const TSheetLayout layout =
            FindSheetLayout({{u"ANA", std::u16string(pis), u"7", u"S"}, {u"BIA", u"1", u"8"}});
        EXPECT_FALSE(layout.HasHeader);
        EXPECT_EQ(layout.Roles, (std::vector{crNome, crPis, crMatricula, crIgnorar}));
    }
}

// The first row is still taken as a header, so FULANO is not imported as a person. Columns without
// a known name get no role by position, unlike those of a sheet without a header. A sheet without
// rows has no roles.
TEST(FindSheetLayout, AnUnknownHeaderLeavesEveryColumnToTheOperator) {
    const TSheetLayout layout = FindSheetLayout({{u"FULANO", u"RG", u"SETOR"}, {u"A", u"1", u"2"}});
    EXPECT_TRUE(layout.HasHeader);
    EXPECT_EQ(layout.Roles, (std::vector{crIgnorar, crIgnorar, crIgnorar}));
    EXPECT_TRUE(FindSheetLayout(std::vector<TSheetRow>{}).Roles.empty());
}

// Roles are matched to cells by position, so this order has to be that of the cells in TRowCase.
const std::vector<TColumnRole> kAllRoles = {crNome, crPis, crMatricula, crTipo, crVerificaDigital};

// Pis is the verdict on a PIS that was taken. It stays at its default for a sound ordinary PIS and
// also for a refused one, whose verdict is carried by the problem instead, as in
// PisZeroIsNotImported.
struct TRowCase {
    const char* Name;
    TSheetRow Cells;  // NOME, PIS, MATRICULA, TIPO, VERIFICA DIGITAL
    std::string Line; // the record line, or empty when the row is not imported
    std::vector<TCellProblem> Problems;
    TPisVerdict Pis{};
};

// NOME is trimmed and put in capitals within code page 1252, MATRICULA is only trimmed: " a7 "
// comes out as a7. Problems are listed in column order, so the expected vectors must be too. An
// empty TIPO or VERIFICA DIGITAL is no problem, while an empty NOME, PIS or MATRICULA is.
class MapSheetRowTest : public ::testing::TestWithParam<TRowCase> {};

TEST_P(MapSheetRowTest, GoesThroughTheFieldsRules) {
    // A VERIFICA DIGITAL column is there: a missing cell in it is an empty one, "no".
    const TRowCase& c = GetParam();
    // With eoEdicao and true as defaults the two optional columns can be told apart. An empty or
    // missing TIPO falls back to the default and gives A. An empty or missing VERIFICA DIGITAL
    // gives 0 in spite of the true, because its column is there.
    const TSheetEntry entry = MapSheetRow(c.Cells, 5, kAllRoles, {TEntryOperation::eoEdicao, true});
    EXPECT_EQ(entry.RowNumber, 5U);
    EXPECT_EQ(entry.Problems, c.Problems);
    EXPECT_EQ(entry.Importable() ? BuildRecordLine(entry.Entry) : std::string(), c.Line);
    EXPECT_EQ(entry.Pis, c.Pis);
}

// Fifty letters, the most NOME holds: the limit itself passes without a cut or a warning.
const std::u16string k50(50, u'A');

// Punctuation and blanks leave a PIS before zeros go in front: 123.45678.90-0 becomes
// 012345678900. The last digit is checked against the ten before it, weighted 3, 2, 9, 8, 7, 6, 5,
// 4, 3, 2. For 1234567890 the sum is 231, a multiple of 11, so the digit is 0 and 12345678901 gets
// a warning. For 5299822472 the sum is 291, remainder 5, and 11 - 5 is the 6 in that verdict. A
// cell of punctuation alone is pkNotDigits, not pkEmpty. Of several refused characters the first
// is named: the CR of a line break, not the LF.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapSheetRowTest,
    ::testing::Values(
        TRowCase{"Plain",
                 {u"Jo\u00E3o da Silva", u"12345678900", u"42", u"I", u"N"},
                 "1+1+I[012345678900[JO\xC3O DA SILVA[0[1[42",
                 {}},
        TRowCase{
            "TrimmedAndCapitals",
            {u"  \u00E7\u00E0\u0161\u0153\u017E\u00FF\u00B5\u00DF ", u" 12345678900\t", u" a7 "},
            "1+1+A[012345678900[\xC7\xC0\x8A\x8C\x8E\x9F\xB5\xDF[0[1[a7",
            {}},
        TRowCase{"PisWithDotsAndDash",
                 {u"ANA", u"123.45678.90-0", u"1"},
                 "1+1+A[012345678900[ANA[0[1[1",
                 {}},
        TRowCase{"PisWithSlashAndBlanks",
                 {u"ANA", u"1234 5678/900", u"1"},
                 "1+1+A[012345678900[ANA[0[1[1",
                 {}},
        TRowCase{"ShortPisPadded",
                 {u"ANA", u"7", u"1"},
                 "1+1+A[000000000007[ANA[0[1[1",
                 {},
                 {TPisForm::pfPis, TPisProblem::ppPisCheckDigit, 0}},
        TRowCase{"CheckDigitFailsIsOnlyAWarning",
                 {u"ANA", u"12345678901", u"1"},
                 "1+1+A[012345678901[ANA[0[1[1",
                 {},
                 {TPisForm::pfPis, TPisProblem::ppPisCheckDigit, 0}},
        TRowCase{"CpfIsOnlyAWarning",
                 {u"ANA", u"529.982.247-25", u"1"},
                 "1+1+A[052998224725[ANA[0[1[1",
                 {},
                 {TPisForm::pfPis, TPisProblem::ppLooksLikeCpf, 6}},
        // The PIS field's rule decides: a number no clock takes is not imported.
        TRowCase{"PisZeroIsNotImported",
                 {u"ANA", u"0", u"1"},
                 "",
                 {{crPis, pkPisField, {TPisForm::pfPis, TPisProblem::ppAllZeros}}}},
        TRowCase{"PisOfTwelveDigitsNotStartingWith0Is",
                 {u"ANA", u"112345678900", u"1"},
                 "",
                 {{crPis, pkPisField, {TPisForm::pfPis, TPisProblem::ppFirstDigit}}}},
        TRowCase{"CpfFormInThePisColumn",
                 {u"ANA", u"912345678909", u"1"},
                 "1+1+A[912345678909[ANA[0[1[1",
                 {},
                 {TPisForm::pfCpf9}},
        TRowCase{"LimitsExactly",
                 {k50, u"012345678900", u"12345678"},
                 "1+1+A[012345678900[" + std::string(50, 'A') + "[0[1[12345678",
                 {}},
        TRowCase{"TipoAndDigitalWords",
                 {u"ANA", u"12345678900", u"1", u"Exclus\u00E3o", u"sim"},
                 "1+1+E[012345678900[ANA[1[1[1",
                 {}},
        TRowCase{"AlteracaoIsEdicao",
                 {u"ANA", u"12345678900", u"1", u"ALTERA\u00C7\u00C3O", u"X"},
                 "1+1+A[012345678900[ANA[1[1[1",
                 {}},
        TRowCase{"EmptyDigitalIsNo",
                 {u"ANA", u"12345678900", u"1", u"i", u""},
                 "1+1+I[012345678900[ANA[0[1[1",
                 {}},
        TRowCase{"EmptyTipoTakesTheWindowsChoice",
                 {u"ANA", u"12345678900", u"1", u"", u"0"},
                 "1+1+A[012345678900[ANA[0[1[1",
                 {}},
        TRowCase{"EveryFieldEmpty",
                 {u"", u" ", u"", u"", u""},
                 "",
                 {{crNome, pkEmpty}, {crPis, pkEmpty}, {crMatricula, pkEmpty}}},
        TRowCase{"MatriculaTooLong",
                 {u"ANA", u"12345678900", u"123456789"},
                 "",
                 {{crMatricula, pkTooLong}}},
        TRowCase{"RefusedCharacters",
                 {u"ANA [CHEFE]", u"12345678900", u"\u4E2D"},
                 "",
                 {{crNome, pkRefusedCharacter, {}, U'['},
                  {crMatricula, pkRefusedCharacter, {}, U'\u4E2D'}}},
        TRowCase{"LineBreakInNome",
                 {u"ANA\r\nBIA", u"12345678900", u"1"},
                 "",
                 {{crNome, pkRefusedCharacter, {}, U'\r'}}},
        TRowCase{"EmojiInNome",
                 {u"ANA \U0001F600", u"12345678900", u"1"},
                 "",
                 {{crNome, pkRefusedCharacter, {}, U'\U0001F600'}}},
        TRowCase{"PisWithLetters", {u"ANA", u"12345ABC", u"1"}, "", {{crPis, pkNotDigits}}},
        TRowCase{"PisOnlyPunctuation", {u"ANA", u".-/", u"1"}, "", {{crPis, pkNotDigits}}},
        TRowCase{
            "PisTooManyDigits", {u"ANA", u"1234567890123", u"1"}, "", {{crPis, pkTooManyDigits}}},
        TRowCase{"PisScientificComma",
                 {u"ANA", u"1,23457E+10", u"1"},
                 "",
                 {{crPis, pkScientificNotation}}},
        TRowCase{
            "PisScientificDot", {u"ANA", u"1.23457e10", u"1"}, "", {{crPis, pkScientificNotation}}},
        TRowCase{"TipoNotUnderstood",
                 {u"ANA", u"12345678900", u"1", u"Z", u"TALVEZ"},
                 "",
                 {{crTipo, pkNotUnderstood}, {crVerificaDigital, pkNotUnderstood}}},
        TRowCase{"MissingCellsAreEmpty", {u"ANA"}, "", {{crPis, pkEmpty}, {crMatricula, pkEmpty}}}),
    [](const auto& param) { return std::string(param.param.Name); });

// A row without a PIS gets its CPF in the form the window chose; with a PIS, the PIS.
TEST(MapSheetRow, TakesTheCpfOfARowWithoutAPis) {
    struct Case {
        TSheetRow cells; // NOME, PIS, MATRICULA, CPF
        TPisForm form;
        std::string pis; // the PIS field, or empty when the row is not imported
        std::vector<TCellProblem> problems;
    };
    // Form 8 is an 8, the CPF's first ten digits and a PIS check digit over those ten; form 9 is a
    // 9 and the whole CPF. So 12345678909 gives 812345678900 or 912345678909. A lost zero is put
    // back first: 1234567890 becomes 01234567890, and its ten digits 0123456789 sum to 202,
    // remainder 4, so 11 - 4 = 7 ends 801234567897. With both cells empty or the CPF unusable, the
    // problem is laid on crCpf, not on crPis.
    const Case cases[] = {
        {{u"ANA", u"12345678900", u"1", u"123.456.789-09"}, TPisForm::pfCpf8, "012345678900", {}},
        {{u"ANA", u"", u"1", u"123.456.789-09"}, TPisForm::pfCpf8, "812345678900", {}},
        {{u"ANA", u" ", u"1", u"123.456.789-09"}, TPisForm::pfCpf9, "912345678909", {}},
        // A number column that lost the CPF's leading zero.
        {{u"ANA", u"", u"1", u"1234567890"}, TPisForm::pfCpf8, "801234567897", {}},
        {{u"ANA", u"", u"1", u"123.456.789-00"}, TPisForm::pfCpf8, "", {{crCpf, pkCpfInvalid}}},
        {{u"ANA", u"", u"1", u"1234567890123"}, TPisForm::pfCpf8, "", {{crCpf, pkTooManyDigits}}},
        {{u"ANA", u"", u"1", u"1,23457E+10"},
         TPisForm::pfCpf8,
         "",
         {{crCpf, pkScientificNotation}}},
        {{u"ANA", u"", u"1", u""}, TPisForm::pfCpf8, "", {{crCpf, pkNoPisNorCpf}}},
        {{u"ANA", u"", u"1"}, TPisForm::pfCpf8, "", {{crCpf, pkNoPisNorCpf}}},
    };
    for (const Case& c : cases) {
        TSheetDefaults defaults;
        defaults.CpfForm = c.form;
        const TSheetEntry entry =
            MapSheetRow(c.cells, 2, {crNome, crPis, crMatricula, crCpf}, defaults);
        EXPECT_EQ(entry.Problems, c.problems) << std::string(c.cells[3].begin(), c.cells[3].end());
        EXPECT_EQ(entry.Importable() ? entry.Entry.Pis : std::string(), c.pis);
    }
}

// Payroll systems keep full names: the row comes in with the name cut to the field, at a word.
TEST(MapSheetRow, CutsANomeTooLongAfterItsLastWholeWordWithAWarning) {
    struct Case {
        std::u16string cell;
        std::string nome; // as the field holds it
        std::string status;
    };
    // 58 characters without a blank: there is no whole word to stop at, so the cut falls at
    // exactly 50.
    const std::u16string longWord = u"PEDRO" + std::u16string(53, u'A');
    // The first 50 characters of the Bittencourt name end inside that word, so the cut goes back
    // to 43, after FAGUNDES. With ANA and 44 letters B the first 50 end in three blanks, which go
    // as well and leave 47. Lengths count characters, not UTF-16 units: 46 letters, a blank, B,
    // the emoji and CDEF make 53, although the emoji takes two units. A name of exactly 50 gives
    // no warning. The warning quotes the cell as it was written, before capitals.
    const Case cases[] = {
        // The 51st character is a blank: the first 50 end with a whole word.
        {u"Maria Aparecida dos Santos Oliveira de Albuquerque Moreira",
         "MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE",
         "AVISO: NOME COM 58 CARACTERES, GRAVADO COM 50: Maria Aparecida dos Santos Oliveira de "
         "Albuquerque Moreira"},
        {u"Joaquim Concei\u00E7\u00E3o Pereira da Silva Fagundes Bittencourt Neto",
         "JOAQUIM CONCEI\xC7\xC3O PEREIRA DA SILVA FAGUNDES",
         "AVISO: NOME COM 60 CARACTERES, GRAVADO COM 43: Joaquim Conceição Pereira da Silva "
         "Fagundes Bittencourt Neto"},
        // A first word longer than the field is cut inside it.
        {longWord, "PEDRO" + std::string(45, 'A'),
         "AVISO: NOME COM 58 CARACTERES, GRAVADO COM 50: PEDRO" + std::string(53, 'A')},
        {std::u16string(45, u'A') + u" Silva", std::string(45, 'A'),
         "AVISO: NOME COM 51 CARACTERES, GRAVADO COM 45: " + std::string(45, 'A') + " Silva"},
        // The blanks before the word left out go with it.
        {u"ANA" + std::u16string(44, u'B') + u"   CARVALHO", "ANA" + std::string(44, 'B'),
         "AVISO: NOME COM 58 CARACTERES, GRAVADO COM 47: ANA" + std::string(44, 'B') +
             "   CARVALHO"},
        {u"Ana Beatriz Cavalcanti de Albuquerque Figueiredo X",
         "ANA BEATRIZ CAVALCANTI DE ALBUQUERQUE FIGUEIREDO X", ""},
        // What is left out is no field's: a character of no code page there is only named.
        {std::u16string(46, u'A') + u" B\U0001F600CDEF", std::string(46, 'A'),
         "AVISO: NOME COM 53 CARACTERES, GRAVADO COM 46: " + std::string(46, 'A') +
             " B\U0001F600CDEF"},
        // A huge cell is named by its first 200 characters.
        {std::u16string(300, u'A'), std::string(50, 'A'),
         "AVISO: NOME COM 300 CARACTERES, GRAVADO COM 50: " + std::string(200, 'A') + "…"},
    };
    for (const Case& c : cases) {
        const TSheetEntry entry =
            MapSheetRow({c.cell, u"12345678900", u"1"}, 2, {crNome, crPis, crMatricula}, {});
        EXPECT_TRUE(entry.Importable()) << c.nome;
        EXPECT_EQ(entry.Entry.Nome, c.nome);
        EXPECT_EQ(entry.HasWarning(), !c.status.empty()) << c.nome;
        EXPECT_EQ(RowStatusText(entry), c.status);
    }
}

// Letters the clock lacks become the nearest ones where every one has such a letter, the words
// that changed named from the first to the last; else the row is refused as typing refuses.
TEST(MapSheetRow, WritesLettersTheClockLacksAsTheNearestOnesWithAWarning) {
    TSheetDefaults defaults;
    // The window's rule, as far as these cases need it: "ć" and "Ć" have a nearest letter.
    defaults.NearestLetters = [](std::u16string_view cell) {
        std::u16string nearest(cell);
        for (char16_t& ch : nearest) {
            ch = ch == u'\u0107' ? u'c' : ch == u'\u0106' ? u'C' : ch;
        }
        return nearest;
    };
    struct Case {
        std::u16string nome;
        std::u16string matricula;
        std::string line; // empty: refused
        std::string status;
    };
    const std::u16string longName = u"Maria Aparecida dos Santos Oliveira de Albuquerque Osi\u0107";
    const Case cases[] = {
        {u"Marko Osi\u0107", u"7", "1+1+I[012345678900[MARKO OSIC[0[1[7",
         "AVISO: NOME: \"Osi\u0107\" GRAVADO COMO \"OSIC\""},
        {u"\u0106iro da Silvi\u0107 Neto", u"A\u0107",
         "1+1+I[012345678900[CIRO DA SILVIC NETO[0[1[Ac",
         "AVISO: NOME: \"\u0106iro da Silvi\u0107\" GRAVADO COMO \"CIRO DA SILVIC\"; AVISO: "
         "MATRICULA: \"A\u0107\" GRAVADO COMO \"Ac\""},
        // A word the cut leaves out is not named.
        {longName, u"7",
         "1+1+I[012345678900[MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE[0[1[7",
         "AVISO: NOME COM 55 CARACTERES, GRAVADO COM 50: Maria Aparecida dos Santos Oliveira de "
         "Albuquerque Osi\u0107"},
        // One character without a nearest letter: the row is refused, named by its first.
        {u"Osi\u0107 \u0141ukasz", u"7", "", "NOME: O CARACTERE \"\u0107\" NÃO EXISTE NO RELÓGIO"},
    };
    for (const Case& c : cases) {
        const TSheetEntry entry = MapSheetRow({c.nome, u"12345678900", c.matricula}, 2,
                                              {crNome, crPis, crMatricula}, defaults);
        EXPECT_EQ(entry.Importable(), !c.line.empty()) << c.line;
        // A refused row has no line worth comparing; its status below tells why it was refused.
        if (entry.Importable()) {
            EXPECT_EQ(BuildRecordLine(entry.Entry), c.line);
        }
        EXPECT_EQ(RowStatusText(entry), c.status);
    }
    // Without the rule, as typing: refused.
    EXPECT_EQ(RowStatusText(MapSheetRow({u"Marko Osi\u0107", u"12345678900", u"7"}, 2,
                                        {crNome, crPis, crMatricula}, {})),
              "NOME: O CARACTERE \"\u0107\" NÃO EXISTE NO RELÓGIO");
}

// A PIS cell that repeats the row's CPF is no PIS: the row gets its CPF in form 8, whatever form
// the window chose for rows without a PIS.
TEST(MapSheetRow, APisThatIsTheRowsOwnCpfIsTakenAsNoPisInForm8) {
    struct Case {
        std::u16string pis;
        std::u16string cpf;
        TPisForm form;
        std::string field; // the PIS field, or empty when the row is not imported
        std::string status;
    };
    const std::string warning = "AVISO: O PIS É O CPF DA PESSOA: USADA A FORMA 8";
    // The cells are compared as digits, without punctuation and with leading zeros made up:
    // 7953900920 and 079.539.009-20 are both 07953900920. Form 8 then takes 0795390092, whose
    // weighted sum 241 leaves 10, so the last digit is 11 - 10 = 1. A PIS that is a valid CPF but
    // not the one in this row stays, with the usual warning. In the last case 12345678900 would
    // pass as a PIS, but the comparison with the CPF comes first, which leaves the row with only
    // an invalid CPF.
    const Case cases[] = {
        {u"52998224725", u"529.982.247-25", TPisForm::pfCpf8, "852998224726", warning},
        {u"529.982.247-25", u"52998224725", TPisForm::pfCpf9, "852998224726", warning},
        // A number column that dropped the leading zero, or one that padded the PIS.
        {u"7953900920", u"079.539.009-20", TPisForm::pfCpf8, "807953900921", warning},
        {u"007953900920", u" 079 539 009 20 ", TPisForm::pfCpf9, "807953900921", warning},
        // Another number is the PIS, warned of as any other.
        {u"12345678900", u"529.982.247-25", TPisForm::pfCpf8, "012345678900", ""},
        {u"52998224725", u"079.539.009-20", TPisForm::pfCpf8, "052998224725",
         "AVISO: O NÚMERO NO PIS PARECE UM CPF, NÃO UM PIS: CONFIRA O PIS NO CADASTRO DO "
         "EMPREGADO. SE NÃO HÁ PIS, CONVERTA O CPF PARA A FORMA 8 OU 9 (MENU DO CAMPO PIS OU DA "
         "LISTA)."},
        // The same number, but no valid CPF: the row is one without a PIS and a valid CPF.
        {u"12345678900", u"123.456.789-00", TPisForm::pfCpf8, "", "SEM PIS, E O CPF NÃO É VÁLIDO"},
    };
    for (const Case& c : cases) {
        TSheetDefaults defaults;
        defaults.CpfForm = c.form;
        const TSheetEntry entry = MapSheetRow({u"ANA", c.pis, u"1", c.cpf}, 2,
                                              {crNome, crPis, crMatricula, crCpf}, defaults);
        const std::string pis(c.pis.begin(), c.pis.end());
        EXPECT_EQ(entry.Importable() ? entry.Entry.Pis : std::string(), c.field) << pis;
        EXPECT_EQ(RowStatusText(entry), c.status) << pis;
    }
}

// Without a VERIFICA DIGITAL column the default true reaches the line as 1. In MapSheetRowTest the
// column exists, and there an empty cell gives 0 against the same default.
TEST(MapSheetRow, WithoutTipoAndDigitalColumnsTakesTheWindowsChoice) {
    const TSheetEntry entry =
        MapSheetRow({u"ANA", u"12345678900", u"1"}, 1, {crNome, crPis, crMatricula},
                    {TEntryOperation::eoExclusao, true});
    EXPECT_EQ(BuildRecordLine(entry.Entry), "1+1+E[012345678900[ANA[1[1[1");
}

TEST(MapSheet, SkipsTheHeaderAndEmptyRowsAndNumbersRowsAsTheSpreadsheet) {
    // Rows 3 and 4 count as empty, one with a blank in a cell and one with a single empty cell.
    // They are neither imported nor listed as skipped, but they use up their numbers, so BIA is
    // row 5 and CAIO row 6.
    const std::vector<TSheetRow> rows = {{u"NOME", u"PIS", u"MATRICULA"},
                                         {u"ANA", u"12345678900", u"1"},
                                         {u"", u" ", u""},
                                         {u""},
                                         {u"BIA", u"", u"2"},
                                         {u"CAIO", u"12345678900", u"3"}};
    const TSheetImport sheet = MapSheet(rows, FindSheetLayout(rows), {});
    ASSERT_EQ(sheet.Rows.size(), 3U);
    EXPECT_EQ(sheet.Rows[0].RowNumber, 2U);
    EXPECT_EQ(sheet.Rows[1].RowNumber, 5U);
    EXPECT_EQ(sheet.Rows[2].RowNumber, 6U);
    EXPECT_EQ(sheet.Importable, 2U);
    // These are spreadsheet row numbers, not positions: BIA is at index 1 of sheet.Rows.
    EXPECT_EQ(sheet.SkippedRows, std::vector<std::size_t>{5});
    // The last line ends with CRLF like the first, and the refused row between them leaves no
    // empty line.
    EXPECT_EQ(ImportedRecordLines(sheet),
              "1+1+I[012345678900[ANA[0[1[1\r\n1+1+I[012345678900[CAIO[0[1[3\r\n");
}

TEST(MapSheet, AMissingColumnIsAProblemOfEveryRow) {
    // With no column in the role crMatricula the field is reported just like an empty cell, row by
    // row. The sheet itself is not refused.
    const std::vector<TSheetRow> rows = {{u"NOME", u"PIS"}, {u"ANA", u"12345678900"}};
    const TSheetImport sheet = MapSheet(rows, FindSheetLayout(rows), {});
    ASSERT_EQ(sheet.Rows.size(), 1U);
    EXPECT_EQ(sheet.Rows[0].Problems, (std::vector<TCellProblem>{{crMatricula, pkEmpty}}));
}

// A row the reader doubts is not imported, whatever its cells; the counts still add up.
TEST(MapSheet, ARowReadInDoubtIsSkippedWithItsProblems) {
    const std::vector<TSheetRow> rows = {{u"NOME", u"PIS", u"MATRICULA"},
                                         {u"ANA", u"12345678900", u"1"},
                                         {u"\"BIA", u"12345678900", u"2"},
                                         {u"CAIO", u"12345678900", u"3"}};
    // Doubts carry the reader's row numbers, with the header as row 1. The one on row 1 therefore
    // falls on the header, which makes no entry, and must not slip to ANA in row 2. Both doubts on
    // row 3 go to BIA in the order given.
    const TSheetImport sheet = MapSheet(rows, FindSheetLayout(rows), {},
                                        {{1, TReadProblem::rpQuoteInsideCell},
                                         {3, TReadProblem::rpUnclosedQuote},
                                         {3, TReadProblem::rpUnreadableCharacter}});
    ASSERT_EQ(sheet.Rows.size(), 3U);
    EXPECT_TRUE(sheet.Rows[0].ReadProblems.empty());
    EXPECT_EQ(sheet.Rows[1].ReadProblems,
              (std::vector<TReadProblem>{TReadProblem::rpUnclosedQuote,
                                         TReadProblem::rpUnreadableCharacter}));
    // BIA's cells pass the field rules, the leading quote in NOME included, so the doubt alone
    // blocks the row. Reading doubts and cell problems are kept in separate lists, and either is
    // enough to refuse.
    EXPECT_TRUE(sheet.Rows[1].Problems.empty());
    EXPECT_FALSE(sheet.Rows[1].Importable());
    EXPECT_EQ(sheet.Importable, 2U);
    EXPECT_EQ(sheet.SkippedRows, std::vector<std::size_t>{3});
}

TEST(Cp1252Capital, CapitalisesTheLettersWhoseCapitalTheCodePageHas) {
    for (char32_t ch = U'a'; ch <= U'z'; ++ch) {
        // The plain letters lie 0x20 above their capitals, and so do most accented ones; the cases
        // below are mainly those where this offset fails.
        EXPECT_EQ(Cp1252Capital(ch), ch - 0x20);
    }
    EXPECT_EQ(Cp1252Capital(U'\u00E7'), U'\u00C7');
    EXPECT_EQ(Cp1252Capital(U'\u00FE'), U'\u00DE');
    // The division sign lies among the small letters; taking 0x20 off would turn it into the
    // multiplication sign.
    EXPECT_EQ(Cp1252Capital(U'\u00F7'), U'\u00F7');
    // This capital is far from its small letter in Unicode, yet code page 1252 has it, at byte
    // 0x9F.
    EXPECT_EQ(Cp1252Capital(U'\u00FF'), U'\u0178');
    EXPECT_EQ(Cp1252Capital(U'\u0161'), U'\u0160');
    // The capital of the micro sign is a Greek letter the code page lacks, and it has no capital
    // for the sharp s below either, so both stay as they are.
    EXPECT_EQ(Cp1252Capital(U'\u00B5'), U'\u00B5');
    EXPECT_EQ(Cp1252Capital(U'\u00DF'), U'\u00DF');
    EXPECT_EQ(Cp1252Capital(U'A'), U'A');
}

// A sheet of five rows after its header: two imported cleanly, one with a warning, two left out.
TEST(ImportSummaryLines, NamesEachWarnedAndSkippedRowWithWhyAndWhereItWent) {
    const std::vector<TSheetRow> rows = {{u"NOME", u"PIS", u"MATRICULA"},
                                         {u"ANA", u"12345678900", u"1"},
                                         {u"BIA", u"", u"2"},
                                         {u"CAU", u"12345678901", u"3"},
                                         {u"DUDA", u"98765432103", u"4"},
                                         {u"EVA [X]", u"11111111116", u"5"}};
    const TSheetImport sheet = MapSheet(rows, FindSheetLayout(rows), {});
    // The 8 is the list line that the first imported row takes. Only imported rows use up list
    // lines: ANA goes to 8, BIA is left out, and CAU, row 4 of the sheet, goes to 9. Warned rows
    // come before ignored ones, and an ignored row has no list line to name.
    EXPECT_EQ(ImportSummaryLines(sheet, 8),
              (std::vector<std::string>{
                  "COLABORADORES IMPORTADOS: 3", "TIPO DAS LINHAS: INCLUSÃO", "COM AVISO: 1",
                  "LINHA 4 DA PLANILHA, LINHA 9 DA LISTA: AVISO: O DÍGITO VERIFICADOR DO PIS "
                  "NÃO CONFERE: CONFIRA O NÚMERO NO CADASTRO DO EMPREGADO.",
                  "LINHAS IGNORADAS: 2", "LINHA 3 DA PLANILHA: FALTA PIS",
                  "LINHA 6 DA PLANILHA: NOME: O CARACTERE \"[\" SEPARA OS CAMPOS NO RELÓGIO"}));
    // Warnings of one row, each after its own "AVISO: ".
    const std::vector<TSheetRow> warned = {
        {u"NOME", u"PIS", u"MATRICULA", u"CPF"},
        {u"Maria Aparecida dos Santos Oliveira de Albuquerque Moreira", u"52998224725", u"1",
         u"52998224725"},
        {u"Ana Beatriz Cavalcanti de Albuquerque Figueiredo Xavier", u"12345678901", u"2", u""}};
    // COM AVISO counts rows, not warnings: two rows hold four warnings between them. In the first
    // row the name has 58 characters and the PIS repeats the CPF. In the second the name is cut
    // from 55 to 48, and the PIS ends in 1 where its check digit is 0.
    EXPECT_EQ(ImportSummaryLines(MapSheet(warned, FindSheetLayout(warned), {}), 4),
              (std::vector<std::string>{
                  "COLABORADORES IMPORTADOS: 2", "TIPO DAS LINHAS: INCLUSÃO", "COM AVISO: 2",
                  "LINHA 2 DA PLANILHA, LINHA 4 DA LISTA: AVISO: NOME COM 58 CARACTERES, GRAVADO "
                  "COM 50: Maria Aparecida dos Santos Oliveira de Albuquerque Moreira; AVISO: O "
                  "PIS É O CPF DA PESSOA: USADA A FORMA 8",
                  "LINHA 3 DA PLANILHA, LINHA 5 DA LISTA: AVISO: NOME COM 55 CARACTERES, GRAVADO "
                  "COM 48: Ana Beatriz Cavalcanti de Albuquerque Figueiredo Xavier; AVISO: O "
                  "DÍGITO VERIFICADOR DO PIS NÃO CONFERE: CONFIRA O NÚMERO NO CADASTRO DO "
                  "EMPREGADO."}));
    // Without a header the first row is already a person. The headings for warnings and ignored
    // rows are left out when they would count nothing.
    const std::vector<TSheetRow> clean = {{u"ANA", u"12345678900", u"1"}};
    EXPECT_EQ(
        ImportSummaryLines(MapSheet(clean, FindSheetLayout(clean), {}), 1),
        (std::vector<std::string>{"COLABORADORES IMPORTADOS: 1", "TIPO DAS LINHAS: INCLUSÃO"}));
    // A TIPO column may mix them: each named with its count, in the TIPO choices' order.
    const std::vector<TSheetRow> mixed = {{u"NOME", u"PIS", u"MATRICULA", u"TIPO"},
                                          {u"ANA", u"12345678900", u"1", u"E"},
                                          {u"BIA", u"52998224725", u"2", u"I"},
                                          {u"CAU", u"11111111116", u"3", u"E"}};
    EXPECT_EQ(
        ImportSummaryLines(MapSheet(mixed, FindSheetLayout(mixed), {}), 1),
        (std::vector<std::string>{"COLABORADORES IMPORTADOS: 3",
                                  "TIPO DAS LINHAS: INCLUSÃO (1), EXCLUSÃO (2)", "COM AVISO: 1",
                                  "LINHA 3 DA PLANILHA, LINHA 2 DA LISTA: AVISO: O NÚMERO NO PIS "
                                  "PARECE UM CPF, NÃO UM PIS: CONFIRA O PIS NO CADASTRO DO "
                                  "EMPREGADO. SE NÃO HÁ PIS, CONVERTA O CPF PARA A FORMA 8 OU 9 "
                                  "(MENU DO CAMPO PIS OU DA LISTA)."}));
}

TEST(ProblemText, NamesTheFieldAndWhatIsWrong) {
    EXPECT_EQ(ProblemText({crMatricula, pkEmpty}), "FALTA MATRICULA");
    EXPECT_EQ(ProblemText({crNome, pkTooLong}), "NOME COM MAIS DE 50 CARACTERES");
    EXPECT_EQ(ProblemText({crMatricula, pkTooLong}), "MATRICULA COM MAIS DE 8 CARACTERES");
    EXPECT_EQ(ProblemText({crPis, pkTooManyDigits}), "PIS COM MAIS DE 12 DÍGITOS");
    EXPECT_EQ(ProblemText({crPis, pkScientificNotation}),
              "PIS EM NOTAÇÃO CIENTÍFICA: FORMATE A COLUNA COMO TEXTO NA PLANILHA");
    EXPECT_EQ(ProblemText({crVerificaDigital, pkNotUnderstood}), "VERIFICA DIGITAL NÃO ENTENDIDO");
    // pkPisField passes on the sentence that the PIS rule has for the verdict, so the verdict has
    // to be filled in for this kind. The other kinds build their text from the field's name.
    EXPECT_EQ(ProblemText({crPis, pkPisField, {TPisForm::pfPis, TPisProblem::ppAllZeros}}),
              "O PIS ESTÁ ZERADO.");
    EXPECT_EQ(ProblemText({crCpf, pkCpfInvalid}), "SEM PIS, E O CPF NÃO É VÁLIDO");
    EXPECT_EQ(ProblemText({crCpf, pkNoPisNorCpf}), "FALTA PIS OU CPF");
    // A character the code page lacks is named as it is.
    EXPECT_EQ(ProblemText({crNome, pkRefusedCharacter, {}, U'\u0107'}),
              "NOME: O CARACTERE \"ć\" NÃO EXISTE NO RELÓGIO");
    // The problem holds a whole code point, so an emoji is named as one character and not as two
    // UTF-16 halves.
    EXPECT_EQ(ProblemText({crNome, pkRefusedCharacter, {}, U'\U0001F600'}),
              "NOME: O CARACTERE \"😀\" NÃO EXISTE NO RELÓGIO");
    // A control character would show nothing between quotes, so its code is given instead.
    EXPECT_EQ(ProblemText({crMatricula, pkRefusedCharacter, {}, U'\t'}),
              "MATRICULA: CARACTERE DE CONTROLE (CÓDIGO 9)");
}

// Two characters of a line without a byte, each in its own quotes.
TEST(UnmappedCharactersLine, NamesEachCharacterInItsQuotes) {
    // The characters are parted by a blank and the line number is printed as passed in.
    EXPECT_EQ(UnmappedCharactersLine(3, U"\u0107\u015F"), "LINHA 3: \"ć\" \"ş\"");
}

// What the list already holds, line by line; rows of a sheet against it and against each other.
TEST(MarkDuplicates, ARowThatRepeatsTheListOrAnEarlierRowIsNamedAndNotImported) {
    const std::string list = "1+1+I[012345678900[ANA[0[1[1\r\n"
                             "1+1+I[098765432103[BIA[0[1[2\r\n";
    // Counting the header as row 1, the first DUDA is row 5 and the first FIA is row 8. Row 6
    // repeats row 5 in full, row 7 shares its PIS and row 10 only its MATRICULA. Row 7 names row 5
    // and not row 6, so the first holder of a PIS is the one reported. Rows 8 and 9 have no PIS
    // and meet through the digits of their CPF, whose punctuation does not count. A full repeat is
    // told before a shared PIS.
    const std::vector<TSheetRow> rows = {
        {u"NOME", u"PIS", u"MATRICULA", u"CPF"},
        {u"ANA", u"12345678900", u"1", u""},   // the list's line 1, as it is
        {u"ANA B", u"98765432103", u"9", u""}, // the PIS of the list's line 2
        {u"CAU", u"11111111116", u"2", u""},   // line 2's MATRICULA under another PIS
        {u"DUDA", u"22222222221", u"4", u""},
        {u"DUDA", u"22222222221", u"4", u""}, // row 6 again
        {u"EVA", u"22222222221", u"5", u""},  // row 6's PIS
        {u"FIA", u"", u"6", u"52998224725"},
        {u"FIA", u"", u"7", u"529.982.247-25"}, // row 9's CPF
        {u"GIL", u"33333333337", u"4", u""},    // row 6's MATRICULA
    };
    TSheetImport sheet = MapSheet(rows, FindSheetLayout(rows), {});
    // This comes before the duplicate pass, so a row lost later is lost for repeating another and
    // not for its own cells.
    ASSERT_EQ(sheet.Importable, 9U) << "every row is sound on its own";
    // Works on the sheet itself: the rows it names stop being importable, and Importable and
    // SkippedRows are brought up to date. It therefore has to run before ImportedRecordLines or
    // the summary is taken, or the repeats would go into the list.
    MarkDuplicates(sheet, list);
    std::vector<std::string> texts;
    for (const TSheetEntry& entry : sheet.Rows) {
        texts.push_back(RowStatusText(entry));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "IGUAL À LINHA 1 DA LISTA", "MESMO PIS DA LINHA 2 DA LISTA",
                         "MESMA MATRICULA DA LINHA 2 DA LISTA, COM OUTRO PIS", "",
                         "IGUAL À LINHA 5 DA PLANILHA", "MESMO PIS DA LINHA 5 DA PLANILHA", "",
                         "MESMO CPF DA LINHA 8 DA PLANILHA",
                         "MESMA MATRICULA DA LINHA 5 DA PLANILHA, COM OUTRO PIS"}));
    // Rows 5 and 8 remain, the first holders of what later rows repeat. Together with the seven
    // skipped below they make up the nine from before.
    EXPECT_EQ(sheet.Importable, 2U);
    EXPECT_EQ(sheet.SkippedRows, (std::vector<std::size_t>{2, 3, 4, 6, 7, 9, 10}));
}

} // namespace
} // namespace morvela
