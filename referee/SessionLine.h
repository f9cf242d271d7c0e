#pragma once

// The JSON lines of a session, as referee writes them and as verify reads them back.
//
// Format 2 has two kinds of line, each numbered in the session's one sequence:
//   a roll:  {"format": 2, "tool", "index", "inputs", "seed", "session": {"commitment",
//            "number", "words", "words_digest", "caller_words"}, "result", "error", "steps",
//            "draws"}
//   words:   {"format": 2, "words": the players' words, "session": {"commitment", "number",
//            "words"}}
// where session.words counts the players' words given up to the line (a line of words counts
// itself), words_digest is their chained digest (SessionFormat.h) and caller_words the words the
// player who called for the roll gave with it, or null.
// Format 1 (earlier versions) has only rolls, without "format", with "session": {"commitment",
// "players", "roll"}.

#include "referee/SessionFormat.h"
#include "shell/form/Tool.h"

#include <nlohmann/json.hpp>
#include "referee/RapidJson.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The format of the lines this referee writes.
inline constexpr int kLineFormat = 2;

// A line that is not a session line as referee writes it: not JSON, a key repeated, missing, of
// another type or one that a line does not have, or inputs the tool does not take. what() says
// which.
class MalformedLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line read back. Lines are read with RapidJSON, several times faster than the writer's own
// reader on the many small objects of the draws, and their numbers with fast_float, exactly: a
// session's lines are checked by the hundred thousand.
struct SessionLine {
    int format = kLineFormat;
    rapidjson::Document json; // the whole line
    std::string commitment;
    std::uint64_t number = 0; // its place in the session (format 1: the roll number)

    // A roll's.
    std::string tool;                  // its name
    const Tool* description = nullptr; // the tool of that name
    std::optional<PressInputs> inputs;
    std::uint64_t seed = 0;
    struct Draw {
        bool reseeded;
        double value;
    };
    std::vector<Draw> draws;

    // Format 2.
    std::uint64_t words = 0;              // the players' words given up to this line
    std::optional<std::string> wordsText; // set on a line of words: the words
    Digest wordsDigest{};                 // a roll's: the digest of the words before it
    std::optional<std::string> call;      // a roll's: the caller's words

    // Format 1.
    std::string players;

    bool IsWords() const { return wordsText.has_value(); }
};

// Reads one line of a session; raises MalformedLine.
SessionLine ReadSessionLine(std::string_view text);

// The message whose HMAC gives a roll's seed (not for a line of words).
std::string MacMessage(const SessionLine& roll);

// The "session" of a roll made in a session of this referee.
nlohmann::ordered_json RollSession(const std::string& commitment, std::uint64_t number,
                                   std::uint64_t words, const Digest& wordsDigest,
                                   const std::optional<std::string>& call);

// A line of the players' words, the count-th given, at number in the session.
nlohmann::ordered_json WordsLine(const std::string& commitment, std::uint64_t number,
                                 std::uint64_t count, const std::string& words);
