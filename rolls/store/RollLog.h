#pragma once

// The roll log that the window programs share: every press of every tool, and the words of the
// session in play, kept in one SQLite file in the user's state folder. Any program appends to it
// at any time, each entry in one transaction that takes the log's next number under the file's
// write lock, so that programs appending at once never lose or repeat one. It also names the
// session the windows roll in, if any: a session file of referee's (SessionStore), which the
// command line can roll in too.

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

struct LogEntry {
    std::uint64_t number = 0;
    std::string time;     // local time, "2026-12-14 00:41:07"
    std::string tool;     // the tool's name; empty for the players' words
    std::string chat;     // the entry in one line for a chat (ChatLine, or the words)
    std::string line;     // its JSON line, as referee writes it
    bool session = false; // a line of a session
};

class RollLog {
public:
    // How many entries the log keeps: the oldest go as new ones come.
    static constexpr std::size_t kCap = 10'000;

    // The log of this user: referee-tools/rolls.sqlite in $XDG_STATE_HOME, or in ~/.local/state
    // when that is unset or not an absolute path; empty when neither names a folder.
    static std::string UserPath();

    // Opens the log at path, making it, and its folder, readable by the user alone, when they are
    // missing. Raises SessionStorageError when it cannot.
    explicit RollLog(const std::string& path);
    ~RollLog();
    RollLog(const RollLog&) = delete;
    RollLog& operator=(const RollLog&) = delete;

    // What a session's roll adds to its chat line: the call it answered, and the session's head
    // after it, for the players to call from the chat (a chained session's); and whether it was
    // hidden, when the chat line says only that the referee rolled.
    struct SessionRoll {
        std::optional<std::string> call;
        std::string head;
        bool hidden = false;
    };

    // Keeps a press of tool: its JSON line and, for a session's, what its chat line adds to the
    // session's mark, read from the line (SessionChat.h); gives the entry, whose number is the
    // log's next.
    LogEntry Append(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                    const std::string& line, const std::optional<SessionRoll>& session);
    // Keeps a line of the players' words of the session in play, its chat line marked as the
    // line's.
    LogEntry AppendWords(const std::string& words, const std::string& line);

    // The newest entries, newest first, most of them.
    std::vector<LogEntry> Newest(std::size_t most);
    // Every entry, oldest first.
    std::vector<LogEntry> All();
    // Forgets every entry (the session in play stays).
    void Clear();

    // The session the windows roll in, a session file's path, or nothing.
    std::optional<std::string> Session();
    void SetSession(const std::optional<std::string>& path);

    const std::string& path() const { return path_; }

private:
    // Runs work, SQLite's failures raised as SessionStorageError saying what was being done.
    template <typename Work> auto Guard(const char* doing, Work work);
    // A change in one write transaction; a reading.
    template <typename Change> auto Transact(const char* doing, Change change);
    template <typename Reading> auto Read(Reading reading);
    // Stores an entry under the log's next number, its chat line made for that number.
    LogEntry Insert(const std::string& tool, const std::string& line, bool session,
                    const std::function<std::string(std::uint64_t number)>& chatOf);

    std::string path_;
    std::unique_ptr<SqliteDatabase> db_;
};
