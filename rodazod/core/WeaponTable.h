#pragma once

#include "shell/core/Integer16.h"

#include <string_view>

// One row of the weapon table: the name shown to the user and the number of weapon slots the
// weapon takes up.
struct Weapon {
    std::string_view name;
    Int16 cost;
};

// The weapon for a two-dice roll (2 to 12). The rare ends of the table, 2 and 12, are the big
// guns that cost two slots; every other weapon costs one. A value outside 2 to 12 cannot come
// from two dice and reads the row of 12.
Weapon WeaponForRoll(Int16 roll);
