/*
 * Decides what the bytes of a file offered as a list are, and turns UTF-8 text into Windows-1252.
 * The checks walk the bytes with ForEachLine, the UTF-8 functions with ForEachUtf8Character, and
 * line numbers start at 1 in both. IsUtf8BeyondAscii has to accept the bytes before
 * Utf8ListToCp1252 gets them, because the conversion does not report bytes that are not UTF-8.
 */
#include "list_opening.h"

#include "collaborator_list.h"
#include "cp1252.h"
#include "record.h"
#include "utf8.h"

namespace morvela {
namespace {

bool IsNoCharacter(unsigned char byte) {
    return byte == 0 || IsCp1252UndefinedByte(byte);
}

// Calls `visit` with each character of valid UTF-8 `bytes` and the number of its line; false when
// the bytes are not UTF-8.
template <typename Visit> bool ForEachUtf8Character(std::string_view bytes, Visit visit) {
    std::size_t line = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        const TUtf8Character decoded = DecodeUtf8(bytes.substr(at));
        // The characters before the bad one have been visited by now, so a caller that needs valid
        // input must look at the result.
        if (decoded.Length == 0) {
            return false;
        }
        visit(decoded.Character, line);
        // CR LF, a lone CR and a lone LF each end a line, as ForEachLine counts them.
        if (decoded.Character == U'\n' ||
            (decoded.Character == U'\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) {
            ++line;
        }
        at += decoded.Length;
    }
    return true;
}

} // namespace

std::string_view WithoutUtf8Mark(std::string_view bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kMark)) {
        bytes.remove_prefix(kMark.size());
    }
    return bytes;
}

bool IsSavedList(std::string_view bytes) {
    bytes = WithoutUtf8Mark(bytes);
    bool anyRecord = false;
    bool all = true;
    ForEachLine(bytes, [&](std::string_view line) {
        if (!line.empty()) {
            anyRecord = true;
            // Holds the latest line's answer only, so the walk has to end at the first false.
            all = line.starts_with(kRecordStart);
        }
        return all;
    });
    return anyRecord && all;
}

std::optional<std::size_t> FirstLineWithoutText(std::string_view bytes) {
    std::size_t number = 0;
    std::optional<std::size_t> found;
    ForEachLine(bytes, [&](std::string_view line) {
        ++number;
        for (const char byte : line) {
            if (IsNoCharacter(static_cast<unsigned char>(byte))) {
                found = number;
                return false;
            }
        }
        return true;
    });
    return found;
}

TListFileCheck CheckListFile(std::string_view bytes) {
    bytes = WithoutUtf8Mark(bytes);
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return {TListFileShape::lsEmpty};
    }
    bool anyRecord = false;
    std::size_t number = 0;
    std::size_t longLine = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        ++number;
        anyRecord = anyRecord || line.starts_with(kRecordStart);
        if (longLine == 0 && line.size() > kMaxListLineBytes) {
            longLine = number;
        }
        return true;
    });
    // Tested before the long line: a file with a line of 5000 bytes and no record is lsNotAList,
    // not lsLongLine.
    if (!anyRecord) {
        return {TListFileShape::lsNotAList};
    }
    if (longLine != 0) {
        return {TListFileShape::lsLongLine, longLine};
    }
    return {};
}

bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyond = false;
    return ForEachUtf8Character(bytes,
                                [&beyond](char32_t character, std::size_t) {
                                    beyond = beyond || character >= 0x80;
                                }) &&
           beyond;
}

TUtf8ListConversion Utf8ListToCp1252(std::string_view bytes) {
    bytes = WithoutUtf8Mark(bytes);
    TUtf8ListConversion conversion;
    // A character takes at least one byte in UTF-8 and at most one here, so this is room enough.
    conversion.Bytes.reserve(bytes.size());
    ForEachUtf8Character(bytes, [&conversion](char32_t character, std::size_t line) {
        if (const auto byte = EncodeCp1252Char(character)) {
            conversion.Bytes += static_cast<char>(*byte);
            return;
        }
        std::vector<TUnmappedLine>& unmapped = conversion.Unmapped;
        // Characters arrive in line order, so only the last entry can be for this line.
        if (unmapped.empty() || unmapped.back().Line != line) {
            unmapped.push_back({line, {}});
        }
        if (unmapped.back().Characters.find(character) == std::u32string::npos) {
            unmapped.back().Characters += character;
        }
    });
    // A partly converted list must not be taken for a whole one.
    if (!conversion.Unmapped.empty()) {
        conversion.Bytes.clear();
    }
    return conversion;
}

} // namespace morvela
