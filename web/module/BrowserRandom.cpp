/*
 * Seeds SystemRandom with 64 bits from the browser's crypto.getRandomValues and gives it
 * performance.now() as a nanosecond clock.
 */
#include "web/module/BrowserRandom.h"

#include <emscripten/emscripten.h>

#include <array>

// clang-format off
EM_JS(double, browser_milliseconds, (), {
    return performance.now();
});

// words is a byte address in the module's heap; shifting right by 2 makes it an index into
// HEAPU32, so it must be 4-byte aligned.
EM_JS(void, browser_random_words, (std::uint32_t* words, int count), {
    crypto.getRandomValues(HEAPU32.subarray(words >> 2, (words >> 2) + count));
});
// clang-format on

std::uint64_t BrowserNanoseconds() {
    // Milliseconds times 1e6 gives nanoseconds, so 1.5 ms becomes 1500000.
    return static_cast<std::uint64_t>(browser_milliseconds() * 1e6);
}

SystemRandom BrowserRandom() {
    std::array<std::uint32_t, 2> words{};
    browser_random_words(words.data(), static_cast<int>(words.size()));
    // words[0] becomes the high 32 bits and words[1] the low 32 bits.
    const std::uint64_t seed = (std::uint64_t{words[0]} << 32) | words[1];
    return SystemRandom(seed, &BrowserNanoseconds);
}
