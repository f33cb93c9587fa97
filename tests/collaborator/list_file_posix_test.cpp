// SaveListFile on POSIX systems: error descriptions from strerror, the advisory lock, devices.
#include "list_file_fixture.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace morvela::list_file_test {
namespace {

using SaveListFilePosixTest = ListFileTest;

TEST_F(SaveListFilePosixTest, MissingFolderGivesCreateErrorWithAbsoluteNormalPath) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    const auto message = ErrorOf<EFCreateError>("./missing/../missing/x.txt", kTwoRecords);
    fs::current_path(previous);

    EXPECT_EQ(message, "Cannot create file \"" + (dir_ / "missing" / "x.txt").string() +
                           "\". No such file or directory");
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(SaveListFilePosixTest, DirectoryAsPathGivesCreateError) {
    EXPECT_EQ(ErrorOf<EFCreateError>(dir_, "x"),
              "Cannot create file \"" + dir_.string() + "\". Is a directory");
}

TEST_F(SaveListFilePosixTest, FileLockedByAnotherHolderKeepsItsContent) {
    const fs::path file = dir_ / "held";
    Write(file, kTwoRecords);
    const int other = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    const auto message = ErrorOf<EFCreateError>(file, "new");
    ::close(other);

    EXPECT_EQ(message,
              "Cannot create file \"" + file.string() + "\". Resource temporarily unavailable");
    EXPECT_EQ(Read(file), kTwoRecords);
    SaveListFile(file, "new"); // free again once the other holder closed it
    EXPECT_EQ(Read(file), "new");
}

// What `work` replies when run in a child process: a check that must give up root, or a save
// that a blocked write cannot keep (the child is killed after 5 s, and the reply then says so).
std::string ReplyFromChild(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        ::alarm(5);
        const std::string reply = work();
        const bool sent =
            ::write(pipeFds[1], reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeFds[1]);
    std::string reply;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return "blocked until killed by signal " + std::to_string(WTERMSIG(status));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child ended with status " + std::to_string(status);
    }
    return reply;
}

// The message SaveListFile gives, from a child process.
std::string ChildErrorOf(const fs::path& path, const std::string& text) {
    return ReplyFromChild([&] {
        try {
            SaveListFile(path, text);
        } catch (const EListFileError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    });
}

// Root may write any file, so the check runs in a child that gives up root first.
TEST_F(SaveListFilePosixTest, ReadOnlyFileGivesCreateErrorAndKeepsItsContent) {
    const fs::path file = dir_ / "readonly";
    Write(file, kTwoRecords);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);

    const std::string reply = ReplyFromChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return std::string("root could not be given up");
        }
        return ErrorOf<EFCreateError>(file, "new").value_or("no error");
    });

    EXPECT_EQ(reply, "Cannot create file \"" + file.string() + "\". Permission denied");
    EXPECT_EQ(Read(file), kTwoRecords);
}

TEST_F(SaveListFilePosixTest, FullDeviceGivesWriteError) {
    EXPECT_EQ(ErrorOf<EWriteError>("/dev/full", kTwoRecords), "Stream write error");
    EXPECT_EQ(ErrorOf<EListFileError>("/dev/full", ""), std::nullopt); // nothing to write
}

TEST_F(SaveListFilePosixTest, NullDeviceTakesTheList) {
    EXPECT_EQ(ErrorOf<EListFileError>("/dev/null", kTwoRecords), std::nullopt);
}

// A FIFO or a socket holds no file: the list would go to whoever reads it, or nowhere, and a
// write could wait for a reader forever.
TEST_F(SaveListFilePosixTest, FifoOrSocketGivesCreateErrorWithoutBlocking) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path socketPath = dir_ / "socket";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    const std::string big(200000, 'x'); // more than a pipe holds

    const auto expected = [](const fs::path& path) {
        return "Cannot create file \"" + path.string() + "\". No such device or address";
    };
    EXPECT_EQ(ChildErrorOf(fifo, kTwoRecords), expected(fifo)) << "FIFO with no reader";
    EXPECT_EQ(ChildErrorOf(fifo, big), expected(fifo)) << "FIFO with no reader, long list";
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(ChildErrorOf(fifo, kTwoRecords), expected(fifo)) << "FIFO with a reader";
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "the reader got nothing";
    ::close(reader);
    EXPECT_EQ(ChildErrorOf(socketPath, kTwoRecords), expected(socketPath));
    ::close(listening);
}

