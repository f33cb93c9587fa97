// F1, and AJUDA in the list's menu: the operator's guide inside the program, in a window of its
// own beside the main one, with its sections as a contents list. The help button keeps its box.
#pragma once

#include "command_host.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

class QListWidget;
class QTextBrowser;

namespace morvela::ui {

class THelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent);

    [[nodiscard]] QListWidget& Contents() const { return *contents_; }
    [[nodiscard]] QTextBrowser& Guide() const { return *guide_; }
    // The guide scrolled so that section `index` of the contents starts at its top.
    void ShowSection(int index);

private:
    QListWidget* contents_;
    QTextBrowser* guide_;
};

class THelpCommand final : public QObject {
    Q_OBJECT
public:
    explicit THelpCommand(const TCommandHost& host);

    // Opens the guide, or brings it forward when it is open already.
    void Show();
    [[nodiscard]] THelpWindow* Window() const { return window_; }

private:
    QWidget& parent_;
    QPointer<THelpWindow> window_;
};

} // namespace morvela::ui
