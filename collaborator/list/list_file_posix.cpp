// SaveListFile on POSIX systems.
#include "list_file.h"
#include "list_file_parts.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace morvela {
namespace {

namespace fs = std::filesystem;

// Symbolic links the system follows in one path at most (Linux's MAXSYMLINKS).
constexpr int kLinkLimit = 40;

class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    TDescriptor(TDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    ~TDescriptor() { Close(); }

    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
    // False when the system reports that written data may not have reached the device.
    bool Close() {
        if (!IsOpen()) {
            return true;
        }
        return ::close(std::exchange(fd_, -1)) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowCreateError(const fs::path& path, int code) {
    throw EFCreateError(CreateErrorMessage(path, std::system_category().message(code)));
}

// The file that `path` names once every symbolic link on the way is followed. A link to a file
// that does not exist yet ends the chain there: the file is made where the link points.
fs::path FollowLinks(fs::path path) {
    for (int hop = 0; hop < kLinkLimit; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::error_code failed;
        const fs::path target = fs::read_symlink(path, failed);
        if (failed) {
            return path; // the open that follows reports why
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path; // still a link: the open reports the loop
}

// The existing file the list replaces, opened and locked; none when the file does not exist yet.
// Opening it for writing is the system's own check that the operator may change it (a file it
// keeps read-only, a folder, a running program…). It is opened without blocking, so that a
// FIFO with no reader cannot hold the program.
TDescriptor OpenTarget(const fs::path& shown, const fs::path& file) {
    TDescriptor target(::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (!target.IsOpen()) {
        if (errno == ENOENT) {
            return target; // a missing folder shows when the new file is made
        }
        ThrowCreateError(shown, errno);
    }
    if (::flock(target.Get(), LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EINVAL) {
        ThrowCreateError(shown, errno);
    }
    return target;
}

bool FlushToDevice(int fd) {
    // Character devices cannot be synced; that is no failure of the write.
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// A failure of the drive itself rather than a refusal: reported as a failed write.
bool IsDeviceFailure(int code) {
    return code == ENOSPC || code == EDQUOT || code == EIO;
}

// A device takes the text where it stands: it holds no file that could be replaced.
bool WriteToDevice(const fs::path& shown, TDescriptor& device, std::string_view text,
                   const TWriteRequest& write, const TProgress& progress) {
    // Blocking again: a write then waits until every byte is taken instead of failing on a busy
    // device.
    const int flags = ::fcntl(device.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(device.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ThrowCreateError(shown, errno);
    }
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

// The new file beside the target, removed again unless it took the target's place.
class TSideFile {
public:
    TSideFile(const fs::path& shown, const fs::path& folder) {
        int code = EEXIST;
        for (int attempt = 0; attempt < kSideFileAttempts && code == EEXIST; ++attempt) {
            path_ = folder / SideFileName();
            // 0666: the system takes its umask away, as for any file a program creates.
            fd_ = TDescriptor(::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            code = fd_.IsOpen() ? 0 : errno;
        }
        if (code != 0) {
            ThrowCreateError(shown, code);
        }
    }
    TSideFile(const TSideFile&) = delete;
    TSideFile& operator=(const TSideFile&) = delete;
    ~TSideFile() {
        fd_.Close();
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    [[nodiscard]] int Get() const { return fd_.Get(); }
    bool Close() { return fd_.Close(); }
    // Takes the place of `file` in one step; the side file is then no more.
    int ReplaceFile(const fs::path& file) {
        if (::rename(path_.c_str(), file.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

private:
    fs::path path_;
    TDescriptor fd_;
};

// Side files that killed saves left in `folder`: regular files only, and whatever keeps one
// (another user's, a folder that cannot be read or written) is no concern of this save.
void RemoveStaleSideFiles(const fs::path& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    const int fd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        if (IsStaleSideFileName(entry->d_name) &&
            ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// The same owner and permission bits as the file it replaces. Where the file system keeps none
// of its own (FAT), or the owner cannot be given away, the new file keeps what it has.
void TakeOverOwnerAndMode(int fd, const struct stat& old) {
    struct stat own {};
    if (::fstat(fd, &own) == 0 && (own.st_uid != old.st_uid || own.st_gid != old.st_gid)) {
        [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    // After fchown, which may clear the set-id bits.
    [[maybe_unused]] const int ignored = ::fchmod(fd, old.st_mode & 07777);
}

// The folder's entry for the renamed file must reach the device too, or a pulled drive may
// still hold the old one. A folder that cannot be opened or synced is no failure, but a device
// that fails is: the new list then stands, yet nothing says that it reached the drive.
bool SyncFolder(const fs::path& folder) {
    TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !fd.IsOpen() || ::fsync(fd.Get()) == 0 || !IsDeviceFailure(errno);
}

} // namespace

std::uint32_t OwnProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

// A process of another user may not be signalled (EPERM), yet it runs.
bool ProcessHasEnded(std::uint32_t id) {
    if (id == 0 || id > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max())) {
        return false; // kill would take such a number for a process group
    }
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

std::ptrdiff_t SystemWrite(TFileHandle file, std::string_view bytes) {
    ssize_t done = 0;
    do {
        done = ::write(file, bytes.data(), bytes.size());
    } while (done < 0 && errno == EINTR);
    return done;
}

bool SaveListFile(const fs::path& path, std::string_view text, const TWriteRequest& write,
                  const TProgress& progress) {
    const fs::path file = FollowLinks(path);
    TDescriptor target = OpenTarget(path, file);
    struct stat status {};
    if (target.IsOpen()) {
        if (::fstat(target.Get(), &status) != 0) {
            ThrowCreateError(path, errno);
        }
        // A FIFO or a socket holds no file: the list would go to whoever reads it, or wait for a
        // reader forever. The system gives ENXIO when it refuses a socket, or a FIFO without a
        // reader, itself; its words serve for every such target.
        if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
            ThrowCreateError(path, ENXIO);
        }
        if (!S_ISREG(status.st_mode)) {
            return WriteToDevice(path, target, text, write, progress);
        }
    }

    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    RemoveStaleSideFiles(folder);
    TSideFile side(path, folder);
    if (target.IsOpen()) {
        TakeOverOwnerAndMode(side.Get(), status);
    }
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
    if (const int code = side.ReplaceFile(file); code != 0) {
        if (IsDeviceFailure(code)) {
            throw EWriteError();
        }
        ThrowCreateError(path, code);
    }
    if (!SyncFolder(folder)) {
        throw EWriteError();
    }
    return true;
}

} // namespace morvela
