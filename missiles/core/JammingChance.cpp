#include "missiles/core/JammingChance.h"

#include <array>
#include <cstddef>

namespace {

// The chances of one jamming code, one column per missile type in the order of kMissileCodes.
struct JammingRow {
    Int16 jamming;
    std::array<float, std::size(kMissileCodeList)> chance;
};

// One row per code of kJammingCodes.
//                                      Short  Medium  Long (non-reflex)  Reflex
constexpr JammingRow kJammingTable[] = {
    {Jamming::None, {0.0f, 0.0f, 0.0f, 0.0f}},
    {Jamming::HalvorStandard, {0.35f, 0.2f, 0.15f, 0.05f}},
    {Jamming::MeridianCross, {0.4f, 0.25f, 0.2f, 0.1f}},
    {Jamming::TessinStandard, {0.45f, 0.3f, 0.25f, 0.1f}},
    {Jamming::VorrakaiStandard, {0.35f, 0.2f, 0.15f, 0.05f}},
    {Jamming::VorrakaiAdvanced, {0.5f, 0.35f, 0.25f, 0.1f}},
    {Jamming::KarvstaMasters, {0.5f, 0.35f, 0.25f, 0.1f}},
};

constexpr bool EveryCodeHasOneRow() {
    if (std::size(kJammingTable) != kJammingCodes.codes.size())
        return false;
    for (const Code& code : kJammingCodes.codes) {
        int rows = 0;
        for (const JammingRow& row : kJammingTable)
            rows += row.jamming == code.value ? 1 : 0;
        if (rows != 1)
            return false;
    }
    return true;
}
static_assert(EveryCodeHasOneRow(), "every jamming code needs exactly one row of chances");

constexpr std::size_t ColumnOf(Int16 missileType) {
    const Int16 rules = kMissileCodes.RulesOf(missileType);
    std::size_t column = 0;
    while (kMissileCodes.codes[column].value != rules)
        ++column;
    return column;
}

} // namespace

float JammingChance(Int16 jammingType, Int16 missileType) {
    const Int16 rules = kJammingCodes.RulesOf(jammingType);
    for (const JammingRow& row : kJammingTable)
        if (row.jamming == rules)
            return row.chance[ColumnOf(missileType)];
    return 0.0f; // not reached: every listed code has its row
}
