// A JSON result holds every draw that made it: fed back through the core by a scripted source,
// the draws give the same result with the same re-seeds.
#include "missiles/core/ResolveVolley.h"
#include "nuclear/core/PressCalculate.h"
#include "rodazod/core/RollVariant.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/MessageTexts.h"
#include "shell/core/NumberText.h"
#include "tests/referee/RefereeRun.h"
#include "tests/rodazod/RecordingSink.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using rapidjson::Value;

// The draws of a result as a script, and the re-seeds and draws they were made with ("RDD...").
struct Replay {
    // The recorded draw values, narrowed to float, in the order the line lists them; the scripted
    // source hands them back in that order.
    std::vector<float> draws;
    // One "D" per draw, with an "R" before it when the draw was marked reseeded; for example,
    // draws marked false then true give "DRD".
    std::string calls;
};

// Reads the line's "draws" array in order, so the script and the expected call pattern stay
// aligned draw for draw.
Replay ReplayOf(const Value& result) {
    Replay replay;
    for (const Value& draw : result["draws"].GetArray()) {
        replay.draws.push_back(static_cast<float>(draw["value"].GetDouble()));
        replay.calls += draw["reseeded"].GetBool() ? "RD" : "D";
    }
    return replay;
}

// Every result line of a run, checked by replay(line, script); the run must have succeeded.
template <typename ReplayOne>
void ReplayEach(const std::vector<std::string>& args, std::size_t results, ReplayOne replay) {
    const RefereeRun run = RunWith(args);
    // A failed run stops the whole check here, so no line of it is replayed.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<rapidjson::Document> lines = run.JsonLines();
    // Each call below passes the same count as its --times argument, so every press must produce
    // exactly one line.
    ASSERT_EQ(lines.size(), results);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Value& line = lines[i];
        SCOPED_TRACE(run.Lines()[i]);
        // Result lines are numbered from 1 in the order printed, so the i-th line carries index i
        // + 1.
        EXPECT_EQ(line["index"].GetUint64(), i + 1);
        const Replay recorded = ReplayOf(line);
        ScriptedRandom script(recorded.draws);
        // Cleared before each replay so that no float flag left by the previous line or by the run
        // itself reaches this core call.
        ClearFloatFlags();
        replay(line, script);
        // The core must re-seed at the same points, and it must use every recorded draw: a replay
        // that used fewer would leave remaining above zero.
        EXPECT_EQ(script.calls(), recorded.calls);
        EXPECT_EQ(script.remaining(), 0u);
    }
}

// An input of a line that is a code.
Int16 Code(const Value& value) {
    // JSON integers are read as int and narrowed to the Int16 codes the core takes.
    return static_cast<Int16>(value.GetInt());
}

void ReplayVolley(const Value& line, ScriptedRandom& script) {
    const Value& inputs = line["inputs"];
    // The breakdown is used instead of the hit count alone so that the line's intermediate steps
    // can be compared too.
    const VolleyBreakdown volley =
        BreakDownVolley(Text(inputs["count"]), Code(inputs["attack"]), Code(inputs["jamming"]),
                        Code(inputs["type"]), script);
    EXPECT_EQ(Text(line["result"]), IntegerText(volley.hits));
    EXPECT_EQ(line["steps"]["came_through"].GetInt(), volley.reachedTarget);
    // The stored double is narrowed back to float before comparing, since the breakdown holds the
    // chance as a float.
    EXPECT_EQ(static_cast<float>(line["steps"]["jamming_chance"].GetDouble()),
              volley.jammingChance);
}

TEST(Replay, volleys_come_back_hit_for_hit) {
    ReplayEach({"missiles", "12", "--attack", "random", "--jamming", "meridian", "--type", "medium",
                "--json", "--times", "20"},
               20, ReplayVolley);
    // A count given with trailing words and a fixed seed must replay the same way as the unseeded
    // run above.
    ReplayEach({"missiles", "40 missiles", "--jamming", "halvor", "--json", "--times", "5",
                "--seed", "11"},
               5, ReplayVolley);
}

TEST(Replay, blasts_come_back_with_their_factor) {
    ReplayEach({"nuclear", "20", "1000", "--location", "atmosphere", "--json", "--times", "20"}, 20,
               [](const Value& line, ScriptedRandom& script) {
                   const Value& inputs = line["inputs"];
                   const CalculateOutcome outcome =
                       PressCalculate(Text(inputs["yield"]), Text(inputs["range"]),
                                      Code(inputs["location"]), script);
                   EXPECT_EQ(Text(line["result"]), outcome.text);
                   EXPECT_EQ(line["steps"]["factor"].GetInt(), outcome.breakdown.factor);
               });
}

TEST(Replay, variants_come_back_field_for_field) {
    ReplayEach({"rodazod", "--json", "--times", "20"}, 20,
               [](const Value& line, ScriptedRandom& script) {
                   RecordingSink fields;
                   // The sink records every field the variant writes, and the map comparison
                   // checks both the field names and their texts.
                   RollVariant(script, fields);
                   std::map<std::string, std::string> result;
                   for (const auto& field : line["result"].GetObject())
                       result.emplace(Text(field.name), Text(field.value));
                   EXPECT_EQ(result, fields.fields());
               });
}

TEST(Replay, a_failed_result_keeps_the_draws_made_before_its_error) {
    // 32767 is the largest Int16 count. The run must fail with the overflow message and still
    // print one line.
    const RefereeRun run = RunWith({"missiles", "32767", "--attack", "random", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(kOverflowMessage) + "\n");
    const std::vector<rapidjson::Document> lines = run.JsonLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Text(lines[0]["error"]), kOverflowMessage);
    EXPECT_TRUE(lines[0]["result"].IsNull());
    const Replay recorded = ReplayOf(lines[0]);
    // Every draw made before the error is kept, so replaying the same count throws OverflowError
    // after the same sequence of re-seeds and draws.
    ASSERT_EQ(recorded.draws.size(), 32767u);
    ScriptedRandom script(recorded.draws);
    EXPECT_THROW(ResolveVolley("32767", Attack::Random, Jamming::None, Missile::NotChosen, script),
                 OverflowError);
    EXPECT_EQ(script.calls(), recorded.calls);
}

} // namespace
