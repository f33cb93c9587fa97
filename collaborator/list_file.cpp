#include "list_file.h"

#include <system_error>

#ifdef _WIN32
#include <algorithm>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace morvela {
namespace {

std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty()) {
        absolute = path;
    }
    return absolute.lexically_normal();
}

std::string_view CleanDescription(std::string_view text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.' && last != 0x7F) {
            break;
        }
        text.remove_suffix(1);
    }
    return text;
}

#ifdef _WIN32

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::string SystemDescription(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (buffer == nullptr) {
        return {};
    }
    const std::wstring wide(buffer, length);
    LocalFree(buffer);
    return Utf8(wide);
}

// Only a file on a disk holds buffers to flush; devices such as NUL refuse the request.
bool FlushToDevice(HANDLE file) {
    return GetFileType(file) != FILE_TYPE_DISK || FlushFileBuffers(file) != 0;
}

} // namespace

// Windows keeps other programs out through the share mode: none is granted.
void SaveListFile(const std::filesystem::path& path, std::string_view text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        throw EFCreateError(CreateErrorMessage(path, SystemDescription(code)));
    }
    bool written = true;
    while (written && !text.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1U << 30));
        DWORD done = 0;
        written = WriteFile(file, text.data(), chunk, &done, nullptr) != 0 && done == chunk;
        text.remove_prefix(done);
    }
    written = written && FlushToDevice(file);
    written = CloseHandle(file) != 0 && written;
    if (!written) {
        throw EWriteError();
    }
}

#else

std::string SystemDescription(int code) {
    return std::system_category().message(code);
}

[[noreturn]] void ThrowCreateError(const std::filesystem::path& path, int code, int fd = -1) {
    if (fd >= 0) {
        ::close(fd);
    }
    throw EFCreateError(CreateErrorMessage(path, SystemDescription(code)));
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

bool FlushToDevice(int fd) {
    // Character devices cannot be synced; that is no failure of the write.
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// Blocking again once the target is known to take the list: a write then waits until every
// byte is taken instead of failing on a busy device.
bool ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

// The file is opened without truncation so that a file another program holds locked keeps its
// content; it is cut only once the lock is ours. It is opened without blocking, so that a FIFO
// with no reader cannot hold the program.
void SaveListFile(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        ThrowCreateError(path, errno);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EINVAL) {
        ThrowCreateError(path, errno, fd);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ThrowCreateError(path, errno, fd);
    }
    // A FIFO or a socket holds no file: the list would go to whoever reads it, or wait for a
    // reader forever. The system gives ENXIO when it refuses a socket, or a FIFO without a
    // reader, itself; its words serve for every such target.
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        ThrowCreateError(path, ENXIO, fd);
    }
    if (!ClearNonBlocking(fd)) {
        ThrowCreateError(path, errno, fd);
    }
    if (S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) {
        ThrowCreateError(path, errno, fd);
    }
    bool written = WriteAll(fd, text) && FlushToDevice(fd);
    // Closing releases the lock; a failed close may mean the data never reached the device.
    written = (::close(fd) == 0 || errno == EINTR) && written;
    if (!written) {
        throw EWriteError();
    }
}

#endif

std::string CreateErrorMessage(const std::filesystem::path& path, std::string_view description) {
    std::string message = "Cannot create file \"";
    message += PathText(AbsolutePath(path));
    message += "\". ";
    message += CleanDescription(description);
    return message;
}

} // namespace morvela
