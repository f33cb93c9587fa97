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

} // namespace
} // namespace morvela
