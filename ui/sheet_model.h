// The import window's preview: the rows of the sheet as they will become record lines. The model
// owns the sheet's text and reads it again, inside a model reset, whenever the encoding, the
// separator or a column's role changes; rows are shown on demand, so a sheet of any length opens
// at once. A workbook's sheets come read already: the model maps the chosen one the same way.
#pragma once

#include "sheet.h"
#include "sheet_text.h"
#include "workbook.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace morvela::ui {

class TSheetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // A file's bytes and their text, or a workbook's sheets (the first one shown); `defaults` are
    // the main window's TIPO and VERIFICA DIGITAL, `tipoCaptions` the captions of its TIPO
    // items, in the order of TEntryOperation.
    TSheetModel(platform::TSheetInput input, TSheetDefaults defaults, QStringList tipoCaptions,
                QObject* parent);

    // The bytes decoded again in `encoding`, then read again.
    void SetEncoding(platform::TTextEncoding encoding);
    void SetSeparator(char16_t separator);
    // Text with no bytes behind it (the clipboard's), read with `separator`; a workbook's sheets
    // are left.
    void SetText(QString text, char16_t separator);
    // The workbook's sheet shown and imported.
    void SetSheet(std::size_t index);
    // A role belongs to one column: choosing it for another leaves the first one out.
    void SetRole(std::size_t column, TColumnRole role);
    // The form a row without a PIS gets its CPF in.
    void SetCpfForm(TPisForm form);

    [[nodiscard]] platform::TTextEncoding Encoding() const { return source_.Encoding; }
    [[nodiscard]] char16_t Separator() const { return separator_; }
    [[nodiscard]] const QString& Text() const { return source_.Text; }
    [[nodiscard]] bool IsWorkbook() const { return !sheets_.empty(); }
    [[nodiscard]] QStringList SheetNames() const;
    [[nodiscard]] std::size_t SheetIndex() const { return sheetIndex_; }
    [[nodiscard]] const TSheetLayout& Layout() const { return layout_; }
    [[nodiscard]] const TSheetImport& Sheet() const { return sheet_; }
    // The doubts about rows that are not in the preview: the header's.
    [[nodiscard]] std::vector<TRowReadProblem> HeaderProblems() const;

    // The sheet's columns shown, at most kShownColumns; the rest are read and mapped all the same.
    static constexpr std::size_t kShownColumns = 200;
    [[nodiscard]] int ShownColumns() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // The shown columns come first, then what is wrong with the row and its record line.
    [[nodiscard]] int StatusColumn() const { return ShownColumns(); }
    [[nodiscard]] int RecordColumn() const { return StatusColumn() + 1; }

    // What the row shows beside it: its problems, or the warning on its PIS.
    [[nodiscard]] QString Status(const TSheetEntry& entry) const;

private:
    void Read();
    void FindLayout();
    void Map();
    [[nodiscard]] QString Cell(const TSheetEntry& entry, int column) const;

    platform::TSheetSource source_;
    TSheetDefaults defaults_;
    QStringList tipoCaptions_;
    char16_t separator_;
    TSheetText read_; // the sheet shown; a workbook's other sheets wait in sheets_
    std::vector<platform::TWorkbookSheet> sheets_;
    std::size_t sheetIndex_ = 0;
    TSheetLayout layout_;
    TSheetImport sheet_;
};

} // namespace morvela::ui
