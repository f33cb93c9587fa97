/*
 * Checks the validation of a list of employee records, from a single line up to the text shown for
 * the whole list. CheckRecordLine finds what is wrong within a line, CheckList numbers those
 * problems and adds the ones that only show between lines, and ListCheckSummary turns the result
 * into a heading, one text per problem and a closing. For the rules between lines,
 * AcrossLinesOneByOne works out the answer by plain search, and random lists compare it with
 * CheckAcrossLines and CheckList.
 */
#include "record_check.h"

#include "record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include <string>
#include <vector>

namespace morvela {
namespace {

using enum TLineProblemCode;
using enum TPisProblem;

// A problem without the number its text counts.
struct TCode {
    TLineProblemCode Code;
    TPisProblem Pis = ppNone;
    // Both constructors convert implicitly, so a table row can mix the two enums, as in
    // {pcOperation, ppNotTwelveDigits}; a PIS problem on its own implies the code pcPis.
    TCode(TLineProblemCode code) : Code(code) {}      // NOLINT: the table reads better bare
    TCode(TPisProblem pis) : Code(pcPis), Pis(pis) {} // NOLINT
    bool operator==(const TCode&) const = default;
};

std::vector<TCode> Codes(const std::vector<TLineProblem>& problems) {
    std::vector<TCode> codes;
    for (const TLineProblem& problem : problems) {
        // Starts from the code and sets Pis afterwards, because building from Pis alone would turn
        // every problem into pcPis, even one whose Pis is ppNone.
        TCode code(problem.Code);
        code.Pis = problem.Pis;
        codes.push_back(code);
    }
    return codes;
}

// A line with valid fields but for the ones given.
std::string Line(std::string pis = "012345678900", std::string nome = "JOANA EXEMPLO",
                 std::string matricula = "4321", std::string head = "1+1+I", std::string flag = "1",
                 std::string fifth = "1") {
    // The fields are not written in the order of the parameters: the MATRICULA comes last, behind
    // the two flags, so Line("012345678900", "A", "7") gives 1+1+I[012345678900[A[1[1[7.
    return head + "[" + pis + "[" + nome + "[" + flag + "[" + fifth + "[" + matricula;
}

// Problems follow the order of the fields, after the field count: operation, PIS, NOME,
// fingerprint flag, fifth field, MATRICULA. Within a field, length comes before blanks at the
// ends. An empty line gives pcEmptyLine and nothing else.
TEST(CheckRecordLine, TellsEachProblemInItsFixedOrder) {
    struct Case {
        std::string line;
        // Empty for a valid line. A NOME of blanks alone gives only pcNomeBlank, while a MATRICULA
        // of one blank gives pcMatriculaEdgeBlank.
        std::vector<TCode> codes;
    };
    // With a wrong field count only the first two fields are still judged, as an extra or lost "["
    // shifts those behind it. 1+1+I012345678900[JOANA EXEMPLO[1[1[4321 has five: the first is no
    // operation, and the second, now the name, is no PIS. JOANA alone has no second field and so
    // no PIS problem.
    const Case cases[] = {
        // Valid lines, as GERAR builds them; the check digit's 10 and 11 cases both give 0.
        {Line(), {}},
        {Line("012000000020"), {}},
        {Line("012000000080"), {}},
        {"1+1+A[012345678900[A[0[1[1", {}},
        {"1+1+E[012345678900[A[0[1[1", {}},
        {Line("012345678900", std::string(kNomeLength, 'N')), {}},
        {Line("012345678900", "A", std::string(kMatriculaLength, '7')), {}},
        {Line("012345678900", "JOANA  EXEMPLO"), {}},
        // The worked example: its PIS fails the check digit.
        {"1+1+I[012345678901[JOANA EXEMPLO[1[1[4321", {ppPisCheckDigit}},
        // Fields.
        {"1+1+I[012345678900[JOANA[EXEMPLO[1[1[4321", {pcFieldCount}},
        {"1+1+I012345678900[JOANA EXEMPLO[1[1[4321",
         {pcFieldCount, pcOperation, ppNotTwelveDigits}},
        {"1+1+I[012345678901[JOANA[1[1[4321[", {pcFieldCount, ppPisCheckDigit}},
        {"JOANA", {pcFieldCount, pcOperation}},
        {"[", {pcFieldCount, pcOperation, ppNotTwelveDigits}},
        {Line("012345678900", "A", "1", "1+1+X"), {pcOperation}},
        {Line("012345678900", "A", "1", "1+1+i"), {pcOperation}},
        {Line("012345678900", "A", "1", "1+1+II"), {pcOperation}},
        {Line("012345678900", "A", "1", "2+1+I"), {pcOperation}},
        // The PIS field's rule, whose own table is the PIS field's test.
        {Line("12345678900"), {ppNotTwelveDigits}},
        {Line("112345678900"), {ppFirstDigit}},
        {Line("000000000000"), {ppAllZeros}},
        {Line("012000000021"), {ppPisCheckDigit}},
        {Line("012345678909"), {ppLooksLikeCpf}},
        // An employee without a PIS: the CPF in either form is a valid line.
        {Line("912345678909"), {}},
        {Line("812345678900"), {}},
        {Line("912345678900"), {ppCpfInvalid}},
        // NOME.
        {Line("012345678900", ""), {pcNomeEmpty}},
        {Line("012345678900", "   "), {pcNomeBlank}},
        {Line("012345678900", std::string(kNomeLength + 1, 'N')), {pcNomeTooLong}},
        // Blanks at either end, which the clock keeps: a mark of their own.
        {Line("012345678900", " A "), {pcNomeEdgeBlank}},
        {Line("012345678900", "JOANA "), {pcNomeEdgeBlank}},
        {Line("012345678900", "\xA0JOANA"), {pcNomeEdgeBlank}},
        {Line("012345678900", std::string(kNomeLength, 'N') + " "),
         {pcNomeTooLong, pcNomeEdgeBlank}},
        // The two flags.
        {Line("012345678900", "A", "1", "1+1+I", "2"), {pcFingerprintFlag}},
        {Line("012345678900", "A", "1", "1+1+I", ""), {pcFingerprintFlag}},
        {Line("012345678900", "A", "1", "1+1+I", "1", "0"), {pcFifthField}},
        {Line("012345678900", "A", "1", "1+1+I", "1", "11"), {pcFifthField}},
        // MATRICULA.
        {Line("012345678900", "A", ""), {pcMatriculaEmpty}},
        {Line("012345678900", "A", std::string(kMatriculaLength + 1, '7')), {pcMatriculaTooLong}},
        {Line("012345678900", "A", " 1021"), {pcMatriculaEdgeBlank}},
        {Line("012345678900", "A", "1007 "), {pcMatriculaEdgeBlank}},
        {Line("012345678900", "A", "10\xA0"), {pcMatriculaEdgeBlank}},
        {Line("012345678900", "A", " "), {pcMatriculaEdgeBlank}},
        {Line("012345678900", "A", "10 07"), {}},
        {Line("012345678900", "A", "12345678 "), {pcMatriculaTooLong, pcMatriculaEdgeBlank}},
        {"", {pcEmptyLine}},
        // Several at once, in order.
        {Line("1", "", "", "1+1+Z", "x", "y"),
         {pcOperation, ppNotTwelveDigits, pcNomeEmpty, pcFingerprintFlag, pcFifthField,
          pcMatriculaEmpty}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Codes(CheckRecordLine(c.line)), c.codes) << '"' << c.line << '"';
    }
}

TEST(CheckRecordLine, LineBuiltByGerarFromAValidEntryHasNoProblem) {
    using enum TEntryOperation;
    for (const TEntryOperation op : {eoInclusao, eoEdicao, eoExclusao}) {
        for (const bool flag : {false, true}) {
            // The PIS is padded first, since eleven digits would give ppNotTwelveDigits. A byte
            // beyond ASCII in the name and a letter in the MATRICULA are both accepted.
            const TCollaboratorEntry entry{"JO\xC3O", PadPis("12345678900"), "a7", op, flag};
            EXPECT_TRUE(CheckRecordLine(BuildRecordLine(entry)).empty());
        }
    }
}

TEST(CheckRecordLine, TextsSayWhatTheClockWouldDo) {
    struct Case {
        std::string line;
        std::string text;
    };
    const Case cases[] = {
        {"1+1+I[012345678901[JOANA EXEMPLO[1[1[4321",
         "O DÍGITO VERIFICADOR DO PIS NÃO CONFERE: CONFIRA O NÚMERO NO CADASTRO DO EMPREGADO."},
        {Line("012345678909"),
         "O NÚMERO NO PIS PARECE UM CPF, NÃO UM PIS: CONFIRA O PIS NO CADASTRO DO EMPREGADO. "
         "SE NÃO HÁ PIS, CONVERTA O CPF PARA A FORMA 8 OU 9 (MENU DO CAMPO PIS OU DA LISTA)."},
        {Line("852998224725"),
         "SEM PIS (FORMA 8): O DÍGITO VERIFICADOR NÃO CONFERE: CONFIRA O CPF NO CADASTRO DO "
         "EMPREGADO E CONVERTA DE NOVO."},
        {"1+1+I[012345678900[A[B[1[1[7",
         "A LINHA TEM 7 CAMPOS SEPARADOS POR \"[\": O RELÓGIO ESPERA 6."},
        {"X", "A LINHA TEM 1 CAMPO SEPARADOS POR \"[\": O RELÓGIO ESPERA 6."},
        {Line("012345678900", std::string(51, 'N')), "O NOME TEM 51 CARACTERES: O LIMITE É 50."},
        {Line("012345678900", "A", "123456789"), "A MATRICULA TEM 9 CARACTERES: O LIMITE É 8."},
        {Line("012345678900", "JOANA "),
         "O NOME COMEÇA OU TERMINA COM ESPAÇO, QUE O RELÓGIO GUARDA."},
        {Line("012345678900", "A", " 1021"),
         "A MATRICULA COMEÇA OU TERMINA COM ESPAÇO, QUE O RELÓGIO GUARDA."},
        {"", "LINHA VAZIA."},
    };
    for (const Case& c : cases) {
        const auto problems = CheckRecordLine(c.line);
        // An assert, because front() on an empty vector is undefined.
        ASSERT_FALSE(problems.empty()) << c.line;
        // Only the first text is compared: X also fails the operation check, but its field count
        // comes first.
        EXPECT_EQ(problems.front().Text(), c.text) << c.line;
    }
}

TEST(CheckList, NamesTheOtherLineOfADuplicatePisOrMatricula) {
    const std::string a = Line("012345678900", "A", "1");
    const std::string b = Line("012000000020", "B", "2");
    const std::string sameMatriculaOtherPis = Line("012000000080", "C", "1");
    const std::string text = a + "\r\n" + b + "\r\n\r\n" + a + "\r\n" + sameMatriculaOtherPis +
                             "\r\n" + Line("012000000020", "B", "9") + "\r\n";
    struct Seen {
        std::size_t line;
        TLineProblemCode code;
        std::string text;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const TNumberedProblem& p : CheckList(text)) {
        seen.push_back({p.Line, p.Problem.Code, p.Problem.Text()});
    }
    const std::vector<Seen> expected = {
        {1, pcDuplicatePis, "O MESMO PIS ESTÁ NA LINHA 4."},
        {1, pcMatriculaUnderTwoPis, "A MESMA MATRICULA ESTÁ NA LINHA 5, COM OUTRO PIS."},
        {2, pcDuplicatePis, "O MESMO PIS ESTÁ NA LINHA 6."},
        {3, pcEmptyLine, "LINHA VAZIA."},
        {4, pcDuplicatePis, "O MESMO PIS ESTÁ NA LINHA 1."},
        {4, pcMatriculaUnderTwoPis, "A MESMA MATRICULA ESTÁ NA LINHA 5, COM OUTRO PIS."},
        {5, pcMatriculaUnderTwoPis, "A MESMA MATRICULA ESTÁ NA LINHA 1, COM OUTRO PIS."},
        {6, pcDuplicatePis, "O MESMO PIS ESTÁ NA LINHA 2."},
    };
    EXPECT_EQ(seen.size(), expected.size());
    // Runs to the shorter length, so a wrong count still shows which problems differ without
    // reading past either end.
    for (std::size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
        EXPECT_EQ(seen[i], expected[i])
            << "problem " << i << ": line " << seen[i].line << " " << seen[i].text;
    }
}

TEST(CheckList, OnePersonIsOneCpfWhateverTheFormOfTheField) {
    const std::string text =
        Line("912345678909", "A", "1") + "\r\n" + Line("812345678900", "B", "2") + "\r\n" +
        Line("012345678909", "C", "3") + "\r\n" + Line("012345678900", "D", "4");
    std::vector<std::string> seen;
    for (const TNumberedProblem& p : CheckList(text)) {
        seen.push_back(std::to_string(p.Line) + ": " + p.Problem.Text());
    }
    const std::string person = "A MESMA PESSOA (MESMO CPF) ESTÁ NA LINHA ";
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1: " + person + "2.", "2: " + person + "1.",
                        "3: " + CheckRecordLine(Line("012345678909")).front().Text(),
                        "3: " + person + "1."}));
}

