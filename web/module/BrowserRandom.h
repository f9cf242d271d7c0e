#pragma once

#include "shell/core/SystemRandom.h"

#include <cstdint>

// The page's generator: the desktop programs' SystemRandom, started from the browser's
// cryptographic random source (crypto.getRandomValues) and re-seeded from its monotonic clock
// (performance.now()).
SystemRandom BrowserRandom();

// performance.now() in nanoseconds: it only grows, in steps of the browser's timer resolution.
std::uint64_t BrowserNanoseconds();
