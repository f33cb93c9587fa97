/*
 * Checks two rules for what goes into a record's fields: which characters a field may hold, and
 * how a written PIS or CPF is reduced to its digits. The number rule exists for UTF-16 and for
 * Windows-1252 bytes, and each case runs through both, which have to agree.
 */
#include "field_rules.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

TEST(IsFieldCharacter, TakesTheCodePageButTheSeparatorAndControlCharacters) {
    for (const char32_t taken : {U'A', U'z', U'0', U' ', U'+', U'-', U'.', U'/', U'\u00C7',
                                 U'\u00E3', U'\u20AC', U'\u0160', U'\u00FF', U'\u00A0'}) {
        EXPECT_TRUE(IsFieldCharacter(taken)) << "U+" << std::hex << unsigned(taken);
    }
    // U+0080 is refused while € is taken: the rule looks at characters, not at the byte 0x80.
    for (const char32_t refused :
         {U'[', U'\t', U'\n', U'\r', U'\0', U'\x01', U'\x0B', U'\x0C', U'\x1B', U'\x1F', U'\x7F',
          U'\u0100', U'\u4E2D', U'\x80', U'\U0001F600'}) {
        EXPECT_FALSE(IsFieldCharacter(refused)) << "U+" << std::hex << unsigned(refused);
    }
}

// A PIS or a CPF as documents and payroll systems write it; anything else is no such number.
TEST(WrittenNumberDigits, TakesTheDigitsOfANumberWithDotsDashesSlashesOrBlanksBetween) {
    struct Case {
        std::u16string text;
        std::optional<std::u16string> digits;
    };
    // Blanks may surround the number, but a dot, dash or slash needs digits on both sides: "12/34"
    // gives 1234, "-12" and "12." give nothing.
    const Case cases[] = {
        {u"123.45678.90-1", u"12345678901"},
        {u"079.539.009-20", u"07953900920"},
        {u" 079 539 009 20 ", u"07953900920"},
        {u"\u00A0079.539.009-20\t", u"07953900920"},
        {u"12/34", u"1234"},
        {u"12345678901", u"12345678901"},
        {u"7", u"7"},
        {u"", std::nullopt},
        {u"  ", std::nullopt},
        {u".-/", std::nullopt},
        {u"-12", std::nullopt},
        {u"12.", std::nullopt},
        {u"12,34", std::nullopt},
        {u"12 ab", std::nullopt},
        {u"PIS 123", std::nullopt},
        {u"1,23457E+10", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is cut to one byte, which is right only while the cases stay at or
        // below U+00FF and outside 0x80 to 0x9F.
        const std::string narrow(c.text.begin(), c.text.end());
        EXPECT_EQ(WrittenNumberDigits(c.text), c.digits) << narrow;
        // The same text in Windows-1252 (the no-break space is its byte 0xA0).
        const auto bytes = WrittenNumberDigits(std::string_view(narrow));
        EXPECT_EQ(bytes.has_value(), c.digits.has_value()) << narrow;
        if (bytes && c.digits) {
            EXPECT_EQ(*bytes, std::string(c.digits->begin(), c.digits->end())) << narrow;
        }
    }
}

} // namespace
} // namespace morvela
