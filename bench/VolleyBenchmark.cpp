// What a re-seed before every draw costs: the largest volley that completes under Random attack
// with jamming, against a bare loop that reads the same clock as often.

#include "missiles/core/ResolveVolley.h"
#include "shell/core/SystemRandom.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDraws = 2 * 32766;

// The program's generator, with every draw lifted above 0.5 so that every missile survives the
// attack and hits through the jamming: each press makes all 65,532 re-seeded draws.
class EveryMissileHits final : public RandomSource {
public:
    void Reseed() override { random_.Reseed(); }
    float RandomUnit() override { return 0.75f + 0.25f * random_.RandomUnit(); }

private:
    SystemRandom random_;
};

void ResolveLargestVolley(benchmark::State& state) {
    EveryMissileHits random;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResolveVolley("32766", Attack::Random, Jamming::KarvstaMasters,
                                               Missile::ShortRange, random));
    }
    state.counters["draws"] = kDraws;
}
BENCHMARK(ResolveLargestVolley)->Unit(benchmark::kMicrosecond);

void ReadTheClock(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i)
            benchmark::DoNotOptimize(SystemRandom::SteadyNanoseconds());
    }
    state.counters["draws"] = kDraws;
}
BENCHMARK(ReadTheClock)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
