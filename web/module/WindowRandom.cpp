/*
 * Wraps a generator built from BrowserRandom and can switch to a script. Script hands out the
 * given draws in order and keeps re-seeds from reaching the generator, and Release returns to the
 * generator. Draws and re-seeds are counted either way.
 */
#include "web/module/WindowRandom.h"

#include "web/module/BrowserRandom.h"

#include <stdexcept>
#include <utility>

WindowRandom::WindowRandom() : generator_(BrowserRandom()) {}

void WindowRandom::Reseed() {
    ++reseeds_;
    if (!scripted_)
        generator_.Reseed();
}

float WindowRandom::RandomUnit() {
    if (!scripted_) {
        ++draws_;
        return generator_.RandomUnit();
    }
    if (next_ >= script_.size())
        throw std::logic_error("more draws asked for than were scripted");
    ++draws_;
    return script_[next_++];
}

void WindowRandom::Script(std::vector<float> draws) {
    scripted_ = true;
    script_ = std::move(draws);
    next_ = 0;
}

void WindowRandom::Release() {
    scripted_ = false;
    script_.clear();
    next_ = 0;
}
