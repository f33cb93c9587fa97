// The import window's preview: the rows of the sheet as they will become record lines, read on
// demand from the mapped sheet, so that a sheet of any length opens at once.
#pragma once

#include "sheet.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace morvela::ui {

class TSheetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSheetModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The sheet's cells, its columns' roles and its mapping, owned by the caller and kept
    // until the next Show.
    void Show(const std::vector<TSheetRow>& rows, const TSheetLayout& layout,
              const TSheetImport& sheet);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // The sheet's own columns come first, then what is wrong with the row and its record line.
    [[nodiscard]] int StatusColumn() const { return static_cast<int>(layout_->Roles.size()); }
    [[nodiscard]] int RecordColumn() const { return StatusColumn() + 1; }

    // What the row shows beside it: its problems, or the warning on its PIS.
    [[nodiscard]] QString Status(const TSheetEntry& entry) const;

private:
    [[nodiscard]] QString Cell(const TSheetEntry& entry, int column) const;

    const std::vector<TSheetRow>* rows_ = nullptr;
    const TSheetLayout* layout_ = nullptr;
    const TSheetImport* sheet_ = nullptr;
};

} // namespace morvela::ui
