#pragma once

// value rounded to the nearest single (ties to even). Raises FloatError when the single cannot
// hold it: a finite value beyond the single range, an infinity or a NaN. The rounding itself
// flags an overflow only for finite values; an infinity passes unflagged, hence the explicit
// test for a finite result.
float CheckedSingle(double value);
