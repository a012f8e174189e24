/*
 * Pins how move_aside renames a file that must not be lost: where the time goes in the name, what
 * happens to a journal beside it, and how a taken name is avoided. The time is passed in and not
 * read from the clock, so the tests can expect exact names.
 */
#include "engine/storage/move_aside.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

using storage_test::read_bytes;
using storage_test::ScratchFolder;
using storage_test::write_bytes;
using ::testing::ElementsAre;

// 5 March 2024, 07:08:09 local time: every field differs, so a swapped or
// unpadded field shows in the name.
std::chrono::system_clock::time_point sample_time() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // Months count from 0, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    // A negative value makes mktime work out for itself whether daylight saving applied, so the
    // hour stays 7 in any time zone.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(MoveAside, NamesTheFileAfterTheLocalTime) {
    EXPECT_EQ(moved_aside_path("/saves/save.sqlite", sample_time()), "/saves/save.sqlite.corrupt-20240305-070809");
}

TEST(MoveAside, KeepsTheBytesAndTheJournalWithIt) {
    ScratchFolder folder;
    const auto file = folder.path() / "save.sqlite";
    write_bytes(file, "damaged bytes");
    // SQLite looks for a journal under the database's name plus "-journal", so the suffix has to
    // follow the new name for the two to still belong together.
    write_bytes(folder.path() / "save.sqlite-journal", "its journal");

    const MoveAsideResult moved = move_aside(file, sample_time());

    ASSERT_TRUE(moved.moved_to) << moved.problem;
    EXPECT_EQ(*moved.moved_to, folder.path() / "save.sqlite.corrupt-20240305-070809");
    EXPECT_THAT(folder.entries(),
                ElementsAre("save.sqlite.corrupt-20240305-070809", "save.sqlite.corrupt-20240305-070809-journal"));
    EXPECT_EQ(read_bytes(*moved.moved_to), "damaged bytes");
    EXPECT_EQ(read_bytes(folder.path() / "save.sqlite.corrupt-20240305-070809-journal"), "its journal");
}

// One fixed time makes all three moves want the same name; the second gets "-2" and the third
// "-3", and the first keeps its bytes.
TEST(MoveAside, NeverReplacesAnEarlierMoveInTheSameSecond) {
    ScratchFolder folder;
    const auto file = folder.path() / "save.sqlite";
    for (const char* bytes : {"first", "second", "third"}) {
        write_bytes(file, bytes);
        ASSERT_TRUE(move_aside(file, sample_time()).moved_to);
    }
    EXPECT_THAT(folder.entries(), ElementsAre("save.sqlite.corrupt-20240305-070809",
                                              "save.sqlite.corrupt-20240305-070809-2",
                                              "save.sqlite.corrupt-20240305-070809-3"));
    EXPECT_EQ(read_bytes(folder.path() / "save.sqlite.corrupt-20240305-070809"), "first");
    EXPECT_EQ(read_bytes(folder.path() / "save.sqlite.corrupt-20240305-070809-3"), "third");
}

TEST(MoveAside, ReportsAFileThatIsNotThere) {
    ScratchFolder folder;
    const MoveAsideResult moved = move_aside(folder.path() / "save.sqlite", sample_time());
    EXPECT_FALSE(moved.moved_to);
    EXPECT_THAT(moved.problem, ::testing::HasSubstr("save.sqlite"));
}

}  // namespace
}  // namespace zw
