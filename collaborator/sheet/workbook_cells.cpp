/*
 * Reads a cell's place and a number's text by hand, one character at a time from the left. Both
 * functions accept a text only when the scan reaches its end, and cap what they accumulate so that
 * long input cannot overflow.
 */
#include "workbook_cells.h"

#include <algorithm>

namespace morvela {
namespace {

constexpr bool IsDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

// A double has at most 309 digits before its point and 324 after; more is no cell's value.
constexpr long kMaxPlaces = 400;

} // namespace

std::optional<TCellReference> ParseCellReference(std::u16string_view reference) {
    std::size_t i = 0;
    const auto skipDollar = [&] {
        if (i < reference.size() && reference[i] == u'$') {
            ++i;
        }
    };
    skipDollar();
    std::size_t column = 0;
    const std::size_t lettersStart = i;
    // Four letters are enough to refuse a column: the smallest, "AAAA", is 18279, already past the
    // limit.
    while (i < reference.size() && i - lettersStart < 4) {
        char16_t ch = reference[i];
        if (ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - 0x20);
        }
        if (ch < u'A' || ch > u'Z') {
            break;
        }
        // Base 26 with "A" as 1 and no zero digit: "AB" is 1 * 26 + 2 = 28, returned as column 27.
        column = column * 26 + static_cast<std::size_t>(ch - u'A' + 1);
        ++i;
    }
    if (i == lettersStart || column > kWorkbookColumns) {
        return std::nullopt;
    }
    skipDollar();
    std::size_t row = 0;
    const std::size_t digitsStart = i;
    // Stops once the row passes the limit, so a long run of digits cannot overflow; the check
    // below then refuses it.
    while (i < reference.size() && IsDigit(reference[i]) && row <= kWorkbookRows) {
        row = row * 10 + static_cast<std::size_t>(reference[i] - u'0');
        ++i;
    }
    if (i == digitsStart || i != reference.size() || row == 0 || row > kWorkbookRows) {
        return std::nullopt;
    }
    return TCellReference{row, column - 1};
}

// Keeps the digits and the point's place apart, so an exponent only moves the point and no digit
// is rounded. For "1.2345678901E10" the 11 digits have their point at 1 + 10 = 11, so all of them
// are integer.
std::optional<TNumberText> NumberCellText(std::u16string_view value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
        negative = value[i] == u'-';
        ++i;
    }
    std::u16string digits; // every digit of the mantissa, the point taken out
    long point = 0;        // how many of them stand before the point
    bool seenPoint = false;
    for (; i < value.size() && (IsDigit(value[i]) || (value[i] == u'.' && !seenPoint)); ++i) {
        if (value[i] == u'.') {
            seenPoint = true;
        } else {
            digits.push_back(value[i]);
            point += seenPoint ? 0 : 1;
        }
    }
    if (digits.empty() || digits.size() > kMaxPlaces) {
        return std::nullopt;
    }
    if (i < value.size() && (value[i] == u'E' || value[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
            negativeExponent = value[i] == u'-';
            ++i;
        }
        long exponent = 0;
        const std::size_t start = i;
        // Ends once the exponent passes kMaxPlaces, which keeps it small enough to add to `point`.
        for (; i < value.size() && IsDigit(value[i]) && exponent <= kMaxPlaces; ++i) {
            exponent = exponent * 10 + (value[i] - u'0');
        }
        if (i == start) {
            return std::nullopt;
        }
        point += negativeExponent ? -exponent : exponent;
    }
    // Besides refusing leftover characters, this bounds the zeros padded in below.
    if (i != value.size() || point > kMaxPlaces || point < -kMaxPlaces) {
        return std::nullopt;
    }
    // The integer part and the fraction, each as many digits as the point leaves it.
    std::u16string integer;
    std::u16string fraction;
    // "5E-3" has one digit and its point at 1 - 3 = -2, so two zeros go before it: fraction "005",
    // text "0,005".
    if (point <= 0) {
        fraction.assign(static_cast<std::size_t>(-point), u'0');
        fraction += digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        integer = digits;
        integer.append(static_cast<std::size_t>(point) - digits.size(), u'0');
    } else {
        integer = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    // An integer part of zeros alone finds npos, which the minimum turns into its whole length, so
    // it becomes empty.
    integer.erase(0, std::min(integer.find_first_not_of(u'0'), integer.size()));
    // For zeros alone npos + 1 wraps to 0 and the whole fraction goes: "12.00" is "12", without a
    // fraction.
    fraction.erase(std::min(fraction.find_last_not_of(u'0') + 1, fraction.size()));
    TNumberText number;
    number.Fraction = !fraction.empty();
    // Zero loses its sign: "-0.0" becomes "0".
    if (negative && (!integer.empty() || number.Fraction)) {
        number.Text = u"-";
    }
    number.Text += integer.empty() ? u"0" : integer;
    if (number.Fraction) {
        number.Text += u',';
        number.Text += fraction;
    }
    return number;
}

} // namespace morvela
