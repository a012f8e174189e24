/*
 * Keeps whole numbers and texts by key in one SQLite table. Each call prepares its own statement
 * and binds the key as ?1. Reads pass through find, and writes through finish_write, which decides
 * whether the observer hears of them. No failure of a read or write step reaches the caller as an
 * error: it is logged, and a read then gives 0, an empty text or false.
 */
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <limits>

#include "platform/log/log.h"

namespace zw {
namespace {

constexpr const char* lookup_sql = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* presence_sql = "SELECT 1 FROM entries WHERE key = ?1";
// The upsert needs a unique or primary key on `key`, or SQLite refuses the statement. It replaces
// the old value whatever its kind, so a text may follow a number.
constexpr const char* write_sql =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

const char* kind_name(int sqlite_type) {
    switch (sqlite_type) {
        case SQLITE_INTEGER: return "a whole number";
        case SQLITE_FLOAT: return "a fractional number";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "binary data";
        // SQL NULL ends up here.
        default: return "nothing";
    }
}

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

KeyValueStore::KeyValueStore(SqliteConnection db, std::string location)
    : db_(std::move(db)), location_(std::move(location)) {}

std::int32_t KeyValueStore::get_int(std::string_view key) const {
    SqlStatement lookup(db_.get(), lookup_sql);
    lookup.bind_text(1, key);
    if (!find(lookup, key)) return 0;
    if (lookup.column_type(0) != SQLITE_INTEGER) {
        warn_kind(key, lookup.column_type(0), "a whole number");
        return 0;
    }
    // Read at 64 bits, SQLite's own integer width, so that the range can be checked before
    // narrowing: 2147483648, one past the top, gives 0 and a warning instead of wrapping to a
    // negative number.
    const std::int64_t value = lookup.column_int(0);
    using limits = std::numeric_limits<std::int32_t>;
    if (value < limits::min() || value > limits::max()) {
        log::warning(location_ + ": " + quoted(key) + " holds " + std::to_string(value) +
                     ", which does not fit in 32 bits; reading 0");
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

std::string KeyValueStore::get_string(std::string_view key) const {
    SqlStatement lookup(db_.get(), lookup_sql);
    lookup.bind_text(1, key);
    if (!find(lookup, key)) return {};
    if (lookup.column_type(0) != SQLITE_TEXT) {
        warn_kind(key, lookup.column_type(0), "a text");
        return {};
    }
    return lookup.column_text(0);
}

// True for a value of any kind, even one that get_int or get_string would refuse.
bool KeyValueStore::has_key(std::string_view key) const {
    SqlStatement lookup(db_.get(), presence_sql);
    lookup.bind_text(1, key);
    return find(lookup, key);
}

void KeyValueStore::set_int(std::string_view key, std::int32_t value) {
    SqlStatement write(db_.get(), write_sql);
    write.bind_text(1, key);
    write.bind_int(2, value);
    // The observer runs only after the step succeeded, so it never hears of a value that was not
    // stored.
    if (finish_write(write, key) && write_observer_) write_observer_({key, value, {}});
}

void KeyValueStore::set_string(std::string_view key, std::string_view text) {
    SqlStatement write(db_.get(), write_sql);
    write.bind_text(1, key);
    write.bind_text(2, text);
    // The nullopt in the number's place marks this as a text, even when the text is empty.
    if (finish_write(write, key) && write_observer_) write_observer_({key, std::nullopt, text});
}

// Must come before any column is read, as it steps the statement onto its row. A missing key
// returns false silently; a failed read returns false too, but is logged.
bool KeyValueStore::find(SqlStatement& lookup, std::string_view key) const {
    const int result = lookup.step();
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) {
        log::error(location_ + ": could not read " + quoted(key) + ": " + sqlite_error_text(db_.get()));
    }
    return false;
}

void KeyValueStore::warn_kind(std::string_view key, int found_type, std::string_view wanted) const {
    log::warning(location_ + ": " + quoted(key) + " holds " + kind_name(found_type) + ", not " +
                 std::string(wanted) + "; reading it as empty");
}

bool KeyValueStore::finish_write(SqlStatement& write, std::string_view key) {
    // An upsert yields no rows, so success is SQLITE_DONE, not SQLITE_ROW.
    if (write.step() == SQLITE_DONE) return true;
    log::error(location_ + ": could not save " + quoted(key) + ": " + sqlite_error_text(db_.get()));
    return false;
}

}  // namespace zw
