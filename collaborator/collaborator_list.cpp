#include "collaborator_list.h"

namespace morvela {

std::string AppendedBytes(std::string_view tail, std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + kLineBreak.size());
    if (tail.empty() || tail.ends_with(kLineBreak)) {
        bytes.append(line);
        bytes.append(kLineBreak);
    } else {
        bytes.append(kLineBreak);
        bytes.append(line);
    }
    return bytes;
}

void TCollaboratorList::AppendLine(std::string_view line) {
    store_.InsertAtEnd(AppendedBytes(store_.Tail(kLineBreak.size()), line));
}

bool TCollaboratorList::AppendLines(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return true;
    }
    const std::string tail = store_.Tail(kLineBreak.size());
    std::string bytes;
    for (const std::string& line : lines) {
        // Every appended piece holds a line break, so after the first one the text's end is
        // the end of what is appended.
        const std::string_view end =
            bytes.empty() ? std::string_view(tail)
                          : std::string_view(bytes).substr(bytes.size() - kLineBreak.size());
        bytes += AppendedBytes(end, line);
    }
    return store_.InsertAtEndAsOneStep(bytes);
}

} // namespace morvela
