/*
 * Copies the whole store out to a list and puts such a list back. Whole numbers travel as 64-bit
 * integers and other values as text, so a fractional 2.5 returns as the text "2.5". Restoring is
 * all or nothing up to the commit, but it merges: keys missing from the list keep their values.
 */
#include <sqlite3.h>

#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"

namespace zw {
namespace {

constexpr const char* every_entry_sql =
    "SELECT key, CASE WHEN typeof(value) = 'integer' THEN value ELSE CAST(value AS TEXT) END FROM entries ORDER BY key";
constexpr const char* put_sql =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

}  // namespace

std::vector<StoredEntry> KeyValueStore::entries() const {
    std::vector<StoredEntry> found;
    SqlStatement query(db_.get(), every_entry_sql);
    int result = SQLITE_ROW;
    while ((result = query.step()) == SQLITE_ROW) {
        StoredEntry entry{query.column_text(0), std::nullopt, {}};
        if (query.column_type(1) == SQLITE_INTEGER) {
            entry.number = query.column_int(1);
        } else {
            entry.text = query.column_text(1);
        }
        found.push_back(std::move(entry));
    }
    // The loop also ends on a read error; the entries read before it are still returned.
    if (result != SQLITE_DONE) log::error(location_ + ": could not list the entries: " + sqlite_error_text(db_.get()));
    return found;
}

bool KeyValueStore::restore(const std::vector<StoredEntry>& entries) {
    // execute_sql gives a problem on failure, so a true result means failure. IMMEDIATE takes the
    // write lock now, before any entry is put.
    if (execute_sql(db_.get(), "BEGIN IMMEDIATE")) return false;
    for (const StoredEntry& entry : entries) {
        SqlStatement put(db_.get(), put_sql);
        put.bind_text(1, entry.key);
        if (entry.number) {
            put.bind_int(2, *entry.number);
        } else {
            put.bind_text(2, entry.text);
        }
        if (put.step() != SQLITE_DONE) {
            // Logged before the rollback, which runs on the same connection and could replace its
            // error text.
            log::error(location_ + ": could not restore \"" + entry.key + "\": " + sqlite_error_text(db_.get()));
            execute_sql(db_.get(), "ROLLBACK");
            return false;
        }
    }
    return !execute_sql(db_.get(), "COMMIT");
}

}  // namespace zw
