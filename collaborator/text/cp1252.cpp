/*
 * Converts between Windows-1252 bytes and Unicode through one 32-entry table for 0x80 to 0x9F;
 * outside that range byte and code point are the same number. Decoding indexes the table and
 * encoding searches it for the value, so both directions rest on the same entries. EncodeCp1252
 * refuses a whole text for one character without a byte, while Latin1ToCp1252 and Utf8ToCp1252
 * write "?" instead. No state is kept between calls.
 */
#include "cp1252.h"

#include "utf8.h"

#include <array>

namespace morvela {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value (a C1 control).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// What a name shows as "?" whatever its encoding: C0 and C1 controls and DEL.
bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

} // namespace

bool IsCp1252UndefinedByte(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

char16_t DecodeCp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80U];
    }
    return byte;
}

std::u16string DecodeCp1252(std::string_view bytes) {
    std::u16string text;
    text.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[i] = DecodeCp1252Char(static_cast<unsigned char>(bytes[i]));
    }
    return text;
}

std::optional<unsigned char> EncodeCp1252Char(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    // Here codePoint is 0x80 to 0x9F. U+0080 gets nothing though byte 0x80 exists, since that byte
    // means U+20AC; U+0081 gets 0x81.
    if (codePoint <= 0x9F) {
        // Only the undefined bytes' own controls; the other C1 controls have no byte.
        if (IsCp1252UndefinedByte(static_cast<unsigned char>(codePoint))) {
            return static_cast<unsigned char>(codePoint);
        }
        return std::nullopt;
    }
    // From here codePoint is at least 0x100, so the table's five C1 entries cannot match. U+20AC
    // is found at 0 and gives 0x80, U+0178 at 31 and gives 0x9F.
    for (unsigned i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<unsigned char>(0x80U + i);
        }
    }
    return std::nullopt;
}

char32_t Cp1252Capital(char32_t codePoint) {
    // Capitals lie 0x20 below: 0xE9 gives 0xC9. 0xF7 would give the sign 0xD7, and 0xFF would give
    // 0xDF, which is ß, so its capital comes from the switch.
    if ((codePoint >= U'a' && codePoint <= U'z') ||
        (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7)) {
        return codePoint - 0x20;
    }
    switch (codePoint) {
    case 0x0161:
        return 0x0160; // š
    case 0x0153:
        return 0x0152; // œ
    case 0x017E:
        return 0x017D; // ž
    case 0x00FF:
        return 0x0178; // ÿ
    default:
        return codePoint;
    }
}

std::optional<std::string> EncodeCp1252(std::u16string_view text) {
    std::string bytes;
    bytes.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            bytes[i] = static_cast<char>(unit);
            continue;
        }
        // A surrogate is never in the table, so characters beyond the BMP are refused here.
        const auto byte = EncodeCp1252Char(unit);
        if (!byte) {
            return std::nullopt;
        }
        bytes[i] = static_cast<char>(*byte);
    }
    return bytes;
}

std::string Latin1ToCp1252(std::string_view latin1) {
    std::string text(latin1);
    for (char& ch : text) {
        if (IsControl(static_cast<unsigned char>(ch))) {
            ch = '?';
        }
    }
    return text;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const TUtf8Character decoded = DecodeUtf8(utf8.substr(at));
        // A cut character reaches to the end, so nothing is left to read: a final E2 82 gives one
        // "?", not two.
        if (decoded.Cut) {
            text += '?';
            break;
        }
        if (decoded.Length == 0) {
            text += '?';
            // Only one byte is skipped, so a good character right after a bad byte is kept: C3 41
            // gives "?A".
            ++at;
            continue;
        }
        const auto byte = EncodeCp1252Char(decoded.Character);
        // The control test is needed beside the byte test, as EncodeCp1252Char does give bytes to
        // U+0000 to U+001F, U+007F and five C1 controls.
        text += IsControl(decoded.Character) || !byte ? '?' : static_cast<char>(*byte);
        at += decoded.Length;
    }
    return text;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            text += byte;
        } else {
            text += Utf8Of(DecodeCp1252Char(code));
        }
    }
    return text;
}

} // namespace morvela
