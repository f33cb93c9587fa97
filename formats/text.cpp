#include "text.h"

#include "cp1252.h"
#include "field_rules.h"

#include <QFile>

#include <stdexcept>

namespace morvela::formats {
namespace {

[[noreturn]] void ThrowOutsideCp1252() {
    throw std::runtime_error("Text holds a character outside Windows-1252");
}

} // namespace

QString FromCp1252(std::string_view bytes) {
    const std::u16string text = DecodeCp1252(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCp1252(const QString& text) {
    auto bytes = EncodeCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
    if (!bytes) {
        ThrowOutsideCp1252();
    }
    return std::move(*bytes);
}

bool IsCp1252Char(QChar ch) {
    return IsCp1252Encodable(ch.unicode());
}

bool IsListCharacter(QChar ch) {
    return IsCp1252Char(ch) && !IsControlCharacter(ch.unicode());
}

bool IsLineBreak(QChar ch) {
    return ch == u'\n' || ch == u'\r' || ch == QChar::LineSeparator ||
           ch == QChar::ParagraphSeparator;
}

char ToCp1252Char(QChar ch) {
    const auto byte = EncodeCp1252Char(ch.unicode());
    if (!byte) {
        ThrowOutsideCp1252();
    }
    return static_cast<char>(*byte);
}

bool ToCp1252Line(QStringView text, std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(text.size()));
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // ASCII and Latin-1's printable characters are the same bytes in Windows-1252.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(unit);
            continue;
        }
        const auto byte = EncodeCp1252Char(unit);
        all = all && byte.has_value();
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(byte.value_or('?'));
    }
    return all;
}

void ForEachRawLine(QStringView raw, const std::function<void(std::string_view line)>& line) {
    std::string bytes;
    for (;;) {
        const qsizetype end = raw.indexOf(QChar::ParagraphSeparator);
        const QStringView paragraph = end < 0 ? raw : raw.first(end);
        if (ToCp1252Line(paragraph, bytes)) {
            line(bytes);
        } else {
            // A line separator within the paragraph ends a line too; any other character
            // without a byte is a fault.
            for (const QStringView piece : paragraph.tokenize(QChar(QChar::LineSeparator))) {
                if (!ToCp1252Line(piece, bytes)) {
                    ThrowOutsideCp1252();
                }
                line(bytes);
            }
        }
        if (end < 0) {
            return;
        }
        raw = raw.sliced(end + 1);
    }
}

QString MessageText(std::string_view message) {
    QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList MessageLines(const std::vector<std::string>& messageLines) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(messageLines.size()));
    for (const std::string& line : messageLines) {
        lines << MessageText(line);
    }
    return lines;
}

std::filesystem::path ToFileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace morvela::formats
