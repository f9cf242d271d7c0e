#pragma once

#include <span>

// Where a calculation takes its random numbers from. The programs use one SystemRandom each;
// tests hand in a scripted source to fix every draw and count the re-seeds.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Mixes the clock into the generator's state, without restarting a fixed sequence.
    virtual void Reseed() = 0;

    // The next value, a single uniformly distributed over [0, 1): 0 can occur, 1 never does.
    virtual float RandomUnit() = 0;

    // Fills draws in order, each element as a Reseed followed by a RandomUnit would: the same
    // values and the same re-seeds as that loop, which is what this does unless a source can do
    // it faster. Should it throw, the elements before the failed draw hold their draws.
    virtual void ReseedAndDraw(std::span<float> draws) {
        for (float& draw : draws) {
            Reseed();
            draw = RandomUnit();
        }
    }

protected:
    RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;
};
