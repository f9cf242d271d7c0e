#pragma once

// Where a calculation takes its random numbers from. The programs use one SystemRandom each;
// tests hand in a scripted source to fix every draw and count the re-seeds.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Mixes the clock into the generator's state, without restarting a fixed sequence.
    virtual void Reseed() = 0;

    // The next value, a single uniformly distributed over [0, 1): 0 can occur, 1 never does.
    virtual float RandomUnit() = 0;

protected:
    RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;
};
