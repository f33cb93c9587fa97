// The rows of a sheet as the mapping and the preview go through them: rows already read (a
// workbook's sheet), or a text sheet read again from where each row starts. A long text sheet is
// then held once, as its text, and never a second time as cells.
#pragma once

#include "progress.h"
#include "sheet_reader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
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
    // Rows already read; they must outlive this view. `problems` and `fractions` are the reader's.
    explicit TSheetRows(const std::vector<TSheetRow>& rows,
                        std::vector<TRowReadProblem> problems = {},
                        std::vector<TCellPlace> fractions = {});
    // A text sheet, read once here for where its rows start, its width and its doubts; `text` must
    // outlive this view.
    TSheetRows(std::u16string_view text, char16_t separator, const TProgress& progress = {});

    [[nodiscard]] std::size_t Count() const;
    // The cells of the widest row.
    [[nodiscard]] std::size_t Columns() const { return columns_; }
    [[nodiscard]] const std::vector<TRowReadProblem>& Problems() const { return problems_; }
    [[nodiscard]] const std::vector<TCellPlace>& Fractions() const { return fractions_; }

    // The row at `index` (the sheet's row index + 1). A text sheet's row is read again; the last
    // one read is kept, since a preview asks for the cells of one row in turn.
    [[nodiscard]] const TSheetRow& Row(std::size_t index) const;

    // Each row in order, each read once, until `visit` answers false: how a long sheet is gone
    // through.
    void ForEach(const std::function<bool(std::size_t index, const TSheetRow& row)>& visit) const;

private:
    const std::vector<TSheetRow>* rows_ = nullptr; // rows already read, or none for a text sheet
    std::u16string_view text_;
    char16_t separator_ = u';';
    std::vector<std::size_t> starts_; // a text sheet's: where each row begins
    std::size_t columns_ = 0;
    std::vector<TRowReadProblem> problems_;
    std::vector<TCellPlace> fractions_;
    mutable std::size_t readIndex_ = std::numeric_limits<std::size_t>::max();
    mutable TSheetRow read_;
};

} // namespace morvela
