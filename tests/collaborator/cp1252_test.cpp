/*
 * Checks the conversions between Windows-1252 bytes, UTF-16 and UTF-8. Encoding from UTF-16 is
 * strict and gives no result when one character has no byte, while the conversion from UTF-8 puts
 * a question mark in its place. The byte decoder is the reference for the conversion to UTF-8,
 * which is read back character by character.
 */
#include "cp1252.h"
#include "utf8.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::u16string decoded = DecodeCp1252(all);
    ASSERT_EQ(decoded.size(), 256U);
    // The encoder returns an optional, so this also fails if any of the 256 characters is refused.
    EXPECT_EQ(EncodeCp1252(decoded), all);
}

TEST(Cp1252, MapsTheCharactersThatDifferFromLatin1) {
    EXPECT_EQ(DecodeCp1252Char(0x80), u'\u20AC');
    EXPECT_EQ(DecodeCp1252Char(0x8A), u'\u0160');
    EXPECT_EQ(DecodeCp1252Char(0x96), u'\u2013');
    EXPECT_EQ(DecodeCp1252Char(0x9F), u'\u0178');
    EXPECT_EQ(DecodeCp1252Char(0xC7), u'\u00C7');
    EXPECT_EQ(EncodeCp1252(u"A\u00C7\u00C3\u20AC\u201C\u00FF"), "A\xC7\xC3\x80\x93\xFF");
}

TEST(Cp1252, UndefinedBytesTravelAsTheirOwnControls) {
    // These five bytes have no character in the code page. Mapping each to the control of the same
    // number is what keeps the round trip above complete.
    for (const int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const auto b = static_cast<unsigned char>(code);
        EXPECT_EQ(DecodeCp1252Char(b), static_cast<char16_t>(b));
        EXPECT_EQ(EncodeCp1252Char(b), b);
    }
}

TEST(Cp1252, ReportsCharactersWithoutAByte) {
    // 0x80 and 0x9F are refused as characters because those bytes already stand for € and Ÿ.
    // 0xD800 is half a surrogate pair.
    const char32_t outside[] = {0x80, 0x9F, 0x100, 0x2015, 0x4E2D, 0x1F600, 0xD800};
    for (char32_t cp : outside) {
        EXPECT_FALSE(IsCp1252Encodable(cp)) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_EQ(EncodeCp1252(u"JO\u00C3O \u4E2D"), std::nullopt);
    EXPECT_EQ(EncodeCp1252(u"\U0001F600"), std::nullopt); // surrogate pair
    // An empty text is a success with no bytes, unlike the refusals above.
    EXPECT_EQ(EncodeCp1252(u""), std::string());
}

TEST(Cp1252, Utf8TextReadsAsWindows1252WithAQuestionMarkForWhatItCannotCarry) {
    // A well-formed character without a byte costs one question mark, whatever its length; in a
    // malformed sequence each byte costs one. Literals are split before a B because a hex escape
    // would take it in as another digit.
    const struct {
        const char* Utf8;
        const char* Cp1252;
    } cases[] = {
        {"JOS\xC3\x89 DA CONCEI\xC3\x87\xC3\x83O", "JOS\xC9 DA CONCEI\xC7\xC3O"},
        {"\xE2\x82\xAC \xC5\x92 \xC3\xBF", "\x80 \x8C \xFF"}, // beyond Latin-1, with a byte
        {"A\xE4\xB8\xAD\xF0\x9F\x98\x80"
         "B",
         "A??B"},                      // no byte
        {"A\tB\xC2\x85\x7F", "A?B??"}, // controls, C1 among them
        {"A\xC9"
         "B\xC0\x80",
         "A?B??"},             // Latin-1, an overlong form: each byte a "?"
        {"ANA \xC3", "ANA ?"}, // cut by the end: one "?"
        {"ANA \xE2\x82", "ANA ?"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Utf8ToCp1252(test.Utf8), test.Cp1252) << test.Utf8;
    }
}

TEST(Cp1252, EveryByteReadsAsItsCharacterInUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string utf8 = Cp1252ToUtf8(all);
    std::size_t at = 0;
    for (int b = 0; b < 256; ++b) {
        const TUtf8Character read = DecodeUtf8(std::string_view(utf8).substr(at));
        // A length of 0 would leave the position where it is, and every later comparison would
        // read the wrong character.
        ASSERT_NE(read.Length, 0U) << b;
        EXPECT_EQ(read.Character, DecodeCp1252Char(static_cast<unsigned char>(b))) << b;
        at += read.Length;
    }
    // Nothing may be left over after the 256th character.
    EXPECT_EQ(at, utf8.size());
    EXPECT_EQ(Cp1252ToUtf8("JO\xC3O \x80 \x9F"), "JOÃO € Ÿ");
}

TEST(Utf8, WritesEachCharacterInItsLengthAndWhatItCannotCarryAsTheReplacementCharacter) {
    const struct {
        char32_t Character;
        const char* Utf8;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'Ç', "\xC3\x87"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'€', "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Utf8Of(test.Character), test.Utf8)
            << std::hex << static_cast<unsigned>(test.Character);
    }
    // Kept out of the table, whose C strings would end at the NUL.
    EXPECT_EQ(Utf8Of(0), std::string(1, '\0'));
}

} // namespace
} // namespace morvela
