// The window layer's own rules, apart from any window.
#include "cp1252.h"
#include "edit.h"
#include "fonts.h"
#include "memo.h"
#include "text.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace morvela::test {
namespace {

TEST(ScaledRect, MultipliesEdgesAndRoundsSoSizesFollowThem) {
    EXPECT_EQ(platform::ScaledRect(QRect(8, 24, 417, 23), 1.0), QRect(8, 24, 417, 23));
    // 16/15: left 8 -> 9 (8.53), right 425 -> 453 (453.3): width 444, not 417 * 16/15 rounded.
    EXPECT_EQ(platform::ScaledRect(QRect(8, 24, 417, 23), 16.0 / 15), QRect(9, 26, 444, 24));
    EXPECT_EQ(platform::ScaledRect(QRect(0, 0, 689, 442), 2.0), QRect(0, 0, 1378, 884));
}

TEST(LayoutFont, FallsBackToAFixedPitchFontEightPixelsWideAndScalesWithTheScreen) {
    const platform::TLayoutFont normal = platform::LayoutFont(QStringLiteral("No Such Font"), 96);
    EXPECT_TRUE(QFontInfo(normal.Font).fixedPitch());
    EXPECT_EQ(QFontMetrics(normal.Font).horizontalAdvance(QLatin1Char('W')), 8);
    // The stand-in keeps the layout's measures at 96 pixels per inch: nothing is scaled.
    EXPECT_EQ(normal.TextHeight, 15);
    EXPECT_EQ(normal.Scale(), 1.0);

    const platform::TLayoutFont large = platform::LayoutFont(QStringLiteral("No Such Font"), 192);
    EXPECT_EQ(QFontMetrics(large.Font).horizontalAdvance(QLatin1Char('W')), 16);
    EXPECT_GT(large.Scale(), 1.8);
}

#ifndef Q_OS_WIN
// Wine's "Fixedsys" (fonts-wine, which the project's commands install) is the layout's font at
// 96 pixels per inch and a ratio of 1: 8 x 15 pixels, as the layout is drawn.
TEST(LayoutFont, TakesWinesFixedsysWhereItIsInstalled) {
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/share/wine/fonts/fixedsys.ttf")))
        << "fonts-wine is missing";
    const platform::TLayoutFont font = platform::LayoutFont(QStringLiteral("Fixedsys"), 96, 1.0);
    EXPECT_EQ(QFontInfo(font.Font).family(), QStringLiteral("Fixedsys"));
    EXPECT_EQ(QFontMetrics(font.Font).horizontalAdvance(QLatin1Char('W')), 8);
    EXPECT_EQ(QFontMetrics(font.Font).height(), 15);
    EXPECT_EQ(font.TextHeight, 15);
    // The accents of the captions are in the font itself, not borrowed from another one.
    EXPECT_TRUE(QFontMetrics(font.Font).inFont(QChar(0xC3)));
    EXPECT_TRUE(QFontMetrics(font.Font).inFont(QChar(0xC7)));
}

// A bitmap font draws at its one size in device pixels: at a ratio of 2 its characters would be
// half the layout's. There the layout takes the vector stand-in, 8 x 15 in layout pixels.
TEST(LayoutFont, TakesTheVectorStandInAboveARatioOfOne) {
    for (const double ratio : {1.5, 2.0}) {
        const platform::TLayoutFont font =
            platform::LayoutFont(QStringLiteral("Fixedsys"), 96, ratio);
        EXPECT_NE(QFontInfo(font.Font).family(), QStringLiteral("Fixedsys")) << ratio;
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(font.Font).family())) << ratio;
        EXPECT_EQ(QFontMetrics(font.Font).horizontalAdvance(QLatin1Char('W')), 8) << ratio;
        EXPECT_EQ(font.TextHeight, 15) << ratio;
    }
}

#endif

TEST(ListInput, EveryKindOfLineBreakBecomesOneAndForeignCharactersGo) {
    bool dropped = true;
    EXPECT_EQ(platform::ListInput(QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f"), &dropped),
              QStringLiteral("a\nb\nc\nd\ne\nf"));
    EXPECT_FALSE(dropped);
    EXPECT_EQ(platform::ListInput(QStringLiteral("\r\n\r\nx中€"), &dropped),
              QStringLiteral("\n\nx€"));
    EXPECT_TRUE(dropped);
}

// A letter the clock lacks becomes the letter it has under the marks, with those marks
// Windows-1252 keeps; what is no letter with marks stays refused.
TEST(NearestCp1252, WritesALetterWithMarksAsTheNearestLetterWithAByte) {
    struct TCase {
        QString Text;
        std::optional<QString> Nearest;
    };
    const std::vector<TCase> cases = {
        {QStringLiteral("MARKO OSI\u0106"), QStringLiteral("MARKO OSIC")},
        {QStringLiteral("\u015Eahin"), QStringLiteral("Sahin")},
        {QStringLiteral("\u01D8"), QStringLiteral("\u00FC")},        // ǘ keeps its diaeresis
        {QStringLiteral("Jos\u00E9"), QStringLiteral("Jos\u00E9")},  // é has its byte
        {QStringLiteral("Jose\u0301"), QStringLiteral("Jos\u00E9")}, // e and a combining acute
        {QStringLiteral("OSIC\u0301"), QStringLiteral("OSIC")},      // C and an acute: Ć, C
        {QStringLiteral("\u212B"), QStringLiteral("\u00C5")},        // the Angstrom sign
        {QStringLiteral("\u0141ukasz"), std::nullopt},               // Ł has no decomposition
        {QStringLiteral("STRA\u1E9EE"), std::nullopt},               // nor ẞ
        {QStringLiteral("\u0419"), std::nullopt},                    // Й: its base has no byte
        {QStringLiteral(" \u0301"), std::nullopt},                   // a mark over no letter
        {QStringLiteral("\U0001F600"), std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(formats::NearestCp1252(c.Text), c.Nearest) << c.Text.toStdString();
    }
    // What has no nearest letter stays as it is beside what has one.
    EXPECT_EQ(formats::WithNearestLetters(QStringLiteral("\u0141\u0106")),
              QStringLiteral("\u0141C"));
}

// The NOME field and a spreadsheet's names take the same capitals: Qt's own, where the code page
// has them.
TEST(Cp1252Capital, AgreesWithQtsCapitalsOverTheWholeCodePage) {
    for (int byte = 0; byte < 256; ++byte) {
        const QChar ch(DecodeCp1252Char(static_cast<unsigned char>(byte)));
        const QChar qtCapital = ch.toUpper();
        const QChar expected = formats::IsCp1252Char(qtCapital) ? qtCapital : ch;
        EXPECT_EQ(platform::Cp1252Capital(ch), expected) << "byte " << byte;
    }
}

} // namespace
} // namespace morvela::test
