/*
 * Appends record lines to the store's text, working out from its last two bytes where each line
 * break goes. AppendLines joins its lines and hands them to AppendJoinedLines, which reads the
 * store's tail once, builds the bytes in memory and inserts them as one step.
 */
#include "collaborator_list.h"

namespace morvela {

std::string AppendedBytes(std::string_view tail, std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + kLineBreak.size());
    if (tail.empty() || tail.ends_with(kLineBreak)) {
        bytes.append(line);
        bytes.append(kLineBreak);
    } else {
        // Text "A" becomes "A", CR LF, "B", with no break after "B", so the next append again puts
        // its break first.
        bytes.append(kLineBreak);
        bytes.append(line);
    }
    return bytes;
}

void TCollaboratorList::AppendLine(std::string_view line) {
    store_.InsertAtEnd(AppendedBytes(store_.Tail(kLineBreak.size()), line));
}

bool TCollaboratorList::AppendLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
        joined += kLineBreak;
    }
    return AppendJoinedLines(joined);
}

bool TCollaboratorList::AppendJoinedLines(std::string_view lines) {
    if (lines.empty()) {
        return true;
    }
    const std::string tail = store_.Tail(kLineBreak.size());
    std::string bytes;
    bytes.reserve(lines.size() + kLineBreak.size());
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find(kLineBreak, start);
        // Without a last CR LF, `end` is npos: substr cuts the count to what is left, and the next
        // line ends the loop.
        const std::string_view line = lines.substr(start, end - start);
        start = end == std::string_view::npos ? lines.size() : end + kLineBreak.size();
        // Every appended piece holds a line break, so after the first one the text's end is
        // the end of what is appended.
        const std::string_view textEnd =
            bytes.empty() ? std::string_view(tail)
                          : std::string_view(bytes).substr(bytes.size() - kLineBreak.size());
        bytes += AppendedBytes(textEnd, line);
    }
    return store_.InsertAtEndAsOneStep(bytes);
}

} // namespace morvela
