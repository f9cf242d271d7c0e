#include "shell/core/TextValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string text;
    double value;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class TextValueReads : public testing::TestWithParam<TextCase> {};

TEST_P(TextValueReads, the_leading_number) {
    EXPECT_EQ(TextValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Texts, TextValueReads,
    testing::Values(
        // No number at the start reads as 0.
        TextCase{"empty", "", 0}, TextCase{"blanks", "   \t ", 0}, TextCase{"word", "abc", 0},
        TextCase{"word_then_number", "m 100", 0}, TextCase{"lone_sign", "-", 0},
        TextCase{"lone_point", ".", 0}, TextCase{"double_sign", "+-3", 0},
        TextCase{"blank_after_sign", "- 5", 0}, TextCase{"hex_marker", "0x1A", 0},
        TextCase{"ampersand_hex", "&H10", 0},
        TextCase{"fullwidth_digits", "\xEF\xBC\x91\xEF\xBC\x92", 0},
        TextCase{"nul_first",
                 std::string("\0"
                             "12",
                             3),
                 0},
        // Plain numbers, signs and leading blanks.
        TextCase{"zero", "0", 0}, TextCase{"whole", "12", 12},
        TextCase{"leading_blanks", " \t\r\n 42", 42}, TextCase{"minus", "-7", -7},
        TextCase{"plus", "+5", 5}, TextCase{"leading_zeros", "007", 7},
        TextCase{"fraction", "2.5", 2.5}, TextCase{"point_first", ".5", 0.5},
        TextCase{"point_last", "5.", 5}, TextCase{"minus_point_first", "-.25", -0.25},
        // Reading stops where the number ends.
        TextCase{"unit", "100 m", 100}, TextCase{"words", "12 missiles", 12},
        TextCase{"comma_decimal", "2,5", 2}, TextCase{"grouping_blank", "1 000", 1},
        TextCase{"second_point", "1.2.3", 1.2},
        TextCase{"nul_inside",
                 std::string("12\0"
                             "34",
                             5),
                 12},
        // Exponents need a digit; otherwise the letter ends the number.
        TextCase{"exponent", "1e3", 1000}, TextCase{"exponent_signed", "1E+2", 100},
        TextCase{"exponent_negative", "2.5e-1", 0.25}, TextCase{"e_then_letter", "5em", 5},
        TextCase{"e_at_end", "5e", 5}, TextCase{"e_sign_at_end", "5e+", 5},
        TextCase{"exponent_then_unit", "3e2m", 300},
        // Beyond the double range.
        TextCase{"long_but_in_range", "123456789012345678901234567890", 1.2345678901234568e29},
        TextCase{"overflow", "1e400", kInf}, TextCase{"negative_overflow", "-1e400", -kInf},
        TextCase{"underflow", "1e-400", 0},
        TextCase{"thousand_digits", "1" + std::string(999, '0'), kInf},
        TextCase{"thousand_zeros_after_point", "0." + std::string(1000, '0') + "1", 0},
        TextCase{"huge_exponent", "1e99999999999999999999", kInf},
        TextCase{"tiny_by_exponent", "1e-99999999999999999999", 0},
        TextCase{"many_digits_tiny_exponent", "1" + std::string(500, '0') + "e-600", 1e-100}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(TextValue, reads_the_double_nearest_a_long_decimal) {
    // 0.1 has no exact binary form: the result must be the double nearest to it, not a sum of
    // rounded digit values.
    EXPECT_EQ(TextValue("0.1000000000000000000000000000001"), 0.1);
    EXPECT_EQ(TextValue("9007199254740993"), 9007199254740992.0); // ties to even
}

TEST(TextValue, negative_overflow_keeps_its_sign) {
    EXPECT_TRUE(std::signbit(TextValue("-1e-400")));
    EXPECT_TRUE(std::isinf(TextValue("-" + std::string(400, '9'))));
}

} // namespace
