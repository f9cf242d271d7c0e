#include "missiles/core/JammingChance.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The table as a referee reads it: one row per jamming code, columns Short, Medium, Long
// (non-reflex), Reflex.
constexpr std::array<std::array<float, 4>, 7> kExpected{{
    {0.0f, 0.0f, 0.0f, 0.0f},    // 0 none
    {0.35f, 0.2f, 0.15f, 0.05f}, // 1 Halvor Standard
    {0.4f, 0.25f, 0.2f, 0.1f},   // 2 Meridian Cross
    {0.45f, 0.3f, 0.25f, 0.1f},  // 3 Tessin Standard
    {0.35f, 0.2f, 0.15f, 0.05f}, // 4 Vorrakai Standard
    {0.5f, 0.35f, 0.25f, 0.1f},  // 5 Vorrakai Advanced
    {0.5f, 0.35f, 0.25f, 0.1f},  // 6 Karvsta Masters
}};

TEST(JammingChance, EveryCellOfTheTable) {
    for (Int16 jamming = Jamming::None; jamming <= Jamming::KarvstaMasters; ++jamming) {
        for (Int16 missile = Missile::ShortRange; missile <= Missile::Reflex; ++missile) {
            EXPECT_EQ(JammingChance(jamming, missile),
                      kExpected[jamming][missile - Missile::ShortRange])
                << "jamming " << jamming << ", missile type " << missile;
        }
    }
}

TEST(JammingChance, AnyOtherMissileTypeReadsTheReflexColumn) {
    for (Int16 jamming = Jamming::None; jamming <= Jamming::KarvstaMasters; ++jamming) {
        for (const Int16 missile : {Int16{0}, Int16{5}, Int16{-1}, Int16{32767}}) {
            EXPECT_EQ(JammingChance(jamming, missile), kExpected[jamming][3])
                << "jamming " << jamming << ", missile type " << missile;
        }
    }
}

TEST(JammingChance, AnyOtherJammingCodeReadsTheMastersRow) {
    for (const Int16 jamming : {Int16{7}, Int16{-1}, Int16{-32768}, Int16{32767}}) {
        for (Int16 missile = Missile::NotChosen; missile <= Missile::Reflex; ++missile)
            EXPECT_EQ(JammingChance(jamming, missile),
                      JammingChance(Jamming::KarvstaMasters, missile));
    }
}

TEST(JammingChance, EntriesAreTheNearestSingles) {
    EXPECT_EQ(JammingChance(Jamming::MeridianCross, Missile::Reflex),
              0.100000001490116119384765625f);
    EXPECT_GT(static_cast<double>(JammingChance(Jamming::MeridianCross, Missile::Reflex)),
              0.1); // the nearest single lies above
    EXPECT_LT(static_cast<double>(JammingChance(Jamming::HalvorStandard, Missile::ShortRange)),
              0.35); // and here below
}

} // namespace
