#pragma once

// Floating-point error checks. The calculations let the processor's exception flags record what
// went wrong since the last check, and test them once after each run of real arithmetic.

// Raises FloatError when a floating-point operation since the previous check (or since
// ClearFloatFlags) signalled an invalid operation, a division by zero or an overflow, clearing
// those flags so that the next check judges only what follows. Underflow, denormal operands and
// inexact results are not errors.
void FloatCheck();

// Hands a finished value to an out-of-line function: the operations that produced it can then
// be neither dropped by the optimiser nor moved past the check that follows.
void Settle(double value) noexcept;
void Settle(float value) noexcept;

// FloatCheck for a run of arithmetic whose results are the given values. Use this form: with
// the plain FloatCheck() an optimising compiler may compute the values after the flags are read.
template <typename... Values> void FloatCheck(const Values&... computed) {
    (Settle(computed), ...);
    FloatCheck();
}

// Forgets any floating-point signal raised so far, by earlier actions or by the toolkit, so that
// the next check only judges what follows.
void ClearFloatFlags() noexcept;
