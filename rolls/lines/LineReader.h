#pragma once

// A session's lines read back, of every format LineWriter.h describes, with any tool of the
// registry: verify and the page's check read them so.

#include "rolls/lines/JsonReader.h"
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

    // Format 3.
    Digest head{};                      // the digest of the line before it
    bool hidden = false;                // the full line of a roll only the referee saw
    std::optional<Digest> hiddenDigest; // what the players saw of one: its full line's digest

    // Format 1.
    std::string players;

    bool IsWords() const { return wordsText.has_value(); }
    bool IsHiddenShown() const { return hiddenDigest.has_value(); }
    bool IsRoll() const { return !IsWords() && !IsHiddenShown(); }
};

// The inputs of a press of tool from a JSON line's inputs: exactly the tool's inputs by name,
// each a text or a code (a whole number from -32768 to 32767) as the tool takes it. Raises
// std::invalid_argument, naming what is wrong, so that a line read back can be refused with it.
PressInputs InputsFromJson(const Tool& tool, const nlohmann::ordered_json& inputs);

// Reads one line of a session; raises MalformedLine.
SessionLine ReadSessionLine(std::string_view text);

// The message whose HMAC gives a roll's seed (for a roll alone).
std::string MacMessage(const SessionLine& roll);

// The line the players saw of the full line of a hidden roll whose digest is full.
std::string ShownLineText(const SessionLine& full, const Digest& fullDigest);
