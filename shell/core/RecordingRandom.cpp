#include "shell/core/RecordingRandom.h"

#include <algorithm>

void RecordingRandom::Reseed() {
    source_.Reseed();
    reseeded_ = true;
}

float RecordingRandom::RandomUnit() {
    const float value = source_.RandomUnit();
    draws_.push_back({value, reseeded_});
    reseeded_ = false;
    return value;
}

void RecordingRandom::ReseedAndDraw(std::span<float> draws) {
    // No draw is negative: should the source fail partway, the draws it made are those before
    // the first element still negative, and they are kept as the per-draw calls would keep them.
    std::fill(draws.begin(), draws.end(), -1.0f);
    const auto keep = [&] {
        for (const float value : draws) {
            if (value < 0)
                break;
            draws_.push_back({value, true});
        }
        reseeded_ = false;
    };
    try {
        source_.ReseedAndDraw(draws);
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

void RecordingRandom::Clear() {
    draws_.clear();
    reseeded_ = false;
}