// The problems across lines as their rules read, line against line, for lists small enough.
std::vector<TNumberedProblem>
AcrossLinesOneByOne(const std::vector<std::optional<TRecordKeys>>& keys) {
    // Compares the person and not the raw field, so different forms of one CPF match. The line
    // must have keys, as the optional is dereferenced unchecked.
    const auto pis = [&](std::size_t i) {
        return keys[i]->Person;
    };
    const auto matricula = [&](std::size_t i) {
        return keys[i]->Matricula;
    };
    const auto firstLine = [&](std::size_t from, auto&& matches) -> std::optional<std::size_t> {
        for (std::size_t j = from; j < keys.size(); ++j) {
            // The test for keys has to come first, since matches reads them.
            if (keys[j] && matches(j)) {
                return j;
            }
        }
        return std::nullopt;
    };
    std::vector<TNumberedProblem> problems;
    const auto add = [&](std::size_t line, TLineProblemCode code, std::size_t other) {
        problems.push_back(
            {static_cast<std::uint32_t>(line + 1), {code, static_cast<std::uint32_t>(other + 1)}});
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i]) {
            continue;
        }
        // An empty PIS names nobody, so two lines without one are not duplicates.
        if (!keys[i]->Person.empty()) {
            const auto samePerson = [&](std::size_t j) {
                return j != i && pis(j) == pis(i);
            };
            // The search starts at 0 for every line, so the earliest other line is named, whether
            // it stands before or after this one.
            if (const auto other = firstLine(0, samePerson)) {
                // One line known by its CPF is enough for the CPF code, whichever of the two it
                // is, so both lines of a lone pair get the same code.
                add(i, keys[i]->ByCpf || keys[*other]->ByCpf ? pcDuplicateCpf : pcDuplicatePis,
                    *other);
            }
        }
        if (!keys[i]->Matricula.empty()) {
            // Finds line i itself at the latest, so the optional is never empty here.
            const std::size_t first =
                *firstLine(0, [&](std::size_t j) { return matricula(j) == matricula(i); });
            const auto pisOf = [&](std::size_t j) {
                return pis(j);
            };
            if (pisOf(first) != pisOf(i)) {
                add(i, pcMatriculaUnderTwoPis, first);
            } else if (const auto other = firstLine(first + 1, [&](std::size_t j) {
                           return matricula(j) == matricula(i) && pisOf(j) != pisOf(first);
                       })) {
                add(i, pcMatriculaUnderTwoPis, *other);
            }
        }
    }
    return problems;
}

