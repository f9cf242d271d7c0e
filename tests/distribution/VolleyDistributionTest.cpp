// The number of hits of a missile volley: every missile's draw follows its own Reseed, so the
// count is binomial, its chance fixed by the thresholds the draws must beat.
#include "missiles/core/ResolveVolley.h"
#include "shell/core/NumberText.h"
#include "tests/distribution/DrawSource.h"
#include "tests/distribution/ExactLaws.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

constexpr long long kVolleys = 40'000;

struct VolleyRow {
    const char* tag;
    Int16 attackMode;
    Int16 jammingType;
    Int16 missileType;
    Int16 size;
    // The table's chance for this jamming and missile type, as the single nearest the decimal;
    // unused without jamming.
    float jammingChance;
};

// A missile hits when it stays in a random attack (draw above 0.5) and then beats the jamming
// (draw above the chance); the two draws are independent.
double HitChance(const VolleyRow& row) {
    double chance = 1.0;
    if (row.attackMode == Attack::Random)
        chance *= ChanceAbove(0.5f);
    if (row.jammingType != Jamming::None)
        chance *= ChanceAbove(row.jammingChance);
    return chance;
}

class VolleyDistribution : public testing::TestWithParam<std::tuple<VolleyRow, SourceKind>> {};

TEST_P(VolleyDistribution, hits_are_binomial) {
    const auto& [row, kind] = GetParam();
    DrawSource source(kind,
                      0x5a1f0 + static_cast<unsigned>(row.jammingType * 10 + row.missileType));
    RandomSource& random = source.random();
    const std::string size = IntegerText(row.size);
    const Tally tally = Sample(kVolleys, [&] {
        return IntegerText(
            ResolveVolley(size, row.attackMode, row.jammingType, row.missileType, random));
    });
    ExpectVerdict(kind, row.tag, FitToLaw(tally, BinomialLaw(row.size, HitChance(row))), kVolleys);
}

constexpr VolleyRow kVolleyRows[] = {
    {"HalvorAgainstReflex", Attack::Normal, Jamming::HalvorStandard, Missile::Reflex, 20, 0.05f},
    {"MeridianAgainstMedium", Attack::Normal, Jamming::MeridianCross, Missile::MediumRange, 16,
     0.25f},
    {"TessinAgainstShort", Attack::Normal, Jamming::TessinStandard, Missile::ShortRange, 12, 0.45f},
    {"KarvstaAgainstShort", Attack::Normal, Jamming::KarvstaMasters, Missile::ShortRange, 12, 0.5f},
    {"VorrakaiAdvancedAgainstMedium", Attack::NotChosen, Jamming::VorrakaiAdvanced,
     Missile::MediumRange, 12, 0.35f},
    {"RandomAttackWithoutJamming", Attack::Random, Jamming::None, Missile::ShortRange, 12, 0.0f},
    {"RandomAttackAgainstMeridianLong", Attack::Random, Jamming::MeridianCross, Missile::LongRange,
     16, 0.2f},
};

INSTANTIATE_TEST_SUITE_P(Volleys, VolleyDistribution,
                         testing::Combine(testing::ValuesIn(kVolleyRows), AllSources()),
                         RowAndSourceName<VolleyRow>);

} // namespace
