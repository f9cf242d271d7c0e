#pragma once

#include "shell/core/ArithmeticErrors.h"

#include <cstdint>
#include <limits>

// The game's whole numbers: counts, loop counters, selection codes and whole results are signed
// 16-bit integers. Every operation below raises OverflowError instead of wrapping around.
using Int16 = std::int16_t;

namespace integer16_detail {

// Every operand fits an int, so the exact result of +, - and * of two of them does too.
inline Int16 Narrow(int exact) {
    if (exact < std::numeric_limits<Int16>::min() || exact > std::numeric_limits<Int16>::max())
        throw OverflowError();
    return static_cast<Int16>(exact);
}

} // namespace integer16_detail

// Inline: the volley loops step two counters per missile.
inline Int16 Add16(Int16 a, Int16 b) { return integer16_detail::Narrow(int{a} + int{b}); }
inline Int16 Subtract16(Int16 a, Int16 b) { return integer16_detail::Narrow(int{a} - int{b}); }
inline Int16 Multiply16(Int16 a, Int16 b) { return integer16_detail::Narrow(int{a} * int{b}); }

// a + 1; a loop counter stepping past 32767 raises OverflowError.
inline Int16 Increment16(Int16 a) { return Add16(a, 1); }
