#pragma once
// What a save store file looks like, and how to tell one from a damaged
// file or a database that belongs to some other program.
#include <optional>
#include <string>

struct sqlite3;

namespace zw {

enum class StoreFileState {
    Ours,        // our schema, ready to use
    Fresh,       // empty: no tables, no marks, safe to lay our schema in
    Corrupt,     // SQLite cannot read it as a sound database
    Foreign,     // a sound database, but not a save store of this format
    Unreadable,  // could not be read for another reason (locked, I/O, ...)
};

struct StoreFileCheck {
    StoreFileState state = StoreFileState::Unreadable;
    std::string problem;  // empty for Ours and Fresh
};

StoreFileCheck check_store_file(sqlite3* db);

// Lays the schema and its marks into a Fresh file in one transaction.
// Returns the problem when that failed; the file is then left as it was.
std::optional<std::string> create_store_schema(sqlite3* db);

}  // namespace zw
