// IMPORTAR PLANILHA: the preview of a spreadsheet's rows as record lines, the role of each
// column, the encoding and separator (each change re-reads at once) or a workbook's sheet, and
// IMPORTAR / CANCELAR.
// The sheet model reads; the window wires its choices to it.
#pragma once

#include "sheet.h"
#include "sheet_text.h"
#include "workbook.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace morvela::ui {

class TSheetModel;

// Cells copied from a spreadsheet (one row a line, tab between the cells): the clipboard's text,
// or nothing once the operator has been told the clipboard is empty.
std::optional<QString> ClipboardCells(QWidget* parent);

class TImportWindow final : public QDialog {
    Q_OBJECT
public:
    // A spreadsheet file, decoded, or a workbook's sheets; `defaults` are the main window's TIPO
    // and VERIFICA DIGITAL, `tipoCaptions` the captions of its TIPO items; `listText` the list the
    // rows go to, which they may not repeat.
    TImportWindow(QWidget* parent, formats::TSheetInput input, TSheetDefaults defaults,
                  const QStringList& tipoCaptions, std::string listText);

    // The rows as mapped when the window closed.
    [[nodiscard]] const TSheetImport& Sheet() const;
    // The operator canceled the sheet's first reading: the window is not to be shown.
    [[nodiscard]] bool Canceled() const;

    // The controls, named for the operator's tests.
    [[nodiscard]] QTableView* Table() const { return table_; }
    [[nodiscard]] QComboBox* EncodingBox() const { return encodingBox_; }
    [[nodiscard]] QComboBox* SeparatorBox() const { return separatorBox_; }
    [[nodiscard]] QComboBox* SheetBox() const { return sheetBox_; }
    [[nodiscard]] QComboBox* CpfFormBox() const { return cpfFormBox_; }
    [[nodiscard]] QComboBox* TipoBox() const { return tipoBox_; }
    [[nodiscard]] const std::vector<QComboBox*>& RoleBoxes() const { return roleBoxes_; }
    [[nodiscard]] QLabel* Counts() const { return counts_; }
    [[nodiscard]] QCheckBox* OnlyProblemsBox() const { return onlyProblemsBox_; }
    [[nodiscard]] QPushButton* ImportButton() const { return importButton_; }
    [[nodiscard]] QPushButton* PasteButton() const { return pasteButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Reread();
    void ShowCounts();
    void Paste();
    void ShowSourceChoices();
    void RoleChosen(std::size_t column, int index);
    void MakeRoleBoxes();
    void PlaceRoleBoxes();

    TSheetModel* model_;
    bool sizingColumns_ = false;
    QTableView* table_;
    QWidget* roleStrip_;
    std::vector<QComboBox*> roleBoxes_;
    QComboBox* encodingBox_;
    QComboBox* separatorBox_;
    QLabel* encodingLabel_;
    QLabel* separatorLabel_;
    QLabel* sheetLabel_;
    QComboBox* sheetBox_;
    QComboBox* cpfFormBox_;
    QLabel* tipoLabel_;
    QComboBox* tipoBox_;
    QCheckBox* onlyProblemsBox_;
    QLabel* counts_;
    QPushButton* importButton_;
    QPushButton* cancelButton_;
    QPushButton* pasteButton_;
};

} // namespace morvela::ui
