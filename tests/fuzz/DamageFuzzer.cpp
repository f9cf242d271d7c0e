// Damage at range: DamageAtRange with any yield and range, every factor and location code.
//
// Input: yield and range as single bit patterns (infinities, NaNs, denormals, zeros included),
// a byte for the factor (1 to 4) and the 16-bit location code. Properties:
// - the damage is either a finite whole number or FloatError, never an infinity or a NaN;
// - measured against the same formula in extended precision: a damage that fits a single with
//   room to spare comes out (no spurious FloatError), within one unit of the floor and the
//   rounding to a single; one far beyond the single range raises FloatError.

#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/DamageAtRange.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/Require.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The quotient before the floor in long double, or nullopt where the double arithmetic of the
// calculation may rightly signal: a non-finite or zero input, or an exponential near the double
// range.
std::optional<long double> Quotient(float yield, float range, Int16 factor, Int16 location) {
    if (!std::isfinite(yield) || !std::isfinite(range) || range == 0)
        return std::nullopt;
    const long double r = range;
    long double n = static_cast<long double>(yield) * 10000 * factor * 10;
    if (location != Location::Space) {
        const long double exponent = -r / 750;
        if (exponent > 700)
            return std::nullopt;
        n *= std::exp(exponent);
    }
    return n / (r * r);
}

std::string Describe(float yield, float range, Int16 factor, Int16 location) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "yield %a range %a factor %d location %d",
                  static_cast<double>(yield), static_cast<double>(range), factor, location);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const float yield = input.Single();
    const float range = input.Single();
    const auto factor = static_cast<Int16>(1 + input.Byte() % 4);
    const Int16 location = input.Integer16();
    const std::string what = Describe(yield, range, factor, location);

    ClearFloatFlags(); // as the handler guard does before every action
    std::optional<float> damage;
    try {
        damage = DamageAtRange(yield, range, factor, location);
    } catch (const FloatError&) {
    }

    if (damage) {
        Require(std::isfinite(*damage) && *damage == std::floor(*damage),
                "the damage is a finite whole number", what + " gave " + std::to_string(*damage));
    }

    const auto quotient = Quotient(yield, range, factor, location);
    if (!quotient || !std::isfinite(*quotient))
        return 0;
    const long double floored = std::floor(*quotient);
    if (std::fabs(floored) < FLT_MAX / 2) {
        Require(damage.has_value(), "a damage within the single range comes out", what);
        Require(std::fabs(*damage - floored) <= 1 + std::fabs(floored) * 0x1p-23L,
                "the damage follows the formula",
                what + " gave " + std::to_string(*damage) + " expected about " +
                    std::to_string(static_cast<double>(floored)));
    } else if (std::fabs(floored) > 2 * static_cast<long double>(FLT_MAX)) {
        Require(!damage, "a damage beyond the single range raises FloatError", what);
    }
    return 0;
}
