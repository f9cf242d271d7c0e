#include "nuclear/core/Exponential.h"

// Boost.Math words a rounding error through a string stream, which alone would put the whole of
// iostreams and locales into the WebAssembly module. The error cannot arise here (the argument is
// at most 709.78, and far below -745 the result is 0), so it is thrown without words instead.
#define BOOST_MATH_ROUNDING_ERROR_POLICY user_error

#include <boost/math/policies/error_handling.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

namespace boost::math::policies {

template <class T, class Target>
T user_rounding_error(const char*, const char*, const T&, const Target&) {
    throw boost::math::rounding_error("e^x: rounding error");
}

} // namespace boost::math::policies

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
