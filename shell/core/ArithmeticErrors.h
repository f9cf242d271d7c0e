#pragma once

#include <stdexcept>

// The two errors that the arithmetic of a calculation can raise. Neither is caught inside a
// calculation: either one ends the running action, and the window shell reports it.

// A whole number left the signed 16-bit range (-32768..32767).
class OverflowError : public std::range_error {
public:
    OverflowError() : std::range_error("16-bit integer overflow") {}
};

// A floating-point operation signalled an invalid operation, a division by zero or an overflow.
class FloatError : public std::domain_error {
public:
    FloatError() : std::domain_error("floating-point error") {}
};
