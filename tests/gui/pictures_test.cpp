// The pictures the window shows are shipped as raw pixels written from the PNGs; a PNG changed
// without running scripts/raw-icons.sh would show the old picture.
#include "Unit1.h"
#include "Unit1_builder.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <ostream>

namespace morvela::test {
namespace {

struct TPicture {
    const char* name;
    int size;
};

void PrintTo(const TPicture& row, std::ostream* out) {
    *out << row.name;
}

class ShippedPicture : public ::testing::TestWithParam<TPicture> {};

TEST_P(ShippedPicture, IsItsPngPixelForPixel) {
    const QString name = QString::fromLatin1(GetParam().name);
    const QImage png(QStringLiteral(MORVELA_ICONS_DIR "/") + name + QStringLiteral(".png"));
    ASSERT_FALSE(png.isNull()) << "the PNG could not be read";
    ASSERT_EQ(png.size(), QSize(GetParam().size, GetParam().size));
    const QImage shipped = ui::ShippedPicture(
        QStringLiteral(":/icons/") + name + QStringLiteral(".rgba"), GetParam().size);
    ASSERT_FALSE(shipped.isNull()) << "no raw picture of that size in the resources";
    EXPECT_EQ(shipped, png.convertToFormat(shipped.format()));
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedPicture,
                         ::testing::Values(TPicture{"morvela-16", 16}, TPicture{"morvela-32", 32},
                                           TPicture{"morvela-48", 48}, TPicture{"help-glyph", 18},
                                           TPicture{"help-glyph-disabled", 18}),
                         [](const ::testing::TestParamInfo<TPicture>& row) {
                             QString name = QString::fromLatin1(row.param.name);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

TEST(ShippedPictureOfAnotherSize, IsNull) {
    EXPECT_TRUE(ui::ShippedPicture(QStringLiteral(":/icons/morvela-16.rgba"), 17).isNull());
    EXPECT_TRUE(ui::ShippedPicture(QStringLiteral(":/icons/no-such-picture.rgba"), 16).isNull());
}

TEST(ApplicationIcon, HoldsEachShippedSize) {
    const QIcon icon = ApplicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage shipped =
            ui::ShippedPicture(QStringLiteral(":/icons/morvela-%1.rgba").arg(size), size);
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(shipped.format()),
                  shipped)
            << size;
    }
}

} // namespace
} // namespace morvela::test
