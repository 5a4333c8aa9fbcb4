// Checked floating-point operations for the design calculation.
//
// An arithmetic fault (division by zero, an invalid power, root or logarithm,
// an overflow to infinity or a result that is not a number) is an error, not
// an infinity: every operation here throws ArithmeticError instead of handing
// back inf or NaN.  The calculation blocks catch it and keep what they had
// computed before the fault.
//
// The functions exist for double and for long double (the physical formulas
// compute in extended precision).
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <stdexcept>

namespace velmora {

class ArithmeticError : public std::runtime_error {
public:
    enum class Kind {
        ZeroDivide,  // a non-zero number divided by zero
        Invalid,     // 0/0, root or fractional power of a negative number, log of x <= 0, NaN
        Overflow,    // a result beyond the range of the type
    };

    ArithmeticError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

namespace detail {
[[noreturn]] void throwArithmetic(ArithmeticError::Kind kind, const char* what);

template <std::floating_point R>
inline void requireFinite(R x, const char* what)
{
    if (std::isnan(x)) throwArithmetic(ArithmeticError::Kind::Invalid, what);
    if (std::isinf(x)) throwArithmetic(ArithmeticError::Kind::Overflow, what);
}
}  // namespace detail

// x itself when it is a finite number; throws otherwise.  Wraps every value a
// calculation stores, so an overflow anywhere in its expression is caught.
template <std::floating_point R>
inline R Checked(R x)
{
    detail::requireFinite(x, "arithmetic overflow");
    return x;
}

// a / b; a zero divisor is a fault (0/0 an invalid operation).
template <std::floating_point R>
inline R Div(R a, R b)
{
    detail::requireFinite(a, "invalid operand");
    detail::requireFinite(b, "invalid operand");
    if (b == 0) {
        if (a == 0) detail::throwArithmetic(ArithmeticError::Kind::Invalid, "invalid floating point operation");
        detail::throwArithmetic(ArithmeticError::Kind::ZeroDivide, "floating point division by zero");
    }
    return Checked(a / b);
}

// base raised to a whole number n by repeated multiplication (squaring);
// negative bases are allowed, a negative n divides 1 by the product.
template <std::floating_point R>
inline R IntPower(R base, long long n)
{
    detail::requireFinite(base, "invalid operand");
    unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                 : static_cast<unsigned long long>(n);
    R result = 1;
    R x = base;
    while (e != 0) {
        if (e & 1ULL) result = Checked(result * x);
        e >>= 1;
        if (e != 0) x = Checked(x * x);
    }
    if (n < 0) return Div(R(1), result);
    return result;
}

// base ^ exponent: exponent 0 gives 1; a zero base with a positive exponent
// gives 0; a whole-number exponent is a repeated multiplication (negative
// bases allowed, a zero base with a negative one divides by zero); otherwise
// exp(exponent * ln(base)), so a negative base with a fractional exponent is a
// fault, while a zero base gives 0 for every fractional exponent, negative
// ones included (no air loading gives no oxygen transfer).
template <std::floating_point R>
inline R Power(R base, R exponent)
{
    detail::requireFinite(base, "invalid operand");
    detail::requireFinite(exponent, "invalid operand");
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= R(2147483647))
        return IntPower(base, static_cast<long long>(exponent));
    if (base < 0) detail::throwArithmetic(ArithmeticError::Kind::Invalid, "invalid floating point operation");
    if (base == 0) return 0;
    return Checked(std::exp(exponent * std::log(base)));
}

// Square root; a negative argument is a fault.
template <std::floating_point R>
inline R Sqrt(R x)
{
    detail::requireFinite(x, "invalid operand");
    if (x < 0) detail::throwArithmetic(ArithmeticError::Kind::Invalid, "invalid floating point operation");
    return std::sqrt(x);
}

// Natural logarithm; x <= 0 is a fault.
template <std::floating_point R>
inline R Ln(R x)
{
    detail::requireFinite(x, "invalid operand");
    if (x == 0) detail::throwArithmetic(ArithmeticError::Kind::ZeroDivide, "floating point division by zero");
    if (x < 0) detail::throwArithmetic(ArithmeticError::Kind::Invalid, "invalid floating point operation");
    return std::log(x);
}

// e ^ x; an overflow is a fault, an underflow gives 0.
template <std::floating_point R>
inline R Exp(R x)
{
    detail::requireFinite(x, "invalid operand");
    return Checked(std::exp(x));
}

// Nearest whole number, an exact half to the even one.  A value that is not
// finite or beyond the 64-bit integer range is a fault.
std::int64_t Round(double x);
std::int64_t Round(long double x);
// Whole part (towards zero), with the same range check.
std::int64_t Trunc(double x);
std::int64_t Trunc(long double x);

}  // namespace velmora
