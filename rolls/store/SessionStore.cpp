/*
 * Keeps a session in one SQLite file: a session row with the secret, commitment, revealed flag and
 * format; the lines, numbered in one sequence shared by words and rolls; and the players' words
 * with their chained digests. Start builds a file whole under a temporary name and moves it into
 * place only when nothing is there. The constructor refuses a file that is not private or not
 * SQLite before SQLite opens it. Every change runs in Transact, whose change first calls Read to
 * rebuild State from the file (next number, last words digest, head) and then inserts. Roll hands
 * that State to its caller as a RollBlock and stores the lines it returns.
 */
#include "rolls/store/SessionStore.h"

#include "rolls/digests/Digests.h"
#include "rolls/lines/LineChain.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/store/Sqlite.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The file's own marks: SQLite's application id ("RfSs") and the store's version.
constexpr int kApplicationId = 0x52665373;
// How long a command waits for another's transaction: a block of rolls holds the lock for a tenth
// of a second or so.
constexpr int kLockWaitMilliseconds = 60'000;

// A line's shown is what the players see of it, when that is less than the line (a hidden roll's);
// its digest is the chain's (format 3), of what the players see.
constexpr char kSchema[] = R"sql(
    CREATE TABLE session (secret BLOB NOT NULL, commitment TEXT NOT NULL,
                          revealed INTEGER NOT NULL, format INTEGER NOT NULL DEFAULT 2);
    CREATE TABLE lines (number INTEGER PRIMARY KEY, line TEXT NOT NULL, shown TEXT,
                        digest BLOB);
    CREATE TABLE words (count INTEGER PRIMARY KEY, number INTEGER NOT NULL UNIQUE,
                        text TEXT NOT NULL, digest BLOB NOT NULL);
)sql";

// Version 2 to 3: the chained sessions of format 3. A session of version 2 stays of format 2.
constexpr const char* kStoreSteps[] = {R"sql(
    ALTER TABLE session ADD COLUMN format INTEGER NOT NULL DEFAULT 2;
    ALTER TABLE lines ADD COLUMN shown TEXT;
    ALTER TABLE lines ADD COLUMN digest BLOB;
)sql"};

// The store's versions. Version 1 was a file of JSON (refused by RequireDatabase, with what to do);
// version 2 was the first in SQLite; a change of the schema adds its step to kStoreSteps, which a
// session file of the version before takes as it is opened.
constexpr SqliteSchema kStore{kApplicationId, 2, kSchema, kStoreSteps};

// Takes errno by default, so it must be called before anything else can set errno; Start saves the
// code first wherever a call comes between.
std::string Reason(int error = errno) {
    return std::strerror(error);
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    // A negative fd, from a failed open or mkstemp, is kept but never closed, so callers test
    // get() before using it.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Refuses a file that is not a plain file of the user's that only the user can read and write.
void RequirePrivate(const std::string& path, const struct stat& status) {
    // The status comes from fstat on the resolved path's descriptor, so a link's own mode does not
    // count.
    if (!S_ISREG(status.st_mode))
        throw SessionError("the session " + path + " is not a plain file.");
    if (status.st_uid != ::geteuid())
        throw SessionError("the session file " + path + " belongs to another user.");
    // Any group or other bit refuses the file; for mode 0644 the message shows 0644 and the chmod
    // to run.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        throw SessionError("the session file " + path + " can be read or changed by others (mode " +
                           mode + "); its secret may be known. Make it private with: chmod 600 " +
                           path);
    }
}

