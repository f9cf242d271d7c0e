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
    // Both steps take the same layout, the second also the number of digits.
    const auto sign = x < 0 ? fmt::sign::minus : fmt::sign::none;
    constexpr int kDigits = 7;
    fmt::memory_buffer digits;
    const int exponent = fmt::detail::format_float(static_cast<double>(std::fabs(x)), kDigits,
                                                   {.precision = 0,
                                                    .format = fmt::detail::float_format::general,
                                                    .sign = sign,
                                                    .upper = true,
                                                    .locale = false,
                                                    .binary32 = true,
                                                    .showpoint = false},
                                                   digits);
    std::string text;
    using Out = std::back_insert_iterator<std::string>;
    fmt::detail::write_float<Out, fmt::detail::big_decimal_fp, char>(
        Out(text), {digits.data(), static_cast<int>(digits.size()), exponent}, {},
        {.precision = kDigits,
         .format = fmt::detail::float_format::general,
         .sign = sign,
         .upper = true,
         .locale = false,
         .binary32 = true,
         .showpoint = false},
        {});
    return text;
}
