// SaveListFile on Windows: the file opened unshared, error descriptions from FormatMessageW,
// paths in UTF-16.
#include "list_file_fixture.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace morvela::list_file_test {
namespace {

using SaveListFileWindowsTest = ListFileTest;

bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The system's descriptions the messages must carry, word for word and without the final full
// stop: Wine's (the test command runs it with an English locale) and an English Windows's.
struct TSystemText {
    DWORD Code;
    const char* Wine;
    const char* Windows;
};
constexpr TSystemText kSystemTexts[] = {
    {ERROR_PATH_NOT_FOUND, "Path not found", "The system cannot find the path specified"},
    {ERROR_ACCESS_DENIED, "Access denied", "Access is denied"},
    {ERROR_SHARING_VIOLATION, "Sharing violation",
     "The process cannot access the file because it is being used by another process"},
    {ERROR_INVALID_NAME, "Invalid name",
     "The filename, directory name, or volume label syntax is incorrect"},
};

// Other languages of Windows word them otherwise: there the messages are not checked.
bool SystemTextsKnown() {
    return RunningUnderWine() || PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH;
}
#define SKIP_UNLESS_SYSTEM_TEXTS_KNOWN()                                                           \
    if (!SystemTextsKnown())                                                                       \
    GTEST_SKIP() << "the system's descriptions are checked on Wine and an English Windows only"

std::string Description(DWORD code) {
    for (const TSystemText& text : kSystemTexts) {
        if (text.Code == code) {
            return RunningUnderWine() ? text.Wine : text.Windows;
        }
    }
    ADD_FAILURE() << "no expected description for system error " << code;
    return {};
}

std::string CreateError(const fs::path& absolute, DWORD code) {
    return "Cannot create file \"" + Utf8(absolute) + "\". " + Description(code);
}

// Another program's handle on `path`, closed when the holder goes.
class THolder {
public:
    THolder(const fs::path& path, DWORD access, DWORD share)
        : handle_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;
    ~THolder() { Close(); }

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (IsOpen()) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE handle_;
};

// Reads through the Win32 API, with no C runtime between the file and the bytes.
std::string ReadRaw(const fs::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open " << Utf8(path) << " again: error " << GetLastError();
        return {};
    }
    std::string bytes;
    char buffer[4096];
    DWORD done = 0;
    while (ReadFile(file, buffer, sizeof buffer, &done, nullptr) != 0 && done > 0) {
        bytes.append(buffer, done);
    }
    CloseHandle(file);
    return bytes;
}

TEST_F(SaveListFileWindowsTest, FileHeldOpenByAnotherHandleGivesCreateErrorAndKeepsItsContent) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    const struct {
        const char* holder;
        DWORD access;
        DWORD share;
    } holders[] = {
        {"unshared reader", GENERIC_READ, 0},
        {"unshared writer", GENERIC_WRITE, 0},
        {"reader sharing everything", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"writer sharing everything", GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    };
    const fs::path file = dir_ / "prisma_colaborador.txt";
    for (const auto& h : holders) {
        SCOPED_TRACE(h.holder);
        Write(file, kTwoRecords);
        THolder other(file, h.access, h.share);
        ASSERT_TRUE(other.IsOpen()) << GetLastError();

        EXPECT_EQ(ErrorOf<EFCreateError>(file, "new"), CreateError(file, ERROR_SHARING_VIOLATION));
        other.Close();
        EXPECT_EQ(ReadRaw(file), kTwoRecords);

        SaveListFile(file, "new"); // free again once the other handle is closed
        EXPECT_EQ(ReadRaw(file), "new");
    }
}

TEST_F(SaveListFileWindowsTest, FileOpenInAnotherStreamGivesCreateError) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    const fs::path file = dir_ / "rep_colaborador.txt";
    Write(file, kTwoRecords);
    std::ifstream other(file, std::ios::binary);
    ASSERT_TRUE(other.is_open());

    EXPECT_EQ(ErrorOf<EFCreateError>(file, "new"), CreateError(file, ERROR_SHARING_VIOLATION));
    other.close();
    EXPECT_EQ(ReadRaw(file), kTwoRecords);
}

TEST_F(SaveListFileWindowsTest, ReadOnlyFileGivesCreateErrorAndKeepsItsContent) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    const fs::path file = dir_ / "readonly.txt";
    Write(file, kTwoRecords);
    ASSERT_NE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY), 0);

    EXPECT_EQ(ErrorOf<EFCreateError>(file, "new"), CreateError(file, ERROR_ACCESS_DENIED))
        << "Wine keeps a file read-only through its Unix permissions, which root passes: "
           "run the tests as another user or through ./test-windows";
    EXPECT_EQ(ReadRaw(file), kTwoRecords);
    EXPECT_EQ(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY,
              DWORD{FILE_ATTRIBUTE_READONLY});
}

