#pragma once

#include "shell/core/RandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A calculation asked for more draws than its test scripted.
class ScriptOverrun : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Hands out the given draws in order and records every call, so that a test fixes each random
// value and checks how many draws and re-seeds a calculation made, and in which order. Asking for
// one draw too many throws ScriptOverrun and sets overrun(): the test fails loudly instead of
// reading a made-up value.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> draws = {}) : draws_(std::move(draws)) {}

    void Reseed() override {
        ++reseeds_;
        calls_ += 'R';
    }

    float RandomUnit() override {
        if (drawn_ >= draws_.size()) {
            overrun_ = true;
            throw ScriptOverrun("the calculation asked for draw " + std::to_string(drawn_ + 1) +
                                " but only " + std::to_string(draws_.size()) + " were scripted");
        }
        calls_ += 'D';
        return draws_[drawn_++];
    }

    // Adds draws behind those not yet handed out.
    void Append(const std::vector<float>& more) {
        draws_.insert(draws_.end(), more.begin(), more.end());
    }

    std::size_t reseeds() const { return reseeds_; }
    std::size_t draws() const { return drawn_; }
    std::size_t remaining() const { return draws_.size() - drawn_; }
    bool overrun() const { return overrun_; }
    // Every call in order: 'R' for a re-seed, 'D' for a draw.
    const std::string& calls() const { return calls_; }

private:
    std::vector<float> draws_;
    std::size_t drawn_ = 0;
    std::size_t reseeds_ = 0;
    bool overrun_ = false;
    std::string calls_;
};
