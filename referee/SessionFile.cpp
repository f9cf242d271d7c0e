/*
 * Keeps a session's state in a small JSON file that only its owner may read or write. StartSession
 * makes a new file holding a fresh random 32-byte secret and refuses a path that already exists.
 * ChangeSession opens the file, checks its type, owner and mode, takes an exclusive flock and
 * reads and decodes the state. It then lets the caller change the state and replaces the file by
 * writing path.new and renaming it over. Encode writes the same keys that Decode requires: format,
 * secret, players, next_roll and closed.
 */
#include "referee/SessionFile.h"

#include "referee/Crypto.h"
#include "referee/RunOptions.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Decode refuses a file whose "format" is anything else.
constexpr char kFormat[] = "referee session 1";

// Reads errno at the call, so it must come right after the failing call, before anything else can
// change errno.
std::string Reason() {
    return std::strerror(errno);
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A negative descriptor from a failed open is held but never closed.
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

std::string Encode(const SessionState& state) {
    nlohmann::ordered_json json{{"format", kFormat},
                                {"secret", Hex(state.secret)},
                                {"players", state.players ? nlohmann::ordered_json(*state.players)
                                                          : nlohmann::ordered_json(nullptr)},
                                {"next_roll", state.nextRoll},
                                {"closed", state.closed}};
    return json.dump() + "\n";
}

SessionState Decode(const std::string& path, const std::string& text) {
    const auto broken = [&path]() {
        return SessionError("the file " + path +
                            " is not a session file of referee, or it is "
                            "damaged.");
    };
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    SessionState state;
    // Refuses the file unless the secret is 64 hex digits (32 bytes), players is null or text,
    // next_roll is an unsigned number of at least 1, and closed is a boolean.
    if (!json.is_object() || json.value("format", "") != kFormat || !json.contains("secret") ||
        !json["secret"].is_string() || !FromHex(json["secret"].get<std::string>(), state.secret) ||
        state.secret.size() != 32 || !json.contains("players") ||
        !(json["players"].is_null() || json["players"].is_string()) ||
        !json.contains("next_roll") || !json["next_roll"].is_number_unsigned() ||
        json["next_roll"].get<std::uint64_t>() == 0 || !json.contains("closed") ||
        !json["closed"].is_boolean())
        throw broken();
    if (json["players"].is_string())
        state.players = json["players"].get<std::string>();
    state.nextRoll = json["next_roll"].get<std::uint64_t>();
    state.closed = json["closed"].get<bool>();
    return state;
}

// Refuses a file that is not a plain file of the user's that only the user can read and write.
void RequirePrivate(const std::string& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        throw SessionError("the session " + path + " is not a plain file.");
    if (status.st_uid != ::geteuid())
        throw SessionError("the session file " + path + " belongs to another user.");
    // E.g. mode 0640 has group read, so it is refused and the message shows "(mode 0640)".
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        throw SessionError("the session file " + path + " can be read or changed by others (mode " +
                           mode + "); its secret may be known. Make it private with: chmod 600 " +
                           path);
    }
}

void WriteAll(int fd, const std::string& text, const std::string& path) {
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop carries on from where it stopped and
        // retries on EINTR.
        const ssize_t done = ::write(fd, text.data() + written, text.size() - written);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            throw SessionError("cannot write the session file " + path + ": " + Reason() + ".");
        }
        written += static_cast<std::size_t>(done);
    }
    // fsync makes the contents reach the disk before the file is returned from StartSession or
    // renamed into place.
    if (::fsync(fd) != 0)
        throw SessionError("cannot write the session file " + path + ": " + Reason() + ".");
}

std::string ReadAll(int fd, const std::string& path) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw SessionError("cannot read the session file " + path + ": " + Reason() + ".");
        }
        if (got == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
        // Checked after each append, so reading stops once the text passes 1 MiB.
        if (text.size() > 1 << 20)
            throw SessionError("the file " + path + " is too large for a session file.");
    }
}

} // namespace

std::string SessionState::Commitment() const {
    return Hex(Sha256(secret));
}

SessionState StartSession(const std::string& path) {
    SessionState state;
    state.secret.resize(32);
    // The secret is made before the file, so a failure to create the file leaves no file and
    // discards the secret.
    SystemRandomBytes(state.secret);
    // O_EXCL never overwrites an existing file, and a new file gets mode 0600, which the umask can
    // only narrow.
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.get() < 0)
        throw SessionError("cannot make the session file " + path + ": " + Reason() + ".");
    WriteAll(file.get(), Encode(state), path);
    return state;
}

SessionState ChangeSession(const std::string& path,
                           const std::function<void(SessionState&)>& change) {
    for (;;) {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.get() < 0)
            throw SessionError("cannot open the session file " + path + ": " + Reason() + ".");
        struct stat status {};
        if (::fstat(file.get(), &status) != 0)
            throw SessionError("cannot read the session file " + path + ": " + Reason() + ".");
        RequirePrivate(path, status);
        // Blocks until no other ChangeSession holds the file, retrying when a signal interrupts
        // the wait.
        while (::flock(file.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                throw SessionError("cannot lock the session file " + path + ": " + Reason() + ".");
        }
        // Another process may have put a new file in its place while this one waited.
        struct stat now {};
        // The lock would then guard the old file, so the loop reopens the path and starts again.
        if (::stat(path.c_str(), &now) != 0 || now.st_ino != status.st_ino ||
            now.st_dev != status.st_dev)
            continue;

        SessionState state = Decode(path, ReadAll(file.get(), path));
        // If change throws, nothing is written and the file stays as it was.
        change(state);

        // A leftover path.new from an interrupted run is removed so that the O_EXCL open can
        // succeed. An unlink failure is not checked, because the open reports any problem.
        const std::string fresh = path + ".new";
        ::unlink(fresh.c_str());
        {
            // The inner block closes the new file before the rename.
            const Descriptor out(
                ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (out.get() < 0)
                throw SessionError("cannot write the session file " + fresh + ": " + Reason() +
                                   ".");
            WriteAll(out.get(), Encode(state), fresh);
        }
        // rename replaces the path in one step, so a reader sees either the whole old file or the
        // whole new one.
        if (::rename(fresh.c_str(), path.c_str()) != 0)
            throw SessionError("cannot replace the session file " + path + ": " + Reason() + ".");
        return state; // the lock goes with the old file's descriptor
    }
}
