// The program's message box for a message with more lines than a box can show: a heading, the
// lines in a scrolling list, and a closing text under them.
#pragma once

#include "message_dialog.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

class QPushButton;

namespace morvela::platform {

struct TMessageList {
    QString Heading;
    QStringList Lines; // one row each, never wrapped: the list scrolls sideways instead
    QString Closing;   // under the list; none when empty
};

// A box as ShowMessage's (the application title, OK as default and cancel button, no icon, centred
// on the screen) with the lines in a read-only list that scrolls once they pass what half the
// screen's height holds. A million lines open at once: every row is as high as the first and as
// wide as the widest of the lines measured (the first ones and the longest ones). Ctrl+C copies
// the whole message wherever the focus is.
class TMessageListBox final : public TMessageDialog {
    Q_OBJECT
public:
    TMessageListBox(QWidget* parent, TMessageList message);

    // The whole message, one line each: the heading, every line, the closing when there is one.
    [[nodiscard]] QString Text() const override;
    [[nodiscard]] QPushButton* OkButton() const { return ok_; }

private:
    TMessageList message_;
    QPushButton* ok_ = nullptr;
};

// TMessageListBox, waiting until the operator closes it. Without lines it is ShowMessage's box.
void ShowMessageList(QWidget* parent, const TMessageList& message);

// The object name of the list, for tests.
inline constexpr QLatin1String kMessageLinesName("morvela_message_lines");

} // namespace morvela::platform
