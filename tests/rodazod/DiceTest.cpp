#include "shell/core/Dice.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct DieCase {
    std::string name;
    float draw;
    Int16 faces;
    Int16 face;

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const DieCase& row, std::ostream* out) { *out << row.name; }
};

class RollDieTest : public testing::TestWithParam<DieCase> {};

TEST_P(RollDieTest, gives_the_face_of_one_bare_draw) {
    const DieCase& c = GetParam();
    ScriptedRandom random({c.draw});

    EXPECT_EQ(RollDie(c.faces, random), c.face);
    EXPECT_EQ(random.calls(), "D");
}

// The draws whose single-precision product lands exactly on a threshold of a d6.
const float kOneSixth = 1.0f / 6.0f;
const float kFiveSixths = 5.0f / 6.0f;

INSTANTIATE_TEST_SUITE_P(
    Edges, RollDieTest,
    testing::Values(
        DieCase{"zero_is_face_1", 0.0f, 6, 1},
        DieCase{"product_just_below_1_is_face_1", std::nextafter(kOneSixth, 0.0f), 6, 1},
        DieCase{"product_exactly_1_is_face_2", kOneSixth, 6, 2},
        DieCase{"product_just_below_5_is_face_5", std::nextafter(kFiveSixths, 0.0f), 6, 5},
        DieCase{"product_rounded_up_to_5_is_face_6", kFiveSixths, 6, 6},
        DieCase{"highest_draw_is_face_6", std::nextafter(1.0f, 0.0f), 6, 6},
        DieCase{"d4_just_below_quarter_is_face_1", std::nextafter(0.25f, 0.0f), 4, 1},
        DieCase{"d4_quarter_is_face_2", 0.25f, 4, 2},
        DieCase{"d4_three_quarters_is_face_4", 0.75f, 4, 4},
        DieCase{"d4_highest_draw_is_face_4", std::nextafter(1.0f, 0.0f), 4, 4}),
    [](const testing::TestParamInfo<DieCase>& info) { return info.param.name; });

// The rows above rely on these products; if the arithmetic changed they would test nothing.
TEST(RollDieTest, threshold_rows_hit_the_thresholds_exactly) {
    EXPECT_EQ(kOneSixth * 6.0f, 1.0f);
    EXPECT_LT(std::nextafter(kOneSixth, 0.0f) * 6.0f, 1.0f);
    // 5/6 as a single lies below 5/6, but its product rounds up onto 5 as a single.
    EXPECT_LT(double{kFiveSixths} * 6.0, 5.0);
    EXPECT_EQ(kFiveSixths * 6.0f, 5.0f);
    EXPECT_LT(std::nextafter(kFiveSixths, 0.0f) * 6.0f, 5.0f);
}

TEST(RollTwoDiceTest, adds_two_bare_draws) {
    ScriptedRandom lowest({0.0f, 0.0f});
    EXPECT_EQ(RollTwoDice(lowest), 2);
    EXPECT_EQ(lowest.calls(), "DD");

    ScriptedRandom mixed({0.99f, 0.4f});
    EXPECT_EQ(RollTwoDice(mixed), 9);

    ScriptedRandom highest({std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 0.0f)});
    EXPECT_EQ(RollTwoDice(highest), 12);
}

} // namespace
