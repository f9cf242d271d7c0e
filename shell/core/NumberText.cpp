#include "shell/core/NumberText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <iterator>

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
    // the exponent form below 1E-04 and from 1E+07 on: printf's %.7G, without the locale. This is
    // fmt::format("{:.7G}", x) in the two steps that call takes, the digits and then their
    // layout: the call itself would keep a branch for hexadecimal floats, chosen at run time,
    // which links printf and its long double arithmetic into the page's module (5 KB as sent).
    fmt::detail::float_specs specs{};
    specs.format = fmt::detail::float_format::general;
    specs.upper = true;
    specs.binary32 = true;
    if (x < 0) {
        specs.sign = fmt::sign::minus;
        x = -x;
    }
    constexpr int kDigits = 7;
    fmt::memory_buffer digits;
    const int exponent = fmt::detail::format_float(static_cast<double>(x), kDigits, specs, digits);
    specs.precision = kDigits;
    std::string text;
    fmt::detail::write_float(
        std::back_inserter(text),
        fmt::detail::big_decimal_fp{digits.data(), static_cast<int>(digits.size()), exponent},
        fmt::basic_format_specs<char>{}, specs, fmt::detail::locale_ref{});
    return text;
}
