#include "shell/core/Integer16.h"

#include "shell/core/ArithmeticErrors.h"

#include <limits>

namespace {

// Every operand fits an int, so the exact result of +, - and * of two of them does too.
Int16 Narrow(int exact) {
    if (exact < std::numeric_limits<Int16>::min() || exact > std::numeric_limits<Int16>::max())
        throw OverflowError();
    return static_cast<Int16>(exact);
}

} // namespace

Int16 Add16(Int16 a, Int16 b) {
    return Narrow(int{a} + int{b});
}

Int16 Subtract16(Int16 a, Int16 b) {
    return Narrow(int{a} - int{b});
}

Int16 Multiply16(Int16 a, Int16 b) {
    return Narrow(int{a} * int{b});
}
