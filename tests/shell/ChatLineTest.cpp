// A press in one line for a chat: the window's title, the inputs as the window shows them, the
// result as a screen reader hears it, and the dice.
#include "missiles/form/MissilesTool.h"
#include "nuclear/form/NuclearTool.h"
#include "shell/form/ChatLine.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PressInputs Missiles(std::string count, Int16 attack, Int16 jamming, Int16 type) {
    return PressInputs(kMissilesTool.inputs, {std::move(count), attack, jamming, type});
}

TEST(ChatLine, names_the_inputs_by_their_captions_and_rounds_the_dice) {
    ScriptedRandom random({0.6f, 0.995f, 0.004f});
    const PressInputs inputs = Missiles("3 missiles", 2, 0, 1);
    const PressRecord record = Press(kMissilesTool, inputs, random);
    EXPECT_EQ(ChatLine(kMissilesTool, inputs, record, 7),
              "Jamming #7 · 3 missiles, Random, None, Short Range → Number of Hits 2 · dice 0.60 "
              "1.00 0.00");
}

TEST(ChatLine, gives_the_message_or_the_error_instead_of_a_result) {
    ScriptedRandom none({0.5f});
    const PressInputs noRange(kNuclearTool.inputs, {std::string("1"), std::string(""), Int16{0}});
    EXPECT_EQ(ChatLine(kNuclearTool, noRange, Press(kNuclearTool, noRange, none), std::nullopt),
              "Nuclear Weapons · 1, , Space → You must enter a range · dice 0.50");
    ScriptedRandom nothing;
    const PressInputs tooMany = Missiles("32768", 0, 0, 0);
    EXPECT_EQ(ChatLine(kMissilesTool, tooMany, Press(kMissilesTool, tooMany, nothing), 1),
              "Jamming #1 · 32768, Normal, None, Reflex → A number is too large for this "
              "calculation. · no dice");
}

} // namespace
