#include "core/clarifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/calculation.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

using testing::makePlant;

constexpr double kPi = 3.14159265358979323846;
constexpr double kSentinel = -12345.0;

TEST(FlowFactor, LimitsAndLine)
{
    EXPECT_EQ(FlowFactor(0), 0);
    EXPECT_EQ(FlowFactor(-3), 0);
    EXPECT_NEAR(FlowFactor(1.0 / 3), 0, 1e-15);
    EXPECT_EQ(FlowFactor(0.5), 1);
    EXPECT_EQ(FlowFactor(7), 1);
    EXPECT_NEAR(FlowFactor(0.42), 0.52, 1e-12);
}

// A record with only the clarifier inputs set: solids 3.5 kg/m3 in load case 0.
TData clarifierRecord()
{
    TData d = makePlant();
    return d;
}

TEST(Clarifier, RoundTankByHand)
{
    TData d = clarifierRecord();
    CalcSecondaryClarifier(d, 0);
    const TNData& N = d.N;
    const TEData& E = d.E;
    // Solids: TSBS = 2^(1/3) * 1000 / 100, return sludge 0.7 of it.
    const double TSBS = std::cbrt(2.0) * 10;
    EXPECT_NEAR(N.TSZN, 3.5, 0);
    EXPECT_NEAR(N.TSBS, TSBS, 1e-12);
    EXPECT_NEAR(N.TSRS, 0.7 * TSBS, 1e-12);
    EXPECT_NEAR(N._TSZN, 0.7 * TSBS * 0.75 / 1.75, 1e-12);
    EXPECT_NEAR(N.QRS, 975, 1e-12);
    // 2 * 2.2 / (40 - 6) = 0.129: horizontal flow.
    EXPECT_EQ(N.kFlow, 0);
    EXPECT_DOUBLE_EQ(N._qA, 1.6);
    EXPECT_DOUBLE_EQ(N._qSV, 500);
    EXPECT_DOUBLE_EQ(N._RV, 0.75);
    const double byVolume = 1300 * 3.5 * 100 / 500.0;  // 910 > 1300 / 1.6 = 812.5
    EXPECT_NEAR(N._ANB, byVolume, 1e-9);
    EXPECT_NEAR(N._dNB, std::sqrt(byVolume / 2 * 4 / kPi + 36), 1e-9);
    const double ANB = kPi * 1600 / 4 * 2 - kPi * 36 / 4 * 2;
    EXPECT_NEAR(N.ANB, ANB, 1e-9);
    EXPECT_EQ(N.ANBEFF, N.ANB);
    EXPECT_NEAR(N.VNB, ANB * 4.5, 1e-9);
    const double VSV = 350;
    const double V23 = 1.75 * 1300 * (500 / (1000 - VSV) + VSV / 1100);
    const double V4 = 3.5 * 1300 * 1.75 * 2 / TSBS;
    EXPECT_NEAR(N.H23, V23 / ANB, 1e-12);
    EXPECT_NEAR(N.H4, V4 / ANB, 1e-12);
    EXPECT_EQ(N._HNB, 3);  // 0.5 + H23 + H4 is below 3 m
    EXPECT_NEAR(N.H1, 4.5 - V23 / ANB - V4 / ANB, 1e-12);
    EXPECT_NEAR(N.qA, 1300 / ANB, 1e-12);
    EXPECT_NEAR(N.qSV, 1300 * 3.5 * 100 / ANB, 1e-9);

    // Inlet structure per basin.
    const double Qs = 1300 / 3600.0 * 1.75 / 2;
    EXPECT_NEAR(E.VEB, 60 * Qs, 1e-12);
    EXPECT_NEAR(E._dEB, std::sqrt(60 * Qs * 4 / kPi / 2.2), 1e-12);
    EXPECT_NEAR(E.vzd, Qs / 1.2, 1e-12);
    const double rhoW = (-5.828e-06 * 144 + 3.5092e-05 * 12 + 0.99988139) * 1000;
    const double rhoS = 3.5 / 3 + rhoW;
    EXPECT_NEAR(E.PEB, 0.5 * rhoS * (Qs / 1.2) * (Qs / 1.2) * Qs, 1e-12);
    const double eta = (0.6233 * 144 - 51.555 * 12 + 1774.7) * 1e-6;
    EXPECT_NEAR(E.GEB, std::sqrt(E.PEB / eta / E.VEB), 1e-9);
    const double g = (rhoS - rhoW) / rhoW * 9.81 * 0.6;
    const double vo = Qs / (kPi * 6 * 0.6) / 0.6;
    EXPECT_NEAR(E.FrD, vo / std::sqrt(g), 1e-9);
}

