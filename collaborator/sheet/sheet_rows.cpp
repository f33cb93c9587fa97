#include "sheet_rows.h"

#include <algorithm>

namespace morvela {

TSheetRows::TSheetRows(const std::vector<TSheetRow>& rows, std::vector<TRowReadProblem> problems,
                       std::vector<TCellPlace> fractions)
    : rows_(&rows), problems_(std::move(problems)), fractions_(std::move(fractions)) {
    for (const TSheetRow& row : rows) {
        columns_ = std::max(columns_, row.size());
    }
}

TSheetRows::TSheetRows(std::u16string_view text, char16_t separator, const TProgress& progress)
    : text_(text), separator_(separator) {
    TSheetReader reader(text, separator);
    TSheetRow row;
    for (std::size_t start = 0; reader.Next(row); start = reader.Position()) {
        starts_.push_back(start);
        columns_ = std::max(columns_, row.size());
        if (!GoesOn(progress, starts_.size(), reader.Position(), text.size())) {
            break;
        }
    }
    starts_.shrink_to_fit();
    problems_ = reader.Problems();
}

std::size_t TSheetRows::Count() const {
    return rows_ != nullptr ? rows_->size() : starts_.size();
}

const TSheetRow& TSheetRows::Row(std::size_t index) const {
    if (rows_ != nullptr) {
        return (*rows_)[index];
    }
    if (index != readIndex_) {
        TSheetReader(text_, separator_, starts_[index], index).Next(read_);
        readIndex_ = index;
    }
    return read_;
}

void TSheetRows::ForEach(
    const std::function<bool(std::size_t index, const TSheetRow& row)>& visit) const {
    if (rows_ != nullptr) {
        for (std::size_t index = 0; index < rows_->size() && visit(index, (*rows_)[index]);
             ++index) {
        }
        return;
    }
    TSheetReader reader(text_, separator_);
    TSheetRow row;
    for (std::size_t index = 0; reader.Next(row) && visit(index, row); ++index) {
    }
}

} // namespace morvela
