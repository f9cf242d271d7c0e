#include "shell/core/SystemRandom.h"

#include <stdexcept>
#include <utility>

#include <time.h>
#include <unistd.h>

using system_random_detail::kGolden;
using system_random_detail::Mix;

// The monotonic clock as std::chrono::steady_clock reads it, but read directly: the library's
// steady_clock reports a failed read (which CLOCK_MONOTONIC never has) as std::system_error, whose
// texts would bring printf and long double arithmetic into the page's module.
std::uint64_t SystemRandom::SteadyNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

SystemRandom::SystemRandom(std::uint64_t seed, Clock clock) : clock_(std::move(clock)) {
    for (auto& word : state_) {
        seed += kGolden;
        word = Mix(seed);
    }
}

namespace {

// 64 bits from the system's entropy source: getrandom on Linux, crypto.getRandomValues in a
// browser. Not std::random_device, for the same reason as above.
std::uint64_t EntropyWord() {
    std::uint64_t word = 0;
    if (getentropy(&word, sizeof word) != 0)
        throw std::runtime_error("the system gave no random seed");
    return word;
}

} // namespace

SystemRandom::SystemRandom() : SystemRandom(EntropyWord() ^ SteadyNanoseconds(), nullptr) {}

SystemRandom SystemRandom::Reproducible(std::uint64_t seed) {
    constexpr std::uint64_t kTick = 1000; // nanoseconds
    return SystemRandom(seed, [reading = std::uint64_t{0}]() mutable {
        const std::uint64_t now = reading;
        reading += kTick;
        return now;
    });
}
