// Start-up up to the event loop: the application's title and icon, Qt's words in the system's
// language, then the main window created from its layout, placed on the desktop and shown.
// The benchmark's start-up figure runs the same steps.
#pragma once

#include <memory>

class QApplication;
class TForm1;

namespace morvela::app {

// The shown main window; the caller runs the event loop.
std::unique_ptr<TForm1> StartUp(QApplication& app);

} // namespace morvela::app
