/*
 * Rounds a double to the nearest Int16 by hand, from its floor and the fraction left over, and
 * tests the range only after rounding.
 */
#include "shell/core/Rounding.h"

#include "shell/core/ArithmeticErrors.h"

#include <cmath>

Int16 ToInteger16(double x) {
    if (!std::isfinite(x))
        throw OverflowError();
    double whole = std::floor(x);
    const double fraction = x - whole; // exact: x and its floor share their binary exponent range
    // A tie moves up only from an odd floor: for -2.5 the floor is -3, the fraction is 0.5 and
    // fmod(-3, 2) is -1, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < -32768.0 || whole > 32767.0)
        throw OverflowError();
    return static_cast<Int16>(whole);
}

double FloorReal(double x) noexcept {
    return std::floor(x);
}
