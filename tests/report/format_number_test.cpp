#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmora;

namespace {

// A number, the width and decimals of "%W.Df" and the text expected.
struct FixedCase {
    double v;
    int width, decimals;
    const char* text;
};

}  // namespace

TEST(ReportNumberFormat, FixedPointHalvesAwayFromZero)
{
    const NumberFormat c = NumberFormat::c();
    const FixedCase cases[] = {
        {1234.567, 8, 2, " 1234.57"}, {1234.567, 0, 0, "1235"},    {1234.567, 2, 1, "1234.6"},
        {2.5, 0, 0, "3"},             {-2.5, 0, 0, "-3"},          {3.5, 0, 0, "4"},
        {1013.25, 0, 1, "1013.3"},    {0.125, 0, 2, "0.13"},       {1.005, 0, 2, "1.00"},  // 1.005 is below the tie
        {0.005, 0, 2, "0.01"},        {0.0049, 0, 2, "0.00"},      {0.05, 0, 2, "0.05"},
        {-0.001, 0, 2, "0.00"},       {-0.001, 6, 2, "  0.00"},    {-0.006, 0, 2, "-0.01"},
        {0, 0, 0, "0"},               {0, 5, 3, "0.000"},          {9.995, 0, 2, "9.99"},  // 9.99499999...
        {9.9996, 0, 3, "10.000"},     {999.96, 0, 1, "1000.0"},    {0.96, 0, 0, "1"},
        {0.4, 0, 0, "0"},             {123456789012.0, 0, 0, "123456789012"},
        {1.0E30, 0, 2, "1000000000000000020000000000000.00"},
        {1e-20, 0, 18, "0.000000000000000000"}, {0.1, 0, 25, "0.100000000000000006"},  // 18 digits, 18 decimals at most
        {-1234.5, 9, 1, "  -1234.5"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(formatFixed(k.v, k.width, k.decimals, c), k.text) << k.v << " " << k.decimals;
    EXPECT_EQ(formatFixed(1234.567, 9, 2, NumberFormat::german()), "  1234,57");
}

// An input shown in a page's fixed format is never shown as another number
// the user could type back: the decimals it needs beyond the format's.
TEST(ReportNumberFormat, FixedFormatOfAnInputShowsTheNumberItHolds)
{
    const NumberFormat c = NumberFormat::c();
    const FixedCase cases[] = {
        {0.4, 6, 0, "   0.4"},      {1013.25, 6, 0, "1013.25"}, {1013, 6, 0, "  1013"},
        {0.004, 6, 2, " 0.004"},    {0.6, 0, 2, "0.60"},        {640.4, 0, 0, "640.4"},
        {-0.4, 0, 0, "-0.4"},       {0.1 + 0.2, 0, 2, "0.30"},  // as the general format shows it: 15 digits
        {1048.7866447836348, 0, 0, "1048.78664478363"},  {1e-20, 0, 2, "1E-20"},
        {1e20, 0, 0, "100000000000000000000"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(formatFixedHeld(k.v, k.width, k.decimals, c), k.text) << k.v << " " << k.decimals;
    EXPECT_EQ(formatFixedHeld(0.4, 0, 0, NumberFormat::german()), "0,4");
    EXPECT_EQ(formatFixedHeld(std::numeric_limits<double>::quiet_NaN(), 0, 1, c), "-");
    // The value a fixed format shows, halves away from zero as it rounds.
    EXPECT_EQ(roundFixed(12.3456, 0), 12);
    EXPECT_EQ(roundFixed(800.4, 0), 800);
    EXPECT_EQ(roundFixed(12.5, 0), 13);
    EXPECT_EQ(roundFixed(-12.5, 0), -13);
    EXPECT_EQ(roundFixed(1000.005, 2), 1000.01);
    EXPECT_TRUE(std::isnan(roundFixed(std::numeric_limits<double>::quiet_NaN(), 0)));
}
