#include "shell/core/TextValue.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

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
        if (fractionEnd > pos + 1 || hasDigits) {
            hasDigits = hasDigits || fractionEnd > pos + 1;
            pos = fractionEnd;
        }
    }
    if (!hasDigits)
        return 0.0;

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
    if (error == std::errc::result_out_of_range)
        value = Overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    (void)end;
    return negative ? -value : value;
}
