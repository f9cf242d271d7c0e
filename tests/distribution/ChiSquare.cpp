/*
 * Computes Pearson's chi-square fit of a tally against a law. The law is checked first and
 * outcomes seen outside it are recorded. Each law outcome gets one bin expecting chance × total,
 * sparse bins are pooled, and the squared deviations over expectation are summed. Boost's
 * chi-squared distribution turns that sum into an upper-tail p-value.
 */
#include "tests/distribution/ChiSquare.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

struct Bin {
    double expected;
    long long observed;
};

void RequireProperLaw(const Law& law) {
    double sum = 0;
    for (const auto& [outcome, chance] : law) {
        // Written as !(chance > 0) so that a NaN chance is rejected too, which chance <= 0 would
        // let through.
        if (!(chance > 0))
            throw std::invalid_argument("the law gives \"" + outcome + "\" no positive chance");
        sum += chance;
    }
    if (std::fabs(sum - 1.0) > 1e-9)
        throw std::invalid_argument("the law's chances add up to " + std::to_string(sum));
}

// Merges bins, smallest expectation first, until every group expects at least minimumExpected;
// a short remainder joins the last full group.
std::vector<Bin> Pool(std::vector<Bin> bins, double minimumExpected) {
    // Sorting only by expectation keeps the grouping independent of the counts. With expected 5,
    // 5, 10, 30, 50 and a minimum of 20, the running sums close groups at 20, 30 and 50, giving
    // three groups.
    std::sort(bins.begin(), bins.end(),
              [](const Bin& a, const Bin& b) { return a.expected < b.expected; });
    std::vector<Bin> groups;
    Bin open{0, 0};
    for (const Bin& bin : bins) {
        open.expected += bin.expected;
        open.observed += bin.observed;
        if (open.expected >= minimumExpected) {
            groups.push_back(open);
            open = {0, 0};
        }
    }
    // A leftover below the minimum joins the last group. With expected 12, 12, 12 and a minimum of
    // 20, this gives one group of 36. If nothing reached the minimum, the leftover is the only
    // group.
    if (open.expected > 0) {
        if (groups.empty())
            groups.push_back(open);
        else {
            groups.back().expected += open.expected;
            groups.back().observed += open.observed;
        }
    }
    return groups;
}

} // namespace

std::string GoodnessOfFit::Summary() const {
    std::ostringstream text;
    text << "chi2 = " << statistic << ", df = " << degreesOfFreedom << ", p = " << pValue;
    for (const std::string& outcome : impossible)
        text << "; impossible outcome " << outcome;
    return text.str();
}

GoodnessOfFit FitToLaw(const Tally& tally, const Law& law, double minimumExpected) {
    RequireProperLaw(law);
    const auto total = static_cast<double>(tally.total());

    GoodnessOfFit fit;
    for (const auto& [outcome, count] : tally.counts()) {
        if (!law.contains(outcome))
            fit.impossible.push_back('"' + outcome + "\" x " + std::to_string(count));
    }

    std::vector<Bin> bins;
    for (const auto& [outcome, chance] : law) {
        const auto found = tally.counts().find(outcome);
        // A law outcome never seen still gets a bin with observed 0. With 100 draws of "a" against
        // 0.5/0.5, this gives (50² + 50²) / 50 = 100.
        bins.push_back({chance * total, found == tally.counts().end() ? 0 : found->second});
    }
    const std::vector<Bin> groups = Pool(std::move(bins), minimumExpected);
    // One group would mean zero degrees of freedom. For example, 20 draws on 0.5/0.5 pool their
    // two bins of 10 into one.
    if (groups.size() < 2)
        throw std::invalid_argument("too few draws to leave two groups of the law");

    for (const Bin& group : groups) {
        const double deviation = static_cast<double>(group.observed) - group.expected;
        fit.statistic += deviation * deviation / group.expected;
    }
    fit.degreesOfFreedom = static_cast<int>(groups.size()) - 1;
    // The statistic and degrees of freedom are already filled in, so Summary still reports them
    // beside the impossible outcomes.
    if (!fit.impossible.empty()) {
        fit.pValue = 0;
        return fit;
    }
    const boost::math::chi_squared distribution(fit.degreesOfFreedom);
    // The complement gives the upper tail directly, which stays accurate for p-values near zero,
    // where 1 - cdf would lose them to rounding.
    fit.pValue = boost::math::cdf(boost::math::complement(distribution, fit.statistic));
    return fit;
}
