// The check digit of a PIS (PIS/PASEP, NIS, NIT) for a row of a spreadsheet: a wrong digit, or a
// CPF typed in its place, is worth a warning; the clock takes the number either way. The rules are
// the list check's own (record_check).
#pragma once

#include <string_view>

namespace morvela {

enum class TPisCheck { pcValid, pcCheckDigitFails, pcLooksLikeCpf };

// `pis` holds digits only, twelve once padded: eleven digits after a leading zero.
TPisCheck CheckPisDigits(std::string_view pis);

} // namespace morvela
