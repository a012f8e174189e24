#include "engine/storage/store_schema.h"

#include <sqlite3.h>

#include <cstdint>

#include "engine/storage/sqlite_handles.h"

namespace zw {
namespace {

// "ZWsv" in the header's application id marks the file as a save store.
constexpr std::int64_t store_application_id = 0x5A577376;
constexpr std::int64_t store_format_version = 1;

// A value column without a declared type keeps integers as integers and
// texts as texts, so one table holds both kinds.
constexpr const char* create_schema_sql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1515680630;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(store_application_id == 1515680630);

StoreFileCheck failure(sqlite3* db, int result) {
    const int primary = result & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    if (!damaged) return {StoreFileState::Unreadable, sqlite_error_text(db)};
    return {StoreFileState::Corrupt, "it is damaged: " + sqlite_error_text(db)};
}

std::optional<StoreFileCheck> find_damage(sqlite3* db) {
    SqlStatement check(db, "PRAGMA quick_check");
    const int result = check.step();
    if (result != SQLITE_ROW) return failure(db, result);
    std::string verdict = check.column_text(0);
    if (verdict == "ok") return std::nullopt;
    return StoreFileCheck{StoreFileState::Corrupt, "it is damaged: integrity check failed: " + verdict};
}

// Reads a one-number query into value; returns the failure when it did not work.
std::optional<StoreFileCheck> read_number(sqlite3* db, const char* sql, std::int64_t& value) {
    SqlStatement query(db, sql);
    const int result = query.step();
    if (result != SQLITE_ROW) return failure(db, result);
    value = query.column_int(0);
    return std::nullopt;
}

// Every save writes one row keyed by its name, replacing the old one: a
// table without that key, a view, or a trigger that refuses the write would
// fail every save from now on, so such a file counts as damaged.
StoreFileCheck judge_entries(sqlite3* db) {
    const std::pair<const char*, const char*> rules[] = {
        {"SELECT count(*) = 1 FROM sqlite_schema WHERE name = 'entries' AND type = 'table'",
         "its entries are not a table"},
        {"SELECT count(*) = 1 AND sum(name = 'key') = 1 FROM pragma_table_info('entries') WHERE pk > 0",
         "its entries table is not keyed by key alone"},
        {"SELECT count(*) = 0 FROM sqlite_schema WHERE type = 'trigger'", "it has a trigger, which a store never has"},
    };
    for (const auto& [sql, problem] : rules) {
        std::int64_t holds = 0;
        if (auto bad = read_number(db, sql, holds)) return *bad;
        if (holds != 1) return {StoreFileState::Corrupt, std::string("it is damaged: ") + problem};
    }
    return {StoreFileState::Ours, {}};
}

StoreFileCheck judge_marks(sqlite3* db, std::int64_t application_id, std::int64_t version,
                           std::int64_t objects) {
    if (application_id == 0 && version == 0 && objects == 0) return {StoreFileState::Fresh, {}};
    if (application_id == 0) {
        return {StoreFileState::Foreign, "it is an SQLite database of another program (" +
                                             std::to_string(objects) + " schema objects, no application id)"};
    }
    if (application_id != store_application_id) {
        return {StoreFileState::Foreign, "it is an SQLite database of another program (application id " +
                                             std::to_string(application_id) + ")"};
    }
    if (version != store_format_version) {
        return {StoreFileState::Foreign, "it has save format version " + std::to_string(version) +
                                             ", this build reads version " +
                                             std::to_string(store_format_version)};
    }
    SqlStatement probe(db, "SELECT key, value FROM entries LIMIT 0");
    const int result = probe.step();
    if (result == SQLITE_DONE) return judge_entries(db);
    if ((result & 0xff) != SQLITE_ERROR) return failure(db, result);
    return {StoreFileState::Foreign, "it is marked as a save store but its table is wrong: " +
                                         sqlite_error_text(db)};
}

}  // namespace

StoreFileCheck check_store_file(sqlite3* db) {
    if (auto damage = find_damage(db)) return *damage;
    std::int64_t application_id = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    if (auto bad = read_number(db, "PRAGMA application_id", application_id)) return *bad;
    if (auto bad = read_number(db, "PRAGMA user_version", version)) return *bad;
    if (auto bad = read_number(db, "SELECT count(*) FROM sqlite_schema", objects)) return *bad;
    return judge_marks(db, application_id, version, objects);
}

std::optional<std::string> create_store_schema(sqlite3* db) { return execute_sql(db, create_schema_sql); }

}  // namespace zw
