// Writing the list text as the file the time clock imports.
#pragma once

#include "progress.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvela {

// A failure to write the list file. The message is UTF-8, as every error message of the program
// is: it carries a path and the system's own description of the failure, neither of which is
// bound to Windows-1252. It ends without a full stop: the error box adds the one it shows.
class EListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file could not be created or replaced; an existing file keeps its content. Message: Cannot
// create file "<absolute path>". <system description>
class EFCreateError final : public EListFileError {
public:
    using EListFileError::EListFileError;
};

// Fewer bytes than the text holds reached the device; an existing file keeps its content. Message:
// Stream write error
class EWriteError final : public EListFileError {
public:
    EWriteError() : EListFileError("Stream write error") {}
};

// The system's handle of an open file: a descriptor on POSIX, a HANDLE on Windows.
#ifdef _WIN32
using TFileHandle = void*;
#else
using TFileHandle = int;
#endif

// One write request: hands `bytes` to the system and returns how many of them it took, or a
// negative number when it failed. SaveListFile writes through one; a test may give it one that
// fails partway, as a full or removed drive does.
using TWriteRequest = std::function<std::ptrdiff_t(TFileHandle file, std::string_view bytes)>;

// The system's own write request.
std::ptrdiff_t SystemWrite(TFileHandle file, std::string_view bytes);

// Writes `text` as the file `path`: either the file as it was stays, or it is replaced whole.
// The text goes to a new file beside the target, named ".~morvela-<process id>-<8 hex digits>.tmp",
// is made sure to be on the device, and only then takes the target's place in one step. A symbolic
// link is followed: the file it names is replaced and the link stays. An existing file keeps its
// permission bits; a new one gets those the system gives by default.
// Such new files that saves of programs no longer running (killed, cut off by a power cut) left in
// the folder are removed first; one that cannot be removed stays, and the save goes on.
// The target is held exclusively meanwhile: opened unshared on Windows; on POSIX with an
// advisory lock (flock), which other programs that take the lock respect.
// Throws EFCreateError when the target cannot be created or replaced, EWriteError when the text
// cannot be written; either way the target is as it was and the new file is gone. (Only a drive
// that fails after the replace, when its folder is synced, gives EWriteError with the new list
// in place.) A device (no file on a disk) cannot be replaced: the text is written to it directly.
// `progress` is told the bytes written out of the text's length as the write goes on; the whole
// length only once the text is on the device, the last word before the new file takes the
// target's place. Up to that answer, false gives the save up: the target is as it was, the new
// file is gone, and SaveListFile returns false. Past it the save goes on to its end. (A device
// given up keeps what it was handed.)
bool SaveListFile(const std::filesystem::path& path, std::string_view text,
                  const TWriteRequest& write = SystemWrite, const TProgress& progress = {});

// "Cannot create file \"<path made absolute>\". <description>", description cleaned of
// trailing blanks, control characters and full stops.
std::string CreateErrorMessage(const std::filesystem::path& path, std::string_view description);

} // namespace morvela
