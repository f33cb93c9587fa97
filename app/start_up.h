// Start-up up to the event loop: the application's title and icon, Qt's words in the system's
// language, then Form1 created from its layout, placed on the desktop and shown.
// The benchmark's start-up figure runs the same steps.
#pragma once

#include <memory>

class QApplication;
class TForm1;

namespace morvela::app {

// Sets the global Form1 to the window it returns; the caller runs the event loop and clears it.
std::unique_ptr<TForm1> StartUp(QApplication& app);

} // namespace morvela::app
