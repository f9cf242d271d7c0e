/*
 * Tests RollVariant, the press that resets the sheet and then rolls locations, weapons, head,
 * speed, bonuses, arm shield and equipment in turn. Most tests script a press with PressDice,
 * whose Draws() lists the draws in the order the press asks for them. They change one group of
 * dice and read the last text of each field from a RecordingSink, and Press also requires the
 * script to be used up exactly. The trace tests hand the sink the source, so every re-seed, draw
 * and write is checked in sequence. The last test drives 2000 presses from SystemRandom and checks
 * ranges, distinct equipment and how often a shield comes.
 */
#include "rodazod/core/RollVariant.h"
#include "PressScript.h"
#include "RecordingSink.h"
#include "shell/core/SystemRandom.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs one scripted press and checks that it used up exactly the scripted draws.
RecordingSink Press(const PressDice& dice) {
    ScriptedRandom random(dice.Draws());
    RecordingSink sink;
    RollVariant(random, sink);
    // An overrun means the press asked for more draws than the script holds; together with
    // remaining() at 0 this pins the exact count.
    EXPECT_FALSE(random.overrun());
    EXPECT_EQ(random.remaining(), 0U) << "the press made fewer draws than scripted";
    return sink;
}

// The press writes these resets before its first re-seed or draw, so every trace opens with them:
// nine weapons and three equipment items to None, speed and the five bonuses to 0, the shield to
// No and 0.
const std::string kReset = "[txtWeapon1=None][txtWeapon2=None][txtWeapon3=None][txtWeapon4=None]"
                           "[txtWeapon5=None][txtWeapon6=None][txtWeapon7=None][txtWeapon8=None]"
                           "[txtWeapon9=None][txtEquipment1=None][txtEquipment2=None]"
                           "[txtEquipment3=None][txtSpeed=0][txtHtH=0][txtStrike=0][txtDodge=0]"
                           "[txtParry=0][txtRoll=0][txtShield2=No][txtShield=0]";

// One scripted press and the whole trace it must leave.
struct TraceCase {
    std::string name;
    PressDice dice;
    std::string trace;

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const TraceCase& row, std::ostream* out) { *out << row.name; }
};

class PressTraceTest : public testing::TestWithParam<TraceCase> {};

// Every write, draw ('D') and re-seed ('R') of a press, in order. Outside choose (RDD each) and
// choose2 (R and two draws per roll) that is 27 draws and 21 re-seeds with an arm shield, 25 and
// 19 without.
TEST_P(PressTraceTest, writes_draws_and_reseeds_in_order) {
    const TraceCase& c = GetParam();
    ScriptedRandom random(c.dice.Draws());
    // Given the source, the sink interleaves its R and D calls with the writes.
    RecordingSink sink(&random);

    RollVariant(random, sink);

    EXPECT_EQ(sink.trace(), c.trace);
    EXPECT_EQ(random.remaining(), 0U);
}

// Budget 2 + 2 = 4 allows three weapons; equipment takes 7, then 8 after one rejected 7, then 2
// after rejecting 8 and 7, hence RDD, RDDDD and RDDDDDD; the shield draw 0.9 carries a shield, and
// 4 + 6 gives 300.
PressDice WithShield() {
    PressDice dice;
    dice.locations = {3, 2, 5, 4, 6, 1, 2, 3, 3, 6, 5, 4, 1, 2};
    dice.weaponCount = {2, 2};
    dice.weapons = {2, 7, 12}; // costs 2, 1, 2: the last one leaves the budget at -1
    dice.head = 5;
    dice.speed = {3, 4};
    dice.bonuses = {0.1f, 0.5f, 0.9f, 0.3f, 0.8f};
    dice.shield = 0.9f;
    dice.shieldDice = {4, 6};
    dice.equipment = {7, 7, 8, 8, 7, 2};
    return dice;
}

// A shield draw just below 0.7f gives No with no shield dice drawn; equipment takes 12, then 11
// after a rejected 12, then 10 after rejecting 11 and 12.
PressDice WithoutShield() {
    PressDice dice;
    dice.locations = {1, 6, 6, 1, 1, 6, 6, 1, 1, 1, 1, 6, 6, 6};
    dice.weaponCount = {1, 1};
    dice.weapons = {3, 11};
    dice.head = 2;
    dice.speed = {6, 5};
    dice.bonuses = {0.9f, 0.1f, 0.5f, 0.8f, 0.0f};
    dice.shield = std::nextafter(0.7f, 0.0f);
    dice.equipment = {12, 12, 11, 11, 12, 10};
    return dice;
}

