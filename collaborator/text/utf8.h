// UTF-8 read strictly: no overlong form, no surrogate, nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvela {

struct TUtf8Character {
    char32_t Character = 0;
    std::size_t Length = 0; // 0: the bytes are no UTF-8 here
    bool Cut = false;       // the bytes end inside a character that was UTF-8 so far
};

// The character at the start of `bytes` (not empty).
TUtf8Character DecodeUtf8(std::string_view bytes);

// The bytes of one character; U+FFFD for a surrogate or what lies past U+10FFFF, which UTF-8
// cannot carry.
std::string Utf8Of(char32_t character);

} // namespace morvela
