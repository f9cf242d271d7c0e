#pragma once

#include "shell/core/RandomSource.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace system_random_detail {

// SplitMix64's output function: spreads every bit of x over the whole word.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

inline constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

} // namespace system_random_detail

// The program's random generator: xoshiro256** (Blackman and Vigna), a fast generator with a
// period of 2^256 - 1 that passes the usual statistical batteries, re-seeded from the monotonic
// clock.
class SystemRandom final : public RandomSource {
public:
    // A clock reading in nanoseconds; any function that only ever grows or stands still will do.
    using Clock = std::function<std::uint64_t()>;

    // Starts from the operating system's entropy and the monotonic clock.
    SystemRandom();
    // Starts from a fixed seed and reads the given clock; for tests and the generator battery.
    SystemRandom(std::uint64_t seed, Clock clock);

    // The same generator made to repeat: it starts from seed, and its re-seeds read a clock that
    // shows 0 at the first reading and one microsecond more at each one after, as if exactly a
    // microsecond passed between two re-seeds. The same seed and the same calls give the same
    // draws on every machine and in every run.
    static SystemRandom Reproducible(std::uint64_t seed);

    // Adds a strong mix of the clock reading to the state: re-seeds within one clock tick still
    // lead to new states, since the state moves on with every draw, and never cancel out.
    void Reseed() override;

    // The top 24 bits of the next output as a multiple of 2^-24: every single k / 2^24 for
    // k = 0 .. 2^24 - 1 is equally likely, 0 included; 1 cannot occur.
    float RandomUnit() override;

    // As that loop would, but the clock is read for a run of up to kReadAhead draws before the
    // run is drawn: the same readings in the same order, each taken at most a run's reading
    // time (a few microseconds) before its draw. A clock read waits for every instruction
    // before it to finish, so reading between draws would make each draw wait for the last one's
    // arithmetic; read in a row, the readings only wait for each other, and the draws then
    // overlap.
    void ReseedAndDraw(std::span<float> draws) override;
    static constexpr std::size_t kReadAhead = 64;

    // Reads the monotonic clock in nanoseconds.
    static std::uint64_t SteadyNanoseconds();

    // The draw made from 64 random bits: their top 24 bits times 2^-24, from 0 for all zeros up
    // to 1 - 2^-24 for all ones.
    static float UnitFromBits(std::uint64_t bits);

private:
    std::uint64_t Next();
    void MixIn(std::uint64_t reading);
    std::uint64_t ReadClock() { return clock_ ? clock_() : SteadyNanoseconds(); }

    std::array<std::uint64_t, 4> state_{};
    // Empty for the monotonic clock, which is then read directly: the volley loops re-seed once
    // a draw, and a call through std::function costs a tenth of a clock read.
    Clock clock_;
};

// The draw and the re-seed are inline: the volley loops make one of each per missile, and a
// caller that holds a SystemRandom itself (the benchmarks, the generator battery) then makes no
// call but the clock's.

inline void SystemRandom::Reseed() {
    MixIn(ReadClock());
}

inline void SystemRandom::MixIn(std::uint64_t reading) {
    using namespace system_random_detail;
    // The next output is a bijection of the second word alone, so the mixed reading goes there
    // and changes the very next draw. Adding, not xor-ing, keeps two re-seeds in one clock tick
    // from cancelling each other out.
    state_[1] += Mix(reading + kGolden);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = kGolden; // the one state xoshiro can never leave
}

inline void SystemRandom::ReseedAndDraw(std::span<float> draws) {
    std::array<std::uint64_t, kReadAhead> readings;
    while (!draws.empty()) {
        const std::span<float> run = draws.first(std::min(draws.size(), kReadAhead));
        for (std::size_t i = 0; i < run.size(); ++i)
            readings[i] = ReadClock();
        for (std::size_t i = 0; i < run.size(); ++i) {
            MixIn(readings[i]);
            run[i] = RandomUnit();
        }
        draws = draws.subspan(run.size());
    }
}

inline float SystemRandom::RandomUnit() {
    return UnitFromBits(Next());
}

inline float SystemRandom::UnitFromBits(std::uint64_t bits) {
    // A single holds every multiple of 2^-24 below 1 exactly, so no rounding can reach 1.
    constexpr float kUnit = 1.0f / 16777216.0f;
    return static_cast<float>(bits >> 40) * kUnit;
}

inline std::uint64_t SystemRandom::Next() {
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
