#include "core/checked_math.h"

#include <cfenv>

namespace velmora {

namespace detail {
void throwArithmetic(ArithmeticError::Kind kind, const char* what)
{
    throw ArithmeticError(kind, what);
}
}  // namespace detail

namespace {

// 2^63: the first magnitude a signed 64-bit integer cannot hold.
constexpr long double kInt64Limit = 9223372036854775808.0L;

template <std::floating_point R>
std::int64_t toInt64(R whole)
{
    if (std::isnan(whole) || !(static_cast<long double>(whole) < kInt64Limit) ||
        static_cast<long double>(whole) < -kInt64Limit)
        detail::throwArithmetic(ArithmeticError::Kind::Invalid, "invalid floating point operation");
    return static_cast<std::int64_t>(whole);
}

template <std::floating_point R>
R roundHalfEven(R x)
{
    // nearbyint rounds in the current rounding mode; make sure it is the
    // default one (to nearest, halves to even).
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    R r = std::nearbyint(x);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return r;
}

}  // namespace

std::int64_t Round(double x)
{
    detail::requireFinite(x, "invalid floating point operation");
    return toInt64(roundHalfEven(x));
}

std::int64_t Round(long double x)
{
    detail::requireFinite(x, "invalid floating point operation");
    return toInt64(roundHalfEven(x));
}

std::int64_t Trunc(double x)
{
    detail::requireFinite(x, "invalid floating point operation");
    return toInt64(std::trunc(x));
}

std::int64_t Trunc(long double x)
{
    detail::requireFinite(x, "invalid floating point operation");
    return toInt64(std::trunc(x));
}

}  // namespace velmora
