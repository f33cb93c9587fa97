/*
 * Checks the twelve-digit PIS field and converts a CPF to and from the two forms that stand in for
 * a missing PIS. The first digit selects the form: 0 before a PIS, 9 before a whole CPF, 8 before
 * a CPF's first ten digits and a check digit computed by the PIS rule. The arithmetic helpers do
 * not check their input, so the public functions test length and digits before calling them.
 */
#include "pis_field.h"

#include "field_rules.h"
#include "record.h"

#include <array>

namespace morvela {
namespace {

constexpr std::size_t kDigits = 11; // of a PIS or a CPF
constexpr char kPisLead = '0';
constexpr char kCpf9Lead = '9';
constexpr char kCpf8Lead = '8';

int Digit(char ch) {
    return ch - '0';
}

char DigitChar(int digit) {
    return static_cast<char>('0' + digit);
}

// The check digit of `digits` under the weights `first`, `first` - 1, ... (the CPF's rule).
int CpfDigit(std::string_view digits, int first) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += Digit(digits[i]) * (first - static_cast<int>(i));
    }
    // For 123456789 and first weight 10 the sum is 210, and 2100 % 11 is 10, which is written 0.
    // With that 0 added and first weight 11 the sum is 255, giving 9: the CPF ends in 09.
    const int digit = sum * 10 % 11;
    return digit == 10 ? 0 : digit;
}

TPisVerdict CheckPis(std::string_view digits) {
    const int expected = PisCheckDigit(digits);
    if (Digit(digits.back()) == expected) {
        return {};
    }
    return {TPisForm::pfPis,
            PassesCpfRule(digits) ? TPisProblem::ppLooksLikeCpf : TPisProblem::ppPisCheckDigit,
            expected};
}

} // namespace

// Reads the first ten digits and ignores the rest, so it takes a number with or without its check
// digit; fewer than ten would be read past the end.
int PisCheckDigit(std::string_view digits) {
    static constexpr std::array<int, 10> kWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += Digit(digits[i]) * kWeights[i];
    }
    // The subtraction gives 1 to 11, and both 10 and 11 become 0. For 1234567890 the sum is 231, a
    // multiple of 11, so the digit is 0.
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

bool PassesCpfRule(std::string_view elevenDigits) {
    // Eleven equal digits, such as 11111111111, satisfy the arithmetic below but are not a CPF.
    if (elevenDigits.find_first_not_of(elevenDigits.front()) == std::string_view::npos) {
        return false;
    }
    return CpfDigit(elevenDigits.substr(0, 9), 10) == Digit(elevenDigits[9]) &&
           CpfDigit(elevenDigits.substr(0, 10), 11) == Digit(elevenDigits[10]);
}

TPisVerdict CheckPisField(std::string_view field) {
    if (field.size() != kPisLength || !AllDigits(field)) {
        return {TPisForm::pfPis, TPisProblem::ppNotTwelveDigits};
    }
    const std::string_view digits = field.substr(1);
    // Must come before the switch: eleven zeros have the right PIS check digit and would pass.
    if (field.find_first_not_of('0') == std::string_view::npos) {
        return {TPisForm::pfPis, TPisProblem::ppAllZeros};
    }
    switch (field.front()) {
    case kPisLead:
        return CheckPis(digits);
    case kCpf9Lead:
        if (!PassesCpfRule(digits)) {
            return {TPisForm::pfCpf9, TPisProblem::ppCpfInvalid};
        }
        return {TPisForm::pfCpf9};
    case kCpf8Lead:
        if (const int expected = PisCheckDigit(digits); Digit(digits.back()) != expected) {
            return {TPisForm::pfCpf8, TPisProblem::ppCpf8Digit, expected};
        }
        // The ten digits are a CPF's first ten only where its first check digit is right.
        if (!PassesCpfRule(*CpfOfField(field))) {
            return {TPisForm::pfCpf8, TPisProblem::ppCpfInvalid};
        }
        return {TPisForm::pfCpf8};
    default:
        return {TPisForm::pfPis, TPisProblem::ppFirstDigit};
    }
}

std::optional<std::string> CpfField(std::string_view written, TPisForm form) {
    const std::optional<std::string> digits = WrittenNumberDigits(written);
    // May point into `digits`, which has to outlive it.
    std::string_view text = digits ? std::string_view(*digits) : written;
    // Also takes a CPF already padded to twelve with a zero.
    if (text.size() == kDigits + 1 && text.front() == kPisLead) {
        text.remove_prefix(1);
    }
    if (text.size() != kDigits || !AllDigits(text) || !PassesCpfRule(text)) {
        return std::nullopt;
    }
    if (form == TPisForm::pfCpf9) {
        return kCpf9Lead + std::string(text);
    }
    // The CPF's last digit is dropped and replaced by a PIS check digit: 12345678909 becomes
    // 812345678900.
    std::string field = kCpf8Lead + std::string(text.substr(0, kDigits - 1));
    field += DigitChar(PisCheckDigit(field.substr(1)));
    return field;
}

std::optional<std::string> CpfOfField(std::string_view field) {
    if (field.size() != kPisLength || !AllDigits(field)) {
        return std::nullopt;
    }
    if (field.front() == kCpf9Lead) {
        return std::string(field.substr(1));
    }
    if (field.front() == kCpf8Lead) {
        // Form 8 does not store the CPF's last digit, so it is computed again: 812345678900 gives
        // 12345678909.
        std::string cpf(field.substr(1, kDigits - 1));
        cpf += DigitChar(CpfDigit(cpf, 11));
        return cpf;
    }
    return std::nullopt;
}

// Gives forms 8 and 9 of one CPF the same key, so the same person can be recognised under either.
// A text that fits no form is its own key.
std::string PersonOfField(std::string_view field) {
    if (auto cpf = CpfOfField(field)) {
        return std::move(*cpf);
    }
    if (field.size() == kPisLength && field.front() == kPisLead && AllDigits(field)) {
        return std::string(field.substr(1));
    }
    return std::string(field);
}

} // namespace morvela
