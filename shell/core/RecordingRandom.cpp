#include "shell/core/RecordingRandom.h"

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

void RecordingRandom::Clear() {
    draws_.clear();
    reseeded_ = false;
}
