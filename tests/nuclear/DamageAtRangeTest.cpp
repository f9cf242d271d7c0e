#include "nuclear/core/DamageAtRange.h"
#include "nuclear/core/BlastLocation.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

struct DamageCase {
    const char* name;
    float yield;
    float range;
    Int16 factor;
    Int16 location;
    float damage;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageAtRangeTest : public testing::TestWithParam<DamageCase> {
protected:
    // The shell clears stale signals before every action; do the same before every case.
    void SetUp() override { ClearFloatFlags(); }
};

TEST_P(DamageAtRangeTest, gives_the_floor_of_the_double_quotient) {
    const DamageCase& c = GetParam();
    EXPECT_EQ(DamageAtRange(c.yield, c.range, c.factor, c.location), c.damage);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, DamageAtRangeTest,
    testing::Values(DamageCase{"y1_r100_space_f1", 1, 100, 1, Location::Space, 10},
                    DamageCase{"y1_r100_space_f2", 1, 100, 2, Location::Space, 20},
                    DamageCase{"y1_r100_space_f3", 1, 100, 3, Location::Space, 30},
                    DamageCase{"y1_r100_space_f4", 1, 100, 4, Location::Space, 40},
                    DamageCase{"y1_r100_air_f1", 1, 100, 1, Location::Atmosphere, 8},
                    DamageCase{"y1_r100_air_f2", 1, 100, 2, Location::Atmosphere, 17},
                    DamageCase{"y1_r100_air_f3", 1, 100, 3, Location::Atmosphere, 26},
                    DamageCase{"y1_r100_air_f4", 1, 100, 4, Location::Atmosphere, 35},
                    DamageCase{"y20_r1000_air_f1", 20, 1000, 1, Location::Atmosphere, 0},
                    DamageCase{"y20_r1000_air_f2", 20, 1000, 2, Location::Atmosphere, 1},
                    DamageCase{"y20_r1000_air_f3", 20, 1000, 3, Location::Atmosphere, 1},
                    DamageCase{"y20_r1000_air_f4", 20, 1000, 4, Location::Atmosphere, 2},
                    DamageCase{"y20_r1000_space_f1", 20, 1000, 1, Location::Space, 2},
                    DamageCase{"y20_r1000_space_f2", 20, 1000, 2, Location::Space, 4},
                    DamageCase{"y20_r1000_space_f3", 20, 1000, 3, Location::Space, 6},
                    DamageCase{"y20_r1000_space_f4", 20, 1000, 4, Location::Space, 8},
                    DamageCase{"y100_r1_space_ten_million", 100, 1, 1, Location::Space,
                               10'000'000}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    SignsAndPrecision, DamageAtRangeTest,
    testing::Values(
        // Negative values are taken as they are; the floor goes down for a negative quotient.
        DamageCase{"negative_yield_space", -1, 100, 1, Location::Space, -10},
        DamageCase{"negative_yield_air", -1, 100, 1, Location::Atmosphere, -9},
        DamageCase{"negative_range_space", 1, -100, 1, Location::Space, 10},
        DamageCase{"negative_range_air_strengthens", 1, -100, 1, Location::Atmosphere, 11},
        // Any code other than space fights by the atmosphere rule.
        DamageCase{"other_location_code_is_air", 1, 100, 1, 7, 8},
        // 0.9f * 100000 / 9 is 9999.9997...: a single would round the quotient up to 10000.
        DamageCase{"no_single_rounding_before_the_floor", 0.9f, 3, 1, Location::Space, 9999},
        // The floor 16777217 has no single of its own and rounds to the even neighbour.
        DamageCase{"large_damage_is_the_nearest_single", 167.77217f, 1, 1, Location::Space,
                   16777216},
        // e^(-16057.25/750) is one of the exponentials where C libraries differ in the last bit,
        // and here that bit decides the floor: 2806786 with the nearest double, 2806787 with
        // the next one up.
        DamageCase{"exponential_rounded_to_the_nearest_double", 1.43764576e19f, 16057.25f, 1,
                   Location::Atmosphere, 2806786},
        // e^(-R/750) underflows quietly to 0: no damage, no error.
        DamageCase{"far_range_in_air_underflows_to_zero", 1, 1e6f, 4, Location::Atmosphere, 0}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

struct FailingCase {
    const char* name;
    float yield;
    float range;
    Int16 location;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const FailingCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageAtRangeFailureTest : public testing::TestWithParam<FailingCase> {
protected:
    void SetUp() override { ClearFloatFlags(); }
};

TEST_P(DamageAtRangeFailureTest, raises_float_error) {
    const FailingCase& c = GetParam();
    EXPECT_THROW(DamageAtRange(c.yield, c.range, 4, c.location), FloatError);
    // The failure leaves no signal behind for the next action's checks.
    EXPECT_NO_THROW(FloatCheck());
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    BeyondTheRanges, DamageAtRangeFailureTest,
    testing::Values(
        // The double quotient is finite; only its rounding to a single overflows.
        FailingCase{"damage_beyond_single_space", kLargest, 1, Location::Space},
        FailingCase{"damage_beyond_single_tiny_range", 1e30f, 1e-10f, Location::Space},
        // -R/750 above 709.78: the exponential leaves the double range.
        FailingCase{"exponential_overflows", 1, -6e5f, Location::Atmosphere},
        FailingCase{"exponential_overflows_far", 1, -kLargest, Location::Atmosphere},
        FailingCase{"zero_range_space", 1, 0, Location::Space},
        FailingCase{"zero_range_air", 1, 0, Location::Atmosphere},
        FailingCase{"infinite_yield", kInfinity, 100, Location::Space},
        FailingCase{"infinite_range_air", 1, -kInfinity, Location::Atmosphere},
        FailingCase{"nan_range", 1, std::numeric_limits<float>::quiet_NaN(), Location::Space}),
    [](const testing::TestParamInfo<FailingCase>& info) { return std::string(info.param.name); });

TEST(DamageAtRange, negative_range_that_keeps_the_exponential_finite_is_accepted_in_space) {
    ClearFloatFlags();
    // The same range that overflows the exponential in an atmosphere is harmless in space.
    EXPECT_EQ(DamageAtRange(1, -6e5f, 4, Location::Space), 0.0f);
}

} // namespace
