#pragma once

// The file of a session of checkable rolls: the secret, the players' text once set, the next
// roll number and whether the secret was revealed. A JSON object, readable by its owner alone;
// every change is made under an exclusive lock on the file and lands whole (a new file renamed
// over the old one), so that two rolls made at once never share a number.

#include "referee/SessionCheck.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// Anything wrong with a session file or its use, said as a sentence for the user.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SessionState {
    std::vector<std::uint8_t> secret; // 32 bytes
    std::optional<std::string> players;
    std::uint64_t nextRoll = 1;
    bool closed = false;

    // The commitment: SHA-256 of the secret, in lower-case hexadecimal.
    std::string Commitment() const;
};

// Makes a new session at path with a fresh 256-bit secret; refuses to overwrite a file.
SessionState StartSession(const std::string& path);

// Reads the session at path under its lock, lets change alter it (change may raise
// SessionError, which leaves the file as it was) and writes it back; gives the state as changed.
SessionState ChangeSession(const std::string& path,
                           const std::function<void(SessionState&)>& change);
