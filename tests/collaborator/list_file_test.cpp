#include "collaborator/list_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvela {
namespace {

namespace fs = std::filesystem;

const std::string kTwoRecords = "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321\r\n"
                                "1+1+A[012345678901[JOANA EXEMPLO[0[1[4321\r\n";

class SaveListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "morvela-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The message of the error SaveListFile raises, or nothing when it succeeds.
    template <typename Error>
    static std::optional<std::string> ErrorOf(const fs::path& path, std::string_view text) {
        try {
            SaveListFile(path, text);
        } catch (const Error& error) {
            return error.what();
        }
        return std::nullopt;
    }

    fs::path dir_;
};

TEST_F(SaveListFileTest, WritesExactlyTheBytesOfTheText) {
    const fs::path file = dir_ / "prisma_colaborador.txt";
    SaveListFile(file, kTwoRecords);
    EXPECT_EQ(Read(file), kTwoRecords);
    EXPECT_EQ(fs::file_size(file), 86U);

    const std::string accented = "1+1+I[000000000001[JO\xC3O CAN\xC7\xC3O[0[1[1\r\nhand typed";
    SaveListFile(file, accented);
    EXPECT_EQ(Read(file), accented);
    SaveListFile(file, accented);
    EXPECT_EQ(Read(file), accented);
}

TEST_F(SaveListFileTest, EmptyTextGivesZeroBytesNewOrReplaced) {
    const fs::path fresh = dir_ / "rep_colaborador.txt";
    SaveListFile(fresh, "");
    ASSERT_TRUE(fs::exists(fresh));
    EXPECT_EQ(fs::file_size(fresh), 0U);

    const fs::path existing = dir_ / "existing";
    Write(existing, kTwoRecords);
    SaveListFile(existing, "");
    EXPECT_EQ(fs::file_size(existing), 0U);
}

TEST_F(SaveListFileTest, ReplacesALongerFileWhole) {
    const fs::path file = dir_ / "list";
    Write(file, std::string(5000, 'x'));
    SaveListFile(file, kTwoRecords);
    EXPECT_EQ(Read(file), kTwoRecords);
}

TEST_F(SaveListFileTest, NameWithoutExtensionIsKept) {
    SaveListFile(dir_ / "lista", "x");
    EXPECT_TRUE(fs::exists(dir_ / "lista"));
    EXPECT_FALSE(fs::exists(dir_ / "lista.txt"));
}

TEST_F(SaveListFileTest, MissingFolderGivesCreateErrorWithAbsoluteNormalPath) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    const auto message = ErrorOf<EFCreateError>("./missing/../missing/x.txt", kTwoRecords);
    fs::current_path(previous);

    EXPECT_EQ(message, "Cannot create file \"" + (dir_ / "missing" / "x.txt").string() +
                           "\". No such file or directory");
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(SaveListFileTest, DirectoryAsPathGivesCreateError) {
    EXPECT_EQ(ErrorOf<EFCreateError>(dir_, "x"),
              "Cannot create file \"" + dir_.string() + "\". Is a directory");
}

TEST_F(SaveListFileTest, FileLockedByAnotherHolderKeepsItsContent) {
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

// Root may write any file, so the check runs in a child that gives up root first.
TEST_F(SaveListFileTest, ReadOnlyFileGivesCreateErrorAndKeepsItsContent) {
    const fs::path file = dir_ / "readonly";
    Write(file, kTwoRecords);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        const auto message = ErrorOf<EFCreateError>(file, "new");
        const std::string reply = message.value_or("no error");
        const bool sent = ::write(pipeFds[1], reply.data(), reply.size()) ==
                          static_cast<ssize_t>(reply.size());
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
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(reply, "Cannot create file \"" + file.string() + "\". Permission denied");
    EXPECT_EQ(Read(file), kTwoRecords);
}

TEST_F(SaveListFileTest, FullDeviceGivesWriteError) {
    EXPECT_EQ(ErrorOf<EWriteError>("/dev/full", kTwoRecords), "Stream write error");
    EXPECT_EQ(ErrorOf<EListFileError>("/dev/full", ""), std::nullopt); // nothing to write
}

TEST(CreateErrorMessage, StripsTrailingBlanksControlsAndFullStops) {
    EXPECT_EQ(CreateErrorMessage("/a/b", "Access is denied.\r\n"),
              "Cannot create file \"/a/b\". Access is denied");
    EXPECT_EQ(CreateErrorMessage("/a/b", " ... \t"), "Cannot create file \"/a/b\". ");
    EXPECT_EQ(CreateErrorMessage("/a/b", ""), "Cannot create file \"/a/b\". ");
    EXPECT_EQ(CreateErrorMessage("/a/./c/../b", "x"), "Cannot create file \"/a/b\". x");
}

} // namespace
} // namespace morvela
