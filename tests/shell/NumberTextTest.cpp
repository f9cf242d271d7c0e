/*
 * Checks the text shown for numbers. Integers get their digits, with a minus sign only when
 * negative. For floats, whole values up to seven digits show plainly. Larger values and some small
 * fractions show seven significant digits with an E exponent, trailing zeros dropped. Infinities
 * and NaN are spelled out.
 */
#include "shell/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

TEST(IntegerText, digits_with_minus_only) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(7), "7");
    EXPECT_EQ(IntegerText(-40), "-40");
    EXPECT_EQ(IntegerText(32767), "32767");
    EXPECT_EQ(IntegerText(-32768), "-32768");
}

// One parameter row. The name labels the generated test and is what PrintTo prints, and text is
// the exact output expected for value.
struct SingleCase {
    const char* name;
    float value;
    std::string text;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const SingleCase& row, std::ostream* out) {
    *out << row.name;
}

class SingleTextShows : public testing::TestWithParam<SingleCase> {};

TEST_P(SingleTextShows, value) {
    EXPECT_EQ(SingleText(GetParam().value), GetParam().text);
}

// In round_half_even, 8388606.5 is below 2^23, so it is held exactly as a float and lies on a tie:
// seven digits keep the even 8388606. In eight_digits, 16777217 is not a float and is held as
// 16777216, which shows as 1.677722E+07.
INSTANTIATE_TEST_SUITE_P(
    Values, SingleTextShows,
    testing::Values(
        // Whole values of up to seven digits: the digits alone.
        SingleCase{"zero", 0.0f, "0"}, SingleCase{"negative_zero", -0.0f, "0"},
        SingleCase{"whole", 1500.0f, "1500"}, SingleCase{"negative_whole", -3.0f, "-3"},
        SingleCase{"seven_digits", 9999999.0f, "9999999"},
        SingleCase{"negative_seven_digits", -9999999.0f, "-9999999"},
        // Eight digits and more: seven significant digits in exponent form.
        SingleCase{"ten_million", 1e7f, "1E+07"},
        SingleCase{"eight_digits", 16777217.0f, "1.677722E+07"},
        SingleCase{"negative_eight_digits", -12345678.0f, "-1.234568E+07"},
        SingleCase{"large", 1e20f, "1E+20"},
        SingleCase{"largest", std::numeric_limits<float>::max(), "3.402823E+38"},
        // Fractions: at most seven significant digits, trailing zeros dropped.
        SingleCase{"half", 0.5f, "0.5"}, SingleCase{"tenth", 0.1f, "0.1"},
        SingleCase{"negative_fraction", -2.5f, "-2.5"},
        SingleCase{"third", 1.0f / 3.0f, "0.3333333"}, SingleCase{"mixed", 123.456f, "123.456"},
        SingleCase{"rounded_up", 1234567.5f, "1234568"},
        SingleCase{"round_half_even", 8388606.5f, "8388606"},
        SingleCase{"rounds_into_next_power", 9.9999999f, "10"},
        SingleCase{"small_plain", 0.0001f, "0.0001"},
        SingleCase{"small_exponent", 1.5e-5f, "1.5E-05"},
        SingleCase{"tiny_denormal", std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Not finite.
        SingleCase{"infinity", std::numeric_limits<float>::infinity(), "Infinity"},
        SingleCase{"negative_infinity", -std::numeric_limits<float>::infinity(), "-Infinity"},
        SingleCase{"nan", std::numeric_limits<float>::quiet_NaN(), "NaN"}),
    [](const testing::TestParamInfo<SingleCase>& info) { return info.param.name; });

} // namespace
