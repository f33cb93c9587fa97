// SaveListFile and its messages, as they behave on every platform.
#include "list_file_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace morvela::list_file_test {
namespace {

using SaveListFileTest = ListFileTest;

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

// Letters from beyond any 8-bit code page: only a name passed whole reaches the file system.
TEST_F(SaveListFileTest, NonAsciiNameReachesTheFileSystemWhole) {
    const std::u8string name = u8"a\u00E7\u00E3o-\u03A9\u03BC\u03AD\u03B3\u03B1-\u65E5\u672C.txt";
    SaveListFile(dir_ / name, kTwoRecords);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(Utf8(entry.path().filename()));
    }
    EXPECT_EQ(names, std::vector<std::string>{"a\xC3\xA7\xC3\xA3o-\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3"
                                              "\xCE\xB1-\xE6\x97\xA5\xE6\x9C\xAC.txt"});
    EXPECT_EQ(Read(dir_ / name), kTwoRecords);
}

constexpr std::int64_t kMebibyte = std::int64_t{1} << 20;

// A list long enough to take many write requests on a drive that fills up: 100,000 bytes.
std::string LongList() {
    std::string text;
    while (text.size() < 100000) {
        text += kTwoRecords;
    }
    text.resize(100000);
    return text;
}

// A write request that hands the system the first `room` bytes and then fails, as a drive that
// fills up or is pulled out does.
TWriteRequest FailingAfter(std::size_t room) {
    return [room](TFileHandle file, std::string_view bytes) mutable -> std::ptrdiff_t {
        if (room == 0) {
            return -1;
        }
        const std::ptrdiff_t done = SystemWrite(file, bytes.substr(0, room));
        room -= static_cast<std::size_t>(std::max<std::ptrdiff_t>(done, 0));
        return done;
    };
}

TEST_F(SaveListFileTest, WriteFailingPartwayKeepsTheOldFileAndLeavesNothingBeside) {
    const std::string text = LongList();
    const struct {
        const char* what;
        TWriteRequest write;
    } cases[] = {
        {"the first request fails", FailingAfter(0)},
        {"fails after 32,768 bytes", FailingAfter(32768)},
        {"fails before the last byte", FailingAfter(text.size() - 1)},
        {"takes nothing and reports no failure",
         [](TFileHandle, std::string_view) -> std::ptrdiff_t {
             return 0;
         }},
    };
    const fs::path old = dir_ / "prisma_colaborador.txt";
    const fs::path fresh = dir_ / "rep_colaborador.txt";
    Write(old, kTwoRecords);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf<EWriteError>(old, text, c.write), "Stream write error");
        EXPECT_EQ(Read(old), kTwoRecords);
        EXPECT_EQ(ErrorOf<EWriteError>(fresh, text, c.write), "Stream write error");
        EXPECT_EQ(Entries(dir_), std::vector<std::string>{"prisma_colaborador.txt"});
    }
    // A save that succeeds leaves nothing beside the file either.
    SaveListFile(old, text);
    EXPECT_EQ(Read(old), text);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"prisma_colaborador.txt"});
}

// What a save tells its progress: (done, total) for each call.
using TCalls = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The write in pieces of a mebibyte, each told before it goes; the whole only once it is on the
// device, before the replace.
TEST_F(SaveListFileTest, ProgressTellsTheBytesWrittenAndTheWholeLengthLast) {
    const std::string text(static_cast<std::size_t>(2 * kMebibyte) + 5, 'x');
    const fs::path file = dir_ / "lista";
    Write(file, kTwoRecords);
    TCalls calls;
    EXPECT_TRUE(SaveListFile(file, text, SystemWrite, [&](std::int64_t done, std::int64_t total) {
        calls.emplace_back(done, total);
        return true;
    }));
    const auto total = static_cast<std::int64_t>(text.size());
    EXPECT_EQ(calls,
              (TCalls{{0, total}, {kMebibyte, total}, {2 * kMebibyte, total}, {total, total}}));
    EXPECT_EQ(Read(file), text);

    calls.clear();
    EXPECT_TRUE(SaveListFile(file, "", SystemWrite, [&](std::int64_t done, std::int64_t all) {
        calls.emplace_back(done, all);
        return true;
    }));
    EXPECT_EQ(calls, (TCalls{{0, 0}}));
    EXPECT_EQ(Read(file), "");
}

