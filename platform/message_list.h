// The program's message box for a message with more lines than a box can show: a heading, the
// lines in a scrolling area, and a closing text under them.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

class QWidget;

namespace morvela::platform {

struct TMessageList {
    QString Heading;
    QStringList Lines; // each wraps within the area's width; none is ever left out
    QString Closing;   // under the area; none when empty
};

// The message box of ShowMessage (the application title, OK as default and cancel button, no
// icon), with the lines in a read-only area that scrolls once they pass twenty rows or half the
// screen's height. The box's text is the whole message, one line each, as a screen reader reads
// it and, on Windows, Qt's box copies it with Ctrl+C. Without lines it is ShowMessage's box.
void ShowMessageList(QWidget* parent, const TMessageList& message);

// The object name of the scrolling area, for tests.
inline constexpr QLatin1String kMessageLinesName("morvela_message_lines");

} // namespace morvela::platform
