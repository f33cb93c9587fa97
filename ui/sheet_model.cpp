#include "sheet_model.h"

#include "Unit1_layout.h"
#include "messages.h"
#include "text.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace morvela::ui {
namespace {

const QColor kProblemBackground(255, 214, 214);
const QColor kWarningBackground(255, 246, 196);
const QColor kIgnoredText(128, 128, 128);

bool HasProblemIn(const TSheetEntry& entry, TColumnRole role) {
    return std::any_of(entry.Problems.begin(), entry.Problems.end(),
                       [role](const TCellProblem& problem) { return problem.Column == role; });
}

QString FromCell(const TSheetCell& cell) {
    return QString(reinterpret_cast<const QChar*>(cell.data()), static_cast<qsizetype>(cell.size()))
        .trimmed();
}

} // namespace

void TSheetModel::Show(const std::vector<TSheetRow>& rows, const TSheetLayout& layout,
                       const TSheetImport& sheet) {
    beginResetModel();
    rows_ = &rows;
    layout_ = &layout;
    sheet_ = &sheet;
    endResetModel();
}

int TSheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || sheet_ == nullptr ? 0 : static_cast<int>(sheet_->Rows.size());
}

int TSheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || layout_ == nullptr ? 0 : RecordColumn() + 1;
}

QString TSheetModel::Status(const TSheetEntry& entry) const {
    QStringList texts;
    for (const TCellProblem& problem : entry.Problems) {
        texts << platform::MessageText(ProblemText(problem));
    }
    if (texts.isEmpty()) {
        return platform::MessageText(PisWarning(entry.Pis));
    }
    return texts.join(QStringLiteral("; "));
}

// A field shows the value it will get; a cell it refuses, or a column left out, shows as it is.
QString TSheetModel::Cell(const TSheetEntry& entry, int column) const {
    const TSheetRow& row = (*rows_)[entry.RowNumber - 1];
    const TColumnRole role = layout_->Roles[static_cast<std::size_t>(column)];
    if (role == TColumnRole::crIgnorar || role == TColumnRole::crCpf || HasProblemIn(entry, role)) {
        return static_cast<std::size_t>(column) < row.size()
                   ? FromCell(row[static_cast<std::size_t>(column)])
                   : QString();
    }
    switch (role) {
    case TColumnRole::crNome:
        return platform::FromCp1252(entry.Entry.Nome);
    case TColumnRole::crPis:
        return platform::FromCp1252(entry.Entry.Pis);
    case TColumnRole::crMatricula:
        return platform::FromCp1252(entry.Entry.Matricula);
    case TColumnRole::crTipo:
        return ControlLayout(QStringLiteral("RadioGroup1"))
            .Items.value(static_cast<int>(entry.Entry.Tipo));
    case TColumnRole::crVerificaDigital:
        return platform::MessageText(entry.Entry.VerificaDigital ? kYes : kNo);
    case TColumnRole::crCpf: // what it gives shows in the PIS column and the record
    case TColumnRole::crIgnorar:
        break;
    }
    return {};
}

QVariant TSheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || sheet_ == nullptr) {
        return {};
    }
    const TSheetEntry& entry = sheet_->Rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == StatusColumn()) {
            return Status(entry);
        }
        if (column == RecordColumn()) {
            return entry.Importable() ? platform::FromCp1252(BuildRecordLine(entry.Entry))
                                      : QString();
        }
        return Cell(entry, column);
    }
    if (role == Qt::BackgroundRole) {
        if (!entry.Importable()) {
            return QBrush(kProblemBackground);
        }
        if (entry.Pis.Problem != TPisProblem::ppNone) {
            return QBrush(kWarningBackground);
        }
    }
    if (role == Qt::ForegroundRole && column < StatusColumn() &&
        layout_->Roles[static_cast<std::size_t>(column)] == TColumnRole::crIgnorar) {
        return QBrush(kIgnoredText);
    }
    return {};
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || layout_ == nullptr) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        return static_cast<qulonglong>(sheet_->Rows[static_cast<std::size_t>(section)].RowNumber);
    }
    if (section == StatusColumn()) {
        return platform::MessageText(kStatusHeading);
    }
    if (section == RecordColumn()) {
        return platform::MessageText(kRecordHeading);
    }
    const auto column = static_cast<std::size_t>(section);
    if (layout_->HasHeader && !rows_->empty() && column < rows_->front().size()) {
        return FromCell(rows_->front()[column]);
    }
    return platform::MessageText(kColumnHeading) + QString::number(section + 1);
}

} // namespace morvela::ui
