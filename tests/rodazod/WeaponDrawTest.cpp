/*
 * Checks choose, which draws one weapon for a variant. ScriptedRandom supplies the draws and logs
 * each call. Each two-dice total picks one named weapon, and the weapon's cost comes off the
 * caller's remaining slot budget. A parameterised suite walks every total from 2 to 12, and a
 * second test shows that a repeated total gives the same weapon again.
 */
#include "rodazod/core/WeaponDraw.h"
#include "PressScript.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct WeaponRow {
    int roll;
    std::string name;
    // The slots the weapon uses: 2 for the totals of 2 and 12, and 1 for every other total.
    Int16 cost;

    // Names the row in failure messages instead of dumping its bytes.
    friend void PrintTo(const WeaponRow& row, std::ostream* out) { *out << row.roll; }
};

class WeaponTableTest : public testing::TestWithParam<WeaponRow> {};

// Starting from one slot left also shows that a cost-2 weapon is still handed out and takes the
// budget to -1.
TEST_P(WeaponTableTest, names_the_weapon_of_the_roll_and_charges_its_cost) {
    const WeaponRow& row = GetParam();
    // The logged "RDD" pins the number and order of the generator calls that choose makes for one
    // weapon.
    ScriptedRandom random(TwoDiceDraws(row.roll));
    Int16 budget = 1;
    std::string name = "unchanged";

    choose(budget, name, random);

    EXPECT_EQ(name, row.name);
    EXPECT_EQ(budget, 1 - row.cost);
    EXPECT_EQ(random.calls(), "RDD");
}

INSTANTIATE_TEST_SUITE_P(Rolls, WeaponTableTest,
                         testing::Values(WeaponRow{2, "Korvane-X Laser Arm", 2},
                                         WeaponRow{3, "Vorrakai P-Beam Cannon", 1},
                                         WeaponRow{4, "Triple-Barrel Pulse Lasers", 1},
                                         WeaponRow{5, "Vorrakai Impact Cannon", 1},
                                         WeaponRow{6, "Vorrakai Assault Rifle", 1},
                                         WeaponRow{7, "KR-40", 1},
                                         WeaponRow{8, "SR Missile Launcher Pod/12", 1},
                                         WeaponRow{9, "SR Missile Launcher Pod/21", 1},
                                         WeaponRow{10, "MR Missile Launcher Pod/6", 1},
                                         WeaponRow{11, "MR Missile Launcher Pod/20", 1},
                                         WeaponRow{12, "HBC-70 P-Beam Cannon", 2}),
                         [](const testing::TestParamInfo<WeaponRow>& info) {
                             // Names each instance by its total, such as roll_7, so a failing
                             // total shows up directly in the test list.
                             return "roll_" + std::to_string(info.param.roll);
                         });

TEST(ChooseTest, draws_the_same_weapon_again_when_the_roll_repeats) {
    // Both choices must land on the total of 7, KR-40. Each costs 1, so the budget goes from 8 to
    // 6, and the log shows the same three-call pattern twice.
    ScriptedRandom random({DieDraw(6, 6), DieDraw(1, 6), DieDraw(3, 6), DieDraw(4, 6)});
    Int16 budget = 8;
    std::string first;
    std::string second;

    choose(budget, first, random);
    choose(budget, second, random);

    EXPECT_EQ(first, "KR-40");
    EXPECT_EQ(second, "KR-40");
    EXPECT_EQ(budget, 6);
    EXPECT_EQ(random.calls(), "RDDRDD");
}

} // namespace
