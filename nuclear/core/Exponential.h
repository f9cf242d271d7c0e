#pragma once

// e^x as the double nearest the exact value, computed by the same code on every platform.
//
// The C libraries' exp functions are accurate to within a unit in the last place but are not
// all the same: glibc's (with fused multiply-adds on processors that have them) and the one
// WebAssembly builds link differ in the last bit for about one range in a thousand, and a last
// bit can carry a damage across a whole number (yield 1.43764576E+19 at 16057.25 m in an
// atmosphere shows 2806786 by one and 2806787 by the other). So the desktop and the web both take
// e^x from this code: plain double arithmetic, in pairs of doubles (about 100 bits), whose
// rounding no compiler or processor may change, and then one rounding to a double that is checked
// against the arithmetic's error bound.
//
// That check can only fail where the exact value lies within 2^-98 of it from a point halfway
// between two doubles. The nuclear core's tests show that no argument the damage is worked out
// for (-r / 750 for any float range r) comes so close; the result there is the nearest double.
//
// Above about 709.78, where e^x leaves the double range, it is the library's exp: an infinity,
// with the overflow that FloatCheck reports. Raises no other error flag. Never throws.
double Exponential(double x) noexcept;

// Whether Exponential(x) is proven the nearest double: false only in the case above, where the
// result is the nearer of the two by the arithmetic's own value.
bool ExponentialIsCertain(double x) noexcept;
