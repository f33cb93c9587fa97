/*
 * Tells from its bytes whether a file is a saved list and where it holds something a list cannot.
 * The functions walk the lines through ForEachLine with a lambda whose return value says whether
 * to go on, and gather the answer in local variables that the lambda captures by reference.
 */
#include "list_opening.h"

#include "collaborator_list.h"
#include "cp1252.h"
#include "record.h"

namespace morvela {
namespace {

bool IsNoCharacter(unsigned char byte) {
    return byte == 0 || IsCp1252UndefinedByte(byte);
}

} // namespace

bool IsSavedList(std::string_view bytes) {
    bool anyRecord = false;
    bool all = true;
    ForEachLine(bytes, [&](std::string_view line) {
        // An empty line leaves both flags alone, so blank lines between records do no harm, but
        // bytes with nothing else are no saved list.
        if (!line.empty()) {
            anyRecord = true;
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
        // Goes on past a long line, because the first record may come after it.
        return true;
    });
    if (!anyRecord) {
        return {TListFileShape::lsNotAList};
    }
    if (longLine != 0) {
        return {TListFileShape::lsLongLine, longLine};
    }
    return {};
}

} // namespace morvela
