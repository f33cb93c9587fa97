// CONFERIR COM O RELÓGIO: the clock's AFD, once read, shown as the clock's facts and warnings, A
// LISTA NO RELÓGIO, QUEM ESTÁ NO RELÓGIO, and ACRESCENTAR EXCLUSÕES for the people the operator
// ticks.
#pragma once

#include "afd_reconcile.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace morvela::ui {

class TAfdWindow final : public QDialog {
    Q_OBJECT
public:
    // `file` as read, `readError` the system's words when its reading stopped before its end;
    // `list` is the list's text (Windows-1252, CR LF).
    TAfdWindow(QWidget* parent, TAfdFile file, const QString& readError, std::string list);
    // The E lines of the ticked people, once ACRESCENTAR EXCLUSÕES closed the window.
    [[nodiscard]] const std::vector<std::string>& Exclusions() const { return exclusions_; }

    // The controls, named for the operator's tests.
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
    void ShowFile(const QString& readError);
    void FillListTable();
    void FillRosterTable();
    void AddExclusions();
    [[nodiscard]] std::vector<std::size_t> TickedPeople() const;

    TAfdFile file_;
    std::string list_;
    std::vector<std::string> exclusions_;
    TRoster roster_;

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
