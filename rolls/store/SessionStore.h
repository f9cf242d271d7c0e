#pragma once

// The file of a session of checkable rolls: an SQLite database, readable by its owner alone, that
// holds the secret, every line of the session (words and rolls, by their numbers) and whether the
// secret was revealed. Every change is one transaction that takes the write lock first (BEGIN
// IMMEDIATE, in write-ahead-log mode, fully synced): a number exists only once its line is stored
// with it, two programs never take one number, a kill or a full disk at any instant leaves the
// session as it was before the transaction or after it, and a reveal waits for the rolls in
// progress.

#include "rolls/lines/LineWriter.h"
#include "rolls/lines/SessionFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A session or its use refused, said as a sentence for the user: a closed session, a file that
// is not one, no words yet. Exit status 2.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A session file that could not be read or written: a full disk, a failed write. The session is
// as it was before the change. Exit status 74.
class SessionStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteDatabase;

// What a block of rolls is made from: the session as its transaction found it.
struct RollBlock {
    const std::vector<std::uint8_t>& secret;
    const std::string& commitment;
    int format;          // of the session's lines: 2, or 3 for a chained session
    std::uint64_t words; // the players' words given so far
    Digest wordsDigest;  // their chained digest
    Digest head;         // format 3: the digest of the last line, or of the commitment
    std::uint64_t first; // the number of the block's first roll
    std::uint64_t most;  // how many rolls the block may hold, at least 1
};

// A line as the session keeps it: the full line, what the players see of it when that is less
// (a hidden roll's), and its digest in the chain (format 3).
struct KeptLine {
    std::string line;
    std::optional<std::string> shown;
    std::optional<Digest> digest;
    const std::string& posted() const { return shown ? *shown : line; }
};

class SessionStore {
public:
    // Makes a new session file at path with a fresh 256-bit secret, whole or not at all; refuses
    // an existing file. Gives the commitment. The session's lines are of format (2, or
    // kSessionFormat for a chained session).
    static std::string Start(const std::string& path, int format = kSessionFormat);

    // Opens the session at path, through any symbolic links to the file they lead to. Refuses a
    // file that is not a session of this referee's, or one that others can read.
    explicit SessionStore(const std::string& path);
    ~SessionStore();
    SessionStore(const SessionStore&) = delete;
    SessionStore& operator=(const SessionStore&) = delete;

    // Records the players' words as the session's next number; gives its JSON line.
    std::string AddWords(const std::string& words);

    // Makes rolls as one transaction: roll gives the lines of up to block.most of them (the
    // wanted rolls, which the session must have numbers for), stored under the numbers from
    // block.first on; gives them. What roll raises leaves the session as it was.
    std::vector<KeptLine> Roll(std::uint64_t wanted,
                               const std::function<std::vector<KeptLine>(const RollBlock&)>& roll);

    // Closes the session, once the rolls in progress are stored; gives the secret in hexadecimal.
    std::string Reveal();

    // What the session is at: its commitment, whether its secret was revealed, how many times the
    // players gave words, its next number, its format and (format 3) its head as a player types
    // it (LineChain.h).
    struct Summary {
        std::string commitment;
        bool revealed = false;
        std::uint64_t words = 0;
        std::uint64_t next = 1;
        int format = kSessionFormat;
        std::string head;
    };
    Summary Describe();

    // Every stored line in the order of its number.
    void ForEachLine(const std::function<void(const KeptLine& line)>& each);

    const std::string& path() const { return path_; }

private:
    struct State;
    // Runs change as one transaction that holds the write lock from its start.
    template <typename Change> auto Transact(const char* doing, Change change);
    State Read();
    void Insert(std::uint64_t number, const KeptLine& kept);

    std::string path_;
    std::unique_ptr<SqliteDatabase> db_;
};
