// Comparison of a calculated value with a golden value worked out by hand:
// relative tolerance 1e-9, absolute 1e-9 for zero.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velmora::testing {

inline void expectGolden(double actual, double expected, const std::string& what)
{
    const double tolerance = expected == 0 ? 1e-9 : 1e-9 * std::fabs(expected);
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

}  // namespace velmora::testing

#define GOLDEN(actual, expected) ::velmora::testing::expectGolden((actual), (expected), #actual)
