#include "shell/core/FloatCheck.h"

#include "shell/core/ArithmeticErrors.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// How the checks learn of an error. Without the three flags only the values can tell. Defining
// REFEREE_FLOAT_CHECK_VALUES judges the values where the flags exist too, so that this way can be
// tested natively; REFEREE_FLOAT_CHECK_BOTH judges by the flags and stops the program at the first
// check where the values would have judged otherwise (the fuzzers' build).
#if defined(REFEREE_FLOAT_CHECK_VALUES) || !defined(FE_INVALID) || !defined(FE_DIVBYZERO) ||       \
    !defined(FE_OVERFLOW)
#define FLOAT_CHECK_BY_VALUES 1
#elif defined(REFEREE_FLOAT_CHECK_BOTH)
#define FLOAT_CHECK_BY_FLAGS 1
#define FLOAT_CHECK_BY_VALUES 1
#define FLOAT_CHECK_COMPARES 1
#else
#define FLOAT_CHECK_BY_FLAGS 1
#endif

namespace {

#ifdef FLOAT_CHECK_BY_FLAGS
constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

bool TakeFlagSignal() noexcept {
    // Only an error flag needs clearing; the others are never judged. Testing alone is cheap,
    // clearing is not, and the dice of a press check after every multiplication.
    if (std::fetestexcept(kErrorFlags) == 0)
        return false;
    std::feclearexcept(kErrorFlags);
    return true;
}
#endif

#ifdef FLOAT_CHECK_BY_VALUES
// Whether a value handed in since the last check was not finite. Per thread, as the flags are.
thread_local bool nonFiniteSeen = false;

bool TakeValueSignal() noexcept {
    const bool seen = nonFiniteSeen;
    nonFiniteSeen = false;
    return seen;
}
#endif

bool TakeSignal() noexcept {
#if defined(FLOAT_CHECK_COMPARES)
    const bool flagged = TakeFlagSignal();
    const bool valued = TakeValueSignal();
    if (flagged != valued) {
        std::fprintf(stderr, "FloatCheck: the flags %s an error, the values %s\n",
                     flagged ? "signal" : "do not signal", valued ? "do" : "do not");
        std::abort();
    }
    return flagged;
#elif defined(FLOAT_CHECK_BY_FLAGS)
    return TakeFlagSignal();
#else
    return TakeValueSignal();
#endif
}

template <typename Real> void SettleValue(Real value) noexcept {
#ifdef FLOAT_CHECK_BY_FLAGS
    [[maybe_unused]] volatile Real sink = value;
#endif
#ifdef FLOAT_CHECK_BY_VALUES
    if (!std::isfinite(value))
        nonFiniteSeen = true;
#endif
}

} // namespace

void FloatCheck() {
    if (TakeSignal())
        throw FloatError();
}

void Settle(double value) noexcept {
    SettleValue(value);
}

void Settle(float value) noexcept {
    SettleValue(value);
}

void ClearFloatFlags() noexcept {
#ifdef FLOAT_CHECK_BY_FLAGS
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
#ifdef FLOAT_CHECK_BY_VALUES
    nonFiniteSeen = false;
#endif
}

bool FloatCheckJudgesValues() noexcept {
#if defined(FLOAT_CHECK_BY_VALUES) && !defined(FLOAT_CHECK_BY_FLAGS)
    return true;
#else
    return false;
#endif
}
