// What lies in the store's place and beside it before the store is opened:
// a link is never followed, and a journal or write-ahead log of some other
// database never reaches the store's pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "engine/storage/key_value_store.h"
#include "engine/storage/sqlite_handles.h"
#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using storage_test::LogCapture;
using storage_test::read_bytes;
using storage_test::ScratchFolder;
using storage_test::write_bytes;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Opens a file with plain SQLite, past the checks KeyValueStore::open makes, so that a test can
// build some other database. sqlite3_open can hand back a handle even when it fails, so the
// wrapper takes it either way.
SqliteConnection connect(const fs::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    return SqliteConnection(raw);
}

// Leaves a real store holding the given money. The opening is local, so the store is gone before
// the caller opens the same file again. ASSERT_TRUE needs a void function and leaves only this
// helper, not the calling test.
void store_money(const fs::path& file, int money) {
    StoreOpening opening = KeyValueStore::open(file);
    ASSERT_TRUE(opening.store) << opening.problem;
    opening.store->set_int("Money", money);
}

// One kind of thing, other than a regular file, that can stand under the store's name.
struct NoRegularFile {
    const char* name;
    // Makes what stands in the store's place; returns a file outside the folder that must stay as it was.
    std::function<fs::path(const fs::path& store, const fs::path& outside)> make;
    // Text that the first logged error must contain.
    const char* what;
};

void PrintTo(const NoRegularFile& place, std::ostream* out) { *out << place.name; }

class StoreThatIsNoRegularFile : public ::testing::TestWithParam<NoRegularFile> {};

// Puts something that is no regular file in the store's place, opens the store, and expects that
// thing itself to be renamed within the folder while whatever it leads to stays untouched.
TEST_P(StoreThatIsNoRegularFile, IsMovedAsideItselfAndAFreshStoreMade) {
    ScratchFolder scratch;
    const fs::path store = scratch.path() / "game" / "save.sqlite";
    const fs::path outside = scratch.path() / "elsewhere";
    // The folder must exist before make runs, since make places its link, folder or FIFO there
    // before any store is opened.
    fs::create_directories(store.parent_path());
    fs::create_directories(outside);
    const fs::path kept = GetParam().make(store, outside);
    // An empty path means the case has no outside file whose bytes could be compared.
    const std::string kept_bytes = kept.empty() ? "" : read_bytes(kept);
    const auto names_outside = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(outside)) names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted to make the two
        // listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> outside_before = names_outside();
    // Capture starts after the setup, which in one case opens a store itself, so the first error
    // logged belongs to the opening under test.
    LogCapture log;

    StoreOpening opening = KeyValueStore::open(store);

    ASSERT_TRUE(opening.store) << opening.problem;
    ASSERT_TRUE(opening.moved_aside);
    EXPECT_THAT(opening.moved_aside->filename().string(), MatchesRegex(R"(save\.sqlite\.corrupt-[0-9]{8}-[0-9]{6})"));
    EXPECT_THAT(log.at(log::Level::Error).at(0), HasSubstr(GetParam().what));
    // A write makes the fresh store do real file work before the places it might have touched are
    // checked.
    opening.store->set_int("Money", 12);
    // symlink_status does not follow links, so a link left in place fails here even if it leads to
    // a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store)));
    // For the dangling link this catches a store made at the link's target, which would add
    // nothing-here.sqlite to the listing.
    EXPECT_EQ(names_outside(), outside_before) << "nothing made or moved outside the folder";
    if (!kept.empty()) {
        EXPECT_EQ(read_bytes(kept), kept_bytes);
    }
    // SQLite names a journal by adding "-journal" to the database path, so a store opened as
    // /dev/null would have its journal here.
    EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/null-journal")));
}

INSTANTIATE_TEST_SUITE_P(
    Places, StoreThatIsNoRegularFile,
    ::testing::Values(
        NoRegularFile{"link_to_a_file",
                      [](const fs::path& store, const fs::path& outside) {
                          write_bytes(outside / "notes.txt", "someone's notes");
                          fs::create_symlink(outside / "notes.txt", store);
                          return outside / "notes.txt";
                      },
                      "the store is a symbolic link"},
        NoRegularFile{"link_to_a_store",
                      [](const fs::path& store, const fs::path& outside) {
                          // The target is a sound store holding 99, so the case shows that even a
                          // good store is not taken through a link.
                          store_money(outside / "other.sqlite", 99);
                          fs::create_symlink(outside / "other.sqlite", store);
                          return outside / "other.sqlite";
                      },
                      "the store is a symbolic link"},
        NoRegularFile{"dangling_link",
                      [](const fs::path& store, const fs::path& outside) {
                          // The target is never made, so a check that follows the link would
                          // report that nothing is there.
                          fs::create_symlink(outside / "nothing-here.sqlite", store);
                          return fs::path();
                      },
                      "the store is a symbolic link"},
        NoRegularFile{"link_to_dev_null",
                      [](const fs::path& store, const fs::path&) {
                          fs::create_symlink("/dev/null", store);
                          return fs::path();
                      },
                      "the store is a symbolic link"},
        NoRegularFile{"folder",
                      [](const fs::path& store, const fs::path&) {
                          fs::create_directory(store);
                          return fs::path();
                      },
                      "the store is a folder"},
        NoRegularFile{"fifo",
                      [](const fs::path& store, const fs::path&) {
                          ::mkfifo(store.c_str(), 0644);
                          return fs::path();
                      },
                      "the store is a FIFO"}),
    storage_test::case_name<NoRegularFile>);