// What a folder holds, for a reply from a child: "name (size)" for each entry.
std::string Listing(const fs::path& folder) {
    std::string listing;
    for (const std::string& name : Entries(folder)) {
        listing += (listing.empty() ? "" : ", ") + name + " (" +
                   std::to_string(fs::file_size(folder / name)) + ")";
    }
    return listing;
}

// A small drive of its own at `folder`: a tmpfs in a mount namespace of this process alone, gone
// when the process ends. False where the system allows no such mount.
bool MountSmallDrive(const fs::path& folder, const char* size) {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("morvela", folder.c_str(), "tmpfs", 0, size) == 0;
}

// The drive holds 4 pages; the old list takes one, the new one four: room for the new list, but
// not for both, which a save needs while the new list is written beside the old one.
TEST_F(SaveListFilePosixTest, FullDriveKeepsTheOldFileWhole) {
    const fs::path drive = dir_ / "drive";
    ASSERT_TRUE(fs::create_directory(drive));
    const fs::path file = drive / "rep_colaborador.txt";
    std::string longer;
    while (longer.size() < 14000) {
        longer += kTwoRecords;
    }
    const std::string shorter = longer.substr(0, 8000);

    const std::string reply = ReplyFromChild([&] {
        if (!MountSmallDrive(drive, "size=16k")) {
            return std::string("no mount: ") + std::strerror(errno);
        }
        Write(file, kTwoRecords);
        std::string r = ErrorOf<EWriteError>(file, longer).value_or("no error");
        r += "; " + Listing(drive) + (Read(file) == kTwoRecords ? ", the old list" : ", changed");
        r += "; " + ErrorOf<EListFileError>(file, shorter).value_or("saved");
        r += "; " + Listing(drive) + (Read(file) == shorter ? ", the new list" : ", changed");
        return r;
    });
    if (reply.starts_with("no mount")) {
        GTEST_SKIP() << reply;
    }
    EXPECT_EQ(reply, "Stream write error; rep_colaborador.txt (86), the old list; "
                     "saved; rep_colaborador.txt (8000), the new list");
}

// The checks of the file's rights run in a child that gives up root first.
TEST_F(SaveListFilePosixTest, FileTheUserMayNotReplaceGivesCreateErrorAndChangesNothing) {
    const fs::path open = dir_ / "open";
    const fs::path closed = dir_ / "closed";
    ASSERT_TRUE(fs::create_directory(open));
    ASSERT_TRUE(fs::create_directory(closed));
    fs::permissions(open, fs::perms::all);
    fs::permissions(closed, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const struct {
        const char* what;
        fs::path file;
        fs::perms mode;
    } cases[] = {
        {"read-only file, the folder open to all", open / "list",
         fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write &
             ~fs::perms::others_write},
        // The file may be written, but no new file may be made beside it to replace it.
        {"writable file, the folder closed", closed / "list", fs::perms::all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.file, kTwoRecords);
        fs::permissions(c.file, c.mode);
        const std::string reply = ReplyFromChild([&] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                return std::string("root could not be given up");
            }
            return ErrorOf<EFCreateError>(c.file, "new").value_or("no error");
        });
        EXPECT_EQ(reply, "Cannot create file \"" + c.file.string() + "\". Permission denied");
        EXPECT_EQ(Read(c.file), kTwoRecords);
        EXPECT_EQ(Entries(c.file.parent_path()), std::vector<std::string>{"list"});
    }
}

TEST_F(SaveListFilePosixTest, CreateErrorsLeaveTheFolderAsItWas) {
    const fs::path held = dir_ / "held";
    Write(held, kTwoRecords);
    const int other = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    ASSERT_TRUE(fs::create_directory(dir_ / "folder"));
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0666), 0);
    const std::vector<std::string> before = Entries(dir_);

    for (const fs::path& target :
         {held, dir_ / "folder", dir_ / "fifo", dir_ / "missing" / "x.txt"}) {
        EXPECT_TRUE(ErrorOf<EFCreateError>(target, kTwoRecords).has_value()) << target;
    }
    ::close(other);
    EXPECT_EQ(Entries(dir_), before);
    EXPECT_EQ(Read(held), kTwoRecords);
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

// The lock is what keeps a program that respects it away from the file while the list is written.
TEST_F(SaveListFilePosixTest, FileIsLockedWhileTheListIsWritten) {
    const fs::path file = dir_ / "list";
    Write(file, kTwoRecords);
    std::vector<int> probes;
    const TWriteRequest probeThenWrite = [&](TFileHandle handle, std::string_view bytes) {
        const int other = ::open(file.c_str(), O_RDONLY);
        probes.push_back(::flock(other, LOCK_EX | LOCK_NB) == 0 ? 0 : errno);
        ::close(other);
        return SystemWrite(handle, bytes);
    };
    SaveListFile(file, "new", probeThenWrite);
    EXPECT_EQ(probes, std::vector<int>{EWOULDBLOCK});
    EXPECT_EQ(Read(file), "new");
}

