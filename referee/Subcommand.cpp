#include "referee/Subcommand.h"

#include "referee/RunRolls.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <utility>
#include <vector>

Subcommand::Subcommand(CLI::App& referee, const std::string& name, const std::string& description)
    : command_(referee.add_subcommand(name, description)) {}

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
    Int16 lowest = list.start;
    for (const auto& [choice, value] : names) {
        choices += (choices.empty() ? "" : "|") + choice;
        lowest = std::min(lowest, value);
    }
    const Int16 highest = std::max(list.Highest(), list.start);
    const std::string codes = std::to_string(lowest) + " to " + std::to_string(highest);
    const std::string expected = "expects one of " + choices + ", or a code from " + codes;
    command_
        ->add_option(name, code,
                     description + " (or the window's code, " + codes + "; left out, " +
                         std::to_string(list.start) + ")")
        ->type_name(choices)
        ->transform(CLI::Transformer(names, CLI::ignore_case).description(""))
        ->check(
            [lowest, highest, expected](const std::string& value) {
                for (int known = lowest; known <= highest; ++known) {
                    if (value == std::to_string(known))
                        return std::string();
                }
                return expected;
            },
            "");
}

int Subcommand::RunRolls(const nlohmann::ordered_json& inputs, const RollFunction& roll,
                         std::ostream& out, std::ostream& err) const {
    return ::RunRolls(command_->get_name(), inputs, options_, roll, out, err);
}