TEST_F(SaveListFileWindowsTest, PathsThatCannotBeCreatedGiveTheSystemsDescription) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    const struct {
        const char* what;
        fs::path path;
        DWORD code;
    } cases[] = {
        {"missing folder", dir_ / "missing" / "x.txt", ERROR_PATH_NOT_FOUND},
        {"missing folders", dir_ / "a" / "b" / "x.txt", ERROR_PATH_NOT_FOUND},
        {"a folder", dir_, ERROR_ACCESS_DENIED},
        {"a name Windows forbids", dir_ / "bad<name>.txt", ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf<EFCreateError>(c.path, kTwoRecords), CreateError(c.path, c.code));
    }
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_FALSE(fs::exists(dir_ / "a"));
}

// A relative path is taken from the current directory; the message shows the full path the way
// Windows writes it, with backslashes and the current drive.
TEST_F(SaveListFileWindowsTest, RelativePathIsShownAbsoluteWithBackslashes) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    const std::string dir = Utf8(dir_);
    ASSERT_EQ(dir.find('/'), std::string::npos) << dir;
    ASSERT_EQ(dir.substr(1, 2), ":\\") << dir;
    const std::string drive = dir.substr(0, 3);

    const struct {
        fs::path relative;
        std::string absolute;
    } cases[] = {
        {"missing\\x.txt", dir + "\\missing\\x.txt"},
        {"missing/x.txt", dir + "\\missing\\x.txt"},
        {"./missing/../missing/x.txt", dir + "\\missing\\x.txt"},
        {".\\missing\\.\\y", dir + "\\missing\\y"},
        {"\\morvela-missing-folder\\x.txt", drive + "morvela-missing-folder\\x.txt"},
    };
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf<EFCreateError>(c.relative, kTwoRecords),
                  "Cannot create file \"" + c.absolute + "\". " + Description(ERROR_PATH_NOT_FOUND))
            << Utf8(c.relative);
    }
    fs::current_path(previous);

    fs::current_path(dir_);
    SaveListFile("lista.txt", kTwoRecords);
    fs::current_path(previous);
    EXPECT_EQ(ReadRaw(dir_ / "lista.txt"), kTwoRecords);
}

TEST_F(SaveListFileWindowsTest, NonAsciiPathReachesTheFileAndTheMessage) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    const fs::path folder = dir_ / u8"pasta-\u00E7\u00E3o-\u65E5\u672C";
    const fs::path file = folder / u8"a\u00E7\u00E3o-\u03A9.txt";
    EXPECT_EQ(ErrorOf<EFCreateError>(file, kTwoRecords),
              "Cannot create file \"" + Utf8(dir_) +
                  "\\pasta-\xC3\xA7\xC3\xA3o-\xE6\x97\xA5\xE6\x9C\xAC\\a\xC3\xA7\xC3\xA3o-\xCE\xA9."
                  "txt\". " +
                  Description(ERROR_PATH_NOT_FOUND));

    ASSERT_TRUE(fs::create_directory(folder));
    SaveListFile(file, kTwoRecords);
    // Opened again by its UTF-16 name, as Windows keeps it.
    const std::wstring wide =
        dir_.wstring() + L"\\pasta-\u00E7\u00E3o-\u65E5\u672C\\a\u00E7\u00E3o-\u03A9.txt";
    EXPECT_EQ(ReadRaw(wide), kTwoRecords);
}

// Every byte value goes to the file as it is: no CR is added before LF, and Ctrl-Z ends nothing.
TEST_F(SaveListFileWindowsTest, WritesEveryByteUntranslated) {
    std::string text = kTwoRecords + "a\nb\rc\x1A" + "d";
    for (int b = 0; b < 256; ++b) {
        text += static_cast<char>(b);
    }
    const fs::path file = dir_ / "bytes.txt";
    SaveListFile(file, text);
    EXPECT_EQ(ReadRaw(file), text);

    const DWORD attributes = GetFileAttributesW(file.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY),
              0U);
}

// Closed after the save: the next one may hold the file unshared.
TEST_F(SaveListFileWindowsTest, FileIsClosedAfterTheSave) {
    const fs::path file = dir_ / "closed.txt";
    SaveListFile(file, kTwoRecords);
    THolder next(file, GENERIC_READ | GENERIC_WRITE, 0);
    EXPECT_TRUE(next.IsOpen()) << GetLastError();
}