TEST_F(SaveListFilePosixTest, SymbolicLinkIsWrittenThroughAndStaysALink) {
    const fs::path real = dir_ / "real";
    const fs::path links = dir_ / "links";
    ASSERT_TRUE(fs::create_directory(real));
    ASSERT_TRUE(fs::create_directory(links));
    const struct {
        const char* what;
        fs::path link;
        fs::path pointsTo; // as the link holds it
        fs::path file;     // what it names in the end
        bool exists;
    } cases[] = {
        {"absolute link", links / "absolute", real / "a.txt", real / "a.txt", true},
        {"relative link", links / "relative", "../real/b.txt", real / "b.txt", true},
        {"link to a link", links / "chain", "relative", real / "b.txt", true},
        {"link to a file not there yet", links / "dangling", "../real/new.txt", real / "new.txt",
         false},
    };
    for (const auto& c : cases) {
        if (c.exists && !fs::exists(c.file)) {
            Write(c.file, "old");
            fs::permissions(c.file,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        fs::create_symlink(c.pointsTo, c.link);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveListFile(c.link, kTwoRecords + c.what);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo);
        EXPECT_EQ(Read(c.file), kTwoRecords + c.what);
        if (c.exists) {
            EXPECT_EQ(fs::status(c.file).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
    }
    EXPECT_EQ(Entries(links),
              (std::vector<std::string>{"absolute", "chain", "dangling", "relative"}));
    EXPECT_EQ(Entries(real), (std::vector<std::string>{"a.txt", "b.txt", "new.txt"}));
}

TEST_F(SaveListFilePosixTest, LinkLoopGivesCreateError) {
    fs::create_symlink("b", dir_ / "a");
    fs::create_symlink("a", dir_ / "b");
    EXPECT_EQ(ErrorOf<EFCreateError>(dir_ / "a", kTwoRecords),
              "Cannot create file \"" + (dir_ / "a").string() +
                  "\". Too many levels of symbolic links");
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveListFilePosixTest, ExistingFileKeepsItsPermissionBitsNewFileGetsTheUmasks) {
    const fs::path file = dir_ / "list";
    Write(file, kTwoRecords);
    for (const auto mode : {0600, 0640, 0664, 0604, 0666, 0700}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode)), 0);
        SaveListFile(file, "new");
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(mode));
    }

    const mode_t previous = ::umask(0);
    for (const auto& [mask, mode] :
         {std::pair{022, 0644}, std::pair{077, 0600}, std::pair{0, 0666}}) {
        SCOPED_TRACE(mask);
        ::umask(static_cast<mode_t>(mask));
        const fs::path fresh = dir_ / ("new-" + std::to_string(mask));
        SaveListFile(fresh, kTwoRecords);
        struct stat status {};
        ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(mode));
    }
    ::umask(previous);
}

// A process that has ended and been waited for: no process runs with its id.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that runs until it is ended and waited for.
class TRunningProcess {
public:
    TRunningProcess() : pid_(::fork()) {
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    TRunningProcess(const TRunningProcess&) = delete;
    TRunningProcess& operator=(const TRunningProcess&) = delete;
    ~TRunningProcess() { End(); }

    [[nodiscard]] pid_t Id() const { return pid_; }
    void End() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            ended_ = true;
        }
    }

private:
    pid_t pid_;
    bool ended_ = false;
};

std::string SideName(const std::string& id, const std::string& digits = "0badcafe") {
    return ".~morvela-" + id + "-" + digits + ".tmp";
}

