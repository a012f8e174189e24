/*
 * Plants files that KeyValueStore::open cannot simply use and checks how it answers. The cases
 * look at the returned StoreOpening together with the folder's listing and the captured error log,
 * since a right answer with a lost or stray file would still be a failure. Unusable content must
 * end up renamed beside a fresh store, while a locked, read-only or unreachable file must give no
 * store and stay where it is. The writer functions build the bad files, and the table under the
 * parameterized test pairs each with words its log line must contain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "engine/math/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

using storage_test::LogCapture;
using storage_test::read_bytes;
using storage_test::ScratchFolder;
using storage_test::write_bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The connection object owns the raw handle and closes it on return, so a store can open the file
// afterwards. ASSERT_EQ needs a void function and ends this helper alone, not the calling test.
void run_sql_on(const std::filesystem::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    SqliteConnection db(raw);
    ASSERT_EQ(execute_sql(raw, sql), std::nullopt);
}

// The seed is fixed so that a failure repeats with the same bytes.
void write_random_bytes(const std::filesystem::path& file) {
    Random random(20240305);
    std::string bytes(16384, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.next_u64() & 0xff);
    write_bytes(file, bytes);
}

void write_other_program_database(const std::filesystem::path& file) {
    run_sql_on(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ada', 9);");
}

// A real store whose pages after the first are overwritten: the header still
// says SQLite, only the integrity check finds the damage.
void write_damaged_store(const std::filesystem::path& file) {
    auto store = KeyValueStore::open(file).store;
    ASSERT_TRUE(store);
    // 200 values of 100 bytes come to over 20000 bytes, enough to pass the 12288 that the size
    // check below asks for.
    for (int i = 0; i < 200; ++i) store->set_string("key " + std::to_string(i), std::string(100, 'v'));
    // Closes the store first, so that the bytes read next are the finished file and no open
    // connection sees them replaced.
    store.reset();
    std::string bytes = read_bytes(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Overwrites bytes 4096 to 12287, the second and third pages at a page size of 4096. The size
    // check above keeps this range inside the string.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
    write_bytes(file, bytes);
}

void write_one_byte(const std::filesystem::path& file) { write_bytes(file, "x"); }

void write_short_text(const std::filesystem::path& file) { write_bytes(file, "money=100\n"); }

// Marked as a store, but its entries cannot take a save.
void write_store_with(const std::filesystem::path& file, const char* entries_sql) {
    run_sql_on(file, "PRAGMA application_id = 1515680630; PRAGMA user_version = 1;");
    run_sql_on(file, entries_sql);
}

// Without a primary key nothing stops two rows from holding the same key.
void write_unkeyed_entries(const std::filesystem::path& file) {
    write_store_with(file, "CREATE TABLE entries (key TEXT NOT NULL, value NOT NULL); INSERT INTO entries VALUES ('Money', 7);");
}

// A view can be read like a table, but SQLite refuses inserts into it, so a check that only
// selects would not notice.
void write_entries_view(const std::filesystem::path& file) {
    write_store_with(file, "CREATE TABLE kept (key TEXT PRIMARY KEY, value); CREATE VIEW entries AS SELECT * FROM kept;");
}

// The table is keyed as it should be and reads normally; the trigger alone makes each insert fail.
void write_refusing_trigger(const std::filesystem::path& file) {
    write_store_with(file,
                     "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                     "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'no'); END;");
}

// Begins like a database, but stops before a page is whole.
void write_bare_header(const std::filesystem::path& file) { write_bytes(file, std::string("SQLite format 3\0", 16)); }

struct UnusableFile {
    // Becomes part of the test's name through case_name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
    const char* reason;
};

// GoogleTest finds this by argument lookup; without it a failure would show the struct's raw
// bytes.
void PrintTo(const UnusableFile& unusable, std::ostream* out) { *out << unusable.name; }

class KeyValueStoreUnusableFile : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(KeyValueStoreUnusableFile, IsMovedAsideWholeAndReplacedByANewStore) {
    ScratchFolder folder;
    const auto file = folder.path() / "save.sqlite";
    GetParam().write(file);
    // Taken before opening, as the moved file must match it byte for byte.
    const std::string original = read_bytes(file);
    // Starts after the file is written, so anything logged while write_damaged_store used a store
    // of its own is not counted.
    LogCapture log;

    StoreOpening opening = KeyValueStore::open(file);

    ASSERT_TRUE(opening.store) << opening.problem;
    ASSERT_TRUE(opening.moved_aside);
    EXPECT_EQ(opening.moved_aside->parent_path(), folder.path());
    // The move uses the real clock, so only the shape of the name can be checked. No number
    // follows the time because nothing else in this fresh folder has taken the name.
    EXPECT_THAT(opening.moved_aside->filename().string(), MatchesRegex(R"(save\.sqlite\.corrupt-[0-9]{8}-[0-9]{6})"));
    // The listing is sorted and the plain name is a prefix of the moved one, so it comes first. An
    // exact match also rules out leftover journals.
    EXPECT_THAT(folder.entries(), ElementsAre("save.sqlite", opening.moved_aside->filename().string()));
    EXPECT_EQ(read_bytes(*opening.moved_aside), original);
    const std::vector<std::string> errors = log.at(log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(file.string() + ": "));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().reason));
    EXPECT_THAT(errors[0], HasSubstr(opening.moved_aside->string()));

    // The damaged store held this key; the replacement must start empty, not with rescued entries.
    EXPECT_FALSE(opening.store->has_key("key 0"));
    opening.store->set_int("coins", 5);
    opening.store.reset();
    // A second opening must accept the replacement, or each start would move the player's save
    // aside again.
    StoreOpening again = KeyValueStore::open(file);
    ASSERT_TRUE(again.store);
    EXPECT_EQ(again.moved_aside, std::nullopt);
    EXPECT_EQ(again.store->get_int("coins"), 5);
}

// The reasons tell apart which check refused the file: one byte is reported by its size, while
// longer text and a bare header give SQLite's own message.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreUnusableFile,
    ::testing::Values(UnusableFile{"random_bytes", write_random_bytes, "file is not a database"},
                      UnusableFile{"other_program", write_other_program_database, "another program"},
                      UnusableFile{"damaged_pages", write_damaged_store, "it is damaged"},
                      UnusableFile{"one_byte", write_one_byte, "not a save store (1 byte,"},
                      UnusableFile{"short_text", write_short_text, "file is not a database"},
                      UnusableFile{"bare_header", write_bare_header, "file is not a database"},
                      UnusableFile{"unkeyed_entries", write_unkeyed_entries, "not keyed by key alone"},
                      UnusableFile{"entries_view", write_entries_view, "its entries are not a table"},
                      UnusableFile{"refusing_trigger", write_refusing_trigger, "it has a trigger"}),
    storage_test::case_name<UnusableFile>);

// A crash while the very first store was being made can leave an empty file.
TEST(KeyValueStoreOpen, TakesAnEmptyFileAsNew) {
    ScratchFolder folder;
    write_bytes(folder.path() / "save.sqlite", "");
    LogCapture log;
    StoreOpening opening = KeyValueStore::open(folder.path() / "save.sqlite");
    ASSERT_TRUE(opening.store) << opening.problem;
    EXPECT_EQ(opening.moved_aside, std::nullopt);
    EXPECT_THAT(log.at(log::Level::Error), IsEmpty());
}

// A file where the store's folder should be: nothing can be made, nothing is touched.
TEST(KeyValueStoreOpen, ReportsAFolderThatIsAFileAndTouchesNothing) {
    ScratchFolder folder;
    write_bytes(folder.path() / "saves", "keep me");
    const auto file = folder.path() / "saves" / "save.sqlite";
    LogCapture log;

    StoreOpening opening = KeyValueStore::open(file);

    EXPECT_FALSE(opening.store);
    EXPECT_THAT(opening.problem, HasSubstr(file.string()));
    // The logged line and the returned problem must be the same text, logged once.
    EXPECT_THAT(log.at(log::Level::Error), ElementsAre(opening.problem));
    EXPECT_THAT(folder.entries(), ElementsAre("saves"));
    EXPECT_EQ(read_bytes(folder.path() / "saves"), "keep me");
}

// Another process holding the file is no sign of damage: the save must be
// left alone for the next start, not moved aside.
TEST(KeyValueStoreOpen, RefusesALockedFileWithoutMovingIt) {
    ScratchFolder folder;
    const auto file = folder.path() / "save.sqlite";
    // The temporary store is destroyed at the end of this statement, so it holds no lock when the
    // second connection asks for one.
    KeyValueStore::open(file).store->set_int("coins", 9);
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    SqliteConnection holder(raw);
    // EXCLUSIVE takes the lock at once instead of at the first write, so the store meets it as
    // soon as it touches the file.
    ASSERT_EQ(execute_sql(raw, "BEGIN EXCLUSIVE"), std::nullopt);
    LogCapture log;

    StoreOpening locked = KeyValueStore::open(file);

    EXPECT_FALSE(locked.store);
    EXPECT_THAT(locked.problem, HasSubstr("locked"));
    EXPECT_EQ(locked.moved_aside, std::nullopt);
    // Ends the open transaction and frees the lock; the last check could not open the file
    // otherwise.
    holder.reset();
    EXPECT_THAT(folder.entries(), ElementsAre("save.sqlite"));
    EXPECT_EQ(KeyValueStore::open(file).store->get_int("coins"), 9);
}

TEST(KeyValueStoreOpen, RefusesAFileItMayNotWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    ScratchFolder folder;
    const auto file = folder.path() / "save.sqlite";
    KeyValueStore::open(file).store->set_int("coins", 9);
    // Replaces all permission bits, leaving the owner reading only. The folder stays writable, so
    // a rename would still work and the listing below proves that none was tried.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    LogCapture log;

    StoreOpening opening = KeyValueStore::open(file);

    EXPECT_FALSE(opening.store);
    EXPECT_THAT(opening.problem, HasSubstr("may not be written"));
    EXPECT_THAT(folder.entries(), ElementsAre("save.sqlite"));
}

}  // namespace
}  // namespace zw
