/*
 * Registers the options that every subcommand shares on a CLI11 app, binding each one to a field
 * of a RunOptions that must outlive the parse, since the callbacks write into it by reference. The
 * two numeric options pass through a decimal check that both refuses and rewrites their text
 * before CLI11 converts it. As a result, CLI11 only ever sees plain digits within range.
 */
#include "cli/RunOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Accepts a whole decimal number from lowest to highest and hands it on in plain digits.
// CLI11's own conversion would take "-1" as the largest number, a leading 0 as an octal mark and
// an overlong number as the largest: no two written numbers may give one run.
CLI::Validator DecimalWhole(std::uint64_t lowest, std::uint64_t highest) {
    // Added with transform rather than check, because the lambda rewrites the text; the empty
    // description adds nothing to the option's help.
    return CLI::Validator(
        [lowest, highest](std::string& text) { return CheckDecimalWhole(text, lowest, highest); },
        "");
}

} // namespace

// Returns the empty string to accept, as CLI11 validators expect, or else the message. from_chars
// takes no sign, space or base prefix, so "-1", "+1" and " 5" fail at once. "5 " leaves stop short
// of end, and an overflowing number gives result_out_of_range.
std::string CheckDecimalWhole(std::string& text, std::uint64_t lowest, std::uint64_t highest) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end || error != std::errc() || value < lowest || value > highest)
        return "'" + text + "' is not a whole number from " + std::to_string(lowest) + " to " +
               std::to_string(highest) + ".";
    // Leading zeros are dropped here: "007" becomes "7", which CLI11 cannot then read as octal.
    text = std::to_string(value);
    return {};
}

void AddRunOptions(CLI::App& command, RunOptions& options) {
    // --times starts at 1, so a run of no results is refused, and it ends at kLargestJsonInteger.
    command
        .add_option("--times", options.times,
                    "Roll N independent results, one after the other (default 1). The run stops "
                    "at the first result that fails: its message goes to standard error and the "
                    "status is 1; the results before it stay printed")
        ->type_name("N")
        ->transform(DecimalWhole(1, kLargestJsonInteger));
    command.add_flag("--json", options.json,
                     "One JSON object per line and result, with the same keys whatever happened: "
                     "the tool, the inputs, the seed, the session, the result or the error, how "
                     "it came about and every draw");
    // Set through a callback so that seed stays empty unless --seed is given; 0 is a valid seed.
    command
        .add_option_function<std::uint64_t>(
            "--seed", [&options](const std::uint64_t& seed) { options.seed = seed; },
            "Start the generator from S and re-seed it from a clock that ticks evenly, so that "
            "the same command gives the same results every time. JSON lines give the seed back "
            "as decimal text, which --seed takes as it is")
        ->type_name("S")
        ->transform(DecimalWhole(0, std::numeric_limits<std::uint64_t>::max()));
    command
        .add_option_function<std::string>(
            "--session", [&options](const std::string& path) { options.session = path; },
            "Roll in the session kept in FILE (see referee session --help): each result takes "
            "the session's next number and comes from the session's secret, the players' words "
            "given so far, the session's head and the player's call (--call), so that the table "
            "can check it once the secret is revealed. Implies --json; not with --seed")
        ->type_name("FILE");
    command
        .add_option_function<std::string>(
            "--words", [&options](const std::string& words) { options.words = words; },
            "With --session, in a session of format 2 (started by an earlier referee): the words "
            "that the player who called for the roll said with the call")
        ->type_name("TEXT");
    command
        .add_option_function<std::string>(
            "--call", [&options](const std::string& call) { options.call = call; },
            "With --session: the call of the player who asked for the roll, pasted as they "
            "wrote it: the head they saw (referee session head) and their words, as in "
            "'@17:ab12cd34 fire at the bridge'. It goes into the roll's seed with that head, so "
            "that nothing done after the call moves the roll; a call whose head is no longer the "
            "session's is refused, and the player asks again. One roll (no --times)")
        ->type_name("TEXT");
    command.add_flag("--hidden", options.hidden,
                     "With --session: a roll that only you see. Its line for the players, on "
                     "standard output, holds its number, its head, its call and the digest of "
                     "its full line; its result goes to standard error. The full line is in "
                     "referee session lines once the session is revealed");
}
