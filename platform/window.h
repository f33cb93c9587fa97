// Window-level behaviour: placement on the desktop.
#pragma once

class QWidget;

namespace morvela::platform {

// Centres the window's frame on the desktop that spans all monitors, never left of or above it.
void CenterOnDesktop(QWidget& window);

} // namespace morvela::platform
