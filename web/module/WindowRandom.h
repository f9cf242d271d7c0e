#pragma once

#include "shell/core/RandomSource.h"
#include "shell/core/SystemRandom.h"

#include <cstddef>
#include <vector>

// The random source of one window of the page. Each window owns one, as each desktop program
// owns its generator. Normally it draws from BrowserRandom(); a browser test may script the
// draws instead, to drive a window through the same values as a core test. Scripted draws never
// fall back to the generator: asking for one more than scripted throws ScriptExhausted.
class WindowRandom final : public RandomSource {
public:
    WindowRandom();

    void Reseed() override;
    float RandomUnit() override;

    // From now on hands out these draws in order; re-seeds only count.
    void Script(std::vector<float> draws);
    // Back to the browser's generator.
    void Release();

    // Re-seeds and draws since the window was created, scripted or not.
    std::size_t reseeds() const { return reseeds_; }
    std::size_t draws() const { return draws_; }

private:
    SystemRandom generator_;
    bool scripted_ = false;
    std::vector<float> script_;
    std::size_t next_ = 0;
    std::size_t reseeds_ = 0;
    std::size_t draws_ = 0;
};
