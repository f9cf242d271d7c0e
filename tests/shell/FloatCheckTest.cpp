/*
 * Checks FloatCheck, which throws FloatError after a floating-point operation went wrong.
 * Depending on FloatCheckJudgesValues, it judges either by the values handed in or by the
 * exception flags the run raised. Each parameter row computes one operation and checks it.
 * ExpectedToRaise combines the row's Raises with the current mode to decide whether a throw is
 * due, and every row starts with cleared flags and must leave none pending. Two further tests pin
 * how ClearFloatFlags and a pending signal interact.
 */
#include "shell/core/FloatCheck.h"
#include "shell/core/ArithmeticErrors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

// Operands the compiler cannot see, so that every operation below happens at run time, in the
// optimised build as in the debug one.
volatile double zero = 0.0;
// DBL_MIN squared underflows, and 1e39 lies beyond the largest float (about 3.4e38), so converting
// it to float overflows.
volatile double one = 1.0;
volatile double largest = DBL_MAX;
volatile double smallest = DBL_MIN;
volatile double beyondSingle = 1e39;

// Always and Never hold in both modes. ByFlagsOnly and ByValuesOnly rows throw only when
// FloatCheck judges in that way.
enum class Raises { Always, Never, ByFlagsOnly, ByValuesOnly };

struct FloatCase {
    const char* name;
    // Performs the operation and checks its result within the same call, so any throw comes from
    // inside this function.
    std::function<void()> computeAndCheck;
    Raises raises;
};

bool ExpectedToRaise(Raises raises) {
    // For example, when values are judged, nan_operand must throw and overflow_undone must not;
    // when flags are judged, the reverse holds.
    return raises == Raises::Always ||
           raises == (FloatCheckJudgesValues() ? Raises::ByValuesOnly : Raises::ByFlagsOnly);
}

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const FloatCase& row, std::ostream* out) {
    *out << row.name;
}

class FloatCheckAfter : public testing::TestWithParam<FloatCase> {
protected:
    // Without this, flags left by an earlier row or test could make a Never row throw.
    void SetUp() override { ClearFloatFlags(); }
};

TEST_P(FloatCheckAfter, operation) {
    if (ExpectedToRaise(GetParam().raises))
        EXPECT_THROW(GetParam().computeAndCheck(), FloatError);
    else
        EXPECT_NO_THROW(GetParam().computeAndCheck());
    EXPECT_NO_THROW(FloatCheck()) << "a check clears the flags it has judged";
}

// The Never rows show that underflow, underflow into float and an inexact result are all accepted.
// In overflow_undone, largest * 2.0 overflows to infinity and one divided by that gives 0, a
// finite value, so only the overflow flag records the problem.
INSTANTIATE_TEST_SUITE_P(
    Operations, FloatCheckAfter,
    testing::Values(FloatCase{"division_by_zero", [] { FloatCheck(one / zero); }, Raises::Always},
                    FloatCase{"zero_by_zero", [] { FloatCheck(zero / zero); }, Raises::Always},
                    FloatCase{"infinity_minus_infinity",
                              [] {
                                  // Making the infinity raises the divide-by-zero flag. That flag
                                  // is cleared, so only the subtraction that yields NaN is judged.
                                  const double inf = one / zero;
                                  ClearFloatFlags();
                                  FloatCheck(inf - inf);
                              },
                              Raises::Always},
                    FloatCase{"square_root_of_negative", [] { FloatCheck(std::sqrt(-one)); },
                              Raises::Always},
                    FloatCase{"double_overflow", [] { FloatCheck(largest * 2.0); }, Raises::Always},
                    FloatCase{"exponential_overflow", [] { FloatCheck(std::exp(1000.0 * one)); },
                              Raises::Always},
                    FloatCase{"stored_into_single",
                              [] { FloatCheck(static_cast<float>(beyondSingle)); }, Raises::Always},
                    FloatCase{"underflow", [] { FloatCheck(smallest * smallest); }, Raises::Never},
                    FloatCase{"underflow_into_single",
                              [] { FloatCheck(static_cast<float>(smallest)); }, Raises::Never},
                    FloatCase{"inexact", [] { FloatCheck(one / 3.0); }, Raises::Never},
                    FloatCase{"nothing", [] { FloatCheck(); }, Raises::Never},
                    // A non-finite operand that the run did not make raises no flag.
                    FloatCase{"infinite_operand",
                              [] {
                                  // The flag from making the infinity is cleared. Doubling an
                                  // infinity raises no new flag, so only a check of the value can
                                  // catch it.
                                  const double inf = one / zero;
                                  ClearFloatFlags();
                                  FloatCheck(inf * 2.0);
                              },
                              Raises::ByValuesOnly},
                    FloatCase{"nan_operand",
                              [] {
                                  // The invalid flag from making the NaN is cleared, and adding 1
                                  // to a NaN raises no new flag, so again only the value shows it.
                                  const double nan = zero / zero;
                                  ClearFloatFlags();
                                  FloatCheck(nan + 1.0);
                              },
                              Raises::ByValuesOnly},
                    // An overflow that the value handed in no longer shows.
                    FloatCase{"overflow_undone", [] { FloatCheck(one / (largest * 2.0)); },
                              Raises::ByFlagsOnly}),
    [](const testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

TEST(FloatCheck, clear_float_flags_forgets_earlier_signals) {
    // The division raises divide-by-zero. Once the flags are cleared, a bare FloatCheck finds
    // nothing.
    Settle(one / zero);
    ClearFloatFlags();
    EXPECT_NO_THROW(FloatCheck());
}

TEST(FloatCheck, a_signal_stays_until_the_next_check) {
    ClearFloatFlags();
    Settle(zero / zero);
    // The flag from the earlier NaN is still pending, so checking even this harmless sum throws.
    const double harmless = one + one;
    EXPECT_THROW(FloatCheck(harmless), FloatError);
}

} // namespace
