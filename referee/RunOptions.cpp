#include "referee/RunOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Accepts a whole decimal number from lowest up to the largest 64-bit one and hands it on in
// plain digits. CLI11's own conversion would take "-1" as the largest number, a leading 0 as an
// octal mark and an overlong number as the largest: no two written seeds may give one run.
CLI::Validator DecimalWhole(std::uint64_t lowest) {
    const std::string expected = "expects a whole number from " + std::to_string(lowest) + " to " +
                                 std::to_string(std::numeric_limits<std::uint64_t>::max());
    return CLI::Validator(
        [lowest, expected](std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || stop != end || error != std::errc() || value < lowest)
                return expected;
            text = std::to_string(value);
            return std::string();
        },
        "");
}

} // namespace

void AddRunOptions(CLI::App& command, RunOptions& options) {
    command.add_option("--times", options.times, "Roll N independent results (default 1)")
        ->type_name("N")
        ->transform(DecimalWhole(1));
    command.add_flag("--json", options.json,
                     "One JSON object per result: the inputs, the result, how it came about and "
                     "every draw, each marked whether a re-seed came before it");
    command
        .add_option_function<std::uint64_t>(
            "--seed",
            [&options](const std::uint64_t& seed) {
                options.seed = seed;
                options.seeded = true;
            },
            "Start the generator from S and re-seed it from a clock that ticks evenly, so that "
            "the same command gives the same results every time")
        ->type_name("S")
        ->transform(DecimalWhole(0));
}
