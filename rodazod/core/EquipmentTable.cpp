#include "rodazod/core/EquipmentTable.h"

#include <array>

namespace {

constexpr Int16 kLowestRoll = 2;

// Indexed by roll - 2; the last row also takes every roll the table has no row for.
constexpr std::array<std::string_view, 11> kEquipment{
    "Combat Computer",       "Escape Pod",      "Homing Signal",
    "Thermal Imager",        "Infrared",        "Night-Vision",
    "Audio Pickup",          "Self Destruct",   "Heat/Radiation Shield",
    "Tactical Life Support", "Laser Targeting",
};

} // namespace

std::string_view EquipmentForRoll(Int16 roll) {
    const int row = roll - kLowestRoll;
    if (row < 0 || row >= static_cast<int>(kEquipment.size()))
        return kEquipment.back();
    return kEquipment[static_cast<std::size_t>(row)];
}
