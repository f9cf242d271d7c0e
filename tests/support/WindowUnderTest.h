#pragma once

#include "tests/support/ScriptedRandom.h"

#include <memory>

// A window under test and the scripted source it draws from, made fresh for each test. The
// window goes before the source that it draws from.
template <typename Window> struct WindowUnderTest {
    std::unique_ptr<ScriptedRandom> random;
    std::unique_ptr<Window> window;

    // A new window from makeWindow(source), drawing from a new source with no draws scripted.
    template <typename Make> void make(const Make& makeWindow) {
        reset();
        random = std::make_unique<ScriptedRandom>();
        window = makeWindow(*random);
    }

    void reset() {
        window.reset();
        random.reset();
    }
};
