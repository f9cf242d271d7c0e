#pragma once

#include "cli/RunOptions.h"
#include "shell/form/Tool.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// Rolls options.times results and prints each to out: the window's text, or with options.json one
// JSON line as ResultLine makes it. (A session's rolls run in RunSessionRolls.)
//
// Without --seed the generator is the windows' own, re-seeded from the monotonic clock; with
// --seed, SystemRandom::Reproducible(seed) for the whole run.
//
// The first result that fails ends the run: its message (the windows' error message, or the
// tool's own for rejected input) goes to err, after its JSON line with the message and the draws
// already made when the output is JSON. Gives the exit status: kExitResults, kExitFailed after a
// failed result, or kExitCannotWrite (with the system's reason on err) when out can no longer be
// written.
int RunPlainRolls(const Tool& tool, const PressInputs& inputs, const RunOptions& options,
                  std::ostream& out, std::ostream& err);
