/*
 * Provides steps of a save that do not depend on the system: a random name for the side file, the
 * loop that hands over the text, and the wording of a create error. The caller supplies the handle
 * and the write request, so the loop knows nothing of how a file is opened or closed.
 */
#include "list_file_parts.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

namespace morvela {
namespace {

std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
    // The error_code overload reports a system error without throwing; an empty result then falls
    // back to the path as given.
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty()) {
        absolute = path;
    }
    return absolute.lexically_normal();
}

std::string_view CleanDescription(std::string_view text) {
    while (!text.empty()) {
        // Unsigned, so that the bytes of an accented UTF-8 letter are not negative and taken for
        // control characters. "Access denied.\r\n" becomes "Access denied".
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.' && last != 0x7F) {
            break;
        }
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string SideFileName() {
    // Seeded from the clock as well: a random_device may be a fixed sequence on some systems.
    static std::mt19937 draw(
        std::random_device{}() ^
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(draw()));
    return std::string(".~morvela-") + digits + ".tmp";
}

bool WriteAll(TFileHandle file, std::string_view text, const TWriteRequest& write) {
    while (!text.empty()) {
        const std::ptrdiff_t done = write(file, text);
        // A request may take only part of the text. One that takes nothing ends the loop, which
        // might otherwise never finish.
        if (done <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

std::string CreateErrorMessage(const std::filesystem::path& path, std::string_view description) {
    std::string message = "Cannot create file \"";
    message += PathText(AbsolutePath(path));
    message += "\". ";
    message += CleanDescription(description);
    return message;
}

} // namespace morvela
