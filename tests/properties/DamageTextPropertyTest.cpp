// The damage text the nuclear window can show, over thousands of presses with yields and ranges
// of both signs and many sizes, in space and in an atmosphere, on the program's generator.
#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/PressCalculate.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/SystemRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int kPresses = 5000;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

TEST(DamageProperty, damage_is_a_whole_number_of_the_yields_sign) {
    SystemRandom random; // the program's generator, as nuclear starts it
    // The requests are drawn from a fixed sequence, so every run asks the same questions.
    std::mt19937 requests(4711);
    std::uniform_real_distribution<double> yieldPower(-2.0, 5.0); // 0.01 to 100000 kt
    std::uniform_real_distribution<double> rangePower(0.0, 6.0);  // 1 m to 1000 km
    std::bernoulli_distribution negative(0.25);
    std::bernoulli_distribution atmosphere(0.5);

    for (int press = 0; press < kPresses; ++press) {
        const double yield = (negative(requests) ? -1 : 1) * std::pow(10.0, yieldPower(requests));
        double range = std::pow(10.0, rangePower(requests));
        // A negative range strengthens an atmospheric blast; beyond about 20 km the damage
        // would leave the single range, which the calculator reports as an error instead.
        if (negative(requests))
            range = -std::min(range, 20000.0);
        const Int16 location = atmosphere(requests) ? Location::Atmosphere : Location::Space;
        const std::string yieldText = Fixed(yield, 2);
        const std::string rangeText = Fixed(range, 1);
        SCOPED_TRACE("yield " + yieldText + ", range " + rangeText + ", location " +
                     std::to_string(location));

        ClearFloatFlags();
        const CalculateOutcome outcome = PressCalculate(yieldText, rangeText, location, random);
        ASSERT_EQ(outcome.kind, CalculateOutcome::Kind::Damage) << outcome.text;
        char* end = nullptr;
        const double damage = std::strtod(outcome.text.c_str(), &end);
        ASSERT_TRUE(!outcome.text.empty() && *end == '\0') << "not a number: " << outcome.text;
        ASSERT_TRUE(std::isfinite(damage)) << outcome.text;
        ASSERT_EQ(damage, std::trunc(damage)) << "not whole: " << outcome.text;
        if (yield > 0)
            ASSERT_GE(damage, 0) << outcome.text;
        else
            ASSERT_LE(damage, 0) << outcome.text;
    }
}

} // namespace
