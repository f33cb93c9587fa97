/*
 * Pins the text form of one list entry: a PIS filled up to twelve characters, the check that an
 * entry is complete, and the line built from it. PadPis and BuildRecordLine are separate steps.
 * The line takes the PIS as it stands, so padding has to come first. Expected lines are written
 * out by hand, so a changed separator, letter or field order fails here.
 */
#include "record.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

struct PadCase {
    std::string typed;
    std::string padded;
};

// Length is counted in bytes, blanks included, and nothing is trimmed or checked for digits: "12
// 34" has five, so seven zeros go in front. A text of thirteen is not cut.
TEST(PadPis, BringsShortTextsToTwelveAndLeavesLongerOnesAlone) {
    const PadCase cases[] = {
        {"", "000000000000"},
        {"7", "000000000007"},
        {"12345", "000000012345"},
        {"12345678901", "012345678901"},
        {"123456789012", "123456789012"},
        {"12 34", "000000012 34"},
        {" 1234567890 ", " 1234567890 "},
        {"ab", "0000000000ab"},
        {"1234567890123", "1234567890123"},
        {"\xC7", "00000000000\xC7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadPis(c.typed), c.padded) << "typed \"" << c.typed << '"';
    }
}

TEST(PadPis, IsIdempotent) {
    EXPECT_EQ(PadPis(PadPis("12345")), "000000012345");
}

TEST(IsEntryComplete, NeedsNomePisAndMatriculaEachNonEmpty) {
    struct Case {
        const char* nome;
        const char* pis;
        const char* matricula;
        bool complete;
    };
    const Case cases[] = {
        {"JOANA", "012345678901", "4321", true},
        {" ", " ", " ", true}, // blanks count as filled in
        {"JOANA", "000000000000", "1", true},
        {"", "012345678901", "4321", false},
        {"JOANA", "", "4321", false},
        {"JOANA", "012345678901", "", false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        // The digital flag takes both values to show that it has no say in completeness.
        for (bool flag : {false, true}) {
            const TCollaboratorEntry entry{c.nome, c.pis, c.matricula, TEntryOperation::eoExclusao,
                                           flag};
            EXPECT_EQ(IsEntryComplete(entry), c.complete)
                << '"' << c.nome << "\" \"" << c.pis << "\" \"" << c.matricula << '"';
        }
    }
}

TEST(BuildRecordLine, ReproducesTheWorkedExamples) {
    // The entry takes NOME before PIS, the line puts PIS before NOME. Both are strings, so
    // swapping them here would still compile.
    TCollaboratorEntry entry{"JOANA EXEMPLO", "012345678901", "4321", TEntryOperation::eoInclusao,
                             true};
    EXPECT_EQ(BuildRecordLine(entry), "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321");
    // Twelve fixed characters, then PIS 12, NOME 13 and MATRICULA 4.
    EXPECT_EQ(BuildRecordLine(entry).size(), 41U);

    entry.Tipo = TEntryOperation::eoEdicao;
    entry.VerificaDigital = false;
    EXPECT_EQ(BuildRecordLine(entry), "1+1+A[012345678901[JOANA EXEMPLO[0[1[4321");
}

// Nothing is padded, trimmed or escaped. A "[" inside a value goes in raw, so keeping separators
// out is up to whatever fills the entry.
TEST(BuildRecordLine, CopiesValuesByteForByte) {
    struct Case {
        TCollaboratorEntry entry;
        std::string line;
    };
    using enum TEntryOperation;
    const Case cases[] = {
        {{"ANA", "000000000001", "9", eoExclusao, false}, "1+1+E[000000000001[ANA[0[1[9"},
        {{"ANA", "000000000001", "9", eoExclusao, true}, "1+1+E[000000000001[ANA[1[1[9"},
        {{"ANA", "000000000001", "9", eoEdicao, true}, "1+1+A[000000000001[ANA[1[1[9"},
        {{" ", "000000000000", "a7", eoInclusao, false}, "1+1+I[000000000000[ [0[1[a7"},
        {{"A[B+C", "1[2", "+", eoInclusao, false}, "1+1+I[1[2[A[B+C[0[1[+"},
        {{" JO\xC3O ", " 12 ", " x ", eoInclusao, false}, "1+1+I[ 12 [ JO\xC3O [0[1[ x "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildRecordLine(c.entry), c.line);
    }
}

TEST(BuildRecordLine, LongestEntryGivesEightyTwoCharacters) {
    const TCollaboratorEntry entry{std::string(50, 'N'), "123456789012", "ABCDEFGH",
                                   TEntryOperation::eoInclusao, false};
    const std::string line = BuildRecordLine(entry);
    EXPECT_EQ(line.size(), 82U);
    EXPECT_EQ(line, "1+1+I[123456789012[" + std::string(50, 'N') + "[0[1[ABCDEFGH");
}

// The letter is not the enumerator's own initial: eoEdicao gives 'A', since 'E' belongs to
// eoExclusao.
TEST(EntryOperation, IndexAndLetterFollowTheTipoGroup) {
    EXPECT_EQ(EntryOperationFromIndex(0), TEntryOperation::eoInclusao);
    EXPECT_EQ(EntryOperationFromIndex(1), TEntryOperation::eoEdicao);
    EXPECT_EQ(EntryOperationFromIndex(2), TEntryOperation::eoExclusao);
    EXPECT_EQ(OperationLetter(TEntryOperation::eoInclusao), 'I');
    EXPECT_EQ(OperationLetter(TEntryOperation::eoEdicao), 'A');
    EXPECT_EQ(OperationLetter(TEntryOperation::eoExclusao), 'E');
}

} // namespace
} // namespace morvela
