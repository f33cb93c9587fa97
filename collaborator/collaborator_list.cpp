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

std::string TMemoryListStore::Tail(std::size_t count) const {
    const std::size_t start = text_.size() > count ? text_.size() - count : 0;
    return text_.substr(start);
}

void TCollaboratorList::AppendLine(std::string_view line) {
    store_.InsertAtEnd(AppendedBytes(store_.Tail(kLineBreak.size()), line));
}

} // namespace morvela