// A device takes the bytes but has no buffers to flush: that is no failure of the write.
TEST_F(SaveListFileWindowsTest, DeviceTakesTheTextWithoutError) {
    EXPECT_EQ(ErrorOf<EListFileError>("NUL", kTwoRecords), std::nullopt);
    EXPECT_EQ(ErrorOf<EListFileError>("NUL", ""), std::nullopt);
}

TEST_F(SaveListFileWindowsTest, CreateErrorsLeaveTheFolderAsItWas) {
    const fs::path held = dir_ / "held.txt";
    const fs::path readOnly = dir_ / "readonly.txt";
    Write(held, kTwoRecords);
    Write(readOnly, kTwoRecords);
    ASSERT_NE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY), 0);
    ASSERT_TRUE(fs::create_directory(dir_ / "folder"));
    THolder other(held, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(other.IsOpen()) << GetLastError();
    const std::vector<std::string> before = Entries(dir_);

    for (const fs::path& target : {held, readOnly, dir_ / "folder", dir_ / "missing" / "x.txt"}) {
        EXPECT_TRUE(ErrorOf<EFCreateError>(target, "new").has_value()) << Utf8(target);
    }
    other.Close();
    EXPECT_EQ(Entries(dir_), before);
    EXPECT_EQ(ReadRaw(held), kTwoRecords);
    EXPECT_EQ(ReadRaw(readOnly), kTwoRecords);
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

// As Windows itself refuses to write a normal file over them.
TEST_F(SaveListFileWindowsTest, HiddenOrSystemFileGivesCreateErrorAndKeepsItsContent) {
    SKIP_UNLESS_SYSTEM_TEXTS_KNOWN();
    for (const DWORD attribute : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}}) {
        SCOPED_TRACE(attribute);
        const fs::path file = dir_ / ("list-" + std::to_string(attribute) + ".txt");
        Write(file, kTwoRecords);
        ASSERT_NE(SetFileAttributesW(file.c_str(), attribute), 0);
        if ((GetFileAttributesW(file.c_str()) & attribute) == 0) {
            GTEST_SKIP() << "this file system keeps no such attribute";
        }
        EXPECT_EQ(ErrorOf<EFCreateError>(file, "new"), CreateError(file, ERROR_ACCESS_DENIED));
        EXPECT_EQ(ReadRaw(file), kTwoRecords);
        EXPECT_NE(GetFileAttributesW(file.c_str()) & attribute, 0U);
    }
}

// No other program opens the file, not even one that shares everything, while the list is
// written.
TEST_F(SaveListFileWindowsTest, FileIsHeldUnsharedWhileTheListIsWritten) {
    const fs::path file = dir_ / "list.txt";
    Write(file, kTwoRecords);
    std::vector<DWORD> probes;
    const TWriteRequest probeThenWrite = [&](TFileHandle handle, std::string_view bytes) {
        THolder other(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        probes.push_back(other.IsOpen() ? ERROR_SUCCESS : GetLastError());
        return SystemWrite(handle, bytes);
    };
    SaveListFile(file, "new", probeThenWrite);
    EXPECT_EQ(probes, std::vector<DWORD>{ERROR_SHARING_VIOLATION});
    EXPECT_EQ(ReadRaw(file), "new");
}

TEST_F(SaveListFileWindowsTest, SymbolicLinkIsWrittenThroughAndStaysALink) {
    const fs::path real = dir_ / "real";
    ASSERT_TRUE(fs::create_directory(real));
    const fs::path file = real / "prisma_colaborador.txt";
    Write(file, kTwoRecords);
    const fs::path link = dir_ / "link.txt";
    // Windows lets a user make links without privilege in its developer mode only; Wine 8
    // reports a link made and makes none.
    const bool made = CreateSymbolicLinkW(link.c_str(), file.c_str(),
                                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
    const DWORD before = GetFileAttributesW(link.c_str());
    if (!made || before == INVALID_FILE_ATTRIBUTES ||
        (before & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "no symbolic link can be made here";
    }

    SaveListFile(link, "new");
    EXPECT_EQ(ReadRaw(file), "new");
    const DWORD attributes = GetFileAttributesW(link.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0U) << "the link is a link still";
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"link.txt", "real"}));
    EXPECT_EQ(Entries(real), std::vector<std::string>{"prisma_colaborador.txt"});
}

