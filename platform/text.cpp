/*
 * Converts between Qt strings and Windows-1252 bytes, and answers which characters fit that code
 * page. The tables are the core's; the code here adapts types and turns a failed encoding into an
 * exception. Messages and file paths get their own conversions.
 */
#include "text.h"

#include "cp1252.h"
#include "field_rules.h"

#include <QFile>

#include <stdexcept>

namespace morvela::platform {
namespace {

[[noreturn]] void ThrowOutsideCp1252() {
    throw std::runtime_error("Text holds a character outside Windows-1252");
}

} // namespace

QString FromCp1252(std::string_view bytes) {
    const std::u16string text = DecodeCp1252(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// All or nothing: one character without a Windows-1252 byte makes the whole call throw.
std::string ToCp1252(const QString& text) {
    auto bytes = EncodeCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
    if (!bytes) {
        ThrowOutsideCp1252();
    }
    // The move is needed because returning the optional's content would otherwise copy the string.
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

QString MessageText(std::string_view cp1252Message) {
    QString text = FromCp1252(cp1252Message);
    // Bare carriage returns become line feeds one for one, so "A\rB" reads as two lines.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::filesystem::path ToFileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace morvela::platform