// Each location row reads one or two re-seeded d6 before its write, and the RDRD after the
// thruster is the two d4 of the weapon count. Head is 10 per pip plus 10, so face 3 gives 40, and
// the bare second head roll of 5 rewrites it to 60. Speed is 100 per pip of its two dice, so 3 + 4
// gives 700.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTraceTest,
    testing::Values(
        TraceCase{"with_arm_shield", WithShield(),
                  kReset + "RD[txtHead=40]RDRD[txtShoulders=90]RD[txtArms=60]RD[txtHands=30]"
                           "RDRD[txtULegs=60]RDRD[txtLLegs=90]RDRD[txtMain=230]RDRD[txtPilots=50]"
                           "RD[txtThruster=60]"
                           "RDRD"
                           "RDD[txtWeapon1=Korvane-X Laser Arm]RDD[txtWeapon2=KR-40]"
                           "RDD[txtWeapon3=HBC-70 P-Beam Cannon]"
                           "D[txtHead=60]"
                           "RDRD[txtSpeed=700]"
                           "D[txtHtH=2]D[txtStrike=2]D[txtDodge=3]D[txtParry=3]D[txtRoll=4]"
                           "RD[txtShield2=Yes]RDRD[txtShield=300]"
                           "RDD[txtEquipment1=Night-Vision]RDDDD[txtEquipment2=Audio Pickup]"
                           "RDDDDDD[txtEquipment3=Combat Computer]"},
        TraceCase{"without_arm_shield", WithoutShield(),
                  kReset +
                      "RD[txtHead=20]RDRD[txtShoulders=140]RD[txtArms=30]RD[txtHands=5]"
                      "RDRD[txtULegs=150]RDRD[txtLLegs=50]RDRD[txtMain=140]RDRD[txtPilots=120]"
                      "RD[txtThruster=100]"
                      "RDRD"
                      "RDD[txtWeapon1=Vorrakai P-Beam Cannon]"
                      "RDD[txtWeapon2=MR Missile Launcher Pod/20]"
                      "D[txtHead=30]"
                      "RDRD[txtSpeed=1100]"
                      "D[txtHtH=4]D[txtStrike=1]D[txtDodge=2]D[txtParry=4]D[txtRoll=2]"
                      "RD[txtShield2=No][txtShield=0]"
                      "RDD[txtEquipment1=Laser Targeting]RDDDD[txtEquipment2=Tactical Life Support]"
                      "RDDDDDD[txtEquipment3=Heat/Radiation Shield]"}),
    [](const testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

// Sets every d6 outside weapons and equipment to one face; weapons and equipment keep the
// PressDice defaults.
struct ExtremeCase {
    std::string name;
    int face;
    std::vector<std::pair<std::string, std::string>> fields;

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const ExtremeCase& row, std::ostream* out) { *out << row.name; }
};

class DiceExtremesTest : public testing::TestWithParam<ExtremeCase> {};

TEST_P(DiceExtremesTest, every_die_on_one_face) {
    const ExtremeCase& c = GetParam();
    PressDice dice;
    dice.locations.fill(c.face);
    dice.head = c.face;
    dice.speed = {c.face, c.face};
    // 0.99 carries a shield, so the two shield dice are drawn and must be scripted; a draw below
    // the threshold would leave them unused and Press would fail.
    dice.shield = 0.99f;
    dice.shieldDice = {c.face, c.face};

    const RecordingSink sink = Press(dice);

    for (const auto& [field, text] : c.fields)
        EXPECT_EQ(sink.Text(field), text) << field;
}

// These are the ends of the ranges the random test checks: speed 200 from 1 + 1 and 1200 from 6 +
// 6, shield 140 and 340.
INSTANTIATE_TEST_SUITE_P(Faces, DiceExtremesTest,
                         testing::Values(ExtremeCase{"lowest",
                                                     1,
                                                     {{"txtHead", "20"},
                                                      {"txtShoulders", "40"},
                                                      {"txtArms", "30"},
                                                      {"txtHands", "5"},
                                                      {"txtULegs", "50"},
                                                      {"txtLLegs", "50"},
                                                      {"txtMain", "140"},
                                                      {"txtPilots", "20"},
                                                      {"txtThruster", "50"},
                                                      {"txtSpeed", "200"},
                                                      {"txtShield", "140"}}},
                                         ExtremeCase{"highest",
                                                     6,
                                                     {{"txtHead", "70"},
                                                      {"txtShoulders", "140"},
                                                      {"txtArms", "80"},
                                                      {"txtHands", "30"},
                                                      {"txtULegs", "150"},
                                                      {"txtLLegs", "150"},
                                                      {"txtMain", "240"},
                                                      {"txtPilots", "120"},
                                                      {"txtThruster", "100"},
                                                      {"txtSpeed", "1200"},
                                                      {"txtShield", "340"}}}),
                         [](const testing::TestParamInfo<ExtremeCase>& info) {
                             return info.param.name;
                         });

