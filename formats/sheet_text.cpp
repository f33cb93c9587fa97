#include "sheet_text.h"

#include "sheet_messages.h"
#include "text.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace morvela::formats {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");

QString Decoded(QStringConverter::Encoding encoding, const QByteArray& bytes, bool* failed) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (failed != nullptr) {
        *failed = decoder.hasError();
    }
    return text;
}

// UTF-16 without a mark: a NUL in every second byte of the first ones, as letters of Latin
// scripts give. Nine in ten pairs suffice, so that a few other characters do not hide it.
std::optional<TTextEncoding> Utf16ByItsNuls(const QByteArray& bytes) {
    constexpr qsizetype kSampleBytes = 1024;
    const qsizetype pairs = std::min(bytes.size(), kSampleBytes) / 2;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenNuls += bytes[2 * i] == '\0' ? 1 : 0;
        oddNuls += bytes[2 * i + 1] == '\0' ? 1 : 0;
    }
    const auto most = [pairs](qsizetype n) {
        return pairs > 0 && n * 10 >= pairs * 9;
    };
    const auto few = [pairs](qsizetype n) {
        return n * 10 < pairs;
    };
    if (most(oddNuls) && few(evenNuls)) {
        return TTextEncoding::teUtf16LE;
    }
    if (most(evenNuls) && few(oddNuls)) {
        return TTextEncoding::teUtf16BE;
    }
    return std::nullopt;
}

// More characters beyond ASCII read than bytes that failed (U+FFFD). A Windows-1252 file has
// almost none that read: its accented letters are followed by plain ones.
bool MostlyDecoded(const QString& text) {
    qsizetype decoded = 0;
    qsizetype failed = 0;
    for (const QChar ch : text) {
        if (ch == QChar::ReplacementCharacter) {
            ++failed;
        } else if (ch.unicode() >= 0x80) {
            ++decoded;
        }
    }
    return decoded > failed;
}

} // namespace

TSheetSource DecodeSheetFile(QByteArray bytes) {
    TSheetSource source;
    if (bytes.startsWith(kUtf8Mark)) {
        source.Encoding = TTextEncoding::teUtf8;
    } else if (bytes.startsWith(kUtf16LEMark)) {
        source.Encoding = TTextEncoding::teUtf16LE;
    } else if (bytes.startsWith(kUtf16BEMark)) {
        source.Encoding = TTextEncoding::teUtf16BE;
    } else if (const auto utf16 = Utf16ByItsNuls(bytes)) {
        source.Encoding = *utf16;
    } else {
        bool failed = false;
        source.Text = Decoded(QStringConverter::Utf8, bytes, &failed);
        source.Encoding = !failed || MostlyDecoded(source.Text) ? TTextEncoding::teUtf8
                                                                : TTextEncoding::teWindows1252;
    }
    if (source.Text.isNull() || source.Encoding != TTextEncoding::teUtf8) {
        source.Text = DecodeSheet(bytes, source.Encoding);
    }
    source.Bytes = std::move(bytes);
    return source;
}

TTextEncoding DetectEncoding(const QByteArray& bytes) {
    return DecodeSheetFile(bytes).Encoding;
}

QString DecodeSheet(const QByteArray& bytes, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::teUtf8:
        return Decoded(QStringConverter::Utf8,
                       bytes.startsWith(kUtf8Mark) ? bytes.mid(kUtf8Mark.size()) : bytes, nullptr);
    case TTextEncoding::teUtf16LE:
        return Decoded(QStringConverter::Utf16LE,
                       bytes.startsWith(kUtf16LEMark) ? bytes.mid(2) : bytes, nullptr);
    case TTextEncoding::teUtf16BE:
        return Decoded(QStringConverter::Utf16BE,
                       bytes.startsWith(kUtf16BEMark) ? bytes.mid(2) : bytes, nullptr);
    case TTextEncoding::teWindows1252:
        break;
    }
    // Qt has Windows-1252 only through ICU, which its Windows build lacks; the core's table is
    // the one the list file is written with.
    return FromCp1252({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

QString EncodingName(TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::teUtf8:
        return MessageText(kUtf8Name);
    case TTextEncoding::teUtf16LE:
        return MessageText(kUtf16LEName);
    case TTextEncoding::teUtf16BE:
        return MessageText(kUtf16BEName);
    case TTextEncoding::teWindows1252:
        break;
    }
    return MessageText(kWindows1252Name);
}

} // namespace morvela::formats
