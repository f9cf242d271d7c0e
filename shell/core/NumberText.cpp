#include "shell/core/NumberText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>

std::string IntegerText(Int16 n) {
    return fmt::format(FMT_COMPILE("{}"), n);
}

std::string SingleText(float x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Infinity" : "Infinity";
    if (x == 0)
        return "0"; // -0 too
    // Seven significant digits rounded from the exact binary value, trailing zeros dropped, and
    // the exponent form below 1E-04 and from 1E+07 on: printf's %.7G, without the locale. Both
    // formats are compiled, so no format string is parsed at run time (nor its parser shipped to
    // the page).
    return fmt::format(FMT_COMPILE("{:.7G}"), x);
}