// Many small lists drawn from a few values, so that values repeat in every pattern: the whole
// list check and the check over kept keys find what the rules find line against line.
TEST(CheckList, FindsWhatTheRulesFindLineAgainstLine) {
    // The fixed seed brings a failing list up again on the next run of the same build.
    std::mt19937 random(15);
    // Long values differ only past 255 characters; three forms of one CPF name one person.
    const std::vector<std::string> pisValues = {"012345678900",
                                                "012000000020",
                                                "",
                                                "7",
                                                std::string(300, '1'),
                                                std::string(255, '1') + "2",
                                                "912345678909",
                                                "812345678900",
                                                "012345678909"};
    const std::vector<std::string> matriculaValues = {"1", "2", "", "\x80", "\x8A"};
    for (int list = 0; list < 2000; ++list) {
        const std::size_t lines = random() % 12;
        std::string text;
        std::vector<std::optional<TRecordKeys>> keys;
        std::vector<TNumberedProblem> expected;
        for (std::size_t i = 0; i < lines; ++i) {
            std::string line;
            // About one line in eight is no full record: some of those have three fields, the
            // others stay empty.
            if (random() % 8 != 0) {
                line = Line(pisValues[random() % pisValues.size()], "A",
                            matriculaValues[random() % matriculaValues.size()]);
            } else if (random() % 2 == 0) {
                line = "1+1+I[012345678900[A"; // no keys: too few fields
            }
            for (const TLineProblem& problem : CheckRecordLine(line)) {
                expected.push_back({static_cast<std::uint32_t>(i + 1), problem});
            }
            // One entry for each line, with keys or without, because the position in this vector
            // gives the line number.
            keys.push_back(RecordKeys(line));
            text += line + "\r\n";
        }
        const std::vector<TNumberedProblem> across = AcrossLinesOneByOne(keys);
        ASSERT_EQ(CheckAcrossLines(keys), across) << text;
        expected.insert(expected.end(), across.begin(), across.end());
        // Stable, so that on each line its own problems stay ahead of those across lines and both
        // keep the order they were found in, which CheckList must match exactly.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.Line < b.Line; });
        ASSERT_EQ(CheckList(text), expected) << text;
    }
}

