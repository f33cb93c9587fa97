#include "pis_check.h"

#include <algorithm>
#include <array>

namespace morvela {
namespace {

constexpr std::size_t kDigits = 11;

int Digit(char ch) {
    return ch - '0';
}

bool PisDigitHolds(std::string_view digits) {
    constexpr std::array<int, 10> kWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += Digit(digits[i]) * kWeights[i];
    }
    const int check = 11 - sum % 11;
    return Digit(digits[10]) == (check >= 10 ? 0 : check);
}

// A CPF carries two check digits; eleven equal digits pass the sums but are no CPF.
bool CpfDigitsHold(std::string_view digits) {
    if (std::all_of(digits.begin(), digits.end(), [&](char ch) { return ch == digits[0]; })) {
        return false;
    }
    for (std::size_t length = 9; length <= 10; ++length) {
        int sum = 0;
        for (std::size_t i = 0; i < length; ++i) {
            sum += Digit(digits[i]) * static_cast<int>(length + 1 - i);
        }
        const int check = sum * 10 % 11;
        if (Digit(digits[length]) != (check == 10 ? 0 : check)) {
            return false;
        }
    }
    return true;
}

} // namespace

TPisCheck CheckPisDigits(std::string_view pis) {
    if (pis.size() > kDigits && pis.front() == '0') {
        pis.remove_prefix(pis.size() - kDigits);
    }
    if (pis.size() != kDigits ||
        !std::all_of(pis.begin(), pis.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return TPisCheck::pcCheckDigitFails;
    }
    if (PisDigitHolds(pis)) {
        return TPisCheck::pcValid;
    }
    return CpfDigitsHold(pis) ? TPisCheck::pcLooksLikeCpf : TPisCheck::pcCheckDigitFails;
}

} // namespace morvela