struct WeaponsCase {
    std::string name;
    std::array<int, 2> count;
    std::vector<int> rolls;
    std::vector<std::string> shown; // txtWeapon1 on; every later field must show "None"

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const WeaponsCase& row, std::ostream* out) { *out << row.name; }
};

class WeaponSlotsTest : public testing::TestWithParam<WeaponsCase> {};

// Press() also fails when a pass draws a weapon after the budget has run out.
TEST_P(WeaponSlotsTest, fill_fields_while_the_budget_lasts) {
    const WeaponsCase& c = GetParam();
    PressDice dice;
    dice.weaponCount = c.count;
    dice.weapons = c.rolls;

    const RecordingSink sink = Press(dice);

    // Slots past the shown weapons must still read None from the reset, up to txtWeapon9.
    for (int slot = 1; slot <= 9; ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        const std::string expected = index < c.shown.size() ? c.shown[index] : "None";
        EXPECT_EQ(sink.Text("txtWeapon" + std::to_string(slot)), expected) << slot;
    }
}

// Going by these rows, the budget is the sum of the two d4 faces, and totals 2 and 12 cost two
// slots. With {1, 2} the budget is 3, two 7s leave 1, and the 2 still comes at -1. Eight one-slot
// weapons use a budget of 8 exactly.
INSTANTIATE_TEST_SUITE_P(
    Budgets, WeaponSlotsTest,
    testing::Values(
        WeaponsCase{"big_gun_takes_both_of_two_slots", {1, 1}, {12}, {"HBC-70 P-Beam Cannon"}},
        WeaponsCase{"big_gun_with_one_slot_left_still_comes",
                    {1, 2},
                    {7, 7, 2},
                    {"KR-40", "KR-40", "Korvane-X Laser Arm"}},
        WeaponsCase{"budget_overdrawn_to_minus_one_draws_no_more",
                    {2, 2},
                    {6, 12, 2},
                    {"Vorrakai Assault Rifle", "HBC-70 P-Beam Cannon", "Korvane-X Laser Arm"}},
        WeaponsCase{"eight_one_slot_weapons_fill_eight_fields",
                    {4, 4},
                    {3, 4, 5, 6, 8, 9, 10, 11},
                    {"Vorrakai P-Beam Cannon", "Triple-Barrel Pulse Lasers",
                     "Vorrakai Impact Cannon", "Vorrakai Assault Rifle",
                     "SR Missile Launcher Pod/12", "SR Missile Launcher Pod/21",
                     "MR Missile Launcher Pod/6", "MR Missile Launcher Pod/20"}}),
    [](const testing::TestParamInfo<WeaponsCase>& info) { return info.param.name; });

struct PickCase {
    std::string name;
    float draw;
    std::string lowTwo; // H-to-H, Parry and Roll: 2 / 3 / 4
    std::string lowOne; // Strike and Dodge: 1 / 2 / 3

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const PickCase& row, std::ostream* out) { *out << row.name; }
};

class BonusPickTest : public testing::TestWithParam<PickCase> {};

// All five bonus draws get the same value, so each row checks both ladders at one draw.
TEST_P(BonusPickTest, splits_at_a_quarter_and_three_quarters) {
    const PickCase& c = GetParam();
    PressDice dice;
    dice.bonuses.fill(c.draw);

    const RecordingSink sink = Press(dice);

    EXPECT_EQ(sink.Text("txtHtH"), c.lowTwo);
    EXPECT_EQ(sink.Text("txtStrike"), c.lowOne);
    EXPECT_EQ(sink.Text("txtDodge"), c.lowOne);
    EXPECT_EQ(sink.Text("txtParry"), c.lowTwo);
    EXPECT_EQ(sink.Text("txtRoll"), c.lowTwo);
}

