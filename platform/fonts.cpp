#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvela::platform {
namespace {

constexpr int kCharacterHeight = 11;
const QString kWindowFamily = QStringLiteral("Fixedsys");

TLayoutFont Measured(const QFont& font) {
    return {font, QFontMetrics(font).height()};
}

// Wine's "Fixedsys" lies outside the font configuration's folders, so only the program can add
// it. One file of bitmaps, read once: far cheaper than the font configuration Qt loads anyway.
void AddWineFixedsys() {
#ifndef Q_OS_WIN
    const QString file = QStringLiteral("/usr/share/wine/fonts/fixedsys.ttf");
    if (QFile::exists(file)) {
        QFontDatabase::addApplicationFont(file);
    }
#endif
}

// An exact look-up in the installed families: QFontDatabase::hasFamily would first ask the font
// configuration for aliases, which costs more than the rest of the window's start-up.
bool IsInstalled(const QString& family) {
    static const bool added = (AddWineFixedsys(), true);
    Q_UNUSED(added);
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The smallest size of `family` whose characters are `wanted` pixels wide or wider. Advances grow
// with the size, so one measure at a large size tells where to start; each size tried loads a
// font, which is what start-up pays for.
std::optional<QFont> SizedForWidth(const QString& family, int wanted) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(100);
    const qreal advanceAt100 = QFontMetricsF(font).horizontalAdvance(QLatin1Char('W'));
    if (advanceAt100 <= 0) {
        return std::nullopt;
    }
    const int estimate = static_cast<int>(std::floor(wanted * 100 / advanceAt100));
    for (int pixels = std::max(1, estimate - 1); pixels <= 200; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(QLatin1Char('W')) >= wanted) {
            return font;
        }
    }
    return std::nullopt;
}

QFont FixedPitchFallback(double dpiScale) {
    const int wanted = static_cast<int>(std::lround(kLayoutCharWidth * dpiScale));
    if (IsInstalled(QStringLiteral("DejaVu Sans Mono"))) {
        if (auto font = SizedForWidth(QStringLiteral("DejaVu Sans Mono"), wanted)) {
            return *font;
        }
    }
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (auto font = SizedForWidth(system.family(), wanted)) {
        return *font;
    }
    QFont font = system;
    font.setPixelSize(static_cast<int>(std::lround(13 * dpiScale)));
    return font;
}

} // namespace

TLayoutFont LayoutFont(const QString& family, double dotsPerInch, double devicePixelRatio) {
    const double dpiScale = dotsPerInch > 0 ? dotsPerInch / 96.0 : 1.0;
    const bool oneToOne = dpiScale == 1.0 && devicePixelRatio == 1.0;
    if (IsInstalled(family) && (oneToOne || QFontDatabase::isSmoothlyScalable(family))) {
        QFont font(family);
        font.setPixelSize(static_cast<int>(std::lround(kCharacterHeight * dpiScale)));
        return Measured(font);
    }
    // Where the layout's own "Fixedsys" draws, it is the stand-in too: it is 8 pixels wide, and
    // the window then loads one font, not two.
    if (oneToOne && IsInstalled(kWindowFamily)) {
        QFont font(kWindowFamily);
        font.setPixelSize(kCharacterHeight);
        return Measured(font);
    }
    return Measured(FixedPitchFallback(dpiScale));
}

QRect ScaledRect(const QRect& rect, double scale) {
    if (scale == 1.0) {
        return rect;
    }
    const auto scaled = [scale](int v) {
        return static_cast<int>(std::lround(v * scale));
    };
    const int left = scaled(rect.left());
    const int top = scaled(rect.top());
    return {left, top, scaled(rect.left() + rect.width()) - left,
            scaled(rect.top() + rect.height()) - top};
}

} // namespace morvela::platform
