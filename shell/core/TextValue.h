#pragma once

#include <string_view>

// The numeric value of the number with which a text begins; 0 when it begins with none.
//
// The text is read as UTF-8 bytes, and only this grammar is recognised:
//
//   blanks  [+|-]  digits [. [digits]]  [exponent]      or      blanks [+|-] . digits [exponent]
//   exponent := (e|E) [+|-] digits
//
// - blanks are spaces, tabs, line feeds, carriage returns, vertical tabs and form feeds;
// - the decimal separator is always the point, whatever the user's locale ("2,5" reads as 2);
// - an "e" not followed by a digit (after an optional sign) ends the number: "100 m" and "5em"
//   read as 100 and 5, "3e2m" as 300;
// - no blanks, digit grouping, hexadecimal or octal markers are read inside a number;
// - reading stops at the first byte that cannot continue the number, an embedded NUL included.
//
// The value is the double nearest to the decimal number read, however many digits it has. A
// number beyond the double range reads as an infinity of its sign, one too close to zero for a
// double as a zero of its sign. Never throws.
double TextValue(std::string_view text) noexcept;
