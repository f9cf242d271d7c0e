// A press in one line for a chat: the window's title, the inputs as the window shows them, the
// result as a screen reader hears it, and the dice.
#include "shell/form/ChatLine.h"
#include "missiles/form/MissilesTool.h"
#include "nuclear/form/NuclearTool.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

PressInputs Missiles(std::string count, Int16 attack, Int16 jamming, Int16 type) {
    return PressInputs(kMissilesTool.inputs, {std::move(count), attack, jamming, type});
}

TEST(ChatLine, names_the_inputs_by_their_captions_and_cuts_the_dice) {
    ScriptedRandom random({0.6f, 16706740 / 16777216.0f, 6711 / 16777216.0f});
    const PressInputs inputs = Missiles("3 missiles", 2, 0, 1);
    const PressRecord record = Press(kMissilesTool, inputs, random);
    EXPECT_EQ(ChatLine(kMissilesTool, inputs, record, 7),
              "Jamming #7 · 3 missiles, Random, None, Short Range → Number of Hits 2 · dice 0.60 "
              "0.99 0.0004");
}

// A draw (k / 2^24 from the generator) shows as the first of its own digits, as its JSON line
// holds them: never 1.00, and never 0.00 unless it is 0.
TEST(ChatLine, shows_a_draw_by_its_first_digits) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0.00"},        {8388608, "0.50"}, {16706740, "0.99"}, // 0.99579…
        {16777215, "0.99"}, {6711, "0.0004"},  {166, "0.000009"},  // 0.0000098…
        {1, "0.00000005"},
    };
    for (const auto& [k, shown] : cases)
        EXPECT_EQ(ShownDraw(static_cast<float>(k) / 16777216.0f), shown) << k;
}

// What no menu entry chooses reads as not chosen, with the rules it follows.
TEST(ChatLine, names_a_setting_nobody_chose_as_such) {
    EXPECT_EQ(ShownInputs(kMissilesTool, Missiles("4", 0, 0, 0)),
              (std::vector<std::string>{"4", "no attack mode chosen (counted as Normal)", "None",
                                        "no missile type chosen (counted as Reflex)"}));
    EXPECT_EQ(ShownInputs(kMissilesTool, Missiles("4", 7, 9, 4)),
              (std::vector<std::string>{"4", "attack mode 7 (counted as Normal)",
                                        "jamming 9 (counted as Karvsta Masters)", "Reflex"}));
}

TEST(ChatLine, gives_the_message_or_the_error_instead_of_a_result) {
    ScriptedRandom none({0.5f});
    const PressInputs noRange(kNuclearTool.inputs, {std::string("1"), std::string(""), Int16{0}});
    EXPECT_EQ(ChatLine(kNuclearTool, noRange, Press(kNuclearTool, noRange, none), std::nullopt),
              "Nuclear Weapons · 1, , Space → You must enter a range · dice 0.50");
    ScriptedRandom nothing;
    const PressInputs tooMany = Missiles("32768", 0, 0, 0);
    EXPECT_EQ(ChatLine(kMissilesTool, tooMany, Press(kMissilesTool, tooMany, nothing), 1),
              "Jamming #1 · 32768, no attack mode chosen (counted as Normal), None, no missile "
              "type chosen (counted as Reflex) → A number is too large for this calculation. · "
              "no dice");
}

} // namespace
