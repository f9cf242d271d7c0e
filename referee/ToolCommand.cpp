/*
 * Turns one tool into a subcommand. An input with a code list becomes a code option; any other
 * input becomes a required positional argument named in upper case. Run gathers the parsed values
 * in the tool's input order and rolls them.
 */
#include "referee/ToolCommand.h"

#include <CLI/CLI.hpp>

#include <cctype>

ToolCommand::ToolCommand(CLI::App& referee, const Tool& tool)
    : Subcommand(referee, tool.name, tool.summary), tool_(tool), texts_(tool.inputs.size()),
      codes_(tool.inputs.size()) {
    // texts_ and codes_ both have one slot per input, so index i serves either one; only one of
    // them is used for each input.
    for (std::size_t i = 0; i < tool.inputs.size(); ++i) {
        const ToolInput& input = tool.inputs[i];
        if (input.codes != nullptr) {
            AddCodeOption(std::string("--") + input.name, codes_[i], *input.codes,
                          input.description);
        } else {
            std::string name = input.name;
            // "count" becomes "COUNT"; a name without dashes makes CLI11 treat the option as
            // positional.
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            command_->add_option(name, texts_[i], input.description)->required();
        }
    }
    AddRunOptions();
}

int ToolCommand::Run(const Streams& streams) const {
    // values follow the order of tool_.inputs, which PressInputs receives alongside them.
    std::vector<InputValue> values;
    for (std::size_t i = 0; i < tool_.inputs.size(); ++i) {
        if (tool_.inputs[i].codes != nullptr)
            values.emplace_back(codes_[i]);
        else
            values.emplace_back(texts_[i]);
    }
    return RunRolls(tool_, PressInputs(tool_.inputs, std::move(values)), streams);
}
