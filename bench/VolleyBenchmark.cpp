// What a re-seed before every draw costs: the largest volley that completes under Random attack
// with jamming, against a bare loop that reads the same clock as often.

#include "bench/LargestVolley.h"

#include <benchmark/benchmark.h>

namespace {

void LargestVolley(benchmark::State& state) {
    EveryMissileHits random;
    for (auto _ : state)
        benchmark::DoNotOptimize(ResolveLargestVolley(random));
    state.counters["draws"] = kLargestVolleyDraws;
}
BENCHMARK(LargestVolley)->Unit(benchmark::kMicrosecond);

void ReadTheClock(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kLargestVolleyDraws; ++i)
            benchmark::DoNotOptimize(SystemRandom::SteadyNanoseconds());
    }
    state.counters["draws"] = kLargestVolleyDraws;
}
BENCHMARK(ReadTheClock)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
