#include "shell/core/FloatCheck.h"

#include "shell/core/ArithmeticErrors.h"

#include <cfenv>

namespace {

constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

} // namespace

void FloatCheck() {
    const int raised = std::fetestexcept(kErrorFlags);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised != 0)
        throw FloatError();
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
