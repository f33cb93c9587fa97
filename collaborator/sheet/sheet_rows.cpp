/*
 * Gathers a sheet's rows, either handed over or read from text, and keeps the widest row's cell
 * count beside them.
 */
#include "sheet_rows.h"

#include <algorithm>
#include <utility>

namespace morvela {

TSheetRows::TSheetRows(std::vector<TSheetRow> rows, std::vector<TRowReadProblem> problems,
                       std::vector<TCellPlace> fractions)
    : rows_(std::move(rows)), problems_(std::move(problems)), fractions_(std::move(fractions)) {
    for (const TSheetRow& row : rows_) {
        columns_ = std::max(columns_, row.size());
    }
}

TSheetRows::TSheetRows(std::u16string_view text, char16_t separator, const TProgress& progress) {
    TSheetReader reader(text, separator);
    for (TSheetRow row; reader.Next(row);) {
        columns_ = std::max(columns_, row.size());
        rows_.push_back(std::move(row));
        // Asked after the row is stored, so a stop keeps the rows read so far, and their problems
        // are still taken below.
        if (!GoesOn(progress, rows_.size(), reader.Position(), text.size())) {
            break;
        }
    }
    problems_ = reader.Problems();
}

} // namespace morvela
