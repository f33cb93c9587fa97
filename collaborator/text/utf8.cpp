/*
 * Reads and writes one UTF-8 character at a time. DecodeUtf8 takes from the first byte the length,
 * the leading bits and the range allowed for the second byte, then adds six bits per following
 * byte; a caller walks a text by moving on by Length. Utf8Of does the reverse, choosing one to
 * four bytes by the size of the value.
 */
#include "utf8.h"

namespace morvela {

TUtf8Character DecodeUtf8(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t i) {
        return static_cast<unsigned char>(bytes[i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t character = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0Fu;
        // E0 with a second byte below A0 would be overlong, and ED with one above 9F a surrogate
        // (ED A0 80 would be U+D800).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // The bytes present are checked before the end is met, so E2 82 alone is Cut while E2 41
        // is simply no UTF-8.
        if (i == bytes.size()) {
            return {0, 0, true};
        }
        // The second byte's range lies within a continuation byte's.
        const bool sound = i == 1 ? byte(1) >= low && byte(1) <= high : (byte(i) & 0xC0u) == 0x80u;
        if (!sound) {
            return {};
        }
        // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        character = (character << 6u) | (byte(i) & 0x3Fu);
    }
    return {character, length};
}

std::string Utf8Of(char32_t character) {
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
        character = 0xFFFD;
    }
    const auto unit = [](char32_t bits) {
        return static_cast<char>(bits);
    };
    if (character < 0x80) {
        return {unit(character)};
    }
    if (character < 0x800) {
        return {unit(0xC0u | (character >> 6u)), unit(0x80u | (character & 0x3Fu))};
    }
    if (character < 0x10000) {
        return {unit(0xE0u | (character >> 12u)), unit(0x80u | ((character >> 6u) & 0x3Fu)),
                unit(0x80u | (character & 0x3Fu))};
    }
    return {unit(0xF0u | (character >> 18u)), unit(0x80u | ((character >> 12u) & 0x3Fu)),
            unit(0x80u | ((character >> 6u) & 0x3Fu)), unit(0x80u | (character & 0x3Fu))};
}

} // namespace morvela
