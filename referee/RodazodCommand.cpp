#include "referee/RodazodCommand.h"

#include "referee/RunRolls.h"
#include "rodazod/core/FieldNames.h"
#include "rodazod/core/FieldTexts.h"
#include "rodazod/core/RollVariant.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace {

// The generator window's fields, frame by frame, each frame top to bottom and left to right.
std::vector<std::string> WindowOrder() {
    std::vector<std::string> order{
        std::string(field::kHead),      std::string(field::kShoulders),
        std::string(field::kArms),      std::string(field::kHands),
        std::string(field::kLowerLegs), std::string(field::kUpperLegs),
        std::string(field::kMainBody),  std::string(field::kPilots),
        std::string(field::kThruster),  std::string(field::kShieldArmour)};
    for (Int16 slot = 1; slot <= field::kWeaponFields; ++slot)
        order.push_back(field::WeaponField(slot));
    for (Int16 slot = 1; slot <= 3; ++slot)
        order.emplace_back(field::EquipmentField(slot));
    for (const std::string_view name :
         {field::kSpeed, field::kHandToHand, field::kStrike, field::kDodge, field::kParry,
          field::kRoll, field::kShieldAnswer})
        order.emplace_back(name);
    return order;
}

} // namespace

RodazodCommand::RodazodCommand(CLI::App& referee)
    : Subcommand(referee, "rodazod", "A random variant of the Rodazod mecha") {
    AddRunOptions();
}

int RodazodCommand::Run(std::ostream& out, std::ostream& err) const {
    static const std::vector<std::string> kOrder = WindowOrder();
    const auto roll = [](RandomSource& random) {
        FieldTexts fields;
        RollVariant(random, fields);
        Roll variant{{}, nlohmann::ordered_json::object(), nullptr};
        for (const std::string& name : kOrder) {
            const std::string text = fields.Text(name);
            if (!variant.text.empty())
                variant.text += '\n';
            variant.text += name + ": " + text;
            variant.result[name] = text;
        }
        return variant;
    };
    return RunRolls("rodazod", nlohmann::ordered_json::object(), options_, roll, out, err);
}
