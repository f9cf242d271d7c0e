/*
 * Checks the one-line summary built from a window's fields. Shown fills the weapon slots and the
 * shield answer the way a press would, and the summary reads each field through a name lookup. It
 * must report as many weapons as there are filled slots and say whether there is an arm shield.
 */
#include "rodazod/core/VariantSummary.h"
#include "rodazod/core/FieldNames.h"
#include "rodazod/core/FieldTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fields as a press leaves them: the first `weapons` weapon slots filled, the rest "None".
FieldTexts Shown(int weapons, const char* shieldAnswer) {
    FieldTexts fields;
    for (Int16 slot = 1; slot <= field::kWeaponFields; ++slot)
        fields.SetText(field::WeaponField(slot),
                       slot <= weapons ? "Vorrakai P-Beam Cannon" : "None");
    fields.SetText(field::kShieldAnswer, "No");
    fields.SetText(field::kShieldAnswer, shieldAnswer); // the last write counts
    return fields;
}

TEST(VariantSummary, counts_the_filled_weapon_slots_and_says_the_shield) {
    const struct {
        int weapons;
        const char* shield;
        std::string summary;
    } rows[] = {
        {0, "No", "New variant rolled: 0 weapons, no arm shield."},
        {1, "Yes", "New variant rolled: 1 weapon, with an arm shield."},
        {8, "Yes", "New variant rolled: 8 weapons, with an arm shield."},
    };
    // The rows cover zero weapons, one weapon (which takes the singular "weapon") and eight
    // weapons, each with its own shield answer.
    for (const auto& row : rows) {
        const FieldTexts fields = Shown(row.weapons, row.shield);
        EXPECT_EQ(VariantSummary([&](std::string_view name) { return fields.Text(name); }),
                  row.summary);
    }
}

} // namespace
