/*
 * Turns a PNG file into an RGBA image in three steps: it walks the chunks and gathers the
 * compressed data, inflates that in one go, then undoes the line filters from top to bottom. The
 * size from the header fixes how many bytes must come out of the inflating. A check that fails on
 * the way returns a null image, never a partly filled one.
 */
#include "png_picture.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace morvela::platform {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureBytes = 8;
constexpr int kBytesPerPixel = 4;
// A style picture is small; a header asking for more is taken as damage.
constexpr quint32 kMostPixels = 1U << 24;

quint32 BigEndian32(const char* bytes) {
    return qFromBigEndian<quint32>(bytes);
}

// Picks the neighbour nearest to left + up - upLeft. With left 10, up 20 and upLeft 15 the
// estimate is 15, so upLeft wins. Ties go to left, then up; another order would decode wrong
// bytes.
int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return left;
    }
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes one scanline's filter in place; `previous` is the line above, already undone, or null.
bool Unfilter(int filter, uchar* line, const uchar* previous, qsizetype length) {
    if (filter < 0 || filter > 4) {
        return false;
    }
    for (qsizetype i = 0; i < length; ++i) {
        // The left neighbour is the same channel one pixel back, already undone by this loop; the
        // first pixel has none and counts it as 0.
        const bool hasLeft = i >= kBytesPerPixel;
        const int left = hasLeft ? line[i - kBytesPerPixel] : 0;
        const int up = previous != nullptr ? previous[i] : 0;
        const int upLeft = previous != nullptr && hasLeft ? previous[i - kBytesPerPixel] : 0;
        const int predicted = filter == 1   ? left
                              : filter == 2 ? up
                              : filter == 3 ? (left + up) / 2
                              : filter == 4 ? Paeth(left, up, upLeft)
                                            : 0;
        // The sum wraps at 256, as the filter requires: 250 + 10 gives 4.
        line[i] = static_cast<uchar>(line[i] + predicted);
    }
    return true;
}

} // namespace

QImage ReadRgbaPng(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray png = file.readAll();
    if (png.size() < kSignatureBytes ||
        std::memcmp(png.constData(), kSignature, kSignatureBytes) != 0) {
        return {};
    }
    quint32 width = 0;
    quint32 height = 0;
    QByteArray compressed;
    bool ended = false;
    for (qsizetype at = kSignatureBytes; !ended;) {
        // A chunk takes at least 12 bytes: length, type and checksum, 4 each. This check also
        // keeps the subtraction below from going negative.
        if (png.size() - at < 12) {
            return {};
        }
        const quint32 length = BigEndian32(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (length > static_cast<quint32>(png.size() - at - 12)) {
            return {};
        }
        const char* data = png.constData() + at + 8;
        if (type == "IHDR") {
            // Width, height, bit depth 8, colour type 6 (RGBA), compression, filter and
            // interlace methods 0.
            if (length != 13 || std::memcmp(data + 8, "\x08\x06\x00\x00\x00", 5) != 0) {
                return {};
            }
            width = BigEndian32(data);
            height = BigEndian32(data + 4);
        } else if (type == "IDAT") {
            // The image data may be split over several chunks, whose pieces join in file order.
            compressed.append(data, length);
        } else if (type == "IEND") {
            ended = true;
        } else if ((type.at(0) & 0x20) == 0) {
            return {}; // a chunk that must be understood to show the picture right
        }
        at += 12 + static_cast<qsizetype>(length);
    }
    // Dividing avoids a product that could overflow 32 bits, and the zero test before it guards
    // the division. A height of 4096 allows a width up to 4096.
    if (width == 0 || height == 0 || width > kMostPixels / height) {
        return {};
    }
    const qsizetype stride = static_cast<qsizetype>(width) * kBytesPerPixel;
    // One filter byte precedes the pixels of each line: a 2 by 2 picture takes (8 + 1) * 2 = 18
    // bytes.
    const qsizetype expected = (stride + 1) * height;
    // The image data is one zlib stream, which qUncompress reads after the size it expects.
    QByteArray stream(4, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(expected), stream.data());
    stream += compressed;
    QByteArray lines = qUncompress(stream);
    if (lines.size() != expected) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    if (image.isNull()) {
        return {};
    }
    auto* raw = reinterpret_cast<uchar*>(lines.data());
    const uchar* previous = nullptr;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = raw + y * (stride + 1);
        if (!Unfilter(line[0], line + 1, previous, stride)) {
            return {};
        }
        std::memcpy(image.scanLine(y), line + 1, static_cast<std::size_t>(stride));
        // The next line's filter needs this line's undone bytes, so the lines must go in order.
        previous = line + 1;
    }
    return image;
}

} // namespace morvela::platform
