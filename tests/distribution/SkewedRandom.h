#pragma once

#include "shell/core/RandomSource.h"

#include <algorithm>
#include <cmath>

// A slightly unfair generator, to show that each distribution check can fail: it takes the
// draws of another source and moves the lowest hundredth of them up to the top hundredth
// (u -> u + 0.99 for u < 0.01). Every outcome decided by a draw threshold shifts by one
// percentage point: a die's lowest face loses 0.01 of chance to its highest, the arm shield's
// "Yes" gains 0.01, each missile's chance to hit gains 0.01.
class SkewedRandom final : public RandomSource {
public:
    explicit SkewedRandom(RandomSource& fair) : fair_(fair) {}

    void Reseed() override { fair_.Reseed(); }

    float RandomUnit() override {
        const float draw = fair_.RandomUnit();
        if (draw >= kShare)
            return draw;
        // The sum is formed in double and kept below 1, which a draw can never reach.
        const auto moved = static_cast<float>(static_cast<double>(draw) + (1.0 - kShare));
        return std::min(moved, std::nextafter(1.0f, 0.0f));
    }

    static constexpr float kShare = 0.01f;

private:
    RandomSource& fair_;
};
