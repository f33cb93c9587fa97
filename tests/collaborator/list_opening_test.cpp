#include "list_opening.h"

#include "collaborator_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvela {
namespace {

TEST(IsSavedList, EveryLineThatIsNotEmptyStartsAsARecord) {
    EXPECT_TRUE(IsSavedList("1+1+I[012345678901[ANA[0[1[1\r\n"));
    EXPECT_TRUE(IsSavedList("1+1+I[1[A[0[1[1\n\n1+1+E[2[B[0[1[2"));
    EXPECT_FALSE(IsSavedList(""));
    EXPECT_FALSE(IsSavedList("\r\n\r\n"));
    EXPECT_FALSE(IsSavedList("NOME;PIS;MATRICULA\r\n1+1+I[1[A[0[1[1\r\n"));
    EXPECT_FALSE(IsSavedList("1+1+I[1[A[0[1[1\r\nANA;1;2\r\n"));
}

// A byte-order mark a text editor put before a list hides nothing: every check that tells a list
// from a sheet reads past it, and no other mark or byte is taken for one.
TEST(Utf8Mark, ListChecksLookPastIt) {
    const std::string kMark = "\xEF\xBB\xBF";
    struct Case {
        std::string Bytes;
        bool Saved;           // IsSavedList
        TListFileShape Shape; // CheckListFile
        std::size_t LongLine = 0;
    };
    using enum TListFileShape;
    const std::string longRecord = "1+1+I[1[" + std::string(1000, 'B') + "[0[1[2";
    const Case cases[] = {
        {kMark + "1+1+I[012345678901[ANA[0[1[1\r\n", true, lsList},
        {kMark + "1+1+I[012345678901[ANA[0[1[1", true, lsList},
        {kMark + "1+1+I[1[A[0[1[1\r\n1+1+E[2[B[0[1[2\r\n", true, lsList},
        {kMark + "\r\n1+1+I[1[A[0[1[1\r\n", true, lsList},
        {kMark + longRecord + "\r\n", true, lsLongLine, 1},
        {kMark, false, lsEmpty},
        {kMark + " \r\n\r\n", false, lsEmpty},
        {kMark + "NOME;PIS;MATRICULA\r\nANA;1;2\r\n", false, lsNotAList},
        {kMark + "NOME;PIS\r\n1+1+I[1[A[0[1[1\r\n", false, lsList},
        // Only the one mark, and only at the very start.
        {kMark + kMark + "1+1+I[1[A[0[1[1\r\n", false, lsNotAList},
        {" " + kMark + "1+1+I[1[A[0[1[1\r\n", false, lsNotAList},
        {"\xEF\xBB"
         "1+1+I[1[A[0[1[1\r\n",
         false, lsNotAList},
        {"\xFF\xFE"
         "1+1+I[1[A[0[1[1\r\n",
         false, lsNotAList}, // UTF-16's mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(IsSavedList(c.Bytes), c.Saved);
        const TListFileCheck check = CheckListFile(c.Bytes);
        EXPECT_EQ(check.Shape, c.Shape);
        EXPECT_EQ(check.Line, c.LongLine);
    }
    EXPECT_EQ(WithoutUtf8Mark(kMark + "1+1+I"), "1+1+I");
    EXPECT_EQ(WithoutUtf8Mark(kMark + kMark), kMark);
    EXPECT_EQ(WithoutUtf8Mark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(WithoutUtf8Mark(""), "");
}

TEST(FirstLineWithoutText, NamesTheLineOfANulOrAnUndefinedByte) {
    EXPECT_EQ(FirstLineWithoutText("A\r\nB\nC\rD\x80\xFF"), std::nullopt);
    for (const char byte : {'\0', '\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        std::string bytes = "A\r\nB\nC\rD";
        bytes += byte;
        EXPECT_EQ(FirstLineWithoutText(bytes), 4U) << int(static_cast<unsigned char>(byte));
    }
    EXPECT_EQ(FirstLineWithoutText(std::string("\r\n\x90\r\n\0", 6)), 2U);
}

// One way to split a list's text, for the check, the opening and the marks alike.
TEST(ForEachLine, EndsALineAtCrLfCrOrLfAndTheEmptyEndIsNoLine) {
    const auto lines = [](std::string_view text) {
        std::vector<std::string> seen;
        ForEachLine(text, [&seen](std::string_view line) {
            seen.emplace_back(line);
            return true;
        });
        return seen;
    };
    using TLines = std::vector<std::string>;
    EXPECT_EQ(lines("A\r\nB\nC\rD"), (TLines{"A", "B", "C", "D"}));
    EXPECT_EQ(lines("A\n\rB\r\r\n"), (TLines{"A", "", "B", ""}));
    EXPECT_EQ(lines("A\r\n"), (TLines{"A"}));
    EXPECT_EQ(lines("\r\n"), (TLines{""}));
    EXPECT_EQ(lines(""), TLines{});
    EXPECT_EQ(lines("1+1+I[1[\xC7[0[1[1"), (TLines{"1+1+I[1[\xC7[0[1[1"}));
}

// A list a text editor saved again as UTF-8, against Windows-1252 text that happens to hold
// bytes beyond ASCII.
TEST(IsUtf8BeyondAscii, AsksForValidUtf8WithACharacterBeyondAscii) {
    struct Case {
        std::string Bytes;
        bool Utf8;
    };
    const Case cases[] = {
        {"1+1+I[012345678900[D\xC3\x89"
         "BORA[0[1[1\r\n",
         true},
        {"\xEF\xBB\xBF"
         "1+1+I[012345678900[ANA[0[1[1\r\n",
         true},                                      // the byte-order mark alone
        {"1+1+I[012345678900[ANA[0[1[1\r\n", false}, // ASCII: no question
        {"", false},
        {"1+1+I[012345678900[D\xC9"
         "BORA[0[1[1\r\n",
         false},                     // Windows-1252's
        {"JO\xC3O", false},          // Windows-1252's "JOÃO"
        {"\xC3\xA9\xC3", false},     // cut in a character
        {"\xC0\x80", false},         // overlong
        {"\xE0\x80\x80", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"\xE2\x82\xAC", true},      // the euro sign
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf8BeyondAscii(c.Bytes), c.Utf8) << c.Bytes;
    }
}

TEST(Utf8ListToCp1252, ConvertsEveryCharacterOrNamesTheLinesOfThoseWithoutAByte) {
    const TUtf8ListConversion converted =
        Utf8ListToCp1252("\xEF\xBB\xBF"
                         "1+1+I[012345678900[D\xC3\x89"
                         "BORA[0[1[\xE2\x82\xAC"
                         "1\r\n"
                         "1+1+I[012000000020[JOS\xC3\x89[0[1[2\r\n");
    EXPECT_EQ(converted.Bytes, "1+1+I[012345678900[D\xC9"
                               "BORA[0[1[\x80"
                               "1\r\n"
                               "1+1+I[012000000020[JOS\xC9[0[1[2\r\n");
    EXPECT_TRUE(converted.Unmapped.empty());

    // Lines as the list counts them: CR LF, a lone CR and a lone LF; each character once.
    const TUtf8ListConversion refused = Utf8ListToCp1252(
        "1+1+I[1[\xC4\x87\xC4\x87[0[1[1\r\n"       // line 1: c with acute, twice
        "1+1+I[1[ANA[0[1[1\r"                      // line 2
        "1+1+I[1[\xC5\x9F\xC4\x87\xC5\x9F[0[1[1\n" // line 3: s with cedilla, c with acute
        "\xF0\x9F\x98\x80");                       // line 4: beyond the 16-bit plane
    EXPECT_EQ(refused.Bytes, "") << "nothing opens";
    EXPECT_EQ(refused.Unmapped, (std::vector<TUnmappedLine>{
                                    {1, U"\u0107"}, {3, U"\u015F\u0107"}, {4, U"\U0001F600"}}));
}

} // namespace
} // namespace morvela
