#pragma once

// Floating-point error checks. A calculation ends each run of real arithmetic with a check that
// raises FloatError when the run went wrong. The platform decides, when the shell core is built,
// how a check learns of it:
//
// - by the processor's exception flags, where <cfenv> has FE_INVALID, FE_DIVBYZERO and
//   FE_OVERFLOW (the desktop): any floating-point operation since the previous check that
//   signalled an invalid operation, a division by zero or an overflow;
// - by the values, where it has not (WebAssembly keeps no flags): any value handed to a check or
//   to Settle since the previous check that is an infinity or a NaN. A result rounded to a single
//   is handed in as that single, so that an overflow of the rounding shows as an infinity.
//
// Underflow, denormal operands and inexact results are errors in neither way. The cores hand
// their checks the values that carry every error they can meet, so that the two ways agree check
// by check; a fuzzer holds them to that. In general the two can differ where an error and the
// values handed in part company:
// - an infinity or a NaN that comes in as an operand, instead of being made by the run, passes
//   through the arithmetic without a flag, but fails the value check;
// - an error whose result never reaches a value handed in fails only the flag check: an
//   intermediate overflow that a later step turns back into a finite value (1 / (x * x) is 0
//   when x * x overflows), or a NaN that is only compared;
// - a NaN met by an ordered comparison (<, >) sets the invalid flag on some processors.

// Raises FloatError when an error arose since the previous check (or since ClearFloatFlags),
// forgetting it, so that the next check judges only what follows.
void FloatCheck();

// Hands a finished value to an out-of-line function: the operations that produced it can then
// be neither dropped by the optimiser nor moved past the check that follows, and where the
// values are judged, a non-finite one counts as an error for that check.
void Settle(double value) noexcept;
void Settle(float value) noexcept;

// FloatCheck for a run of arithmetic whose results are the given values. Use this form: with the
// plain FloatCheck() an optimising compiler may compute the values after the flags are read, and
// where the values are judged, a check is only as good as what it is handed.
template <typename... Values> void FloatCheck(const Values&... computed) {
    (Settle(computed), ...);
    FloatCheck();
}

// Whether the checks judge the values alone (WebAssembly, or a build made to), where the ways
// above can differ; false where they judge the processor's flags.
bool FloatCheckJudgesValues() noexcept;

// Forgets any error raised so far, by earlier actions or by the toolkit, so that the next check
// only judges what follows.
void ClearFloatFlags() noexcept;
