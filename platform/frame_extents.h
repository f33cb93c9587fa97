// Placing a window by its outer frame, also before the window is first shown.
#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

namespace morvela::platform {

// Moves `window` so that the top-left corner of its outer frame is where `place` puts a frame of
// the size given. The frame is the one the window system gives the window; before the first show
// an X11 window has none yet, so the window manager is asked for the frame it will give (the
// extended window manager hints' frame-extents request); on Windows the native window is made
// first, which gives it its frame, counted as Windows counts it (GetWindowRect); where neither
// can tell, the window alone.
void PlaceFrame(QWidget& window, const std::function<QPoint(QSize frame)>& place);

} // namespace morvela::platform
