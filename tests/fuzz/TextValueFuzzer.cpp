// Reading numbers from typed text: TextValue, then ToInteger16 as the volley count takes it.
//
// The whole input is the text. Properties:
// - TextValue never gives a NaN, and a blank and a letter after the text change nothing (a
//   number cannot run on past either, so nothing beyond the end can have been read);
// - reading a finite number leaves no floating-point error flag behind, since the nuclear press
//   checks the flags right after reading its two numbers;
// - on texts of digits, signs, points, exponent letters and blanks, TextValue agrees with the C
//   library's strtod, which reads that grammar the same way and rounds correctly;
// - ToInteger16 gives the nearest whole number, ties to even, when it lies in -32768..32767, and
//   raises OverflowError otherwise (an infinity included) and nothing else.

#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/Rounding.h"
#include "shell/core/TextValue.h"
#include "tests/fuzz/Require.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Only the characters of the shared grammar: no hexadecimal, infinity or NaN words, which
// strtod reads and TextValue must not.
bool InSharedGrammar(std::string_view text) {
    return text.find_first_not_of("0123456789+-.eE \t\n\r\v\f") == std::string_view::npos;
}

std::string Describe(std::string_view text, double value) {
    return "text \"" + std::string(text) + "\" value " + std::to_string(value);
}

void CheckToInteger16(std::string_view text, double value) {
    const double nearest = std::nearbyint(value); // ties to even in the default rounding mode
    const bool fits = std::isfinite(value) && nearest >= -32768.0 && nearest <= 32767.0;
    try {
        const Int16 rounded = ToInteger16(value);
        Require(fits, "ToInteger16 accepts only values that round into 16 bits",
                Describe(text, value));
        Require(rounded == nearest, "ToInteger16 rounds to nearest, ties to even",
                Describe(text, value) + " gave " + std::to_string(rounded));
    } catch (const OverflowError&) {
        Require(!fits, "ToInteger16 raises OverflowError only out of range", Describe(text, value));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ClearFloatFlags();
    const double value = TextValue(text);
    const bool flagged = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
    Require(!std::isnan(value), "TextValue never gives a NaN", text);
    Require(!flagged || std::isinf(value), "a finite number is read without an error flag",
            Describe(text, value));

    const std::string followed = std::string(text) + " x9";
    const double extended = TextValue(followed);
    Require(extended == value && std::signbit(extended) == std::signbit(value),
            "the number ends with the text", Describe(text, value));

    if (InSharedGrammar(text)) {
        const std::string terminated(text);
        const double expected = std::strtod(terminated.c_str(), nullptr);
        Require(value == expected && std::signbit(value) == std::signbit(expected),
                "TextValue agrees with strtod",
                Describe(text, value) + " strtod " + std::to_string(expected));
    }

    CheckToInteger16(text, value);
    return 0;
}
