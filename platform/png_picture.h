#pragma once

#include <QImage>
#include <QString>

namespace morvela::platform {

// Reads a PNG of 8-bit RGBA, not interlaced (the kind Qt's own style pictures are), without
// QImageReader: its first use loads every image plugin installed to learn whether one of them
// reads PNG, which costs a window that shows one small picture more than drawing it. Any other
// kind of file, or a damaged one, gives a null image; the caller then reads it the usual way.
QImage ReadRgbaPng(const QString& path);

} // namespace morvela::platform
