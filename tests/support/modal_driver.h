// Answers the modal boxes and dialogs that a command opens, the way an operator would, while the
// command waits inside them. Each answer is given to the next modal window that appears.
#pragma once

#include "message_dialog.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

class QFileDialog;
class QProgressDialog;

namespace morvela::test {

// What an operator saw in a message box.
struct TSeenBox {
    QString Title;
    QString Text;
    platform::TMessageIcon Icon = platform::TMessageIcon::miNone;
    QStringList Buttons;
    bool ApplicationModal = false;
};

class TModalDriver {
public:
    using TAnswer = std::function<void(QWidget*)>;

    // `alreadyUp`: a modal window already answered by the test, which waits on it.
    explicit TModalDriver(QWidget* alreadyUp = nullptr);
    ~TModalDriver();
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    // Queue the answer for the next modal window.
    TModalDriver& Then(TAnswer answer);
    // One of the program's message boxes: record it and close it with `key` (Enter, Esc) or, for
    // 0, a click on its first button (OK, or the question's yes).
    TModalDriver& ThenBox(int key = 0);
    // A progress bar: `look` sees it, then its cancel button is clicked.
    TModalDriver& ThenCancelProgress(const std::function<void(QProgressDialog& dialog)>& look = {});
    // The save dialog: type `path` into the file name box, pick `fileType` (-1 keeps it) and
    // press Enter; an empty path cancels with Esc. What the dialog showed on opening is recorded.
    TModalDriver& ThenSaveAs(const QString& path, int fileType = -1);

    [[nodiscard]] bool AllAnswered() const { return answers_.empty(); }
    [[nodiscard]] const std::vector<TSeenBox>& Boxes() const { return boxes_; }
    // The file name box and the selected file type, as each save dialog opened.
    [[nodiscard]] const std::vector<std::pair<QString, QString>>& Dialogs() const {
        return dialogs_;
    }

private:
    void Poll();

    QTimer timer_;
    std::deque<TAnswer> answers_;
    QPointer<QWidget> answered_;
    std::vector<TSeenBox> boxes_;
    std::vector<std::pair<QString, QString>> dialogs_;
};

} // namespace morvela::test
