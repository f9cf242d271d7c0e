/*
 * Gives each referee subcommand its place on the command line, along with the behaviour the
 * rolling subcommands share. It registers the subcommand with CLI11, adds options for the
 * selection codes of a tool's window, and sends a roll either to a plain run or into a session.
 * AddCodeOption accepts a code's name in any case or its number within a fixed range. RunRolls
 * checks how the run options combine before any roll is made, and raises UsageError for a
 * combination that cannot be carried out.
 */
#include "referee/Subcommand.h"

#include "referee/Rolls.h"
#include "referee/RunRolls.h"
#include "referee/SessionRun.h"
#include "referee/SessionStore.h"
#include "referee/ShownText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <utility>
#include <vector>

Subcommand::Subcommand(CLI::App& referee, const std::string& name, const std::string& description)
    : command_(referee.add_subcommand(name, description)) {
    command_->set_help_flag(); // referee reads --help itself: only alone, never as a value
}

// True only once CLI11 has parsed this subcommand on the command line.
bool Subcommand::chosen() const {
    return command_->parsed();
}

void Subcommand::AddRunOptions() {
    ::AddRunOptions(*command_, options_);
}

void Subcommand::AddCodeOption(const std::string& name, Int16& code, const CodeList& list,
                               const std::string& description) {
    // Set before parsing, so the value stays the list's start when the option is left out.
    code = list.start;
    // The names in the order of their codes, whatever order the window offers them in.
    std::vector<std::pair<std::string, Int16>> names;
    for (const Code& choice : list.codes)
        names.emplace_back(choice.commandName, choice.value);
    // Sorting is stable, so names sharing a code keep the window's order.
    std::ranges::stable_sort(names, {}, &std::pair<std::string, Int16>::second);
    std::string choices;
    std::string listed;
    Int16 lowest = list.start;
    // For names a (0), b (1) and c (2), choices becomes "a|b|c" for the help and listed becomes
    // "a, b or c" for the error. lowest starts at the list's start, so the range always covers it.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [choice, value] = names[i];
        choices += (i == 0 ? "" : "|") + choice;
        listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + choice;
        lowest = std::min(lowest, value);
    }
    const Int16 highest = std::max(list.Highest(), list.start);
    const std::string codes = std::to_string(lowest) + " to " + std::to_string(highest);
    command_
        ->add_option(name, code,
                     description + " (or the window's code, " + codes + "; left out, " +
                         std::to_string(list.start) + ")")
        ->type_name(choices)
        ->transform(CLI::Transformer(names, CLI::ignore_case).description(""))
        ->check(
            [lowest, highest, listed, codes](const std::string& value) {
                // The comparison is on text, so only plain decimal is accepted: "05" or "+5" is
                // refused. Every whole number from lowest to highest passes, even one that no name
                // carries.
                for (int known = lowest; known <= highest; ++known) {
                    if (value == std::to_string(known))
                        return std::string();
                }
                return "'" + value + "' is not one of " + listed + ", nor a code from " + codes +
                       ".";
            },
            "");
}

int Subcommand::RunRolls(const Tool& tool, const PressInputs& inputs,
                         const Streams& streams) const {
    // --words alone is refused first; a plain run then returns before --seed is examined, so
    // --seed is accepted without --session.
    if (options_.words && !options_.session)
        throw UsageError("--words goes with --session: they are the words of the player who "
                         "called for a roll of a session.");
    if (!options_.session)
        return ::RunRolls(tool, inputs, options_, streams.out, streams.err);

    if (options_.seed)
        throw UsageError("--seed and --session cannot be used together: a session derives the "
                         "seed of every roll.");
    if (options_.words) {
        // The caller's words are checked before the session store is made, so bad words stop the
        // run before any roll.
        if (ShowsNothing(*options_.words))
            throw UsageError("the caller's words (--words) are blank; give the words they said.");
        if (const std::optional<std::string> problem = LineTextProblem(*options_.words))
            throw UsageError("the caller's words (--words): " + *problem + ".");
    }
    SessionStore store(*options_.session);
    return RunSessionRolls(tool, inputs, options_.times, options_.words, store, streams.out,
                           streams.err);
}
