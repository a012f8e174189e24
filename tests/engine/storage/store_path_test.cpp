/*
 * Pins down where the save file goes when several sources could decide it. The table runs
 * default_store_path with a lookup backed by a map, so no case depends on the machine's
 * environment. A given data folder comes first, then an absolute XDG_DATA_HOME, then HOME, and
 * last a file in the current folder. A separate test covers the form that reads the real
 * environment.
 */
#include "engine/storage/store_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

struct PathCase {
    const char* name;
    // Both nullopt and an empty path count as not given; a relative folder is kept as it is.
    std::optional<std::filesystem::path> data_dir;
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};

void PrintTo(const PathCase& path_case, std::ostream* out) { *out << path_case.name; }

class DefaultStorePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultStorePath, PicksTheFirstPlaceThatApplies) {
    const PathCase& path_case = GetParam();
    // An unset variable gives nullopt and a variable set to nothing gives an empty string, so the
    // cases can tell the two apart.
    const auto lookup = [&](const char* variable) -> std::optional<std::string> {
        const auto found = path_case.environment.find(variable);
        if (found == path_case.environment.end()) return std::nullopt;
        return found->second;
    };
    EXPECT_EQ(default_store_path(path_case.data_dir, lookup), path_case.expected);
}

const std::map<std::string, std::string> both_set = {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultStorePath,
    ::testing::Values(
        PathCase{"data_dir_wins", "/games/zw", both_set, "/games/zw/save.sqlite"},
        PathCase{"relative_data_dir_kept", "saves", both_set, "saves/save.sqlite"},
        PathCase{"empty_data_dir_is_not_given", "", both_set, "/xdg/zombie-waves/save.sqlite"},
        PathCase{"xdg_data_home", std::nullopt, both_set, "/xdg/zombie-waves/save.sqlite"},
        PathCase{"empty_xdg_falls_to_home", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                 "/home/p/.local/share/zombie-waves/save.sqlite"},
        PathCase{"relative_xdg_falls_to_home", std::nullopt, {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
                 "/home/p/.local/share/zombie-waves/save.sqlite"},
        PathCase{"home_only", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/zombie-waves/save.sqlite"},
        PathCase{"empty_home_falls_to_here", std::nullopt, {{"HOME", ""}}, "./zombie-waves-save.sqlite"},
        PathCase{"relative_xdg_and_no_home", std::nullopt, {{"XDG_DATA_HOME", "xdg"}}, "./zombie-waves-save.sqlite"},
        PathCase{"nothing_set", std::nullopt, {}, "./zombie-waves-save.sqlite"}),
    storage_test::case_name<PathCase>);

// The one-argument form must read the real variables, not a copy of the rules.
TEST(DefaultStorePathEnvironment, ReadsTheProcessEnvironment) {
    const char* old_value = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = old_value ? std::optional<std::string>(old_value) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/from/environment", 1);
    // The path is worked out while the variable is changed and compared only after it is put back,
    // so other tests in this process see the old environment.
    const std::filesystem::path found = default_store_path(std::nullopt);
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(found, "/from/environment/zombie-waves/save.sqlite");
}

}  // namespace
}  // namespace zw
