#pragma once

#include "shell/core/RandomSource.h"
#include "shell/core/SystemRandom.h"

#include <cstddef>
#include <vector>

// A window's random source in the test build of the module: the window's generator until a
// browser test scripts the draws, to drive a window through the same values as a core test.
// Scripted draws never fall back to the generator: asking for one more than scripted throws
// std::logic_error.
class ScriptedWindowRandom final : public RandomSource {
public:
    void Reseed() override;
    float RandomUnit() override;

    // From now on hands out these draws in order; re-seeds do nothing.
    void Script(std::vector<float> draws);

    // Draws since the window was created, scripted or not.
    std::size_t draws() const { return draws_; }

private:
    SystemRandom generator_;
    bool scripted_ = false;
    std::vector<float> script_;
    std::size_t next_ = 0;
    std::size_t draws_ = 0;
};
