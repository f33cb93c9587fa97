// SaveListFile on Windows.
#include "list_file.h"
#include "list_file_parts.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace morvela {
namespace {

namespace fs = std::filesystem;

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

[[noreturn]] void ThrowCreateError(const fs::path& path, DWORD code) {
    throw EFCreateError(CreateErrorMessage(path, SystemDescription(code)));
}

class THandle {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    THandle(THandle&& other) noexcept
        : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    THandle& operator=(THandle&& other) noexcept {
        Close();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        return *this;
    }
    ~THandle() { Close(); }

    [[nodiscard]] HANDLE Get() const { return handle_; }
    [[nodiscard]] bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    // False when the system reports that written data may not have reached the device.
    bool Close() {
        return !IsOpen() || CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE handle_;
};

// The existing file the list replaces, opened unshared so that no other program has it open
// while the list is written; none when the file does not exist yet. Opening it for writing is
// the system's own check that it may be changed (read-only, a folder, held by another program…).
THandle OpenTarget(const fs::path& path) {
    THandle target(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!target.IsOpen()) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) {
            ThrowCreateError(path, code); // a missing folder, too, has its own code
        }
    }
    return target;
}

// Windows refuses to write a normal file over a hidden or a system one, and so does the save.
void RefuseHiddenOrSystem(const fs::path& path, HANDLE target) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(target, &information) != 0 &&
        (information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
        ThrowCreateError(path, ERROR_ACCESS_DENIED);
    }
}

// The file that the handle has open, every link followed: the one the list replaces, so that a
// link stays a link.
std::wstring FinalPath(HANDLE file, std::wstring path) {
    std::wstring final(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            break;
        }
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length); // the length needed, its final null included
    }
    return path;
}

// The folder part of a path, its last separator included: empty for a name alone.
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t end = path.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

// Only a file on a disk holds buffers to flush; devices such as NUL refuse the request.
bool FlushToDevice(HANDLE file) {
    return GetFileType(file) != FILE_TYPE_DISK || FlushFileBuffers(file) != 0;
}

// A failure of the drive itself rather than a refusal: reported as a failed write.
bool IsDeviceFailure(DWORD code) {
    return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL || code == ERROR_NOT_READY ||
           code == ERROR_DEV_NOT_EXIST;
}

// A device (NUL, a port) takes the text where it stands: it holds no file that could be
// replaced.
bool WriteToDevice(THandle& device, std::string_view text, const TWriteRequest& write,
                   const TProgress& progress) {
    const TWriteOutcome outcome = WriteAll(device.Get(), text, write, progress);
    if (outcome == TWriteOutcome::woGivenUp) {
        return false;
    }
    const bool written = outcome == TWriteOutcome::woWritten && FlushToDevice(device.Get());
    if (!device.Close() || !written) {
        throw EWriteError();
    }
    return true;
}

// A name of the folder's as the side files' names are written, or nothing when it holds a
// character beyond ASCII, as no side file's does.
std::optional<std::string> AsciiName(const wchar_t* wide) {
    std::string name;
    for (; *wide != L'\0'; ++wide) {
        if (*wide > 0x7F) {
            return std::nullopt;
        }
        name += static_cast<char>(*wide);
    }
    return name;
}

// Side files that killed saves left in `folder` (FolderOf): files only, and whatever keeps one
// (held open, read-only, a folder that cannot be read) is no concern of this save.
void RemoveStaleSideFiles(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        constexpr DWORD kNoFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        const std::optional<std::string> name = AsciiName(found.cFileName);
        if ((found.dwFileAttributes & kNoFile) == 0 && name && IsStaleSideFileName(*name)) {
            DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
}

// The new file beside the target, removed again unless it took the target's place.
class TSideFile {
public:
    TSideFile(const fs::path& shown, const std::wstring& folder) {
        DWORD code = ERROR_FILE_EXISTS;
        for (int attempt = 0; attempt < kSideFileAttempts && code == ERROR_FILE_EXISTS; ++attempt) {
            const std::string name = SideFileName();
            path_ = folder + std::wstring(name.begin(), name.end());
            handle_ = THandle(CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            code = handle_.IsOpen() ? ERROR_SUCCESS : GetLastError();
        }
        if (code != ERROR_SUCCESS) {
            path_.clear();
            ThrowCreateError(shown, code);
        }
    }
    TSideFile(const TSideFile&) = delete;
    TSideFile& operator=(const TSideFile&) = delete;
    ~TSideFile() {
        handle_.Close();
        if (!path_.empty()) {
            DeleteFileW(path_.c_str());
        }
    }

    [[nodiscard]] HANDLE Get() const { return handle_.Get(); }
    bool Close() { return handle_.Close(); }
    // Takes the place of `file` in one step; the side file is then no more.
    DWORD ReplaceFile(const std::wstring& file) {
        if (MoveFileExW(path_.c_str(), file.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
            return GetLastError();
        }
        path_.clear();
        return ERROR_SUCCESS;
    }

private:
    std::wstring path_;
    THandle handle_;
};

} // namespace

std::uint32_t OwnProcessId() {
    return static_cast<std::uint32_t>(GetCurrentProcessId());
}

// A process that may not be opened (another user's, the system's) runs all the same; one that
// has ended may still be open somewhere, its handle then signalled.
bool ProcessHasEnded(std::uint32_t id) {
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (process == nullptr) {
        return GetLastError() == ERROR_INVALID_PARAMETER; // no process of that number
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

std::ptrdiff_t SystemWrite(TFileHandle file, std::string_view bytes) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD done = 0;
    if (WriteFile(file, bytes.data(), chunk, &done, nullptr) == 0) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(done);
}

bool SaveListFile(const fs::path& path, std::string_view text, const TWriteRequest& write,
                  const TProgress& progress) {
    THandle target = OpenTarget(path);
    std::wstring file = path.wstring();
    if (target.IsOpen()) {
        if (GetFileType(target.Get()) != FILE_TYPE_DISK) {
            return WriteToDevice(target, text, write, progress);
        }
        RefuseHiddenOrSystem(path, target.Get());
        file = FinalPath(target.Get(), file);
    }

    const std::wstring folder = FolderOf(file);
    RemoveStaleSideFiles(folder);
    TSideFile side(path, folder);
    const TWriteOutcome outcome = WriteAll(side.Get(), text, write, progress);
    if (outcome == TWriteOutcome::woGivenUp) {
        return false; // the side file goes with it
    }
    const bool written = outcome == TWriteOutcome::woWritten && FlushToDevice(side.Get());
    if (!side.Close() || !written) {
        throw EWriteError();
    }
    const auto total = static_cast<std::int64_t>(text.size());
    if (!GoesOn(progress, total, total)) {
        return false;
    }
    // Let go only now, with the whole list on the drive: Windows replaces no file that is open.
    // Another program that opens it in between makes the replace fail, as a held file does.
    target.Close();
    if (const DWORD code = side.ReplaceFile(file); code != ERROR_SUCCESS) {
        if (IsDeviceFailure(code)) {
            throw EWriteError();
        }
        ThrowCreateError(path, code);
    }
    return true;
}

} // namespace morvela
