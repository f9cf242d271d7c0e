/*
 * Checks how ResolveVolley turns a typed missile count, an attack mode, a jamming type and a
 * missile type into a number of hits, and how BreakDownVolley and ExplainVolley record and word
 * the same steps. Every test hands in a ScriptedRandom that serves only the draws it was given and
 * records each call, so a test can prove both the result and exactly which draws were taken.
 * Random attack keeps a missile only on a draw strictly above 0.5, and jamming lets one through
 * only on a draw strictly above its table chance. Each loop re-seeds before each of its draws.
 */
#include "missiles/core/ResolveVolley.h"
#include "shell/core/ArithmeticErrors.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Gives the next float toward 1.0, so for any x below 1 it is the smallest draw strictly greater
// than x; with it a test probes both sides of a strict comparison.
float Above(float x) {
    return std::nextafter(x, 1.0f);
}

// Volleys that are decided without a single draw: the scripted source has none to give.
struct NoDrawCase {
    // Also the generated test name, so it must be unique and a valid identifier.
    const char* name;
    // The count as typed, parsed by ResolveVolley itself.
    const char* count;
    Int16 attack;
    Int16 jamming;
    // Expected hits: with no draws this is just the parsed count, or 0 when random attack or
    // jamming meets a volley of zero or fewer.
    Int16 hits;
};

// GoogleTest calls this to print a row in failure messages, so only the name appears.
void PrintTo(const NoDrawCase& row, std::ostream* out) {
    *out << row.name;
}

class VolleyWithoutDraws : public testing::TestWithParam<NoDrawCase> {};

TEST_P(VolleyWithoutDraws, gives_the_result_untouched) {
    // An empty script: any draw would show up in calls() and fail the second check.
    ScriptedRandom random;
    const auto& row = GetParam();
    EXPECT_EQ(ResolveVolley(row.count, row.attack, row.jamming, Missile::ShortRange, random),
              row.hits);
    // An empty call record means no re-seed and no draw took place.
    EXPECT_EQ(random.calls(), "");
}

// Rows cover parsing and non-positive volleys. Ties round to the even integer (2.5 to 2, 3.5 to
// 4), a leading number is read before words, and letters give 0. With neither random attack nor
// jamming a negative count comes back as is, while under either it gives 0 without a draw.
INSTANTIATE_TEST_SUITE_P(
    Volleys, VolleyWithoutDraws,
    testing::Values(
        NoDrawCase{"typed_number", "12", Attack::NotChosen, Jamming::None, 12},
        NoDrawCase{"normal_attack", "12", Attack::Normal, Jamming::None, 12},
        NoDrawCase{"negative", "-4", Attack::Normal, Jamming::None, -4},
        NoDrawCase{"zero", "0", Attack::NotChosen, Jamming::None, 0},
        NoDrawCase{"empty", "", Attack::NotChosen, Jamming::None, 0},
        NoDrawCase{"letters", "many", Attack::Random, Jamming::HalvorStandard, 0},
        NoDrawCase{"rounds_half_down_to_even", "2.5", Attack::NotChosen, Jamming::None, 2},
        NoDrawCase{"rounds_half_up_to_even", "3.5", Attack::NotChosen, Jamming::None, 4},
        NoDrawCase{"number_then_words", "12 missiles", Attack::NotChosen, Jamming::None, 12},
        NoDrawCase{"largest_volley", "32767", Attack::Normal, Jamming::None, 32767},
        NoDrawCase{"random_attack_negative", "-5", Attack::Random, Jamming::None, 0},
        NoDrawCase{"random_attack_zero", "0", Attack::Random, Jamming::None, 0},
        NoDrawCase{"jamming_negative", "-3", Attack::Normal, Jamming::TessinStandard, 0},
        NoDrawCase{"jamming_zero", "0", Attack::NotChosen, Jamming::MeridianCross, 0}),
    [](const testing::TestParamInfo<NoDrawCase>& info) { return info.param.name; });

