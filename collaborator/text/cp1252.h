// Windows-1252, the code page of every text the clock reads, to and from Unicode.
//
// The 251 characters of the code page map both ways. The five bytes it leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows itself
// converts them, so that any byte string survives a round trip through Unicode unchanged.
// Every other character has no byte: the encoders report it instead of writing "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvela {

// One of the five bytes the code page leaves undefined: no character of a text.
bool IsCp1252UndefinedByte(unsigned char byte);

char16_t DecodeCp1252Char(unsigned char byte);
std::u16string DecodeCp1252(std::string_view bytes);

// The byte of `codePoint`, or nothing when the code page has none.
std::optional<unsigned char> EncodeCp1252Char(char32_t codePoint);
inline bool IsCp1252Encodable(char32_t codePoint) {
    return EncodeCp1252Char(codePoint).has_value();
}

// The capital a NOME field writes for `codePoint`: the letter's capital where Windows-1252 has
// one (a-z, à-þ but ÷, š, œ, ž, ÿ), else the character itself (µ and ß stay as they are).
char32_t Cp1252Capital(char32_t codePoint);

// Latin-1 text as Windows-1252: the characters both have (printable ASCII, 0xA0 to 0xFF) kept,
// control characters (Latin-1's 0x80 to 0x9F among them) as "?".
std::string Latin1ToCp1252(std::string_view latin1);
// UTF-8 text as Windows-1252 in the same way: control characters, characters the code page has no
// byte for, and each byte that is no UTF-8 as "?"; a character cut by the end is one "?".
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 bytes as UTF-8, every byte one character (the five undefined ones as their C1
// controls): how data read from a list, a sheet or the clock goes into a message.
std::string Cp1252ToUtf8(std::string_view bytes);

// The bytes of a UTF-16 text, or nothing when any character (a surrogate included) has no byte.
std::optional<std::string> EncodeCp1252(std::u16string_view text);

} // namespace morvela
