// --seed makes a run repeat byte for byte and names its seed in every JSON result; without it
// the draws are the windows' own, different at every run.
#include "tests/referee/RefereeRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Each seeded command uses seed 42; the last two rows differ only by --json, so both the text and
// the JSON output are held to the same bytes.
const std::vector<Args> kSeededRuns = {
    {"missiles", "30", "--attack", "random", "--jamming", "tessin", "--times", "10", "--seed",
     "42"},
    {"nuclear", "1", "100", "--location", "atmosphere", "--times", "10", "--seed", "42"},
    {"rodazod", "--times", "3", "--seed", "42"},
    {"rodazod", "--times", "3", "--seed", "42", "--json"},
};

TEST(Seed, the_same_command_gives_the_same_bytes) {
    for (const Args& args : kSeededRuns) {
        const RefereeRun first = RunWith(args);
        // ASSERT returns from the whole test, so a failing command stops the loop before any later
        // row runs.
        ASSERT_EQ(first.status, 0) << first.err;
        // The second run must match the first byte for byte; the command's first word names the
        // row on failure.
        EXPECT_EQ(RunWith(args).out, first.out) << args.front();
    }
}

TEST(Seed, another_seed_gives_other_draws) {
    const RefereeRun one = RunWith({"rodazod", "--times", "3", "--seed", "1"});
    const RefereeRun two = RunWith({"rodazod", "--times", "3", "--seed", "2"});
    EXPECT_NE(one.out, two.out);
}

TEST(Seed, every_result_names_its_seed) {
    // 18446744073709551615 is the largest unsigned 64-bit value; each JSON line must give it back
    // exactly as typed.
    for (const rapidjson::Document& line : RunWith({"nuclear", "1", "100", "--json", "--times", "3",
                                                    "--seed", "18446744073709551615"})
                                               .JsonLines())
        EXPECT_EQ(Text(line["seed"]), "18446744073709551615");
    // Without --seed, every line's seed field is null.
    for (const rapidjson::Document& line : RunWith({"nuclear", "1", "100", "--json"}).JsonLines())
        EXPECT_TRUE(line["seed"].IsNull());
}

TEST(Seed, without_a_seed_every_run_draws_afresh) {
    const Args args{"rodazod", "--times", "3", "--json"};
    EXPECT_NE(RunWith(args).out, RunWith(args).out);
}

} // namespace
