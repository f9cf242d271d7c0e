#pragma once

#include <array>
#include <string_view>

// The generator's two tables as the player reads them, indexed by the two-dice roll minus 2;
// written out here so that the tests judge the core's output against the rules, not against
// the core's own copy.
inline constexpr int kLowestRoll = 2;
inline constexpr int kHighestRoll = 12;

inline constexpr std::array<std::string_view, 11> kWeaponNames{
    "Korvane-X Laser Arm",        "Vorrakai P-Beam Cannon",     "Triple-Barrel Pulse Lasers",
    "Vorrakai Impact Cannon",     "Vorrakai Assault Rifle",     "KR-40",
    "SR Missile Launcher Pod/12", "SR Missile Launcher Pod/21", "MR Missile Launcher Pod/6",
    "MR Missile Launcher Pod/20", "HBC-70 P-Beam Cannon",
};

// Weapon slots each weapon takes: the big guns at both ends of the table take two.
inline constexpr std::array<int, 11> kWeaponCosts{2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};

inline constexpr std::array<std::string_view, 11> kEquipmentNames{
    "Combat Computer",       "Escape Pod",      "Homing Signal",
    "Thermal Imager",        "Infrared",        "Night-Vision",
    "Audio Pickup",          "Self Destruct",   "Heat/Radiation Shield",
    "Tactical Life Support", "Laser Targeting",
};
