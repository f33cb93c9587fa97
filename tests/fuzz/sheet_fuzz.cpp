// Any bytes through the spreadsheet reader, the mapping, the reading of a saved list and the
// record line check: each must end, with no crash and nothing left allocated, and hold these:
// - cells written as RFC 4180 writes them read back the same, with no doubt about any row;
// - a quote left open in such a sheet loses no row: its row alone is in doubt;
// - every row of a sheet is the header, empty, imported or named among the skipped, and a row
//   read in doubt is never imported; with each separator and with roles chosen from the bytes.
// A libFuzzer entry point, so that the same target runs under clang's fuzzer (scripts/fuzz.sh)
// and under the random driver of ./test.
#include "collaborator_list.h"
#include "list_opening.h"
#include "pis_field.h"
#include "record.h"
#include "record_check.h"
#include "sheet.h"
#include "sheet_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace morvela;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The text cut into rows at 'X' and into cells at '[': cells of anything else, quotes, separators
// and line breaks included. U+FFFD, which the reader names as unreadable, becomes 'Y'.
std::vector<TSheetRow> Grid(std::u16string_view text) {
    std::vector<TSheetRow> rows(1, TSheetRow(1));
    for (const char16_t unit : text) {
        if (unit == u'X') {
            rows.emplace_back(1);
        } else if (unit == u'[') {
            rows.back().emplace_back();
        } else {
            rows.back().back().push_back(unit == u'\uFFFD' ? u'Y' : unit);
        }
    }
    return rows;
}

// As RFC 4180 writes a sheet: a cell holding the separator, a quote or a line break in quotes,
// its quotes doubled; CR LF after every row.
std::u16string WriteSheet(const std::vector<TSheetRow>& rows, char16_t separator) {
    std::u16string text;
    for (const TSheetRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const TSheetCell& cell = row[i];
            text += i == 0 ? u"" : std::u16string(1, separator);
            const std::u16string special{separator, u'"', u'\r', u'\n'};
            if (cell.find_first_of(special) == TSheetCell::npos) {
                text += cell;
                continue;
            }
            text += u'"';
            for (const char16_t unit : cell) {
                text += unit == u'"' ? std::u16string_view(u"\"\"") : std::u16string_view(&unit, 1);
            }
            text += u'"';
        }
        text += u"\r\n";
    }
    return text;
}

void CheckRoundTrip(std::u16string_view material, char16_t separator) {
    const std::vector<TSheetRow> rows = Grid(material);
    const TSheetText read = ReadSheet(WriteSheet(rows, separator), separator);
    Check(read.Rows == rows);
    Check(read.Problems.empty());
}

// Cells with nothing to quote, then a quote opened at the start of one row's first cell and never
// closed, or put inside a cell: the same rows come back, and that row alone is in doubt.
void CheckStrayQuote(std::u16string_view material, char16_t separator, std::size_t choice) {
    std::vector<TSheetRow> rows = Grid(material);
    for (TSheetRow& row : rows) {
        for (TSheetCell& cell : row) {
            std::erase_if(cell, [separator](char16_t unit) {
                return unit == separator || unit == u'"' || unit == u'\r' || unit == u'\n';
            });
        }
    }
    const std::size_t row = choice % rows.size();
    TSheetCell& cell = rows[row].front();
    const bool inside = !cell.empty() && choice % 2 == 1;
    cell.insert(inside ? cell.size() : 0, 1, u'"');
    // Written as the cells are, since a writer would have quoted the cell with the stray quote.
    std::u16string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            text += (i == 0 ? u"" : std::u16string(1, separator)) + rows[r][i];
        }
        text += u"\r\n";
    }
    const TSheetText stray = ReadSheet(text, separator);
    Check(stray.Rows == rows);
    Check(stray.Problems.size() == 1 && stray.Problems.front().Row == row + 1);
    Check(stray.Problems.front().Problem ==
          (inside ? TReadProblem::rpQuoteInsideCell : TReadProblem::rpUnclosedQuote));
}

