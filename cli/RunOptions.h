#pragma once

#include "rolls/lines/SessionFormat.h" // kLargestJsonInteger

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

// The options that every subcommand takes besides its own inputs.
struct RunOptions {
    std::uint64_t times = 1;            // --times: how many independent results
    bool json = false;                  // --json: one JSON object per result
    std::optional<std::uint64_t> seed;  // --seed: the whole run repeats exactly
    std::optional<std::string> session; // --session: roll in the session kept in this file
    std::optional<std::string> words;   // --words: the caller's words (a format-2 session)
    std::optional<std::string> call;    // --call: a player's call, as they wrote it
    bool hidden = false;                // --hidden: a roll only the referee sees
};

// Adds --times, --json, --seed, --session, --words, --call and --hidden to a subcommand, writing
// into options as they are parsed.
void AddRunOptions(CLI::App& command, RunOptions& options);

// A validator of a whole decimal number from lowest to highest, which it hands on in plain
// digits; its message is a sentence that names the range.
std::string CheckDecimalWhole(std::string& text, std::uint64_t lowest, std::uint64_t highest);