// A save given up at any word up to the last keeps the old file, makes no new one, and leaves
// nothing beside.
TEST_F(SaveListFileTest, GivenUpBeforeTheReplaceKeepsTheOldFileAndLeavesNothingBeside) {
    const std::string text(static_cast<std::size_t>(2 * kMebibyte) + 5, 'x');
    const fs::path old = dir_ / "prisma_colaborador.txt";
    const fs::path fresh = dir_ / "rep_colaborador.txt";
    Write(old, kTwoRecords);
    for (const int answer : {1, 2, 4}) { // before the first piece, after one, the last word
        SCOPED_TRACE(answer);
        for (const fs::path& file : {old, fresh}) {
            int calls = 0;
            std::int64_t lastDone = -1;
            EXPECT_FALSE(
                SaveListFile(file, text, SystemWrite, [&](std::int64_t done, std::int64_t) {
                    lastDone = done;
                    return ++calls < answer;
                }));
            EXPECT_EQ(calls, answer) << "nothing is asked after the give-up";
            EXPECT_EQ(lastDone, answer == 4 ? static_cast<std::int64_t>(text.size())
                                            : (answer - 1) * kMebibyte);
            EXPECT_EQ(Read(old), kTwoRecords);
            EXPECT_EQ(Entries(dir_), std::vector<std::string>{"prisma_colaborador.txt"});
        }
    }
}

#if GTEST_HAS_DEATH_TEST
// A folder of this test's own. Where the system cannot fork, a death test's child runs the test
// afresh: it finds its parent's folder in its environment.
constexpr const char* kKilledSaveVariable = "MORVELA_TEST_KILLED_SAVE_FOLDER";

fs::path KilledSaveFolder() {
    if (const char* inherited = std::getenv(kKilledSaveVariable); inherited != nullptr) {
        return inherited;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("morvela-killed-" + std::to_string(std::random_device{}()));
    fs::create_directory(dir);
#ifdef _WIN32
    _putenv_s(kKilledSaveVariable, dir.string().c_str());
#else
    ::setenv(kKilledSaveVariable, dir.c_str(), 1);
#endif
    return dir;
}
#endif

// The program ended between the write and the replace, as a kill or a power cut ends it: no
// destructor runs. The new file it left beside the list goes with the next save.
TEST(SaveListFileKilled, BetweenTheWriteAndTheReplaceLeavesTheOldFileWholeUntilTheNextSave) {
#if GTEST_HAS_DEATH_TEST
    const fs::path dir = KilledSaveFolder();
    const fs::path file = dir / "prisma_colaborador.txt";
    std::ofstream(file, std::ios::binary) << kTwoRecords;
    const std::string text = LongList();
    std::size_t written = 0;
    const TWriteRequest endAfterTheLastByte = [&](TFileHandle handle, std::string_view bytes) {
        const std::ptrdiff_t done = SystemWrite(handle, bytes);
        written += static_cast<std::size_t>(std::max<std::ptrdiff_t>(done, 0));
        if (written == text.size()) {
#ifdef _WIN32
            TerminateProcess(GetCurrentProcess(), 9); // as Task Manager ends a program
#endif
            std::_Exit(9);
        }
        return done;
    };

    EXPECT_EXIT(SaveListFile(file, text, endAfterTheLastByte), ::testing::ExitedWithCode(9), "");

    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), kTwoRecords);
    in.close();
    const std::vector<std::string> names = Entries(dir);
    ASSERT_EQ(names.size(), 2U) << "the list file and the stray new file beside it";
    EXPECT_TRUE(SideFileOwner(names[0]).has_value()) << names[0];
    EXPECT_EQ(names[1], "prisma_colaborador.txt");
    EXPECT_EQ(fs::file_size(dir / names[0]), text.size());

    const std::string next = kTwoRecords + "1+1+E[012345678901[JOANA EXEMPLO[0[1[4321\r\n";
    SaveListFile(file, next);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prisma_colaborador.txt"});
    in.open(file, std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), next);
    in.close();
    fs::remove_all(dir);
#ifdef _WIN32
    _putenv_s(kKilledSaveVariable, "");
#else
    ::unsetenv(kKilledSaveVariable);
#endif
#else
    GTEST_SKIP() << "no child processes for death tests here";
#endif
}

#ifdef _WIN32
const fs::path kRoot = "C:\\";
#else
const fs::path kRoot = "/";
#endif

TEST(CreateErrorMessage, MakesThePathAbsoluteAndCleansTheEndOfTheDescription) {
    const fs::path ab = kRoot / "a" / "b";
    const std::string prefix = "Cannot create file \"" + Utf8(ab) + "\". ";
    const struct {
        fs::path path;
        std::string_view description;
        std::string expected;
    } cases[] = {
        {ab, "Access is denied.\r\n", prefix + "Access is denied"},
        {ab, "Path not found.", prefix + "Path not found"},
        {ab, "Disk full\x7F\x01 .", prefix + "Disk full"},
        {ab, "a.\tb. \r\n", prefix + "a.\tb"},
        {ab, " ... \t", prefix},
        {ab, "", prefix},
        // Bytes of letters beyond ASCII are text, not controls.
        {ab, "Permiss\xC3\xA3o negada: a\xC3\xA7\xC3\xA3o\r\n",
         prefix + "Permiss\xC3\xA3o negada: a\xC3\xA7\xC3\xA3o"},
        {kRoot / "a" / "." / "c" / ".." / "b", "x", prefix + "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreateErrorMessage(c.path, c.description), c.expected)
            << Utf8(c.path) << " / " << c.description;
    }
}

} // namespace
} // namespace morvela::list_file_test