// Every row but the header is in the preview unless it is blank, and a row in doubt is never
// imported: a row with a visible ASCII character is never dropped, one of blanks alone always is.
void CheckCounts(const TSheetText& read, const TSheetLayout& layout, const TSheetImport& sheet) {
    const std::size_t header = layout.HasHeader && !read.Rows.empty() ? 1 : 0;
    Check(sheet.Importable + sheet.SkippedRows.size() == sheet.Rows.size());
    auto entry = sheet.Rows.begin();
    for (std::size_t i = header; i < read.Rows.size(); ++i) {
        const TSheetRow& row = read.Rows[i];
        const auto has = [&row](auto test) {
            return std::any_of(row.begin(), row.end(), [&test](const TSheetCell& cell) {
                return std::any_of(cell.begin(), cell.end(), test);
            });
        };
        const bool visible = has([](char16_t unit) { return unit > u' ' && unit < 0x7F; });
        const bool blank = !has([](char16_t unit) {
            return unit != u' ' && unit != u'\t' && unit != u'\r' && unit != u'\n' &&
                   unit != u'\u00A0';
        });
        const bool shown = entry != sheet.Rows.end() && entry->RowNumber == i + 1;
        Check(shown || !visible);
        Check(!shown || !blank);
        if (shown) {
            const bool doubted =
                std::any_of(read.Problems.begin(), read.Problems.end(),
                            [i](const TRowReadProblem& problem) { return problem.Row == i + 1; });
            Check(!doubted || !entry->Importable());
            ++entry;
        }
    }
    Check(entry == sheet.Rows.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as UTF-16 units, as a decoder hands them over, lone surrogates included.
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    const std::size_t choice = size > 0 ? data[0] : 0;
    // The separator, like the row of the stray quote, chosen by the input.
    const char16_t written = kSheetSeparators[choice % kSheetSeparators.size()];
    CheckRoundTrip(text, written);
    CheckStrayQuote(text, written, choice / kSheetSeparators.size());
    for (const std::u16string_view input : {std::u16string_view(text), std::u16string_view()}) {
        (void)LooksLikeBinary(input);
        const char16_t separator = DetectSeparator(input);
        const TSheetText read = ReadSheet(input, separator);
        TSheetLayout layout = FindSheetLayout(read.Rows);
        CheckCounts(read, layout, MapSheet(read.Rows, layout, {}, read.Problems));
        // Roles as an operator could choose them: each column's from a byte of the input.
        for (std::size_t column = 0; column < layout.Roles.size(); ++column) {
            layout.Roles[column] =
                static_cast<TColumnRole>(size > 0 ? data[(column + 1) % size] % 6 : 0);
        }
        const TSheetImport sheet = MapSheet(read.Rows, layout, {}, read.Problems);
        CheckCounts(read, layout, sheet);
        const std::string lines = ImportedRecordLines(sheet);
        Check(lines.empty() || lines.ends_with(kLineBreak));
        std::size_t count = 0;
        ForEachLine(lines, [&](std::string_view line) {
            // Every imported line is a record the fields could have built: six fields.
            Check(line.size() <= 82 && std::count(line.begin(), line.end(), kFieldSeparator) == 5);
            Check(line.find_first_of("\r\n", 0) == std::string::npos);
            (void)CheckRecordLine(line);
            ++count;
            return true;
        });
        Check(count == sheet.Importable);
    }
    (void)IsSavedList(bytes);
    (void)FirstLineWithoutText(bytes);
    // The record line check over whatever a file holds; every line of its text counted once.
    std::size_t lines = 0;
    ForEachLine(bytes, [&lines](std::string_view) {
        ++lines;
        return true;
    });
    for (const TNumberedProblem& problem : CheckList(bytes)) {
        Check(problem.Line >= 1 && problem.Line <= lines);
    }
    // The PIS field's rule on the first twelve bytes, and its CPF forms made from them.
    const std::string_view field = bytes.substr(0, kPisLength);
    const TPisVerdict verdict = CheckPisField(field);
    Check(verdict.Expected >= 0 && verdict.Expected <= 9);
    for (const TPisForm form : {TPisForm::pfCpf8, TPisForm::pfCpf9}) {
        if (const auto made = CpfField(field, form)) {
            Check(CheckPisField(*made) == TPisVerdict{form});
        }
    }
    return 0;
}
