// What only the test build of the module has, for the browser tests and the benchmarks: the
// table of cases and the largest-volley benchmark with its clock baseline, as plain C functions
// that the page's wrapper (web/page/src/module.ts) adds to the module when it finds them.

#include "bench/LargestVolley.h"
#include "shell/core/JsonWriter.h"
#include "shell/core/SystemRandom.h"
#include "web/module/Guarded.h"
#include "web/testing/CaseTable.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// The table of cases, a JSON string in the usual answer (Guarded.h).
EMSCRIPTEN_KEEPALIVE const char* case_table() {
    return Reply([](JsonWriter& value) { value.String(CaseTable()); });
}

// One largest volley, its re-seeds reading the browser's clock, which is performance.now()
// under Emscripten.
EMSCRIPTEN_KEEPALIVE int largest_volley() {
    EveryMissileHits random;
    return ResolveLargestVolley(random);
}

// The baseline of that benchmark: as many readings of the clock as the volley makes draws.
EMSCRIPTEN_KEEPALIVE double read_the_clock() {
    std::uint64_t sum = 0;
    for (int i = 0; i < kLargestVolleyDraws; ++i)
        sum += SystemRandom::SteadyNanoseconds();
    return static_cast<double>(sum);
}

EMSCRIPTEN_KEEPALIVE int largest_volley_draws() {
    return kLargestVolleyDraws;
}

} // extern "C"
