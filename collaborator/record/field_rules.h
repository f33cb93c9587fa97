// What a value of NOME, PIS or MATRICULA may hold, whatever brings it (typing, a paste, a
// spreadsheet): a character the clock's code page has, that cannot split or break the record
// line. The field separator would add a field and shift every later one; a control character
// (a tab from a spreadsheet cell, an escape) has no place in a record.
#pragma once

#include <string_view>

namespace morvela {

[[nodiscard]] bool IsControlCharacter(char32_t codePoint);

// Windows-1252, neither the field separator nor a control character.
[[nodiscard]] bool IsFieldCharacter(char32_t codePoint);

// Every character an ASCII digit, as a PIS, a CPF or a number of the clock's file is written.
[[nodiscard]] bool AllDigits(std::string_view text);

} // namespace morvela
