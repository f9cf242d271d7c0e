/*
 * Before Script, every call goes to generator_. After it, draws come from script_ at next_ and
 * re-seeds are dropped, while draws_ counts both kinds.
 */
#include "web/testing/ScriptedWindowRandom.h"

#include <stdexcept>
#include <utility>

void ScriptedWindowRandom::Reseed() {
    if (!scripted_)
        generator_.Reseed();
}

float ScriptedWindowRandom::RandomUnit() {
    if (!scripted_) {
        ++draws_;
        return generator_.RandomUnit();
    }
    if (next_ >= script_.size())
        throw std::logic_error("more draws asked for than were scripted");
    ++draws_;
    return script_[next_++];
}

void ScriptedWindowRandom::Script(std::vector<float> draws) {
    scripted_ = true;
    script_ = std::move(draws);
    next_ = 0;
}
