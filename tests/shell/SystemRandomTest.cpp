/*
 * Checks SystemRandom, which gives floats in [0, 1) and re-seeds by mixing a clock reading into
 * its running state. Stopped clocks passed to the constructor show that re-seeds within one tick
 * still change the stream, and that two re-seeds do not cancel. Reproducible gives a seeded
 * generator whose clock moves between re-seeds, so its runs repeat exactly. ReseedAndDraw over a
 * span must match one re-seed and one draw per element.
 */
#include "shell/core/SystemRandom.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace {

std::uint64_t StoppedClock() {
    return 1'000'000;
}
std::uint64_t OtherStoppedClock() {
    return 1'000'001;
}

TEST(SystemRandom, unit_spans_zero_up_to_below_one) {
    EXPECT_EQ(SystemRandom::UnitFromBits(0), 0.0f);
    // The highest input gives 1 - 2^-24 (16777216 is 2^24), the largest float below 1, and the top
    // bit alone gives 0.5.
    EXPECT_EQ(SystemRandom::UnitFromBits(~std::uint64_t{0}), 1.0f - 1.0f / 16777216.0f);
    EXPECT_EQ(SystemRandom::UnitFromBits(std::uint64_t{1} << 63), 0.5f);
}

TEST(SystemRandom, draws_stay_in_the_unit_interval) {
    SystemRandom random;
    float lowest = 1.0f;
    float highest = 0.0f;
    // A million draws must come within 1e-4 of both ends. These checks test the range only, not
    // how evenly draws spread.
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

TEST(SystemRandom, reseeds_within_one_clock_tick_do_not_repeat) {
    // StoppedClock returns the same tick on every call, so only the state carried between re-seeds
    // can make the ten draws differ.
    SystemRandom random(42, &StoppedClock);
    std::set<float> seen;
    for (int i = 0; i < 10; ++i) {
        random.Reseed();
        seen.insert(random.RandomUnit());
    }
    EXPECT_EQ(seen.size(), 10u);
}

// a and b share state and clock and must agree. Changing the clock reading or the starting state
// alone changes the first draw after Reseed.
TEST(SystemRandom, reseed_mixes_in_the_clock_without_restarting) {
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

// Mixing the same reading twice must not return the state to where it began, as a plain
// exclusive-or of the reading would.
TEST(SystemRandom, two_reseeds_in_one_tick_do_not_cancel) {
    SystemRandom twice(3, &StoppedClock);
    SystemRandom never(3, &StoppedClock);
    twice.Reseed();
    twice.Reseed();
    EXPECT_NE(twice.RandomUnit(), never.RandomUnit());
}

// Re-seeds and draws interleaved as the volley loop makes them.
std::vector<float> ReseededDraws(SystemRandom& random, int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        // Each draw has its own re-seed before it, so the clock is read once per draw.
        random.Reseed();
        draws.push_back(random.RandomUnit());
    }
    return draws;
}

TEST(SystemRandom, reproducible_runs_repeat_draw_for_draw) {
    SystemRandom first = SystemRandom::Reproducible(42);
    SystemRandom again = SystemRandom::Reproducible(42);
    SystemRandom otherSeed = SystemRandom::Reproducible(43);
    const std::vector<float> draws = ReseededDraws(first, 100);
    EXPECT_EQ(ReseededDraws(again, 100), draws);
    EXPECT_NE(ReseededDraws(otherSeed, 100), draws);
    // The last check also needs all 100 draws from one seed to be distinct.
    EXPECT_EQ(std::set<float>(draws.begin(), draws.end()).size(), draws.size());
}

TEST(SystemRandom, a_run_of_draws_is_a_reseed_and_a_draw_at_a_time) {
    // Runs shorter than, as long as, and longer than one reading ahead of the clock, and the
    // draw after each run, which shows the clock was read exactly once a draw.
    for (const std::size_t size :
         {std::size_t{1}, SystemRandom::kReadAhead, SystemRandom::kReadAhead + 1,
          3 * SystemRandom::kReadAhead + 5}) {
        SystemRandom oneAtATime = SystemRandom::Reproducible(7);
        SystemRandom inRuns = SystemRandom::Reproducible(7);
        std::vector<float> draws(size);
        // The single draw after the run shows the run left the generator where size separate
        // re-seeds and draws would.
        inRuns.ReseedAndDraw(draws);
        draws.push_back(ReseededDraws(inRuns, 1).front());
        EXPECT_EQ(draws, ReseededDraws(oneAtATime, size + 1)) << size << " draws";
    }
}

TEST(SystemRandom, reproducible_clock_moves_on_between_reseeds) {
    // A clock standing still would give the same draws as the seed alone with a fixed clock.
    SystemRandom ticking = SystemRandom::Reproducible(5);
    SystemRandom standing(5, [] { return std::uint64_t{0}; });
    const std::vector<float> draws = ReseededDraws(ticking, 3);
    const std::vector<float> still = ReseededDraws(standing, 3);
    // Reproducible's clock also reads 0 first, so the first draws match and only later ones can
    // differ.
    EXPECT_EQ(draws.front(), still.front()); // both clocks read 0 first
    EXPECT_NE(draws, still);
}

TEST(SystemRandom, each_program_starts_elsewhere) {
    SystemRandom first;
    SystemRandom second;
    int same = 0;
    for (int i = 0; i < 8; ++i)
        same += first.RandomUnit() == second.RandomUnit() ? 1 : 0;
    EXPECT_LT(same, 8);
}

} // namespace
