/*
 * Wraps SQLite's C interface for the session store. A connection hands out prepared statements
 * that bind parameters and step through rows, and every failing call becomes a SqliteError
 * carrying the primary code, the operating system's errno and SQLite's message. Each statement
 * reports its failures through its database's Fail, so it must not outlive that database. Adopt
 * reads the file's application id and user version, then creates or migrates the schema within one
 * write transaction.
 */
#include "rolls/store/Sqlite.h"

#include <sqlite3.h>

#include <cstring>

SqliteError::SqliteError(int code, int systemError, const std::string& text)
    : std::runtime_error(text), code_(code), system_(systemError) {}

std::string SqliteError::Reason() const {
    // When SQLite recorded an errno, the system's text is used, so a full disk reads as such
    // rather than as SQLite's generic message.
    return system_ != 0 ? std::strerror(system_) : what();
}

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) {
    // With extended result codes switched on, every "& 0xff" below cuts a code back to its primary
    // one, such as SQLITE_FULL. With NOMUTEX, the connection is meant for one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open may still give a handle. The error is built from it before the close,
        // because the close frees its message.
        const SqliteError error(code & 0xff, db_ ? sqlite3_system_errno(db_) : 0,
                                db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        sqlite3_close(db_);
        throw error;
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

void SqliteDatabase::Fail(int code) const {
    // The errno and message belong to the connection's latest call, so Fail must come straight
    // after the call that failed.
    throw SqliteError(code & 0xff, sqlite3_system_errno(db_), sqlite3_errmsg(db_));
}

void SqliteDatabase::Execute(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        Fail(code);
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        Fail(code);
    return SqliteStatement(*this, statement);
}

void SqliteDatabase::WaitForLocks(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement)
    : database_(database), statement_(statement) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_) {
    // The moved-from statement holds null, and finalizing null does nothing.
    other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (const int code = sqlite3_bind_int64(statement_, index, value); code != SQLITE_OK)
        database_.Fail(code);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go as soon as Bind
    // returns.
    if (const int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
        code != SQLITE_OK)
        database_.Fail(code);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::span<const std::uint8_t> blob) {
    if (const int code =
            sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
        code != SQLITE_OK)
        database_.Fail(code);
    return *this;
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Fail never returns. A lock still held after WaitForLocks's wait also ends here, as
    // SQLITE_BUSY.
    database_.Fail(code);
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A NULL column gives a null pointer, which is read as empty text. The braced list is
    // evaluated left to right, so the length is taken after the text it measures.
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::span<const std::uint8_t> SqliteStatement::Blob(int column) const {
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    return {blob, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

namespace {

// Example: with first 1 and two steps, current is 3. Version 2 is Migrated, 3 is Current and 4 is
// Newer. Version 0 with no schema objects and no application id is Made only when makeEmpty is
// set; otherwise it is Foreign.
SqliteAdoption Found(SqliteDatabase& db, const SqliteSchema& schema, bool makeEmpty) {
    SqliteStatement marks =
        db.Prepare("SELECT application_id, user_version, (SELECT COUNT(*) FROM sqlite_schema) "
                   "FROM pragma_application_id, pragma_user_version");
    marks.Step();
    const std::int64_t application = marks.Integer(0);
    const std::int64_t version = marks.Integer(1);
    if (makeEmpty && application == 0 && version == 0 && marks.Integer(2) == 0)
        return {SqliteAdoption::Made, 0};
    if (application != schema.application || version < schema.first)
        return {SqliteAdoption::Foreign, version};
    if (version > schema.current())
        return {SqliteAdoption::Newer, version};
    return {version == schema.current() ? SqliteAdoption::Current : SqliteAdoption::Migrated,
            version};
}

} // namespace

SqliteAdoption SqliteDatabase::Adopt(const SqliteSchema& schema, bool makeEmpty) {
    // Most opens find the current version, and take no write lock for it.
    if (const SqliteAdoption found = Found(*this, schema, makeEmpty);
        found.kind != SqliteAdoption::Made && found.kind != SqliteAdoption::Migrated)
        return found;
    // Found again under the write lock: another program may have made or migrated it meanwhile.
    return InTransaction([&] {
        SqliteAdoption found = Found(*this, schema, makeEmpty);
        if (found.kind == SqliteAdoption::Made) {
            Execute(schema.create);
            Execute(("PRAGMA application_id = " + std::to_string(schema.application)).c_str());
        } else if (found.kind == SqliteAdoption::Migrated) {
            // From version 1 with first 1, this runs steps[0] and then steps[1], ending at 3.
            for (std::int64_t version = found.version; version < schema.current(); ++version)
                Execute(schema.steps[static_cast<std::size_t>(version - schema.first)]);
        } else {
            // Another program made or migrated the file first. Nothing is written, and the commit
            // that follows changes nothing.
            return found;
        }
        // The version is written in the same transaction as the schema it names.
        Execute(("PRAGMA user_version = " + std::to_string(schema.current())).c_str());
        return found;
    });
}