// Refuses a file that is not an SQLite database, telling a session of an earlier referee apart.
void RequireDatabase(const std::string& path, int fd) {
    // Reads the first 16 bytes from offset 0, trying again when a signal interrupts the read.
    char head[16] = {};
    ssize_t got = 0;
    do
        got = ::pread(fd, head, sizeof head, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        throw SessionStorageError("cannot read the session file " + path + ": " + Reason() + ".");
    // A file starting with '{' is taken to be the JSON of format 1.
    if (got > 0 && head[0] == '{')
        throw SessionError(
            "the file " + path +
            " is a session of an earlier referee (format 1), which this one does not roll in. Its "
            "lines still verify. To close it, post its secret (jq -r .secret " +
            path + ") as its reveal; then start a new session with: referee session start FILE");
    // The 16 bytes compared include the literal's closing zero, making up SQLite's whole header
    // string. A file shorter than 16 bytes, an empty one included, is refused here.
    if (got != sizeof head || std::memcmp(head, "SQLite format 3", 16) != 0)
        throw SessionError("the file " + path +
                           " is not a session file of referee, or it is damaged.");
}

// Gives the folder for the fsync after the move: "game" gives ".", "/game" gives "/", and "a/b"
// gives "a".
std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Moves a finished file to its place, unless something is there already.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE fails when to exists, so a session started twice at one path never loses
    // the first one.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean the flag or the call is not supported here. Any other failure, EEXIST
    // included, is returned with errno set.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the exclusive rename: a hard link is as exclusive.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

// Read's picture of the file. words counts the words rows, and wordsDigest is the last row's
// digest (32 zero bytes when there are none). In format 3, head is the last line's digest, or the
// commitment before any line. next is the number the next line takes.
struct SessionStore::State {
    std::vector<std::uint8_t> secret;
    std::string commitment;
    bool revealed = false;
    int format = 2;
    std::uint64_t words = 0;
    Digest wordsDigest{};
    Digest head{};
    std::uint64_t next = 1;
};

std::string SessionStore::Start(const std::string& path, int format) {
    std::vector<std::uint8_t> secret(32);
    SystemRandomBytes(secret);
    // A format-3 commitment hashes CommitmentMessage; any other format hashes the bare secret.
    const std::string commitment =
        Hex(format == kSessionFormat ? Sha256(CommitmentMessage(secret)) : Sha256(secret));

    // Made whole beside its place, then moved there: a failure at any point leaves no file.
    const std::size_t slash = path.rfind('/');
    // For "dir/game" the temporary is "dir/.game.XXXXXX", in the same folder as the target;
    // mkstemp fills in the Xs.
    std::string temporary = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + "." +
                            path.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    // mkstemp makes the file readable and writable by the user alone, as RequirePrivate later
    // asks.
    const Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) {
        const int error = errno;
        const std::string message =
            "cannot make the session file " + path + ": " + Reason(error) + ".";
        // A full disk, a quota or an I/O error is a storage failure; any other error, such as a
        // missing folder or no permission, is a SessionError.
        if (error == ENOSPC || error == EDQUOT || error == EIO)
            throw SessionStorageError(message);
        throw SessionError(message);
    }
    try {
        {
            // The schema and the session row are written in one transaction. The database is
            // closed at the end of this block, before the descriptor is synced.
            SqliteDatabase db(temporary, false);
            // Marks the file with this store's application id and the current version.
            db.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId) +
                        "; PRAGMA user_version = " + std::to_string(kStore.current()) +
                        "; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;")
                           .c_str());
            db.Execute("BEGIN");
            db.Execute(kSchema);
            // revealed starts at 0, and the secret is stored as the 32-byte blob that Read
            // requires.
            db.Prepare("INSERT INTO session VALUES (?, ?, 0, ?)")
                .Bind(1, secret)
                .Bind(2, commitment)
                .Bind(3, std::int64_t{format})
                .Step();
            db.Execute("COMMIT");
        }
        if (::fsync(file.get()) != 0)
            throw SessionStorageError("cannot make the session file " + path + ": " + Reason() +
                                      "; nothing was made.");
    } catch (const SqliteError& error) {
        ::unlink(temporary.c_str());
        throw SessionStorageError("cannot make the session file " + path + ": " + error.Reason() +
                                  "; nothing was made.");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Only after the move does the file exist at path. On failure errno is read first, and the
    // temporary is then removed.
    if (!MoveWithoutReplacing(temporary, path)) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw SessionError("cannot make the session file " + path + ": " + Reason(error) + ".");
    }
    // Syncs the folder so the new name outlasts a crash. A failure to open or sync it is let pass,
    // since the file is already in place.
    const Descriptor folder(::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return commitment;
}

SessionStore::SessionStore(const std::string& path) : path_(path) {
    // Through a link, the file it leads to: its journal and its lock are that file's own.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        throw SessionError("cannot open the session file " + path + ": " + Reason() + ".");
    const std::string file(real);
    std::free(real);
    {
        // O_NOFOLLOW on the resolved path, and fstat on the same descriptor, make the checks apply
        // to the file actually opened.
        const Descriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (opened.get() < 0)
            throw SessionError("cannot open the session file " + path + ": " + Reason() + ".");
        struct stat status {};
        if (::fstat(opened.get(), &status) != 0)
            throw SessionStorageError("cannot read the session file " + path + ": " + Reason() +
                                      ".");
        RequirePrivate(path, status);
        // Both checks run before SQLite opens the file, so a JSON session of format 1 gets its own
        // message instead of SQLite's.
        RequireDatabase(path, opened.get());
    }
    try {
        db_ = std::make_unique<SqliteDatabase>(file, false);
        db_->WaitForLocks(kLockWaitMilliseconds);
        // With FULL, each commit's lines are synced to disk before the commit returns.
        db_->Execute("PRAGMA synchronous = FULL");
        const SqliteAdoption found = db_->Adopt(kStore, false);
        if (found.kind == SqliteAdoption::Foreign)
            throw SessionError("the file " + path + " is not a session file of referee.");
        if (found.kind == SqliteAdoption::Newer)
            throw SessionError(
                "the session file " + path + " was made by a newer referee (store version " +
                std::to_string(found.version) + "; this one reads versions up to " +
                std::to_string(kStore.current()) +
                "). It is left as it was: open it with that referee or a later one.");
    } catch (const SqliteError& error) {
        // SQLite's codes for a file that is not a database, or a damaged one, become SessionError;
        // any other failure is a storage failure.
        if (error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT)
            throw SessionError("the file " + path +
                               " is not a session file of referee, or it is damaged.");
        throw SessionStorageError("cannot open the session file " + path + ": " + error.Reason() +
                                  ".");
    }
}

