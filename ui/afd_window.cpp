/*
 * Shows what a clock's file says beside the operator's list and turns ticked people into exclusion
 * lines. The constructor builds the controls, connects them and ends with ShowFile, which replays
 * the file's changes into roster_. Both tables and AddExclusions work from that roster, so it must
 * be filled first. Ticked rows lead back to it through an index stored in the name cell. Accepting
 * the dialog leaves the lines in exclusions_; closing it otherwise leaves them empty.
 */
#include "afd_window.h"

#include "afd_messages.h"
#include "application.h"
#include "common_messages.h"
#include "text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvela::ui {
namespace {

using formats::FromCp1252;
using formats::MessageText;

// The name cell's index into roster_.People, which still identifies the person after the rows have
// been sorted.
constexpr int kPersonRole = Qt::UserRole + 1;
// The key that TSortItem compares in place of the visible text.
constexpr int kSortRole = Qt::UserRole + 2;

// A cell that sorts by its own key: dates by their value, not by the text "dd/mm/aaaa".
class TSortItem final : public QTableWidgetItem {
public:
    TSortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
        setData(kSortRole, key);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        // Keys that cannot be compared count as not less.
        return QVariant::compare(data(kSortRole), other.data(kSortRole)) == QPartialOrdering::Less;
    }
};

// The text is its own key, so such cells sort as strings, not as numbers.
QTableWidgetItem* Cell(const QString& text) {
    return new TSortItem(text, text);
}

// Fields of fixed width, largest unit first, make string order equal to time order. 5 March 2021
// at 08:07 with nsr 42 gives "2021-03-05 08:07 0000000042". The number at the end orders changes
// made within the same minute, and holds for up to ten digits.
QString TimeKey(const TAfdTime& time, std::uint64_t nsr) {
    return QStringLiteral("%1-%2-%3 %4:%5 %6")
        .arg(time.Year, 4, 10, QLatin1Char('0'))
        .arg(time.Month, 2, 10, QLatin1Char('0'))
        .arg(time.Day, 2, 10, QLatin1Char('0'))
        .arg(time.Hour, 2, 10, QLatin1Char('0'))
        .arg(time.Minute, 2, 10, QLatin1Char('0'))
        .arg(nsr, 10, 10, QLatin1Char('0'));
}

QTableWidget* MakeTable(QWidget* parent, const std::vector<std::string_view>& columns) {
    auto* table = new QTableWidget(parent);
    table->setColumnCount(static_cast<int>(columns.size()));
    QStringList headings;
    for (const std::string_view column : columns) {
        headings << MessageText(column);
    }
    table->setHorizontalHeaderLabels(headings);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This stops text editing only; check boxes in the cells can still be ticked.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The heading is there even when there are no lines, so callers decide on visibility from the
// lines and not from this text.
QString Lines(std::string_view heading, const std::vector<std::string>& lines) {
    QStringList texts{MessageText(heading)};
    for (const std::string& line : lines) {
        texts << MessageText(line);
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace

// rosterTable_ starts as null because its parent page is only created in the body.
TAfdWindow::TAfdWindow(QWidget* parent, TAfdFile file, const QString& readError, std::string list)
    : QDialog(parent), file_(std::move(file)), list_(std::move(list)), facts_(new QLabel(this)),
      warnings_(new QPlainTextEdit(this)), tabs_(new QTabWidget(this)),
      listTable_(MakeTable(this, {kLineColumn, kRecordColumn, kOnClockColumn})),
      rosterCount_(new QLabel(this)), rosterTable_(nullptr), history_(new QPlainTextEdit(this)),
      exclusionsButton_(new QPushButton(MessageText(kAddExclusionsButton), this)),
      closeButton_(new QPushButton(MessageText(kCloseButton), this)) {
    setWindowTitle(MessageText(kCheckClockCaption));
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warnings_->setReadOnly(true);
    warnings_->setMaximumHeight(110);
    layout->addWidget(facts_);
    layout->addWidget(warnings_);
    tabs_->addTab(listTable_, MessageText(kListOnClockHeading));
    auto* rosterPage = new QWidget(this);
    auto* rosterLayout = new QVBoxLayout(rosterPage);
    rosterTable_ = MakeTable(
        rosterPage, {kNomeColumn, kPisColumn, kSinceColumn, kChangedColumn, kOnListColumn});
    history_->setReadOnly(true);
    history_->setMaximumHeight(90);
    rosterLayout->addWidget(rosterCount_);
    rosterLayout->addWidget(rosterTable_, 1);
    rosterLayout->addWidget(history_);
    tabs_->addTab(rosterPage, MessageText(kWhoIsOnClockHeading));
    layout->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exclusionsButton_);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);

    // Nobody is ticked at first; the itemChanged handler below enables the button.
    exclusionsButton_->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so Enter pressed in a table could otherwise
    // trigger one.
    exclusionsButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(exclusionsButton_, &QPushButton::clicked, this,
            [this] { platform::Guarded(this, [this] { AddExclusions(); }); });
    // Counts the ticks afresh at each change, so removing the last tick disables the button again.
    connect(rosterTable_, &QTableWidget::itemChanged, this,
            [this] { exclusionsButton_->setEnabled(!TickedPeople().empty()); });
    resize(900, 600);
    // Comes last because it fills controls that must all exist by now.
    ShowFile(readError);
}

void TAfdWindow::ShowFile(const QString& readError) {
    const TAfdFile& file = file_;
    // Must precede the history notes and both tables, which read roster_.
    roster_ = ReplayChanges(file.Changes, file.NamesPeopleByCpf());
    facts_->setText(MessageText(AfdFacts(file)));
    std::vector<std::string> warnings = AfdWarnings(file);
    QString warningText = Lines(kWarningsHeading, warnings);
    // A file that was cut short is still shown as far as it was read, with the system's words
    // below the warnings. The box therefore appears for a read error even when there are no other
    // warnings.
    if (!readError.isEmpty()) {
        warningText += QLatin1Char('\n') + MessageText(kReadErrorMessage) + readError;
    }
    warnings_->setPlainText(warningText);
    warnings_->setVisible(!warnings.empty() || !readError.isEmpty());
    const std::vector<std::string> history = HistoryNotes(roster_);
    history_->setPlainText(Lines(kHistoryHeading, history));
    history_->setVisible(!history.empty());
    // The people are identified by CPF or by PIS depending on the file, so the heading made in the
    // constructor is replaced to match.
    rosterTable_->horizontalHeaderItem(1)->setText(
        MessageText(file.NamesPeopleByCpf() ? kCpfColumn : kPisColumn));
    FillListTable();
    FillRosterTable();
    listTable_->setFocus(Qt::OtherFocusReason);
}

// One row per verdict, in the order ReconcileList returns them; sorting is not enabled on this
// table.
void TAfdWindow::FillListTable() {
    const std::vector<TListLineVerdict> verdicts =
        ReconcileList(list_, roster_, file_.NamesPeopleByCpf());
    listTable_->setRowCount(static_cast<int>(verdicts.size()));
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        const int row = static_cast<int>(i);
        listTable_->setItem(row, 0, Cell(QString::number(verdicts[i].Line)));
        listTable_->setItem(row, 1, Cell(FromCp1252(verdicts[i].Record)));
        listTable_->setItem(row, 2, Cell(MessageText(ClockVerdictText(verdicts[i]))));
    }
    listTable_->resizeColumnsToContents();
}