// A draw below 0.25 is low, from 0.25 up to just below 0.75 is middle, and 0.75 and up is high;
// each nextafter row is the single just under a boundary.
INSTANTIATE_TEST_SUITE_P(
    Draws, BonusPickTest,
    testing::Values(PickCase{"zero_is_low", 0.0f, "2", "1"},
                    PickCase{"just_below_quarter_is_low", std::nextafter(0.25f, 0.0f), "2", "1"},
                    PickCase{"quarter_is_middle", 0.25f, "3", "2"},
                    PickCase{"just_below_three_quarters_is_middle", std::nextafter(0.75f, 0.0f),
                             "3", "2"},
                    PickCase{"three_quarters_is_high", 0.75f, "4", "3"},
                    PickCase{"highest_draw_is_high", std::nextafter(1.0f, 0.0f), "4", "3"}),
    [](const testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST(ArmShieldTest, carried_from_the_single_nearest_seven_tenths_on) {
    // 0.7 × 2^24 = 11744051.2, and singles in [0.5, 1) are spaced 2^-24 apart, so this is the
    // single nearest 0.7, the value of 0.7f.
    const float threshold = 11744051.0f / 16777216.0f;

    PressDice with;
    with.shield = threshold;
    with.shieldDice = {2, 3};
    const RecordingSink shielded = Press(with);
    EXPECT_EQ(shielded.Text("txtShield2"), "Yes");
    // The shield is 140 at 1 + 1 and 20 more per pip: 2 + 3 gives 140 + 3 × 20 = 200.
    EXPECT_EQ(shielded.Text("txtShield"), "200");

    PressDice without;
    without.shield = std::nextafter(threshold, 0.0f);
    const RecordingSink bare = Press(without);
    EXPECT_EQ(bare.Text("txtShield2"), "No");
    // Without a shield no shield dice are drawn, so the script carries none, and the field reads
    // 0.
    EXPECT_EQ(bare.Text("txtShield"), "0");
}

// Many presses with the program's own generator: every field stays inside its range, weapon 9
// stays empty and the three equipment items differ.
TEST(RandomPressTest, results_stay_in_range_and_equipment_never_repeats) {
    SystemRandom random(20240613, [] { return std::uint64_t{42}; });
    // Gives the texts low, low + step, and so on up to high inclusive: steps(5, 30, 5) holds 5,
    // 10, ... 30, so only exact values on the ladder pass.
    const auto steps = [](int low, int high, int step) {
        std::set<std::string> texts;
        for (int v = low; v <= high; v += step)
            texts.insert(std::to_string(v));
        return texts;
    };
    const std::vector<std::pair<std::string, std::set<std::string>>> ranges = {
        {"txtHead", steps(20, 70, 10)},      {"txtShoulders", steps(40, 140, 10)},
        {"txtArms", steps(30, 80, 10)},      {"txtHands", steps(5, 30, 5)},
        {"txtULegs", steps(50, 150, 10)},    {"txtLLegs", steps(50, 150, 10)},
        {"txtMain", steps(140, 240, 10)},    {"txtPilots", steps(20, 120, 10)},
        {"txtThruster", steps(50, 100, 10)}, {"txtSpeed", steps(200, 1200, 100)},
        {"txtHtH", steps(2, 4, 1)},          {"txtStrike", steps(1, 3, 1)},
        {"txtDodge", steps(1, 3, 1)},        {"txtParry", steps(2, 4, 1)},
        {"txtRoll", steps(2, 4, 1)},
    };
    int shields = 0;
    for (int press = 0; press < 2000; ++press) {
        RecordingSink sink;
        RollVariant(random, sink);
        for (const auto& [field, texts] : ranges)
            ASSERT_TRUE(texts.contains(sink.Text(field))) << field << " " << sink.Text(field);
        ASSERT_EQ(sink.Text("txtWeapon9"), "None");
        // At least one weapon comes in every press.
        ASSERT_NE(sink.Text("txtWeapon1"), "None");
        // A set drops duplicates, so three members means three different items.
        const std::set<std::string> items = {sink.Text("txtEquipment1"), sink.Text("txtEquipment2"),
                                             sink.Text("txtEquipment3")};
        ASSERT_EQ(items.size(), 3U);
        ASSERT_FALSE(items.contains("None"));
        if (sink.Text("txtShield2") == "Yes") {
            ++shields;
            ASSERT_TRUE(steps(140, 340, 20).contains(sink.Text("txtShield")));
        } else {
            ASSERT_EQ(sink.Text("txtShield"), "0");
        }
    }
    // About three presses in ten carry a shield.
    EXPECT_GT(shields, 450);
    // Draws from 0.7f on carry a shield, about 0.3 of them: 600 are expected in 2000 presses, with
    // a standard deviation near 20, so these bounds allow about seven of them either way.
    EXPECT_LT(shields, 750);
}

} // namespace
