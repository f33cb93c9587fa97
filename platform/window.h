// Window-level behaviour: placement on the desktop.
#pragma once

class QWidget;

namespace morvela::platform {

// Centres the window's frame on the desktop that spans all monitors, never left of or above it.
void CenterOnDesktop(QWidget& window);

// Centres a box's frame on the screen of its owner, or on its own screen when it has none.
void CenterOnScreen(QWidget& box);

// Shows the main window in the state the system asked the starting program for: Windows hands
// every program a show request (maximised, minimised without activation, normal); other systems
// have none, and the window opens normally.
void ShowAsRequested(QWidget& window);

// Gives the keyboard back to the window under a box or dialog that just closed, as a window
// manager does for an owned window; the focus returns to the control that had it.
void ReturnActivation(QWidget* owner);

} // namespace morvela::platform
