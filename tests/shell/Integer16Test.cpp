/*
 * Checks that the 16-bit helpers give exact results right up to both ends of -32768..32767 and
 * throw OverflowError, not a wrapped value, once a result leaves that range.
 */
#include "shell/core/Integer16.h"
#include "shell/core/ArithmeticErrors.h"

#include <gtest/gtest.h>

namespace {

TEST(Integer16, results_inside_the_range) {
    EXPECT_EQ(Add16(32766, 1), 32767);
    EXPECT_EQ(Add16(-32767, -1), -32768);
    EXPECT_EQ(Increment16(-1), 0);
    EXPECT_EQ(Subtract16(-32767, 1), -32768);
    EXPECT_EQ(Subtract16(1, 2), -1);
    // 181 * 181 = 32761 is the largest square in range, since 182 * 182 = 33124 is too big.
    EXPECT_EQ(Multiply16(181, 181), 32761);
    // -256 * 128 reaches -32768 exactly, while 256 * 128 = 32768 is one past the top.
    EXPECT_EQ(Multiply16(-256, 128), -32768);
    EXPECT_EQ(Multiply16(-1, 32767), -32767);
}

TEST(Integer16, overflow_instead_of_wrapping) {
    EXPECT_THROW(Increment16(32767), OverflowError);
    EXPECT_THROW(Add16(32767, 1), OverflowError);
    EXPECT_THROW(Add16(-32768, -1), OverflowError);
    EXPECT_THROW(Subtract16(-32768, 1), OverflowError);
    EXPECT_THROW(Subtract16(0, -32768), OverflowError);
    EXPECT_THROW(Multiply16(256, 128), OverflowError);
    // Both inputs are in range, but -32768 * -1 = 32768 is not.
    EXPECT_THROW(Multiply16(-32768, -1), OverflowError);
}

} // namespace
