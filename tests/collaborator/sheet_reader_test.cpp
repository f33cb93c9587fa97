#include "sheet_reader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace morvela {

// Rows in failures as the text they came from, with | between cells.
inline void PrintTo(const std::vector<TSheetRow>& rows, std::ostream* out) {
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

struct TReadCase {
    const char* Name;
    std::u16string_view Text;
    char16_t Separator;
    std::vector<TSheetRow> Rows;
};

class ReadSheetRowsTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ReadSheetRowsTest, GivesTheCellsOfEachRow) {
    EXPECT_EQ(ReadSheetRows(GetParam().Text, GetParam().Separator), GetParam().Rows);
}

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
        TReadCase{"UnclosedQuoteRunsToTheEnd", u"\"A;B\r\nC", u';', {{u"A;B\r\nC"}}},
        TReadCase{"TextAfterAClosingQuoteStays", u"\"A\"B;C", u';', {{u"AB", u"C"}}},
        TReadCase{"QuoteInsideAnUnquotedCellStays", u"A\"B;C", u';', {{u"A\"B", u"C"}}},
        TReadCase{"EmptyQuoted", u"\"\";\"\"", u';', {{u"", u""}}}),
    [](const auto& param) { return std::string(param.param.Name); });

struct TSeparatorCase {
    const char* Name;
    std::u16string_view Text;
    char16_t Separator;
};

class DetectSeparatorTest : public ::testing::TestWithParam<TSeparatorCase> {};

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

TEST(LooksLikeBinary, ANulOrMostlyUnreadableText) {
    EXPECT_FALSE(LooksLikeBinary(u""));
    EXPECT_FALSE(LooksLikeBinary(u"NOME;PIS\r\nJO\u00C3O;1\tX\n"));
    EXPECT_TRUE(LooksLikeBinary(std::u16string_view(u"NOME\0PIS", 8)));
    EXPECT_TRUE(LooksLikeBinary(u"PK\x03\x04\x14\x06"));
    EXPECT_TRUE(LooksLikeBinary(u"\uFFFD\uFFFDA\uFFFD"));
    // One odd character in a long text is still a sheet.
    EXPECT_FALSE(LooksLikeBinary(u"NOME;PIS;MATRICULA\x1A"));
}

} // namespace
} // namespace morvela
