#include "missiles/core/ResolveVolley.h"
#include "shell/core/ArithmeticErrors.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr Int16 kNotChosen = 0;
constexpr Int16 kNoJamming = 0;
constexpr Int16 kHalvor = 1;
constexpr Int16 kMeridian = 2;
constexpr Int16 kTessin = 3;
constexpr Int16 kShortRange = 1;
constexpr Int16 kMediumRange = 2;

float Above(float x) {
    return std::nextafter(x, 1.0f);
}

// Volleys that are decided without a single draw: the scripted source has none to give.
struct NoDrawCase {
    const char* name;
    const char* count;
    Int16 attack;
    Int16 jamming;
    Int16 hits;
};

void PrintTo(const NoDrawCase& row, std::ostream* out) {
    *out << row.name;
}

class VolleyWithoutDraws : public testing::TestWithParam<NoDrawCase> {};

TEST_P(VolleyWithoutDraws, GivesTheResultUntouched) {
    ScriptedRandom random;
    const auto& row = GetParam();
    EXPECT_EQ(ResolveVolley(row.count, row.attack, row.jamming, kShortRange, random), row.hits);
    EXPECT_EQ(random.calls(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Volleys, VolleyWithoutDraws,
    testing::Values(NoDrawCase{"typed_number", "12", kNotChosen, kNoJamming, 12},
                    NoDrawCase{"normal_attack", "12", kAttackNormal, kNoJamming, 12},
                    NoDrawCase{"negative", "-4", kAttackNormal, kNoJamming, -4},
                    NoDrawCase{"zero", "0", kNotChosen, kNoJamming, 0},
                    NoDrawCase{"empty", "", kNotChosen, kNoJamming, 0},
                    NoDrawCase{"letters", "many", kAttackRandom, kHalvor, 0},
                    NoDrawCase{"rounds_half_down_to_even", "2.5", kNotChosen, kNoJamming, 2},
                    NoDrawCase{"rounds_half_up_to_even", "3.5", kNotChosen, kNoJamming, 4},
                    NoDrawCase{"number_then_words", "12 missiles", kNotChosen, kNoJamming, 12},
                    NoDrawCase{"largest_volley", "32767", kAttackNormal, kNoJamming, 32767},
                    NoDrawCase{"random_attack_negative", "-5", kAttackRandom, kNoJamming, 0},
                    NoDrawCase{"random_attack_zero", "0", kAttackRandom, kNoJamming, 0},
                    NoDrawCase{"jamming_negative", "-3", kAttackNormal, kTessin, 0},
                    NoDrawCase{"jamming_zero", "0", kNotChosen, kMeridian, 0}),
    [](const testing::TestParamInfo<NoDrawCase>& info) { return info.param.name; });

TEST(ResolveVolley, SizeBeyondSixteenBitsOverflowsBeforeAnyDraw) {
    for (const char* count : {"32768", "-32769", "32767.5", "1e9", "1e400"}) {
        for (const Int16 attack : {kNotChosen, kAttackNormal, kAttackRandom}) {
            for (const Int16 jamming : {kNoJamming, kHalvor, Int16{6}}) {
                ScriptedRandom random;
                EXPECT_THROW(ResolveVolley(count, attack, jamming, kShortRange, random),
                             OverflowError)
                    << count << " attack " << attack << " jamming " << jamming;
                EXPECT_EQ(random.calls(), "");
            }
        }
    }
}

TEST(ResolveVolley, RandomAttackKeepsDrawsStrictlyAboveHalf) {
    ScriptedRandom random({0.5f, Above(0.5f), 0.0f, 0.99f});
    EXPECT_EQ(ResolveVolley("4", kAttackRandom, kNoJamming, kShortRange, random), 2);
    EXPECT_EQ(random.calls(), "RDRDRDRD"); // a re-seed before every draw
}

TEST(ResolveVolley, JammingHitsOnlyStrictlyAboveTheChance) {
    // Meridian Cross against medium range missiles defeats a missile on draws up to 0.25.
    ScriptedRandom random({0.25f, Above(0.25f), 0.1f, 0.99f});
    EXPECT_EQ(ResolveVolley("4", kAttackNormal, kMeridian, kMediumRange, random), 2);
    EXPECT_EQ(random.calls(), "RDRDRDRD");
}

TEST(ResolveVolley, JammingBeforeAnyMissileTypeUsesTheReflexColumn) {
    ScriptedRandom random({0.05f, Above(0.05f)});
    EXPECT_EQ(ResolveVolley("2", kAttackNormal, kHalvor, kNotChosen, random), 1);
}

TEST(ResolveVolley, RandomAttackThenJammingDrawsForTheKeptMissilesOnly) {
    // Five missiles attack; three stay (0.6, 0.7, 0.9). Tessin Standard defeats short range
    // missiles on draws up to 0.45: of the three, one hits.
    ScriptedRandom random({0.6f, 0.4f, 0.7f, 0.5f, 0.9f, 0.45f, 0.46f, 0.2f});
    EXPECT_EQ(ResolveVolley("5", kAttackRandom, kTessin, kShortRange, random), 1);
    EXPECT_EQ(random.draws(), 8u);
    EXPECT_EQ(random.reseeds(), 8u);
}

// The largest volley that completes whenever a loop runs is 32766; 32767 draws for every missile
// and then overflows when the loop counter steps past 32767.
struct LimitCase {
    const char* name;
    Int16 attack;
    Int16 jamming;
};

void PrintTo(const LimitCase& row, std::ostream* out) {
    *out << row.name;
}

class VolleyLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(VolleyLimit, Largest32766Completes) {
    const auto& row = GetParam();
    ScriptedRandom random(std::vector<float>(2 * 32766, 0.99f));
    EXPECT_EQ(ResolveVolley("32766", row.attack, row.jamming, kShortRange, random), 32766);
    const std::size_t loops = (row.attack == kAttackRandom ? 1 : 0) + (row.jamming != 0 ? 1 : 0);
    EXPECT_EQ(random.draws(), loops * 32766);
    EXPECT_EQ(random.reseeds(), loops * 32766);
}

TEST_P(VolleyLimit, Volley32767OverflowsAfterItsLastDraw) {
    const auto& row = GetParam();
    ScriptedRandom random(std::vector<float>(2 * 32767, 0.99f));
    EXPECT_THROW(ResolveVolley("32767", row.attack, row.jamming, kShortRange, random),
                 OverflowError);
    EXPECT_EQ(random.draws(), 32767u); // the first loop that runs draws for every missile
}

INSTANTIATE_TEST_SUITE_P(
    Loops, VolleyLimit,
    testing::Values(LimitCase{"random_attack", kAttackRandom, kNoJamming},
                    LimitCase{"jamming", kAttackNormal, kHalvor},
                    LimitCase{"random_attack_and_jamming", kAttackRandom, kHalvor}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

} // namespace
