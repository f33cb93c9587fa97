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

// `family` at its character height of 11 pixels where it exists and draws at this density;
// otherwise a fixed-pitch font whose characters are 8 pixels wide: "Fixedsys" where it draws,
// else DejaVu Sans Mono or the system's, sized (all for `dotsPerInch` / 96). A font with bitmaps
// only draws at one size: it is taken at 96 pixels per inch and a device pixel ratio of 1 alone,
// where its pixels are the screen's; elsewhere the layout gets a vector font, which scales
// smoothly. "Fixedsys" is a system font on Windows; elsewhere it is Wine's (Debian's fonts-wine),
// which the first call loads from Wine's font folder when it is there.
TLayoutFont LayoutFont(const QString& family, double dotsPerInch, double devicePixelRatio = 1.0);

// A layout rectangle with its edges multiplied by `scale` and rounded.
QRect ScaledRect(const QRect& rect, double scale);

} // namespace morvela::platform
