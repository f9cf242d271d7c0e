#include "shell/core/TextValue.h"

#include <fast_float/fast_float.h>

#include <cstddef>

namespace {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double TextValue(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;

    // A number starts with a digit, or a point and a digit. Testing that here keeps out a second
    // sign and fast_float's words ("inf", "nan"); the rest of the grammar, an exponent that needs
    // a digit included, is fast_float's own.
    const std::string_view rest = text.substr(pos);
    const bool startsNumber =
        !rest.empty() &&
        (IsDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1])));
    if (!startsNumber)
        return 0.0;

    // Exactly rounded, however many digits; beyond the double range fast_float gives an infinity,
    // too close to zero a zero, and no error.
    double value = 0.0;
    fast_float::from_chars(rest.data(), rest.data() + rest.size(), value);
    return negative ? -value : value;
}
