// SaveListFile on POSIX systems: error descriptions from strerror, the advisory lock, devices.
#include "list_file_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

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

} // namespace
} // namespace morvela::list_file_test
