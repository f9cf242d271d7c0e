#include "shell/core/SystemRandom.h"

#include <chrono>
#include <random>
#include <utility>

using system_random_detail::kGolden;
using system_random_detail::Mix;

std::uint64_t SystemRandom::SteadyNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

SystemRandom::SystemRandom(std::uint64_t seed, Clock clock) : clock_(std::move(clock)) {
    for (auto& word : state_) {
        seed += kGolden;
        word = Mix(seed);
    }
}

SystemRandom::SystemRandom()
    : SystemRandom((std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}() ^
                       SteadyNanoseconds(),
                   nullptr) {}

SystemRandom SystemRandom::Reproducible(std::uint64_t seed) {
    constexpr std::uint64_t kTick = 1000; // nanoseconds
    return SystemRandom(seed, [reading = std::uint64_t{0}]() mutable {
        const std::uint64_t now = reading;
        reading += kTick;
        return now;
    });
}
