// The fitting helper the distribution checks rely on: a mistake here would turn every check
// into a false alarm or into a check that cannot fail.
#include "tests/distribution/ChiSquare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

Tally Counts(const std::map<std::string, long long>& counts) {
    Tally tally;
    for (const auto& [outcome, count] : counts) {
        for (long long i = 0; i < count; ++i)
            tally.Add(outcome);
    }
    return tally;
}

TEST(ChiSquare, p_value_of_a_known_statistic) {
    // (20^2 + 20^2) / 500 = 1.6 on one degree of freedom, whose tail is erfc(sqrt(1.6 / 2)).
    const GoodnessOfFit fit =
        FitToLaw(Counts({{"heads", 520}, {"tails", 480}}), {{"heads", 0.5}, {"tails", 0.5}});
    EXPECT_DOUBLE_EQ(fit.statistic, 1.6);
    EXPECT_EQ(fit.degreesOfFreedom, 1);
    EXPECT_NEAR(fit.pValue, std::erfc(std::sqrt(0.8)), 1e-12);
}

TEST(ChiSquare, an_outcome_never_seen_counts_against_the_fit) {
    const GoodnessOfFit fit = FitToLaw(Counts({{"a", 100}}), {{"a", 0.5}, {"b", 0.5}});
    EXPECT_DOUBLE_EQ(fit.statistic, 100.0);
    EXPECT_LT(fit.pValue, 1e-20);
}

TEST(ChiSquare, pools_sparse_bins_smallest_first_until_each_group_expects_enough) {
    // Expected 5, 5, 10, 30, 50: the three smallest make one group of 20, leaving three groups.
    const Law law = {{"a", 0.05}, {"b", 0.05}, {"c", 0.1}, {"d", 0.3}, {"e", 0.5}};
    const GoodnessOfFit fit =
        FitToLaw(Counts({{"a", 10}, {"b", 0}, {"c", 10}, {"d", 30}, {"e", 50}}), law, 20.0);
    EXPECT_EQ(fit.degreesOfFreedom, 2);
    // a and b swap their counts inside the pooled group without moving the statistic.
    EXPECT_DOUBLE_EQ(fit.statistic, 0.0);
    EXPECT_DOUBLE_EQ(fit.pValue, 1.0);
}

TEST(ChiSquare, an_outcome_outside_the_law_fails_outright) {
    const GoodnessOfFit fit =
        FitToLaw(Counts({{"1", 500}, {"2", 499}, {"7", 1}}), {{"1", 0.5}, {"2", 0.5}});
    EXPECT_EQ(fit.pValue, 0.0);
    ASSERT_EQ(fit.impossible.size(), 1U);
    EXPECT_NE(fit.Summary().find("\"7\" x 1"), std::string::npos) << fit.Summary();
}

TEST(ChiSquare, refuses_a_law_that_is_not_one_or_too_few_draws) {
    EXPECT_THROW(FitToLaw(Counts({{"a", 100}}), {{"a", 0.5}, {"b", 0.4}}), std::invalid_argument);
    EXPECT_THROW(FitToLaw(Counts({{"a", 100}}), {{"a", 1.0}, {"b", 0.0}}), std::invalid_argument);
    EXPECT_THROW(FitToLaw(Counts({{"a", 10}, {"b", 10}}), {{"a", 0.5}, {"b", 0.5}}),
                 std::invalid_argument);
}

} // namespace
