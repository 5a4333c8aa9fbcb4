#include "core/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/checked_math.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

using testing::makePlant;

constexpr double kSentinel = -12345.0;

TLoadCaseRun calcCase(TData& d, int k)
{
    PrepareLoadCase(d, k);
    return CalcLoadCase(d, k);
}

// ---------------------------------------------------------------------------
// Process factor and COD load clamp
// ---------------------------------------------------------------------------

TEST(ProcessFactor, Table)
{
    struct Row {
        double target, fN, load, expected;
    } rows[] = {
        {0, 0.0, 5000, 1.5},    {0, 2.3, 5000, 1.5},    {0, 3.0, 100, 1.5},
        {10, 0.0, 2400, 2.1},   {10, 0.0, 1000, 2.1},   {10, 1.0, 12000, 1.5},
        {10, 0.0, 20000, 1.5},  {10, 0.5, 7200, 1.8},   {10, 2.1, 5000, 1.75},
        {5, 2.1, 5000, 2.35},   {5, 1.0, 5000, 2.8},    {5, 0.5, 5000, 2.8},
        {10, 1.2, 5000, 1.5},   {5, 1.2, 5000, 1.5},    {10, 3.0, 5000, 2.1},
        {5, 3.0, 5000, 2.8},    {5, 1.7, 5000, 1.75},   {10, 1.9, 5000, 1.55},
        {5, 2.0, 5000, 2.2},    {7, 2.2, 5000, 1.9},    {5, 1.4, 5000, 1.5},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(ProcessFactor(r.target, r.fN, r.load), r.expected, 1e-12)
            << "target " << r.target << " fN " << r.fN << " load " << r.load;
}

TEST(ProcessFactor, ClampCODLoad)
{
    EXPECT_EQ(ClampCODLoad(0), 2400);
    EXPECT_EQ(ClampCODLoad(2399.99), 2400);
    EXPECT_EQ(ClampCODLoad(2400), 2400);
    EXPECT_EQ(ClampCODLoad(7000), 7000);
    EXPECT_EQ(ClampCODLoad(12000), 12000);
    EXPECT_EQ(ClampCODLoad(12000.01), 12000);
    EXPECT_EQ(ClampCODLoad(-5), 2400);
}

// ---------------------------------------------------------------------------
// Inflow preparation
// ---------------------------------------------------------------------------

TEST(PrepareLoadCase, ConcentrationsGiveLoadsAndFractions)
{
    TData d = makePlant();
    TLData& L = d.L[0];
    PrepareLoadCase(d, 0);
    EXPECT_DOUBLE_EQ(L.BDCSBzb, 600 * 12.0);
    EXPECT_DOUBLE_EQ(L.BDSCSBzb, 240 * 12.0);
    EXPECT_DOUBLE_EQ(L.BDXTSzb, 280 * 12.0);
    EXPECT_DOUBLE_EQ(L.BDTKNzb, 55 * 12.0);
    EXPECT_DOUBLE_EQ(L.BDNH4zb, 36 * 12.0);
    EXPECT_DOUBLE_EQ(L.BDNO3zb, 0.0);
    EXPECT_DOUBLE_EQ(L.BDPzb, 9 * 12.0);
    // Primary clarification: inorganic share 0.2.
    EXPECT_DOUBLE_EQ(L.XTSizb, 56);
    EXPECT_DOUBLE_EQ(L.XCSBzb, 360);
    EXPECT_DOUBLE_EQ(L.XCSBizb, 108);
    EXPECT_DOUBLE_EQ(L.XCSBazb, 252);
    EXPECT_DOUBLE_EQ(L.SCSBizb, 30);
    EXPECT_DOUBLE_EQ(L.CCSBazb, 462);
    EXPECT_DOUBLE_EQ(L.SCSBazb, 210);
    EXPECT_DOUBLE_EQ(L.CCSBlazb, 92.4);
}

TEST(PrepareLoadCase, LoadsGiveConcentrations)
{
    TData d = makePlant();
    TLData& L = d.L[2];
    L.Flags |= FlagsBits::Fracht;
    L.QD = 8000;
    L.BDCSBzb = 4800;
    L.BDSCSBzb = 1600;
    L.BDXTSzb = 2400;
    L.BDTKNzb = 440;
    L.BDNH4zb = 280;
    L.BDNO3zb = 8;
    L.BDPzb = 64;
    PrepareLoadCase(d, 2);
    EXPECT_DOUBLE_EQ(L.CCSBzb, 600);
    EXPECT_DOUBLE_EQ(L.SCSBzb, 200);
    EXPECT_DOUBLE_EQ(L.XTSzb, 300);
    EXPECT_DOUBLE_EQ(L.CTKNzb, 55);
    EXPECT_DOUBLE_EQ(L.SNH4zb, 35);
    EXPECT_DOUBLE_EQ(L.SNO3zb, 1);
    EXPECT_DOUBLE_EQ(L.CPzb, 8);
}

TEST(PrepareLoadCase, ZeroInflowAndMissingDissolvedCOD)
{
    TData d = makePlant();
    // Loads with QD = 0: concentrations 0, loads stay.
    TLData& A = d.L[1];
    A.Flags |= FlagsBits::Fracht;
    A.QD = 0;
    A.BDCSBzb = 4800;
    A.BDPzb = 64;
    PrepareLoadCase(d, 1);
    EXPECT_EQ(A.CCSBzb, 0);
    EXPECT_EQ(A.CPzb, 0);
    EXPECT_EQ(A.BDCSBzb, 4800);
    // Concentrations with QD = 0: loads 0.
    TLData& B = d.L[3];
    B.QD = 0;
    PrepareLoadCase(d, 3);
    EXPECT_EQ(B.BDCSBzb, 0);
    EXPECT_EQ(B.BDPzb, 0);
    EXPECT_EQ(B.CCSBzb, 600);
    // No dissolved COD given: particulate COD from the solids, without
    // primary clarification (inorganic share 0.3).
    TLData& C = d.L[4];
    d.F.VE = 0;
    C.SCSBzb = 0;
    PrepareLoadCase(d, 4);
    EXPECT_DOUBLE_EQ(C.XTSizb, 0.3 * 280);
    EXPECT_DOUBLE_EQ(C.XCSBzb, 280 * 1.6 * 0.7);
}

// ---------------------------------------------------------------------------
// Design sludge age by treatment goal
// ---------------------------------------------------------------------------

TEST(DesignSludgeAge, CarbonRemovalOnly)
{
    struct Row {
        double load, expected;
    } rows[] = {{1000, 5.0}, {2400, 5.0}, {7200, 4.5}, {12000, 4.0}, {20000, 4.0}};
    for (const Row& r : rows) {
        TData d = makePlant();
        d.F.RZ = RZBits::GoalCarbon;
        d.F.BDCCSBZ = r.load;
        calcCase(d, 0);
        EXPECT_DOUBLE_EQ(d.F._TTSa, r.expected) << r.load;
        EXPECT_DOUBLE_EQ(d.F._TTS, r.expected) << r.load;
    }
}

TEST(DesignSludgeAge, Nitrification)
{
    TData d = makePlant();
    d.F.RZ = RZBits::GoalNitrification;
    d.F.SNH4uew = 10;
    d.L[0].fN = 0.9;
    d.F.BDCCSBZ = 7200;
    calcCase(d, 0);
    const double FTa = std::pow(1.103, -3);
    EXPECT_NEAR(d.L[0].FTa, FTa, 1e-15);
    EXPECT_DOUBLE_EQ(d.F._PF, 1.8);
    EXPECT_NEAR(d.F._TTSa, 1.6 * 1.8 / 0.47 / FTa, 1e-12);
    EXPECT_DOUBLE_EQ(d.F._TTS, d.F._TTSa);

    // Without denitrification the run cleared the share.
    EXPECT_EQ(d.L[0].VdV, 0);
    // With denitrification the whole sludge age grows by 1 / (1 - VdV).
    d.F.RZ |= RZBits::DN;
    d.L[0].VdV = 0.35;
    calcCase(d, 0);
    EXPECT_NEAR(d.F._TTS, d.F._TTSa / 0.65, 1e-12);
}

TEST(DesignSludgeAge, Stabilisation)
{
    struct Row {
        bool DN, NS;
        double T, expected;
    } rows[] = {
        {true, false, 10, 25},
        {true, false, 12, 25},
        {true, false, 13, 25 / 1.072},
        {true, false, 20, 20},  // 14.3 d computed, raised to 20
        {false, false, 10, 20},
        {true, true, 10, 20},
    };
    for (const Row& r : rows) {
        TData d = makePlant();
        d.F.RZ = RZBits::GoalStabilisation | (r.DN ? RZBits::DN : 0);
        d.F.VE = r.NS ? VEBits::NS : 0;
        d.F._TTSa = kSentinel;
        d.L[0].T = r.T;
        calcCase(d, 0);
        EXPECT_NEAR(d.F._TTS, r.expected, 1e-12) << r.T;
        EXPECT_TRUE(std::isnan(d.F._TTSa)) << "no aerobic design sludge age for stabilisation";
    }
}

TEST(DesignSludgeAge, GoalWithoutSludgeAgeRuleStopsEveryCase)
{
    for (std::uint8_t goal : {std::uint8_t{0}, std::uint8_t{8}, std::uint8_t{15}}) {
        for (double tank : {16000.0, 0.0}) {
            TData d = makePlant();
            d.F.RZ = goal;
            d.F.VBB = tank;
            d.F._TTS = 9;  // of an earlier calculation: never read
            const TCalcNotices n = CalculateAll(d);
            EXPECT_EQ(n.Runs[0].StopStep, CalcStep::RequiredSludgeAge) << int(goal);
            EXPECT_EQ(n.Runs[0].Lack, LoadCaseLack::NoGoal);
            EXPECT_TRUE(std::isnan(d.F._TTS));
            EXPECT_TRUE(std::isnan(d.F._VBB));
            // Every other case starts from the design sludge age, with a
            // tank or without one.
            for (int k = 1; k < kLoadCaseCount; ++k) {
                EXPECT_EQ(n.Runs[k].StopStep, CalcStep::SludgeAgeOfTank) << k << " tank " << tank;
                EXPECT_EQ(n.Runs[k].Lack, LoadCaseLack::DesignSludgeAge) << k;
                EXPECT_TRUE(std::isnan(d.L[k].TTS) && std::isnan(d.L[k].PF) && std::isnan(d.L[k].OVh)) << k;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Required volume
// ---------------------------------------------------------------------------

TEST(RequiredVolume, MassesAndVolumeOfTheDesignCase)
{
    TData d = makePlant();
    calcCase(d, 0);
    const TFData& F = d.F;
    const TLData& L = d.L[0];
    const double t = F._TTS;
    const double bT = 0.17 * std::pow(1.072, -3);
    const double q = 12;
    const double Xc = 462 * 0.67 / (1 + bT * t);
    const double Xi = 0.2 * Xc * bT * t;
    const double MC = (Xc / 0.92 / 1.42 + 108 / 1.33 + Xi / 0.92 / 1.42 + 56) * t * q;
    EXPECT_NEAR(F._MC, MC, 1e-9 * MC);
    EXPECT_EQ(F._MX, 0);
    // Phosphorus of this run: bio-P with pre-denitrification 0.002 * 600,
    // precipitation down to 0.8 mg/l with trivalent iron.
    EXPECT_DOUBLE_EQ(L.XPBIOP, 1.2);
    EXPECT_DOUBLE_EQ(L.XPF, 9 - 3 - 1.2 - 0.8);
    EXPECT_NEAR(F._MP, t * q * 1.2 * 3, 1e-9);
    EXPECT_NEAR(F._MF, t * q * 4.0 * 1.5 * (2.5 * 56 / 31), 1e-9);
    EXPECT_NEAR(F._VBB, (F._MC + F._MX + F._MP + F._MF) / 3.5, 1e-9);
}

TEST(RequiredVolume, AerobicSelectorIsTakenOffForCarbonRemoval)
{
    TData d = makePlant();
    d.F.RZ = RZBits::GoalCarbon;
    calcCase(d, 0);
    const double without = d.F._VBB;
    d.F.VE |= VEBits::AS;
    d.F.VAS = 500;
    calcCase(d, 0);
    EXPECT_NEAR(d.F._VBB, without - 500, 1e-9);
}

// ---------------------------------------------------------------------------
// Sludge age of the existing tank
// ---------------------------------------------------------------------------

TEST(TankSludgeAge, ConvergesOnTheAvailableMass)
{
    TData d = makePlant();
    calcCase(d, 0);
    const TLData& L = d.L[0];
    const double Mav = 16000 * 3.5;
    const double Z = (L.MH + L.MX + L.MP + L.MF) / Mav;
    EXPECT_LT(std::fabs(Z - 1), 0.01);
    EXPECT_GT(L.TTS, d.F._TTS);  // the tank is larger than required
    EXPECT_NEAR(L.TTSa, 0.65 * L.TTS, 1e-12);
    EXPECT_NEAR(L.PF, L.TTSa * 0.47 * L.FTa / 1.6, 1e-12);
    EXPECT_EQ(L.MI, 0);
}

TEST(TankSludgeAge, WithoutSludgeTheMassesAreThoseAtTheDesignAge)
{
    for (int variant = 0; variant < 3; ++variant) {
        TData d = makePlant();
        calcCase(d, 0);
        TLData& L = d.L[2];
        L.MH = L.MX = L.MP = L.MF = L.XCSBBM = L.XCSBIBM = kSentinel;
        if (variant == 0) L.fVBB = 0;
        if (variant == 1) L.TSAB = 0;
        if (variant == 2) d.F.VBB = 0;
        const TLoadCaseRun run = calcCase(d, 2);
        EXPECT_FALSE(run.Stopped());
        const double t = d.F._TTS;
        EXPECT_EQ(L.TTS, t);
        // Case 2: 12000 m3/d at 20 degC, degradable COD 462, inert
        // particulate COD 108 and inorganic solids 56 mg/l, no external
        // carbon; bio-P 1.2 and precipitated phosphorus 4.0 mg/l with
        // trivalent iron.
        const double bT = 0.17 * std::pow(1.072, 5);
        const double q = 12;
        const double Xc = 462 * 0.67 / (1 + bT * t);
        const double Xi = 0.2 * Xc * bT * t;
        EXPECT_NEAR(L.XCSBBM, Xc, 1e-12 * Xc) << variant;
        EXPECT_NEAR(L.XCSBIBM, Xi, 1e-12 * Xi);
        const double MH = (Xc / 0.92 / 1.42 + 108 / 1.33 + Xi / 0.92 / 1.42 + 56) * t * q;
        EXPECT_NEAR(L.MH, MH, 1e-12 * MH);
        EXPECT_EQ(L.MX, 0);
        EXPECT_NEAR(L.MP, t * q * 1.2 * 3, 1e-12 * L.MP);
        EXPECT_NEAR(L.MF, t * q * 4.0 * 1.5 * (2.5 * 56 / 31), 1e-12 * L.MF);
        // The oxygen demand follows from this biomass.
        EXPECT_NEAR(L.OVc, (462 + 0.0 - Xc - Xi) * q, 1e-9 * L.OVc);
    }
    // In the design case without a tank the masses are those of the
    // required volume.
    TData d = makePlant();
    d.F.VBB = 0;
    calcCase(d, 0);
    EXPECT_NEAR(d.L[0].MH, d.F._MC, 1e-12 * d.F._MC);
    EXPECT_EQ(d.L[0].MX, d.F._MX);
    EXPECT_NEAR(d.L[0].MP, d.F._MP, 1e-12 * d.F._MP);
    EXPECT_NEAR(d.L[0].MF, d.F._MF, 1e-12 * d.F._MF);
}

// The sludge age after n passes, worked out pass by pass.
double sludgeAgeAfter(const TData& d, int k, int passes)
{
    const TLData& L = d.L[k];
    const TParam& P = d.P;
    const double bT = P.Bh * std::pow(P.aTh, L.T - 15);
    const double q = L.QD / 1000;
    const double Mav = L.fVBB * d.F.VBB * L.TSBB;
    double tts = d.F._TTS;
    for (int n = 0; n < passes; ++n) {
        const double t = tts;
        const double Xc = L.CCSBazb * P.Yhc / (1 + bT * t);
        const double Xi = P.fI * Xc * bT * t;
        const double M = (Xc / 0.92 / 1.42 + L.XCSBizb / 1.33 + Xi / 0.92 / 1.42 + L.XTSizb) * t * q +
                         t * q * L.XPBIOP * 3 + t * q * L.XPF * L.Beta * P.fBP;
        tts = t / (M / Mav);
    }
    return tts;
}

TEST(TankSludgeAge, StopsAfterTwentyPasses)
{
    // A negative decay rate makes the sludge production grow faster than the
    // age, so the iteration swings and never settles.
    TData d = makePlant();
    d.P.Bh = -0.06;
    d.F.VBB = 30000;
    calcCase(d, 0);
    const TLData& L = d.L[0];
    const double Mav = 30000 * 3.5;
    const double Z = (L.MH + L.MX + L.MP + L.MF) / Mav;
    EXPECT_GE(std::fabs(Z - 1), 0.01);
    EXPECT_NEAR(L.TTS, sludgeAgeAfter(d, 0, 20), 1e-9 * L.TTS);
    EXPECT_GT(std::fabs(L.TTS - sludgeAgeAfter(d, 0, 19)), 1e-3);
    EXPECT_GT(std::fabs(L.TTS - sludgeAgeAfter(d, 0, 21)), 1e-3);
    // The stored masses belong to the age before the last division.
    EXPECT_NEAR(L.TTS * Z, sludgeAgeAfter(d, 0, 19), 1e-9 * L.TTS * Z);
}

TEST(TankSludgeAge, ZeroInflowEndsTheCaseAndLeavesLaterResultsNotCalculated)
{
    TData d = makePlant();
    calcCase(d, 0);
    TLData& L = d.L[3];
    L.QD = 0;
    L.SNH4n = L.SNO3d = L.VD = L.OVc = L.OVh = L.SKSan = L.MH = kSentinel;
    PrepareLoadCase(d, 3);
    const TLoadCaseRun run = CalcLoadCase(d, 3);
    // The run tells where it stopped, so a page can tell what is calculated.
    EXPECT_EQ(run.StopStep, CalcStep::SludgeAgeOfTank);
    EXPECT_EQ(run.Lack, LoadCaseLack::NoInflow);  // no sludge produced, no sludge age
    EXPECT_TRUE(run.Reached(CalcStep::Precipitation));
    EXPECT_FALSE(run.Reached(CalcStep::SludgeAgeOfTank));
    // No value of the earlier calculation survives from the stop on.
    for (double v : {L.TTS, L.MH, L.SNH4n, L.SNO3d, L.VD, L.OVc, L.OVh, L.SKSan}) EXPECT_TRUE(std::isnan(v));
    // Steps before the fault did run.
    EXPECT_DOUBLE_EQ(L.XPBM, 0.005 * 600);
}

TEST(TankSludgeAge, RunReportsACompleteCalculation)
{
    TData d = makePlant();
    PrepareLoadCase(d, 0);
    const TLoadCaseRun full = CalcLoadCase(d, 0);
    EXPECT_FALSE(full.Stopped());
    EXPECT_TRUE(full.Reached(CalcStep::AcidCapacity));
    // Without a tank the iteration does not run; the calculation goes on.
    d.F.VBB = 0;
    const TLoadCaseRun noTank = CalcLoadCase(d, 0);
    EXPECT_FALSE(noTank.Stopped());
    // Outside 0..6 nothing runs and nothing stopped.
    EXPECT_FALSE(CalcLoadCase(d, 7).Stopped());
}

// ---------------------------------------------------------------------------
// Phosphorus
// ---------------------------------------------------------------------------

TEST(Phosphorus, BiologicalRemovalAndShortage)
{
    TData d = makePlant();
    d.F.VE |= VEBits::MB;
    d.F.VAB = 800;
    calcCase(d, 0);
    EXPECT_DOUBLE_EQ(d.L[0].XPBIOP, 0.007 * 600);

    // Cold water and much nitrate in the effluent (as stored before).
    d.L[1].SNO3an = 15;
    calcCase(d, 1);
    EXPECT_DOUBLE_EQ(d.L[1].XPBIOP, 0.005 * 600);

    // Recirculation through the mixing tank.
    d.L[2].DV |= DVBits::RM;
    calcCase(d, 2);
    EXPECT_DOUBLE_EQ(d.L[2].XPBIOP, 0.002 * 600);

    // Too little phosphorus for the biomass.
    d.L[3].CPzb = 2;
    calcCase(d, 3);
    EXPECT_TRUE(hasBit(d.L[3].Status, StatusBits::PMangel));
    EXPECT_DOUBLE_EQ(d.L[3].XPBM, 2);
    EXPECT_EQ(d.L[3].XPBIOP, 0);
    EXPECT_EQ(d.L[3].SPO4an, 0);
    EXPECT_EQ(d.L[3].XPF, 0);

    // Bio-P limited to what the biomass leaves.
    d.L[4].CPzb = 5;
    calcCase(d, 4);
    EXPECT_FALSE(hasBit(d.L[4].Status, StatusBits::PMangel));
    EXPECT_DOUBLE_EQ(d.L[4].XPBIOP, 2);
}

TEST(Phosphorus, PrecipitantsAndTarget)
{
    struct Row {
        std::uint8_t FT;
        double aFM, fBP, fKS;
    } rows[] = {
        {Precipitant::None, 0, 0, 0},
        {Precipitant::Fe3, 56, 2.5 * 56 / 31, 0.06 * 56 / 31},
        {Precipitant::Fe2, 56, 2.5 * 56 / 31, 0.04 * 56 / 31},
        {Precipitant::Al3, 27, 4 * 27 / 31.0, 0.11 * 27 / 31},
    };
    for (const Row& r : rows) {
        TData d = makePlant();
        d.F.FT = r.FT;
        calcCase(d, 0);
        EXPECT_EQ(d.F.aFM, r.aFM);
        EXPECT_DOUBLE_EQ(d.P.fBP, r.fBP);
        EXPECT_DOUBLE_EQ(d.P.fKS, r.fKS);
        EXPECT_DOUBLE_EQ(d.L[0].FM, 1.5 * 4.0 * r.aFM / 31);
    }
    // Already below the target: nothing to precipitate.
    TData d = makePlant();
    d.L[0]._SPO4an = 5;
    calcCase(d, 0);
    EXPECT_EQ(d.L[0].XPF, 0);
    EXPECT_EQ(d.L[0].FM, 0);
    EXPECT_DOUBLE_EQ(d.L[0].SPO4an, 4.8);
}

// ---------------------------------------------------------------------------
// Nitrogen and denitrification
// ---------------------------------------------------------------------------

TEST(Nitrogen, BalanceAndPreDenitrification)
{
    TData d = makePlant();
    calcCase(d, 0);
    const TLData& L = d.L[0];
    EXPECT_NEAR(L.XNBM, 0.07 * L.XCSBBM, 1e-12);
    EXPECT_NEAR(L.XNi, 0.03 * (L.XCSBIBM + 108), 1e-12);
    EXPECT_NEAR(L.NRx, 0.1 * L.XNBM, 1e-12);
    EXPECT_NEAR(L.SNH4n0, 55 + L.NRx - 2 - L.XNBM - L.XNi, 1e-12);
    EXPECT_NEAR(L.SNH4n, L.SNH4n0 - 1, 1e-12);
    EXPECT_EQ(L.SNH4an, 1);
    EXPECT_NEAR(L.SNO3d0, L.SNH4n, 1e-12);
    // Enough capacity: the recirculation sets the effluent nitrate.
    EXPECT_GT(L.SNO3dmax, L.SNO3d0);
    EXPECT_NEAR(L._RF, L.SNH4n / 8 - 1, 1e-12);
    EXPECT_NEAR(L.SNO3an, 8, 1e-12);
    EXPECT_NEAR(L.SNO3d, L.SNO3d0 - 8, 1e-12);
    EXPECT_NEAR(L.VD, 0.35 * 16000, 1e-9);
    EXPECT_NEAR(L.VN, 0.65 * 16000, 1e-9);
    EXPECT_NEAR(L.XCSBges, 108 + L.XCSBBM + L.XCSBIBM, 1e-12);
}

TEST(Nitrogen, NoDenitrificationClearsTheShare)
{
    TData d = makePlant();
    d.F.RZ = RZBits::GoalNitrification;
    calcCase(d, 0);
    const TLData& L = d.L[0];
    EXPECT_EQ(L.VdV, 0);
    EXPECT_EQ(L.VD, 0);
    EXPECT_EQ(L.VN, 16000);
    EXPECT_EQ(L.SNO3d, 0);
    EXPECT_EQ(L.SNO3an, L.SNO3d0);
    // Without nitrification the ammonium passes.
    d.F.RZ = RZBits::GoalCarbon;
    calcCase(d, 0);
    EXPECT_EQ(L.SNH4n, 0);
    EXPECT_EQ(L.SNH4an, L.SNH4n0);
}

TEST(Nitrogen, OtherDenitrificationProcesses)
{
    // Cascade: flow split by stages, in percent.
    for (auto [stages, split] : {std::pair{2.0, 44.0}, {3.0, 28.0}, {4.0, 20.0}}) {
        TData d = makePlant();
        d.F.nKask = stages;
        d.L[2].DV = DVBits::Kaskade;
        d.L[2]._SNO3an = 0;
        calcCase(d, 0);
        calcCase(d, 2);
        const TLData& L = d.L[2];
        EXPECT_NEAR(L._QKask, split, 1e-12) << stages;
        EXPECT_GE(L.SNO3an, L.SNH4n * split / 100 / 2 - 1e-12);
        EXPECT_NEAR(L.SNO3d, L.SNO3d0 - L.SNO3an, 1e-12);
    }
    // Mean solids and flow split are known for 2 to 4 stages only.
    for (double stages : {0.0, 1.0, 5.0}) {
        TData d = makePlant();
        d.F.nKask = stages;
        d.L[2].DV = DVBits::Kaskade;
        d.L[2].TSBB = 4;  // of an earlier calculation: never read
        calcCase(d, 0);
        const TLoadCaseRun run = calcCase(d, 2);
        EXPECT_EQ(run.StopStep, CalcStep::MeanSolids) << stages;
        EXPECT_EQ(run.Lack, LoadCaseLack::CascadeStages);
        EXPECT_TRUE(std::isnan(d.L[2].TSBB) && std::isnan(d.L[2]._QKask) && std::isnan(d.L[2].OVh));
    }
    // Simultaneous: capacity proportional to the share.
    {
        TData d = makePlant();
        d.L[3].DV = DVBits::Simultan;
        d.L[3].VdV = 0.2;
        calcCase(d, 0);
        calcCase(d, 3);
        const TLData& L = d.L[3];
        const double cod = L.CCSBazb - L.XCSBBM - L.XCSBIBM;
        EXPECT_NEAR(L.SNO3dmax, 0.75 * cod * 0.2 / 2.86, 1e-9);
        EXPECT_NEAR(L.SNO3d, std::min(L.SNO3dmax, L.SNO3d0), 1e-12);
        EXPECT_EQ(L._RF, 0);
    }
    // Alternating and intermittent: cycle time; intermittent aeration has
    // to supply the peak in the aerated time.
    for (std::uint8_t process : {DVBits::Alternierend, DVBits::Intermittierend}) {
        TData d = makePlant();
        d.L[2].DV = process;
        d.L[2].VdV = 0.5;
        calcCase(d, 0);
        calcCase(d, 2);
        const TLData& L = d.L[2];
        EXPECT_NEAR(L._tT, L.SNO3an / L.SNH4n * 16000 / 850, 1e-9);
        const double peak = std::max((L.OVc + L.OVd + L.fN * L.OVn) / 24,
                                     (L.fC * (L.OVc + L.OVd) + L.OVn) / 24);
        EXPECT_NEAR(L.OVh, process == DVBits::Intermittierend ? 2 * peak : peak, 1e-9);
    }
    // A process the dialog does not offer denitrifies nothing.
    {
        TData d = makePlant();
        d.L[4].DV = 9;
        calcCase(d, 0);
        calcCase(d, 4);
        EXPECT_EQ(d.L[4].SNO3d, 0);
        EXPECT_EQ(d.L[4].SNO3an, d.L[4].SNO3d0);
    }
}

TEST(Nitrogen, RecirculationNeverNegativeAndNitrateNeverAboveAvailable)
{
    // A nitrate target above the nitrified nitrogen asks for a negative
    // recirculation; it is held at zero.
    TData d = makePlant();
    for (int k = 0; k < kLoadCaseCount; ++k) d.L[k]._SNO3an = 60;
    d.L[3].SNO3zb = -5;  // a nonsense inflow nitrate
    CalculateAll(d);
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLData& L = d.L[k];
        EXPECT_GE(L._RF, 0) << k;
        EXPECT_LE(L.SNO3an, L.SNO3d0) << k;
        EXPECT_GE(L.SNO3d, 0) << k;
        EXPECT_NEAR(L.SNO3d, L.SNO3d0 - L.SNO3an, 1e-12) << k;
    }
    // A negative capacity (more respiration bound than degradable COD).
    TData e = makePlant();
    e.P.fOVd = -0.5;
    calcCase(e, 0);
    EXPECT_LT(e.L[0].SNO3dmax, 0);
    EXPECT_EQ(e.L[0].SNO3an, e.L[0].SNO3d0);
    EXPECT_EQ(e.L[0].SNO3d, 0);
}

TEST(Nitrogen, LowestTemperatureCase)
{
    TData d = makePlant();
    CalculateAll(d);
    const TLData& L = d.L[1];
    // No recirculation rule on the effluent in the lowest-temperature case.
    if (L.SNO3an > 1) {
        EXPECT_NEAR(L._RF, std::max(0.0, L.SNH4n / L.SNO3an - 1), 1e-12);
    } else {
        EXPECT_EQ(L._RF, 0);
    }
    const double raw = 1 - 1.92 / 0.47 / L.FTa / L.TTS;
    EXPECT_GT(raw, 0.5);
    EXPECT_EQ(L.VdVmax, 0.5);

    // A large tank gives a large share; a small one none.
    for (double VBB : {4000.0, 9000.0, 40000.0}) {
        TData e = makePlant();
        e.F.VBB = VBB;
        CalculateAll(e);
        const TLData& M = e.L[1];
        const double v = 1 - 1.92 / 0.47 / M.FTa / M.TTS;
        const double expected = v < 0.1 ? 0 : (v > 0.5 ? 0.5 : v);
        EXPECT_NEAR(M.VdVmax, expected, 1e-12) << VBB;
    }
    // Other cases have no largest share.
    EXPECT_TRUE(std::isnan(d.L[2].VdVmax));
}

TEST(Nitrogen, MaximumShareFaultEndsOnlyThatStep)
{
    TData d = makePlant();
    d.P.MUEamax = 0;  // 1.92 / 0 in the maximum-share step
    d.F.RZ = RZBits::GoalCarbon | RZBits::DN | RZBits::FS;  // design age without MUEamax
    calcCase(d, 0);
    d.L[1].VdVmax = kSentinel;
    d.L[1].OVh = kSentinel;
    d.L[1].SKSan = kSentinel;
    calcCase(d, 1);
    EXPECT_EQ(d.L[1].VdVmax, 0);
    EXPECT_NE(d.L[1].OVh, kSentinel);
    EXPECT_NE(d.L[1].SKSan, kSentinel);
}

// ---------------------------------------------------------------------------
// Oxygen demand and acid capacity
// ---------------------------------------------------------------------------

TEST(OxygenDemand, DailyAndPeak)
{
    TData d = makePlant();
    CalculateAll(d);
    const TLData& L = d.L[2];
    const double q = 12;
    EXPECT_NEAR(L.OVc, (L.CCSBazb - L.XCSBBM - L.XCSBIBM) * q, 1e-9);
    EXPECT_NEAR(L.OVn, 4.3 * L.SNH4n * q, 1e-9);
    EXPECT_NEAR(L.OVd, -2.9 * L.SNO3d * q, 1e-9);
    EXPECT_NEAR(L.OVges, L.OVc + L.OVn + L.OVd, 1e-9);
    EXPECT_NEAR(L.OVh, std::max((L.OVc + L.OVd + 2.2 * L.OVn) / 24, (1.2 * (L.OVc + L.OVd) + L.OVn) / 24),
                1e-9);
    // Mean and minimum cases compute without peak factors.
    EXPECT_EQ(d.L[4].fC, 1);
    EXPECT_EQ(d.L[4].fN, 1);
    EXPECT_EQ(d.L[5].fC, 1);
    EXPECT_EQ(d.L[5].fN, 1);
    EXPECT_EQ(d.L[3].fN, 1.8);
}

TEST(OxygenDemand, MinimumCase)
{
    TData d = makePlant();
    CalculateAll(d);
    const TLData& mean = d.L[4];
    const double a = mean.OVc / 24;
    EXPECT_NEAR(d.L[5].OVh, a / (1.66 + 3.92 / mean.TTS / std::pow(1.072, mean.T - 15)), 1e-9);

    // Reduction factor given.
    d.L[5].fZ = 0.8;
    calcCase(d, 5);
    EXPECT_NEAR(d.L[5].OVh, 0.8 * d.L[5].OVges / 24, 1e-12);

    // Mean case without carbon respiration: the peak of step 18 stays.
    TData e = makePlant();
    e.L[4].QD = 0;
    e.L[4].OVc = 0;
    e.L[4].TTS = 10;
    calcCase(e, 0);
    calcCase(e, 5);
    const TLData& L = e.L[5];
    EXPECT_NEAR(L.OVh, std::max((L.OVc + L.OVd + L.OVn) / 24, (L.OVc + L.OVd + L.OVn) / 24), 1e-12);
}

TEST(AcidCapacity, Effluent)
{
    TData d = makePlant();
    CalculateAll(d);
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLData& L = d.L[k];
        EXPECT_NEAR(L.SKSan,
                    8 - 0.07 * (L.SNH4zb - L.SNH4an + L.SNO3an - L.SNO3zb) + 0.03 * L.XPF -
                        0.06 * 56 / 31 * 1.5 * L.XPF,
                    1e-12)
            << k;
    }
}

// ---------------------------------------------------------------------------
// Driver, faults and repeat runs
// ---------------------------------------------------------------------------

TEST(CalculateAll, FaultInOneCaseLeavesTheOthersComputed)
{
    TData good = makePlant();
    CalculateAll(good);

    TData bad = makePlant();
    bad.L[3].QD = 0;  // zero sludge production: the iteration divides by zero
    for (int k = 0; k < kLoadCaseCount; ++k) bad.L[k].OVh = kSentinel;
    CalculateAll(bad);
    EXPECT_TRUE(std::isnan(bad.L[3].OVh));  // not calculated, no longer the earlier value
    for (int k : {0, 1, 2, 4, 5, 6}) {
        EXPECT_EQ(std::memcmp(&bad.L[k], &good.L[k], sizeof(TLData)), 0) << k;
    }
    EXPECT_EQ(bad.F._VBB, good.F._VBB);
    EXPECT_EQ(bad.N._ANB, good.N._ANB);
}

TEST(CalculateAll, InactiveCasesAreCalculatedToo)
{
    TData d = makePlant();
    d.L[6].Flags = 0;
    d.L[6].OVges = kSentinel;
    CalculateAll(d);
    EXPECT_NE(d.L[6].OVges, kSentinel);
    EXPECT_GT(d.L[6].OVges, 0);
}

TEST(CalculateAll, RequiredVolumeDoesNotDependOnEarlierRuns)
{
    // Bio-P with a mixing tank and precipitation both feed the required
    // masses; a record full of stale phosphorus values must give the same
    // volume as a clean one, and a second run the same as the first.
    TData d = makePlant();
    d.F.VE |= VEBits::MB;
    d.F.VAB = 800;
    TData stale = d;
    stale.L[0].XPBIOP = 50;
    stale.L[0].XPF = 50;
    stale.L[0].Beta = 7;
    stale.P.fBP = 9;
    stale.F._MP = stale.F._MF = stale.F._VBB = 1;

    CalculateAll(d);
    const double once = d.F._VBB;
    const double MP = d.F._MP;
    const double MF = d.F._MF;
    CalculateAll(d);
    EXPECT_EQ(d.F._VBB, once);
    EXPECT_EQ(d.F._MP, MP);
    EXPECT_EQ(d.F._MF, MF);

    CalculateAll(stale);
    EXPECT_EQ(stale.F._VBB, once);

    // The whole record settles after one run.
    TData twice = d;
    CalculateAll(twice);
    EXPECT_TRUE(sameBytes(twice, d));
}

TEST(CalculateAll, ClearsStatusAndTheReservedDouble)
{
    TData d = makePlant();
    for (int k = 0; k < kLoadCaseCount; ++k) {
        d.L[k].Status = 0xFFFF;
        std::memset(d.L[k].reserved_1432, 0xAB, sizeof d.L[k].reserved_1432);
    }
    CalculateAll(d);
    const std::uint8_t zero[8] = {};
    for (int k = 0; k < kLoadCaseCount; ++k) {
        EXPECT_EQ(d.L[k].Status, 0) << k;
        EXPECT_EQ(std::memcmp(d.L[k].reserved_1432, zero, 8), 0) << k;
    }
}

TEST(CalculateAll, ExternalCarbon)
{
    TData d = makePlant();
    d.L[0].SCSBdos = 40;
    d.F.CT = CarbonSource::None;
    calcCase(d, 0);
    EXPECT_EQ(d.L[0].SCSBdos, 0);
    EXPECT_EQ(d.P.YhXc, 0);
    EXPECT_EQ(d.F._MX, 0);

    d.F.CT = CarbonSource::Methanol;
    d.L[0].SCSBdos = 40;
    calcCase(d, 0);
    EXPECT_EQ(d.P.YhXc, 0.45);
    EXPECT_GT(d.F._MX, 0);
    EXPECT_GT(d.L[0].MX, 0);
    d.F.CT = CarbonSource::Essigsaeure;
    calcCase(d, 0);
    EXPECT_EQ(d.P.YhXc, 0.42);
}

TEST(CalculateAll, CascadeSolidsAndZoneVolume)
{
    TData d = makePlant();
    for (auto [stages, factor] : {std::pair{2.0, 1.14}, {3.0, 1.2}, {4.0, 1.23}}) {
        d.F.nKask = stages;
        d.L[0].DV = DVBits::Kaskade;
        calcCase(d, 0);
        EXPECT_DOUBLE_EQ(d.L[0].TSBB, factor * 3.5);
    }
    // Pre-denitrification through the mixing tank adds its volume to the zones.
    TData e = makePlant();
    e.F.VAB = 1000;
    e.L[0].DV = DVBits::Vorgeschaltet | DVBits::RM;
    calcCase(e, 0);
    EXPECT_NEAR(e.L[0].VD + e.L[0].VN, 17000, 1e-9);
}

TEST(CalculateAll, NonsenseInputGivesNoInfinity)
{
    TData d = makePlant();
    d.L[2].T = 1e6;         // temperature factors overflow
    d.L[4].QD = 1e-320;     // loads underflow; the sludge age overflows
    d.L[5].TSAB = -3;       // negative mass
    d.L[6].VdV = 1;         // pre-denitrification without an aerated volume
    d.N.RV = -1;            // return sludge ratio of -1
    CalculateAll(d);
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLData& L = d.L[k];
        // A case that stopped holds "not calculated", never an infinity.
        // The minimum-demand case needs the mean-demand case.
        const bool stopped =
            k == LoadCase::MaxSauerstoff || k == LoadCase::MittlSauerstoff || k == LoadCase::MinSauerstoff;
        EXPECT_EQ(LastLoadCaseRun(d, k).Stopped(), stopped) << k;
        for (double v : {L.TTS, L.TTSa, L.PF, L.MH, L.OVc, L.OVh, L.SNO3an, L.SKSan, L.VD, L.FTa})
            EXPECT_FALSE(std::isinf(v)) << k;
        EXPECT_EQ(std::isnan(L.SKSan), stopped) << k;
    }
    EXPECT_TRUE(std::isfinite(d.F._TTS));
    EXPECT_TRUE(std::isfinite(d.F._VBB));
    EXPECT_TRUE(std::isnan(d.N._TSZN));  // the clarifier stopped before its blocks
}

}  // namespace
}  // namespace velmora
