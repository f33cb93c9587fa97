// Ctrl+F: a find bar over the list's top right corner. Enter (or PRÓXIMA) selects the next line
// text that matches, Shift+Enter (or ANTERIOR) the one before, going round past either end;
// letters match whatever their case and accents; Esc closes the bar and gives the list the
// focus. Finding never changes the list or its undo.
#pragma once

#include "command_host.h"

#include <QFrame>
#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace morvela::ui {

// `text` with its letters' accents dropped and their case folded, as the bar compares them.
QString FoldedForFinding(const QString& text);

class TFindBar final : public QFrame {
    Q_OBJECT
public:
    TFindBar(QWidget& window, QPlainTextEdit& listView);

    // Shown over the list with its text selected, for a new search to be typed over it.
    void Open();
    // The next (or previous) match after (or before) the list's selection; a beep when none.
    bool Find(bool forward);
    [[nodiscard]] QLineEdit& Pattern() const { return *pattern_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close();
    void Place();

    QPlainTextEdit& listView_;
    QLineEdit* pattern_;
    QPushButton* previous_;
    QPushButton* next_;
};

class TFindCommand final : public QObject {
    Q_OBJECT
public:
    TFindCommand(const TCommandHost& host, QPlainTextEdit& listView);
    // Made at the first Ctrl+F: until then the window holds no hidden control.
    [[nodiscard]] TFindBar& Bar();

private:
    QWidget& window_;
    QPlainTextEdit& listView_;
    TFindBar* bar_ = nullptr;
};

} // namespace morvela::ui
