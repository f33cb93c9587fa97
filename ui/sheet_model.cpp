#include "sheet_model.h"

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

// A cell as shown: no longer than the longest field, so that a huge cell is never laid out whole
// (the row's problem says it is too long).
QString FromCell(const TSheetCell& cell) {
    constexpr std::size_t kShownLength = kNomeLength;
    const bool cut = cell.size() > kShownLength;
    QString text(reinterpret_cast<const QChar*>(cell.data()),
                 static_cast<qsizetype>(cut ? kShownLength : cell.size()));
    if (cut) {
        text += QChar(0x2026);
    }
    return text.trimmed();
}

} // namespace

TSheetModel::TSheetModel(platform::TSheetInput input, TSheetDefaults defaults,
                         QStringList tipoCaptions, std::string listText, QObject* parent)
    : QAbstractTableModel(parent), defaults_(defaults), tipoCaptions_(std::move(tipoCaptions)),
      separator_(kSheetSeparators.front()), listText_(std::move(listText)) {
    if (auto* workbook = std::get_if<platform::TWorkbook>(&input)) {
        sheets_ = std::move(workbook->Sheets);
        SetSheetRows();
        return;
    }
    source_ = std::move(std::get<platform::TSheetSource>(input));
    separator_ = DetectSeparator(platform::View(source_.Text));
    Read();
}

QStringList TSheetModel::SheetNames() const {
    QStringList names;
    for (const platform::TWorkbookSheet& sheet : sheets_) {
        names << sheet.Name;
    }
    return names;
}

void TSheetModel::SetSheet(std::size_t index) {
    beginResetModel();
    sheetIndex_ = index;
    SetSheetRows();
    endResetModel();
}

void TSheetModel::SetEncoding(platform::TTextEncoding encoding) {
    beginResetModel();
    source_.Encoding = encoding;
    source_.Text = platform::DecodeSheet(source_.Bytes, encoding);
    Read();
    endResetModel();
}

void TSheetModel::SetSeparator(char16_t separator) {
    beginResetModel();
    separator_ = separator;
    Read();
    endResetModel();
}

void TSheetModel::SetText(QString text, char16_t separator) {
    beginResetModel();
    source_.Bytes.clear();
    source_.Text = std::move(text);
    sheets_.clear();
    sheetIndex_ = 0;
    separator_ = separator;
    Read();
    endResetModel();
}

void TSheetModel::SetRole(std::size_t column, TColumnRole role) {
    beginResetModel();
    for (TColumnRole& other : layout_.Roles) {
        if (role != TColumnRole::crIgnorar && other == role) {
            other = TColumnRole::crIgnorar;
        }
    }
    layout_.Roles[column] = role;
    Map();
    endResetModel();
}

void TSheetModel::SetCpfForm(TPisForm form) {
    beginResetModel();
    defaults_.CpfForm = form;
    Map();
    endResetModel();
}

void TSheetModel::SetOnlyProblemRows(bool only) {
    beginResetModel();
    onlyProblemRows_ = only;
    Filter();
    endResetModel();
}

void TSheetModel::Read() {
    rows_ = TSheetRows(platform::View(source_.Text), separator_);
    FindLayout();
}

void TSheetModel::SetSheetRows() {
    const TSheetText& text = sheets_[sheetIndex_].Text;
    rows_ = TSheetRows(text.Rows, text.Problems, text.Fractions);
    FindLayout();
}

void TSheetModel::FindLayout() {
    layout_ = FindSheetLayout(rows_);
    header_ = layout_.HasHeader ? rows_.Row(0) : TSheetRow();
    Map();
}

void TSheetModel::Map() {
    sheet_ = MapSheet(rows_, layout_, defaults_);
    MarkDuplicates(sheet_, listText_);
    Filter();
}

