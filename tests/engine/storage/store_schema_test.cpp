/*
 * Checks how a database file is judged before it is used as a store, and how a new store's schema
 * is laid. Each table case builds a file with plain SQL and passes it to check_store_file, which
 * answers with a state and a problem text. The remaining tests tie the two functions together:
 * what create_store_schema lays must check as Ours, and a failed attempt must leave nothing
 * behind.
 */
#include "engine/storage/store_schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/sqlite_handles.h"
#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

using storage_test::ScratchFolder;
using ::testing::HasSubstr;

SqliteConnection connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    return SqliteConnection(raw);
}

struct SchemaCase {
    const char* name;
    const char* setup_sql;  // run on a new file before it is checked
    StoreFileState expected;
    // An empty text is part of every string, so a case that gives "" checks the state alone.
    const char* problem_part;
};

void PrintTo(const SchemaCase& schema_case, std::ostream* out) { *out << schema_case.name; }

class StoreSchemaCheck : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(StoreSchemaCheck, TellsWhatTheFileIs) {
    ScratchFolder folder;
    const SchemaCase& schema_case = GetParam();
    SqliteConnection db = connect(folder.path() / "store.sqlite");
    // The setup must succeed, or the check would judge a different file from the one the case
    // describes.
    ASSERT_EQ(execute_sql(db.get(), schema_case.setup_sql), std::nullopt);

    const StoreFileCheck check = check_store_file(db.get());

    EXPECT_EQ(check.state, schema_case.expected);
    EXPECT_THAT(check.problem, HasSubstr(schema_case.problem_part));
}

// The cases that set application id 1515680630 get past the id check, and each one breaks a later
// rule. A newer format, a missing table or missing columns make the file Foreign. A table with the
// right columns but the wrong key, a view in the table's place, or a trigger makes it Corrupt. For
// example, PRIMARY KEY (key, value) would let one key appear twice with different values.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreSchemaCheck,
    ::testing::Values(
        SchemaCase{"new_file", "", StoreFileState::Fresh, ""},
        SchemaCase{"other_program", "CREATE TABLE scores (name TEXT, points INTEGER);", StoreFileState::Foreign,
                   "another program (1 schema objects, no application id)"},
        SchemaCase{"other_application_id", "PRAGMA application_id = 42;", StoreFileState::Foreign,
                   "application id 42"},
        SchemaCase{"newer_format",
                   "PRAGMA application_id = 1515680630; PRAGMA user_version = 2;"
                   "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                   StoreFileState::Foreign, "save format version 2"},
        SchemaCase{"marked_but_no_table", "PRAGMA application_id = 1515680630; PRAGMA user_version = 1;",
                   StoreFileState::Foreign, "no such table: entries"},
        SchemaCase{"marked_but_wrong_table",
                   "PRAGMA application_id = 1515680630; PRAGMA user_version = 1; CREATE TABLE entries (k, v);",
                   StoreFileState::Foreign, "no such column"},
        SchemaCase{"entries_without_a_key",
                   "PRAGMA application_id = 1515680630; PRAGMA user_version = 1;"
                   "CREATE TABLE entries (key TEXT NOT NULL, value NOT NULL);",
                   StoreFileState::Corrupt, "it is damaged: its entries table is not keyed by key alone"},
        SchemaCase{"entries_keyed_by_both",
                   "PRAGMA application_id = 1515680630; PRAGMA user_version = 1;"
                   "CREATE TABLE entries (key TEXT NOT NULL, value NOT NULL, PRIMARY KEY (key, value));",
                   StoreFileState::Corrupt, "not keyed by key alone"},
        SchemaCase{"entries_a_view",
                   "PRAGMA application_id = 1515680630; PRAGMA user_version = 1;"
                   "CREATE TABLE kept (key TEXT PRIMARY KEY, value); CREATE VIEW entries AS SELECT key, value FROM kept;",
                   StoreFileState::Corrupt, "its entries are not a table"},
        SchemaCase{"a_trigger_that_refuses_saves",
                   "PRAGMA application_id = 1515680630; PRAGMA user_version = 1;"
                   "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                   "CREATE TRIGGER refuse BEFORE UPDATE ON entries BEGIN SELECT RAISE(ABORT, 'no'); END;",
                   StoreFileState::Corrupt, "it has a trigger"}),
    storage_test::case_name<SchemaCase>);

// The check runs on the same connection that laid the schema, so the two functions must agree on
// id, version, table and key.
TEST(StoreSchema, LaysASchemaThatChecksAsOurs) {
    ScratchFolder folder;
    SqliteConnection db = connect(folder.path() / "store.sqlite");
    ASSERT_EQ(create_store_schema(db.get()), std::nullopt);
    EXPECT_EQ(check_store_file(db.get()).state, StoreFileState::Ours);
}

// A failed attempt must roll back: a transaction left open would hold the
// file locked and swallow every later write.
TEST(StoreSchema, FailedCreationLeavesTheFileAsItWas) {
    ScratchFolder folder;
    SqliteConnection db = connect(folder.path() / "store.sqlite");
    // An entries table is already there, so creating the store's own table fails partway through
    // the attempt.
    ASSERT_EQ(execute_sql(db.get(), "CREATE TABLE entries (k);"), std::nullopt);

    EXPECT_THAT(create_store_schema(db.get()), ::testing::Optional(HasSubstr("already exists")));
    // SQLite reports 1 here only when no transaction is open.
    EXPECT_EQ(sqlite3_get_autocommit(db.get()), 1);
    // The file must still carry no application id, so no mark from the failed attempt stayed.
    EXPECT_THAT(check_store_file(db.get()).problem, HasSubstr("no application id"));
}

}  // namespace
}  // namespace zw
