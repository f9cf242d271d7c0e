#pragma once

// e^x as the double nearest the exact value, computed by the same code on every platform.
//
// The C libraries' exp functions are accurate to within a unit in the last place but are not
// all the same: glibc's (with fused multiply-adds on processors that have them) and the one
// WebAssembly builds link differ in the last bit for about one range in a thousand, and a last
// bit can carry a damage across a whole number (yield 1.43764576E+19 at 16057.25 m in an
// atmosphere shows 2806786 by one and 2806787 by the other). So the desktop and the web take e^x
// from Boost.Multiprecision in 113-bit precision, rounded once to a double.
//
// Above about 709.78, where e^x leaves the double range, it is the library's exp: an infinity,
// with the overflow that FloatCheck reports. Never throws.
double Exponential(double x) noexcept;