SessionStore::~SessionStore() = default;

// Maps SQLite's failures by code: a damaged file, a lock still held after kLockWaitMilliseconds
// (SQLITE_BUSY), or anything else. Other exceptions, such as a SessionError thrown by change, pass
// through untouched.
template <typename Change> auto SessionStore::Transact(const char* doing, Change change) {
    try {
        return db_->InTransaction(change);
    } catch (const SqliteError& error) {
        if (error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT)
            throw SessionError("the session file " + path_ + " is damaged: " + error.what() + ".");
        if (error.code() == SQLITE_BUSY)
            throw SessionStorageError("cannot " + std::string(doing) + " the session " + path_ +
                                      ": another program has held it for a minute.");
        throw SessionStorageError("cannot " + std::string(doing) + " the session " + path_ + ": " +
                                  error.Reason() + "; the session is as it was before.");
    }
}

// Called at the start of each transaction, so it sees the file exactly as the change that follows
// will alter it.
SessionStore::State SessionStore::Read() {
    State state;
    SqliteStatement session =
        db_->Prepare("SELECT secret, commitment, revealed, format FROM session");
    // A missing session row, or a secret that is not 32 bytes long, counts as damage.
    if (!session.Step() || session.Blob(0).size() != 32)
        throw SessionError("the session file " + path_ + " is damaged: it holds no secret.");
    state.secret.assign(session.Blob(0).begin(), session.Blob(0).end());
    state.commitment = session.Text(1);
    state.revealed = session.Integer(2) != 0;
    state.format = static_cast<int>(session.Integer(3));
    // Only formats 2 and kSessionFormat are rolled in here.
    if (state.format != 2 && state.format != kSessionFormat)
        throw SessionError("the session file " + path_ + " is damaged: its format is " +
                           std::to_string(state.format) + ".");
    SqliteStatement words =
        db_->Prepare("SELECT count, digest FROM words ORDER BY count DESC LIMIT 1");
    if (words.Step()) {
        state.words = static_cast<std::uint64_t>(words.Integer(0));
        if (words.Blob(1).size() != state.wordsDigest.size())
            throw SessionError("the session file " + path_ + " is damaged: a words digest.");
        std::copy(words.Blob(1).begin(), words.Blob(1).end(), state.wordsDigest.begin());
    }
    SqliteStatement last =
        db_->Prepare("SELECT number, digest FROM lines ORDER BY number DESC LIMIT 1");
    if (last.Step()) {
        state.next = static_cast<std::uint64_t>(last.Integer(0)) + 1;
        if (state.format == kSessionFormat) {
            // In format 3 every line is stored with its digest, so a missing digest is damage.
            if (last.Blob(1).size() != state.head.size())
                throw SessionError("the session file " + path_ + " is damaged: a line's digest.");
            std::copy(last.Blob(1).begin(), last.Blob(1).end(), state.head.begin());
        }
    } else if (state.format == kSessionFormat) {
        // The first line follows the commitment.
        std::vector<std::uint8_t> commitment;
        if (!FromHex(state.commitment, commitment) || commitment.size() != state.head.size())
            throw SessionError("the session file " + path_ + " is damaged: its commitment.");
        std::copy(commitment.begin(), commitment.end(), state.head.begin());
    }
    return state;
}

