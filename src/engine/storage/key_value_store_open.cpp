#include <sqlite3.h>

#include <system_error>

#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/move_aside.h"
#include "engine/storage/store_place.h"
#include "engine/storage/store_schema.h"

namespace zw {
namespace {

// Long enough to ride out another connection's single write, short enough
// not to freeze a frame for long when the file is held elsewhere.
constexpr int busy_wait_milliseconds = 200;

// A rollback journal with full syncing: a commit is on disk before set_*()
// returns, and the save stays one self-contained file that a player can copy
// or back up on its own (WAL keeps recent commits in a second file). Our
// writes are few and tiny, so WAL's speed would buy nothing here.
constexpr const char* durability_sql = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;";

struct Connection {
    SqliteConnection db;
    std::string problem;
};

Connection connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // Not SQLITE_OPEN_NOFOLLOW: it refuses a link anywhere in the path, and a
    // player's data folder may well be reached through one. A link in the
    // store's own place is moved aside before this (store_place.h).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int result = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    SqliteConnection db(raw);
    if (result != SQLITE_OK) return {nullptr, sqlite_error_text(raw)};
    // SQLite quietly falls back to reading only when it may not write.
    if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, "the file may not be written"};
    sqlite3_busy_timeout(raw, busy_wait_milliseconds);
    return {std::move(db), {}};
}

// An absolute name never starts with "file:" or equals ":memory:", which
// SQLite would read as a URI or as no file at all.
std::filesystem::path absolute_name(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path result = std::filesystem::absolute(file, error);
    return error ? file : result;
}

std::optional<std::string> make_parent_folders(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!error) return std::nullopt;
    return "could not create the folder " + file.parent_path().string() + ": " + error.message();
}

// Settles a file that check_store_file judged usable; returns the problem otherwise.
std::optional<std::string> make_ready(sqlite3* db, const StoreFileCheck& check) {
    if (check.state != StoreFileState::Ours && check.state != StoreFileState::Fresh) return check.problem;
    if (auto problem = execute_sql(db, durability_sql)) return problem;
    if (check.state == StoreFileState::Fresh) return create_store_schema(db);
    return std::nullopt;
}

StoreOpening refuse(const std::filesystem::path& file, const std::string& problem, StoreOpening opening) {
    opening.problem = file.string() + ": cannot use the save store: " + problem;
    log::error(opening.problem);
    return opening;
}

// Moves an unusable file out of the way and connects to a new one in its place.
Connection replace_unusable(const std::filesystem::path& file, const StoreFileCheck& check,
                            StoreOpening& opening) {
    const MoveAsideResult moved = move_aside(file, std::chrono::system_clock::now());
    if (!moved.moved_to) return {nullptr, check.problem + "; " + moved.problem};
    opening.moved_aside = moved.moved_to;
    log::error(file.string() + ": " + check.problem + "; moved it aside to " + moved.moved_to->string() +
               " and started a new save store");
    return connect(file);
}

// SQLite takes a file shorter than its header for an empty database and
// would lay a new store over it. Only a file that is really empty (a crash
// while the first store was being made) may become one.
StoreFileCheck refuse_short_file(const std::filesystem::path& file, StoreFileCheck check) {
    if (check.state != StoreFileState::Fresh) return check;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0) return check;
    const std::string bytes = std::to_string(size) + (size == 1 ? " byte" : " bytes");
    return {StoreFileState::Corrupt, "it is not a save store (" + bytes + ", no database in it)"};
}

bool unusable(StoreFileState state) {
    return state == StoreFileState::Corrupt || state == StoreFileState::Foreign;
}

}  // namespace

StoreOpening KeyValueStore::open(const std::filesystem::path& file) {
    const std::filesystem::path name = absolute_name(file);
    StoreOpening opening;
    if (auto problem = make_parent_folders(name)) return refuse(name, *problem, std::move(opening));
    const PlaceSettling place = settle_store_place(name);
    opening.moved_aside = place.store_moved_to;
    if (!place.problem.empty()) return refuse(name, place.problem, std::move(opening));
    Connection connection = connect(name);
    if (!connection.db) return refuse(name, connection.problem, std::move(opening));
    StoreFileCheck check = refuse_short_file(name, check_store_file(connection.db.get()));
    if (unusable(check.state)) {
        connection.db.reset();
        connection = replace_unusable(name, check, opening);
        if (!connection.db) return refuse(name, connection.problem, std::move(opening));
        check = check_store_file(connection.db.get());
    }
    if (auto problem = make_ready(connection.db.get(), check)) {
        return refuse(name, *problem, std::move(opening));
    }
    opening.store.reset(new KeyValueStore(std::move(connection.db), name.string()));
    return opening;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open_in_memory() {
    Connection connection = connect(":memory:");
    const std::optional<std::string> problem = connection.db ? create_store_schema(connection.db.get())
                                                             : std::optional<std::string>(connection.problem);
    if (problem) {
        log::error("in-memory store: could not be made: " + *problem);
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(connection.db), "in-memory store"));
}

}  // namespace zw
