// The import window's preview: the rows of the sheet as they will become record lines. The model
// owns the sheet's text: it reads it again when the encoding or the separator changes, and maps
// the rows again when a column's role, the SEM PIS form or the import's TIPO changes. Both run
// off the window's thread, with a progress bar and CANCELAR once they take long, and are taken
// inside a model reset only when complete, so that CANCELAR leaves the preview as it was.
// Rows are shown on demand, so a sheet of any length shows at once. A workbook's sheets come read
// already: the model maps the chosen one the same way.
#pragma once

#include "sheet.h"
#include "sheet_text.h"
#include "workbook.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace morvela::ui {

class TSheetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // A file's bytes and their text, or a workbook's sheets (the first one shown); `defaults` are
    // the main window's TIPO and VERIFICA DIGITAL, `tipoCaptions` the captions of its TIPO
    // items, in the order of TEntryOperation; `listText` the list the rows go to, which a row may
    // not repeat; `window` the import window, whose progress bars the model shows.
    TSheetModel(formats::TSheetInput input, TSheetDefaults defaults, QStringList tipoCaptions,
                std::string listText, QWidget* window);

    // How long a reading runs before its progress bar shows; tests shorten it.
    static inline std::chrono::milliseconds ShowProgressAfter{500};

    // The operator canceled the first reading: there is nothing to show.
    [[nodiscard]] bool Canceled() const { return canceled_; }

    // Each change below is false, and changes nothing, when the operator canceled it.
    // The bytes decoded again in `encoding`, then read again.
    bool SetEncoding(formats::TTextEncoding encoding);
    bool SetSeparator(char16_t separator);
    // Text with no bytes behind it (the clipboard's), read with `separator`; a workbook's sheets
    // are left.
    bool SetText(QString text, char16_t separator);
    // The workbook's sheet shown and imported.
    bool SetSheet(std::size_t index);
    // A role belongs to one column: choosing it for another leaves the first one out.
    bool SetRole(std::size_t column, TColumnRole role);
    // The form a row without a PIS gets its CPF in.
    bool SetCpfForm(TPisForm form);
    // The TIPO of rows that carry none.
    bool SetTipo(TEntryOperation tipo);
    // Only the rows that say something beside them: a problem or a warning.
    void SetOnlyProblemRows(bool only);

    [[nodiscard]] formats::TTextEncoding Encoding() const { return source_.Encoding; }
    [[nodiscard]] char16_t Separator() const { return separator_; }
    [[nodiscard]] const QString& Text() const { return source_.Text; }
    // False for text with no bytes behind it, whose encoding cannot be chosen again.
    [[nodiscard]] bool HasBytes() const { return !source_.Bytes.isEmpty(); }
    [[nodiscard]] bool IsWorkbook() const { return !sheets_.empty(); }
    [[nodiscard]] QStringList SheetNames() const;
    [[nodiscard]] std::size_t SheetIndex() const { return sheetIndex_; }
    [[nodiscard]] const TSheetLayout& Layout() const { return layout_; }
    [[nodiscard]] TPisForm CpfForm() const { return defaults_.CpfForm; }
    [[nodiscard]] TEntryOperation Tipo() const { return defaults_.Tipo; }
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

    // What is wrong with the row comes first, where the operator looks, then the sheet's shown
    // columns, then the record line.
    static constexpr int kStatusColumn = 0;
    [[nodiscard]] static int ColumnOfSheetColumn(std::size_t column) {
        return static_cast<int>(column) + 1;
    }
    [[nodiscard]] int RecordColumn() const { return ShownColumns() + 1; }

private:
    // Runs `work` off the window's thread; false when the operator canceled it.
    bool Wait(const std::function<void(const TProgress& progress)>& work);
    [[nodiscard]] TSheetImport MapAndMark(const TSheetRows& rows, const TSheetLayout& layout,
                                          const TSheetDefaults& defaults,
                                          const TProgress& progress) const;
    // Rows with the layout found for them and their mapping, made together off the window's thread
    // and taken together.
    struct TLaidOut {
        TSheetRows Rows;
        TSheetLayout Layout;
        TSheetImport Sheet;
    };
    [[nodiscard]] TLaidOut LayOut(TSheetRows rows, const TProgress& progress) const;
    bool Read(QString text, char16_t separator);
    bool Remap(TSheetLayout layout, TSheetDefaults defaults);
    void Take(TLaidOut laidOut);
    void Filter();
    [[nodiscard]] const TSheetEntry& EntryAt(int row) const;
    [[nodiscard]] QString Cell(const TSheetEntry& entry, std::size_t column) const;

    QWidget* window_;
    bool canceled_ = false;
    formats::TSheetSource source_;
    TSheetDefaults defaults_;
    QStringList tipoCaptions_;
    char16_t separator_;
    std::vector<formats::TWorkbookSheet> sheets_;
    // The sheet shown: a workbook's sheet, or the text read again where a row is needed.
    TSheetRows rows_;
    TSheetRow header_; // the header's cells, kept for the column headings
    std::size_t sheetIndex_ = 0;
    TSheetLayout layout_;
    TSheetImport sheet_;
    std::string listText_;
    bool onlyProblemRows_ = false;
    std::vector<std::size_t> shownRows_; // indexes into sheet_.Rows, while onlyProblemRows_
};

} // namespace morvela::ui
