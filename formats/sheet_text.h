// The bytes of a spreadsheet saved as text, decoded: Excel's "CSV" (Windows-1252 in Brazil, or
// UTF-8) and "Unicode text" (UTF-16, with a byte-order mark or without).
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace morvela::formats {

enum class TTextEncoding { teUtf8, teUtf16LE, teUtf16BE, teWindows1252 };

// A file's bytes and their text in the encoding found for them, decoded once.
struct TSheetSource {
    QByteArray Bytes;
    TTextEncoding Encoding = TTextEncoding::teUtf8;
    QString Text;
};

// From a byte-order mark; else UTF-16 LE or BE when every second byte of the first ones is NUL;
// else UTF-8 when more characters beyond ASCII decode as UTF-8 than fail to (a few bad bytes in
// a UTF-8 file show as U+FFFD in their rows, not as a whole file of wrong letters); else
// Windows-1252.
TSheetSource DecodeSheetFile(QByteArray bytes);
TTextEncoding DetectEncoding(const QByteArray& bytes);

// The text in `encoding`, without its byte-order mark. Undecodable bytes become U+FFFD.
QString DecodeSheet(const QByteArray& bytes, TTextEncoding encoding);

// "UTF-8", "UTF-16 LE", "UTF-16 BE", "WINDOWS-1252".
QString EncodingName(TTextEncoding encoding);

// The core's view of a Qt string, without a copy.
inline std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace morvela::formats
