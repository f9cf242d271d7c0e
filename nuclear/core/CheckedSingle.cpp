#include "nuclear/core/CheckedSingle.h"

#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"

#include <cmath>

float CheckedSingle(double value) {
    // An infinity or a NaN passes the rounding without a flag: turned away first, it leaves the
    // check to judge the rounding alone, the same by the flags and by the values.
    if (!std::isfinite(value))
        throw FloatError();
    const float single = static_cast<float>(value);
    FloatCheck(single);
    return single;
}
