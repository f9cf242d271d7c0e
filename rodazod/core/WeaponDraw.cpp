/*
 * Draws one weapon after a Reseed, hands back its name and charges its slot cost against the
 * caller's budget.
 */
#include "rodazod/core/WeaponDraw.h"

#include "rodazod/core/WeaponTable.h"
#include "shell/core/Dice.h"

void choose(Int16& number, std::string& output, RandomSource& random) {
    random.Reseed();
    const Weapon weapon = WeaponForRoll(RollTwoDice(random));
    output = weapon.name;
    number = Subtract16(number, weapon.cost);
}
