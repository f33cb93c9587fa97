/*
 * Reads delimited text row by row, guesses its separator and tells text from binary data.
 * TSheetReader::Next resumes at `pos_` on each call, so ReadSheetRows can drain a reader while
 * DetectSeparator looks at only the first rows, with a new reader for each separator.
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

// Each turn of the loop makes one cell, from its quoted part, if it opens with a quote, and then
// the plain text up to a separator or row end; "ab"c therefore reads as abc.
bool TSheetReader::Next(TSheetRow& row) {
    row.clear();
    if (pos_ >= text_.size()) {
        return false;
    }
    const std::size_t size = text_.size();
    while (true) {
        TSheetCell cell;
        if (pos_ < size && text_[pos_] == u'"') {
            ++pos_;
            while (pos_ < size) {
                const std::size_t quote = text_.find(u'"', pos_);
                if (quote == std::u16string_view::npos) {
                    cell.append(text_.substr(pos_)); // unclosed: the rest is the cell
                    pos_ = size;
                    break;
                }
                // Taken up to the quote as it stands, so separators and line breaks in quotes stay
                // in the cell.
                cell.append(text_.substr(pos_, quote - pos_));
                pos_ = quote + 1;
                // Two quotes together add one to the cell and keep it open; a single one ends the
                // quoted part.
                if (pos_ < size && text_[pos_] == u'"') {
                    cell.push_back(u'"');
                    ++pos_;
                } else {
                    break;
                }
            }
        }
        const std::size_t start = pos_;
        while (pos_ < size && text_[pos_] != separator_ && !IsRowEnd(text_[pos_])) {
            ++pos_;
        }
        cell.append(text_.substr(start, pos_ - start));
        row.push_back(std::move(cell));
        if (pos_ >= size) {
            return true;
        }
        if (text_[pos_] == separator_) {
            ++pos_;
            if (pos_ >= size) {
                row.emplace_back(); // a separator at the very end leaves an empty last cell
                return true;
            }
            continue;
        }
        // Steps over the CR here and the LF below, so that the pair ends one row and not two.
        if (text_[pos_] == u'\r' && pos_ + 1 < size && text_[pos_ + 1] == u'\n') {
            ++pos_;
        }
        ++pos_;
        return true;
    }
}

std::vector<TSheetRow> ReadSheetRows(std::u16string_view text, char16_t separator) {
    std::vector<TSheetRow> rows;
    TSheetReader reader(text, separator);
    TSheetRow row;
    while (reader.Next(row)) {
        // The moved row can be used again because Next clears it first.
        rows.push_back(std::move(row));
    }
    return rows;
}

char16_t DetectSeparator(std::u16string_view text) {
    char16_t widest = kSheetSeparators.front();
    std::size_t widestColumns = 1;
    for (const char16_t separator : kSheetSeparators) {
        TSheetReader reader(text, separator);
        TSheetRow row;
        std::vector<std::size_t> counts;
        while (counts.size() < kSampleRows && reader.Next(row)) {
            // Blank lines are left out of the counts and of the ten sampled rows.
            const bool emptyLine = row.size() == 1 && row.front().empty();
            if (!emptyLine) {
                counts.push_back(row.size());
            }
        }
        if (counts.empty()) {
            continue;
        }
        // Needs two columns or more and the same count in each sampled row: counts of 3, 3, 3
        // settle it, 3, 2, 3 do not.
        if (counts.front() > 1 && std::all_of(counts.begin(), counts.end(),
                                              [&](auto n) { return n == counts.front(); })) {
            return separator;
        }
        // Fallback by the first row alone: if it has 2 columns with ";" and 4 with ",", the comma
        // is kept unless a later separator gives more.
        if (counts.front() > widestColumns) {
            widest = separator;
            widestColumns = counts.front();
        }
    }
    return widest;
}

bool LooksLikeBinary(std::u16string_view text) {
    // The whole text is searched for a NUL, while the share of unreadable characters is taken from
    // the sample only.
    if (text.find(u'\0') != std::u16string_view::npos) {
        return true;
    }
    constexpr std::size_t kSample = 64 * 1024;
    const std::u16string_view sample = text.substr(0, kSample);
    const auto unreadable = std::count_if(sample.begin(), sample.end(), [](char16_t ch) {
        return (ch < 0x20 && ch != u'\t' && !IsRowEnd(ch)) || (ch >= 0x7F && ch <= 0x9F) ||
               ch == u'\uFFFD';
    });
    return static_cast<std::size_t>(unreadable) * 10 > sample.size();
}

} // namespace morvela
