// The clock's twelve-digit PIS field. Since 2024 an employee may have no PIS: the field then
// holds the CPF in one of two forms, and the clock takes either.
//   0 + the 11 digits of the PIS
//   9 + the 11 digits of the CPF, for a clock that does not check the PIS
//   8 + the first 10 digits of the CPF + the PIS check digit of those 10, which every clock
//     takes (the CPF's last digit follows from its first ten, so the CPF can be read back)
// One rule for the field, asked by the PIS field, the import, the list check and its marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvela {

enum class TPisForm { pfPis, pfCpf9, pfCpf8 };

// What is wrong with a field, in the order the rule looks.
enum class TPisProblem {
    ppNone,
    ppNotTwelveDigits,
    ppAllZeros,
    ppFirstDigit,    // not 0, 9 or 8
    ppPisCheckDigit, // a PIS whose check digit fails
    ppLooksLikeCpf,  // ... and whose eleven digits are a valid CPF: a CPF typed as a PIS
    ppCpf8Digit,     // 8 + ten digits whose PIS check digit is not the last
    ppCpfInvalid,    // 9 or 8 + what is no valid CPF
};

struct TPisVerdict {
    TPisForm Form = TPisForm::pfPis;
    TPisProblem Problem = TPisProblem::ppNone;
    int Expected = 0; // the check digit the number calls for, where the problem has one

    // A check digit that does not add up: the number has the field's shape, and a clock that does
    // not check it takes it. The other problems no clock takes.
    [[nodiscard]] bool IsDigitProblem() const { return Problem >= TPisProblem::ppPisCheckDigit; }
    bool operator==(const TPisVerdict&) const = default;
};

[[nodiscard]] TPisVerdict CheckPisField(std::string_view field);

// The check digit that the first ten digits of `digits` call for, under the PIS weights.
[[nodiscard]] int PisCheckDigit(std::string_view digits);
// Eleven digits whose last two are the CPF's check digits; a number of one repeated digit is no
// CPF.
[[nodiscard]] bool PassesCpfRule(std::string_view elevenDigits);

// The field for the CPF in `written`, its eleven digits bare or after a "0" as a PIS would be
// padded, with or without dots, dashes and blanks between them, in form 9 or 8 (pfPis gives
// form 8); nothing when the text is no valid CPF.
[[nodiscard]] std::optional<std::string> CpfField(std::string_view written, TPisForm form);

// The eleven digits of the CPF that a field in form 9 or 8 carries, whatever its check digits;
// nothing for a field of another form or shape.
[[nodiscard]] std::optional<std::string> CpfOfField(std::string_view field);

// Who a field names, for telling two lines of one person: the CPF of form 9 or 8, the eleven
// digits after the 0 of a PIS (a CPF padded as a PIS is the same person), or the field itself.
[[nodiscard]] std::string PersonOfField(std::string_view field);

} // namespace morvela
