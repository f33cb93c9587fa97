/*
 * Sorts a row's number into a good PIS, a wrong check digit or a likely CPF.
 */
#include "pis_check.h"

#include "record_check.h"

#include <algorithm>

namespace morvela {

TPisCheck CheckPisDigits(std::string_view pis) {
    constexpr std::size_t kDigits = 11;
    // Keeps the last eleven digits, so the zero that padding put in front does not count.
    if (pis.size() > kDigits && pis.front() == '0') {
        pis.remove_prefix(pis.size() - kDigits);
    }
    if (pis.size() != kDigits ||
        !std::all_of(pis.begin(), pis.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return TPisCheck::pcCheckDigitFails;
    }
    // Tested first, so a number that satisfies both rules counts as a PIS.
    if (pis.back() - '0' == PisCheckDigit(pis)) {
        return TPisCheck::pcValid;
    }
    return PassesCpfRule(pis) ? TPisCheck::pcLooksLikeCpf : TPisCheck::pcCheckDigitFails;
}

} // namespace morvela
