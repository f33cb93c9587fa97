/*
 * Decides which characters a field may hold and pulls the digits out of numbers written with
 * punctuation. The tests work on Unicode code points, so UTF-16 and Windows-1252 text share them
 * once each character is decoded.
 */
#include "field_rules.h"

#include "cp1252.h"
#include "record.h"

#include <algorithm>

namespace morvela {
namespace {

// Trims blanks at both ends, then keeps the digits and skips punctuation between them: "
// 079.539.009-20 " gives "07953900920". Any other character refuses the whole text. The number of
// digits is left for the caller to check.
template <typename Char, typename Decode>
std::optional<std::basic_string<Char>> DigitsOf(std::basic_string_view<Char> text, Decode decode) {
    const auto blank = [&decode](Char ch) {
        return IsBlankCharacter(decode(ch));
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    const auto isDigit = [](Char ch) {
        return ch >= Char('0') && ch <= Char('9');
    };
    // Refuses "-123" and "12." as well as a text of blanks only.
    if (text.empty() || !isDigit(text.front()) || !isDigit(text.back())) {
        return std::nullopt;
    }
    std::basic_string<Char> digits;
    for (const Char ch : text) {
        if (isDigit(ch)) {
            digits.push_back(ch);
        } else if (!IsNumberPunctuation(decode(ch))) {
            return std::nullopt;
        }
    }
    return digits;
}

} // namespace

bool IsControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F;
}

bool IsFieldCharacter(char32_t codePoint) {
    return !IsControlCharacter(codePoint) && codePoint != char32_t(kFieldSeparator) &&
           IsCp1252Encodable(codePoint);
}

bool IsBlankCharacter(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\t' || codePoint == U'\r' || codePoint == U'\n' ||
           codePoint == U'\u00A0' || (codePoint >= U'\u2000' && codePoint <= U'\u200B') ||
           codePoint == U'\u202F' || codePoint == U'\u3000' || codePoint == U'\uFEFF';
}

bool IsNumberPunctuation(char32_t codePoint) {
    return codePoint == U'.' || codePoint == U'-' || codePoint == U'/' ||
           IsBlankCharacter(codePoint);
}

std::optional<std::u16string> WrittenNumberDigits(std::u16string_view text) {
    return DigitsOf(text, [](char16_t ch) { return char32_t{ch}; });
}

std::optional<std::string> WrittenNumberDigits(std::string_view text) {
    // Where char is signed, a byte above 0x7F is negative, so it becomes unsigned before decoding.
    return DigitsOf(
        text, [](char ch) { return char32_t{DecodeCp1252Char(static_cast<unsigned char>(ch))}; });
}

// An empty text passes, so callers must check the length themselves.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace morvela
