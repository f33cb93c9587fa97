// The reader of Qt's style pictures that spares start-up Qt's image plugins: the same pixels as
// QImageReader for every scanline filter PNG has, and a null image for anything else.
#include "png_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace morvela::test {
namespace {

using platform::ReadRgbaPng;

constexpr int kWidth = 7;
constexpr int kHeight = 10; // two lines of each of the five filters

// Bit-by-bit form of the reflected CRC-32 that PNG chunks carry. The register starts at all ones
// and is inverted at the end, so empty input gives 0.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        // Without the cast a signed char such as 0x89 would sign-extend and disturb the upper 24
        // bits.
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives an all-ones mask when the low bit is set and 0 otherwise, so
            // the polynomial is applied only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

// The length counts the data alone, while the CRC covers type and data. Empty data still gives a
// 12-byte chunk.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(data.size()), chunk.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian(Crc32(body), crc.data());
    return chunk + body + crc;
}

// Ties go to left, then up, then upLeft. Encoder and decoder must share this order, or the
// restored bytes differ.
int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int a = std::abs(estimate - left);
    const int b = std::abs(estimate - up);
    const int c = std::abs(estimate - upLeft);
    return a <= b && a <= c ? left : b <= c ? up : upLeft;
}

// A PNG of `kWidth` x `kHeight` varied RGBA pixels whose line y is written with filter y % 5,
// and the colour type given (6 is RGBA).
QByteArray FilteredPng(char colourType = 6) {
    const int stride = kWidth * 4;
    // Held as int so that sums and differences do not wrap: (200 + 100) / 2 must be 150.
    std::array<std::array<int, kWidth * 4>, kHeight> pixels{};
    for (int y = 0; y < kHeight; ++y) {
        for (int i = 0; i < stride; ++i) {
            pixels[y][i] = (y * 37 + i * 11 + (i % 4) * 60 + (y * i) % 23) % 256;
        }
    }
    // A tie in the Paeth filter of line 4 (the byte above is as near the estimate as the one
    // above on the left, and wins it).
    pixels[3][0] = 100;
    pixels[3][4] = 80;
    pixels[4][0] = 110;
    QByteArray lines;
    for (int y = 0; y < kHeight; ++y) {
        const int filter = y % 5;
        lines += static_cast<char>(filter);
        for (int i = 0; i < stride; ++i) {
            // Four bytes back is the same channel of the previous pixel. Neighbours outside the
            // picture count as 0.
            const int left = i >= 4 ? pixels[y][i - 4] : 0;
            const int up = y > 0 ? pixels[y - 1][i] : 0;
            const int upLeft = y > 0 && i >= 4 ? pixels[y - 1][i - 4] : 0;
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? Paeth(left, up, upLeft)
                                                : 0;
            // Differences are kept modulo 256: 10 - 20 is stored as 246, and adding 20 back gives
            // 266, which wraps to 10.
            lines += static_cast<char>((pixels[y][i] - predicted) & 0xFF);
        }
    }
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(kWidth), header.data());
    qToBigEndian(static_cast<quint32>(kHeight), header.data() + 4);
    header[8] = 8;
    header[9] = colourType;
    // The explicit lengths keep the NUL inside the text chunk. qCompress puts a four-byte size
    // before the zlib stream, which mid(4) drops because IDAT holds the stream alone.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("tEXt", QByteArray("Comment\0skipped", 15)) +
           Chunk("IDAT", qCompress(lines).mid(4)) + Chunk("IEND", {});
}

// The file is flushed and closed on return, so the path can be read at once, for as long as the
// caller keeps dir alive.
QString Saved(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Images of different formats can compare unequal, so both sides are brought to ARGB32.
QImage ReadByQt(const QString& path) {
    return QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
}

TEST(RgbaPng, ReadsQtsGroupFramePictureAsQtDoes) {
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QImage ours = ReadRgbaPng(path);
    // Two null images compare equal, so a failed read on both sides would otherwise pass.
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32), ReadByQt(path));
}

TEST(RgbaPng, UndoesEveryScanlineFilterAsQtDoes) {
    const QTemporaryDir dir;
    const QString path = Saved(dir, "filters.png", FilteredPng());
    const QImage expected = ReadByQt(path);
    // Shows that Qt accepts the handmade file before its pixels serve as the reference.
    ASSERT_EQ(expected.size(), QSize(kWidth, kHeight));
    const QImage ours = ReadRgbaPng(path);
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32), expected);
}

TEST(RgbaPng, GivesANullImageForAnyOtherFile) {
    const QTemporaryDir dir;
    const QByteArray png = FilteredPng();
    QByteArray rgb;
    {
        QBuffer buffer(&rgb);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(5, 5, QImage::Format_RGB888);
        picture.fill(Qt::darkCyan);
        QImageWriter(&buffer, "png").write(picture);
    }
    struct TCase {
        const char* name;
        QByteArray bytes;
    };
    // The grey case changes only the declared colour type, and its CRC still matches. Cutting 20
    // bytes removes the 12-byte IEND, the CRC of IDAT and the last four bytes of its data.
    const TCase cases[] = {
        {"rgb.png", rgb},
        {"grey-type.png", FilteredPng(0)},
        {"cut-short.png", png.left(png.size() - 20)},
        {"no-signature.png", png.mid(8)},
        {"empty.png", QByteArray()},
    };
    for (const TCase& row : cases) {
        EXPECT_TRUE(ReadRgbaPng(Saved(dir, row.name, row.bytes)).isNull()) << row.name;
    }
    EXPECT_TRUE(ReadRgbaPng(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

} // namespace
} // namespace morvela::test
