/*
 * Reads and writes single entries through prepared statements, with the key bound as a parameter.
 * Both getters go through lookup(), which fetches the value with SQLite's own type, and then judge
 * whether it fits what was asked. A value that does not fit is copied to a repair key before the
 * warning is logged, and the getter returns 0 or an empty text. Setters report to the observer
 * after finish_write() has seen the statement complete.
 */
#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include <limits>

#include "engine/log/log.h"

namespace zw {
namespace {

constexpr const char* lookup_sql = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* presence_sql = "SELECT 1 FROM entries WHERE key = ?1";
constexpr const char* write_sql =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Gives no row when ?1 is absent, which tells a free name from one holding another value. IS
// yields 1 or 0 even when a side is NULL, where = would yield NULL.
constexpr const char* same_value_sql =
    "SELECT value IS (SELECT value FROM entries WHERE key = ?2) FROM entries WHERE key = ?1";
// A plain INSERT, unlike write_sql: if the name is already taken it fails instead of replacing an
// earlier copy.
constexpr const char* copy_sql = "INSERT INTO entries (key, value) SELECT ?1, value FROM entries WHERE key = ?2";

// Far more than a player's save would ever gather; it only bounds the search.
constexpr int most_kept_copies = 100;

const char* kind_name(int sqlite_type) {
    switch (sqlite_type) {
        case SQLITE_INTEGER: return "a whole number";
        case SQLITE_FLOAT: return "a fractional number";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "binary data";
        default: return "nothing";
    }
}

std::string in_quotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

// For key "gold", attempt 1 gives "gold.unreadable" and attempt 2 gives "gold.unreadable-2".
std::string repair_key(std::string_view key, int attempt) {
    std::string name = std::string(key) + ".unreadable";
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}

}  // namespace

KeyValueStore::KeyValueStore(SqliteConnection db, std::string location)
    : db_(std::move(db)), location_(std::move(location)) {}

std::int32_t KeyValueStore::get_int(std::string_view key) {
    const std::optional<StoredValue> stored = lookup(key);
    // An absent key is the normal case and stays silent; a row whose value is NULL goes on and is
    // warned about as holding nothing.
    if (!stored) return 0;
    if (stored->type != SQLITE_INTEGER) {
        warn_unreadable(key, std::string("holds ") + kind_name(stored->type) + ", not a whole number; reading 0");
        return 0;
    }
    using limits = std::numeric_limits<std::int32_t>;
    // The number is compared while still 64 bits wide: 2147483648, one past the maximum, reads as
    // 0 instead of wrapping to a negative number.
    if (stored->number < limits::min() || stored->number > limits::max()) {
        warn_unreadable(key, "holds " + std::to_string(stored->number) +
                                 ", which does not fit in 32 bits; reading 0");
        return 0;
    }
    return static_cast<std::int32_t>(stored->number);
}

std::string KeyValueStore::get_string(std::string_view key) {
    std::optional<StoredValue> stored = lookup(key);
    if (!stored) return {};
    if (stored->type != SQLITE_TEXT) {
        warn_unreadable(key, std::string("holds ") + kind_name(stored->type) + ", not a text; reading it as empty");
        return {};
    }
    // The text is a member of a local, which a plain return would copy; the move avoids that.
    return std::move(stored->text);
}

// The lookup is finished before this returns: a statement left running
// would hold back the commit of a write that follows it.
std::optional<KeyValueStore::StoredValue> KeyValueStore::lookup(std::string_view key) const {
    SqlStatement query(db_.get(), lookup_sql);
    query.bind_text(1, key);
    if (!find(query, key)) return std::nullopt;
    // Number and text start out empty, and at most one is filled, so callers must check type
    // before using either.
    StoredValue value{query.column_type(0), 0, {}};
    if (value.type == SQLITE_INTEGER) value.number = query.column_int(0);
    if (value.type == SQLITE_TEXT) value.text = query.column_text(0);
    return value;
}

bool KeyValueStore::has_key(std::string_view key) const {
    SqlStatement lookup(db_.get(), presence_sql);
    lookup.bind_text(1, key);
    return find(lookup, key);
}

void KeyValueStore::set_int(std::string_view key, std::int32_t value) {
    SqlStatement write(db_.get(), write_sql);
    write.bind_text(1, key);
    write.bind_int(2, value);
    // The key is a view of the caller's argument, so an observer that wants it after the call must
    // copy it. A failed write is not reported.
    if (finish_write(write, key) && write_observer_) write_observer_({key, value, {}});
}

void KeyValueStore::set_string(std::string_view key, std::string_view text) {
    SqlStatement write(db_.get(), write_sql);
    write.bind_text(1, key);
    write.bind_text(2, text);
    if (finish_write(write, key) && write_observer_) write_observer_({key, std::nullopt, text});
}

// SQLITE_DONE means there is no such row and is not logged; other results are errors, logged under
// key. Callers get false for both.
bool KeyValueStore::find(SqlStatement& lookup, std::string_view key) const {
    const int result = lookup.step();
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) {
        log::error(location_ + ": could not read " + in_quotes(key) + ": " + sqlite_error_text(db_.get()));
    }
    return false;
}

