#pragma once

#include "tests/distribution/TextHash.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The chance of every outcome an experiment can give, keyed by the outcome's text (the text a
// window shows, or several joined for a joint outcome).
using Law = std::map<std::string, double>;

// How often each outcome came up in a run of an experiment.
class Tally {
public:
    using Counts = std::unordered_map<std::string, long long, TextHash, std::equal_to<>>;

    void Add(std::string_view outcome) {
        const auto found = counts_.find(outcome);
        if (found == counts_.end())
            counts_.emplace(outcome, 1);
        else
            ++found->second;
        ++total_;
    }

    const Counts& counts() const { return counts_; }
    long long total() const { return total_; }

private:
    Counts counts_;
    long long total_ = 0;
};

// Pearson's goodness-of-fit test of a tally against a law.
struct GoodnessOfFit {
    double statistic = 0;
    int degreesOfFreedom = 0;
    // The chance that a sample of the law deviates at least this far; 0 when an outcome came up
    // that the law does not allow.
    double pValue = 1;
    // Outcomes seen that the law gives no chance, with their counts.
    std::vector<std::string> impossible;

    // One line for a test log: statistic, degrees of freedom, p-value, impossible outcomes.
    std::string Summary() const;
};

// Fits tally to law. Bins whose expected count lies below minimumExpected are pooled, smallest
// first, into groups that reach it, so that the chi-square distribution holds far enough into
// its tail to judge p-values near 1e-6 (a bin expecting 5 can alone produce such a value by
// chance much more often than the tail promises). The grouping depends on the law and the total
// only, never on what was observed.
//
// Throws std::invalid_argument when the law's chances are not all positive or do not add up to
// 1, or when the tally is too small to leave two groups.
GoodnessOfFit FitToLaw(const Tally& tally, const Law& law, double minimumExpected = 20.0);
