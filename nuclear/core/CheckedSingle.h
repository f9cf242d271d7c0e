#pragma once

// value rounded to the nearest single (ties to even). Raises FloatError when the single cannot
// hold it: a finite value beyond the single range, an infinity or a NaN.
float CheckedSingle(double value);
