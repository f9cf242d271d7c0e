#include "missiles/core/JammingChance.h"

#include <array>

namespace {

//                    Short  Medium  Long (non-reflex)  Reflex and any other type
using Row = std::array<float, 4>;
constexpr std::array<Row, 6> kJammingTable{{
    {0.35f, 0.2f, 0.15f, 0.05f}, // 1 Halvor Standard
    {0.4f, 0.25f, 0.2f, 0.1f},   // 2 Meridian Cross
    {0.45f, 0.3f, 0.25f, 0.1f},  // 3 Tessin Standard
    {0.35f, 0.2f, 0.15f, 0.05f}, // 4 Vorrakai Standard
    {0.5f, 0.35f, 0.25f, 0.1f},  // 5 Vorrakai Advanced
    {0.5f, 0.35f, 0.25f, 0.1f},  // 6 Karvsta Masters, and any code beyond
}};

} // namespace

float JammingChance(Int16 jammingType, Int16 missileType) {
    if (jammingType == Jamming::None)
        return 0.0f;
    const bool ownRow =
        jammingType >= Jamming::HalvorStandard && jammingType <= Jamming::VorrakaiAdvanced;
    const std::size_t row = ownRow ? jammingType - Jamming::HalvorStandard : 5;
    const bool ownColumn = missileType >= Missile::ShortRange && missileType <= Missile::LongRange;
    const std::size_t column = ownColumn ? missileType - Missile::ShortRange : 3;
    return kJammingTable[row][column];
}
