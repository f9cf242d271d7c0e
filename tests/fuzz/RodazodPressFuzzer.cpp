// One press of the Rodazod generator's Calculate: RollVariant with every draw steered.
//
// The whole input is the draws (see FuzzRandom): any singles in [0, 1), thresholds and
// denormals included. Properties:
// - a press raises nothing and writes only the window's fields, every one of them;
// - every field ends inside its range and on its step, as the tables of the rolls give them;
// - the weapons fill txtWeapon1 on without a gap, one to eight of them, whose costs add up to
//   the rolled count (2 to 8) or one more; txtWeapon9 stays "None";
// - the three items of equipment are three different rows of the table;
// - an arm shield "Yes" has armour 140 to 340 by 20, a "No" has "0".

#include "rodazod/core/EquipmentTable.h"
#include "shell/core/FieldSink.h"
#include "rodazod/core/RollVariant.h"
#include "rodazod/core/WeaponTable.h"
#include "shell/core/FloatCheck.h"
#include "tests/fuzz/FuzzRandom.h"
#include "tests/fuzz/Require.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace {

class FieldRecord final : public FieldSink {
public:
    void SetText(std::string_view field, std::string_view text) override {
        fields_[std::string(field)] = std::string(text);
    }
    const std::map<std::string, std::string>& fields() const { return fields_; }

private:
    std::map<std::string, std::string> fields_;
};

// The value of a text of plain decimal digits; nullopt for anything else.
std::optional<int> Whole(const std::string& text) {
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

class VariantCheck {
public:
    explicit VariantCheck(const std::map<std::string, std::string>& fields) : fields_(fields) {}

    const std::string& Text(const std::string& field) {
        const auto found = fields_.find(field);
        Require(found != fields_.end(), "every field is written", field);
        ++checked_;
        return found->second;
    }

    void Stepped(const std::string& field, int low, int high, int step) {
        const std::string& text = Text(field);
        const auto value = Whole(text);
        Require(value && *value >= low && *value <= high && (*value - low) % step == 0,
                "a field stays inside its range and on its step", field + " = \"" + text + "\"");
    }

    void Weapons() {
        std::map<std::string, int> costs;
        for (Int16 roll = 2; roll <= 12; ++roll)
            costs[std::string(WeaponForRoll(roll).name)] = WeaponForRoll(roll).cost;
        int shown = 0;
        int cost = 0;
        bool ended = false;
        for (int slot = 1; slot <= 9; ++slot) {
            const std::string field = "txtWeapon" + std::to_string(slot);
            const std::string& text = Text(field);
            if (text == "None") {
                ended = true;
                continue;
            }
            Require(!ended && slot <= 8, "weapons fill the fields from the first, eight at most",
                    field + " = \"" + text + "\"");
            Require(costs.contains(text), "a weapon comes from the table", text);
            ++shown;
            cost += costs[text];
        }
        Require(shown >= 1 && cost >= 2 && cost <= 9, "the weapons use up the rolled count",
                std::to_string(shown) + " weapons of cost " + std::to_string(cost));
    }

    void Equipment() {
        std::set<std::string> table;
        for (Int16 roll = 2; roll <= 12; ++roll)
            table.emplace(EquipmentForRoll(roll));
        std::set<std::string> drawn;
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string& text = Text("txtEquipment" + std::to_string(slot));
            Require(table.contains(text), "an item comes from the table", text);
            drawn.insert(text);
        }
        Require(drawn.size() == 3, "the three items differ");
    }

    void Shield() {
        const std::string& answer = Text("txtShield2");
        if (answer == "Yes") {
            Stepped("txtShield", 140, 340, 20);
            return;
        }
        Require(answer == "No", "the shield answer is Yes or No", answer);
        Require(Text("txtShield") == "0", "no shield, no armour");
    }

    // Every field written was looked at: a press writes nothing else.
    void NothingElse() const {
        Require(checked_ == fields_.size(), "only the window's fields are written");
    }

private:
    const std::map<std::string, std::string>& fields_;
    std::size_t checked_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRandom random(std::span<const std::uint8_t>(data, size));
    FieldRecord record;
    ClearFloatFlags();           // as the handler guard does before every action
    RollVariant(random, record); // any exception escapes and counts as a crash

    std::string reseededDraws;
    for (int draw = 0; draw < 16; ++draw)
        reseededDraws += "RD";
    Require(random.calls().starts_with(reseededDraws),
            "locations and weapon count: sixteen re-seeded draws", random.calls());

    VariantCheck check(record.fields());
    check.Stepped("txtHead", 20, 70, 10);
    check.Stepped("txtShoulders", 40, 140, 10);
    check.Stepped("txtArms", 30, 80, 10);
    check.Stepped("txtHands", 5, 30, 5);
    check.Stepped("txtULegs", 50, 150, 10);
    check.Stepped("txtLLegs", 50, 150, 10);
    check.Stepped("txtMain", 140, 240, 10);
    check.Stepped("txtPilots", 20, 120, 10);
    check.Stepped("txtThruster", 50, 100, 10);
    check.Stepped("txtSpeed", 200, 1200, 100);
    check.Stepped("txtHtH", 2, 4, 1);
    check.Stepped("txtStrike", 1, 3, 1);
    check.Stepped("txtDodge", 1, 3, 1);
    check.Stepped("txtParry", 2, 4, 1);
    check.Stepped("txtRoll", 2, 4, 1);
    check.Weapons();
    check.Equipment();
    check.Shield();
    check.NothingElse();
    return 0;
}
