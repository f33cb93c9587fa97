// The window tests and the benchmarks run on Qt's offscreen platform unless a platform is asked
// for explicitly (QT_QPA_PLATFORM=windows under Wine, xcb on a display).
#pragma once

namespace morvela::test {

// Call before the QApplication is created.
void PreferOffscreenPlatform();

} // namespace morvela::test
