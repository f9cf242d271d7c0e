/*
 * Tests choose2, which rolls one equipment item on a two-dice table into a slot's field, by
 * feeding it scripted draws: each total becomes the two d6 draws TwoDiceDraws gives for it, and
 * the calls string shows one re-seed 'R' followed by two draws 'D' per roll. The first suite puts
 * every total from 2 to 12 through slot 1 to check the table's names. The second shows that later
 * slots keep rolling while the total matches a roll of an earlier slot. It also shows that the
 * Int16 references first and second carry those earlier rolls into the call and back out of it.
 */
#include "rodazod/core/EquipmentDraw.h"
#include "PressScript.h"
#include "RecordingSink.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Concatenates the draw pairs of several totals, rejected rolls first; {7, 8} gives the faces 6, 1
// and then 6, 2.
std::vector<float> RollsDraws(const std::vector<int>& totals) {
    std::vector<float> draws;
    for (const int total : totals) {
        const std::vector<float> pair = TwoDiceDraws(total);
        draws.insert(draws.end(), pair.begin(), pair.end());
    }
    return draws;
}

// A total from 2 to 12 and the item the table gives for it; failures print the total.
struct EquipmentRow {
    int roll;
    std::string name;

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const EquipmentRow& row, std::ostream* out) { *out << row.roll; }
};

class EquipmentTableTest : public testing::TestWithParam<EquipmentRow> {};

// With both earlier rolls at 0, slot 1 accepts its first roll, stores it in first and leaves
// second alone.
TEST_P(EquipmentTableTest, first_slot_takes_its_first_roll) {
    const EquipmentRow& row = GetParam();
    ScriptedRandom random(TwoDiceDraws(row.roll));
    RecordingSink sink;
    Int16 first = 0;
    Int16 second = 0;

    choose2(1, first, second, random, sink);

    EXPECT_EQ(sink.fields(), (std::map<std::string, std::string>{{"txtEquipment1", row.name}}));
    EXPECT_EQ(first, row.roll);
    EXPECT_EQ(second, 0);
    // One re-seed before the only roll, and no further draws.
    EXPECT_EQ(random.calls(), "RDD");
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, EquipmentTableTest,
    testing::Values(EquipmentRow{2, "Combat Computer"}, EquipmentRow{3, "Escape Pod"},
                    EquipmentRow{4, "Homing Signal"}, EquipmentRow{5, "Thermal Imager"},
                    EquipmentRow{6, "Infrared"}, EquipmentRow{7, "Night-Vision"},
                    EquipmentRow{8, "Audio Pickup"}, EquipmentRow{9, "Self Destruct"},
                    EquipmentRow{10, "Heat/Radiation Shield"},
                    EquipmentRow{11, "Tactical Life Support"}, EquipmentRow{12, "Laser Targeting"}),
    [](const testing::TestParamInfo<EquipmentRow>& info) {
        return "roll_" + std::to_string(info.param.roll);
    });

// One call of choose2: the slot, the earlier rolls before and after, every offered total, and the
// field and item it must write.
struct RedrawCase {
    std::string name;
    Int16 slot;
    Int16 first;
    Int16 second;
    std::vector<int> rolls; // every roll offered; the last one is the one to be accepted
    std::string field;
    std::string item;
    Int16 firstAfter;
    Int16 secondAfter;

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const RedrawCase& row, std::ostream* out) { *out << row.name; }
};

class Choose2RedrawTest : public testing::TestWithParam<RedrawCase> {};

TEST_P(Choose2RedrawTest, redraws_items_of_earlier_slots_after_one_reseed) {
    const RedrawCase& c = GetParam();
    ScriptedRandom random(RollsDraws(c.rolls));
    RecordingSink sink;
    Int16 first = c.first;
    Int16 second = c.second;

    choose2(c.slot, first, second, random, sink);

    EXPECT_EQ(sink.fields(), (std::map<std::string, std::string>{{c.field, c.item}}));
    EXPECT_EQ(first, c.firstAfter);
    EXPECT_EQ(second, c.secondAfter);
    // The re-seed comes once per call, not once per roll: {8, 7, 8, 9} expects R and eight D.
    EXPECT_EQ(random.calls(), "R" + std::string(2 * c.rolls.size(), 'D'));
}

// Slot 2 rejects the slot 1 roll each time it comes and stores its own in second; slot 3 rejects
// both earlier rolls, however often they come, and stores nothing; the rare totals 2 and 12 are
// rejected like any other; slot 5 behaves as slot 3 and writes txtEquipment3.
INSTANTIATE_TEST_SUITE_P(Slots, Choose2RedrawTest,
                         testing::Values(RedrawCase{"slot_2_skips_the_slot_1_item",
                                                    2,
                                                    7,
                                                    0,
                                                    {7, 7, 8},
                                                    "txtEquipment2",
                                                    "Audio Pickup",
                                                    7,
                                                    8},
                                         RedrawCase{"slot_3_skips_both_items_and_stores_nothing",
                                                    3,
                                                    7,
                                                    8,
                                                    {8, 7, 8, 9},
                                                    "txtEquipment3",
                                                    "Self Destruct",
                                                    7,
                                                    8},
                                         RedrawCase{"rare_ends_are_skipped_too",
                                                    3,
                                                    2,
                                                    12,
                                                    {12, 2, 11},
                                                    "txtEquipment3",
                                                    "Tactical Life Support",
                                                    2,
                                                    12},
                                         RedrawCase{"any_other_slot_writes_the_third_field",
                                                    5,
                                                    3,
                                                    4,
                                                    {4, 3, 6},
                                                    "txtEquipment3",
                                                    "Infrared",
                                                    3,
                                                    4}),
                         [](const testing::TestParamInfo<RedrawCase>& info) {
                             return info.param.name;
                         });

} // namespace
