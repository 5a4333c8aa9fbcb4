#include "core/physics.h"

#include <gtest/gtest.h>

#include "core/checked_math.h"

namespace velmora {
namespace {

TEST(Physics, OxygenSaturation)
{
    EXPECT_NEAR(OxygenSaturation(20), 9.09, 0.01);
    EXPECT_NEAR(OxygenSaturation(10), 11.29, 0.01);
    EXPECT_GT(OxygenSaturation(5), OxygenSaturation(25));
    // Negative base with a fractional exponent.
    EXPECT_THROW(OxygenSaturation(-50), ArithmeticError);
}

TEST(Physics, VapourPressure)
{
    EXPECT_NEAR(VapourPressure(20), 23.37, 0.01);
    EXPECT_NEAR(VapourPressure(0), 6.1, 0.05);
    EXPECT_NEAR(VapourPressure(100), 1013.25, 20);  // boiling point, roughly
    EXPECT_THROW(VapourPressure(-238.7256), ArithmeticError);  // exp overflows
}

TEST(Physics, AltitudePressure)
{
    EXPECT_DOUBLE_EQ(AltitudePressure(1013.25, 0), 1013.25);
    EXPECT_DOUBLE_EQ(AltitudePressure(1000, 0), 1000);
    EXPECT_NEAR(AltitudePressure(1013.25, 500), 954.6, 0.05);
    EXPECT_NEAR(AltitudePressure(980, 500), 980 - 58.7, 0.1);
    // Above 288 / 0.0065 m the base of the power is negative.
    EXPECT_THROW(AltitudePressure(1013.25, 50000), ArithmeticError);
}

TEST(Physics, BlowerAirFlow)
{
    // No pressure difference or no leakage: the swept volume.
    EXPECT_EQ(BlowerAirFlow(12, 0.8, 0, 1013.25, 20, 0.5, 1500), 12 * 1500 / 1000.0);
    EXPECT_EQ(BlowerAirFlow(12, 0, 600, 1013.25, 20, 0.5, 1500), 12 * 1500 / 1000.0);
    // Leakage at 100 hPa and standard density is Qv100.
    const double rho = (1013.25 - VapourPressure(0) * 0) * 1.293 * 273.15 / (273.15 * 1013.25);
    EXPECT_NEAR(rho, 1.293, 1e-12);
    EXPECT_NEAR(BlowerAirFlow(12, 0.8, 100, 1013.25, 0, 0, 1000), 12 - 0.8, 1e-12);
    // Four times the pressure difference: twice the leakage.
    EXPECT_NEAR(BlowerAirFlow(12, 0.8, 400, 1013.25, 0, 0, 1000), 12 - 1.6, 1e-12);
    // Warm humid air is lighter and leaks more.
    EXPECT_LT(BlowerAirFlow(12, 0.8, 400, 1013.25, 30, 0.8, 1000), 12 - 1.6);
    EXPECT_THROW(BlowerAirFlow(12, 0.8, -1, 1013.25, 20, 0.5, 1000), ArithmeticError);
    EXPECT_THROW(BlowerAirFlow(12, 0.8, 100, 0, 20, 0, 1000), ArithmeticError);
}

}  // namespace
}  // namespace velmora