TEST(Clarifier, FlowDirectionSetsThePermissibleLoadings)
{
    struct Row {
        double ratio, kFlow, qA, qSV, RV;
    } rows[] = {
        {0.2, 0, 1.6, 500, 0.75},
        {1.0 / 3, 0, 1.6, 500, 0.75},
        {0.42, 0.52, 1.8, 575, 0.875},
        {0.5, 1, 2.0, 650, 1.0},
        {0.8, 1, 2.0, 650, 1.0},
    };
    for (const Row& r : rows) {
        TData d = clarifierRecord();
        d.N.dNB = 16;
        d.N.dEB = 6;
        d.N.HEinl = r.ratio * 10 / 2;  // 2 HEinl / (dNB - dEB)
        CalcSecondaryClarifier(d, 0);
        EXPECT_NEAR(d.N.kFlow, r.kFlow, 1e-12) << r.ratio;
        EXPECT_NEAR(d.N._qA, r.qA, 1e-12) << r.ratio;
        EXPECT_NEAR(d.N._qSV, r.qSV, 1e-12) << r.ratio;
        EXPECT_NEAR(d.N._RV, r.RV, 1e-12) << r.ratio;
    }
}

TEST(Clarifier, RectangularTank)
{
    TData d = clarifierRecord();
    TNData& N = d.N;
    N.NT = ClarifierType::Rechteckbecken;
    N.bNB = 10;
    N.lNB = 50;
    N.HEinl = 2;   // 2 / 50: horizontal
    N.HNB = 3.5;
    N.lSEB = 80;
    CalcSecondaryClarifier(d, 0);
    EXPECT_EQ(N.kFlow, 0);
    EXPECT_NEAR(N._lNB, 910 / 2.0 / 10, 1e-9);
    EXPECT_EQ(N.ANB, 1000);
    EXPECT_EQ(N.VNB, 3500);
    const double Qs = 1300 / 3600.0 * 1.75 / 2;
    EXPECT_NEAR(d.E._lEB, 60 * Qs / 2 / 10, 1e-12);
    const double rhoW = (-5.828e-06 * 144 + 3.5092e-05 * 12 + 0.99988139) * 1000;
    const double g = (3.5 / 3) / rhoW * 9.81 * 0.6;
    EXPECT_NEAR(d.E.FrD, Qs / (10 * 0.8) / 0.6 / std::sqrt(g), 1e-9);
}

// The funnel-shaped basin: a cone of slope xNB (height per radius) under a
// cylindrical wall of height hvNB, cut at the hopper diameter dSNB.
struct FunnelHand {
    double HNB, H1, H23, H4, HNBreq, HEinl, ANB, ANBEFF, VNB;
};

FunnelHand funnelByHand(double QNB, double dNB, double dSNB, double xNB, double hvNB)
{
    FunnelHand f{};
    const double TSZN = 3.5, ISV = 100, RV = 0.75, tE = 2;
    const double TSBS = std::cbrt(tE) * 1000 / ISV;
    const double VSV = TSZN * ISV;
    const double V23 = (1 + RV) * QNB * (500 / (1000 - VSV) + VSV / 1100);
    const double V4 = TSZN * QNB * (1 + RV) * tE / TSBS;
    f.ANB = kPi * dNB * dNB / 4 - kPi * 36 / 4;
    const double Vtip = kPi * dSNB * dSNB * dSNB * xNB / 24;
    const double Vcone = kPi * dNB * dNB * dNB * xNB / 24;
    f.VNB = kPi * dNB * dNB / 4 * hvNB + Vcone - Vtip;
    f.HNB = (dNB - dSNB) / 2 * xNB + hvNB;
    const double hc = f.HNB - hvNB;
    const double ht = dSNB * xNB / 2;
    const double circle = kPi * dNB * dNB / 4;
    // Height reached by a volume filled in from the hopper.
    auto level = [&](double v) {
        double h = std::cbrt(3 * v * xNB * xNB / kPi) - ht;
        if (h > hc) h = hc + (v - Vcone) / circle;
        return h;
    };
    const double h4 = level(V4 + Vtip);
    const double h = level(V23 + V4 + Vtip);
    f.H4 = h4;
    f.H23 = h - h4;
    f.HNBreq = std::max(3.0, 0.5 + h);
    f.H1 = f.HNB - f.H23 - f.H4;
    f.HEinl = std::nearbyint((f.H23 / 2 + f.H1) * 10) / 10;
    f.ANBEFF = f.ANB;
    if (f.HEinl / 2 > hvNB) {
        const double ha = f.HNB - hvNB + dSNB / 2 * xNB;
        f.ANBEFF = f.ANB * std::pow((ha - f.HEinl / 2 + hvNB) / ha, 2);
    }
    return f;
}

