/*
 * Carries text between Qt strings and Windows-1252 bytes, with the core's table deciding what has
 * a byte. A character without one is met in three ways: ToCp1252 and ToCp1252Char throw,
 * ToCp1252Line writes "?" and returns false, and NearestCp1252 first swaps letters for near ones
 * and returns nothing if some character still has no byte. ForEachRawLine builds on ToCp1252Line
 * to hand over a text line by line.
 */
#include "text.h"

#include "cp1252.h"
#include "field_rules.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace morvela::formats {
namespace {

[[noreturn]] void ThrowOutsideCp1252() {
    throw std::runtime_error("Text holds a character outside Windows-1252");
}

// A character and the combining marks that follow it, which the operator sees as one letter.
qsizetype ClusterLength(QStringView text, qsizetype start) {
    // A surrogate pair counts as one character, so its halves stay together. The result is at
    // least 1, which keeps the loop in WithNearestLetters moving.
    qsizetype end = start + 1;
    if (text[start].isHighSurrogate() && end < text.size() && text[end].isLowSurrogate()) {
        ++end;
    }
    while (end < text.size() && text[end].isMark()) {
        ++end;
    }
    return end - start;
}

// The letter of Windows-1252 nearest to `cluster`, with as many of its marks, in their canonical
// order, as still compose into a character with a byte; nothing when its base is no such letter.
std::optional<QChar> NearestLetter(QStringView cluster) {
    const QString decomposed = cluster.toString().normalized(QString::NormalizationForm_D);
    const QChar base = decomposed.front();
    if (!base.isLetter() || !IsCp1252Char(base) ||
        !std::all_of(decomposed.begin() + 1, decomposed.end(),
                     [](QChar mark) { return mark.isMark(); })) {
        return std::nullopt;
    }
    // Marks are dropped from the end until the rest composes into one character with a byte.
    // U+1EBF is e, U+0302, U+0301: with both marks it has no byte, with the first alone it is ê.
    // U+1EC7 is e, U+0323, U+0302: neither step has a byte, so the bare e is returned.
    for (qsizetype marks = decomposed.size() - 1; marks > 0; --marks) {
        const QString composed =
            decomposed.first(marks + 1).normalized(QString::NormalizationForm_C);
        if (composed.size() == 1 && IsCp1252Char(composed.front())) {
            return composed.front();
        }
    }
    return base;
}

} // namespace

QString WithNearestLetters(QStringView text) {
    QString nearest;
    nearest.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView cluster = text.sliced(i, ClusterLength(text, i));
        i += cluster.size();
        if (cluster.size() == 1 && IsCp1252Char(cluster.front())) {
            nearest.append(cluster.front());
        } else if (const auto letter = NearestLetter(cluster)) {
            nearest.append(*letter);
        } else {
            // Kept whole rather than dropped, so NearestCp1252 still finds the character without a
            // byte and refuses the text.
            nearest.append(cluster);
        }
    }
    return nearest;
}

std::optional<QString> NearestCp1252(QStringView text) {
    QString nearest = WithNearestLetters(text);
    if (!std::all_of(nearest.begin(), nearest.end(), IsCp1252Char)) {
        return std::nullopt;
    }
    return nearest;
}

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
    // EncodeCp1252Char gives control characters such as U+0009 a byte, so the byte test alone
    // would let them in.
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
    // One unit gives one byte, so the sizes match and a reused buffer is fully overwritten, even
    // when the result is false.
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

// The callback gets a view of a buffer reused for the next line, so it must copy what it keeps. An
// empty text gives one empty line, and a separator at the end gives an empty last line. When a
// character without a byte throws, the lines before it have already been handed over.
void ForEachRawLine(QStringView raw, const std::function<void(std::string_view line)>& line) {
    std::string bytes;
    for (;;) {
        const qsizetype end = raw.indexOf(QChar::ParagraphSeparator);
        const QStringView paragraph = end < 0 ? raw : raw.first(end);
        // The whole paragraph is tried first; U+2028 has no byte, so a line separator makes this
        // fail and leads to the split below.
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

// Outside Windows, encodeName gives the name in the bytes Qt itself uses for files, so both
// libraries reach the same file.
std::filesystem::path ToFileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace morvela::formats
