#pragma once

// A session's lines read back, of every format LineWriter.h describes, with any tool of the
// registry: verify and the page's check read them so.

#include "rolls/lines/LineWriter.h"
#include "rolls/lines/SessionFormat.h"
#include "shell/form/Tool.h"

#include "rolls/lines/RapidJson.h"
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// The inputs of a press of tool from a JSON line's inputs: exactly the tool's inputs by name,
// each a text or a code (a whole number from -32768 to 32767) as the tool takes it. Raises
// std::invalid_argument, naming what is wrong, so that a line read back can be refused with it.
PressInputs InputsFromJson(const Tool& tool, const nlohmann::ordered_json& inputs);

// How deep the objects and lists of a JSON text may nest: a session's line nests 4 levels, and a
// deeper text is refused as soon as it goes deeper, so that no walk over a value read (the
// repeated keys, a verdict's shown values) can run deep.
constexpr int kDeepestJson = 64;

// Reads a JSON text as a session's lines are read: UTF-8 with no byte-order mark, nested
// kDeepestJson levels at most, no key twice in one object, whole numbers kept whole and others
// read as the nearest double. The project's one JSON reader: verify's, the page's check's (the
// players' words too) and the tests'. Raises MalformedLine, saying what is wrong.
void ReadJson(std::string_view text, rapidjson::Document& document);

// Reads one line of a session; raises MalformedLine.
SessionLine ReadSessionLine(std::string_view text);

// The message whose HMAC gives a roll's seed (not for a line of words).
std::string MacMessage(const SessionLine& roll);
