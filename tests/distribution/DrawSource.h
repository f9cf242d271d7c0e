#pragma once

#include "shell/core/FloatCheck.h"
#include "shell/core/SystemRandom.h"
#include "tests/distribution/ChiSquare.h"
#include "tests/distribution/SkewedRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

// Where a distribution check takes its draws from.
enum class SourceKind {
    // The program's generator from a fixed seed, its clock standing still: every re-seed of a run
    // falls into one tick, the hardest case for the re-seeding, and the run repeats exactly.
    FixedClock,
    // The program's generator re-seeded from the real monotonic clock, as in the programs; the
    // readings differ from run to run, so the draws do too.
    SteadyClock,
    // The program's generator made reproducible, as the command line's --seed makes it: a fixed
    // seed and a clock that ticks a fixed step between two re-seeds.
    Seeded,
    // FixedClock seen through SkewedRandom: the check must reject it.
    Skewed,
};

// For test names.
std::ostream& operator<<(std::ostream& out, SourceKind kind);

// The generator of one check. The seed is fixed per check, so that two checks never share a
// stream and each FixedClock, Seeded or Skewed run repeats exactly.
class DrawSource {
public:
    DrawSource(SourceKind kind, std::uint64_t seed);
    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;

    RandomSource& random();

private:
    SystemRandom system_;
    std::optional<SkewedRandom> skewed_;
};

// Fails unless the fit passes on a fair source and fails on the skewed one, at the significance
// level 1e-6: a fair run then raises a false alarm less than once in a million, and the draws of
// each check are enough for the one-point skew to fall below that level every time. Logs one
// line per check for the record.
void ExpectVerdict(SourceKind kind, std::string_view check, const GoodnessOfFit& fit,
                   long long draws);

inline constexpr double kSignificance = 1e-6;

// Every check runs on each kind of source.
inline auto AllSources() {
    return testing::Values(SourceKind::FixedClock, SourceKind::SteadyClock, SourceKind::Seeded,
                           SourceKind::Skewed);
}

// Test names of a check that runs on each source.
inline std::string SourceName(const testing::TestParamInfo<SourceKind>& info) {
    std::ostringstream name;
    name << info.param;
    return name.str();
}

// Test names of a table of checks that each run on each source: the row's tag, then the source.
template <typename Row>
std::string RowAndSourceName(const testing::TestParamInfo<std::tuple<Row, SourceKind>>& info) {
    std::ostringstream name;
    name << std::get<0>(info.param).tag << '_' << std::get<1>(info.param);
    return name.str();
}

// Runs experiment `samples` times and counts the outcome texts it returns. Each run starts with
// clean floating-point flags, as each action of a program does.
template <typename Experiment> Tally Sample(long long samples, Experiment&& experiment) {
    Tally tally;
    for (long long i = 0; i < samples; ++i) {
        ClearFloatFlags();
        tally.Add(experiment());
    }
    return tally;
}
