#include "rolls/lines/JsonDigits.h"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace {

// 5^q for the places a draw's digits reach, 0.000 and 17 digits.
constexpr std::array<std::uint64_t, 21> kFives = [] {
    std::array<std::uint64_t, 21> fives{};
    std::uint64_t five = 1;
    for (std::uint64_t& f : fives) {
        f = five;
        five *= 5;
    }
    return fives;
}();

// "00" to "99": the two digits of each n < 100 at 2n.
constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

char* WritePair(char* to, std::uint32_t n) {
    return std::copy_n(kPairs.data() + 2 * n, 2, to);
}

// The eight digits of n < 10^8, leading zeros included, each pair found apart from the others.
char* WriteEight(char* to, std::uint32_t n) {
    const std::uint32_t upper = n / 10'000;
    const std::uint32_t lower = n % 10'000;
    WritePair(to, upper / 100);
    WritePair(to + 2, upper % 100);
    WritePair(to + 4, lower / 100);
    WritePair(to + 6, lower % 100);
    return to + 8;
}

// The nearest number of `length` significant digits to a draw k / 2^24 whose first digit comes
// after `zeros` zeros past the point, as the whole number of its digits; whether it reads back
// as the draw; and whether it is a tie, the draw lying halfway between it and the next.
struct Candidate {
    std::uint64_t digits;
    bool fits;
    bool tie;
};

inline Candidate Nearest(std::uint32_t k, int zeros, int length) {
    // k / 2^24 * 10^q = k * 5^q / 2^t, exactly, for q = zeros + length places after the point. It
    // is below 10^length, so k * 5^q stays below 10^17 * 2^7, within 64 bits.
    const int q = zeros + length;
    const int t = 24 - q;
    const std::uint64_t scaled = std::uint64_t{k} * kFives[q];
    const std::uint64_t half = std::uint64_t{1} << (t - 1);
    const std::uint64_t digits = (scaled + half) >> t;
    // How far the candidate lies from the draw, in units of 2^-t.
    const std::uint64_t candidate = digits << t;
    const std::uint64_t off = candidate > scaled ? candidate - scaled : scaled - candidate;
    // The draw as a double, from 2^-e up, is read back from within half its last place, 2^-(e+53)
    // either side, the edges included as its last bit is 0; that is, off / 2^t * 10^-q at most
    // 2^-(e+53), or off * 2^(e+29) at most 5^q.
    const int e = 25 - std::bit_width(k);
    return {digits, off <= kFives[q] >> (e + 29), off == half};
}

} // namespace

double JsonNumber(double value) {
    return value == 0 ? 0.0 : value;
}

char* WriteNumber(char* to, double x) {
    return nlohmann::detail::to_chars(to, to + kNumberRoom, JsonNumber(x));
}

char* WriteDrawNumber(char* to, float draw) {
    // The shortest digits that read back as the draw, nearest to it, found with whole numbers: a
    // draw has 24 bits, so k / 2^24 * 10^q is exact in 64. Grisu2, nlohmann::json's way, gives
    // the same but for the cases that go to WriteNumber, besides draws below 0.0001 (written with
    // an exponent):
    //  - a tie: Grisu2 takes the upper candidate;
    //  - from 0.25 to 0.5, the draws with k = 7 or 249 (mod 256): Grisu2 reckons the shortest
    //    candidate too near the edge of what reads back, and gives a digit more. Found by going
    //    through all of them, as the tests do, which compare both ways for all 2^24 draws.
    if (!(draw > 0 && draw < 1))
        return WriteNumber(to, draw);
    constexpr double kDraws = 16777216.0; // 2^24
    const double scaled = double{draw} * kDraws;
    const auto k = static_cast<std::uint32_t>(scaled);
    const std::uint32_t lowByte = k & 0xFF;
    const bool nearEdge = k >= (1u << 22) && k < (1u << 23) && (lowByte == 7 || lowByte == 249);
    if (static_cast<double>(k) != scaled || k < 1678 || nearEdge)
        return WriteNumber(to, draw);
    const int zeros = k >= 1677722 ? 0 : k >= 167773 ? 1 : k >= 16778 ? 2 : 3; // 0.1, 0.01, 0.001
    if ((k & (k - 1)) == 0) {
        // 2^-b, at most 13 places, is 5^b / 10^b: no fewer digits read back as it.
        to = std::copy_n("0.000", 2 + zeros, to);
        return fmt::format_to(to, FMT_COMPILE("{}"), kFives[24 - std::countr_zero(k)]);
    }

    // Most draws take 16 or 17 digits, a few 15 or fewer, and 17 always read back. The three are
    // weighed at once, the shorter ones only when 15 will do, so that the choice costs the
    // processor no branch it would guess wrong half the time.
    const Candidate fifteen = Nearest(k, zeros, 15);
    const Candidate sixteen = Nearest(k, zeros, 16);
    const Candidate seventeen = Nearest(k, zeros, 17);
    Candidate chosen = sixteen.fits ? sixteen : seventeen;
    int length = sixteen.fits ? 16 : 17;
    if (fifteen.fits) {
        chosen = fifteen;
        length = 15;
        for (Candidate shorter = Nearest(k, zeros, 14); shorter.fits;
             shorter = Nearest(k, zeros, length - 1)) {
            chosen = shorter;
            --length;
        }
    }
    if (chosen.tie)
        return WriteNumber(to, draw);
    to = std::copy_n("0.000", 2 + zeros, to);
    if (length < 16)
        return fmt::format_to(to, FMT_COMPILE("{}"), chosen.digits);
    // The first of 17 digits, then 16 after it, or over it when there are 16.
    constexpr std::uint64_t kSixteen = 10'000'000'000'000'000;
    *to = static_cast<char>('0' + chosen.digits / kSixteen);
    to += length - 16;
    const std::uint64_t rest = chosen.digits % kSixteen;
    to = WriteEight(to, static_cast<std::uint32_t>(rest / 100'000'000));
    return WriteEight(to, static_cast<std::uint32_t>(rest % 100'000'000));
}
