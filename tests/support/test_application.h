// What the window tests and the benchmarks set before their QApplication exists.
#pragma once

namespace morvela::test {

// On Windows the system's own platform, as the program gets it. Elsewhere Qt's offscreen
// platform unless one is asked for (QT_QPA_PLATFORM=xcb on a display). And Qt's own file dialog,
// which the modal driver answers, also where the program shows the system's (Windows): the road
// through the system's dialog is driven from outside, as an operator would.
void PrepareTestApplication();

} // namespace morvela::test
