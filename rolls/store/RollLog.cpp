/*
 * Keeps the roll log in one SQLite file. The constructor makes the folders and the file, refuses a
 * file of another program or of a later log version, and turns on write-ahead logging. Every later
 * call runs inside Guard, which turns SQLite's failures into SessionStorageError naming the work
 * and the file. Append and AppendWords build a chat line and hand it to Insert, which numbers the
 * entry, stores it and drops the oldest in one write transaction. Newest and All read the entries
 * table; Session and SetSession read and write the one 'session' row of the state table.
 */
#include "rolls/store/RollLog.h"

#include "rolls/lines/EscapedText.h"
#include "rolls/lines/SessionChat.h"
#include "rolls/store/SessionStore.h"
#include "rolls/store/Sqlite.h"
#include "shell/form/ChatLine.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The file's own marks: SQLite's application id ("RfLg") and the log's version.
constexpr int kApplicationId = 0x52664c67;

// Entries are numbered by Insert rather than by SQLite, and session holds 1 or 0. The state table
// holds one row per key, and only the key 'session' is used here.
constexpr char kSchema[] = R"sql(
    CREATE TABLE entries (number INTEGER PRIMARY KEY, time TEXT NOT NULL, tool TEXT NOT NULL,
                          chat TEXT NOT NULL, line TEXT NOT NULL, session INTEGER NOT NULL);
    CREATE TABLE state (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

// The log's versions: version 1, the first, is the current one, so no step brings an earlier
// version to a later one yet. A change of the schema adds its step here, which a log of the
// version before takes as it is opened.
constexpr SqliteSchema kLog{kApplicationId, 1, kSchema, {}};

// Makes folder and the folders above it, each readable by the user alone where it is made.
void MakeFolders(const std::string& folder) {
    // The search starts past the first character, so a leading slash makes no empty part. For
    // "/a/b" it makes "/a", then "/a/b"; the last pass takes the whole text once no slash is left.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // A folder that is there already is taken as it is, with its mode unchanged. The mode 0700
        // applies only to folders made here, less the process's umask.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw SessionStorageError("cannot make the folder " + part +
                                      " for the roll log: " + std::strerror(errno) + ".");
        if (slash == std::string::npos)
            return;
    }
}

// The entry's time in the local zone; its 19 characters fit the 32 bytes of text.
std::string LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Reads a row of SELECT * in the schema's column order: number, time, tool, chat, line, session.
LogEntry EntryOf(const SqliteStatement& row) {
    return {static_cast<std::uint64_t>(row.Integer(0)),
            std::string(row.Text(1)),
            std::string(row.Text(2)),
            std::string(row.Text(3)),
            std::string(row.Text(4)),
            row.Integer(5) != 0};
}

} // namespace

// XDG_STATE_HOME counts only when it is an absolute path; otherwise HOME must be one. For
// HOME=/home/u the log is /home/u/.local/state/referee-tools/rolls.sqlite.
std::string RollLog::UserPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string folder;
    if (state != nullptr && state[0] == '/')
        folder = state;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        folder = std::string(home) + "/.local/state";
    else
        return {}; // RollLog says why it cannot open it
    return folder + "/referee-tools/rolls.sqlite";
}

