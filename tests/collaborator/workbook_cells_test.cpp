// A workbook's cell references and numbers as the import reads them.
#include "workbook_cells.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

// Rows keep the number written in the reference, while columns count from zero. Letters work as
// base 26 with A as 1, less one at the end: AB is 1*26 + 2 = 28, so column 27. Lower case and
// dollar signs are accepted.
TEST(WorkbookCellsTest, AReferenceGivesItsRowAndColumn) {
    struct TCase {
        std::u16string_view Reference;
        std::optional<std::pair<std::size_t, std::size_t>> Place; // row, column
    };
    const TCase cases[] = {
        {u"A1", std::pair{1, 0}},
        {u"b7", std::pair{7, 1}},
        {u"$AB$12", std::pair{12, 27}},
        {u"XFD1048576", std::pair{1'048'576, 16'383}},
        {u"XFE1", std::nullopt},     // past the last column
        {u"A1048577", std::nullopt}, // past the last row
        {u"A0", std::nullopt},
        {u"1A", std::nullopt},
        {u"A", std::nullopt},
        {u"A1B", std::nullopt},
        {u"AAAAA1", std::nullopt},
        {u"A99999999999999999999999", std::nullopt},
        {u"", std::nullopt},
    };
    for (const TCase& c : cases) {
        const auto place = ParseCellReference(c.Reference);
        // An assertion that ends the test here, so the reads of c.Place below never touch an empty
        // optional. Narrowing unit by unit suits the message because the references are plain
        // ASCII.
        ASSERT_EQ(place.has_value(), c.Place.has_value())
            << std::string(c.Reference.begin(), c.Reference.end());
        if (place) {
            EXPECT_EQ(place->Row, c.Place->first);
            EXPECT_EQ(place->Column, c.Place->second);
        }
    }
}

// An exponent moves the decimal point through the digits: 1.5E-3 becomes 0,0015 and 5E3 becomes
// 5000. The point comes out as a comma.
TEST(WorkbookCellsTest, ANumberIsTheDigitsOfItsValueNeverScientificNotation) {
    struct TCase {
        std::u16string_view Value;
        std::u16string_view Text; // empty: no number
        // Tells whether a fraction remains in the value, not whether a point was written:
        // 12345678900.0 expects false. It is not compared when Text is empty.
        bool Fraction;
    };
    const TCase cases[] = {
        {u"12345678900", u"12345678900", false},
        {u"1.2345678900E10", u"12345678900", false},
        {u"1.23456789E+10", u"12345678900", false},
        {u"012345678900", u"12345678900", false}, // the zero a number loses: padding restores it
        {u"12345678900.0", u"12345678900", false},
        {u"42", u"42", false},
        {u"0", u"0", false},
        {u"-0", u"0", false},
        {u"-7", u"-7", false},
        {u"4.25", u"4,25", true},
        {u"12345678900.5", u"12345678900,5", true},
        {u"1.5E-3", u"0,0015", true},
        {u"5E3", u"5000", false},
        {u".5", u"0,5", true},
        {u"1E400", u"", false},
        {u"1E-999999999999", u"", false},
        {u"1.2.3", u"", false},
        {u"1E", u"", false},
        {u"abc", u"", false},
        {u"", u"", false},
        {u"1 ", u"", false},
    };
    for (const TCase& c : cases) {
        const auto number = NumberCellText(c.Value);
        const std::string value(c.Value.begin(), c.Value.end());
        // An empty Text stands for a refusal, so this table cannot expect a number whose text is
        // empty.
        ASSERT_EQ(number.has_value(), !c.Text.empty()) << value;
        if (number) {
            EXPECT_EQ(number->Text, c.Text) << value;
            EXPECT_EQ(number->Fraction, c.Fraction) << value;
        }
    }
}

} // namespace
} // namespace morvela
