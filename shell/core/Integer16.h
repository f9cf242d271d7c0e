#pragma once

#include <cstdint>

// The game's whole numbers: counts, loop counters, selection codes and whole results are signed
// 16-bit integers. Every operation below raises OverflowError instead of wrapping around.
using Int16 = std::int16_t;

Int16 Add16(Int16 a, Int16 b);
Int16 Subtract16(Int16 a, Int16 b);
Int16 Multiply16(Int16 a, Int16 b);

// a + 1; a loop counter stepping past 32767 raises OverflowError.
inline Int16 Increment16(Int16 a) {
    return Add16(a, 1);
}
