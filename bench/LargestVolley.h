#pragma once

// The workload of the re-seeding benchmarks, the desktop one and the page's: the largest volley
// that completes under Random attack with jamming, made with the program's generator with every
// draw lifted above 0.5 so that every missile survives the attack and hits through the jamming.
// Each volley makes all kLargestVolleyDraws draws, each after its own re-seed from the clock.

#include "missiles/core/ResolveVolley.h"
#include "missiles/core/SelectionCodes.h"
#include "shell/core/SystemRandom.h"

inline constexpr int kLargestVolleyDraws = 2 * 32766;

class EveryMissileHits final : public RandomSource {
public:
    void Reseed() override { random_.Reseed(); }
    float RandomUnit() override { return Lift(random_.RandomUnit()); }
    void ReseedAndDraw(std::span<float> draws) override {
        random_.ReseedAndDraw(draws);
        for (float& draw : draws)
            draw = Lift(draw);
    }

private:
    static float Lift(float draw) { return 0.75f + 0.25f * draw; }

    SystemRandom random_;
};

// The hits of one largest volley.
inline Int16 ResolveLargestVolley(RandomSource& random) {
    return ResolveVolley("32766", Attack::Random, Jamming::KarvstaMasters, Missile::ShortRange,
                         random);
}
