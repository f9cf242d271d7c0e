/*
 * Reads numbers from text and writes floats as text, with fixed rules that no locale changes.
 * TextValue skips leading blanks and reads the longest prefix of sign, digits, point and an
 * exponent with digits, ignoring the rest; text without digits gives 0, and a number beyond the
 * double range gives a signed infinity or zero. SingleText writes NaN and the infinities as words,
 * whole numbers below ten million as integers, and others rounded to seven significant digits
 * without trailing zeros.
 */
#include "tests/agreement/CharconvNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace charconv {

namespace {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a run of digits that starts at `pos` ends.
std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// from_chars refuses numbers beyond the double range without saying on which side they lie.
// The decimal exponent of the leading significant digit tells: a number that overflows has it
// far above zero, one that underflows far below.
bool Overflows(std::string_view number) {
    long long exponent = 0; // decimal exponent of the first significant digit
    bool seenNonZero = false;
    bool afterPoint = false;
    std::size_t pos = 0;
    if (number[pos] == '+' || number[pos] == '-')
        ++pos;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            // Zeros before the first significant digit add nothing in front of the point and lower
            // the exponent after it; each later integer digit raises it, so 25e400 reaches 1 here
            // and 401 in the end, overflowing, while 3e-400 ends at -400.
            if (!seenNonZero && c != '0') {
                seenNonZero = true;
            } else if (seenNonZero && !afterPoint) {
                ++exponent;
            } else if (!seenNonZero && afterPoint) {
                --exponent;
            }
        } else {
            break; // the exponent letter
        }
    }
    if (pos < number.size()) {
        ++pos;
        bool negative = false;
        if (number[pos] == '+' || number[pos] == '-')
            negative = number[pos++] == '-';
        long long written = 0;
        for (; pos < number.size(); ++pos) {
            // Saturate: anything this large is far beyond the double range either way.
            if (written < 1'000'000'000)
                written = written * 10 + (number[pos] - '0');
        }
        exponent += negative ? -written : written;
    }
    return exponent > 0;
}

} // namespace

double TextValue(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    const std::size_t start = pos;

    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t integerEnd = SkipDigits(text, pos);
    bool hasDigits = integerEnd > pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, pos + 1);
        // A point counts only beside a digit: "5." and ".5" are read whole, while a lone "."
        // leaves no digits and gives 0.
        if (fractionEnd > pos + 1 || hasDigits) {
            hasDigits = hasDigits || fractionEnd > pos + 1;
            pos = fractionEnd;
        }
    }
    if (!hasDigits)
        return 0.0;

    // An exponent letter without digits after it, as in "2e+", is not part of the number.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponentStart = pos + 1;
        if (exponentStart < text.size() &&
            (text[exponentStart] == '+' || text[exponentStart] == '-'))
            ++exponentStart;
        const std::size_t exponentEnd = SkipDigits(text, exponentStart);
        if (exponentEnd > exponentStart)
            pos = exponentEnd;
    }

    std::string_view number = text.substr(start, pos - start);
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1); // from_chars takes no plus sign; the minus is applied below

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value unchanged when the result is out of range, so the side is judged
    // from the text.
    if (error == std::errc::result_out_of_range)
        value = Overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    (void)end;
    // The sign applied last stays on infinities and zeros: "-3e-400" gives negative zero.
    return negative ? -value : value;
}

constexpr int kSignificantDigits = 7;

std::string SingleText(float x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Infinity" : "Infinity";
    // 1234567 prints as "1234567"; a fraction, or a size of ten million or more, takes the path
    // below.
    if (x == std::trunc(x) && std::fabs(x) < 1e7f)
        return std::to_string(static_cast<long>(x)); // also turns -0 into "0"

    // d.dddddde±XX: seven significant digits, rounded from the exact binary value.
    std::array<char, 32> buffer{};
    // Six digits after the point give seven significant ones: 12345678 becomes "1.234568e+07".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer.data(), result.ptr - buffer.data());

    const bool negative = scientific.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < exponentMark; ++i) {
        if (scientific[i] != '.')
            digits += scientific[i];
    }
    // 0.5 comes as "5.000000e-01", whose digits shrink to "5".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(scientific.data() + exponentMark + 1);

    std::string text = negative ? "-" : "";
    // Exponents from -4 to 6 print plainly; others print as "1.5E-05" or "1.234568E+07", with at
    // least two exponent digits.
    if (exponent < -4 || exponent >= kSignificantDigits) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        // 0.0001, exponent -4, gives three zeros after "0." and then "1".
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // 1200000.25 rounds to digits "12" at exponent 6 and prints as "1200000".
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            // 1234.5 gives digits "12345"; the point goes after the first exponent+1 of them.
            text.append(digits, 0, integerDigits);
            text += '.';
            text.append(digits, integerDigits);
        }
    }
    return text;
}

} // namespace charconv
