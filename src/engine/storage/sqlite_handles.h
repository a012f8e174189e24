#pragma once
// Thin owners for SQLite handles so that no early return can leak a
// connection or leave a statement unfinalized.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zw {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

// The connection's latest error text, safe to call with a null connection.
std::string sqlite_error_text(sqlite3* db);

// Runs fixed SQL with no values in it (schema, pragmas). Returns the
// problem when it failed; an open transaction is then rolled back.
std::optional<std::string> execute_sql(sqlite3* db, const char* sql);

// One prepared statement. Values only ever reach SQLite through the bind
// calls, so no key or value can change the meaning of the SQL.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Bound text is not copied: it must stay alive until the statement is
    // destroyed, which holds for arguments bound and stepped in one call.
    void bind_text(int index, std::string_view text);
    void bind_int(int index, std::int64_t value);

    // SQLITE_ROW or SQLITE_DONE; otherwise the first failure among
    // preparing, binding and stepping.
    int step();

    int column_type(int column) const;
    std::int64_t column_int(int column) const;
    std::string column_text(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int failure_ = 0;
};

}  // namespace zw
