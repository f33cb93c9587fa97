/*
 * Holds a spreadsheet's rows, the role of each column and the entries mapped from them, and shows
 * them as a Qt table between a status column and the finished record line. A change of source or
 * mapping is worked out in Wait, apart from the members, which are replaced inside a model reset
 * once the work is done, so a canceled change leaves the table as it was. New text, another
 * separator or another sheet is laid out from scratch through LayOut and Take; a role or a default
 * maps the same rows again through Remap.
 */
#include "sheet_model.h"

#include "common_messages.h"
#include "sheet_messages.h"
#include "text.h"
#include "wait_progress.h"

#include <QBrush>
#include <QColor>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace morvela::ui {
namespace {

// A row that cannot be imported is red, one that can but carries a warning is yellow, and the
// cells of an ignored column have grey text.
const QColor kProblemBackground(255, 214, 214);
const QColor kWarningBackground(255, 246, 196);
const QColor kIgnoredText(128, 128, 128);

// Problems name the role of a cell and not its position, so the caller asks with the role of the
// column being drawn.
bool HasProblemIn(const TSheetEntry& entry, TColumnRole role) {
    return std::any_of(entry.Problems.begin(), entry.Problems.end(),
                       [role](const TCellProblem& problem) { return problem.Column == role; });
}

// A cell as shown: no longer than the longest field, so that a huge cell is never laid out whole.
QString FromCell(const TSheetCell& cell) {
    // The cut is made before the QString is built, so the characters beyond it are not even
    // copied. An ellipsis marks a cell that was cut.
    constexpr std::size_t kShownLength = kNomeLength;
    const bool cut = cell.size() > kShownLength;
    QString text(reinterpret_cast<const QChar*>(cell.data()),
                 static_cast<qsizetype>(cut ? kShownLength : cell.size()));
    if (cut) {
        text += QChar(0x2026);
    }
    return text.trimmed();
}

// The steps of making the rows, each a share of the one progress bar.
TProgress Share(const TProgress& progress, double from, double to) {
    // Shares nest. With an outer share of 0.4 to 1 and an inner one of 0 to 0.5, work half done
    // reports 250 of 1000 to the outer share, which reports about 550. A total of zero stays at
    // the start of the share. The progress is held by reference and must outlive the returned
    // function; its answer is passed back unchanged.
    constexpr std::int64_t kSteps = 1000;
    return [&progress, from, to](std::int64_t done, std::int64_t total) {
        const double fraction =
            total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0;
        return progress(static_cast<std::int64_t>((from + (to - from) * fraction) *
                                                  static_cast<double>(kSteps)),
                        kSteps);
    };
}

} // namespace

TSheetModel::TSheetModel(formats::TSheetInput input, TSheetDefaults defaults,
                         QStringList tipoCaptions, std::string listText, QWidget* window)
    : QAbstractTableModel(window), window_(window), defaults_(std::move(defaults)),
      tipoCaptions_(std::move(tipoCaptions)), separator_(kSheetSeparators.front()),
      listText_(std::move(listText)) {
    // A workbook starts on its first sheet and leaves source_ without text or bytes. A text source
    // keeps its bytes, which SetEncoding needs to decode again.
    if (auto* workbook = std::get_if<formats::TWorkbook>(&input)) {
        sheets_ = std::move(workbook->Sheets);
        canceled_ = !SetSheet(0);
        return;
    }
    auto& source = std::get<formats::TSheetSource>(input);
    source_.Bytes = std::move(source.Bytes);
    source_.Encoding = source.Encoding;
    // Detected in a statement of its own because the next one moves the text away, and the order
    // in which a call's arguments are evaluated is not fixed.
    const char16_t separator = DetectSeparator(formats::View(source.Text));
    canceled_ = !Read(std::move(source.Text), separator);
}

QStringList TSheetModel::SheetNames() const {
    QStringList names;
    for (const formats::TWorkbookSheet& sheet : sheets_) {
        names << sheet.Name;
    }
    return names;
}

// The index must be below the number of sheets. The new layout is built in a local, so sheetIndex_
// and the rows change together or not at all.
bool TSheetModel::SetSheet(std::size_t index) {
    const TSheetText& text = sheets_[index].Text;
    TLaidOut laidOut;
    if (!Wait([&](const TProgress& progress) {
            laidOut = LayOut(TSheetRows(text.Rows, text.Problems, text.Fractions), progress);
        })) {
        return false;
    }
    beginResetModel();
    sheetIndex_ = index;
    Take(std::move(laidOut));
    endResetModel();
    return true;
}

