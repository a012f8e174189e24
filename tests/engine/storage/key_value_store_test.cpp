/*
 * Checks KeyValueStore from two sides: through its own getters, and through separate SQLite
 * connections that read or plant rows in the same file. The fixture supplies a scratch folder and
 * a path in it; tests open a store there, write, and often close and reopen it to show that values
 * come from disk. The parameterized suite follows a value of the wrong kind from the failed read,
 * through the next write, to the spare key that keeps it. In-memory stores have no file and are
 * tested without the fixture.
 */
#include "engine/storage/key_value_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <map>

#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

using storage_test::LogCapture;
using storage_test::ScratchFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class KeyValueStoreFile : public ::testing::Test {
protected:
    // EXPECT is used because ASSERT cannot return from a function with a result; after a failure
    // the caller may get null. A file moved aside also fails the test, since no test using this
    // helper expects its save to be replaced.
    std::unique_ptr<KeyValueStore> open_store() {
        StoreOpening opening = KeyValueStore::open(file);
        EXPECT_TRUE(opening.store) << opening.problem;
        EXPECT_EQ(opening.moved_aside, std::nullopt);
        return std::move(opening.store);
    }

    // Every key and value in the file as SQLite holds them, read beside the store.
    std::map<std::string, std::string> raw_entries() const {
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        SqliteConnection db(raw);
        // The cast gives numbers as decimal text, so a stored 7 compares equal to "7" and both
        // kinds fit one map.
        SqlStatement rows(raw, "SELECT key, CAST(value AS TEXT) FROM entries");
        std::map<std::string, std::string> entries;
        while (rows.step() == SQLITE_ROW) entries[rows.column_text(0)] = rows.column_text(1);
        return entries;
    }

    // Plants rows without going through the store, which is how a test gets values there that
    // set_int and set_string would not write. The entries table must already exist.
    void write_raw(const char* sql) const {
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        SqliteConnection db(raw);
        ASSERT_EQ(execute_sql(raw, sql), std::nullopt);
    }

    ScratchFolder folder;
    // Must stay below folder, because members are initialized in order of declaration and this one
    // reads folder's path. It is not const, so a test can point it elsewhere before opening.
    std::filesystem::path file = folder.path() / "save.sqlite";
};

TEST_F(KeyValueStoreFile, ValuesSurviveReopening) {
    using limits = std::numeric_limits<std::int32_t>;
    auto store = open_store();
    store->set_int("coins", 1250);
    store->set_int("lowest", limits::min());
    store->set_int("highest", limits::max());
    store->set_string("equipment", R"({"skin":2,"weapon":5})");
    // An empty text and an absent key both read as "", so only has_key can show that this one was
    // stored.
    store->set_string("nickname", "");
    store.reset();

    store = open_store();
    EXPECT_EQ(store->get_int("coins"), 1250);
    EXPECT_EQ(store->get_int("lowest"), limits::min());
    EXPECT_EQ(store->get_int("highest"), limits::max());
    EXPECT_EQ(store->get_string("equipment"), R"({"skin":2,"weapon":5})");
    EXPECT_TRUE(store->has_key("nickname"));
    EXPECT_EQ(store->get_string("nickname"), "");
}

// Reading must not create the row: the file is still empty after both getters, and nothing is
// logged for an ordinary first start.
TEST_F(KeyValueStoreFile, AbsentKeysReadEmptyQuietlyAndStayAbsent) {
    LogCapture log;
    auto store = open_store();
    EXPECT_EQ(store->get_int("coins"), 0);
    EXPECT_EQ(store->get_string("coins"), "");
    EXPECT_FALSE(store->has_key("coins"));
    EXPECT_TRUE(log.empty());
    EXPECT_THAT(raw_entries(), IsEmpty());
}

// Numbers and texts share one set of keys, so writing either kind replaces the other instead of
// standing beside it.
TEST_F(KeyValueStoreFile, AKeyHoldsOnlyItsLatestValueOfEitherKind) {
    auto store = open_store();
    store->set_string("level", "seven");
    store->set_int("level", 7);
    EXPECT_EQ(store->get_int("level"), 7);
    store->set_string("level", "eight");
    EXPECT_EQ(store->get_string("level"), "eight");
    EXPECT_THAT(raw_entries(), ElementsAre(std::pair<const std::string, std::string>("level", "eight")));
}

struct UnreadableValue {
    const char* name;
    const char* stored_sql;  // puts the unreadable value under "coins"
    // Picks the getter, get_string or get_int, that does not suit the stored value.
    bool read_as_text;
    const char* warning;
    const char* kept;  // the value as raw_entries() shows it
};

void PrintTo(const UnreadableValue& value, std::ostream* out) { *out << value.name; }

// Adds only the parameter interface, because the fixture already derives from Test; TestWithParam
// would bring in a second Test base.
class KeyValueStoreUnreadable : public KeyValueStoreFile, public ::testing::WithParamInterface<UnreadableValue> {};

// The game writes its default over a value it could not read; the value
// stays in the file under a key of its own for whoever repairs the save.
TEST_P(KeyValueStoreUnreadable, IsKeptUnderAKeyOfItsOwnBeforeTheNextWrite) {
    // Opened and closed once just to create the entries table that the planted INSERT needs.
    open_store().reset();
    write_raw(GetParam().stored_sql);
    auto store = open_store();
    LogCapture log;

    if (GetParam().read_as_text) {
        EXPECT_EQ(store->get_string("coins"), "");
    } else {
        EXPECT_EQ(store->get_int("coins"), 0);
    }
    // The overwrite that would lose the old value if it had not been copied to its own key by now.
    store->set_int("coins", 0);

    const std::vector<std::string> warnings = log.at(log::Level::Warning);
    // The failed read and the write after it may give one warning between them, not one each.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string() + ": \"coins\" " + GetParam().warning));
    EXPECT_THAT(warnings[0], HasSubstr("kept under \"coins.unreadable\""));
    EXPECT_EQ(raw_entries()["coins.unreadable"], GetParam().kept);
    EXPECT_EQ(raw_entries()["coins"], "0");
}

