#pragma once

#include "shell/core/RandomSource.h"
#include "shell/core/SystemRandom.h"

// The random source of one window of the page. Each window owns one, as each desktop program
// owns its generator: SystemRandom, which under Emscripten starts from the browser's
// crypto.getRandomValues and re-seeds from performance.now(). The test build of the module
// binds ScriptedWindowRandom (web/testing) under the same name instead.
class WindowRandom final : public RandomSource {
public:
    void Reseed() override { generator_.Reseed(); }
    float RandomUnit() override { return generator_.RandomUnit(); }
    void ReseedAndDraw(std::span<float> draws) override { generator_.ReseedAndDraw(draws); }

private:
    SystemRandom generator_;
};
