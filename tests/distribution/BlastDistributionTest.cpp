// The random factor of the nuclear calculator, seen through whole presses of Calculate.
#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/PressCalculate.h"
#include "tests/distribution/DrawSource.h"
#include "tests/distribution/ExactLaws.h"

#include <gtest/gtest.h>

namespace {

constexpr long long kPresses = 200'000;

class BlastDistribution : public testing::TestWithParam<SourceKind> {};

// A yield of 1 kiloton at 100 m in space deals 10 MDC per factor point, so the text shown is
// "10", "20", "30" or "40", each a quarter of the draws.
TEST_P(BlastDistribution, factor_of_a_press) {
    DrawSource source(GetParam(), 0xb1a57);
    RandomSource& random = source.random();
    const Tally tally =
        Sample(kPresses, [&] { return PressCalculate("1", "100", Location::Space, random).text; });
    const double below[] = {0.0, ChanceBelow(0.25f), ChanceBelow(0.5f), ChanceBelow(0.75f), 1.0};
    const Law law = {{"10", below[1] - below[0]},
                     {"20", below[2] - below[1]},
                     {"30", below[3] - below[2]},
                     {"40", below[4] - below[3]}};
    ExpectVerdict(GetParam(), "BlastFactor", FitToLaw(tally, law), kPresses);
}

INSTANTIATE_TEST_SUITE_P(Sources, BlastDistribution, AllSources(), SourceName);

} // namespace
