#pragma once

// How a session's rolls get their seeds, byte for byte, in both formats; toolkit-free and
// without any crypto library: the caller hashes what these functions lay out (OpenSSL in
// referee, the browser's own crypto in a page), so that the same rules run wherever the cores
// run.
//
// Format 2 (sessions made by this referee). The players' words are chained, each addition over
// the digest of those before it:
//   W0 = 32 zero bytes
//   Wk = SHA-256(WordsMessage(Wk-1, the k-th words))
// A roll's starting state is the first 8 bytes, read big-endian, of
//   HMAC-SHA256(key = the 32 bytes of the secret, message = RollMessage(Wk, number, call))
// where k is the count of words given before the roll and number is its place in the session's
// sequence, which words and rolls share. The roll then runs on SystemRandom::Reproducible(state),
// as --seed would run it.
//
// Format 1 (sessions of earlier versions, still checked): one players' text, set before the first
// roll, and the state from HMAC-SHA256(secret, RollMessageV1(players, roll)).
//
// Format 3 (sessions made by this referee) keeps format 2's words and chains the lines:
//   the commitment is SHA-256(CommitmentMessage(secret)), which no format before it shares;
//   every line carries its head, the digest of the line before it (of the commitment for the
//   first), and its own digest is SHA-256(LineMessage(line)) (LineChain.h), so that a line put
//   in, taken out, changed or moved breaks every head after it;
//   a roll's state comes from HMAC-SHA256(secret, RollMessageV3(Wk, head, number, call)), so that
//   a call, which names the head its caller saw, is rolled on what was fixed before it was made.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Digest = std::array<std::uint8_t, 32>;

// WordsMessage(previous, words), byte for byte:
//   the 24 bytes "referee-session-words-v2" and a 0 byte,
//   the previous digest, 32 bytes,
//   the length of the words in bytes, 8 bytes big-endian,
//   the words, UTF-8.
std::string WordsMessage(const Digest& previous, std::string_view words);

// RollMessage(words, number, call), byte for byte:
//   the 23 bytes "referee-session-roll-v2" and a 0 byte,
//   the digest of the words given before the roll, 32 bytes,
//   the roll's number, 8 bytes big-endian,
//   the length of the caller's words in bytes (0 when there are none), 8 bytes big-endian,
//   the caller's words, UTF-8.
std::string RollMessage(const Digest& words, std::uint64_t number,
                        const std::optional<std::string>& call);

// RollMessageV1(players, roll), byte for byte:
//   the 23 bytes "referee-session-roll-v1" and a 0 byte,
//   the length of the players' text in bytes, 8 bytes big-endian,
//   the players' text, UTF-8,
//   the roll number, 8 bytes big-endian.
std::string RollMessageV1(std::string_view players, std::uint64_t roll);

// CommitmentMessage(secret), byte for byte, whose SHA-256 is a format-3 session's commitment:
//   the 29 bytes "referee-session-commitment-v3" and a 0 byte,
//   the secret, 32 bytes.
std::string CommitmentMessage(std::span<const std::uint8_t> secret);

// RollMessageV3(words, head, number, call), byte for byte:
//   the 23 bytes "referee-session-roll-v3" and a 0 byte,
//   the digest of the words given before the roll, 32 bytes,
//   the head the roll follows, 32 bytes,
//   the roll's number, 8 bytes big-endian,
//   the length of the call in bytes (0 for a roll nobody called for), 8 bytes big-endian,
//   the call, as its caller wrote it, UTF-8.
std::string RollMessageV3(const Digest& words, const Digest& head, std::uint64_t number,
                          const std::optional<std::string>& call);

// The starting state from the HMAC: its first 8 bytes, big-endian.
std::uint64_t StateFromMac(std::span<const std::uint8_t, 32> mac);

// Lower-case hexadecimal of bytes, and back; FromHex refuses anything but an even count of hex
// digits (either case).
std::string Hex(std::span<const std::uint8_t> bytes);
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& bytes);

// A secret or a commitment as a person pastes it: 64 hexadecimal digits, either case, with any
// spaces, tabs and line ends around them. Gives the 32 bytes, or nothing and what is wrong with
// the text given ("this one has 63 characters", "this one has 64 characters, and its character
// 3, 'g', is not a hexadecimal digit"), to follow "must be 64 hexadecimal digits (256 bits)".
struct KeyText {
    std::optional<Digest> bytes;
    std::string problem;
};
KeyText ReadKey(std::string_view text);

// The largest whole number that every JSON reader keeps exactly (2^53 - 1): the most results of
// one run, and the last number of a session.
inline constexpr std::uint64_t kLargestJsonInteger = 9007199254740991;