void TSheetModel::Filter() {
    shownRows_.clear();
    if (!onlyProblemRows_) {
        return;
    }
    for (std::size_t i = 0; i < sheet_.Rows.size(); ++i) {
        const TSheetEntry& entry = sheet_.Rows[i];
        if (!entry.Importable() || entry.HasWarning()) {
            shownRows_.push_back(i);
        }
    }
}

const TSheetEntry& TSheetModel::EntryAt(int row) const {
    const auto at = static_cast<std::size_t>(row);
    return sheet_.Rows[onlyProblemRows_ ? shownRows_[at] : at];
}

std::vector<TRowReadProblem> TSheetModel::HeaderProblems() const {
    std::vector<TRowReadProblem> problems;
    for (const TRowReadProblem& problem : rows_.Problems()) {
        if (layout_.HasHeader && problem.Row == 1) {
            problems.push_back(problem);
        }
    }
    return problems;
}

int TSheetModel::ShownColumns() const {
    return static_cast<int>(std::min(layout_.Roles.size(), kShownColumns));
}

int TSheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid()
               ? 0
               : static_cast<int>(onlyProblemRows_ ? shownRows_.size() : sheet_.Rows.size());
}

int TSheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecordColumn() + 1;
}

// A field shows the value it will get; a cell it refuses, or a column left out, shows as it is.
QString TSheetModel::Cell(const TSheetEntry& entry, std::size_t at) const {
    const TSheetRow& row = rows_.Row(entry.RowNumber - 1);
    const TColumnRole role = layout_.Roles[at];
    if (role == TColumnRole::crIgnorar || role == TColumnRole::crCpf || HasProblemIn(entry, role)) {
        return at < row.size() ? FromCell(row[at]) : QString();
    }
    switch (role) {
    case TColumnRole::crNome:
        return platform::FromCp1252(entry.Entry.Nome);
    case TColumnRole::crPis:
        return platform::FromCp1252(entry.Entry.Pis);
    case TColumnRole::crMatricula:
        return platform::FromCp1252(entry.Entry.Matricula);
    case TColumnRole::crTipo:
        return tipoCaptions_.value(static_cast<int>(entry.Entry.Tipo));
    case TColumnRole::crVerificaDigital:
        return platform::MessageText(entry.Entry.VerificaDigital ? kYes : kNo);
    case TColumnRole::crCpf: // what it gives shows in the PIS column and the record
    case TColumnRole::crIgnorar:
        break;
    }
    return {};
}

QVariant TSheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const TSheetEntry& entry = EntryAt(index.row());
    const int column = index.column();
    const bool isSheetColumn = column != kStatusColumn && column != RecordColumn();
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && column == kStatusColumn)) {
        if (column == kStatusColumn) {
            return platform::MessageText(RowStatusText(entry));
        }
        if (column == RecordColumn()) {
            return entry.Importable() ? platform::FromCp1252(BuildRecordLine(entry.Entry))
                                      : QString();
        }
        return Cell(entry, static_cast<std::size_t>(column - 1));
    }
    if (role == Qt::BackgroundRole) {
        if (!entry.Importable()) {
            return QBrush(kProblemBackground);
        }
        if (entry.HasWarning()) {
            return QBrush(kWarningBackground);
        }
    }
    if (role == Qt::ForegroundRole && isSheetColumn &&
        layout_.Roles[static_cast<std::size_t>(column - 1)] == TColumnRole::crIgnorar) {
        return QBrush(kIgnoredText);
    }
    return {};
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        return static_cast<qulonglong>(EntryAt(section).RowNumber);
    }
    if (section == kStatusColumn) {
        return platform::MessageText(kStatusHeading);
    }
    if (section == RecordColumn()) {
        return platform::MessageText(kRecordHeading);
    }
    const auto column = static_cast<std::size_t>(section - 1);
    if (column < header_.size()) {
        return FromCell(header_[column]);
    }
    return platform::MessageText(kColumnHeading) + QString::number(column + 1);
}

} // namespace morvela::ui
