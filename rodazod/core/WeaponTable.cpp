/*
 * Maps a two-dice roll to a weapon row by subtracting the lowest roll, 2, from it; for example, a
 * roll of 7 reads row 5, "KR-40", which costs one slot.
 */
#include "rodazod/core/WeaponTable.h"

#include <array>

namespace {

constexpr Int16 kLowestRoll = 2;

// Indexed by roll - 2.
constexpr std::array<Weapon, 11> kWeapons{{
    {"Korvane-X Laser Arm", 2},
    {"Vorrakai P-Beam Cannon", 1},
    {"Triple-Barrel Pulse Lasers", 1},
    {"Vorrakai Impact Cannon", 1},
    {"Vorrakai Assault Rifle", 1},
    {"KR-40", 1},
    {"SR Missile Launcher Pod/12", 1},
    {"SR Missile Launcher Pod/21", 1},
    {"MR Missile Launcher Pod/6", 1},
    {"MR Missile Launcher Pod/20", 1},
    {"HBC-70 P-Beam Cannon", 2},
}};

} // namespace

Weapon WeaponForRoll(Int16 roll) {
    // A roll below 2 gives a negative row and a roll above 12 runs past the end; both read the
    // last row.
    const int row = roll - kLowestRoll;
    if (row < 0 || row >= static_cast<int>(kWeapons.size()))
        return kWeapons.back();
    return kWeapons[static_cast<std::size_t>(row)];
}
