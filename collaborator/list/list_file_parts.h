// What the POSIX and the Windows SaveListFile share.
#pragma once

#include "list_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvela {

// The number the system knows this process by, and whether no process of that number runs any
// more. Each platform's own.
std::uint32_t OwnProcessId();
bool ProcessHasEnded(std::uint32_t id);

// The name of the new file that a save writes beside the list file before it takes the list
// file's place: ".~morvela-<process id>-<8 hex digits>.tmp". The dot hides it on POSIX, the tilde
// marks it as a temporary file on Windows, and neither clock imports a file of that name. The
// digits are random, so that two saves into one folder do not meet; the file is made only if the
// name is free. The process id tells a file that a killed save left behind from one being written.
std::string SideFileName();

// True for the name of a side file whose process no longer runs: a save that was killed or lost
// its power left it, and nothing else will remove it. Any other name, however like, is false.
bool IsStaleSideFileName(std::string_view name);

// How often a save draws another name when the one it drew is taken.
inline constexpr int kSideFileAttempts = 100;

// The most one write request is handed: between requests the progress moves and a save may be
// given up.
inline constexpr std::size_t kWritePiece = std::size_t{1} << 20;

enum class TWriteOutcome { woWritten, woFailed, woGivenUp };

// Hands all of `text` to `write`, request after request, asking `progress` before each with the
// bytes written so far; woFailed once a request takes nothing. The whole length is never told:
// that word is the caller's, once the text is on the device.
TWriteOutcome WriteAll(TFileHandle file, std::string_view text, const TWriteRequest& write,
                       const TProgress& progress);

} // namespace morvela
