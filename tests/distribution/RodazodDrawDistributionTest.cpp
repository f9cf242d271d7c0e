// The dice and the weapon draw of the Rodazod generator, on the program's generator re-seeded as
// a press re-seeds it.
#include "rodazod/core/WeaponDraw.h"
#include "shell/core/Dice.h"
#include "tests/distribution/DrawSource.h"
#include "tests/distribution/ExactLaws.h"
#include "tests/distribution/RollTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Enough for a one-point shift between two faces to leave p far below 1e-6.
constexpr long long kRolls = 200'000;

class RodazodDrawDistribution : public testing::TestWithParam<SourceKind> {};

// As the weapon count is rolled: each d4 right after its own Reseed.
TEST_P(RodazodDrawDistribution, four_sided_die_after_a_reseed) {
    DrawSource source(GetParam(), 0xd4);
    RandomSource& random = source.random();
    const Tally tally = Sample(kRolls, [&] {
        random.Reseed();
        return std::to_string(RollDie(4, random));
    });
    const Law law = OneDieLaw(4, [](int face) { return std::to_string(face); });
    ExpectVerdict(GetParam(), "RollDie(4)", FitToLaw(tally, law), kRolls);
}

// As the one-die locations are rolled: each d6 right after its own Reseed.
TEST_P(RodazodDrawDistribution, six_sided_die_after_a_reseed) {
    DrawSource source(GetParam(), 0xd6);
    RandomSource& random = source.random();
    const Tally tally = Sample(kRolls, [&] {
        random.Reseed();
        return std::to_string(RollDie(6, random));
    });
    const Law law = OneDieLaw(6, [](int face) { return std::to_string(face); });
    ExpectVerdict(GetParam(), "RollDie(6)", FitToLaw(tally, law), kRolls);
}

// As choose and choose2 roll: one Reseed, then both dice from the next two draws.
TEST_P(RodazodDrawDistribution, sum_of_two_dice_after_a_reseed) {
    DrawSource source(GetParam(), 0x2d6);
    RandomSource& random = source.random();
    const Tally tally = Sample(kRolls, [&] {
        random.Reseed();
        return std::to_string(RollTwoDice(random));
    });
    const Law law = TwoDiceLaw([](int a, int b) { return std::to_string(a + b); });
    ExpectVerdict(GetParam(), "two dice", FitToLaw(tally, law), kRolls);
}

// choose re-seeds by itself; each row of the weapon table comes up with its two-dice chance.
TEST_P(RodazodDrawDistribution, weapon_rows_of_choose) {
    DrawSource source(GetParam(), 0x3ea90);
    RandomSource& random = source.random();
    const Tally tally = Sample(kRolls, [&] {
        Int16 budget = 8;
        std::string name;
        choose(budget, name, random);
        return name;
    });
    const Law law =
        TwoDiceLaw([](int a, int b) { return std::string(kWeaponNames[a + b - kLowestRoll]); });
    ExpectVerdict(GetParam(), "weapon rows", FitToLaw(tally, law), kRolls);
}

INSTANTIATE_TEST_SUITE_P(Sources, RodazodDrawDistribution, AllSources(), SourceName);

} // namespace
