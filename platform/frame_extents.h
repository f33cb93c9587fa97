// A window's outer frame before the window is first shown, and placing the window by its frame.
#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

namespace morvela::platform {

// The frame around the window once the window system knows it. Before the first show an X11
// window has no frame yet, so the window manager is asked for the frame it will give (the
// extended window manager hints' frame-extents request); where it cannot tell, none.
QMargins ExpectedFrameMargins(QWidget& window);

// Moves the window so that the top-left corner of its frame, `margins` wide, is at `frameTopLeft`.
void MoveFrameTo(QWidget& window, QPoint frameTopLeft, QMargins margins);

} // namespace morvela::platform
