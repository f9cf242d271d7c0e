/*
 * Checks ToInteger16 and FloorReal. ToInteger16 rounds a double to the nearest whole number, with
 * ties going to the even one, and throws OverflowError when the rounded value lies outside
 * -32768..32767. Infinities and NaN also throw. FloorReal rounds down toward minus infinity.
 */
#include "shell/core/Rounding.h"
#include "shell/core/ArithmeticErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RoundCase {
    double x;
    int expected;
};

class ToInteger16Rounds : public testing::TestWithParam<RoundCase> {};

TEST_P(ToInteger16Rounds, half_to_even) {
    EXPECT_EQ(ToInteger16(GetParam().x), GetParam().expected);
}

// 2.4999999999999996 and 0.49999999999999994 are the doubles just below the ties 2.5 and 0.5, so
// they must round down. -32768.5 ties to the even -32768 and stays in range.
INSTANTIATE_TEST_SUITE_P(Values, ToInteger16Rounds,
                         testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                         RoundCase{3.5, 4}, RoundCase{-0.5, 0}, RoundCase{-1.5, -2},
                                         RoundCase{-2.5, -2}, RoundCase{2.7, 3},
                                         RoundCase{-2.7, -3}, RoundCase{2.4999999999999996, 2},
                                         RoundCase{0.49999999999999994, 0}, RoundCase{-0.0, 0},
                                         RoundCase{32767.4, 32767}, RoundCase{32766.5, 32766},
                                         RoundCase{-32768.5, -32768}, RoundCase{-32768.4, -32768},
                                         RoundCase{-32767.5, -32768}));

class ToInteger16Overflows : public testing::TestWithParam<double> {};

TEST_P(ToInteger16Overflows, outside_the_range_after_rounding) {
    EXPECT_THROW(ToInteger16(GetParam()), OverflowError);
}

// 32767.5 ties to the even 32768, and -32768.6 rounds to -32769: each is one past the range.
INSTANTIATE_TEST_SUITE_P(Values, ToInteger16Overflows,
                         testing::Values(32767.5, 32768.0, -32768.6, -32769.0, 1e300,
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN()));

// FloorReal(-0.5) is -1, not 0, because rounding goes toward minus infinity, not toward zero.
TEST(FloorReal, greatest_whole_number_not_above) {
    EXPECT_EQ(FloorReal(2.7), 2.0);
    EXPECT_EQ(FloorReal(-2.3), -3.0);
    EXPECT_EQ(FloorReal(5.0), 5.0);
    EXPECT_EQ(FloorReal(-0.5), -1.0);
    EXPECT_EQ(FloorReal(0.999), 0.0);
    EXPECT_EQ(FloorReal(1e300), 1e300);
}

} // namespace
