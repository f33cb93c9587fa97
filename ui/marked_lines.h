// F8 and Shift+F8: the caret to the next or the previous marked line of the list, from anywhere
// in the window, going round past either end.
#pragma once

#include "command_host.h"

#include <QObject>

namespace morvela::platform {
class TMemo;
} // namespace morvela::platform

namespace morvela::ui {

class TMarkedLineCommands final : public QObject {
    Q_OBJECT
public:
    // `listView`: where the caret goes.
    TMarkedLineCommands(const TCommandHost& host, platform::TMemo& listView);

    void GoToMarkedLine(bool forward);

private:
    platform::TListDocument& list_;
    platform::TMemo& listView_;
};

} // namespace morvela::ui
