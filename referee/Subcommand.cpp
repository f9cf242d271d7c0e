#include "referee/Subcommand.h"

#include "referee/RunRolls.h"

#include <CLI/CLI.hpp>

#include <algorithm>

Subcommand::Subcommand(CLI::App& referee, const std::string& name, const std::string& description)
    : command_(referee.add_subcommand(name, description)) {}

bool Subcommand::chosen() const {
    return command_->parsed();
}

void Subcommand::AddRunOptions() {
    ::AddRunOptions(*command_, options_);
}

void Subcommand::AddCodeOption(const std::string& name, Int16& code, const CodeNames& names,
                               const std::string& description) {
    std::string choices;
    Int16 highest = 0;
    for (const auto& [choice, value] : names) {
        choices += (choices.empty() ? "" : "|") + choice;
        highest = std::max(highest, value);
    }
    const std::string expected =
        "expects one of " + choices + ", or a code from 0 to " + std::to_string(highest);
    command_
        ->add_option(name, code,
                     description + " (or the window's code, 0 to " + std::to_string(highest) +
                         "; left out, 0)")
        ->type_name(choices)
        ->transform(CLI::Transformer(names, CLI::ignore_case).description(""))
        ->check(
            [highest, expected](const std::string& value) {
                for (int known = 0; known <= highest; ++known) {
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
