// The edge between Qt's Unicode strings and the collaborator core's texts: the list's Windows-1252
// bytes, and the UTF-8 of what the operator is told.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

#include <string>
#include <string_view>
#include <vector>

namespace morvela::formats {

QString FromCp1252(std::string_view bytes);

// Throws std::runtime_error for a character without a Windows-1252 byte; the entry widgets
// refuse such characters, so reaching it means a fault in the program, not bad input.
std::string ToCp1252(const QString& text);

bool IsCp1252Char(QChar ch);

// What a line of the list may hold besides its line break: a Windows-1252 character that is not a
// control character (the field separator is one of its characters).
bool IsListCharacter(QChar ch);

// `text` with each character Windows-1252 lacks that is one of its letters with marks (by its
// canonical decomposition, or as a letter followed by combining marks) written as that letter with
// the marks Windows-1252 keeps: "Ć" as "C", "ǘ" as "ü". Every other character stays as it is, "Ł"
// and "ẞ" among them: their likeness to a letter is no decomposition.
QString WithNearestLetters(QStringView text);
// WithNearestLetters(text), when it leaves no character without a byte.
std::optional<QString> NearestCp1252(QStringView text);

// CR, LF and Unicode's line and paragraph separators: each ends a line wherever text comes from.
bool IsLineBreak(QChar ch);

// The byte of one character; throws like ToCp1252 when it has none.
char ToCp1252Char(QChar ch);

// The bytes of `text`, written over `bytes`. False when a character has no byte: it stands as "?".
bool ToCp1252Line(QStringView text, std::string& bytes);

// Calls `line` with the bytes of each line of a document's raw text (QTextDocument::toRawText),
// whose paragraph and line separators end lines, without its break; the text after the last
// break is a line too, even when empty. Throws like ToCp1252 for a character without a byte.
void ForEachRawLine(QStringView raw, const std::function<void(std::string_view line)>& line);

// A text of the core for the operator (a message, a caption), UTF-8 where "\r" breaks a line.
QString MessageText(std::string_view message);
// Each of the core's message lines so.
QStringList MessageLines(const std::vector<std::string>& messageLines);

// A path from a dialog as the file system takes it: UTF-16 on Windows, local bytes elsewhere.
std::filesystem::path ToFileSystemPath(const QString& path);

} // namespace morvela::formats
