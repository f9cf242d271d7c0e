/*
 * Checks that RecordingRandom passes draws through from the source it wraps and logs each value
 * with whether a re-seed came before it. A run drawn through ReseedAndDraw is logged the same way
 * as single draws. A run that throws partway keeps what it drew.
 */
#include "shell/core/RecordingRandom.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<float> Values(const RecordingRandom& recording) {
    std::vector<float> values;
    for (const RecordedDraw& draw : recording.draws())
        values.push_back(draw.value);
    return values;
}

TEST(RecordingRandom, keeps_a_run_as_it_keeps_single_draws) {
    ScriptedRandom script({0.1f, 0.2f, 0.3f, 0.4f});
    RecordingRandom recording(script);
    std::array<float, 3> run{};
    recording.ReseedAndDraw(run);
    recording.RandomUnit(); // without a re-seed
    // In the call log, R is a re-seed and D a draw: the run makes three re-seed and draw pairs,
    // then the single draw adds a bare D.
    EXPECT_EQ(script.calls(), "RDRDRDD");
    EXPECT_EQ(run, (std::array{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(Values(recording), (std::vector{0.1f, 0.2f, 0.3f, 0.4f}));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(recording.draws()[i].reseeded, i < 3) << "draw " << i;
}

TEST(RecordingRandom, a_run_that_fails_partway_keeps_the_draws_made) {
    ScriptedRandom script({0.0f, 0.5f});
    RecordingRandom recording(script);
    std::array<float, 4> run{};
    // Only two values are scripted for a four-draw run, so the third draw throws.
    EXPECT_THROW(recording.ReseedAndDraw(run), ScriptOverrun);
    EXPECT_EQ(Values(recording), (std::vector{0.0f, 0.5f}));
}

} // namespace
