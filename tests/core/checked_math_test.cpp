/*
 * Tests the checked floating-point helpers. Each helper either returns a result or throws
 * ArithmeticError tagged with a Kind. expectFault runs a callable and passes only if the callable
 * throws with the expected kind. The tests cover powers, division, square roots, logarithms,
 * exponentials, the bare Checked wrapper and the two conversions to std::int64_t, each with inputs
 * that should succeed and inputs that should fault.
 */
#include "core/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora {
namespace {

using Kind = ArithmeticError::Kind;

template <class F>
void expectFault(F f, Kind kind)
{
    try {
        f();
        // This line is reached only when f returned normally. ADD_FAILURE marks the test failed
        // but lets the calling test go on with its remaining checks.
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(e.kind(), kind) << e.what();
    }
}

TEST(CheckedMath, Power)
{
    EXPECT_EQ(Power(-2.0, 3.0), -8.0);
    EXPECT_EQ(Power(-2.0, -2.0), 0.25);
    // The comparison is exact, so a negative whole exponent must give bit for bit the double that
    // one division by the cubed base gives.
    EXPECT_EQ(Power(1.103, -3.0), 1 / (1.103 * 1.103 * 1.103));
    EXPECT_EQ(Power(0.0, 0.5), 0.0);
    EXPECT_EQ(Power(0.0, 3.0), 0.0);
    EXPECT_EQ(Power(0.0, 0.0), 1.0);
    EXPECT_EQ(Power(-5.0, 0.0), 1.0);
    EXPECT_NEAR(Power(2.0, 0.5), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(Power(0.35, 0.68), std::pow(0.35, 0.68), 1e-15);
    EXPECT_NEAR(Power(8.0L, 1.0L / 3), 2.0L, 1e-18L);
    // One third is not a whole number, so a negative base has no real result here and the call
    // must fault as Invalid.
    expectFault([] { Power(-8.0, 1.0 / 3); }, Kind::Invalid);
    // A zero base gives 0 for a fractional exponent, also a negative one; a
    // whole-number negative exponent still divides by zero.
    EXPECT_EQ(Power(0.0, -0.5), 0.0);
    EXPECT_EQ(Power(0.0L, -0.14389546610563814L), 0.0L);
    expectFault([] { Power(0.0, -1.0); }, Kind::ZeroDivide);
    expectFault([] { Power(10.0, 400.0); }, Kind::Overflow);
    expectFault([] { Power(10.0, 400.5); }, Kind::Overflow);
    expectFault([] { Power(std::numeric_limits<double>::quiet_NaN(), 2.0); }, Kind::Invalid);
}

TEST(CheckedMath, DivisionRootsAndLogs)
{
    EXPECT_EQ(Div(1.0, 4.0), 0.25);
    expectFault([] { Div(1.0, 0.0); }, Kind::ZeroDivide);
    expectFault([] { Div(-1.0, -0.0); }, Kind::ZeroDivide);
    expectFault([] { Div(0.0, 0.0); }, Kind::Invalid);
    expectFault([] { Div(1e300, 1e-300); }, Kind::Overflow);
    // A finite numerator over infinity is expected to fault as Overflow rather than give zero.
    expectFault([] { Div(1.0, std::numeric_limits<double>::infinity()); }, Kind::Overflow);
    EXPECT_EQ(Sqrt(0.0), 0.0);
    EXPECT_EQ(Sqrt(9.0), 3.0);
    expectFault([] { Sqrt(-1e-300); }, Kind::Invalid);
    EXPECT_NEAR(Ln(std::exp(2.0)), 2.0, 1e-15);
    expectFault([] { Ln(0.0); }, Kind::ZeroDivide);
    expectFault([] { Ln(-1.0); }, Kind::Invalid);
    EXPECT_EQ(Exp(-1000.0), 0.0);
    expectFault([] { Exp(1000.0); }, Kind::Overflow);
    expectFault([] { Checked(std::numeric_limits<double>::max() * 2); }, Kind::Overflow);
    expectFault([] { Checked(std::nan("")); }, Kind::Invalid);
}

TEST(CheckedMath, RoundHalvesToEvenAndTrunc)
{
    struct Row {
        double x;
        std::int64_t round, trunc;
    } rows[] = {
        {0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},     {3.5, 4, 3},    {-2.5, -2, -2},
        {-3.5, -4, -3}, {2.4999, 2, 2}, {-2.7, -3, -2}, {17.0, 17, 17}, {0.0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Round(r.x), r.round) << r.x;
        EXPECT_EQ(Trunc(r.x), r.trunc) << r.x;
    }
    // 1e19 lies above the largest std::int64_t, about 9.22e18, so the conversion must be refused.
    expectFault([] { Round(1e19); }, Kind::Invalid);
    expectFault([] { Trunc(-1e19); }, Kind::Invalid);
    expectFault([] { Trunc(std::nan("")); }, Kind::Invalid);
}

}  // namespace
}  // namespace velmora
