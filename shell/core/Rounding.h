#pragma once

#include "shell/core/Integer16.h"

// x rounded to the nearest whole number, a tie going to the even neighbour (2.5 gives 2, 3.5
// gives 4, -2.5 gives -2). The range test applies to the rounded value: 32767.5 rounds to 32768
// and raises OverflowError, -32768.5 rounds to -32768 and is accepted. An infinity or a NaN
// raises OverflowError too. Independent of the floating-point rounding mode.
Int16 ToInteger16(double x);

// The greatest whole number not greater than x: 2.7 gives 2, -0.5 gives -1. Never throws.
double FloorReal(double x) noexcept;
