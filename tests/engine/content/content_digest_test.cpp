/*
 * Writes small folders to the temporary directory and compares their content digests, which must
 * depend on relative file names and bytes but not on where the folder lies. Tests describe a
 * folder as a map, and the fixture writes it out and removes everything afterwards.
 */
#include "engine/content/content_digest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace zw {
namespace {

class ContentDigest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A fresh folder holding exactly these files (relative path -> bytes).
    std::filesystem::path folder_with(const std::map<std::string, std::string>& files) {
        // The counter gives each call its own folder, so digesting one map twice reads two
        // different paths.
        const std::filesystem::path folder = root_ / std::to_string(next_++);
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : files) {
            std::filesystem::create_directories((folder / name).parent_path());
            // The temporary stream closes at the end of the statement, so the bytes are written
            // out before a digest reads them.
            std::ofstream(folder / name, std::ios::binary) << bytes;
        }
        return folder;
    }

    std::string digest_of(const std::map<std::string, std::string>& files) {
        // The fallback has ten characters and so cannot pass for a digest of sixteen.
        return content_digest(folder_with(files)).value_or("unreadable");
    }

    const std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("zw-digest-" + std::to_string(::getpid()));
    int next_ = 0;
};

TEST_F(ContentDigest, AnEmptyFolderGivesTheFnvOffsetBasis) {
    EXPECT_EQ(digest_of({}), "cbf29ce484222325");
}

TEST_F(ContentDigest, TheSameFilesGiveTheSameDigestWhereverTheFolderIs) {
    const std::map<std::string, std::string> files = {{"waves.json", "{}"}, {"animators/player.json", "[1, 2]"}};
    EXPECT_EQ(digest_of(files), digest_of(files));
    EXPECT_EQ(digest_of(files).size(), 16u);
}

TEST_F(ContentDigest, AnyChangeToANameOrItsBytesChangesIt) {
    const std::string base = digest_of({{"a.json", "ab"}, {"b.json", "c"}});
    // Joined together, "ab" + "c" and "a" + "bc" are the same bytes, so the digest must also mark
    // where one file ends.
    const std::map<std::string, std::map<std::string, std::string>> changes = {
        {"one byte changed", {{"a.json", "ax"}, {"b.json", "c"}}},
        {"a byte moved to the next file", {{"a.json", "a"}, {"b.json", "bc"}}},
        {"a file renamed", {{"a.json", "ab"}, {"c.json", "c"}}},
        {"a file moved into a folder", {{"a.json", "ab"}, {"sub/b.json", "c"}}},
        {"a file added", {{"a.json", "ab"}, {"b.json", "c"}, {"c.json", ""}}},
        {"a file removed", {{"a.json", "ab"}}},
    };
    for (const auto& [what, files] : changes) EXPECT_NE(digest_of(files), base) << what;
}

TEST_F(ContentDigest, AFolderThatIsNotThereHasNone) {
    EXPECT_FALSE(content_digest(root_ / "missing").has_value());
}

}  // namespace
}  // namespace zw
