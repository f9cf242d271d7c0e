#include "shell/core/FloatCheck.h"

#include "shell/core/ArithmeticErrors.h"

#include <cfenv>

namespace {

constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

} // namespace

void FloatCheck() {
    // Only an error flag needs clearing; the others are never judged. Testing alone is cheap,
    // clearing is not, and the dice of a press check after every multiplication.
    if (std::fetestexcept(kErrorFlags) != 0) {
        std::feclearexcept(kErrorFlags);
        throw FloatError();
    }
}

void Settle(double value) noexcept {
    [[maybe_unused]] volatile double sink = value;
}

void Settle(float value) noexcept {
    [[maybe_unused]] volatile float sink = value;
}

void ClearFloatFlags() noexcept {
    std::feclearexcept(FE_ALL_EXCEPT);
}
