#pragma once

// The little of SQLite's C interface that the session store uses, with its errors as exceptions
// and its handles closed when they go.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A call that SQLite answered with an error: its result code, the operating system's error
// number behind it (0 when none), and SQLite's text for it.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, int systemError, const std::string& text);
    int code() const { return code_; }          // the primary result code: SQLITE_FULL, ...
    int systemError() const { return system_; } // errno of the failed system call, or 0
    // The operating system's reason where there is one ("No space left on device"), else
    // SQLite's own.
    std::string Reason() const;

private:
    int code_;
    int system_;
};

class SqliteStatement;

// A program's file by its versions: the application id that marks a file as the program's, the
// statements that make the current schema in an empty file, and the statements that bring each
// earlier version to the next (steps[i] takes version first + i to first + i + 1). The current
// version is first + steps.size().
struct SqliteSchema {
    std::int64_t application;
    std::int64_t first;
    const char* create;
    std::span<const char* const> steps;
    std::int64_t current() const { return first + static_cast<std::int64_t>(steps.size()); }
};

// What SqliteDatabase::Adopt found in a file, and its version as found.
struct SqliteAdoption {
    enum Kind {
        Current,  // the current version, left as it was
        Made,     // an empty file, given the current schema
        Migrated, // an earlier version, brought to the current one
        Foreign,  // another program's file, or a version that never was: left as it was
        Newer,    // a later version than this program knows: left as it was
    } kind;
    std::int64_t version;
};

// A connection to one database file.
class SqliteDatabase {
public:
    // Opens path for reading and writing; create makes it when it is missing.
    SqliteDatabase(const std::string& path, bool create);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that give no rows.
    void Execute(const char* sql);
    SqliteStatement Prepare(const char* sql);
    // Waits up to that long for another connection's lock before a call gives SQLITE_BUSY.
    void WaitForLocks(int milliseconds);

    // Runs change in one write transaction, taken at once (BEGIN IMMEDIATE), so that no other
    // connection writes between its reads and its writes; commits what it gives, or rolls back
    // and rethrows what it throws.
    template <typename Change> auto InTransaction(Change change) {
        Execute("BEGIN IMMEDIATE");
        try {
            auto result = change();
            Execute("COMMIT");
            return result;
        } catch (...) {
            try {
                Execute("ROLLBACK");
            } catch (const SqliteError&) {
                // SQLite has rolled back by itself after the failed write.
            }
            throw;
        }
    }

    // Makes the file schema's current version: an empty file (when empty may be made) is given its
    // schema, an earlier version is migrated, each in one transaction (a kill leaves the file as it
    // was); another program's file and a later version are left untouched.
    SqliteAdoption Adopt(const SqliteSchema& schema, bool makeEmpty);

    [[noreturn]] void Fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement: bind, then Step through the rows.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Parameters count from 1.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::span<const std::uint8_t> blob);

    // Runs to the next row: true when there is one, false when the statement is done.
    bool Step();
    // Makes the statement ready to run again, its parameters kept.
    void Reset();

    // Columns count from 0.
    std::int64_t Integer(int column) const;
    std::string_view Text(int column) const;
    std::span<const std::uint8_t> Blob(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase& database_;
    sqlite3_stmt* statement_;
};
