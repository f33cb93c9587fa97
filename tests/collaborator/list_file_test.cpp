// SaveListFile and its messages, as they behave on every platform.
#include "list_file_fixture.h"

#include <vector>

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