RollLog::RollLog(const std::string& path) : path_(path) {
    // An empty path is UserPath's sign that no folder was named.
    if (path.empty())
        throw SessionStorageError("neither XDG_STATE_HOME nor HOME names a folder for the roll "
                                  "log.");
    // A path without a slash, or one right under /, has no folder to make.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        MakeFolders(path.substr(0, slash));
    try {
        db_ = std::make_unique<SqliteDatabase>(path, true);
        // A writer waits up to a minute for another program's transaction before SQLite reports
        // the file busy.
        db_->WaitForLocks(60'000);
        // Another program's file, or a later version's log, is refused before anything of it
        // changes, its journal mode included.
        const SqliteAdoption found = db_->Adopt(kLog, true);
        if (found.kind == SqliteAdoption::Foreign)
            throw SessionError("the file " + path + " is not a roll log of the referee tools.");
        if (found.kind == SqliteAdoption::Newer)
            throw SessionError("the roll log " + path +
                               " was made by newer referee tools (log version " +
                               std::to_string(found.version) + "; these read versions up to " +
                               std::to_string(kLog.current()) +
                               "). It is left as it was: open it with those tools or later ones.");
        // Write-ahead logging lets one program read while another appends.
        db_->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    } catch (const SqliteError& error) {
        throw SessionStorageError("cannot open the roll log " + path + ": " + error.Reason() + ".");
    }
}

RollLog::~RollLog() = default;

// Returns whatever work returns, so one wrapper serves readings that give entries and changes that
// give a number.
template <typename Work> auto RollLog::Guard(const char* doing, Work work) {
    try {
        return work();
    } catch (const SqliteError& error) {
        throw SessionStorageError("cannot " + std::string(doing) + " the roll log " + path_ + ": " +
                                  error.Reason() + ".");
    }
}

template <typename Change> auto RollLog::Transact(const char* doing, Change change) {
    // change runs inside the database's transaction, and any SQLite failure in it reaches Guard.
    return Guard(doing, [&] { return db_->InTransaction(change); });
}

template <typename Reading> auto RollLog::Read(Reading reading) {
    return Guard("read", reading);
}

LogEntry RollLog::Insert(const std::string& tool, const std::string& line, bool session,
                         const std::function<std::string(std::uint64_t number)>& chatOf) {
    // The largest number is read in the same transaction that inserts. Two programs appending at
    // once therefore get consecutive numbers, not the same one.
    return Transact("write to", [&] {
        // COALESCE makes an empty log, whether new or cleared, start again at 1.
        SqliteStatement last = db_->Prepare("SELECT COALESCE(MAX(number), 0) FROM entries");
        last.Step();
        const auto number = static_cast<std::uint64_t>(last.Integer(0)) + 1;
        // chatOf is given the number before anything is written, because the chat line shows it.
        LogEntry entry{number, LocalTime(), tool, chatOf(number), line, session};
        db_->Prepare("INSERT INTO entries VALUES (?, ?, ?, ?, ?, ?)")
            .Bind(1, static_cast<std::int64_t>(number))
            .Bind(2, entry.time)
            .Bind(3, entry.tool)
            .Bind(4, entry.chat)
            .Bind(5, entry.line)
            .Bind(6, std::int64_t{session ? 1 : 0})
            .Step();
        // Keeps the newest kCap entries. At number 10001 it deletes number 1 and below; while
        // number is at most kCap, the bound is 0 or less and nothing goes.
        db_->Prepare("DELETE FROM entries WHERE number <= ?")
            .Bind(1, static_cast<std::int64_t>(number) - static_cast<std::int64_t>(kCap))
            .Step();
        return entry;
    });
}

LogEntry RollLog::Append(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                         const std::string& line, const std::optional<SessionRoll>& session) {
    // A press outside a session, or a session roll whose line SessionPlaceOf cannot read, gets the
    // plain chat line.
    const std::optional<SessionPlace> place = session ? SessionPlaceOf(line) : std::nullopt;
    return Insert(tool.name, line, session.has_value(), [&](std::uint64_t number) {
        if (!place)
            return ChatLine(tool, inputs, record, number);
        // A chained session's head, when there is one, goes after the chat line for the players to
        // call from.
        return SessionRollChat(tool, inputs, record, number,
                               {place->commitment, place->number, session->call, session->hidden}) +
               (session->head.empty() ? "" : " · " + session->head);
    });
}

// Words are stored with no tool name and always marked as a session's line.
LogEntry RollLog::AppendWords(const std::string& words, const std::string& line) {
    const std::optional<SessionPlace> place = SessionPlaceOf(line);
    return Insert("", line, true, [&](std::uint64_t number) {
        // Without a readable place, the chat line carries the log's own number and the words as
        // Shown gives them.
        return place ? SessionWordsChat(words, number, place->commitment, place->number)
                     : "Players' words #" + std::to_string(number) + " · " + Shown(words);
    });
}

std::vector<LogEntry> RollLog::Newest(std::size_t most) {
    return Read([&] {
        std::vector<LogEntry> entries;
        // Newest first by number, with LIMIT bounding the rows read to most.
        SqliteStatement rows = db_->Prepare("SELECT * FROM entries ORDER BY number DESC LIMIT ?");
        rows.Bind(1, static_cast<std::int64_t>(most));
        while (rows.Step())
            entries.push_back(EntryOf(rows));
        return entries;
    });
}

std::vector<LogEntry> RollLog::All() {
    // At most kCap rows exist after any Insert, so Newest(kCap) reads them all, and the reversal
    // puts them oldest first.
    std::vector<LogEntry> entries = Newest(kCap);
    return {entries.rbegin(), entries.rend()};
}

void RollLog::Clear() {
    Transact("clear", [&] {
        // Only entries go: the state table's session row stays, and the next Insert starts again
        // at 1.
        db_->Execute("DELETE FROM entries");
        return 0;
    });
}

std::optional<std::string> RollLog::Session() {
    return Read([&]() -> std::optional<std::string> {
        // There is one row at most, since key is the state table's primary key.
        SqliteStatement row = db_->Prepare("SELECT value FROM state WHERE key = 'session'");
        if (row.Step())
            return std::string(row.Text(0));
        return std::nullopt;
    });
}

void RollLog::SetSession(const std::optional<std::string>& path) {
    Transact("write to", [&] {
        if (path)
            db_->Prepare("INSERT OR REPLACE INTO state VALUES ('session', ?)")
                .Bind(1, *path)
                .Step();
        else
            db_->Execute("DELETE FROM state WHERE key = 'session'");
        return 0;
    });
}
