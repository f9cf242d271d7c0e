#pragma once

// Checking the rolls of a revealed session, toolkit-free and without any crypto library: the
// caller hashes the secret and computes each roll's HMAC (OpenSSL in referee, the browser's own
// crypto in a page) and hands the bytes in, so that the same checks run wherever the cores run.
//
// A session roll's starting state is the first 8 bytes, read as a big-endian unsigned number, of
//   HMAC-SHA256(key = the 32 bytes of the secret, message = RollMessage(players, roll)).
// The roll then runs on SystemRandom::Reproducible(state), as --seed would run it.

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Digest = std::array<std::uint8_t, 32>;

// The message whose HMAC starts a roll, byte for byte:
//   the 23 bytes "referee-session-roll-v1" and a 0 byte,
//   the length of the players' text in bytes, 8 bytes big-endian,
//   the players' text, UTF-8,
//   the roll number, 8 bytes big-endian.
std::string RollMessage(std::string_view players, std::uint64_t roll);

// The starting state from the HMAC: its first 8 bytes, big-endian.
std::uint64_t StateFromMac(std::span<const std::uint8_t, 32> mac);

// Lower-case hexadecimal of bytes, and back; FromHex refuses anything but an even count of hex
// digits (either case).
std::string Hex(std::span<const std::uint8_t> bytes);
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& bytes);

// A line that is not a session roll as referee writes it: not JSON, or a key missing or of
// another type, or inputs the tool does not take. what() says which.
class MalformedLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the checks take from a line.
struct SessionLine {
    nlohmann::ordered_json json;
    std::string commitment;
    std::string players;
    std::uint64_t roll = 0;
};

// Reads one line of referee's JSON output made in a session; raises MalformedLine.
SessionLine ReadSessionLine(std::string_view text);

// One line's verdict: it holds when there are no faults. Each fault starts with the name of
// what does not hold ("commitment", "players", "seed", "result", "error", "steps", "draws"),
// then a colon and the details.
struct LineVerdict {
    std::vector<std::string> faults;
    bool holds() const { return faults.empty(); }
};

// The fault of a line whose players' text is not the session's.
inline constexpr std::string_view kPlayersFault =
    "players: the players' text is not the one of the other lines";

// Checks a line against the secret's SHA-256 and the HMAC of its RollMessage: the commitment is
// the secret's hash, the players' text is the session's (sessionPlayers), the seed is the one
// the roll derives, and the roll made again from the line's tool and inputs on that seed gives
// the line's result, error, steps and draws.
LineVerdict CheckSessionLine(const SessionLine& line, std::span<const std::uint8_t, 32> secretHash,
                             std::span<const std::uint8_t, 32> mac,
                             std::string_view sessionPlayers);

// The roll numbers of a session's lines: every number from 1 to the highest should be there
// once.
struct RollNumberReport {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> missing; // ranges, first to last
    std::vector<std::uint64_t> repeated;                          // each number seen twice or more
    bool holds() const { return missing.empty() && repeated.empty(); }
};

RollNumberReport CheckRollNumbers(std::vector<std::uint64_t> numbers);

// What referee verify prints for a session's lines: one verdict a line, then the summary.
struct SessionReport {
    std::vector<std::string> verdicts; // "line 3, roll 2: holds", "line 4: not a session roll: …"
    std::vector<std::string> summary;  // the counts, a wrong secret, gaps and repeats, the end
    std::size_t malformed = 0;         // lines that are not session rolls
    bool holds = false;                // every line holds, the roll numbers run from 1 whole
};

// Gathers the verdicts of a session's lines in their order, keeping only the verdicts: the
// session's players' text, the one that most lines carry, is known at the end, and the lines
// that differ from it are marked then. The caller reads each line (ReadSessionLine) and hands in
// the HMAC of its RollMessage, so that the crypto can be the caller's own.
class SessionVerifier {
public:
    explicit SessionVerifier(std::span<const std::uint8_t, 32> secretHash);

    // Line number (from 1, counting blank lines) is a session roll with that HMAC.
    void Add(std::size_t number, const SessionLine& line, std::span<const std::uint8_t, 32> mac);
    // Line number is not a session roll, for that reason (MalformedLine's what()).
    void AddMalformed(std::size_t number, std::string reason);

    SessionReport Finish();

private:
    struct Checked {
        std::size_t number;
        std::string malformed; // why the line is not a session roll; empty for one that is
        std::uint64_t roll = 0;
        std::string players;
        LineVerdict verdict;
    };
    Digest secretHash_;
    std::string commitment_;
    std::vector<Checked> lines_;
    std::map<std::string, std::size_t> playersCount_;
    std::size_t malformed_ = 0;
    std::size_t matchingCommitments_ = 0;
    std::vector<std::uint64_t> rolls_;
};
