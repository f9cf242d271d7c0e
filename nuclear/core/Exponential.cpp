#include "nuclear/core/Exponential.h"

#include "nuclear/core/PowersOfTwo128.h"

#include <cmath>
#include <limits>

// Every product and sum below must be rounded on its own: the build compiles this file with
// fused multiply-adds off (-ffp-contract=off), and WebAssembly has none.

namespace {

// Just below log(DBL_MAX) = 709.782712893...: e^x of anything up to it is a finite double.
constexpr double kLargestFinite = 709.78;
// Below log(2^-1075) = -745.1332...: e^x is under half the least subnormal double, so 0.
constexpr double kRoundsToZero = -745.14;

// ln 2 / 128 in three parts: the first has 35 significant bits, so that k * kLn2By128Hi is exact
// for every |k| < 2^18; the three together are within 2^-160 of it.
constexpr double kLn2By128Hi = 0x1.62e42fefcp-8;
constexpr double kLn2By128Mid = -0x1.c610ca86c3899p-44;
constexpr double kLn2By128Lo = 0x1.803f2f6af40f3p-99;
constexpr double k128ByLn2 = 0x1.71547652b82fep+7;

// A bound on the relative error of the computed e^x before its last rounding. Measured against
// 300-bit values over 300,000 arguments, the error is at most 2^-104 (2^-107 where k is 0); the
// bound leaves 64 times that.
constexpr double kErrorBound = 0x1p-98;

// A value as the unevaluated sum of two doubles, |lo| at most half a unit in the last place of hi.
using Pair = TwoDoubles;

// a + b exactly.
Pair TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, for |a| >= |b|.
Pair FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = hi + lo, each with at most 26 significant bits (Veltkamp).
Pair Split(double a) {
    const double c = 134217729.0 * a; // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b exactly (Dekker).
Pair TwoProduct(double a, double b) {
    const double p = a * b;
    const Pair x = Split(a);
    const Pair y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair Add(Pair a, Pair b) {
    Pair s = TwoSum(a.hi, b.hi);
    const Pair t = TwoSum(a.lo, b.lo);
    s = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(s.hi, s.lo + t.lo);
}

Pair Multiply(Pair a, Pair b) {
    const Pair p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// 1/n! for the Taylor series of e^r: pairs up to 1/5!, single doubles beyond, whose terms are
// under 2^-60 for |r| <= ln 2 / 256.
constexpr Pair kLeadingTerms[] = {
    {1.0, 0.0},
    {1.0, 0.0},
    {0.5, 0.0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
};
constexpr double kTrailingTerms[] = {
    0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16,
    0x1.71de3a556c734p-19, 0x1.27e4fb7789f5cp-22, 0x1.ae64567f544e4p-26,
};

struct Rounded {
    double value;
    bool certain;
};

// e^x = 2^m * 2^(j/128) * e^r with k = 128 m + j the integer nearest x * 128 / ln 2 and
// |r| <= ln 2 / 256; for kRoundsToZero <= x <= kLargestFinite. Gives 2^(j/128) * e^r and m.
Pair Approximate(double x, int& m) {
    const double k = std::nearbyint(x * k128ByLn2);
    // x - k * kLn2By128Hi is exact (the two are within a factor of 2 of each other, or k is 0).
    Pair r = Add({x - k * kLn2By128Hi, 0.0}, TwoProduct(-k, kLn2By128Mid));
    r = Add(r, {-k * kLn2By128Lo, 0.0});

    double tail = kTrailingTerms[5];
    for (int n = 4; n >= 0; --n)
        tail = kTrailingTerms[n] + r.hi * tail;
    Pair series{tail, 0.0};
    for (int n = 5; n >= 0; --n)
        series = Add(kLeadingTerms[n], Multiply(r, series));

    const int ki = static_cast<int>(k);
    m = ki >> 7; // the floor, also for a negative k
    return Multiply(kPowersOfTwo128[static_cast<unsigned>(ki & 127)], series);
}

// The double nearest p.hi * 2^m (ldexp rounds once, also into the subnormals), then moved by a
// step where p.lo says so; certain when p, give or take the error bound, lies strictly within
// half a step on either side of it.
Rounded Round(Pair p, int m) {
    double c = std::ldexp(p.hi, m);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const double back = std::ldexp(c, -m); // exact
        const Pair d0 = TwoSum(p.hi, -back);
        const double d = d0.hi + (d0.lo + p.lo);
        const double up =
            std::ldexp(std::nextafter(c, std::numeric_limits<double>::infinity()) - c, -m) / 2;
        const double down = std::ldexp(c - std::nextafter(c, 0.0), -m) / 2;
        const double margin = kErrorBound * p.hi + std::abs(d) * 0x1p-50;
        if (d + margin < up && d - margin > -down)
            return {c, true};
        if (d - margin >= up)
            c = std::nextafter(c, std::numeric_limits<double>::infinity());
        else if (d + margin <= -down)
            c = std::nextafter(c, 0.0);
        else
            return {c, false};
    }
    return {c, false};
}

// Near 0, e^x lies within x^2/2 of 1 + x, which for a range of a few bits (0x1.77p-45 m, say) is
// itself a halfway point, and x^2/2 is below what the pairs resolve. There e^x is worked out as
// 1 + x, exactly as a pair, plus d = x^2/2 (1 + x/3 + ...) > 0, known to 2^-50 of itself: the
// side of the halfway point d puts it on decides the rounding.
constexpr double kNearZero = 0x1p-30;

Rounded NearOne(double x) {
    const Pair sum = TwoSum(1.0, x);
    const double d = 0.5 * x * x * (1.0 + x / 3.0);
    const double c = sum.hi;
    const double up = (std::nextafter(c, std::numeric_limits<double>::infinity()) - c) / 2;
    const double down = (c - std::nextafter(c, 0.0)) / 2;
    // sum.lo - up and sum.lo + down are exact where they are near 0, the only place d can turn
    // their sign.
    const double aboveHalfUp = (sum.lo - up) + d;
    const double aboveHalfDown = (sum.lo + down) + d;
    const double margin = 0x1p-48 * d;
    if (std::abs(aboveHalfUp) <= margin || std::abs(aboveHalfDown) <= margin)
        return {c, false};
    if (aboveHalfUp > 0)
        return {std::nextafter(c, std::numeric_limits<double>::infinity()), true};
    if (aboveHalfDown < 0)
        return {std::nextafter(c, 0.0), true};
    return {c, true};
}

Rounded Evaluate(double x) {
    if (std::abs(x) < kNearZero)
        return NearOne(x);
    int m = 0;
    const Pair p = Approximate(x, m);
    return Round(p, m);
}

} // namespace

double Exponential(double x) noexcept {
    if (!(x <= kLargestFinite))
        return std::exp(x); // an infinity or a NaN, with the flag the check looks for
    if (x < kRoundsToZero)
        return 0.0;
    return Evaluate(x).value;
}

bool ExponentialIsCertain(double x) noexcept {
    return !(x <= kLargestFinite) || x < kRoundsToZero || Evaluate(x).certain;
}