bool TSheetModel::SetEncoding(formats::TTextEncoding encoding) {
    // Decodes the original bytes and not the text on show, so trying a wrong encoding loses
    // nothing. The current separator is kept, not detected again, and the encoding is recorded
    // only after the reading succeeds.
    if (!Read(formats::DecodeSheet(source_.Bytes, encoding), separator_)) {
        return false;
    }
    source_.Encoding = encoding;
    return true;
}

bool TSheetModel::SetSeparator(char16_t separator) {
    return Read(source_.Text, separator);
}

bool TSheetModel::SetText(QString text, char16_t separator) {
    if (!Read(std::move(text), separator)) {
        return false;
    }
    // The earlier file or workbook is forgotten only once the new text has been taken in; after a
    // canceled paste its bytes and sheets are still there to choose from.
    source_.Bytes.clear();
    sheets_.clear();
    sheetIndex_ = 0;
    return true;
}

bool TSheetModel::SetRole(std::size_t column, TColumnRole role) {
    TSheetLayout layout = layout_;
    // A role other than crIgnorar belongs to one column at a time. If column 2 holds crNome and
    // column 0 is given it, column 2 falls back to crIgnorar. The loop may clear the chosen column
    // too, so its role is set afterwards.
    for (TColumnRole& other : layout.Roles) {
        if (role != TColumnRole::crIgnorar && other == role) {
            other = TColumnRole::crIgnorar;
        }
    }
    layout.Roles[column] = role;
    return Remap(std::move(layout), defaults_);
}

bool TSheetModel::SetCpfForm(TPisForm form) {
    // Changes a copy, so defaults_ keeps the old form if the operator cancels the mapping. SetTipo
    // works the same way.
    TSheetDefaults defaults = defaults_;
    defaults.CpfForm = form;
    return Remap(layout_, defaults);
}

bool TSheetModel::SetTipo(TEntryOperation tipo) {
    TSheetDefaults defaults = defaults_;
    defaults.Tipo = tipo;
    return Remap(layout_, defaults);
}

void TSheetModel::SetOnlyProblemRows(bool only) {
    // The rows are already mapped, so there is nothing to wait for, but the row count changes and
    // the views must be told through a reset.
    beginResetModel();
    onlyProblemRows_ = only;
    Filter();
    endResetModel();
}

bool TSheetModel::Wait(const std::function<void(const TProgress& progress)>& work) {
    // Before the window shows, the progress bar stands over the window it was opened from.
    QWidget* parent = window_->isVisible() ? window_ : window_->parentWidget();
    // The work fills its caller's locals by reference, so even after a cancel it has to end before
    // this returns; ocWaitForIt asks for that. It may read the model's members but not change
    // them, which is left to the callers afterwards.
    return platform::RunOffTheWindowThread(
        parent, {formats::MessageText(kReadingSheetMessage), formats::MessageText(kCancelButton)},
        work, ShowProgressAfter, platform::TOnCancel::ocWaitForIt);
}

TSheetImport TSheetModel::MapAndMark(const TSheetRows& rows, const TSheetLayout& layout,
                                     const TSheetDefaults& defaults,
                                     const TProgress& progress) const {
    // Duplicates are looked for among the mapped entries and against the list's text, so the
    // mapping comes first. Each step gets half of the progress.
    TSheetImport sheet = MapSheet(rows, layout, defaults, Share(progress, 0, 0.5));
    MarkDuplicates(sheet, listText_, Share(progress, 0.5, 1));
    return sheet;
}

TSheetModel::TLaidOut TSheetModel::LayOut(TSheetRows rows, const TProgress& progress) const {
    // The rows are moved into the result first, and the layout and the mapping are then made from
    // the rows in their new place, not from the emptied parameter.
    TLaidOut laidOut{std::move(rows), {}, {}};
    laidOut.Layout = FindSheetLayout(laidOut.Rows);
    laidOut.Sheet = MapAndMark(laidOut.Rows, laidOut.Layout, defaults_, progress);
    return laidOut;
}

bool TSheetModel::Read(QString text, char16_t separator) {
    TLaidOut laidOut;
    if (!Wait([&](const TProgress& progress) {
            laidOut = LayOut(TSheetRows(formats::View(text), separator, Share(progress, 0, 0.4)),
                             Share(progress, 0.4, 1));
        })) {
        return false;
    }
    // The text, the separator and the rows made from them are replaced within one reset, so no
    // view asks for a cell while they disagree.
    beginResetModel();
    source_.Text = std::move(text); // a QString moves without moving its characters
    separator_ = separator;
    Take(std::move(laidOut));
    endResetModel();
    return true;
}

