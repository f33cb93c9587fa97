/*
 * Frames the bytes of an unsaved list with a heading line and takes them out again.
 * ReadRecoveryCopy checks the heading, then the count, then the bytes as text, so that a copy cut
 * short is reported as such before its content is judged. An empty list still gets its heading, so
 * only a file without a byte is rsEmpty.
 */
#include "recovery_copy.h"

#include "lines.h"
#include "list_opening.h"

#include <charconv>

namespace morvela {

namespace {

constexpr std::string_view kHeading = "MORVELA RECUPERACAO ";

} // namespace

std::string RecoveryCopyBytes(std::string_view bytes) {
    std::string file;
    file.reserve(kHeading.size() + 24 + bytes.size());
    file.append(kHeading).append(std::to_string(bytes.size())).append(kLineBreak).append(bytes);
    return file;
}

TRecoveryCopy ReadRecoveryCopy(std::string_view file) {
    if (file.empty()) {
        return {TRecoveryShape::rsEmpty, {}, 0};
    }
    const std::size_t end = file.find(kLineBreak);
    if (end == std::string_view::npos) {
        // A first line cut before its break is a copy cut short; anything else is no copy.
        const bool cutHeading =
            kHeading.starts_with(file.substr(0, kHeading.size())) &&
            file.find_first_not_of("0123456789", kHeading.size()) == std::string_view::npos;
        // "MORVELA REC" and "MORVELA RECUPERACAO 12" count as cut short, "MORVELA X" as damaged.
        return {cutHeading ? TRecoveryShape::rsTruncated : TRecoveryShape::rsDamaged, {}, 0};
    }
    const std::string_view heading = file.substr(0, end);
    std::size_t size = 0;
    const char* const first = heading.data() + kHeading.size();
    const char* const last = heading.data() + heading.size();
    // The digits must fill the heading to its end: no digit at all, or "12x", is damaged.
    if (!heading.starts_with(kHeading) || first == last ||
        std::from_chars(first, last, size).ptr != last) {
        return {TRecoveryShape::rsDamaged, {}, 0};
    }
    const std::string_view bytes = file.substr(end + kLineBreak.size());
    // With 120 in the heading, 80 bytes are truncated and 130 are damaged.
    if (bytes.size() != size) {
        return {
            bytes.size() < size ? TRecoveryShape::rsTruncated : TRecoveryShape::rsDamaged, {}, 0};
    }
    if (FirstLineWithoutText(bytes)) {
        return {TRecoveryShape::rsNotText, {}, 0};
    }
    return {TRecoveryShape::rsList, std::string(bytes), LineCount(bytes)};
}

} // namespace morvela