// A side file is stale once the process its name carries no longer runs; a save then removes it,
// and nothing else of the folder: not a side file of a running program, not a name that is merely
// like one, not a folder or a link of such a name.
TEST_F(SaveListFilePosixTest, NextSaveRemovesSideFilesOfEndedProcessesOnly) {
    const std::string ended = std::to_string(EndedProcess());
    TRunningProcess running;
    ASSERT_GT(running.Id(), 0);
    const std::string runningName = SideName(std::to_string(running.Id()), "12345678");
    const std::vector<std::string> kept = {
        SideName(std::to_string(::getpid()), "00000000"), // this program's
        SideName(std::to_string(::getppid()), "ffffffff"),
        runningName,
        ".~morvela-abc.tmp",
        "morvela-123.tmp",
        ".~morvela-0badcafe.tmp", // no process id
        "~morvela-" + ended + "-0badcafe.tmp",
        ".~MORVELA-" + ended + "-0badcafe.tmp",
        SideName(ended, "0BADCAFE"),
        SideName(ended, "0badcaf"),
        SideName(ended, "0badcafe0"),
        SideName(ended) + ".bak",
        ".~morvela-" + ended + "-0badcafe.TMP",
        SideName("0" + ended),
        SideName("+" + ended),
        SideName("-" + ended),
        SideName(ended + "x"),
        SideName("0"),
        SideName("4294967296"), // beyond any process id
        "list",
    };
    for (const std::string& name : kept) {
        Write(dir_ / name, "kept");
    }
    Write(dir_ / SideName(ended), kTwoRecords);
    Write(dir_ / SideName(ended, "00000001"), "");
    ASSERT_TRUE(fs::create_directory(dir_ / SideName(ended, "00000002")));
    fs::create_symlink("list", dir_ / SideName(ended, "00000003"));
    std::vector<std::string> expected = kept;
    expected.push_back(SideName(ended, "00000002"));
    expected.push_back(SideName(ended, "00000003"));
    std::sort(expected.begin(), expected.end());

    SaveListFile(dir_ / "list", kTwoRecords);
    EXPECT_EQ(Entries(dir_), expected);
    EXPECT_EQ(Read(dir_ / "list"), kTwoRecords);
    EXPECT_EQ(Read(dir_ / runningName), "kept");

    // Once its program has ended, the running one's goes too.
    running.End();
    SaveListFile(dir_ / "list", "new");
    expected.erase(std::find(expected.begin(), expected.end(), runningName));
    EXPECT_EQ(Entries(dir_), expected);
    EXPECT_EQ(Read(dir_ / "list"), "new");
}

// In a folder open to all with the sticky bit (as /tmp), a user may not remove another's file: the
// stale side file stays, and the save goes on.
TEST_F(SaveListFilePosixTest, StaleSideFileThatCannotBeRemovedDoesNotFailTheSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may make a file another user cannot remove";
    }
    const fs::path shared = dir_ / "shared";
    ASSERT_TRUE(fs::create_directory(shared));
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string stale = SideName(std::to_string(EndedProcess()));
    Write(shared / stale, kTwoRecords);

    const std::string reply = ReplyFromChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            return std::string("root could not be given up");
        }
        return ErrorOf<EListFileError>(shared / "list", "new").value_or("saved");
    });

    EXPECT_EQ(reply, "saved");
    EXPECT_EQ(Entries(shared), (std::vector<std::string>{stale, "list"}));
    EXPECT_EQ(Read(shared / "list"), "new");
}

// A save killed for real while it writes: the program that saves next finds the folder with the
// old list and the new file beside it, and leaves the folder holding its list alone.
TEST_F(SaveListFilePosixTest, SaveKilledDuringTheWriteLeavesNothingAfterTheNextSave) {
    const fs::path file = dir_ / "rep_colaborador.txt";
    Write(file, kTwoRecords);
    std::string text;
    while (text.size() < 1000000) {
        text += kTwoRecords;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t written = 0;
        // Killed once half the list has reached the new file: no destructor, no handler runs.
        const TWriteRequest killedHalfway = [&](TFileHandle handle, std::string_view bytes) {
            if (written >= text.size() / 2) {
                ::raise(SIGKILL);
            }
            const std::ptrdiff_t done = SystemWrite(handle, bytes.substr(0, 4096));
            written += static_cast<std::size_t>(std::max<std::ptrdiff_t>(done, 0));
            return done;
        };
        try {
            SaveListFile(file, text, killedHalfway);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    const std::vector<std::string> left = Entries(dir_);
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(SideFileOwner(left[0]), static_cast<unsigned long>(child)) << left[0];
    EXPECT_GE(fs::file_size(dir_ / left[0]), text.size() / 2);
    EXPECT_LT(fs::file_size(dir_ / left[0]), text.size());
    EXPECT_EQ(left[1], "rep_colaborador.txt");
    EXPECT_EQ(Read(file), kTwoRecords);

    SaveListFile(file, text);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"rep_colaborador.txt"});
    EXPECT_EQ(Read(file), text);
}

// Root saving over another user's file leaves it that user's, writable by them as before.
TEST_F(SaveListFilePosixTest, ExistingFileKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    const fs::path file = dir_ / "list";
    Write(file, kTwoRecords);
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    SaveListFile(file, "new");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534U);
    EXPECT_EQ(status.st_gid, 65534U);
    EXPECT_EQ(Read(file), "new");
}

} // namespace
} // namespace morvela::list_file_test
