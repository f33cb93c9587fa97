// A saved list file read back as the list text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// The most bytes a list or a spreadsheet file may have: far above any real one, and well within
// what the window handles at once.
inline constexpr std::size_t kMaxOpenedFileBytes = std::size_t{50} * 1024 * 1024;

// The bytes after a UTF-8 byte-order mark, or all of them when they start with none. A text editor
// may put one before a list it saves again: it is never part of the list, and every check of a
// file offered as a list looks past it.
std::string_view WithoutUtf8Mark(std::string_view bytes);

// True when the bytes hold at least one line and every line that is not empty starts with the
// record line's "1+1+": a list this program saved (WithoutUtf8Mark).
bool IsSavedList(std::string_view bytes);

// The number (from 1) of the first line holding a byte that is no Windows-1252 character (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) or a NUL; nothing when every byte is a character. Lines as the list
// counts them (ForEachLine).
std::optional<std::size_t> FirstLineWithoutText(std::string_view bytes);

// Lines longer than this are no list's: a record has at most 82 bytes, and one long line freezes
// the text area.
inline constexpr std::size_t kMaxListLineBytes = 1000;

// What a file offered as a list turns out to be.
enum class TListFileShape { lsList, lsEmpty, lsNotAList, lsLongLine };
struct TListFileCheck {
    TListFileShape Shape = TListFileShape::lsList;
    std::size_t Line = 0; // the first long line's number, from 1
};

// Empty: nothing but blanks and line ends. Not a list: no line starts as a record does. Else the
// first line over kMaxListLineBytes, if any. Looks past a byte-order mark (WithoutUtf8Mark).
TListFileCheck CheckListFile(std::string_view bytes);

// A list that a text editor saved again as UTF-8: valid UTF-8 throughout, with at least one
// character beyond ASCII (a byte-order mark counts). Windows-1252 text with accented letters is
// next to never valid UTF-8: such a letter's byte is not followed by what UTF-8 would need.
bool IsUtf8BeyondAscii(std::string_view bytes);

// The characters of one line (from 1, as ForEachLine counts) that Windows-1252 has no byte for,
// each once, in the order they first appear.
struct TUnmappedLine {
    std::size_t Line = 0;
    std::u32string Characters;
    bool operator==(const TUnmappedLine&) const = default;
};

// A UTF-8 list (IsUtf8BeyondAscii) as Windows-1252 bytes, its byte-order mark dropped and its line
// breaks kept; or, when any character has no byte, the lines that hold such characters and no
// bytes.
struct TUtf8ListConversion {
    std::string Bytes;
    std::vector<TUnmappedLine> Unmapped;
};
TUtf8ListConversion Utf8ListToCp1252(std::string_view bytes);

} // namespace morvela
