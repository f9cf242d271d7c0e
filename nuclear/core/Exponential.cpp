#include "nuclear/core/Exponential.h"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cmath>

namespace {

// Just below log(DBL_MAX) = 709.782712893...: e^x of anything up to it is a finite double.
constexpr double kLargestFinite = 709.78;

} // namespace

double Exponential(double x) noexcept {
    if (!(x <= kLargestFinite))
        return std::exp(x); // an infinity or a NaN, with the flag the check looks for
    using Quad = boost::multiprecision::cpp_bin_float_quad;
    return static_cast<double>(boost::multiprecision::exp(Quad(x)));
}
