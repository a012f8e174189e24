/*
 * Runs SQL through SQLite and ties its handles to object lifetimes. A statement is prepared,
 * bound, stepped and then read by column; the first failure in preparing or binding is kept, later
 * binds do nothing, and step() returns it, so a caller need only check step().
 */
#include "engine/storage/sqlite_handles.h"

#include <sqlite3.h>

namespace zw {

// Statements must be destroyed before their connection, since sqlite3_close refuses while one is
// still unfinalized.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

std::string sqlite_error_text(sqlite3* db) {
    if (db == nullptr) return "out of memory";
    return sqlite3_errmsg(db);
}

std::optional<std::string> execute_sql(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
    // Copied before the message is freed and before ROLLBACK, which replaces the connection's
    // latest error.
    std::string problem = message != nullptr ? message : sqlite_error_text(db);
    sqlite3_free(message);
    // Autocommit is off while a transaction is open, as when a statement between BEGIN and COMMIT
    // fails.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
    failure_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

void SqlStatement::bind_text(int index, std::string_view text) {
    if (failure_ != SQLITE_OK) return;
    // A null pointer would bind SQL NULL; an empty text must stay a text.
    const char* data = text.data() != nullptr ? text.data() : "";
    failure_ = sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqlStatement::bind_int(int index, std::int64_t value) {
    if (failure_ != SQLITE_OK) return;
    failure_ = sqlite3_bind_int64(statement_, index, value);
}

int SqlStatement::step() {
    if (failure_ != SQLITE_OK) return failure_;
    return sqlite3_step(statement_);
}

int SqlStatement::column_type(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqlStatement::column_int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqlStatement::column_text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return {};
    // Asked after sqlite3_column_text, which may convert the value, so the size is that of the
    // converted text. Using it also keeps embedded zero bytes.
    const int size = sqlite3_column_bytes(statement_, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace zw
