// A spreadsheet saved as text (CSV, "Unicode text"), read into rows of cells.
//
// The grammar is RFC 4180's, as spreadsheets write it: a field in double quotes may hold the
// separator, line breaks and "" for one quote; CR LF, LF and CR all end a row. Whatever the
// input, it is read to its end and no row is lost: a quote that opens a cell and is never closed
// (no closing quote, or one followed by more than the separator or the row's end) is read again
// as a plain character, and its row is reported, as is a row with a quote inside a cell that did
// not start with one, or with a character its encoding could not read (U+FFFD).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

using TSheetCell = std::u16string;
using TSheetRow = std::vector<TSheetCell>;

// The separators a sheet may use, in the order they are tried: Excel's in Brazil first.
inline constexpr std::array<char16_t, 3> kSheetSeparators = {u';', u',', u'\t'};

// What makes a row read in doubt: the operator is told, and the row is not imported.
enum class TReadProblem { rpUnclosedQuote, rpQuoteInsideCell, rpUnreadableCharacter };

struct TRowReadProblem {
    std::size_t Row = 0; // the sheet's row, from 1
    TReadProblem Problem = TReadProblem::rpUnclosedQuote;
    friend bool operator==(const TRowReadProblem&, const TRowReadProblem&) = default;
};

// Reads one row at a time, so that the first rows can be looked at without reading them all.
class TSheetReader {
public:
    TSheetReader(std::u16string_view text, char16_t separator)
        : text_(text), separator_(separator) {}

    // The next row, or false at the end of the text. A line break at the very end makes no row.
    bool Next(TSheetRow& row);

    // Where the next row begins in the text.
    [[nodiscard]] std::size_t Position() const { return pos_; }

    // The problems of the rows read so far, in the order of the rows, one of each kind a row.
    [[nodiscard]] const std::vector<TRowReadProblem>& Problems() const { return problems_; }

private:
    enum TQuotedCell { qcClosed, qcUnclosed, qcClosedInside };
    TQuotedCell ReadQuotedCell(TSheetCell& cell);
    void Report(TReadProblem problem);

    std::u16string_view text_;
    char16_t separator_;
    std::size_t pos_ = 0;
    std::size_t row_ = 0;
    std::vector<TRowReadProblem> problems_;
};

// A workbook's number cell with a fraction: its text shows the value, and a column of digits
// (PIS, CPF, MATRICULA) refuses it rather than read "123,5" as 1235.
struct TCellPlace {
    std::size_t Row = 0; // the sheet's row, from 1
    std::size_t Column = 0;
    friend bool operator==(const TCellPlace&, const TCellPlace&) = default;
};

struct TSheetText {
    std::vector<TSheetRow> Rows;
    std::vector<TRowReadProblem> Problems;
    std::vector<TCellPlace> Fractions; // in the order of the rows; a text sheet has none
};

// Every row of the text; the n-th row is the sheet's row n (a line break in quotes stays in its
// cell, so rows keep the numbers the spreadsheet gave them).
TSheetText ReadSheet(std::u16string_view text, char16_t separator);
std::vector<TSheetRow> ReadSheetRows(std::u16string_view text, char16_t separator);

// The separator that splits the first rows into the same number of columns, more than one;
// when none does, the one that gives the first row the most columns; ";" when none splits it.
char16_t DetectSeparator(std::u16string_view text);

// True for text that is no spreadsheet: a NUL, or more than a tenth of its first characters
// unreadable (control characters but tab and line breaks, undecodable bytes).
bool LooksLikeBinary(std::u16string_view text);

} // namespace morvela
