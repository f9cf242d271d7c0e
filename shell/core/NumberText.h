#pragma once

#include "shell/core/Integer16.h"

#include <string>

// How the programs show numbers. Both forms are independent of the user's locale: no digit
// grouping, the point as decimal separator, "-" before a negative value, no leading blank.

// The decimal digits of n: 0 gives "0", -40 gives "-40".
std::string IntegerText(Int16 n);

// The text of a single:
// - a whole value of at most seven digits is those digits alone: 1500 gives "1500", -3 "-3";
// - any other finite value has at most seven significant digits, the last one rounded half to
//   even from the exact value, with trailing zeros dropped. Values from 0.0001 up to below
//   10000000 are written plainly ("0.1", "-2.5", "1234568"); smaller and larger ones in
//   exponent form with a signed exponent of at least two digits: "1E+07", "1.677722E+07",
//   "3.402823E+38", "1.5E-05";
// - a negative zero is "0"; the non-finite values are "Infinity", "-Infinity" and "NaN".
std::string SingleText(float x);
