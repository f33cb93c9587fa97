// The lines of a text: the one way the program splits bytes into lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvela {

// How the clock's files end a line, and how the program writes one.
inline constexpr std::string_view kLineBreak = "\r\n";

// Calls `line` with each line of a text, without its break: CR LF, a lone CR and a lone LF
// each end a line, as a file written on any system has them. The empty end after the last break
// is no line, so an empty text has none. `line` returns false to stop.
template <typename Line> void ForEachLine(std::string_view text, Line line) {
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (!line(text.substr(0, end)) || end == std::string_view::npos) {
            return;
        }
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
}

// The number of lines ForEachLine finds.
inline std::size_t LineCount(std::string_view text) {
    std::size_t count = 0;
    ForEachLine(text, [&count](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

} // namespace morvela
