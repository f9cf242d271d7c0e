#pragma once

#include "shell/core/RandomSource.h"

#include <array>
#include <cstdint>
#include <functional>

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

    // Reads the monotonic clock in nanoseconds.
    static std::uint64_t SteadyNanoseconds();

    // The draw made from 64 random bits: their top 24 bits times 2^-24, from 0 for all zeros up
    // to 1 - 2^-24 for all ones.
    static float UnitFromBits(std::uint64_t bits);

private:
    std::uint64_t Next();

    std::array<std::uint64_t, 4> state_{};
    Clock clock_;
};
