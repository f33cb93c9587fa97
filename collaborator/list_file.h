// Writing the list text as the file the time clock imports.
#pragma once

#include <filesystem>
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

// The file could not be created or replaced; nothing was written and an existing file keeps
// its content. Message: Cannot create file "<absolute path>". <system description>
class EFCreateError final : public EListFileError {
public:
    using EListFileError::EListFileError;
};

// Fewer bytes than the text holds reached the device. Message: Stream write error
class EWriteError final : public EListFileError {
public:
    EWriteError() : EListFileError("Stream write error") {}
};

// Creates `path` or cuts an existing file to zero, writes all of `text`, makes sure the bytes
// are on the device and closes the file, in every case. The file is held exclusively while it
// is open: unshared on Windows; on POSIX with an advisory lock (flock), which other programs
// that take the lock respect. Throws EFCreateError or EWriteError.
void SaveListFile(const std::filesystem::path& path, std::string_view text);

// "Cannot create file \"<path made absolute>\". <description>", description cleaned of
// trailing blanks, control characters and full stops.
std::string CreateErrorMessage(const std::filesystem::path& path, std::string_view description);

} // namespace morvela
