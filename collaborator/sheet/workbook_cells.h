// A workbook's cells in the spreadsheet's own notation: a cell's place ("AB12") and a number as
// the file stores it ("1.2345678901E10"), read the way the import reads a text cell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvela {

// The largest sheet a spreadsheet program makes: a reference beyond it is no cell.
inline constexpr std::size_t kWorkbookRows = 1'048'576;
inline constexpr std::size_t kWorkbookColumns = 16'384;

struct TCellReference {
    std::size_t Row = 0;    // from 1, as the sheet numbers it
    std::size_t Column = 0; // from 0: "A" is 0
};

// "B7" -> row 7, column 1; "$B$7" too. Nothing for a text that is no cell of a sheet.
std::optional<TCellReference> ParseCellReference(std::u16string_view reference);

// A number cell as its column would hold it: the digits of its integer value, never
// scientific notation ("1.2345678901E10" -> "12345678901"); a value with a fraction keeps it
// after a comma, as Brazil writes it, and says so. Nothing for a text that is no number.
struct TNumberText {
    std::u16string Text;
    bool Fraction = false;
};
std::optional<TNumberText> NumberCellText(std::u16string_view value);

} // namespace morvela