TEST(Clarifier, FunnelTank)
{
    struct Row {
        double QNB, dNB, dSNB, xNB, hvNB;
        bool aboveCone, reducedSurface;
    } rows[] = {
        {60, 10, 2, 1.0, 1.0, true, false},   // zones rise above the cone, inlet within the wall
        {20, 10, 2, 1.0, 1.0, false, true},   // zones inside the cone, inlet below the wall
        {100, 12, 2, 1.2, 0.4, true, true},
        {150, 14, 3, 1.5, 0.5, false, true},
    };
    for (const Row& r : rows) {
        TData d = clarifierRecord();
        TNData& N = d.N;
        N.NT = ClarifierType::Trichterbecken;
        N.a = 1;
        N.QNB = r.QNB;
        N.dNB = r.dNB;
        N.dSNB = r.dSNB;
        N.xNB = r.xNB;
        N.hvNB = r.hvNB;
        N.HNB = kSentinel;
        N.HEinl = kSentinel;
        N._ANB = kSentinel;
        CalcSecondaryClarifier(d, 0);
        const FunnelHand f = funnelByHand(r.QNB, r.dNB, r.dSNB, r.xNB, r.hvNB);
        const double hc = f.HNB - r.hvNB;
        EXPECT_EQ(f.H23 + f.H4 > hc, r.aboveCone) << r.QNB;
        EXPECT_EQ(f.ANBEFF < f.ANB, r.reducedSurface) << r.QNB;
        EXPECT_EQ(N.kFlow, 1);
        EXPECT_EQ(N._qA, 2);
        EXPECT_EQ(N._qSV, 650);
        EXPECT_EQ(N._RV, 1);
        EXPECT_TRUE(std::isnan(N._ANB)) << "not computed for funnel basins";
        EXPECT_NEAR(N.HNB, f.HNB, 1e-12);
        EXPECT_NEAR(N.VNB, f.VNB, 1e-9);
        EXPECT_NEAR(N.ANB, f.ANB, 1e-9);
        EXPECT_NEAR(N.H4, f.H4, 1e-9);
        EXPECT_NEAR(N.H23, f.H23, 1e-9);
        EXPECT_NEAR(N.H1, f.H1, 1e-9);
        EXPECT_NEAR(N._HNB, f.HNBreq, 1e-9);
        EXPECT_NEAR(N.HEinl, f.HEinl, 1e-12);
        EXPECT_NEAR(N.ANBEFF, f.ANBEFF, 1e-9);
        EXPECT_NEAR(N.qA, r.QNB / f.ANBEFF, 1e-9);
    }
}

TEST(Clarifier, InputsThatDisableParts)
{
    // No sludge volume index: no bottom sludge, no thickening zone.
    TData d = clarifierRecord();
    d.N.ISV = 0;
    d.N.a = 0;
    CalcSecondaryClarifier(d, 0);
    EXPECT_EQ(d.N.TSBS, 0);
    EXPECT_EQ(d.N.TSRS, 0);
    EXPECT_EQ(d.N._TSZN, 0);
    EXPECT_EQ(d.N.H4, 0);
    EXPECT_EQ(d.N.a, 1);
    TData e = clarifierRecord();
    e.N.tE = -1;
    CalcSecondaryClarifier(e, 0);
    EXPECT_EQ(e.N.TSBS, 0);

    // No diameter: the surface is not positive; depths and loadings are not
    // calculated (nor are the values of an earlier calculation kept).
    TData f = clarifierRecord();
    f.N.dNB = 0;
    f.N.H23 = f.N.H4 = f.N.qA = f.N.qSV = f.N._HNB = f.N.H1 = kSentinel;
    CalcSecondaryClarifier(f, 0);
    EXPECT_EQ(f.N.kFlow, 0);
    EXPECT_LT(f.N.ANB, 0);
    for (double v : {f.N.H23, f.N.H4, f.N.qA, f.N.qSV, f.N._HNB, f.N.H1}) EXPECT_TRUE(std::isnan(v));

    // No inlet depth, opening, slit: those inlet results are not calculated,
    // nor the power and velocity gradient that need the inflow velocity.
    TData g = clarifierRecord();
    g.N.HEinl = 0;
    g.N.lSEB = 0;
    g.E.Azd = 0;
    g.E._dEB = g.E.vzd = g.E.FrD = g.E.PEB = g.E.GEB = kSentinel;
    CalcSecondaryClarifier(g, 0);
    for (double v : {g.E._dEB, g.E.vzd, g.E.FrD, g.E.PEB, g.E.GEB}) EXPECT_TRUE(std::isnan(v));
    EXPECT_GT(g.E.VEB, 0);
}

