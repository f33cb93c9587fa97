// The bytes of a spreadsheet saved as text, decoded: Excel's "CSV" (Windows-1252 in Brazil, or
// UTF-8) and "Unicode text" (UTF-16 with a byte-order mark).
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace morvela::platform {

enum class TTextEncoding { teUtf8, teUtf16LE, teUtf16BE, teWindows1252 };

// From a byte-order mark; else UTF-8 when the bytes are valid UTF-8; else Windows-1252.
TTextEncoding DetectEncoding(const QByteArray& bytes);

// The text in `encoding`, without its byte-order mark. Undecodable bytes become U+FFFD.
QString DecodeSheet(const QByteArray& bytes, TTextEncoding encoding);

// "UTF-8", "UTF-16 LE", "UTF-16 BE", "WINDOWS-1252".
QString EncodingName(TTextEncoding encoding);

// The core's view of a Qt string, without a copy.
inline std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace morvela::platform
