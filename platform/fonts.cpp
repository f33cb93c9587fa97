#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <cmath>

namespace morvela::platform {
namespace {

constexpr int kCharacterHeight = 11;

TLayoutFont Measured(const QFont& font) {
    return {font, QFontMetrics(font).height()};
}

QFont FixedPitchFallback(double dpiScale) {
    QStringList families{QStringLiteral("DejaVu Sans Mono"),
                         QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
    const int wanted = static_cast<int>(std::lround(kLayoutCharWidth * dpiScale));
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family)) {
            continue;
        }
        for (int pixels = 6; pixels <= 200; ++pixels) {
            QFont font(family);
            font.setStyleHint(QFont::TypeWriter);
            font.setPixelSize(pixels);
            if (QFontMetrics(font).horizontalAdvance(QLatin1Char('W')) >= wanted) {
                return font;
            }
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(static_cast<int>(std::lround(13 * dpiScale)));
    return font;
}

} // namespace

TLayoutFont LayoutFont(const QString& family, double dotsPerInch) {
    const double dpiScale = dotsPerInch > 0 ? dotsPerInch / 96.0 : 1.0;
    if (QFontDatabase::hasFamily(family)) {
        QFont font(family);
        font.setPixelSize(static_cast<int>(std::lround(kCharacterHeight * dpiScale)));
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
