// What the Rodazod window can show after a press, over thousands of presses on the program's
// generator: the weapon list and the equipment. (The numeric fields' ranges are checked in
// tests/rodazod, and their whole laws in tests/distribution.)
#include "rodazod/core/RollVariant.h"
#include "shell/core/SystemRandom.h"
#include "tests/distribution/PressFields.h"
#include "tests/distribution/RollTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPresses = 5000;
constexpr int kWeaponFields = 9;

std::string WeaponField(int slot) {
    return "txtWeapon" + std::to_string(slot);
}

// Every field of a press, for the failure message.
std::string Describe(const PressFields& fields) {
    const std::set<std::pair<std::string, std::string>> sorted(fields.texts().begin(),
                                                               fields.texts().end());
    std::ostringstream text;
    for (const auto& [field, shown] : sorted)
        text << field << "=\"" << shown << "\" ";
    return text.str();
}

// The weapon slots that a shown weapon takes, or nothing for a name outside the table.
std::optional<int> WeaponCost(const std::string& name) {
    const auto found = std::find(kWeaponNames.begin(), kWeaponNames.end(), name);
    if (found == kWeaponNames.end())
        return std::nullopt;
    return kWeaponCosts[static_cast<std::size_t>(found - kWeaponNames.begin())];
}

// Whether some rolled count of 2 to 8 slots gives exactly these weapons: weapons are drawn while
// slots remain, so the count lies above the slots of all weapons but the last and at most at
// the slots of all of them.
bool SomeCountExplains(const std::vector<int>& costs) {
    if (costs.empty())
        return false;
    int beforeLast = 0;
    for (std::size_t i = 0; i + 1 < costs.size(); ++i)
        beforeLast += costs[i];
    const int all = beforeLast + costs.back();
    return std::max(2, beforeLast + 1) <= std::min(8, all);
}

class PressProperty : public testing::Test {
protected:
    // The program's own generator: entropy and the monotonic clock, as each run of rodazod
    // starts it; a failure prints the whole press.
    SystemRandom random_;
};

TEST_F(PressProperty, every_output_field_is_written_and_no_other) {
    std::set<std::string> outputs = {
        "txtEquipment1", "txtEquipment2", "txtEquipment3", "txtSpeed",  "txtHtH",
        "txtStrike",     "txtDodge",      "txtParry",      "txtRoll",   "txtShield2",
        "txtShield",     "txtHead",       "txtShoulders",  "txtArms",   "txtHands",
        "txtULegs",      "txtLLegs",      "txtMain",       "txtPilots", "txtThruster"};
    for (int slot = 1; slot <= kWeaponFields; ++slot)
        outputs.insert(WeaponField(slot));
    for (int press = 0; press < kPresses; ++press) {
        PressFields fields;
        RollVariant(random_, fields);
        std::set<std::string> written;
        for (const auto& [field, shown] : fields.texts()) {
            written.insert(field);
            ASSERT_FALSE(shown.empty()) << field << " left empty: " << Describe(fields);
        }
        ASSERT_EQ(written, outputs) << Describe(fields);
    }
}

TEST_F(PressProperty, weapons_fill_the_fields_in_order_within_the_rolled_slots) {
    for (int press = 0; press < kPresses; ++press) {
        PressFields fields;
        RollVariant(random_, fields);
        std::vector<int> costs;
        int slot = 1;
        for (; slot <= kWeaponFields && fields.Text(WeaponField(slot)) != "None"; ++slot) {
            const std::optional<int> cost = WeaponCost(fields.Text(WeaponField(slot)));
            ASSERT_TRUE(cost) << "not a weapon of the table: " << Describe(fields);
            costs.push_back(*cost);
        }
        for (; slot <= kWeaponFields; ++slot)
            ASSERT_EQ(fields.Text(WeaponField(slot)), "None") << "a gap: " << Describe(fields);
        ASSERT_EQ(fields.Text("txtWeapon9"), "None") << Describe(fields);
        ASSERT_TRUE(SomeCountExplains(costs))
            << "no count of 2 to 8 slots gives these weapons: " << Describe(fields);
    }
}

TEST_F(PressProperty, equipment_is_three_different_items_of_the_table) {
    for (int press = 0; press < kPresses; ++press) {
        PressFields fields;
        RollVariant(random_, fields);
        std::set<std::string> items;
        for (const char* field : {"txtEquipment1", "txtEquipment2", "txtEquipment3"}) {
            const std::string& item = fields.Text(field);
            ASSERT_NE(std::find(kEquipmentNames.begin(), kEquipmentNames.end(), item),
                      kEquipmentNames.end())
                << field << " is not an item of the table: " << Describe(fields);
            items.insert(item);
        }
        ASSERT_EQ(items.size(), 3U) << "an item repeats: " << Describe(fields);
    }
}

} // namespace
