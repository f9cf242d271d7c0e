#include "referee/Subcommand.h"

#include "referee/Crypto.h"
#include "referee/Rolls.h"
#include "referee/RunRolls.h"
#include "referee/SessionFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <utility>
#include <vector>

Subcommand::Subcommand(CLI::App& referee, const std::string& name, const std::string& description)
    : command_(referee.add_subcommand(name, description)) {
    command_->set_help_flag(); // referee reads --help itself: only alone, never as a value
}

bool Subcommand::chosen() const {
    return command_->parsed();
}

void Subcommand::AddRunOptions() {
    ::AddRunOptions(*command_, options_);
}

void Subcommand::AddCodeOption(const std::string& name, Int16& code, const CodeList& list,
                               const std::string& description) {
    code = list.start;
    // The names in the order of their codes, whatever order the window offers them in.
    std::vector<std::pair<std::string, Int16>> names;
    for (const Code& choice : list.codes)
        names.emplace_back(choice.commandName, choice.value);
    std::ranges::stable_sort(names, {}, &std::pair<std::string, Int16>::second);
    std::string choices;
    std::string listed;
    Int16 lowest = list.start;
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
                for (int known = lowest; known <= highest; ++known) {
                    if (value == std::to_string(known))
                        return std::string();
                }
                return "'" + value + "' is not one of " + listed + ", nor a code from " + codes +
                       ".";
            },
            "");
}

int Subcommand::RunRolls(const nlohmann::ordered_json& inputs, const Streams& streams) const {
    const std::string tool = command_->get_name();
    const RollFunction roll = RollFor(tool, inputs);
    if (!options_.session)
        return ::RunRolls(tool, inputs, options_, roll, streams.out, streams.err);

    if (options_.seed)
        throw UsageError("--seed and --session cannot be used together: a session derives the "
                         "seed of every roll.");
    const std::string& path = *options_.session;
    std::uint64_t firstRoll = 0;
    const SessionState state = ChangeSession(path, [&](SessionState& session) {
        if (session.closed)
            throw SessionError("the session " + path +
                               " is closed: its secret was revealed, so its rolls could be "
                               "foreseen. Start a new session.");
        if (!session.players)
            throw SessionError("the session " + path +
                               " has no players' text yet. Publish its commitment, then set the "
                               "players' text with: referee session players " +
                               path + " -- TEXT");
        if (options_.times > kLargestJsonInteger - session.nextRoll + 1)
            throw SessionError("the session " + path + " has no roll numbers left for " +
                               std::to_string(options_.times) + " results.");
        firstRoll = session.nextRoll;
        session.nextRoll += options_.times;
    });
    const std::vector<std::uint8_t>& secret = state.secret;
    const std::string players = *state.players;
    SessionRolls rolls{state.Commitment(), players, firstRoll,
                       [&secret, &players](std::uint64_t number) {
                           return StateFromMac(HmacSha256(secret, RollMessage(players, number)));
                       }};
    const int status = ::RunRolls(tool, inputs, options_, roll, streams.out, streams.err, &rolls);
    // A run that stopped at a failed result gives back the numbers it did not use, unless
    // another run has taken numbers after them.
    if (rolls.made < options_.times) {
        ChangeSession(path, [&](SessionState& session) {
            if (session.nextRoll == firstRoll + options_.times)
                session.nextRoll = firstRoll + rolls.made;
        });
    }
    return status;
}
