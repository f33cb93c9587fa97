/*
 * Splits delimited text into rows of cells in one forward pass, and judges both which separator a
 * text uses and whether it is text at all. TSheetReader::Next moves `pos_` through the text,
 * leaves a cell that opens with a quote to ReadQuotedCell, and notes doubts through Report under
 * the current `row_`. ReadSheet drains one reader for the whole sheet, while DetectSeparator
 * starts a new reader for each candidate and stops after a few rows.
 */
#include "sheet_reader.h"

#include <algorithm>

namespace morvela {
namespace {

constexpr bool IsRowEnd(char16_t ch) {
    return ch == u'\r' || ch == u'\n';
}

// How many first rows the separator is judged by.
constexpr std::size_t kSampleRows = 10;

} // namespace

// Problems are added in row order, so the search goes back from the newest and stops at the first
// entry of another row; a row with five stray quotes still gets one entry.
void TSheetReader::Report(TReadProblem problem) {
    for (auto known = problems_.rbegin(); known != problems_.rend() && known->Row == row_;
         ++known) {
        if (known->Problem == problem) {
            return;
        }
    }
    problems_.push_back({row_, problem});
}

// The cell in quotes at `pos_`, up to a closing quote that ends the cell. Otherwise `pos_` stays
// at the opening quote and the answer says whether that quote was never closed (no closing quote,
// or one past a row end: the quote ran over rows) or closed inside the cell.
TSheetReader::TQuotedCell TSheetReader::ReadQuotedCell(TSheetCell& cell) {
    const std::size_t size = text_.size();
    std::size_t pos = pos_ + 1;
    bool crossedRowEnd = false;
    while (true) {
        const std::size_t quote = text_.find(u'"', pos);
        if (quote == std::u16string_view::npos) {
            return qcUnclosed;
        }
        const std::u16string_view part = text_.substr(pos, quote - pos);
        crossedRowEnd = crossedRowEnd || part.find_first_of(u"\r\n") != std::u16string_view::npos;
        // On a failed read the parts gathered here stay in `cell`, so the caller must clear it
        // before reading the cell again.
        cell.append(part);
        pos = quote + 1;
        // A doubled quote stands for one: "a""b" in the sheet becomes a"b, and the search goes on
        // after the pair.
        if (pos < size && text_[pos] == u'"') {
            cell.push_back(u'"');
            ++pos;
            continue;
        }
        // A closing quote must be followed by the separator, a row end or the text's end. After a
        // row end was crossed, the quote found may belong to a later row, so the opening one
        // counts as unclosed.
        if (pos < size && text_[pos] != separator_ && !IsRowEnd(text_[pos])) {
            return crossedRowEnd ? qcUnclosed : qcClosedInside;
        }
        pos_ = pos;
        return qcClosed;
    }
}

bool TSheetReader::Next(TSheetRow& row) {
    row.clear();
    if (pos_ >= text_.size()) {
        return false;
    }
    // Counted before the cells are read, because Report stamps each problem with `row_`.
    ++row_;
    const std::size_t size = text_.size();
    // Every return of a row goes through here, so the whole row is checked once for U+FFFD, quoted
    // cells included.
    const auto finished = [&] {
        for (const TSheetCell& cell : row) {
            if (cell.find(u'\uFFFD') != TSheetCell::npos) {
                Report(TReadProblem::rpUnreadableCharacter);
                break;
            }
        }
        return true;
    };
    while (true) {
        TSheetCell cell;
        // Kept for the check below: after a failed quoted read the rest starts with that same
        // quote, which has been reported already.
        const bool startsQuoted = pos_ < size && text_[pos_] == u'"';
        if (startsQuoted) {
            const TQuotedCell quoted = ReadQuotedCell(cell);
            if (quoted != qcClosed) {
                // Read again with the quote as a plain character, so that the rows after it stay
                // rows.
                cell.clear();
                Report(quoted == qcUnclosed ? TReadProblem::rpUnclosedQuote
                                            : TReadProblem::rpQuoteInsideCell);
            }
        }
        // After a closed quoted cell `pos_` already stands at a separator, a row end or the text's
        // end, so this loop adds nothing to it.
        const std::size_t start = pos_;
        while (pos_ < size && text_[pos_] != separator_ && !IsRowEnd(text_[pos_])) {
            ++pos_;
        }
        const std::u16string_view rest = text_.substr(start, pos_ - start);
        if (!startsQuoted && rest.find(u'"') != std::u16string_view::npos) {
            Report(TReadProblem::rpQuoteInsideCell);
        }
        cell.append(rest);
        row.push_back(std::move(cell));
        if (pos_ >= size) {
            return finished();
        }
        if (text_[pos_] == separator_) {
            ++pos_;
            if (pos_ >= size) {
                row.emplace_back(); // a separator at the very end leaves an empty last cell
                return finished();
            }
            continue;
        }
        // CR LF is stepped over as one row end; otherwise the LF would be read as an extra empty
        // row.
        if (text_[pos_] == u'\r' && pos_ + 1 < size && text_[pos_ + 1] == u'\n') {
            ++pos_;
        }
        ++pos_;
        return finished();
    }
}

TSheetText ReadSheet(std::u16string_view text, char16_t separator) {
    TSheetText sheet;
    TSheetReader reader(text, separator);
    TSheetRow row;
    while (reader.Next(row)) {
        sheet.Rows.push_back(std::move(row));
    }
    // Copied after the loop, since the reader gathers problems while the rows are read.
    sheet.Problems = reader.Problems();
    return sheet;
}

std::vector<TSheetRow> ReadSheetRows(std::u16string_view text, char16_t separator) {
    return ReadSheet(text, separator).Rows;
}

char16_t DetectSeparator(std::u16string_view text) {
    char16_t widest = kSheetSeparators.front();
    std::size_t widestColumns = 1;
    for (const char16_t separator : kSheetSeparators) {
        TSheetReader reader(text, separator);
        TSheetRow row;
        std::vector<std::size_t> counts;
        while (counts.size() < kSampleRows && reader.Next(row)) {
            // A blank line reads as one empty cell; counted, it would make the column counts
            // differ.
            const bool emptyLine = row.size() == 1 && row.front().empty();
            if (!emptyLine) {
                counts.push_back(row.size());
            }
        }
        if (counts.empty()) {
            continue;
        }
        // The first candidate with even rows wins at once, so rows that are all like "a;b,c" give
        // ";".
        if (counts.front() > 1 && std::all_of(counts.begin(), counts.end(),
                                              [&](auto n) { return n == counts.front(); })) {
            return separator;
        }
        // Strictly more, so a tie keeps the separator tried earlier, and one that leaves the first
        // row whole is not taken.
        if (counts.front() > widestColumns) {
            widest = separator;
            widestColumns = counts.front();
        }
    }
    return widest;
}

bool LooksLikeBinary(std::u16string_view text) {
    if (text.find(u'\0') != std::u16string_view::npos) {
        return true;
    }
    constexpr std::size_t kSample = std::size_t{64} * 1024;
    const std::u16string_view sample = text.substr(0, kSample);
    const auto unreadable = std::count_if(sample.begin(), sample.end(), [](char16_t ch) {
        return (ch < 0x20 && ch != u'\t' && !IsRowEnd(ch)) || (ch >= 0x7F && ch <= 0x9F) ||
               ch == u'\uFFFD';
    });
    // Multiplied rather than divided, so nothing is rounded: 10 unreadable characters of 100 pass,
    // 11 do not, and an empty text is not binary.
    return static_cast<std::size_t>(unreadable) * 10 > sample.size();
}

} // namespace morvela
