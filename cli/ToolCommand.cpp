#include "cli/ToolCommand.h"

#include "cli/PlainRolls.h"
#include "cli/SessionRolls.h"
#include "rolls/lines/EscapedText.h"
#include "rolls/store/SessionStore.h"
#include "shell/core/CodeList.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// Adds an option for a selection code of the window: a value's command-line name from the list
// (in any case) or the code itself, from the lowest to the highest code of the list and its
// start. Left out, the code is the list's start value, as a fresh window holds it.
void AddCodeOption(CLI::App& command, const std::string& name, Int16& code, const CodeList& list,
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
    command
        .add_option(name, code,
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

} // namespace

ToolCommand::ToolCommand(CLI::App& referee, const Tool& tool)
    : Subcommand(referee, tool.name, tool.summary), tool_(tool), texts_(tool.inputs.size()),
      codes_(tool.inputs.size()) {
    for (std::size_t i = 0; i < tool.inputs.size(); ++i) {
        const ToolInput& input = tool.inputs[i];
        if (input.codes != nullptr) {
            AddCodeOption(*command_, std::string("--") + input.name, codes_[i], *input.codes,
                          input.description);
        } else {
            std::string name = input.name;
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            command_->add_option(name, texts_[i], input.description)->required();
        }
    }
    AddRunOptions(*command_, options_); // last, so that they come last in the help
}

int ToolCommand::Run(const Streams& streams) const {
    std::vector<InputValue> values;
    for (std::size_t i = 0; i < tool_.inputs.size(); ++i) {
        if (tool_.inputs[i].codes != nullptr)
            values.emplace_back(codes_[i]);
        else
            values.emplace_back(texts_[i]);
    }
    const PressInputs inputs(tool_.inputs, std::move(values));

    if (options_.words && !options_.session)
        throw UsageError("--words goes with --session: they are the words of the player who "
                         "called for a roll of a session.");
    if (!options_.session)
        return RunPlainRolls(tool_, inputs, options_, streams.out, streams.err);

    if (options_.seed)
        throw UsageError("--seed and --session cannot be used together: a session derives the "
                         "seed of every roll.");
    if (options_.words) {
        if (ShowsNothing(*options_.words))
            throw UsageError("the caller's words (--words) are blank; give the words they said.");
        if (const std::optional<std::string> problem = LineTextProblem(*options_.words))
            throw UsageError("the caller's words (--words): " + *problem + ".");
    }
    SessionStore store(*options_.session);
    return RunSessionRolls(tool_, inputs, options_.times, options_.words, store, streams.out,
                           streams.err);
}
