// Showing a single as text: SingleText over every bit pattern.
//
// The input's first four bytes are the single. Properties:
// - infinities and NaNs read "Infinity", "-Infinity" and "NaN";
// - a finite value gives a short text of digits, at most one point, at most one exponent mark and
//   signs, with no blank; whole values of at most seven digits are those digits alone;
// - reading the text back with TextValue gives the value to within seven significant digits
//   (half a unit in the seventh digit), and exactly for whole values of at most seven digits.

#include "shell/core/NumberText.h"
#include "shell/core/TextValue.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/Require.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string Describe(float x, const std::string& text) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a (%.9g)", static_cast<double>(x),
                  static_cast<double>(x));
    return std::string(buffer) + " shown as \"" + text + "\"";
}

void CheckNonFinite(float x, const std::string& text) {
    const char* expected = std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");
    Require(text == expected, "non-finite values have their words", Describe(x, text));
}

void CheckFinite(float x, const std::string& text) {
    Require(!text.empty() && text.size() <= 13, "a short text", Describe(x, text));
    Require(text.find_first_not_of("0123456789.E+-") == std::string::npos,
            "only digits, point, exponent and signs", Describe(x, text));

    const double back = TextValue(text);
    const double exact = x;
    if (x == std::trunc(x) && std::fabs(x) < 1e7f) {
        Require(text.find_first_of(".E") == std::string::npos, "whole values show digits only",
                Describe(x, text));
        Require(back == exact, "whole values read back exactly", Describe(x, text));
        return;
    }
    // Seven significant digits: the error is at most half a unit of the seventh digit, which is
    // at most 5E-7 of the value's magnitude; the slack covers reading the decimal back.
    Require(std::fabs(back - exact) <= 5e-7 * std::fabs(exact) * (1 + 1e-9),
            "the text holds seven significant digits",
            Describe(x, text) + " reads back as " + std::to_string(back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const float x = input.Single();
    const std::string text = SingleText(x);
    if (std::isfinite(x))
        CheckFinite(x, text);
    else
        CheckNonFinite(x, text);
    return 0;
}
