#include "shell/core/SystemRandom.h"

#include <bit>
#include <chrono>
#include <random>
#include <utility>

namespace {

// SplitMix64's output function: spreads every bit of x over the whole word.
std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

} // namespace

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
                   &SteadyNanoseconds) {}

SystemRandom SystemRandom::Reproducible(std::uint64_t seed) {
    constexpr std::uint64_t kTick = 1000; // nanoseconds
    return SystemRandom(seed, [reading = std::uint64_t{0}]() mutable {
        const std::uint64_t now = reading;
        reading += kTick;
        return now;
    });
}

void SystemRandom::Reseed() {
    // The next output is a bijection of the second word alone, so the mixed reading goes there
    // and changes the very next draw. Adding, not xor-ing, keeps two re-seeds in one clock tick
    // from cancelling each other out.
    state_[1] += Mix(clock_() + kGolden);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = kGolden; // the one state xoshiro can never leave
}

float SystemRandom::RandomUnit() {
    return UnitFromBits(Next());
}

float SystemRandom::UnitFromBits(std::uint64_t bits) {
    // A single holds every multiple of 2^-24 below 1 exactly, so no rounding can reach 1.
    constexpr float kUnit = 1.0f / 16777216.0f;
    return static_cast<float>(bits >> 40) * kUnit;
}

std::uint64_t SystemRandom::Next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}
