// What only the test build of the module binds, for the browser tests and the benchmarks: the
// table of cases and the largest-volley benchmark with its clock baseline.

#include "bench/LargestVolley.h"
#include "shell/core/SystemRandom.h"
#include "web/testing/CaseTable.h"

#include <emscripten/bind.h>

#include <cstdint>

namespace {

// One largest volley, its re-seeds reading the browser's clock, which is performance.now()
// under Emscripten.
int LargestVolley() {
    EveryMissileHits random;
    return ResolveLargestVolley(random);
}

// The baseline of that benchmark: as many readings of the clock as the volley makes draws.
double ReadTheClock() {
    std::uint64_t sum = 0;
    for (int i = 0; i < kLargestVolleyDraws; ++i)
        sum += SystemRandom::SteadyNanoseconds();
    return static_cast<double>(sum);
}

} // namespace

EMSCRIPTEN_BINDINGS(referee_tests) {
    emscripten::function("caseTable", &CaseTable);
    emscripten::function("largestVolley", &LargestVolley);
    emscripten::function("readTheClock", &ReadTheClock);
    emscripten::constant("largestVolleyDraws", kLargestVolleyDraws);
}