bool TSheetModel::Remap(TSheetLayout layout, TSheetDefaults defaults) {
    TSheetImport sheet;
    if (!Wait([&](const TProgress& progress) {
            sheet = MapAndMark(rows_, layout, defaults, progress);
        })) {
        return false;
    }
    // rows_ and header_ stay as they are, because the callers alter roles or defaults and leave
    // the layout's HasHeader alone.
    beginResetModel();
    layout_ = std::move(layout);
    defaults_ = std::move(defaults);
    sheet_ = std::move(sheet);
    Filter();
    endResetModel();
    return true;
}

// Must run inside a model reset. The order matters: the header is read from the new rows under the
// new layout, and Filter goes through the new sheet_.
void TSheetModel::Take(TLaidOut laidOut) {
    rows_ = std::move(laidOut.Rows);
    layout_ = std::move(laidOut.Layout);
    header_ = layout_.HasHeader ? rows_.Row(0) : TSheetRow();
    sheet_ = std::move(laidOut.Sheet);
    Filter();
}

void TSheetModel::Filter() {
    // Left empty when all rows are shown, since EntryAt then uses the row number directly. With
    // the filter on and problems in entries 1 and 3 it holds {1, 3}, so table row 1 is entry 3.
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
        // Problem rows count from 1, so row 1 here is the Row(0) that Take keeps as the header.
        if (layout_.HasHeader && problem.Row == 1) {
            problems.push_back(problem);
        }
    }
    return problems;
}

int TSheetModel::ShownColumns() const {
    // Columns beyond kShownColumns keep their roles in layout_ but get no column in the table.
    return static_cast<int>(std::min(layout_.Roles.size(), kShownColumns));
}

int TSheetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children, so Qt expects 0 for
    // them; columnCount answers alike.
    return parent.isValid()
               ? 0
               : static_cast<int>(onlyProblemRows_ ? shownRows_.size() : sheet_.Rows.size());
}

int TSheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecordColumn() + 1;
}

// A field shows the value it will get; a cell it refuses, or a column left out, shows as it is.
QString TSheetModel::Cell(const TSheetEntry& entry, std::size_t at) const {
    // RowNumber counts from 1 and Row from 0. A row can be shorter than the layout, so the raw
    // cell is fetched only after checking the row's size.
    const TSheetRow& row = rows_.Row(entry.RowNumber - 1);
    const TColumnRole role = layout_.Roles[at];
    if (role == TColumnRole::crIgnorar || role == TColumnRole::crCpf || HasProblemIn(entry, role)) {
        return at < row.size() ? FromCell(row[at]) : QString();
    }
    switch (role) {
    case TColumnRole::crNome:
        return formats::FromCp1252(entry.Entry.Nome);
    case TColumnRole::crPis:
        return formats::FromCp1252(entry.Entry.Pis);
    case TColumnRole::crMatricula:
        return formats::FromCp1252(entry.Entry.Matricula);
    case TColumnRole::crTipo:
        // The captions must stand in the order of TEntryOperation's values; value() gives an empty
        // string for an index outside the list.
        return tipoCaptions_.value(static_cast<int>(entry.Entry.Tipo));
    case TColumnRole::crVerificaDigital:
        return formats::MessageText(entry.Entry.VerificaDigital ? kYes : kNo);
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
            return formats::MessageText(RowStatusText(entry));
        }
        if (column == RecordColumn()) {
            return entry.Importable() ? formats::FromCp1252(BuildRecordLine(entry.Entry))
                                      : QString();
        }
        return Cell(entry, static_cast<std::size_t>(column - 1));
    }
    if (role == Qt::BackgroundRole) {
        // Tested before the warning, so a row with both shows as a problem. A row with neither
        // falls through to the empty answer and keeps the view's own background.
        if (!entry.Importable()) {
            return QBrush(kProblemBackground);
        }
        if (entry.HasWarning()) {
            return QBrush(kWarningBackground);
        }
    }
    // Table column 1 is the sheet's column 0, hence the subtraction. isSheetColumn is tested first
    // so that the status and record columns do not index the roles.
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
        // The row's number in the spreadsheet and not its place in the table, so the operator can
        // find it there even while the filter hides other rows.
        return qulonglong{EntryAt(section).RowNumber};
    }
    if (section == kStatusColumn) {
        return formats::MessageText(kStatusHeading);
    }
    if (section == RecordColumn()) {
        return formats::MessageText(kRecordHeading);
    }
    const auto column = static_cast<std::size_t>(section - 1);
    // Without a header, or with one shorter than the sheet, the column is named by its number
    // counted from 1: index 2 becomes 3.
    if (column < header_.size()) {
        return FromCell(header_[column]);
    }
    return formats::MessageText(kColumnHeading) + QString::number(column + 1);
}

} // namespace morvela::ui
