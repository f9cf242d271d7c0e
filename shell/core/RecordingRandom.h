#pragma once

#include "shell/core/RandomSource.h"

#include <vector>

// One draw as a calculation made it: the value handed out, and whether a Reseed came right
// before it.
struct RecordedDraw {
    float value = 0;
    bool reseeded = false;
};

// Passes every re-seed and draw on to another source and keeps the draws in order, so that a
// result can show each die it rolled and be replayed through the same calculation.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(RandomSource& source) : source_(source) {}

    void Reseed() override;
    float RandomUnit() override;
    // Passes the run on whole, so the source can make it as fast as it makes runs.
    void ReseedAndDraw(std::span<float> draws) override;

    // The draws since construction or the last Clear, oldest first.
    const std::vector<RecordedDraw>& draws() const { return draws_; }

    // Forgets the draws, and a re-seed not yet followed by a draw; the source is untouched.
    void Clear();

private:
    RandomSource& source_;
    std::vector<RecordedDraw> draws_;
    bool reseeded_ = false;
};
