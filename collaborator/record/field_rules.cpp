#include "field_rules.h"

#include "cp1252.h"
#include "record.h"

#include <algorithm>

namespace morvela {

bool IsControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F;
}

bool IsFieldCharacter(char32_t codePoint) {
    return !IsControlCharacter(codePoint) && codePoint != char32_t(kFieldSeparator) &&
           IsCp1252Encodable(codePoint);
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace morvela