TEST(CheckList, EmptyListAndTheEndAfterTheLastLineBreakAreNoLines) {
    EXPECT_TRUE(CheckList("").empty());
    EXPECT_TRUE(CheckList(Line() + "\r\n").empty());
    ASSERT_EQ(CheckList(Line() + "\r\n\r\n").size(), 1U);
    EXPECT_EQ(CheckList(Line() + "\r\n\r\n").front().Line, 2U);
}

TEST(ListCheckSummary, TellsEveryProblemAndTheKeysToTheMarkedLines) {
    const TListCheckSummary clean = ListCheckSummary({});
    EXPECT_EQ(clean.Heading, "LISTA SEM PROBLEMAS.");
    EXPECT_TRUE(clean.Lines.empty());
    EXPECT_EQ(clean.Closing, "");

    const TListCheckSummary few = ListCheckSummary(CheckList("\r\nX\r\n" + Line()));
    EXPECT_EQ(few.Heading, "PROBLEMAS NA LISTA:");
    EXPECT_EQ(few.Lines, (std::vector<std::string>{
                             "LINHA 1: LINHA VAZIA.",
                             "LINHA 2: A LINHA TEM 1 CAMPO SEPARADOS POR \"[\": O RELÓGIO "
                             "ESPERA 6.",
                             "LINHA 2: O PRIMEIRO CAMPO DEVE SER 1+1+I, 1+1+A OU 1+1+E."}));
    EXPECT_EQ(few.Closing, "F8 LEVA À PRÓXIMA LINHA MARCADA E SHIFT+F8 À ANTERIOR.");

    // Past the twenty a box once showed, none is left out.
    std::string text;
    // Each break ends an empty line and nothing follows the last, so 46 breaks give 46 problems.
    for (int i = 0; i < 46; ++i) {
        text += "\r\n";
    }
    const TListCheckSummary many = ListCheckSummary(CheckList(text));
    ASSERT_EQ(many.Lines.size(), 46U);
    EXPECT_EQ(many.Lines.back(), "LINHA 46: LINHA VAZIA.");
}

} // namespace
} // namespace morvela
