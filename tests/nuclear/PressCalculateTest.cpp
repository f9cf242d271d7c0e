/*
 * Tests PressCalculate, which takes the yield and range as text, a location code and a random
 * source, and either returns a rejection message or the damage as text, or throws FloatError. Each
 * suite runs rows through a gtest parameterised fixture whose constructor clears the float flags,
 * so no flag left by an earlier test can become an error in a later one. A ScriptedRandom supplies
 * the draws and records its calls, and every test checks that record, which fixes whether the draw
 * comes before or after each kind of failure.
 */
#include "nuclear/core/PressCalculate.h"
#include "nuclear/core/BlastLocation.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// Base of all three suites; gtest builds a new fixture for each row, so the flags are cleared
// before every single press.
class PressCalculateFixture {
protected:
    PressCalculateFixture() { ClearFloatFlags(); }
};

// One row of input that is read without error but counts as missing; message is compared with the
// outcome's text.
struct RejectCase {
    const char* name;
    const char* yield;
    const char* range;
    std::string_view message;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class RejectedInputTest : public PressCalculateFixture,
                          public testing::TestWithParam<RejectCase> {};

// The draw is scripted as 0.9, yet the expected record is still "RD": missing input is rejected
// only after the draw has been made.
TEST_P(RejectedInputTest, shows_the_message_after_the_draw) {
    const RejectCase& c = GetParam();
    ScriptedRandom random({0.9f});
    const CalculateOutcome outcome = PressCalculate(c.yield, c.range, Location::Space, random);
    EXPECT_EQ(outcome.kind, CalculateOutcome::Kind::RejectInput);
    EXPECT_EQ(outcome.text, c.message);
    EXPECT_EQ(random.calls(), "RD");
}

// The last argument names each generated test after the row's name field, so those names must stay
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MissingInputs, RejectedInputTest,
    testing::Values(
        // The range is judged first: with both missing only its message comes.
        RejectCase{"both_zero", "0", "0", kRangeMissingMessage},
        RejectCase{"range_zero", "10", "0", kRangeMissingMessage},
        RejectCase{"range_empty", "10", "", kRangeMissingMessage},
        RejectCase{"range_words", "10", "far away", kRangeMissingMessage},
        RejectCase{"range_too_small_for_a_single", "10", "1e-50", kRangeMissingMessage},
        RejectCase{"yield_zero", "0", "100", kYieldMissingMessage},
        RejectCase{"yield_empty", "", "100", kYieldMissingMessage},
        RejectCase{"yield_too_small_for_a_single", "1e-50", "100", kYieldMissingMessage}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

struct DamageTextCase {
    const char* name;
    const char* yield;
    const char* range;
    Int16 location;
    float draw;
    const char* text;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const DamageTextCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageTextTest : public PressCalculateFixture,
                       public testing::TestWithParam<DamageTextCase> {};

// Each row scripts exactly one draw and expects the record "RD", so a press that drew twice or not
// at all fails here.
TEST_P(DamageTextTest, shows_the_damage_as_single_text) {
    const DamageTextCase& c = GetParam();
    ScriptedRandom random({c.draw});
    const CalculateOutcome outcome = PressCalculate(c.yield, c.range, c.location, random);
    EXPECT_EQ(outcome.kind, CalculateOutcome::Kind::Damage);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(random.calls(), "RD");
}

// The rows show the scale: 100 kt at 1 m gives 1E+07, so 167.77217 kt gives 16,777,217, which no
// single holds; the nearest single, 16,777,216, prints as 1.677722E+07.
INSTANTIATE_TEST_SUITE_P(
    Presses, DamageTextTest,
    testing::Values(DamageTextCase{"space_factor_two", "1", "100", Location::Space, 0.3f, "20"},
                    DamageTextCase{"range_with_a_unit", "1", "100 m", Location::Space, 0.0f, "10"},
                    DamageTextCase{"air_half_draw_is_factor_three", "1", "100",
                                   Location::Atmosphere, 0.5f, "26"},
                    DamageTextCase{"negative_yield", "-1", "100", Location::Space, 0.0f, "-10"},
                    DamageTextCase{"eight_digits_in_exponent_form", "100", "1", Location::Space,
                                   0.0f, "1E+07"},
                    DamageTextCase{"nearest_single_of_a_large_damage", "167.77217", "1",
                                   Location::Space, 0.0f, "1.677722E+07"}),
    [](const testing::TestParamInfo<DamageTextCase>& info) {
        return std::string(info.param.name);
    });

// yield and range are std::string so a row can build a 400-digit run; callsBeforeTheError is the
// expected call record, empty when the failure comes as the number is read.
struct ErrorCase {
    const char* name;
    std::string yield;
    std::string range;
    Int16 location;
    const char* callsBeforeTheError;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class FloatErrorTest : public PressCalculateFixture, public testing::TestWithParam<ErrorCase> {};

// Once FloatError is thrown, FloatCheck must not throw again, so a failed press leaves no float
// flag behind for the next action.
TEST_P(FloatErrorTest, ends_the_action_with_float_error) {
    const ErrorCase& c = GetParam();
    ScriptedRandom random({0.9f});
    EXPECT_THROW(PressCalculate(c.yield, c.range, c.location, random), FloatError);
    EXPECT_EQ(random.calls(), c.callsBeforeTheError);
    EXPECT_NO_THROW(FloatCheck());
}

INSTANTIATE_TEST_SUITE_P(
    BeyondTheSingleRange, FloatErrorTest,
    testing::Values(
        // A number that a double holds but a single cannot fails where it is read, before the
        // draw and before the missing-input tests.
        ErrorCase{"yield_beyond_single", "1e39", "100", Location::Space, ""},
        ErrorCase{"yield_beyond_double", "1e400", "100", Location::Space, ""},
        ErrorCase{"negative_range_beyond_single", "1", "-1e39", Location::Space, ""},
        ErrorCase{"range_beyond_double_with_zero_yield", "0", "1e999", Location::Space, ""},
        ErrorCase{"overlong_digit_run", "1", std::string(400, '9'), Location::Space, ""},
        // These fail in the arithmetic, after the draw.
        ErrorCase{"damage_beyond_single", "3e38", "1", Location::Space, "RD"},
        ErrorCase{"exponential_overflows", "1", "-1e6", Location::Atmosphere, "RD"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