// A process of the system's own command shell, started held before its first instruction: it
// runs until it is ended.
class TRunningProcess {
public:
    TRunningProcess() {
        std::wstring shell(MAX_PATH, L'\0');
        const UINT length = GetSystemDirectoryW(shell.data(), MAX_PATH);
        shell.resize(length);
        shell += L"\\cmd.exe";
        std::wstring command = L"cmd.exe /c exit";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(shell.c_str(), command.data(), nullptr, nullptr, FALSE,
                                  CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                                  &process_) != 0;
    }
    TRunningProcess(const TRunningProcess&) = delete;
    TRunningProcess& operator=(const TRunningProcess&) = delete;
    ~TRunningProcess() { End(); }

    [[nodiscard]] bool Started() const { return started_; }
    [[nodiscard]] DWORD Id() const { return process_.dwProcessId; }
    // Ended, waited for, and no handle of it left open.
    void End() {
        if (started_) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
            started_ = false;
        }
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

std::string SideName(const std::string& id, const std::string& digits = "0badcafe") {
    return ".~morvela-" + id + "-" + digits + ".tmp";
}

// A side file is stale once the process its name carries no longer runs; a save then removes it,
// and nothing else of the folder: not a side file of a running program, not a name that is merely
// like one, not a folder of such a name.
TEST_F(SaveListFileWindowsTest, NextSaveRemovesSideFilesOfEndedProcessesOnly) {
    TRunningProcess once;
    ASSERT_TRUE(once.Started()) << GetLastError();
    const std::string ended = std::to_string(once.Id());
    once.End();
    TRunningProcess running;
    ASSERT_TRUE(running.Started()) << GetLastError();
    const std::string runningName = SideName(std::to_string(running.Id()), "12345678");
    const std::vector<std::string> kept = {
        SideName(std::to_string(GetCurrentProcessId()), "00000000"), // this program's
        runningName,
        ".~morvela-abc.tmp",
        "morvela-123.tmp",
        ".~morvela-0badcafe.tmp", // no process id
        "~morvela-" + ended + "-0badcafe.tmp",
        SideName(ended, "0badcaf"),
        SideName(ended, "0badcafe0"),
        SideName(ended) + ".bak",
        SideName("0" + ended),
        SideName("+" + ended),
        SideName("-" + ended),
        SideName(ended + "x"),
        SideName("0"),
        SideName("4294967296"), // beyond any process id
        "list.txt",
    };
    for (const std::string& name : kept) {
        Write(dir_ / name, "kept");
    }
    Write(dir_ / SideName(ended), kTwoRecords);
    Write(dir_ / SideName(ended, "00000001"), "");
    ASSERT_TRUE(fs::create_directory(dir_ / SideName(ended, "00000002")));
    std::vector<std::string> expected = kept;
    expected.push_back(SideName(ended, "00000002"));
    std::sort(expected.begin(), expected.end());

    SaveListFile(dir_ / "list.txt", kTwoRecords);
    EXPECT_EQ(Entries(dir_), expected);
    EXPECT_EQ(ReadRaw(dir_ / "list.txt"), kTwoRecords);
    EXPECT_EQ(ReadRaw(dir_ / runningName), "kept");

    // Once its program has ended, the running one's goes too.
    running.End();
    SaveListFile(dir_ / "list.txt", "new");
    expected.erase(std::find(expected.begin(), expected.end(), runningName));
    EXPECT_EQ(Entries(dir_), expected);
    EXPECT_EQ(ReadRaw(dir_ / "list.txt"), "new");
}

// A stale side file another program holds open cannot be removed: it stays, and the save goes on.
TEST_F(SaveListFileWindowsTest, StaleSideFileThatCannotBeRemovedDoesNotFailTheSave) {
    TRunningProcess once;
    ASSERT_TRUE(once.Started()) << GetLastError();
    const std::string stale = SideName(std::to_string(once.Id()));
    once.End();
    Write(dir_ / stale, kTwoRecords);
    THolder holder(dir_ / stale, GENERIC_READ, 0);
    ASSERT_TRUE(holder.IsOpen()) << GetLastError();

    EXPECT_EQ(ErrorOf<EListFileError>(dir_ / "list.txt", "new"), std::nullopt);
    holder.Close();
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{stale, "list.txt"}));
    EXPECT_EQ(ReadRaw(dir_ / "list.txt"), "new");
}

TEST(CreateErrorMessageWindows, WritesThePathWithBackslashes) {
    EXPECT_EQ(CreateErrorMessage("C:/a/./c/../b.txt", "Access denied."),
              "Cannot create file \"C:\\a\\b.txt\". Access denied");
    EXPECT_EQ(CreateErrorMessage(u8"D:\\pasta\\a\u00E7\u00E3o.txt", "x"),
              "Cannot create file \"D:\\pasta\\a\xC3\xA7\xC3\xA3o.txt\". x");
}

} // namespace
} // namespace morvela::list_file_test
