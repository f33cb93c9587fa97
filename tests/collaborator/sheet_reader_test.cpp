/*
 * Pins how delimited text becomes rows of cells, and how the separator and binary content are
 * recognised before that. One table of cases runs through ReadSheet, ReadSheetRows and TSheetRows,
 * so the three ways of reading cannot drift apart. A doubtful row is still given with its cells,
 * and the doubt is reported beside it under the row's number.
 */
#include "sheet_reader.h"
#include "sheet_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace morvela {

// Rows in failures as the text they came from, with | between cells.
inline void PrintTo(const std::vector<TSheetRow>& rows, std::ostream* out) {
    // A character from 0x80 up prints as ?, so rows that differ only in an accented letter look
    // alike in the failure text.
    for (const TSheetRow& row : rows) {
        *out << "\n  ";
        for (const TSheetCell& cell : row) {
            for (const char16_t ch : cell) {
                *out << (ch < 0x80 ? static_cast<char>(ch) : '?');
            }
            *out << '|';
        }
    }
}

namespace {

// Problems left out means a reading without doubt; their row numbers count from 1. Name becomes
// part of the test's name, so it has to be unique and free of blanks and punctuation.
struct TReadCase {
    const char* Name;
    std::u16string_view Text;
    char16_t Separator;
    std::vector<TSheetRow> Rows;
    std::vector<TRowReadProblem> Problems = {};
};

class ReadSheetRowsTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ReadSheetRowsTest, GivesTheCellsOfEachRowAndTheRowsReadInDoubt) {
    const TSheetText sheet = ReadSheet(GetParam().Text, GetParam().Separator);
    EXPECT_EQ(sheet.Rows, GetParam().Rows);
    EXPECT_EQ(sheet.Problems, GetParam().Problems);
    EXPECT_EQ(ReadSheetRows(GetParam().Text, GetParam().Separator), GetParam().Rows);
}

// A text sheet taken as rows gives the rows and the doubts of reading it whole.
TEST_P(ReadSheetRowsTest, RowsTakenFromTheTextAreTheSame) {
    const TSheetRows rows(GetParam().Text, GetParam().Separator);
    EXPECT_EQ(rows.Rows(), GetParam().Rows);
    EXPECT_EQ(rows.Problems(), GetParam().Problems);
    // The widest row counts, not the first: RaggedRows has 3, 1 and 4 cells and gives 4, and a
    // text without rows gives 0.
    std::size_t widest = 0;
    for (const TSheetRow& row : GetParam().Rows) {
        widest = std::max(widest, row.size());
    }
    EXPECT_EQ(rows.Columns(), widest);
}

constexpr auto kUnclosed = TReadProblem::rpUnclosedQuote;
constexpr auto kInside = TReadProblem::rpQuoteInsideCell;
constexpr auto kUnreadable = TReadProblem::rpUnreadableCharacter;

