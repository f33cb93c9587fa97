// What a value of NOME, PIS or MATRICULA may hold, whatever brings it (typing, a paste, a
// spreadsheet): a character the clock's code page has, that cannot split or break the record
// line. The field separator would add a field and shift every later one; a control character
// (a tab from a spreadsheet cell, an escape) has no place in a record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvela {

[[nodiscard]] bool IsControlCharacter(char32_t codePoint);

// Windows-1252, neither the field separator nor a control character.
[[nodiscard]] bool IsFieldCharacter(char32_t codePoint);

// A blank as sheets and pasted text bring it: space, tab, line breaks, the no-break and the other
// Unicode spaces, the byte-order mark.
[[nodiscard]] bool IsBlankCharacter(char32_t codePoint);

// How payroll systems and documents write a PIS or a CPF between its digits: "123.45678.90-1",
// "079.539.009-20", "079 539 009 20", "123/4567".
[[nodiscard]] bool IsNumberPunctuation(char32_t codePoint);

// The digits of a number so written (blanks around it allowed); nothing for any other text, one
// that begins or ends with a dot, a dash or a slash included. In UTF-16 or in Windows-1252.
[[nodiscard]] std::optional<std::u16string> WrittenNumberDigits(std::u16string_view text);
[[nodiscard]] std::optional<std::string> WrittenNumberDigits(std::string_view text);

// Every character an ASCII digit, as a PIS, a CPF or a number of the clock's file is written.
[[nodiscard]] bool AllDigits(std::string_view text);

} // namespace morvela
