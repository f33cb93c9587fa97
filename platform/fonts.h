// The window's font and the scale the layout takes from it. The layout is drawn for a fixed-pitch
// font whose characters are 8 pixels wide and whose text is 15 pixels high at 96 pixels per inch.
#pragma once

#include <QFont>
#include <QRect>

namespace morvela::platform {

inline constexpr int kLayoutTextHeight = 15;
inline constexpr int kLayoutCharWidth = 8;

struct TLayoutFont {
    QFont Font;
    int TextHeight = kLayoutTextHeight; // as measured
    // Measured text height / 15: what every position and size of the layout is multiplied by.
    [[nodiscard]] double Scale() const { return TextHeight / double(kLayoutTextHeight); }
};

// `family` at its character height of 11 pixels where it exists; otherwise a fixed-pitch font
// sized so that its characters are 8 pixels wide (both for `dotsPerInch` / 96).
TLayoutFont LayoutFont(const QString& family, double dotsPerInch);

// A layout rectangle with its edges multiplied by `scale` and rounded.
QRect ScaledRect(const QRect& rect, double scale);

} // namespace morvela::platform
