#include "referee/RodazodCommand.h"

#include "rodazod/core/FieldTexts.h"
#include "rodazod/core/RollVariant.h"
#include "rodazod/form/frmRodazod1Form.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace {

// The generator window's fields in the order of its table: frame by frame, each frame top to
// bottom and left to right.
std::vector<std::string> WindowOrder() {
    std::vector<std::string> order;
    for (const Control& row : kRodazodForm.controls)
        if (row.kind == ControlKind::TextField)
            order.emplace_back(row.name);
    return order;
}

} // namespace

RodazodCommand::RodazodCommand(CLI::App& referee)
    : Subcommand(referee, "rodazod", "A random variant of the Rodazod mecha") {
    AddRunOptions();
}

int RodazodCommand::Run(std::ostream& out, std::ostream& err) const {
    static const std::vector<std::string> kOrder = WindowOrder();
    const auto roll = [](RandomSource& random, bool withJson) {
        FieldTexts fields;
        RollVariant(random, fields);
        Roll variant{{}, withJson ? nlohmann::ordered_json::object() : nullptr, nullptr};
        for (const std::string& name : kOrder) {
            const std::string text = fields.Text(name);
            if (!variant.text.empty())
                variant.text += '\n';
            variant.text += name + ": " + text;
            if (withJson)
                variant.result[name] = text;
        }
        return variant;
    };
    return RunRolls(nlohmann::ordered_json::object(), roll, out, err);
}
