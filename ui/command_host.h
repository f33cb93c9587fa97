// What the main window hands each of its commands: no command reaches into the window itself.
#pragma once

#include <functional>
#include <string_view>

class QAction;
class QKeySequence;
class QWidget;

namespace morvela::platform {
class TListDocument;
} // namespace morvela::platform

namespace morvela::ui {

// Adds a command of the window: its shortcut works anywhere in the window, its entry follows the
// standard edit actions in the list's context menu, and it runs through the program's error
// handling.
using TAddCommand = std::function<QAction*(std::string_view caption, const QKeySequence& shortcut,
                                           std::function<void()> command)>;

struct TCommandHost {
    // Boxes and dialogs open over it; the commands live as long as it does.
    QWidget& Window;
    platform::TListDocument& List;
    TAddCommand AddCommand;
};

} // namespace morvela::ui
