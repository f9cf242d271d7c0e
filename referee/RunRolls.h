#pragma once

#include "referee/Roll.h"
#include "referee/RunOptions.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>

// Rolls options.times results with one generator and prints each to out: the window's text, or
// with options.json one JSON line holding the tool, its inputs, the seed (null without --seed),
// the result's number from 1, the result, its steps and every draw.
//
// Without --seed the generator is the windows' own, re-seeded from the monotonic clock; with it,
// SystemRandom::Reproducible(seed). Each result starts with clean floating-point flags, as each
// action of a window does.
//
// The first result that fails ends the run: its message (the windows' error message, or the
// tool's own for rejected input) goes to err, after a JSON line with the message and the draws
// already made when options.json is set. Gives the exit status: 0, or 1 after a failed result or
// when out can no longer be written.
int RunRolls(std::string_view tool, const nlohmann::ordered_json& inputs, const RunOptions& options,
             const RollFunction& roll, std::ostream& out, std::ostream& err);
