/*
 * Counts the fields txtWeapon1 to txtWeapon9 whose text is not "None" and checks whether
 * txtShield2 says "Yes". One weapon gives "1 weapon, "; zero gives "0 weapons, ".
 */
#include "rodazod/core/VariantSummary.h"

#include "rodazod/core/FieldNames.h"

std::string VariantSummary(const std::function<std::string(std::string_view field)>& textOf) {
    int weapons = 0;
    for (Int16 slot = 1; slot <= field::kWeaponFields; ++slot)
        if (textOf(field::WeaponField(slot)) != "None")
            ++weapons;
    const bool shield = textOf(field::kShieldAnswer) == "Yes";
    return "New variant rolled: " + std::to_string(weapons) +
           (weapons == 1 ? " weapon, " : " weapons, ") +
           (shield ? "with an arm shield." : "no arm shield.");
}