void TAfdWindow::FillRosterTable() {
    const bool byCpf = file_.NamesPeopleByCpf();
    const std::vector<bool> onTheList = OnTheList(roster_, list_, byCpf);
    // Setting cells and check states raises itemChanged, and its handler walks the whole table.
    // The blocker silences only the table's own signals until the method returns; its display
    // still updates.
    const QSignalBlocker blocker(rosterTable_);
    // With sorting on, a row could move as soon as its name is set, and the remaining cells would
    // land in another person's row.
    rosterTable_->setSortingEnabled(false);
    rosterTable_->setRowCount(static_cast<int>(roster_.People.size()));
    std::size_t offList = 0;
    for (std::size_t i = 0; i < roster_.People.size(); ++i) {
        const TRosterPerson& person = roster_.People[i];
        const int row = static_cast<int>(i);
        QTableWidgetItem* nome = Cell(FromCp1252(person.Nome));
        nome->setFlags(nome->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only in a cell that has a check state.
        nome->setCheckState(Qt::Unchecked);
        nome->setData(kPersonRole, QVariant::fromValue(i));
        rosterTable_->setItem(row, 0, nome);
        rosterTable_->setItem(row, 1, Cell(FromCp1252(person.Field)));
        rosterTable_->setItem(row, 2,
                              new TSortItem(MessageText(AfdTimeText(person.Since)),
                                            TimeKey(person.Since, person.SinceNsr)));
        rosterTable_->setItem(row, 3,
                              new TSortItem(MessageText(AfdTimeText(person.Changed)),
                                            TimeKey(person.Changed, person.ChangedNsr)));
        // onTheList runs parallel to roster_.People, so the same index serves both.
        rosterTable_->setItem(row, 4, Cell(MessageText(onTheList[i] ? kYes : kOffListMark)));
        // Counts the people missing from the list: with 40 on the clock and 37 of them listed, it
        // ends at 3.
        offList += onTheList[i] ? 0U : 1U;
    }
    rosterTable_->setSortingEnabled(true);
    rosterTable_->sortByColumn(0, Qt::AscendingOrder);
    rosterTable_->resizeColumnsToContents();
    rosterCount_->setText(MessageText(RosterCountText(roster_.People.size(), offList)));
}

// Returns indices into roster_.People in the order the rows are displayed. If the first and third
// rows are ticked and hold indices 5 and 1, the result is 5, 1.
std::vector<std::size_t> TAfdWindow::TickedPeople() const {
    std::vector<std::size_t> people;
    for (int row = 0; row < rosterTable_->rowCount(); ++row) {
        const QTableWidgetItem* nome = rosterTable_->item(row, 0);
        if (nome != nullptr && nome->checkState() == Qt::Checked) {
            people.push_back(nome->data(kPersonRole).value<std::size_t>());
        }
    }
    return people;
}

void TAfdWindow::AddExclusions() {
    std::vector<TRosterPerson> chosen;
    for (const std::size_t i : TickedPeople()) {
        chosen.push_back(roster_.People[i]);
    }
    // Stored before accept() so that the lines are ready when the caller sees the dialog close. If
    // building them throws, accept() is not reached and the window stays open with its ticks.
    exclusions_ = ExclusionLines(chosen, list_, file_.NamesPeopleByCpf());
    accept();
}

} // namespace morvela::ui