std::string SessionStore::AddWords(const std::string& words) {
    return Transact("add words to", [&] {
        const State state = Read();
        if (state.revealed)
            throw SessionError("the session " + path_ + " is closed: its secret was revealed.");
        // A words line takes a number too, so it is refused once next passes kLargestJsonInteger.
        if (state.next > kLargestJsonInteger)
            throw SessionError("the session " + path_ + " has used every number up to " +
                               std::to_string(kLargestJsonInteger) + "; start a new session.");
        // Chains the new words onto the previous digest; the first words hash onto 32 zero bytes.
        const Digest digest = Sha256(WordsMessage(state.wordsDigest, words));
        KeptLine kept;
        // Only a format-3 words line carries the head and a digest of its own; a format-2 line is
        // stored without a digest.
        if (state.format == kSessionFormat) {
            kept.line =
                WordsLineV3(state.commitment, state.next, state.head, state.words + 1, words)
                    .dump();
            kept.digest = LineDigest(kept.line);
        } else {
            kept.line = WordsLine(state.commitment, state.next, state.words + 1, words).dump();
        }
        // The line goes in at next, and the words row records that number (which is UNIQUE) with a
        // count one past the last.
        Insert(state.next, kept);
        db_->Prepare("INSERT INTO words VALUES (?, ?, ?, ?)")
            .Bind(1, static_cast<std::int64_t>(state.words + 1))
            .Bind(2, static_cast<std::int64_t>(state.next))
            .Bind(3, words)
            .Bind(4, digest)
            .Step();
        return kept.line;
    });
}

void SessionStore::Insert(std::uint64_t number, const KeptLine& kept) {
    // Parameters left unbound are NULL: shown for a line that is not hidden, and digest for a
    // format-2 line.
    SqliteStatement insert = db_->Prepare("INSERT INTO lines VALUES (?, ?, ?, ?)");
    insert.Bind(1, static_cast<std::int64_t>(number)).Bind(2, kept.line);
    if (kept.shown)
        insert.Bind(3, *kept.shown);
    if (kept.digest)
        insert.Bind(4, std::span<const std::uint8_t>(*kept.digest));
    insert.Step();
}

std::vector<KeptLine>
SessionStore::Roll(std::uint64_t wanted,
                   const std::function<std::vector<KeptLine>(const RollBlock&)>& roll) {
    return Transact("roll in", [&] {
        const State state = Read();
        if (state.revealed)
            throw SessionError("the session " + path_ +
                               " is closed: its secret was revealed, so its rolls could be "
                               "foreseen. Start a new session.");
        if (state.words == 0)
            throw SessionError("the session " + path_ +
                               " has no players' words yet. Publish its commitment, then record "
                               "the players' words with: referee session words " +
                               path_ + " -- TEXT");
        // Counts the numbers left up to kLargestJsonInteger: next equal to it leaves 1 and next
        // past it leaves 0, so the subtraction never wraps.
        const std::uint64_t left =
            state.next > kLargestJsonInteger ? 0 : kLargestJsonInteger - state.next + 1;
        if (wanted > left)
            throw SessionError(
                "the session " + path_ + " has " +
                (left == 1 ? std::string("1 number") : std::to_string(left) + " numbers") +
                " left, up to " + std::to_string(kLargestJsonInteger) + ", fewer than the " +
                std::to_string(wanted) + " results asked for; start a new session.");
        // The caller rolls inside the transaction, on the state just read, and its own exceptions
        // pass out through Transact.
        std::vector<KeptLine> lines =
            roll(RollBlock{state.secret, state.commitment, state.format, state.words,
                           state.wordsDigest, state.head, state.next, wanted});
        // The returned lines take consecutive numbers from next, in the order given.
        std::uint64_t number = state.next;
        for (const KeptLine& line : lines)
            Insert(number++, line);
        return lines;
    });
}

std::string SessionStore::Reveal() {
    // Read checks the file first. A revealed session may be revealed again and gives the same
    // secret, while AddWords and Roll refuse it from then on.
    return Transact("reveal", [&] {
        const State state = Read();
        db_->Execute("UPDATE session SET revealed = 1");
        return Hex(state.secret);
    });
}

SessionStore::Summary SessionStore::Describe() {
    // Reads inside a transaction for one consistent picture; the head text names the last line's
    // number, next - 1.
    return Transact("read", [&] {
        const State state = Read();
        return Summary{state.commitment,
                       state.revealed,
                       state.words,
                       state.next,
                       state.format,
                       state.format == kSessionFormat ? HeadText(state.next - 1, state.head)
                                                      : std::string()};
    });
}

void SessionStore::ForEachLine(const std::function<void(const KeptLine& line)>& each) {
    // Reads the lines in number order outside Transact, so SqliteError is mapped here instead.
    try {
        SqliteStatement lines = db_->Prepare("SELECT line, shown FROM lines ORDER BY number");
        while (lines.Step()) {
            // digest is not read, so it stays empty in each KeptLine handed to each.
            KeptLine kept{std::string(lines.Text(0)), std::nullopt, std::nullopt};
            if (!lines.IsNull(1))
                kept.shown = std::string(lines.Text(1));
            each(kept);
        }
    } catch (const SqliteError& error) {
        throw SessionStorageError("cannot read the session " + path_ + ": " + error.Reason() + ".");
    }
}