// Only the store's own name may not be a link: a data folder reached through one is the player's choice.
TEST(StorePlace, AFolderReachedThroughALinkHoldsTheStore) {
    ScratchFolder folder;
    fs::create_directory(folder.path() / "real");
    fs::create_directory_symlink(folder.path() / "real", folder.path() / "linked");
    store_money(folder.path() / "linked" / "save.sqlite", 500);
    StoreOpening opening = KeyValueStore::open(folder.path() / "linked" / "save.sqlite");
    ASSERT_TRUE(opening.store) << opening.problem;
    EXPECT_EQ(opening.moved_aside, std::nullopt);
    EXPECT_EQ(opening.store->get_int("Money"), 500);
    // The file lies in the real folder, so the store was written through the folder link and the
    // link was not replaced.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / "real" / "save.sqlite")));
}

// Another database in the middle of a write whose pages no longer fit in
// its cache, so that its journal is on disk, synced and would be played back.
struct OtherDatabaseWriting {
    // Each of the 400 rows holds 400 hex characters, about 160,000 bytes in all, far beyond a
    // cache of two pages. SQLite must then write pages to the file before the commit, and it syncs
    // the journal first. BEGIN has no COMMIT, so the journal stays on disk while db is open.
    explicit OtherDatabaseWriting(const fs::path& file) : db(connect(file)) {
        EXPECT_EQ(execute_sql(db.get(),
                              "PRAGMA cache_size = 2; CREATE TABLE notes (text); BEGIN;"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                              " INSERT INTO notes SELECT hex(randomblob(200)) FROM n;"),
                  std::nullopt);
    }
    SqliteConnection db;
};

TEST(StorePlace, AJournalOfAnotherDatabaseIsMovedAsideAndTheStoreKeepsItsMoney) {
    ScratchFolder folder;
    const fs::path store = folder.path() / "save.sqlite";
    store_money(store, 500);
    // This must stay alive until the journal is copied: closing the connection rolls the write
    // back and removes the journal.
    const OtherDatabaseWriting other(folder.path() / "other.sqlite");
    ASSERT_TRUE(fs::exists(folder.path() / "other.sqlite-journal"));
    // SQLite looks under this name for a journal to play back when it opens the store.
    fs::copy_file(folder.path() / "other.sqlite-journal", store.string() + "-journal");
    const std::string journal = read_bytes(store.string() + "-journal");
    LogCapture log;

    StoreOpening opening = KeyValueStore::open(store);

    ASSERT_TRUE(opening.store) << opening.problem;
    EXPECT_EQ(opening.moved_aside, std::nullopt);
    // Playing the journal back would have put the other database's pages over the store's, and the
    // 500 would be lost.
    EXPECT_EQ(opening.store->get_int("Money"), 500);
    EXPECT_THAT(log.at(log::Level::Error).at(0), HasSubstr("a journal that is not this store's"));
    EXPECT_FALSE(fs::exists(store.string() + "-journal"));
    bool kept = false;
    // The end of the new name is not known beforehand, so the file is found by its prefix and its
    // unchanged bytes.
    for (const std::string& name : folder.entries()) kept = kept || (name.starts_with("save.sqlite-journal.corrupt-") &&
                                                                     read_bytes(folder.path() / name) == journal);
    EXPECT_TRUE(kept) << "the journal is kept, moved aside";
}

TEST(StorePlace, AWriteAheadLogOfAnotherDatabaseIsMovedAsideAndTheStoreKeepsItsMoney) {
    ScratchFolder folder;
    const fs::path store = folder.path() / "save.sqlite";
    store_money(store, 500);
    // The connection stays open during the copy, because the last one to close normally folds the
    // log into the database and deletes it.
    SqliteConnection other = connect(folder.path() / "other.sqlite");
    // With automatic checkpoints off, the note stays in the log and is not moved into the database
    // file.
    ASSERT_EQ(execute_sql(other.get(),
                          "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE notes (text);"
                          "INSERT INTO notes VALUES ('a note');"),
              std::nullopt);
    fs::copy_file(folder.path() / "other.sqlite-wal", store.string() + "-wal");
    LogCapture log;

    StoreOpening opening = KeyValueStore::open(store);

    ASSERT_TRUE(opening.store) << opening.problem;
    EXPECT_EQ(opening.moved_aside, std::nullopt);
    EXPECT_EQ(opening.store->get_int("Money"), 500);
    EXPECT_THAT(log.at(log::Level::Error).at(0), HasSubstr("keeps no write-ahead log"));
}

TEST(StorePlace, AJournalThatIsALinkIsMovedAsideWithoutTouchingWhatItLeadsTo) {
    ScratchFolder folder;
    const fs::path store = folder.path() / "game" / "save.sqlite";
    store_money(store, 500);
    write_bytes(folder.path() / "notes.txt", "someone's notes");
    // Emptying or writing the journal through this link would change notes.txt.
    fs::create_symlink(folder.path() / "notes.txt", store.string() + "-journal");

    StoreOpening opening = KeyValueStore::open(store);

    ASSERT_TRUE(opening.store) << opening.problem;
    // The journal name comes into use when the store writes, so a link still standing there could
    // lead that write into notes.txt.
    opening.store->set_int("Money", 600);
    EXPECT_EQ(opening.store->get_int("Money"), 600);
    EXPECT_EQ(read_bytes(folder.path() / "notes.txt"), "someone's notes");
}

}  // namespace
}  // namespace zw
