// A full calculation leaves a settled record: calculating its result once
// more changes nothing, also where a load case reads back values that its own
// calculation changes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/calculation.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

using testing::makePlant;

// Denitrification selected, but too little nitrogen to leave nitrate: the
// calculation zeroes the denitrification share.
TData weakNitrogenPlant()
{
    TData d = makePlant();
    for (TLData& L : d.L) {
        L.CTKNzb = 12;
        L.SNH4zb = 6;
        L.VdV = 0.5;
    }
    return d;
}

// Bio-P in an anaerobic mixing tank, nitrification without denitrification:
// the cold cases (8 and 10 degC) leave much nitrate, which impairs bio-P, but
// the stored effluent nitrate of a fresh record is 0.
TData coldBioPPlant()
{
    TData d = makePlant();
    d.F.RZ = RZBits::GoalNitrification | RZBits::FS;
    d.F.VE |= VEBits::MB;
    d.F.VAB = 800;
    for (TLData& L : d.L) {
        L.VdV = 0;
        L.SNO3an = 0;
    }
    return d;
}

std::string firstDifference(const TData& a, const TData& b)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(TData); ++i)
        if (pa[i] != pb[i]) return "first difference at byte " + std::to_string(i);
    return "same";
}

TEST(SettledCalculation, OnceEqualsTwice)
{
    struct Row {
        const char* name;
        TData plant;
    } rows[] = {
        {"weak nitrogen", weakNitrogenPlant()},
        {"cold bio-P", coldBioPPlant()},
        {"standard plant", makePlant()},
    };
    for (Row& row : rows) {
        TData once = row.plant;
        const TCalcNotices notices = CalculateAll(once);
        EXPECT_TRUE(notices.Unsettled.empty()) << row.name;
        TData twice = once;
        EXPECT_TRUE(CalculateAll(twice).Unsettled.empty()) << row.name;
        EXPECT_TRUE(sameBytes(once, twice)) << row.name << ": " << firstDifference(once, twice);
    }
}

TEST(SettledCalculation, ZeroedDenitrificationShareActsAtOnce)
{
    // The design case and the cold cases have no nitrate to denitrify; the
    // warm peak cases (2 and 4) still have some and keep their share.
    TData d = weakNitrogenPlant();
    CalculateAll(d);
    TData fromZero = weakNitrogenPlant();
    for (int k = 0; k < kLoadCaseCount; ++k)
        if (d.L[k].VdV == 0) fromZero.L[k].VdV = 0;
    ASSERT_EQ(d.L[0].VdV, 0);
    ASSERT_EQ(d.L[2].VdV, 0.5);
    CalculateAll(fromZero);

    EXPECT_GT(d.F._VBB, 0);
    EXPECT_EQ(d.F._VBB, fromZero.F._VBB);
    EXPECT_EQ(d.F._TTS, fromZero.F._TTS);
    for (int k = 0; k < kLoadCaseCount; ++k) {
        if (d.L[k].VdV == 0) {
            EXPECT_EQ(d.L[k].TTSa, d.L[k].TTS) << k;
        }
    }
    EXPECT_TRUE(sameBytes(d, fromZero)) << firstDifference(d, fromZero);
}

TEST(SettledCalculation, ColdBioPTestUsesThisRunsNitrate)
{
    TData d = coldBioPPlant();
    CalculateAll(d);
    for (int k : {int(LoadCase::TiefsteTemperatur), int(LoadCase::MinSauerstoff)}) {
        const TLData& L = d.L[k];
        ASSERT_GE(L.SNO3an, 15) << k;
        EXPECT_DOUBLE_EQ(L.XPBIOP, d.P.fXPBioP_T * L.CCSBzb) << k;
    }
    // A warm case keeps the full bio-P.
    const TLData& warm = d.L[LoadCase::MaxSauerstoff];
    EXPECT_DOUBLE_EQ(warm.XPBIOP, d.P.fXPBioP * warm.CCSBzb);
}

TEST(SettledCalculation, SingleCaseStaysOnePass)
{
    // The page refreshers calculate one case at a time and show the effect of
    // an input at once; a single case is not repeated.
    TData d = weakNitrogenPlant();
    PrepareLoadCase(d, 0);
    EXPECT_FALSE(CalcLoadCase(d, 0).Stopped());
    EXPECT_EQ(d.L[0].VdV, 0);
    EXPECT_NE(d.L[0].TTSa, d.L[0].TTS);
}

}  // namespace
}  // namespace velmora
