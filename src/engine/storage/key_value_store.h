#pragma once
// The player's saved progress: named whole numbers and texts in one SQLite
// file. A key holds one value at a time, so setting a number over a text (or
// a text over a number) replaces it. Reading it as the other kind, or a
// number too large for 32 bits, gives the empty value with a warning, and the
// value is first kept for repair (keep_for_repair), since the game's next
// write would replace it. Single-threaded, like the frame loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/sqlite_handles.h"

namespace zw {

struct StoreOpening;

// One value that reached the disk: a number, or else a text.
struct StoreWrite {
    std::string_view key;
    std::optional<std::int32_t> number;
    std::string_view text;
};

// A key and its value as the file holds it, for a copy of the whole store
// (a session recording keeps the save it started from). A value that is
// neither a whole number nor a text is copied as its text.
struct StoredEntry {
    std::string key;
    std::optional<std::int64_t> number;  // else the text
    std::string text;

    bool operator==(const StoredEntry&) const = default;
};

class KeyValueStore {
public:
    // Opens or creates the store file, creating missing folders. A damaged
    // file, or a database of some other program, is moved aside (never
    // overwritten, never deleted) and a new store takes its place. When the
    // file cannot be used at all, the opening carries no store and says why;
    // the caller picks what to do instead, such as open_in_memory().
    static StoreOpening open(const std::filesystem::path& file);

    // A store that forgets everything when it goes; null only if SQLite
    // could not even allocate one (the reason is logged).
    static std::unique_ptr<KeyValueStore> open_in_memory();

    std::int32_t get_int(std::string_view key);  // 0 when absent
    std::string get_string(std::string_view key);  // "" when absent
    bool has_key(std::string_view key) const;

    // Copies the value under key to a key of its own, "<key>.unreadable" (or
    // "<key>.unreadable-2", -3, ... when that keeps some other value), so that
    // a later write over key cannot lose it. Keeping the same value twice
    // makes no second copy. Returns the key it is kept under; nullopt when
    // key is absent or the copy failed (logged).
    std::optional<std::string> keep_for_repair(std::string_view key);

    // Each call is one transaction, on disk before it returns. A failed write
    // is logged with the key and the store keeps its previous value.
    void set_int(std::string_view key, std::int32_t value);
    void set_string(std::string_view key, std::string_view text);

    // Told of every write once it is on disk (the game's trace listens here).
    void on_write(std::function<void(const StoreWrite&)> observer) { write_observer_ = std::move(observer); }

    // Every entry, by key; and putting such a copy into this store in one
    // transaction (no write is reported: it is the state a session starts in).
    std::vector<StoredEntry> entries() const;
    bool restore(const std::vector<StoredEntry>& entries);

    // The file path, or "in-memory store"; starts every message about it.
    const std::string& location() const { return location_; }

private:
    struct StoredValue {
        int type;  // SQLite's kind of the value
        std::int64_t number;
        std::string text;
    };

    KeyValueStore(SqliteConnection db, std::string location);

    std::optional<StoredValue> lookup(std::string_view key) const;

    // Steps a lookup of one key; false when absent or when reading failed.
    bool find(SqlStatement& lookup, std::string_view key) const;
    // Warns that the value under key cannot be read as asked, after keeping it.
    void warn_unreadable(std::string_view key, const std::string& what);
    // Whether candidate keeps exactly what key holds; nullopt when candidate is free.
    std::optional<bool> keeps_same_value(std::string_view candidate, std::string_view key) const;
    bool finish_write(SqlStatement& write, std::string_view key);

    SqliteConnection db_;
    std::string location_;
    std::function<void(const StoreWrite&)> write_observer_;
};

struct StoreOpening {
    std::unique_ptr<KeyValueStore> store;  // null when the file could not be used
    std::string problem;                   // why not; empty when store is set
    std::optional<std::filesystem::path> moved_aside;  // where an unusable file was put
};

}  // namespace zw
