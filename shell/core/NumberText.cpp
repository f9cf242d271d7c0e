#include "shell/core/NumberText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The exact decimal value of a positive single, held as an integer in base 10^9, least
// significant limb first, times 10^scale. A single is m × 2^e with m below 2^24 and e from -149
// to 104: for e >= 0 the integer is m × 2^e itself, below 2^128; for e < 0 it is m × 5^-e,
// since m × 2^e = m × 5^-e × 10^e, at most 112 digits.
class ExactDecimal {
public:
    explicit ExactDecimal(float x) {
        std::uint32_t bits = 0; // std::bit_cast, which WebAssembly's C++ library lacks
        std::memcpy(&bits, &x, sizeof bits);
        const std::uint32_t biased = (bits >> 23) & 0xFF;
        const std::uint32_t fraction = bits & 0x7FFFFF;
        limbs_[0] = biased == 0 ? fraction : fraction | 0x800000;
        size_ = 1;
        const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
        // Factors below 2^31 keep every product of a limb (below 2^30) and the carry in 64 bits.
        if (e >= 0) {
            for (int n = e; n > 0; n -= 29)
                Multiply(std::uint32_t{1} << std::min(n, 29));
        } else {
            scale_ = e;
            for (int n = -e; n > 0; n -= 13)
                Multiply(Power5(std::min(n, 13)));
        }
    }

    // The digits of the integer, the first one not 0, into `out`; returns how many.
    std::size_t Digits(char* out) const {
        std::size_t count = 0;
        for (std::size_t i = size_; i-- > 0;) {
            char limb[9];
            std::uint32_t value = limbs_[i];
            int length = 0;
            do {
                limb[length++] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value != 0 || (i + 1 < size_ && length < 9)); // zero-padded below the top
            while (length > 0)
                out[count++] = limb[--length];
        }
        return count;
    }

    int Scale() const { return scale_; }

    // 9 digits a limb: 112 digits need 13 limbs, and one is to spare.
    static constexpr std::size_t kMaxDigits = 14 * 9;

private:
    static constexpr std::uint32_t kBase = 1'000'000'000;

    static constexpr std::uint32_t Power5(int n) {
        std::uint32_t power = 1;
        for (int i = 0; i < n; ++i)
            power *= 5;
        return power;
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
    }

    std::array<std::uint32_t, kMaxDigits / 9> limbs_{};
    std::size_t size_ = 0;
    int scale_ = 0;
};

constexpr int kSignificantDigits = 7;

} // namespace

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

    // printf's %.7G without the locale: seven significant digits rounded half to even from the
    // exact binary value, trailing zeros dropped, the exponent form below 1E-04 and from 1E+07 on.
    // The digits come from the exact decimal value rather than from a library's formatter: {fmt}'s
    // precision formats keep a branch for hexadecimal floats, chosen at run time, that links
    // printf into the page's module (7 KB as sent), and WebAssembly's C++ library has no
    // std::to_chars for floating point.
    const ExactDecimal exact(std::fabs(x));
    std::array<char, ExactDecimal::kMaxDigits> all{};
    const std::size_t count = exact.Digits(all.data());
    int exponent = static_cast<int>(count) - 1 + exact.Scale(); // of the first digit

    std::array<char, kSignificantDigits> digits{};
    std::size_t kept = std::min<std::size_t>(count, kSignificantDigits);
    std::copy_n(all.begin(), kept, digits.begin());
    if (count > kSignificantDigits) {
        const char next = all[kSignificantDigits];
        const bool beyondHalf = std::any_of(all.begin() + kSignificantDigits + 1,
                                            all.begin() + count, [](char c) { return c != '0'; });
        const bool odd = (digits[kSignificantDigits - 1] - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (beyondHalf || odd))) {
            std::size_t i = kSignificantDigits;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) { // nines all through: the next power of ten
                digits[0] = '1';
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (kept > 1 && digits[kept - 1] == '0')
        --kept;

    std::string text = x < 0 ? "-" : "";
    if (exponent < -4 || exponent >= kSignificantDigits) {
        text += digits[0];
        if (kept > 1) {
            text += '.';
            text.append(digits.data() + 1, kept - 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent); // at most 45
        text += static_cast<char>('0' + magnitude / 10);
        text += static_cast<char>('0' + magnitude % 10);
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits.data(), kept);
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        text.append(digits.data(), std::min(kept, whole));
        if (kept > whole) {
            text += '.';
            text.append(digits.data() + whole, kept - whole);
        } else {
            text.append(whole - kept, '0');
        }
    }
    return text;
}
