/*
 * Checks that BlastFactor maps a draw in [0, 1) to factors 1 to 4 by quarters, probing both sides
 * of each threshold: a draw equal to 0.25, 0.5 or 0.75 takes the higher factor.
 */
#include "nuclear/core/BlastFactor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct FactorCase {
    const char* name;
    // A draw from the unit range; nextafter gives the last float below a threshold.
    float draw;
    Int16 factor;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const FactorCase& c, std::ostream* os) {
    *os << c.name;
}

class BlastFactorTest : public testing::TestWithParam<FactorCase> {};

// Each row's draw must give exactly its factor.
TEST_P(BlastFactorTest, each_threshold_belongs_to_the_higher_factor) {
    EXPECT_EQ(BlastFactor(GetParam().draw), GetParam().factor);
}

// The largest draw is the last float below 1.0 and still gives 4.
INSTANTIATE_TEST_SUITE_P(
    DrawsAroundTheThresholds, BlastFactorTest,
    testing::Values(FactorCase{"zero", 0.0f, 1},
                    FactorCase{"just_below_quarter", std::nextafter(0.25f, 0.0f), 1},
                    FactorCase{"quarter", 0.25f, 2},
                    FactorCase{"just_below_half", std::nextafter(0.5f, 0.0f), 2},
                    FactorCase{"half", 0.5f, 3},
                    FactorCase{"just_below_three_quarters", std::nextafter(0.75f, 0.0f), 3},
                    FactorCase{"three_quarters", 0.75f, 4},
                    FactorCase{"largest_draw", std::nextafter(1.0f, 0.0f), 4}),
    [](const testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

} // namespace
