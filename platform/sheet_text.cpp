/*
 * Finds out how the bytes of a sheet are encoded and turns them into a QString. DetectEncoding
 * looks for a byte-order mark first and falls back on a trial decoding; DecodeSheet then takes the
 * encoding as its caller gives it. Qt decodes the Unicode forms, the core's table the rest.
 */
#include "sheet_text.h"

#include "text.h"

#include <QStringDecoder>

namespace morvela::platform {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");

QString Decoded(QStringConverter::Encoding encoding, const QByteArray& bytes, bool* failed) {
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (failed != nullptr) {
        *failed = decoder.hasError();
    }
    return text;
}

} // namespace

TTextEncoding DetectEncoding(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Mark)) {
        return TTextEncoding::teUtf8;
    }
    if (bytes.startsWith(kUtf16LEMark)) {
        return TTextEncoding::teUtf16LE;
    }
    if (bytes.startsWith(kUtf16BEMark)) {
        return TTextEncoding::teUtf16BE;
    }
    // "São" in Windows-1252 is 53 E3 6F: E3 opens a three-byte UTF-8 sequence that 6F cannot
    // continue, so the trial fails. Plain ASCII and empty input pass as UTF-8.
    bool failed = false;
    Decoded(QStringConverter::Utf8, bytes, &failed);
    return failed ? TTextEncoding::teWindows1252 : TTextEncoding::teUtf8;
}

QString DecodeSheet(const QByteArray& bytes, TTextEncoding encoding) {
    // The mark is tested for again because the encoding may have been settled without one, and
    // then no bytes may be skipped.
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
        return QStringLiteral("UTF-8");
    case TTextEncoding::teUtf16LE:
        return QStringLiteral("UTF-16 LE");
    case TTextEncoding::teUtf16BE:
        return QStringLiteral("UTF-16 BE");
    case TTextEncoding::teWindows1252:
        break;
    }
    return QStringLiteral("WINDOWS-1252");
}

} // namespace morvela::platform
