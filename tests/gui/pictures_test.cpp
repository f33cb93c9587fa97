// The window's pictures come from the program's resources: the icon in every size it ships and
// the help button's glyph, enabled and disabled, each the PNG of resources/icons.
#include "Unit1.h"
#include "form_fixture.h"
#include "push_button.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace morvela::test {
namespace {

QImage SourcePicture(const QString& name) {
    return QImage(QStringLiteral(MORVELA_ICONS_DIR "/") + name + QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Drawn(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(size, size), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ApplicationIcon, HoldsEachShippedSizeAsItsPng) {
    const QIcon icon = ApplicationIcon();
    for (const int size : {16, 32, 48}) {
        const QImage png = SourcePicture(QStringLiteral("morvela-%1").arg(size));
        ASSERT_EQ(png.size(), QSize(size, size)) << "the PNG could not be read";
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_EQ(Drawn(icon, size), png) << size;
    }
}

class HelpGlyph : public FormTest {};

TEST_F(HelpGlyph, IsItsPngEnabledAndDisabled) {
    const QIcon glyph = form->BitBtn1->icon();
    const int size = form->BitBtn1->iconSize().width();
    const QImage enabled = SourcePicture(QStringLiteral("help-glyph"));
    const QImage disabled = SourcePicture(QStringLiteral("help-glyph-disabled"));
    ASSERT_EQ(enabled.width(), size);
    EXPECT_EQ(Drawn(glyph, size), enabled);
    EXPECT_EQ(Drawn(glyph, size, QIcon::Disabled), disabled);
}

} // namespace
} // namespace morvela::test
