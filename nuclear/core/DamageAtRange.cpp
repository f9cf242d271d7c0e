#include "nuclear/core/DamageAtRange.h"

#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/CheckedSingle.h"
#include "nuclear/core/Exponential.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/Rounding.h"

#include <cmath>

namespace {

// The range over which the atmosphere weakens a blast by the factor e, in metres.
constexpr double kAttenuationLength = 750.0;

} // namespace

float DamageAtRange(float yield, float range, Int16 factor, Int16 location) {
    // An infinite yield would pass through the products without raising a flag.
    if (!std::isfinite(yield) || !std::isfinite(range))
        throw FloatError();
    const double y = yield;
    const double r = range;

    double attenuation = 1.0;
    if (location != Location::Space) {
        const double exponent = -r / kAttenuationLength;
        attenuation = Exponential(exponent);
        // Checked as soon as it is made, so that the flags and the values report an exponential
        // beyond the double range at the same check.
        FloatCheck(exponent, attenuation);
    }

    // Exact in double: the yield's 24 bits grow by at most 21 bits over these three products.
    double numerator = y * 10000.0 * static_cast<double>(static_cast<float>(factor)) * 10.0;
    FloatCheck(numerator);
    if (location != Location::Space) {
        numerator *= attenuation;
        FloatCheck(numerator);
    }

    const double rangeSquared = std::pow(r, 2.0);
    const double quotient = numerator / rangeSquared;
    FloatCheck(quotient);

    return CheckedSingle(FloorReal(quotient));
}