// Every combination gets the same overflow, so the range check on the parsed count comes before
// any loop is chosen.
TEST(ResolveVolley, size_beyond_sixteen_bits_overflows_before_any_draw) {
    // Counts just past each end of the 16-bit range, a fraction that ties to the even 32768, and
    // values far beyond it.
    for (const char* count : {"32768", "-32769", "32767.5", "1e9", "1e400"}) {
        for (const Int16 attack : {Attack::NotChosen, Attack::Normal, Attack::Random}) {
            for (const Int16 jamming :
                 {Jamming::None, Jamming::HalvorStandard, Jamming::KarvstaMasters}) {
                // A fresh source per combination, so calls() covers this call alone.
                ScriptedRandom random;
                EXPECT_THROW(ResolveVolley(count, attack, jamming, Missile::ShortRange, random),
                             OverflowError)
                    << count << " attack " << attack << " jamming " << jamming;
                EXPECT_EQ(random.calls(), "");
            }
        }
    }
}

TEST(ResolveVolley, random_attack_keeps_draws_strictly_above_half) {
    // Draws 0.5 and 0.0 drop their missiles; Above(0.5) and 0.99 keep theirs, so 2 of 4 come
    // through.
    ScriptedRandom random({0.5f, Above(0.5f), 0.0f, 0.99f});
    EXPECT_EQ(ResolveVolley("4", Attack::Random, Jamming::None, Missile::ShortRange, random), 2);
    EXPECT_EQ(random.calls(), "RDRDRDRD"); // a re-seed before every draw
}

TEST(ResolveVolley, jamming_hits_only_strictly_above_the_chance) {
    // Meridian Cross against medium range missiles defeats a missile on draws up to 0.25.
    ScriptedRandom random({0.25f, Above(0.25f), 0.1f, 0.99f});
    // 0.25 and 0.1 are not above the 0.25 chance and are defeated; Above(0.25) and 0.99 hit,
    // giving 2.
    EXPECT_EQ(
        ResolveVolley("4", Attack::Normal, Jamming::MeridianCross, Missile::MediumRange, random),
        2);
    EXPECT_EQ(random.calls(), "RDRDRDRD");
}

TEST(ResolveVolley, jamming_before_any_missile_type_uses_the_reflex_column) {
    // With no missile type chosen, Halvor Standard uses its Reflex chance: 0.05 is defeated and
    // Above(0.05) hits, so 1 of 2.
    ScriptedRandom random({0.05f, Above(0.05f)});
    EXPECT_EQ(
        ResolveVolley("2", Attack::Normal, Jamming::HalvorStandard, Missile::NotChosen, random), 1);
}

TEST(ResolveVolley, random_attack_then_jamming_draws_for_the_kept_missiles_only) {
    // Five missiles attack; three stay (0.6, 0.7, 0.9). Tessin Standard defeats short range
    // missiles on draws up to 0.45: of the three, one hits.
    ScriptedRandom random({0.6f, 0.4f, 0.7f, 0.5f, 0.9f, 0.45f, 0.46f, 0.2f});
    // The attack loop takes the first five draws in order and keeps 0.6, 0.7 and 0.9. The jamming
    // loop takes the next three: 0.45 is not above 0.45, 0.46 hits and 0.2 is defeated.
    EXPECT_EQ(
        ResolveVolley("5", Attack::Random, Jamming::TessinStandard, Missile::ShortRange, random),
        1);
    // Five attack draws plus three jamming draws, each with its own re-seed.
    EXPECT_EQ(random.draws(), 8u);
    EXPECT_EQ(random.reseeds(), 8u);
}

// The largest volley that completes whenever a loop runs is 32766; 32767 draws for every missile
// and then overflows when the loop counter steps past 32767.
struct LimitCase {
    const char* name;
    Int16 attack;
    // Any non-zero code runs the jamming loop.
    Int16 jamming;
};

void PrintTo(const LimitCase& row, std::ostream* out) {
    *out << row.name;
}

class VolleyLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(VolleyLimit, largest_32766_completes) {
    const auto& row = GetParam();
    // Enough 0.99 draws for two full loops; every missile is kept and gets through, so all 32766
    // hit.
    ScriptedRandom random(std::vector<float>(2 * 32766, 0.99f));
    EXPECT_EQ(ResolveVolley("32766", row.attack, row.jamming, Missile::ShortRange, random), 32766);
    // Counts the loops this row runs: one for random attack and one for any jamming, so 1 or 2
    // times 32766 draws.
    const std::size_t loops = (row.attack == Attack::Random ? 1 : 0) + (row.jamming != 0 ? 1 : 0);
    EXPECT_EQ(random.draws(), loops * 32766);
    EXPECT_EQ(random.reseeds(), loops * 32766);
}

TEST_P(VolleyLimit, volley_32767_overflows_after_its_last_draw) {
    const auto& row = GetParam();
    // The script could serve both loops, so the stop after 32767 draws comes from the overflow,
    // not from running dry.
    ScriptedRandom random(std::vector<float>(2 * 32767, 0.99f));
    EXPECT_THROW(ResolveVolley("32767", row.attack, row.jamming, Missile::ShortRange, random),
                 OverflowError);
    EXPECT_EQ(random.draws(), 32767u); // the first loop that runs draws for every missile
}

INSTANTIATE_TEST_SUITE_P(
    Loops, VolleyLimit,
    testing::Values(LimitCase{"random_attack", Attack::Random, Jamming::None},
                    LimitCase{"jamming", Attack::Normal, Jamming::HalvorStandard},
                    LimitCase{"random_attack_and_jamming", Attack::Random,
                              Jamming::HalvorStandard}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The explanation a window shows for its last result: every step, from the same draws.
TEST(BreakDownVolley, keeps_every_step_of_a_random_jammed_volley) {
    // Attack: 0.9 and 0.6 keep two of three, and 0.1 drops one. Jamming at 0.25: the draw 0.25 is
    // defeated and Above(0.25) hits.
    ScriptedRandom random({0.9f, 0.1f, 0.6f, 0.25f, Above(0.25f)});
    // "3 missiles" is read as 3, as in ResolveVolley.
    const VolleyBreakdown volley = BreakDownVolley(
        "3 missiles", Attack::Random, Jamming::MeridianCross, Missile::MediumRange, random);
    EXPECT_EQ(volley.size, 3);
    EXPECT_EQ(volley.reachedTarget, 2);
    // Exact compare: the breakdown keeps the table chance as the float 0.25.
    EXPECT_EQ(volley.jammingChance, 0.25f);
    EXPECT_EQ(volley.hits, 1);
    // Five re-seeds and draws: three for the attack, two for the missiles that came through.
    EXPECT_EQ(random.calls(), "RDRDRDRDRD");
    // The chance is written as a whole percent, and each count comes straight from the breakdown.
    EXPECT_EQ(ExplainVolley(volley), "Missiles fired: 3\n"
                                     "Random attack: 2 of 3 came through\n"
                                     "Jamming: 25% chance to defeat each missile\n"
                                     "Hits: 1");
}

// With no draws the breakdown is just the parsed count, negative included, and the text names the
// default attack and no jamming.
TEST(BreakDownVolley, explains_a_volley_without_attack_or_jamming) {
    ScriptedRandom random;
    const VolleyBreakdown volley =
        BreakDownVolley("-4", Attack::NotChosen, Jamming::None, Missile::NotChosen, random);
    EXPECT_EQ(volley.hits, -4);
    EXPECT_EQ(ExplainVolley(volley), "Missiles fired: -4\n"
                                     "Normal attack: all came through\n"
                                     "Jamming: none\n"
                                     "Hits: -4");
}

TEST(BreakDownVolley, shows_a_table_chance_as_its_decimal) {
    // A single 0.99 draw gets the one missile through jamming.
    ScriptedRandom random({0.99f});
    const VolleyBreakdown volley = BreakDownVolley("1", Attack::Normal, Jamming::VorrakaiAdvanced,
                                                   Missile::MediumRange, random);
    // Vorrakai Advanced against medium range is 0.35, which must print as 35%.
    EXPECT_NE(ExplainVolley(volley).find("Jamming: 35% chance"), std::string::npos);
}

} // namespace
