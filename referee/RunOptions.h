#pragma once

#include <cstdint>

namespace CLI {
class App;
}

// The options that every subcommand takes besides its own inputs.
struct RunOptions {
    std::uint64_t times = 1; // --times: how many independent results
    bool json = false;       // --json: one JSON object per result instead of the window's text
    bool seeded = false;     // --seed given: the whole run repeats exactly
    std::uint64_t seed = 0;
};

// Adds --times, --json and --seed to a subcommand, writing into options as they are parsed.
void AddRunOptions(CLI::App& command, RunOptions& options);
