#include "nuclear/core/Exponential.h"
#include "nuclear/core/PowersOfTwo128.h"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// 300 bits: far beyond what deciding the nearest double of e^x ever needs for these arguments.
using Exact = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<300, boost::multiprecision::digit_base_2>>;

// Whether e is a nearest double to e^x: no neighbour of it is nearer the exact value.
testing::AssertionResult IsNearest(double x, double e) {
    const Exact exact = boost::multiprecision::exp(Exact(x));
    const Exact gap = abs(exact - Exact(e));
    for (const double neighbour : {std::nextafter(e, 0.0), std::nextafter(e, INFINITY)}) {
        if (abs(exact - Exact(neighbour)) < gap)
            return testing::AssertionFailure() << "e^" << std::hexfloat << x << " gave " << e
                                               << ", but " << neighbour << " is nearer";
    }
    return testing::AssertionSuccess();
}

// The arguments the damage is worked out for: -r / 750 for a float range r.
double ArgumentOf(float range) {
    return -static_cast<double>(range) / 750.0;
}

TEST(Exponential, the_table_of_powers_of_two_holds_each_to_107_bits) {
    for (std::size_t j = 0; j < kPowersOfTwo128.size(); ++j) {
        const Exact exact = boost::multiprecision::pow(Exact(2), Exact(j) / 128);
        const Exact sum = Exact(kPowersOfTwo128[j].hi) + Exact(kPowersOfTwo128[j].lo);
        EXPECT_LE(abs(sum - exact) / exact, Exact(0x1p-106)) << "2^(" << j << "/128)";
    }
}

TEST(Exponential, gives_the_nearest_double_across_and_at_the_ends_of_its_range) {
    std::vector<double> arguments = {
        0.0, -0.0, 0x1p-1074, -0x1p-1074, 0x1p-60, -0x1p-60, 1.0, -1.0, 0.5, 1e-5, std::log(2.0),
        709.78, 709.0, 708.4, -708.4, -708.39, -720.0, -744.0, -745.0, -745.13, -745.1332,
        -745.133219101941, -745.14,
        // The ranges of the check that first split the desktop and the web, and whole metres.
        ArgumentOf(16057.25f), ArgumentOf(1.0f), ArgumentOf(750.0f), ArgumentOf(532335.0f),
        ArgumentOf(-532335.0f), ArgumentOf(558850.0f),
        // Ranges of a few bits so near 0 that 1 + x is a halfway point (1 - 2^-54, say) and e^x
        // is beside it by less than the pairs resolve.
        ArgumentOf(0x1.77p-45f), ArgumentOf(-0x1.77p-44f), ArgumentOf(0x1.194p-43f),
        ArgumentOf(-0x1.ec3p-40f), ArgumentOf(0x1.07acp-39f)};
    std::mt19937_64 engine(20261213);
    std::uniform_real_distribution<double> anywhere(-745.2, 709.78);
    std::uniform_real_distribution<float> ranges(-532335.0f, 560000.0f);
    for (int i = 0; i < 20000; ++i) {
        arguments.push_back(anywhere(engine));
        arguments.push_back(ArgumentOf(ranges(engine)));
    }
    for (const double x : arguments) {
        const double e = Exponential(x);
        ASSERT_TRUE(IsNearest(x, e));
        EXPECT_TRUE(ExponentialIsCertain(x)) << std::hexfloat << x;
    }
}

TEST(Exponential, leaves_the_double_range_as_the_library_does) {
    EXPECT_EQ(Exponential(709.79), INFINITY);
    EXPECT_EQ(Exponential(INFINITY), INFINITY);
    EXPECT_EQ(Exponential(-INFINITY), 0.0);
    EXPECT_EQ(Exponential(-800.0), 0.0);
    EXPECT_TRUE(std::isnan(Exponential(NAN)));
}

// Every 4099th float range, of either sign, as far as e^x is above 0 or finite: no argument the
// damage is worked out for comes near enough a halfway point for its rounding to be in doubt.
// tools/check-exponential walks every one of them.
TEST(Exponential, is_certain_for_a_sample_of_every_range_the_damage_uses) {
    const std::uint32_t last = std::bit_cast<std::uint32_t>(560000.0f);
    int uncertain = 0;
    for (std::uint32_t bits = 0; bits <= last; bits += 4099) {
        for (const float range : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            if (!ExponentialIsCertain(ArgumentOf(range)))
                ADD_FAILURE() << "range " << std::hexfloat << range << " (" << ++uncertain << ")";
        }
    }
}

} // namespace
