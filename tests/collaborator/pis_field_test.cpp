/*
 * Pins down the rules of the twelve-digit PIS field, which holds a PIS behind a 0 or, for a person
 * without one, a CPF in a form that starts with 8 or 9. CheckPisField judges a field, CpfField
 * writes a CPF as one, and CpfOfField and PersonOfField read the number back out. What CpfField
 * makes goes back through CheckPisField and CpfOfField, so making and reading are held to the same
 * rules.
 */
#include "pis_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace morvela {
namespace {

using enum TPisForm;
using enum TPisProblem;

// The check digit weighs the ten digits before it by 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 and is 11 minus
// the sum's remainder by 11. For 012000000039 the ten are 1200000003, the sum 3 + 4 + 6 = 13, the
// remainder 2 and the digit 9.
TEST(CheckPisField, TellsTheFormAndWhatIsWrong) {
    struct Case {
        std::string field;
        TPisVerdict verdict;
    };
    const Case cases[] = {
        // A PIS; its check digit's cases 11 and 10 both give 0.
        {"012345678900", {pfPis, ppNone}},
        {"012000000080", {pfPis, ppNone}},
        {"012000000039", {pfPis, ppNone}},
        {"012345678901", {pfPis, ppPisCheckDigit, 0}},
        {"012000000030", {pfPis, ppPisCheckDigit, 9}},
        // Eleven digits of a valid CPF behind the 0.
        {"012345678909", {pfPis, ppLooksLikeCpf, 0}},
        {"052998224725", {pfPis, ppLooksLikeCpf, 6}},
        // A number of one repeated digit is no CPF.
        {"011111111111", {pfPis, ppPisCheckDigit, 6}},
        // 9 + CPF.
        {"912345678909", {pfCpf9, ppNone}},
        {"952998224725", {pfCpf9, ppNone}},
        {"912345678900", {pfCpf9, ppCpfInvalid}},
        {"911111111111", {pfCpf9, ppCpfInvalid}},
        {"900000000000", {pfCpf9, ppCpfInvalid}},
        // 8 + the CPF's first ten + their PIS check digit.
        {"812345678900", {pfCpf8, ppNone}},
        {"852998224726", {pfCpf8, ppNone}},
        {"852998224725", {pfCpf8, ppCpf8Digit, 6}},
        {"812345678800", {pfCpf8, ppCpf8Digit, 3}},
        // Its digit adds up, but the ten are no CPF's start: 000.000.000-0, 123.456.789-1.
        {"800000000000", {pfCpf8, ppCpfInvalid}},
        {"812345678919", {pfCpf8, ppCpfInvalid}},
        // Shapes no clock takes.
        {"000000000000", {pfPis, ppAllZeros}},
        {"112345678900", {pfPis, ppFirstDigit}},
        {"712345678909", {pfPis, ppFirstDigit}},
        {"12345678900", {pfPis, ppNotTwelveDigits}},
        {"0012345678900", {pfPis, ppNotTwelveDigits}},
        {"01234567890A", {pfPis, ppNotTwelveDigits}},
        {"0123456789 0", {pfPis, ppNotTwelveDigits}},
        {"", {pfPis, ppNotTwelveDigits}},
    };
    for (const Case& c : cases) {
        const TPisVerdict verdict = CheckPisField(c.field);
        EXPECT_EQ(verdict.Form, c.verdict.Form) << c.field;
        EXPECT_EQ(verdict.Problem, c.verdict.Problem) << c.field;
        EXPECT_EQ(verdict.Expected, c.verdict.Expected) << c.field;
    }
}

TEST(CpfField, MakesEitherFormOfAValidCpfOnly) {
    struct Case {
        std::string text;
        // Form 8 puts the PIS check digit in place of the CPF's last digit: 52998224725 keeps
        // 5299822472, whose weighted sum 291 leaves 5, so 6 ends the field.
        std::optional<std::string> form8;
        std::optional<std::string> form9;
    };
    const Case cases[] = {
        {"12345678909", "812345678900", "912345678909"},
        {"012345678909", "812345678900", "912345678909"}, // padded as a PIS is
        {"52998224725", "852998224726", "952998224725"},
        {"12345678900", std::nullopt, std::nullopt},
        {"11111111111", std::nullopt, std::nullopt},
        {"1234567890", std::nullopt, std::nullopt},
        {"112345678909", std::nullopt, std::nullopt},
        // Written as a CPF is written: its digits.
        {"123.456.789-09", "812345678900", "912345678909"},
        {" 079 539 009 20 ", "807953900921", "907953900920"},
        {"079539009/20\xA0", "807953900921", "907953900920"},
        {"123.456.789-00", std::nullopt, std::nullopt},
        {"-123.456.789-09", std::nullopt, std::nullopt},
        {"CPF 123.456.789-09", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CpfField(c.text, pfCpf8), c.form8) << c.text;
        EXPECT_EQ(CpfField(c.text, pfCpf9), c.form9) << c.text;
        std::string digits;
        // Plain comparisons, since the text can hold the byte A0, a negative value where char is
        // signed, which isdigit must not be given.
        std::copy_if(c.text.begin(), c.text.end(), std::back_inserter(digits),
                     [](char ch) { return ch >= '0' && ch <= '9'; });
        for (const auto& field : {c.form8, c.form9}) {
            if (field) {
                EXPECT_EQ(CheckPisField(*field).Problem, ppNone) << *field;
                // The last eleven digits leave out the 0 of a padded CPF. A row that expects a
                // form needs at least eleven digits, or the subtraction wraps and substr throws.
                EXPECT_EQ(CpfOfField(*field), digits.substr(digits.size() - 11)) << *field;
            }
        }
    }
}

TEST(PersonOfField, NamesOnePersonByOneCpfInEveryForm) {
    EXPECT_EQ(PersonOfField("912345678909"), "12345678909");
    EXPECT_EQ(PersonOfField("812345678900"), "12345678909");
    EXPECT_EQ(PersonOfField("012345678909"), "12345678909");
    // No valid CPF stands behind this 0, so the person is the PIS itself.
    EXPECT_EQ(PersonOfField("012345678900"), "12345678900");
    EXPECT_EQ(PersonOfField("ABC"), "ABC");
    EXPECT_EQ(CpfOfField("012345678900"), std::nullopt);
}

} // namespace
} // namespace morvela
