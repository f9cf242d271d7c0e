/*
 * Builds each check's generator and judges its fit. FixedClock and Skewed share a clock that
 * always returns one constant, so every re-seed reads the same tick. Skewed then wraps that
 * generator in SkewedRandom, and random() hands out the wrapper instead.
 */
#include "tests/distribution/DrawSource.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

std::uint64_t StandingClock() {
    return 0x5eedc10cULL;
}

SystemRandom Generator(SourceKind kind, std::uint64_t seed) {
    switch (kind) {
    case SourceKind::SteadyClock:
        return SystemRandom(seed, &SystemRandom::SteadyNanoseconds);
    case SourceKind::Seeded:
        return SystemRandom::Reproducible(seed);
    case SourceKind::FixedClock:
    case SourceKind::Skewed:
        break;
    }
    // Also reached for any value outside the enumerators.
    return SystemRandom(seed, &StandingClock);
}

} // namespace

std::ostream& operator<<(std::ostream& out, SourceKind kind) {
    switch (kind) {
    case SourceKind::FixedClock:
        return out << "FixedClock";
    case SourceKind::SteadyClock:
        return out << "SteadyClock";
    case SourceKind::Seeded:
        return out << "Seeded";
    case SourceKind::Skewed:
        return out << "Skewed";
    }
    return out << "Unknown";
}

// system_ is declared before skewed_, so it is fully built before skewed_ is made from it.
DrawSource::DrawSource(SourceKind kind, std::uint64_t seed) : system_(Generator(kind, seed)) {
    if (kind == SourceKind::Skewed)
        skewed_.emplace(system_);
}

RandomSource& DrawSource::random() {
    if (skewed_)
        return *skewed_;
    return system_;
}

void ExpectVerdict(SourceKind kind, std::string_view check, const GoodnessOfFit& fit,
                   long long draws) {
    std::cout << "[ fit      ] " << check << " (" << kind << ", " << draws
              << " samples): " << fit.Summary() << '\n';
    // The verdict is reversed for Skewed: a p-value at or above kSignificance there means the
    // check could not see the skew.
    if (kind == SourceKind::Skewed)
        EXPECT_LT(fit.pValue, kSignificance) << check << " missed the skew: " << fit.Summary();
    else
        EXPECT_GE(fit.pValue, kSignificance)
            << check << " rejects a fair source: " << fit.Summary();
}
