// ABRIR AFD DO RELÓGIO: the clock's AFD read off the window's thread (a progress bar and
// CANCELAR meanwhile), then the clock's facts and warnings, A LISTA NO RELÓGIO, QUEM ESTÁ NO
// RELÓGIO, and ACRESCENTAR EXCLUSÕES for the people the operator ticks.
#pragma once

#include "afd_reconcile.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QThread;

namespace morvela::ui {

class TAfdWindow final : public QDialog {
    Q_OBJECT
public:
    enum class TOutcome { aoReading, aoShown, aoCancelled, aoUnreadable, aoNotAfd };

    // Starts reading the file at `path`; `list` is the list's text (Windows-1252, CR LF).
    TAfdWindow(QWidget* parent, QString path, std::string list, std::int64_t size);
    ~TAfdWindow() override;
    TAfdWindow(const TAfdWindow&) = delete;
    TAfdWindow& operator=(const TAfdWindow&) = delete;

    [[nodiscard]] TOutcome Outcome() const { return outcome_; }
    // The system's words, for aoUnreadable.
    [[nodiscard]] const QString& Error() const { return error_; }
    // The E lines of the ticked people, once ACRESCENTAR EXCLUSÕES closed the window.
    [[nodiscard]] const std::vector<std::string>& Exclusions() const { return exclusions_; }

    // The controls, named for the operator's tests.
    [[nodiscard]] QProgressBar* Progress() const { return progress_; }
    [[nodiscard]] QPushButton* CancelButton() const { return cancelButton_; }
    [[nodiscard]] QLabel* Facts() const { return facts_; }
    [[nodiscard]] QPlainTextEdit* Warnings() const { return warnings_; }
    [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }
    [[nodiscard]] QTableWidget* ListTable() const { return listTable_; }
    [[nodiscard]] QTableWidget* RosterTable() const { return rosterTable_; }
    [[nodiscard]] QLabel* RosterCount() const { return rosterCount_; }
    [[nodiscard]] QPlainTextEdit* History() const { return history_; }
    [[nodiscard]] QPushButton* ExclusionsButton() const { return exclusionsButton_; }
    [[nodiscard]] QPushButton* CloseButton() const { return closeButton_; }

private:
    void Read();
    void ShowProgress();
    void Finished();
    void ShowFile();
    void FillListTable();
    void FillRosterTable();
    void AddExclusions();
    [[nodiscard]] std::vector<std::size_t> TickedPeople() const;

    QString path_;
    std::string list_;
    std::int64_t size_;
    TOutcome outcome_ = TOutcome::aoReading;
    QString error_;
    std::vector<std::string> exclusions_;

    // Shared with the reading thread: written by it until it ends, read here after.
    std::atomic<bool> cancel_{false};
    std::atomic<std::int64_t> done_{0};
    std::optional<TAfdFile> file_;
    QString readError_;
    bool opened_ = false;
    std::unique_ptr<QThread> thread_;

    TRoster roster_;

    QStackedWidget* pages_;
    QProgressBar* progress_;
    QPushButton* cancelButton_;
    QLabel* facts_;
    QPlainTextEdit* warnings_;
    QTabWidget* tabs_;
    QTableWidget* listTable_;
    QLabel* rosterCount_;
    QTableWidget* rosterTable_;
    QPlainTextEdit* history_;
    QPushButton* exclusionsButton_;
    QPushButton* closeButton_;
};

} // namespace morvela::ui
