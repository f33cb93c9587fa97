#include "field_rules.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

TEST(IsFieldCharacter, TakesTheCodePageButTheSeparatorAndControlCharacters) {
    for (const char32_t taken : {U'A', U'z', U'0', U' ', U'+', U'-', U'.', U'/', U'\u00C7',
                                 U'\u00E3', U'\u20AC', U'\u0160', U'\u00FF', U'\u00A0'}) {
        EXPECT_TRUE(IsFieldCharacter(taken)) << "U+" << std::hex << unsigned(taken);
    }
    for (const char32_t refused :
         {U'[', U'\t', U'\n', U'\r', U'\0', U'\x01', U'\x0B', U'\x0C', U'\x1B', U'\x1F', U'\x7F',
          U'\u0100', U'\u4E2D', U'\x80', U'\U0001F600'}) {
        EXPECT_FALSE(IsFieldCharacter(refused)) << "U+" << std::hex << unsigned(refused);
    }
}

} // namespace
} // namespace morvela
