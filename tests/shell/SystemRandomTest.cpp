#include "shell/core/SystemRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

std::uint64_t StoppedClock() {
    return 1'000'000;
}
std::uint64_t OtherStoppedClock() {
    return 1'000'001;
}

TEST(SystemRandom, UnitSpansZeroUpToBelowOne) {
    EXPECT_EQ(SystemRandom::UnitFromBits(0), 0.0f);
    EXPECT_EQ(SystemRandom::UnitFromBits(~std::uint64_t{0}), 1.0f - 1.0f / 16777216.0f);
    EXPECT_EQ(SystemRandom::UnitFromBits(std::uint64_t{1} << 63), 0.5f);
}

TEST(SystemRandom, DrawsStayInTheUnitInterval) {
    SystemRandom random;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 1'000'000; ++i) {
        const float r = random.RandomUnit();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
}

TEST(SystemRandom, ReseedsWithinOneClockTickDoNotRepeat) {
    SystemRandom random(42, &StoppedClock);
    std::set<float> seen;
    for (int i = 0; i < 10; ++i) {
        random.Reseed();
        seen.insert(random.RandomUnit());
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(SystemRandom, ReseedMixesInTheClockWithoutRestarting) {
    SystemRandom a(7, &StoppedClock);
    SystemRandom b(7, &StoppedClock);
    SystemRandom otherClock(7, &OtherStoppedClock);
    SystemRandom otherState(8, &StoppedClock);
    for (SystemRandom* random : {&a, &b, &otherClock, &otherState})
        random->Reseed();
    const float draw = a.RandomUnit();
    EXPECT_EQ(b.RandomUnit(), draw);
    EXPECT_NE(otherClock.RandomUnit(), draw);
    EXPECT_NE(otherState.RandomUnit(), draw);
}

TEST(SystemRandom, TwoReseedsInOneTickDoNotCancel) {
    SystemRandom twice(3, &StoppedClock);
    SystemRandom never(3, &StoppedClock);
    twice.Reseed();
    twice.Reseed();
    EXPECT_NE(twice.RandomUnit(), never.RandomUnit());
}

TEST(SystemRandom, EachProgramStartsElsewhere) {
    SystemRandom first;
    SystemRandom second;
    int same = 0;
    for (int i = 0; i < 8; ++i)
        same += first.RandomUnit() == second.RandomUnit() ? 1 : 0;
    EXPECT_LT(same, 8);
}

} // namespace