// 1099511627776 is 2 to the 40th, whose low 32 bits are all zero: a read that merely cut it short
// would also return 0, so the warning and the kept copy are what show it was refused.
INSTANTIATE_TEST_SUITE_P(
    Values, KeyValueStoreUnreadable,
    ::testing::Values(
        UnreadableValue{"text_as_number", "INSERT INTO entries VALUES ('coins', 'lots')", false,
                        "holds a text, not a whole number", "lots"},
        UnreadableValue{"beyond_32_bits", "INSERT INTO entries VALUES ('coins', 1099511627776)", false,
                        "holds 1099511627776, which does not fit in 32 bits", "1099511627776"},
        UnreadableValue{"fraction_as_number", "INSERT INTO entries VALUES ('coins', 2.5)", false,
                        "holds a fractional number", "2.5"},
        UnreadableValue{"number_as_text", "INSERT INTO entries VALUES ('coins', 12)", true,
                        "holds a whole number, not a text", "12"}),
    storage_test::case_name<UnreadableValue>);

// Asking again about an unchanged value returns the key it already has; a different value gets the
// next number, starting at 2, and the first copy is left alone. The value also stays under its own
// key, so this copies and does not move.
TEST_F(KeyValueStoreFile, KeepsOneCopyOfEachUnreadableValue) {
    auto store = open_store();
    store->set_string("coins", "lots");
    EXPECT_EQ(store->keep_for_repair("coins"), "coins.unreadable");
    EXPECT_EQ(store->keep_for_repair("coins"), "coins.unreadable");
    store->set_string("coins", "more");
    EXPECT_EQ(store->keep_for_repair("coins"), "coins.unreadable-2");
    EXPECT_EQ(store->keep_for_repair("absent"), std::nullopt);

    EXPECT_THAT(raw_entries(), ElementsAre(std::pair<const std::string, std::string>("coins", "more"),
                                           std::pair<const std::string, std::string>("coins.unreadable", "lots"),
                                           std::pair<const std::string, std::string>("coins.unreadable-2", "more")));
}

// Keys and values only ever travel as bound parameters; any of these spliced
// into the SQL would break the statement or change what it does.
TEST_F(KeyValueStoreFile, StoresAwkwardKeysAndValuesVerbatim) {
    // Covers quotes, statement ends, a parameter name, LIKE wildcards, an empty key, a four-byte
    // UTF-8 character and a nul byte. The length 12 is needed for the last: 6 letters, the nul and
    // 5 more, where a plain literal would stop at 6.
    const std::vector<std::string> awkward = {
        "it's", "say \"hi\"", "a; b", "'); DROP TABLE entries; --", "?1", "%_*", "", "zombie\xF0\x9F\xA7\x9F",
        std::string("before\0after", 12)};
    auto store = open_store();
    for (const std::string& text : awkward) store->set_string(text, text + "|" + text);
    store.reset();

    std::map<std::string, std::string> expected;
    for (const std::string& text : awkward) expected[text] = text + "|" + text;
    EXPECT_EQ(raw_entries(), expected);
    store = open_store();
    for (const std::string& text : awkward) EXPECT_EQ(store->get_string(text), text + "|" + text) << text;
    // A key cut at its nul byte would have been stored under this name.
    EXPECT_FALSE(store->has_key("before"));
}

// Nothing may wait in an open transaction or a second file: once set_*()
// returns, another reader of the one save file sees the value.
TEST_F(KeyValueStoreFile, EachWriteIsInTheFileWhenItReturns) {
    auto store = open_store();
    store->set_int("wave", 12);
    // The store is still open here, so the separate connection sees only what has been committed.
    EXPECT_EQ(raw_entries()["wave"], "12");
    store->set_string("wave", "thirteen");
    EXPECT_EQ(raw_entries()["wave"], "thirteen");
    // A leftover journal or write-ahead file would show up in this listing.
    EXPECT_THAT(folder.entries(), ElementsAre("save.sqlite"));
}

TEST_F(KeyValueStoreFile, CreatesMissingFolders) {
    // Two folder levels are missing, so creating only the last one would not be enough.
    file = folder.path() / "deeper" / "still" / "save.sqlite";
    open_store()->set_int("coins", 3);
    EXPECT_EQ(open_store()->get_int("coins"), 3);
}

// The second store is open at the same time as the first and must not see its keys, so the two
// cannot share one in-memory database.
TEST(KeyValueStoreInMemory, KeepsValuesForItsOwnLifeOnly) {
    auto first = KeyValueStore::open_in_memory();
    auto second = KeyValueStore::open_in_memory();
    ASSERT_TRUE(first && second);
    first->set_int("coins", 40);
    first->set_string("name", "Ada");
    EXPECT_EQ(first->get_int("coins"), 40);
    EXPECT_EQ(first->get_string("name"), "Ada");
    EXPECT_FALSE(second->has_key("coins"));
    EXPECT_EQ(first->location(), "in-memory store");
}

}  // namespace
}  // namespace zw
