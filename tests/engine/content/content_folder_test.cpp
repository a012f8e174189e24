/*
 * Builds a throwaway install prefix and checks that the content folder is found from the program's
 * path, first without and then with the share folder in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/content/content_folder.h"

namespace zw {
namespace {

TEST(InstalledContent, IsFoundUnderShareBesideTheBinFolderAndNowhereElse) {
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("zw-prefix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefix / "bin");
    // The program file itself is never created, so the lookup has to work from its path alone.
    EXPECT_FALSE(installed_content_beside(prefix / "bin" / "zombie-waves").has_value());

    std::filesystem::create_directories(prefix / "share" / "zombie-waves" / "content");
    const std::optional<std::filesystem::path> found = installed_content_beside(prefix / "bin" / "zombie-waves");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, prefix / "share" / "zombie-waves" / "content");
    std::filesystem::remove_all(prefix);
}

}  // namespace
}  // namespace zw
