// What the list file tests of every platform share: a fresh folder for each test and plain
// byte-for-byte file helpers.
#pragma once

#include "list_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace morvela::list_file_test {

namespace fs = std::filesystem;

// Two record lines of the same collaborator, as GERAR writes them: 86 bytes.
inline const std::string kTwoRecords = "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321\r\n"
                                       "1+1+A[012345678901[JOANA EXEMPLO[0[1[4321\r\n";

// A path as the messages of SaveListFile carry it: UTF-8.
inline std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The names in `folder`, sorted: what a save left beside the list file.
inline std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(Utf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The process id in the name of the file a save writes beside the list file before it replaces
// it, ".~morvela-<process id>-<8 hex digits>.tmp"; nothing for any other name.
inline std::optional<unsigned long> SideFileOwner(const std::string& name) {
    static const std::regex kSideFile(R"(\.~morvela-([1-9][0-9]*)-[0-9a-f]{8}\.tmp)");
    std::smatch match;
    if (!std::regex_match(name, match, kSideFile)) {
        return std::nullopt;
    }
    return std::stoul(match[1].str());
}

class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("morvela-" + std::to_string(random()));
            if (fs::create_directory(candidate)) {
                dir_ = candidate;
            }
        }
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        if (dir_.empty()) {
            return;
        }
        // A test may leave read-only entries behind; they must go as well.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(dir_);
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::move(bytes).str();
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The message of the error SaveListFile raises, or nothing when it succeeds.
    template <typename Error>
    static std::optional<std::string> ErrorOf(const fs::path& path, std::string_view text,
                                              const TWriteRequest& write = SystemWrite) {
        try {
            SaveListFile(path, text, write);
        } catch (const Error& error) {
            return error.what();
        }
        return std::nullopt;
    }

    fs::path dir_;
};

} // namespace morvela::list_file_test
