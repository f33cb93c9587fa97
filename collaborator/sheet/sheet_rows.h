// The rows of a sheet as the mapping and the preview go through them, as cells: a workbook's sheet
// as it was read, or a text sheet read here once.
#pragma once

#include "progress.h"
#include "sheet_reader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace morvela {

// How often a pass over the rows says how far it has come.
inline constexpr std::size_t kRowsBetweenProgress = 4096;

// At every kRowsBetweenProgress-th of a pass's `rows`, `progress` (if any) is told how far
// (`done` out of `total`) the pass has come; false when it says to stop.
inline bool GoesOn(const TProgress& progress, std::size_t rows, std::size_t done,
                   std::size_t total) {
    return rows == 0 || rows % kRowsBetweenProgress != 0 ||
           GoesOn(progress, static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
}

class TSheetRows {
public:
    TSheetRows() = default;
    // Rows already read, with the reader's `problems` and `fractions`.
    explicit TSheetRows(std::vector<TSheetRow> rows, std::vector<TRowReadProblem> problems = {},
                        std::vector<TCellPlace> fractions = {});
    // A text sheet, read here with its doubts; given up when `progress` says to stop.
    TSheetRows(std::u16string_view text, char16_t separator, const TProgress& progress = {});

    [[nodiscard]] std::size_t Count() const { return rows_.size(); }
    // The cells of the widest row.
    [[nodiscard]] std::size_t Columns() const { return columns_; }
    [[nodiscard]] const std::vector<TRowReadProblem>& Problems() const { return problems_; }
    [[nodiscard]] const std::vector<TCellPlace>& Fractions() const { return fractions_; }

    // The row at `index` (the sheet's row index + 1).
    [[nodiscard]] const TSheetRow& Row(std::size_t index) const { return rows_[index]; }
    [[nodiscard]] const std::vector<TSheetRow>& Rows() const { return rows_; }

private:
    std::vector<TSheetRow> rows_;
    std::size_t columns_ = 0;
    std::vector<TRowReadProblem> problems_;
    std::vector<TCellPlace> fractions_;
};

} // namespace morvela