TEST(Clarifier, BlocksAreGuardedSeparately)
{
    // Sludge volume of 1000 l/m3: the zone volumes divide by zero, so the
    // basin block stops; the loadings and the inlet structure still run.
    // basin block stops; the loadings, which need its surface, are not
    // calculated (an earlier surface is never read); the inlet structure
    // still runs.
    TData d = clarifierRecord();
    d.L[0].TSAB = 10;
    d.N.kFlow = d.N._qA = d.N.ANB = d.N.H23 = kSentinel;
    d.N.ANBEFF = 100;
    d.E.VEB = kSentinel;
    CalcSecondaryClarifier(d, 0);
    EXPECT_EQ(d.N.TSZN, 10);
    for (double v : {d.N.kFlow, d.N._qA, d.N.ANB, d.N.H23, d.N.ANBEFF, d.N.qA, d.N.qSV})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(std::isfinite(d.E.VEB) && d.E.VEB != kSentinel);

    // Round basin with the inlet structure as wide as the basin: the flow
    // factor divides by zero; surface and loadings are not calculated.
    TData e = clarifierRecord();
    e.N.dEB = 40;
    e.N.ANB = kSentinel;
    e.N.ANBEFF = 500;
    CalcSecondaryClarifier(e, 0);
    EXPECT_TRUE(std::isnan(e.N.ANB) && std::isnan(e.N.qA));

    // No solids: the reduced gravity is zero, the Froude number is not
    // calculated; power and gradient are.
    TData f = clarifierRecord();
    f.L[0].TSAB = 0;
    f.E.FrD = kSentinel;
    CalcSecondaryClarifier(f, 0);
    EXPECT_TRUE(std::isnan(f.E.FrD));
    EXPECT_GT(f.E.GEB, 0);

    // A return sludge ratio of -1 stops the clarifier before the blocks.
    TData g = clarifierRecord();
    g.N.RV = -1;
    g.N.H23 = g.E.VEB = kSentinel;
    CalcSecondaryClarifier(g, 0);
    EXPECT_TRUE(std::isnan(g.N.H23) && std::isnan(g.E.VEB) && std::isnan(g.N._TSZN));
}

// Only a stop before the blocks is named, with its input where there is one;
// a block that stops leaves the clarifier calculated.
TEST(Clarifier, StopTextNamesTheInput)
{
    TData d = clarifierRecord();
    EXPECT_EQ(ClarifierStopText(d), "");
    d.N.dEB = 40;  // the basin block stops
    EXPECT_EQ(ClarifierStopText(d), "");
    d.N.RV = -1;
    EXPECT_EQ(ClarifierStopText(d), "Nachkl\u00e4rung: Berechnung abgebrochen \u2013 R\u00fccklaufverh\u00e4ltnis RV = -1");
    d.N.RV = 0.75;
    d.L[0].TSAB = std::numeric_limits<double>::quiet_NaN();
    d.L[0].Bezeichn.set("Bemessung");
    EXPECT_EQ(ClarifierStopText(d),
              "Nachkl\u00e4rung: Berechnung abgebrochen \u2013 Schlammtrockensubstanz TSAB des Lastfalls Bemessung "
              "nicht berechnet");
    EXPECT_EQ(ClarifierStopText(d, 7), "");
}

TEST(Clarifier, InletDensityFromSolids)
{
    // 3 kg/m3 of solids raise the density by 1 kg/m3: with a 1 m slit the
    // reduced gravity is 9.81 / rhoW.
    TData d = clarifierRecord();
    d.L[0].TSAB = 3;
    d.E.hsEB = 1;
    CalcSecondaryClarifier(d, 0);
    const double rhoW = (-5.828e-06 * 144 + 3.5092e-05 * 12 + 0.99988139) * 1000;
    const double Qs = 1300 / 3600.0 * 1.75 / 2;
    const double vo = Qs / (kPi * 6 * 0.6) / 1;
    EXPECT_NEAR(d.E.FrD, vo / std::sqrt(9.81 / rhoW), 1e-9);
}

TEST(Clarifier, CalculateAllUsesTheDesignCase)
{
    TData d = makePlant();
    d.L[0].TSAB = 3.2;
    d.L[2].TSAB = 5;
    CalculateAll(d);
    EXPECT_EQ(d.N.TSZN, 3.2);
}

}  // namespace
}  // namespace velmora
