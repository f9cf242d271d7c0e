#include "nuclear/core/CheckedSingle.h"

#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"

#include <cmath>

float CheckedSingle(double value) {
    const float single = static_cast<float>(value);
    FloatCheck(single);
    if (!std::isfinite(single))
        throw FloatError();
    return single;
}
