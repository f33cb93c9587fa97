/*
 * The steps of a save that need no system call of their own: naming the side file, telling a dead
 * process's side file from others, handing the text over in pieces and wording a create error.
 * SideFileName and SideFileOwner must agree on the name's form, or left-over files would no longer
 * be recognised.
 */
#include "list_file_parts.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

namespace morvela {
namespace {

std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // On failure std::filesystem::absolute returns an empty path; the path as given then still
    // names the file in the message.
    if (absolute.empty()) {
        absolute = path;
    }
    return absolute.lexically_normal();
}

std::string_view CleanDescription(std::string_view text) {
    while (!text.empty()) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get stripped
        // as control characters. "Denied.\r\n" becomes "Denied".
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.' && last != 0x7F) {
            break;
        }
        text.remove_suffix(1);
    }
    return text;
}

constexpr std::string_view kSidePrefix = ".~morvela-";
constexpr std::string_view kSideSuffix = ".tmp";
constexpr std::size_t kSideDigits = 8;

// The process id in a side file's name (SideFileName), exactly as this program writes it; none
// for any other name.
std::optional<std::uint32_t> SideFileOwner(std::string_view name) {
    if (name.size() < kSidePrefix.size() + kSideSuffix.size() || !name.starts_with(kSidePrefix) ||
        !name.ends_with(kSideSuffix)) {
        return std::nullopt;
    }
    name.remove_prefix(kSidePrefix.size());
    name.remove_suffix(kSideSuffix.size());
    const std::size_t dash = name.find('-');
    // For "4312-0a1b2c3d" the dash is at 4 and 13 - 4 - 1 = 8 digits follow.
    if (dash == std::string_view::npos || name.size() - dash - 1 != kSideDigits) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(dash + 1);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); })) {
        return std::nullopt;
    }
    // Decimal digits alone, as written: no sign, no leading zero, no process 0.
    const std::string_view id = name.substr(0, dash);
    if (id.empty() || id.front() < '1' || id.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t owner = 0;
    const auto [last, error] = std::from_chars(id.data(), id.data() + id.size(), owner);
    // Refuses an id too large for 32 bits, and one with anything after its digits, such as "43x".
    if (error != std::errc() || last != id.data() + id.size()) {
        return std::nullopt;
    }
    return owner;
}

} // namespace

std::string SideFileName() {
    // Seeded from the clock as well: a random_device may be a fixed sequence on some systems.
    static std::mt19937 draw(
        std::random_device{}() ^
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char digits[kSideDigits + 1];
    // Padded with zeros to the eight digits SideFileOwner demands: 255 gives "000000ff".
    std::snprintf(digits, sizeof digits, "%08x", std::uniform_int_distribution<unsigned>()(draw));
    return std::string(kSidePrefix) + std::to_string(OwnProcessId()) + '-' + digits +
           std::string(kSideSuffix);
}

bool IsStaleSideFileName(std::string_view name) {
    const std::optional<std::uint32_t> owner = SideFileOwner(name);
    // This process's own number is never stale, as the file may belong to a save still under way.
    return owner && *owner != OwnProcessId() && ProcessHasEnded(*owner);
}

TWriteOutcome WriteAll(TFileHandle file, std::string_view text, const TWriteRequest& write,
                       const TProgress& progress) {
    const auto total = static_cast<std::int64_t>(text.size());
    std::int64_t written = 0;
    while (!text.empty()) {
        // An empty text skips the loop: nothing is asked or written, and the outcome is woWritten.
        if (!GoesOn(progress, written, total)) {
            return TWriteOutcome::woGivenUp;
        }
        const std::ptrdiff_t done = write(file, text.substr(0, kWritePiece));
        // Zero counts as failure too, since repeating a request that takes nothing might never
        // end.
        if (done <= 0) {
            return TWriteOutcome::woFailed;
        }
        // A request may take less than its piece; the next one starts at the first byte not taken.
        text.remove_prefix(static_cast<std::size_t>(done));
        written += done;
    }
    return TWriteOutcome::woWritten;
}

std::string CreateErrorMessage(const std::filesystem::path& path, std::string_view description) {
    std::string message = "Cannot create file \"";
    message += PathText(AbsolutePath(path));
    message += "\". ";
    message += CleanDescription(description);
    return message;
}

} // namespace morvela
