/*
 * Tests JammingChance as a lookup of one jamming code and one missile type, checked against a
 * table written out by hand. Each listed jamming code must give its row, with the columns taken in
 * the order of kMissileCodes. The tested missile types outside that list fall back to the last
 * column, and the tested jamming codes outside kJammingCodes fall back to the KarvstaMasters row.
 * The entries are compared as exact singles.
 */
#include "missiles/core/JammingChance.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace {

// The table as a referee reads it, by the codes' command-line names: columns Short, Medium,
// Long (non-reflex), Reflex. A code added to the list without its row here fails below.
const std::map<std::string, std::array<float, 4>> kExpected{
    {"none", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"halvor", {0.35f, 0.2f, 0.15f, 0.05f}},
    {"meridian", {0.4f, 0.25f, 0.2f, 0.1f}},
    {"tessin", {0.45f, 0.3f, 0.25f, 0.1f}},
    {"vorrakai-standard", {0.35f, 0.2f, 0.15f, 0.05f}},
    {"vorrakai-advanced", {0.5f, 0.35f, 0.25f, 0.1f}},
    {"karvsta", {0.5f, 0.35f, 0.25f, 0.1f}},
};

// A code whose command name has no key in kExpected makes at() throw std::out_of_range.
const std::array<float, 4>& ExpectedRow(Int16 jamming) {
    return kExpected.at(kJammingCodes.At(jamming).commandName);
}

TEST(JammingChance, every_listed_code_reads_its_row_of_the_table) {
    // With the name check inside the loop, equal sizes leave no row of kExpected without a code,
    // as long as the listed names are distinct.
    ASSERT_EQ(kExpected.size(), kJammingCodes.codes.size());
    for (const Code& jamming : kJammingCodes.codes) {
        ASSERT_EQ(kExpected.count(jamming.commandName), 1u) << jamming.commandName;
        std::size_t column = 0;
        // at() throws when more than four missile codes are listed, so an added missile type fails
        // here.
        for (const Code& missile : kMissileCodes.codes)
            EXPECT_EQ(JammingChance(jamming.value, missile.value),
                      kExpected.at(jamming.commandName).at(column++))
                << jamming.commandName << " against " << missile.commandName;
    }
}

TEST(JammingChance, any_other_missile_type_reads_the_reflex_column) {
    for (const Code& jamming : kJammingCodes.codes) {
        for (const Int16 missile :
             {Missile::NotChosen, Int16(kMissileCodes.Highest() + 1), Int16{-1}, Int16{32767}}) {
            EXPECT_EQ(JammingChance(jamming.value, missile), ExpectedRow(jamming.value)[3])
                << jamming.commandName << ", missile type " << missile;
        }
    }
}

TEST(JammingChance, any_other_jamming_code_reads_the_masters_row) {
    for (const Int16 jamming :
         {Int16(kJammingCodes.Highest() + 1), Int16{-1}, Int16{-32768}, Int16{32767}}) {
        // The range runs from NotChosen to one past Highest, so both listed and unlisted missile
        // types must match the masters' row.
        for (Int16 missile = Missile::NotChosen; missile <= kMissileCodes.Highest() + 1; ++missile)
            EXPECT_EQ(JammingChance(jamming, missile),
                      JammingChance(Jamming::KarvstaMasters, missile));
    }
}

TEST(JammingChance, entries_are_the_nearest_singles) {
    EXPECT_EQ(JammingChance(Jamming::MeridianCross, Missile::Reflex),
              0.100000001490116119384765625f);
    // 0.1 rounds up to the nearest single and 0.35 rounds down, so the test shows the stored
    // entries round to nearest in both directions.
    EXPECT_GT(static_cast<double>(JammingChance(Jamming::MeridianCross, Missile::Reflex)),
              0.1); // the nearest single lies above
    EXPECT_LT(static_cast<double>(JammingChance(Jamming::HalvorStandard, Missile::ShortRange)),
              0.35); // and here below
}

} // namespace
