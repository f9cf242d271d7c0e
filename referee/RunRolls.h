#pragma once

#include "referee/Roll.h"
#include "referee/RunOptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// The rolls of a run made in a session: numbered from firstRoll on, each on the seeded generator
// started from the state that stateFor gives for its roll number.
struct SessionRolls {
    std::string commitment;
    std::string players;
    std::uint64_t firstRoll = 1;
    std::function<std::uint64_t(std::uint64_t roll)> stateFor;
    std::uint64_t made = 0; // set by RunRolls: the roll numbers it used, from firstRoll on
};

// Rolls options.times results and prints each to out: the window's text, or with options.json
// (or a session) one JSON line as ResultLine makes it.
//
// Without --seed or a session the generator is the windows' own, re-seeded from the monotonic
// clock; with --seed, SystemRandom::Reproducible(seed) for the whole run; in a session, a
// Reproducible generator of its own for each roll, from the roll's state.
//
// The first result that fails ends the run: its message (the windows' error message, or the
// tool's own for rejected input) goes to err, after its JSON line with the message and the draws
// already made when the output is JSON. Gives the exit status: kExitResults, kExitFailed after a
// failed result, or kExitCannotWrite (with the system's reason on err) when out can no longer be
// written.
int RunRolls(std::string_view tool, const nlohmann::ordered_json& inputs, const RunOptions& options,
             const RollFunction& roll, std::ostream& out, std::ostream& err,
             SessionRolls* session = nullptr);