std::optional<bool> KeyValueStore::keeps_same_value(std::string_view candidate, std::string_view key) const {
    SqlStatement compare(db_.get(), same_value_sql);
    compare.bind_text(1, candidate);
    compare.bind_text(2, key);
    if (!find(compare, candidate)) return std::nullopt;
    return compare.column_int(0) == 1;
}

std::optional<std::string> KeyValueStore::keep_for_repair(std::string_view key) {
    // Without this check an absent key would look kept: the copy's SELECT would find nothing,
    // insert nothing and still finish with SQLITE_DONE.
    if (!has_key(key)) return std::nullopt;
    for (int attempt = 1; attempt <= most_kept_copies; ++attempt) {
        const std::string candidate = repair_key(key, attempt);
        // Three outcomes: the same value ends the search, another value moves on to the next name,
        // and no answer means the name is tried for the copy. If "gold.unreadable" holds 9 and
        // gold holds 12, the copy goes to "gold.unreadable-2"; the next call finds 12 there and
        // returns that name.
        const std::optional<bool> same = keeps_same_value(candidate, key);
        if (same && *same) return candidate;
        if (same) continue;
        SqlStatement copy(db_.get(), copy_sql);
        copy.bind_text(1, candidate);
        copy.bind_text(2, key);
        if (copy.step() != SQLITE_DONE) {
            log::error(location_ + ": could not keep " + in_quotes(key) + " under " + in_quotes(candidate) + ": " +
                       sqlite_error_text(db_.get()));
            return std::nullopt;
        }
        return candidate;
    }
    log::error(location_ + ": could not keep " + in_quotes(key) + ": " + std::to_string(most_kept_copies) +
               " earlier copies are kept already");
    return std::nullopt;
}

// Reading the same bad value again warns again but adds no copy, since keep_for_repair() finds the
// earlier one.
void KeyValueStore::warn_unreadable(std::string_view key, const std::string& what) {
    const std::optional<std::string> kept = keep_for_repair(key);
    const std::string where = kept ? "; the value is kept under " + in_quotes(*kept)
                                   : "; the value could not be kept and the next save replaces it";
    log::warning(location_ + ": " + in_quotes(key) + " " + what + where);
}

bool KeyValueStore::finish_write(SqlStatement& write, std::string_view key) {
    // The upsert returns no rows, so SQLITE_DONE is its one successful result.
    if (write.step() == SQLITE_DONE) return true;
    log::error(location_ + ": could not save " + in_quotes(key) + ": " + sqlite_error_text(db_.get()));
    return false;
}

}  // namespace zw