// A quoted cell closes only at a quote followed by a separator, a row end or the end of the text.
// In QuoteClosedOnlyByALaterCellsQuote the quote before A next meets the one before C, which does
// not qualify, so it stays a character and row 1 ends at its line break; "C" in row 2 is then read
// as quoted. CR, LF and CRLF end a row alike. One at the very end adds no row, but an empty line
// gives a row of one empty cell.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadSheetRowsTest,
    ::testing::Values(
        TReadCase{"Empty", u"", u';', {}},
        TReadCase{
            "Semicolon", u"A;B;C\r\n1;2;3\r\n", u';', {{u"A", u"B", u"C"}, {u"1", u"2", u"3"}}},
        TReadCase{"Comma", u"A,B\n1,2", u',', {{u"A", u"B"}, {u"1", u"2"}}},
        TReadCase{"Tab", u"A\tB\r1\t2\r", u'\t', {{u"A", u"B"}, {u"1", u"2"}}},
        TReadCase{"OtherSeparatorsStayInTheCell", u"A,B;C\tD", u';', {{u"A,B", u"C\tD"}}},
        TReadCase{
            "QuotedSeparator", u"\"SILVA; JO\u00C3O\";1", u';', {{u"SILVA; JO\u00C3O", u"1"}}},
        TReadCase{"DoubledQuote", u"\"O \"\"ZECA\"\"\";2", u';', {{u"O \"ZECA\"", u"2"}}},
        TReadCase{"LineBreaksInQuotesStayInTheRow",
                  u"\"A\r\nB\";1\r\n\"C\nD\rE\";2",
                  u';',
                  {{u"A\r\nB", u"1"}, {u"C\nD\rE", u"2"}}},
        TReadCase{
            "EmptyCellsAndTrailingSeparator", u";;\r\nA;", u';', {{u"", u"", u""}, {u"A", u""}}},
        TReadCase{
            "EmptyLinesAreRows", u"A\r\n\r\nB\n\nC", u';', {{u"A"}, {u""}, {u"B"}, {u""}, {u"C"}}},
        TReadCase{"RaggedRows",
                  u"A;B;C\n1\n1;2;3;4",
                  u';',
                  {{u"A", u"B", u"C"}, {u"1"}, {u"1", u"2", u"3", u"4"}}},
        // A quote never closed is a plain character, and the rows after it stay rows.
        TReadCase{"UnclosedQuoteIsReadAgainAsACharacter",
                  u"\"A;B\r\nC",
                  u';',
                  {{u"\"A", u"B"}, {u"C"}},
                  {{1, kUnclosed}}},
        TReadCase{"UnclosedQuoteInAMiddleRow",
                  u"A;1\r\n\"B;2\r\nC;3\r\n",
                  u';',
                  {{u"A", u"1"}, {u"\"B", u"2"}, {u"C", u"3"}},
                  {{2, kUnclosed}}},
        // Closed rows later by the next quote, which does not end a cell: still never closed.
        TReadCase{"QuoteClosedOnlyByALaterCellsQuote",
                  u"X;\"A\r\nB;\"C\";D",
                  u';',
                  {{u"X", u"\"A"}, {u"B", u"C", u"D"}},
                  {{1, kUnclosed}}},
        TReadCase{"TextAfterAClosingQuote", u"\"A\"B;C", u';', {{u"\"A\"B", u"C"}}, {{1, kInside}}},
        TReadCase{"QuoteInsideAnUnquotedCell",
                  u"A;1\nA\"B;C\"D\nE",
                  u';',
                  {{u"A", u"1"}, {u"A\"B", u"C\"D"}, {u"E"}},
                  {{2, kInside}}},
        TReadCase{"UnreadableCharacter",
                  u"A\uFFFD;\"\uFFFD\"\r\nB",
                  u';',
                  {{u"A\uFFFD", u"\uFFFD"}, {u"B"}},
                  {{1, kUnreadable}}},
        TReadCase{"EachDoubtOnceARow",
                  u"A\"B;D\"E;\uFFFD;\"C\n\"F",
                  u';',
                  {{u"A\"B", u"D\"E", u"\uFFFD", u"\"C"}, {u"\"F"}},
                  {{1, kInside}, {1, kUnclosed}, {1, kUnreadable}, {2, kUnclosed}}},
        TReadCase{"EmptyQuoted", u"\"\";\"\"", u';', {{u"", u""}}}),
    [](const auto& param) { return std::string(param.param.Name); });

struct TSeparatorCase {
    const char* Name;
    std::u16string_view Text;
    char16_t Separator;
};

class DetectSeparatorTest : public ::testing::TestWithParam<TSeparatorCase> {};

// In the Semicolon case ';' gives 3 cells in both rows and ',' gives 1 and 2, so ';' wins. Where
// none splits the rows alike, as in "A,B,C" over "D,E", the widest first row decides, and ';' is
// the answer when nothing splits.
TEST_P(DetectSeparatorTest, FindsTheOneThatSplitsTheFirstRowsAlike) {
    EXPECT_EQ(DetectSeparator(GetParam().Text), GetParam().Separator);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, DetectSeparatorTest,
    ::testing::Values(TSeparatorCase{"Semicolon", u"NOME;PIS;MATRICULA\r\nSILVA, JO\u00C3O;1;2\r\n",
                                     u';'},
                      TSeparatorCase{"Comma", u"NOME,PIS,MATRICULA\n\"SILVA; ANA\",1,2\n", u','},
                      TSeparatorCase{"Tab", u"NOME\tPIS\tMATRICULA\nANA, BIA\t1\t2\n", u'\t'},
                      TSeparatorCase{"CommaInQuotesDoesNotSplit", u"\"A,B\";C\n\"D,E\";F", u';'},
                      TSeparatorCase{"EmptyLinesDoNotCount", u"A,B\n\nC,D\n", u','},
                      TSeparatorCase{"RaggedTakesTheWidestFirstRow", u"A,B,C\nD,E", u','},
                      TSeparatorCase{"NothingSplitsGivesSemicolon", u"ANA\nBIA", u';'},
                      TSeparatorCase{"Empty", u"", u';'}),
    [](const auto& param) { return std::string(param.param.Name); });

// One NUL is enough. Other odd characters go by their share: 4 of 6 in the PK text is binary, 1 of
// 19 is not.
TEST(LooksLikeBinary, ANulOrMostlyUnreadableText) {
    EXPECT_FALSE(LooksLikeBinary(u""));
    EXPECT_FALSE(LooksLikeBinary(u"NOME;PIS\r\nJO\u00C3O;1\tX\n"));
    // The length is given because the view would otherwise end at the NUL and hold only NOME.
    EXPECT_TRUE(LooksLikeBinary(std::u16string_view(u"NOME\0PIS", 8)));
    EXPECT_TRUE(LooksLikeBinary(u"PK\x03\x04\x14\x06"));
    EXPECT_TRUE(LooksLikeBinary(u"\uFFFD\uFFFDA\uFFFD"));
    // One odd character in a long text is still a sheet.
    EXPECT_FALSE(LooksLikeBinary(u"NOME;PIS;MATRICULA\x1A"));
}

} // namespace
} // namespace morvela
