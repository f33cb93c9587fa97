// What the window tests and the benchmarks set before their QApplication exists.
#pragma once

namespace morvela::test {

// Qt's offscreen platform unless one is asked for explicitly (QT_QPA_PLATFORM=windows under
// Wine, xcb on a display), and Qt's own file dialog, which the modal driver answers, also where
// the program shows the system's (Windows): the road through the system's dialog is driven from
// outside, as an operator would.
void PrepareTestApplication();

} // namespace morvela::test
