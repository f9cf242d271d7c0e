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
    // Karvsta Masters' row serves every code beyond the menu's too, and Reflex's column every type
    // but the first three.
    const bool ownRow =
        jammingType >= Jamming::HalvorStandard && jammingType <= Jamming::KarvstaMasters;
    const Int16 rowCode = ownRow ? jammingType : Jamming::KarvstaMasters;
    const bool ownColumn = missileType >= Missile::ShortRange && missileType <= Missile::LongRange;
    const Int16 columnCode = ownColumn ? missileType : Missile::Reflex;
    static_assert(kJammingTable.size() == Jamming::KarvstaMasters - Jamming::HalvorStandard + 1);
    return kJammingTable[static_cast<std::size_t>(rowCode - Jamming::HalvorStandard)]
                        [static_cast<std::size_t>(columnCode - Missile::ShortRange)];
}
