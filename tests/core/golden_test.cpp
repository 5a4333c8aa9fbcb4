// Golden values: a plant of 100,000 population equivalents (COD load 12,000
// kg/d, nitrification with pre-denitrification, simultaneous precipitation
// with trivalent iron, two circular secondary clarifiers), worked out by hand
// from the formulas independently of this code, plus variants that reach the
// other branches (low nitrogen, several iteration passes, carbon removal,
// stabilisation, funnel basin, physical formulas).
//
// The record starts from the built-in defaults of the data module.  Values
// are given to 10 significant digits; they are compared with a relative
// tolerance of 1e-9 (absolute 1e-9 for zero).
#include <gtest/gtest.h>

#include <string>

#include "core/calculation.h"
#include "core/clarifier.h"
#include "core/data_module.h"
#include "core/physics.h"
#include "tests/core/golden_check.h"

namespace velmora {
namespace {

using testing::expectGolden;

// Builds a record from the data module's built-in values alone, so every golden value below rests
// on those defaults and on nothing read from disk; the record is returned by value, so each test
// gets its own copy.
TData defaults()
{
    TDataModul m;
    m.InitData("");  // no default design data file: the built-in values
    return m.Data;
}

// The main plant (inputs as record fields).
TData goldenPlant()
{
    // Starts from the defaults and overwrites only the inputs the hand calculation used. Load
    // cases 0 and 1 get the same inflow, and every later case keeps its default inputs;
    // EmptyLoadCases expects those to have no inflow.
    TData d = defaults();
    TFData& F = d.F;
    F.RZ = 83;  // KA + NI + DN + FS
    F.VE = 0;
    F.FT = Precipitant::Fe3;
    F.CT = CarbonSource::None;
    F.BDCCSBZ = 12000;
    F.SNH4uew = 10;
    F.VBB = 20000;
    F.VAB = 0;
    F.VAS = 0;
    F.nKask = 0;
    F.Modus = 28;
    // Cases 0 and 1 differ only by temperature, which comes from the defaults (12 and 10), so any
    // gap between their results comes from the temperature factors.
    for (int k : {0, 1}) {
        TLData& L = d.L[k];
        L.QD = 20000;
        L.QT = 1500;
        L.CCSBzb = 600;
        L.SCSBzb = 240;
        L.XTSzb = 350;
        L.CTKNzb = 55;
        L.SNH4zb = 35;
        L.SNO3zb = 0;
        L.CPzb = 9;
        L.SKSzb = 8;
        L.SCSBdos = 0;
        L._SNH4an = 1.0;
        L._SNO3an = 10;
        L.SorgNan = 2.0;
        L._SPO4an = 0.8;
        L.TSAB = 3.5;
        L.VdV = 0.3;
        L.fC = 1.15;
        L.fN = 1.9;
        L.fVBB = 1.0;
        L.fRx = 0.1;
        L.fZ = 0;
    }
    // Only case 0 is marked active; case 1 keeps its default flags (7, pinned in
    // DefaultsTheCalculationReads).
    d.L[0].Flags = FlagsBits::Aktiv;
    TNData& N = d.N;
    N.NT = ClarifierType::Rundbecken;
    N.QNB = 2500;
    N.a = 2;
    N.ISV = 100;
    N.tE = 2.0;
    N.RV = 0.75;
    N.R2B = 0.7;
    N.HNB = 4.5;
    N.HEinl = 2.2;
    N.dNB = 36;
    N.dEB = 5;
    N.lSEB = 80;
    // Geometry of the other basin types is zeroed, so only the round-basin inputs above can feed
    // the clarifier results.
    N.bNB = N.lNB = N.dSNB = N.xNB = N.hvNB = 0;
    TEData& E = d.E;
    E.taEB = 60;
    E.Azd = 1.0;
    E.TEB = 12;
    E.hsEB = 0.5;
    return d;
}

// Pins the default values the golden figures depend on. If one of these defaults changes, this
// test fails first and shows why the other golden tests moved.
TEST(Golden, DefaultsTheCalculationReads)
{
    const TData d = defaults();
    EXPECT_EQ(d.P.aTa, 1.103);
    EXPECT_EQ(d.P.MUEamax, 0.47);
    EXPECT_EQ(d.L[0].T, 12);
    EXPECT_EQ(d.L[1].T, 10);
    EXPECT_EQ(d.L[2].T, 20);
    EXPECT_EQ(d.L[1].Flags, 7);
    // The default is 0, but goldenPlant sets fVBB to 1.0 for cases 0 and 1, so the worked values
    // assume 1.0.
    EXPECT_EQ(d.L[0].fVBB, 0);
}

// The expected loads are flow times concentration: for example 20000 m³/d × 600 g/m³ / 1000 =
// 12000 kg/d, and 20000 × 240 / 1000 = 4800. Both active cases share these inputs, so both must
// give the same loads.
TEST(Golden, PreparedInflow)
{
    TData d = goldenPlant();
    CalculateAll(d);
    for (int k : {0, 1}) {
        const TLData& L = d.L[k];
        GOLDEN(L.BDCSBzb, 12000);
        GOLDEN(L.BDSCSBzb, 4800);
        GOLDEN(L.BDXTSzb, 7000);
        GOLDEN(L.BDTKNzb, 1100);
        GOLDEN(L.BDNH4zb, 700);
        GOLDEN(L.BDNO3zb, 0);
        GOLDEN(L.BDPzb, 180);
        GOLDEN(L.XTSizb, 105);
        GOLDEN(L.XCSBzb, 360);
        GOLDEN(L.XCSBizb, 108);
        GOLDEN(L.XCSBazb, 252);
        GOLDEN(L.SCSBizb, 30);
        GOLDEN(L.CCSBazb, 462);
        GOLDEN(L.SCSBazb, 210);
        GOLDEN(L.CCSBlazb, 92.4);
    }
}

// Checks one full pass of CalculateAll for the design case (case 0), step by step: the required
// sludge age and volume, phosphorus, the sludge age of the existing tank, the nitrogen balance and
// the oxygen demand.
TEST(Golden, DesignCase)
{
    TData d = goldenPlant();
    CalculateAll(d);
    const TFData& F = d.F;
    const TLData& L = d.L[0];
    const TParam& P = d.P;
    EXPECT_EQ(L.Status, 0);
    GOLDEN(L.FTa, 0.7452010578);
    GOLDEN(L.FTh, 0.8117375641);
    GOLDEN(L.TSBB, 3.5);
    // Required sludge age, masses and volume.
    GOLDEN(F._PF, 1.55);
    GOLDEN(F._TTSa, 7.080767921);
    GOLDEN(F._TTS, 10.11538274);
    GOLDEN(F._MC, 63263.14075);
    GOLDEN(F._MX, 0);
    GOLDEN(F._MP, 728.3075576);
    GOLDEN(F._MF, 5481.884842);
    GOLDEN(F._VBB, 19849.52376);
    GOLDEN(F.aFM, 56);
    EXPECT_EQ(F._TSBB, 0);
    EXPECT_EQ(F._TSAB, 0);
    EXPECT_EQ(F._MI, 0);
    // Phosphorus.
    GOLDEN(L.XPBM, 3);
    GOLDEN(L.XPBIOP, 1.2);
    GOLDEN(L.Beta, 1.5);
    GOLDEN(P.fBP, 4.516129032);
    GOLDEN(P.fKS, 0.1083870968);
    GOLDEN(L.XPF, 4);
    GOLDEN(L.SPO4an, 0.8);
    GOLDEN(L.FM, 10.83870968);
    // Sludge age of the existing tank (one pass).
    GOLDEN(L.TTS, 10.19206593);
    GOLDEN(L.MH, 63263.14075);
    GOLDEN(L.MX, 0);
    GOLDEN(L.MI, 0);
    GOLDEN(L.MP, 728.3075576);
    GOLDEN(L.MF, 5481.884842);
    GOLDEN(L.XCSBBM, 129.1969957);
    GOLDEN(L.XCSBIBM, 36.06860086);
    GOLDEN(L.TTSa, 7.134446154);
    GOLDEN(L.PF, 1.561750316);
    // Nitrogen balance and denitrification.
    GOLDEN(L.XNBM, 9.043789697);
    GOLDEN(L.XNi, 4.322058026);
    GOLDEN(L.NRx, 0.9043789697);
    GOLDEN(L.SNH4n0, 40.53853125);
    GOLDEN(L.SNH4n, 39.53853125);
    GOLDEN(L.SNH4an, 1);
    GOLDEN(L.SNO3d0, 39.53853125);
    GOLDEN(L.SNO3dmax, 38.78652391);
    GOLDEN(L._RF, 2.953853125);
    GOLDEN(L.SNO3an, 10);
    GOLDEN(L.SNO3d, 29.53853125);
    GOLDEN(L._tT, 0);
    GOLDEN(L._QKask, 0);
    GOLDEN(L.XCSBges, 273.2655965);
    // The tank split follows the inputs: VdV 0.3 × VBB 20000 = 6000 m³ for denitrification, and
    // the remaining 14000 m³ for nitrification.
    GOLDEN(L.VD, 6000);
    GOLDEN(L.VN, 14000);
    EXPECT_TRUE(std::isnan(L.VdVmax));  // the lowest-temperature case's result
    // Oxygen demand and acid capacity.
    GOLDEN(L.OVc, 5934.688069);
    GOLDEN(L.OVn, 3400.313687);
    GOLDEN(L.OVd, -1713.234812);
    GOLDEN(L.OVges, 7621.766944);
    GOLDEN(L.OVh, 445.0853859);
    GOLDEN(L.SKSan, 4.389677419);
}

// Case 1 is colder than case 0, so its sludge age needs two passes. Here the denitrification
// capacity falls short of the nitrate, and nitrate is left in the effluent (SNO3an about 1.16).
// The recirculation factor and VdVmax then take values that stay 0 or NaN in case 0.
TEST(Golden, LowestTemperatureCase)
{
    TData d = goldenPlant();
    CalculateAll(d);
    const TLData& L = d.L[1];
    GOLDEN(L.FTa, 0.612523052);
    GOLDEN(L.FTh, 0.7063599599);
    GOLDEN(L.TSBB, 3.5);
    GOLDEN(L.XPBM, 3);
    GOLDEN(L.XPBIOP, 1.2);
    GOLDEN(L.XPF, 4);
    GOLDEN(L.SPO4an, 0.8);
    GOLDEN(L.FM, 10.83870968);
    GOLDEN(L.TTS, 9.988576655);  // two passes
    GOLDEN(L.TTSa, 6.992003658);
    GOLDEN(L.PF, 1.258061755);
    GOLDEN(L.MH, 63963.02414);
    GOLDEN(L.MP, 720.2513792);
    GOLDEN(L.MF, 5421.24694);
    GOLDEN(L.MX, 0);
    GOLDEN(L.MI, 0);
    GOLDEN(L.XCSBBM, 140.6213044);
    GOLDEN(L.XCSBIBM, 33.78373911);
    GOLDEN(L.XCSBges, 282.4050436);
    GOLDEN(L.XNBM, 9.843491311);
    GOLDEN(L.XNi, 4.253512173);
    GOLDEN(L.NRx, 0.9843491311);
    GOLDEN(L.SNH4n0, 39.88734565);
    GOLDEN(L.SNH4n, 38.88734565);
    GOLDEN(L.SNH4an, 1);
    GOLDEN(L.SNO3d0, 38.88734565);
    GOLDEN(L.SNO3dmax, 37.72956622);
    GOLDEN(L.SNO3d, 37.72956622);
    GOLDEN(L.SNO3an, 1.157779428);
    GOLDEN(L._RF, 32.58787063);
    GOLDEN(L.VD, 6000);
    GOLDEN(L.VN, 14000);
    GOLDEN(L.VdVmax, 0.3323062268);
    GOLDEN(L.OVc, 5751.899129);
    GOLDEN(L.OVn, 3344.311726);
    GOLDEN(L.OVd, -2188.314841);
    GOLDEN(L.OVges, 6907.896014);
    GOLDEN(L.OVh, 413.2406903);
    GOLDEN(L.SKSan, 5.008632859);
}

// Checks every case from 2 up to kLoadCaseCount. Each must stop at the tank's sludge-age step with
// the NoInflow lack, keep its temperature factors, and leave the downstream results as NaN rather
// than 0.
TEST(Golden, EmptyLoadCases)
{
    // A case without inflow produces no sludge: it has no sludge age of its
    // own and is not calculated from the tank's sludge age on.
    TData d = goldenPlant();
    // The notices are the only place that records where and why a case stopped, so they are kept
    // here and not discarded.
    const TCalcNotices n = CalculateAll(d);
    for (int k = 2; k < kLoadCaseCount; ++k) {
        const TLData& L = d.L[k];
        const std::string c = " case " + std::to_string(k);
        EXPECT_EQ(n.Runs[k].StopStep, CalcStep::SludgeAgeOfTank) << c;
        EXPECT_EQ(n.Runs[k].Lack, LoadCaseLack::NoInflow) << c;
        // Case 2 has a default temperature of 20, so its factors differ from those of the
        // remaining cases.
        GOLDEN(L.FTa, k == 2 ? 1.632591617 : 0.2298091484);
        GOLDEN(L.FTh, k == 2 ? 1.415708784 : 0.3524343414);
        EXPECT_EQ(L.VdV, 0) << c;
        EXPECT_EQ(L.Beta, 1.5) << c;
        EXPECT_EQ(L.Status, 0) << c;
        for (double v : {L.TTS, L.TTSa, L.PF, L.VD, L.VN, L.MH, L.OVges, L.OVd, L.OVh, L.SKSan, L.SNH4an})
            EXPECT_TRUE(std::isnan(v)) << c;
    }
}

// Round clarifier with its inlet structure. For example QRS = RV 0.75 × QNB 2500 = 1875. _ANB and
// _dNB are the required area and diameter, while ANB and the loadings qA and qSV are the figures
// for the entered diameter of 36 m.
TEST(Golden, RoundClarifierAndInletStructure)
{
    TData d = goldenPlant();
    CalculateAll(d);
    const TNData& N = d.N;
    const TEData& E = d.E;
    GOLDEN(N.TSZN, 3.5);
    GOLDEN(N.TSBS, 12.5992105);
    GOLDEN(N.TSRS, 8.819447349);
    GOLDEN(N._TSZN, 3.77976315);
    GOLDEN(N.QRS, 1875);
    GOLDEN(N.a, 2);
    GOLDEN(N.kFlow, 0);
    GOLDEN(N._qA, 1.6);
    GOLDEN(N._qSV, 500);
    GOLDEN(N._RV, 0.75);
    GOLDEN(N._ANB, 1750);
    GOLDEN(N._dNB, 33.75032743);
    GOLDEN(N.ANB, 1996.482131);
    GOLDEN(N.ANBEFF, 1996.482131);
    GOLDEN(N.VNB, 8984.169591);
    GOLDEN(N.H23, 2.382906411);
    GOLDEN(N.H4, 1.217495425);
    GOLDEN(N._HNB, 4.100401836);
    GOLDEN(N.H1, 0.8995981643);
    GOLDEN(N.qA, 1.252202542);
    GOLDEN(N.qSV, 438.2708897);
    GOLDEN(E.VEB, 36.45833333);
    GOLDEN(E._dEB, 4.593483118);
    EXPECT_TRUE(std::isnan(E._lEB));  // a result of rectangular basins
    GOLDEN(E.vzd, 0.6076388889);
    GOLDEN(E.PEB, 112.2484042);
    GOLDEN(E.GEB, 49.71281496);
    GOLDEN(E.FrD, 1.278074616);
}

// Running CalculateAll again on its own output must give the same bytes. A result that added to
// the value already in a field, or that used a result of the previous run as an input, would break
// this.
TEST(Golden, RepeatedRunsGiveTheSameRecord)
{
    TData d = goldenPlant();
    CalculateAll(d);
    TData again = d;
    CalculateAll(again);
    EXPECT_TRUE(sameBytes(again, d));
    GOLDEN(again.F._VBB, 19849.52376);
}

// With CTKNzb 20 the nitrate to be removed (about 4.54) stays below the capacity SNO3dmax. The
// recirculation factor therefore drops to 0, all nitrate goes to the effluent, and no
// denitrification oxygen credit is taken. The sludge age is the same as in DesignCase.
TEST(Golden, LowNitrogenHoldsRecirculationAndNitrate)
{
    TData d = goldenPlant();
    d.L[0].CTKNzb = 20;
    CalculateAll(d);
    const TLData& L = d.L[0];
    GOLDEN(L.SNH4n, 4.538531246);
    GOLDEN(L.SNO3d0, 4.538531246);
    GOLDEN(L.SNO3dmax, 38.78652391);
    GOLDEN(L._RF, 0);
    GOLDEN(L.SNO3an, 4.538531246);
    GOLDEN(L.SNO3d, 0);
    GOLDEN(L.OVd, 0);
    GOLDEN(L.OVges, 6325.001756);
    GOLDEN(L.OVh, 300.6335403);
    GOLDEN(L.SKSan, 4.771980232);
    GOLDEN(L.TTS, 10.19206593);
}

// Inflow nitrate raises SNO3d0 above SNH4n (3.89 + 30 = 33.89). The smaller VdV of 0.1 caps the
// removal at SNO3dmax 22.08, and 33.89 − 22.08 = 11.80 is left in the effluent.
TEST(Golden, LowestTemperatureWithInflowNitrate)
{
    TData d = goldenPlant();
    d.L[1].SNO3zb = 30;
    d.L[1].CTKNzb = 20;
    d.L[1].VdV = 0.1;
    CalculateAll(d);
    const TLData& L = d.L[1];
    GOLDEN(L.SNH4n, 3.887345647);
    GOLDEN(L.SNO3d0, 33.88734565);
    GOLDEN(L.SNO3dmax, 22.08262794);
    GOLDEN(L._RF, 0);
    GOLDEN(L.SNO3an, 11.80471771);
    GOLDEN(L.SNO3d, 22.08262794);
}

// With VdV 0.4 the capacity of case 1 exceeds its nitrate, so SNO3d equals the whole SNH4n of
// DesignCase's colder twin (38.887) and the effluent nitrate is 0.
TEST(Golden, LowestTemperatureWithAmpleCapacity)
{
    // The capacity exceeds the nitrate: nothing is left in the effluent, and
    // no recirculation rule raises it in this load case.
    TData d = goldenPlant();
    d.L[1].VdV = 0.4;
    CalculateAll(d);
    const TLData& L = d.L[1];
    GOLDEN(L.SNO3an, 0);
    GOLDEN(L.SNO3d, 38.88734565);
    GOLDEN(L._RF, 0);
    GOLDEN(L.OVges, 6840.744807);
    GOLDEN(L.OVh, 410.4427233);
    GOLDEN(L.SKSan, 5.089677419);
}

// A tank of 14000 m³ is well below the required 19849, so the sludge age of the existing tank
// needs several passes to settle. The required volume _VBB does not depend on the entered volume,
// and stays as in DesignCase.
TEST(Golden, SeveralIterationPasses)
{
    TData d = goldenPlant();
    d.F.VBB = 14000;
    CalculateAll(d);
    const TLData& A = d.L[0];
    GOLDEN(A.TTS, 6.767703415);
    GOLDEN(A.TTSa, 4.73739239);
    GOLDEN(A.PF, 1.03702851);
    GOLDEN(A.MH, 45120.4821);
    GOLDEN(A.MP, 490.2672365);
    GOLDEN(A.MF, 3690.1835);
    GOLDEN(A.XCSBBM, 159.5857019);
    GOLDEN(A.SNO3an, 10);
    GOLDEN(A.OVges, 7087.047269);
    GOLDEN(A.OVh, 417.2191955);
    GOLDEN(d.F._VBB, 19849.52376);
    const TLData& B = d.L[1];
    GOLDEN(B.TTS, 6.629995098);
    GOLDEN(B.MH, 45207.92849);
    GOLDEN(B.MP, 480.3166648);
    GOLDEN(B.MF, 3615.286724);
    GOLDEN(B.PF, 0.8350482311);
    GOLDEN(B.SNO3an, 2.267486861);
    GOLDEN(B.OVges, 6422.502753);
    GOLDEN(B.OVh, 387.27268);
    // Unlike in DesignCase, VdVmax is a number here (0) and not NaN.
    GOLDEN(B.VdVmax, 0);
}

// Each row gives the target value, fN and COD load that are passed to ProcessFactor, followed by
// the expected factor. The rows include fN 0, a value just above 1, and loads outside 2400–12000.
TEST(Golden, ProcessFactorAndClamp)
{
    struct Row {
        double target, fN, load, PF;
    } rows[] = {
        {0, 1.0, 12000, 1.5},   {0, 2.4, 5000, 1.5},     {10, 0.0, 2400, 2.1},   {10, 0.0, 12000, 1.5},
        {10, 1.0, 7200, 1.8},   {10, 1.0, 1000, 2.1},    {10, 1.0, 20000, 1.5},  {10, 1.0000001, 2400, 1.5},
        {10, 1.2, 12000, 1.5},  {5, 1.2, 12000, 1.5},    {10, 1.4, 12000, 1.5},  {10, 1.9, 12000, 1.55},
        {5, 1.9, 12000, 2.05},  {5, 1.6, 12000, 1.6},    {5, 1.7, 12000, 1.75},  {10, 2.1, 12000, 1.75},
        {5, 2.1, 12000, 2.35},  {10, 2.3, 2400, 2.0},    {10, 3.0, 12000, 2.1},  {5, 3.0, 12000, 2.8},
        {5, 2.4, 12000, 2.8},   {5, 1.0, 12000, 2.8},    {5, 0.5, 3000, 2.8},    {7, 1.0, 12000, 2.8},
        {7, 2.0, 12000, 1.6},
    };
    for (const Row& r : rows)
        expectGolden(ProcessFactor(r.target, r.fN, r.load), r.PF,
                     "ProcessFactor(" + std::to_string(r.target) + ", " + std::to_string(r.fN) + ", " +
                         std::to_string(r.load) + ")");
    // The table shows ClampCODLoad holds the load within 2400–12000: 1000 and −5 become 2400,
    // 20000 becomes 12000, and values inside the range pass unchanged.
    struct Clamp {
        double x, y;
    } clamps[] = {{1000, 2400}, {-5, 2400}, {2400, 2400}, {7200, 7200}, {12000, 12000}, {20000, 12000}};
    for (const Clamp& c : clamps) EXPECT_EQ(ClampCODLoad(c.x), c.y) << c.x;
}

// With RZ 1 the aerobic age and the total age must be equal in every row, and the age falls as the
// load rises (5 at 1000 kg/d, 4 at 15000 kg/d).
TEST(Golden, CarbonRemovalOnly)
{
    struct Row {
        double load, age, VBB;
    } rows[] = {
        {1000, 5, 9878.694339},
        {5000, 4.729166667, 9412.146348},
        {9000, 4.3125, 8684.768957},
        {15000, 4, 8130.910813},
    };
    for (const Row& r : rows) {
        TData d = goldenPlant();
        d.F.RZ = 1;
        d.F.BDCCSBZ = r.load;
        CalculateAll(d);
        expectGolden(d.F._TTSa, r.age, "_TTSa at " + std::to_string(r.load));
        expectGolden(d.F._TTS, r.age, "_TTS at " + std::to_string(r.load));
        expectGolden(d.F._VBB, r.VBB, "_VBB at " + std::to_string(r.load));
    }
}

// In these rows the age falls with temperature, from 25 at T 10 to 20 at T 20. A VE of 32, or RZ
// 7, gives 20 already at T 10. _TTSa must be NaN in every row.
TEST(Golden, AerobicStabilisation)
{
    struct Row {
        std::uint8_t RZ, VE;
        double T, TTS, VBB;
    } rows[] = {
        {23, 0, 10, 25, 40650.7796},
        {23, 0, 13, 23.32089552, 37285.2515},
        {23, 0, 14, 21.75456672, 34781.01819},
        {23, 0, 20, 20, 30833.98967},
        {23, 32, 10, 20, 33476.0582},
        {7, 0, 10, 20, 33064.62963},
    };
    for (const Row& r : rows) {
        TData d = goldenPlant();
        d.F.RZ = r.RZ;
        d.F.VE = r.VE;
        d.L[0].T = r.T;
        CalculateAll(d);
        const std::string c = " RZ " + std::to_string(r.RZ) + " VE " + std::to_string(r.VE) + " T " +
                              std::to_string(r.T);
        expectGolden(d.F._TTS, r.TTS, "_TTS" + c);
        expectGolden(d.F._VBB, r.VBB, "_VBB" + c);
        EXPECT_TRUE(std::isnan(d.F._TTSa)) << c;  // no aerobic design age for stabilisation
    }
}

// Starts from the defaults instead of goldenPlant, with a funnel basin and TSAB 3.0. Two inflows
// are run through the same geometry: the results that depend on QNB are taken from each row, while
// ANB, VNB, HNB and the sludge concentrations are the same for both rows.
TEST(Golden, FunnelClarifier)
{
    struct Row {
        double QNB, QRS, H4, H23, HNBreq, H1, HEinl, ANBEFF, qA, qSV;
        double VEB, dEB, vzd, PEB, GEB, FrD;
    } rows[] = {
        {60, 45, 4.006272023, 2.515089239, 7.021361261, 2.128638739, 3.4, 64.64843282,
         0.9280967439, 278.4290232, 1.75, 0.8095331268, 0.2916666667, 1.240715745, 24.92050356,
         0.3801307417},
        {110, 82.5, 5.088774997, 3.113390256, 8.702165254, 0.4478347464, 2.0, 76.77267047,
         1.432801534, 429.8404601, 3.208333333, 1.429156547, 0.5347222222, 7.645336374, 45.68758986,
         0.6969063598},
    };
    for (const Row& r : rows) {
        TData d = defaults();
        d.L[0].TSAB = 3.0;
        TNData& N = d.N;
        N.NT = ClarifierType::Trichterbecken;
        N.QNB = r.QNB;
        N.a = 1;
        N.ISV = 100;
        N.tE = 1.5;
        N.RV = 0.75;
        N.R2B = 1.0;
        N.dNB = 10;
        N.dEB = 1.5;
        N.dSNB = 1.0;
        N.xNB = 1.7;
        N.hvNB = 1.0;
        N.lSEB = 100;
        d.E.taEB = 60;
        d.E.Azd = 0.1;
        d.E.TEB = 15;
        d.E.hsEB = 0.3;
        CalculateAll(d);
        const TEData& E = d.E;
        SCOPED_TRACE("QNB " + std::to_string(r.QNB));
        GOLDEN(N.TSBS, 11.44714243);
        GOLDEN(N.TSRS, 11.44714243);
        GOLDEN(N._TSZN, 4.905918182);
        GOLDEN(N.QRS, r.QRS);
        GOLDEN(N.kFlow, 1);
        GOLDEN(N._qA, 2);
        GOLDEN(N._qSV, 650);
        GOLDEN(N._RV, 1);
        // A funnel basin must leave the required area and diameter of the other basin types as
        // NaN.
        EXPECT_TRUE(std::isnan(N._ANB));  // results of the other basin types
        EXPECT_TRUE(std::isnan(N._dNB));
        GOLDEN(N.ANB, 76.77267047);
        GOLDEN(N.VNB, 300.8467665);
        GOLDEN(N.HNB, 8.65);
        GOLDEN(N.H4, r.H4);
        GOLDEN(N.H23, r.H23);
        GOLDEN(N._HNB, r.HNBreq);
        GOLDEN(N.H1, r.H1);
        GOLDEN(N.HEinl, r.HEinl);
        GOLDEN(N.ANBEFF, r.ANBEFF);
        GOLDEN(N.qA, r.qA);
        GOLDEN(N.qSV, r.qSV);
        GOLDEN(E.VEB, r.VEB);
        GOLDEN(E._dEB, r.dEB);
        GOLDEN(E.vzd, r.vzd);
        GOLDEN(E.PEB, r.PEB);
        GOLDEN(E.GEB, r.GEB);
        GOLDEN(E.FrD, r.FrD);
    }
}

// Only CalcSecondaryClarifier runs, for case 0, without the rest of CalculateAll. The table's
// kFlow is 0 up to x 1/3 and 1 from x 0.5; at 0.42 it is (0.42 − 1/3) / (1/6) = 0.52.
TEST(Golden, FlowFactorLoadings)
{
    struct Row {
        double x, kFlow, qA, qSV, RV;
    } rows[] = {
        {0.2, 0, 1.6, 500, 0.75},   {1.0 / 3, 0, 1.6, 500, 0.75}, {0.42, 0.52, 1.8, 575, 0.875},
        {0.5, 1, 2.0, 650, 1.0},    {0.7, 1, 2.0, 650, 1.0},
    };
    for (const Row& r : rows) {
        TData d = goldenPlant();
        d.N.dEB = 5;
        d.N.dNB = 15;
        // HEinl is set to x × 5; the test expects d.N.kFlow to equal FlowFactor(x) for this
        // geometry.
        d.N.HEinl = r.x * 10 / 2;
        CalcSecondaryClarifier(d, 0);
        SCOPED_TRACE("x " + std::to_string(r.x));
        GOLDEN(FlowFactor(r.x), r.kFlow);
        GOLDEN(d.N.kFlow, r.kFlow);
        GOLDEN(d.N._qA, r.qA);
        GOLDEN(d.N._qSV, r.qSV);
        GOLDEN(d.N._RV, r.RV);
    }
}

// Compares each function with hand values on its own, apart from the plant record.
TEST(Golden, PhysicalFormulas)
{
    GOLDEN(OxygenSaturation(10), 11.28993752);
    GOLDEN(OxygenSaturation(12), 10.78055543);
    GOLDEN(OxygenSaturation(20), 9.095352316);
    GOLDEN(VapourPressure(0), 6.106099292);
    GOLDEN(VapourPressure(12), 14.01617151);
    GOLDEN(VapourPressure(20), 23.36734357);
    GOLDEN(AltitudePressure(1013.25, 0), 1013.25);
    GOLDEN(AltitudePressure(1013.25, 500), 954.5880753);
    GOLDEN(AltitudePressure(1000, 250), 970.3149666);
    // Compared for exact equality, so with 0 in the third argument the result must be exactly 15.
    EXPECT_EQ(BlowerAirFlow(10, 0.5, 0, 1013.25, 20, 0.5, 1500), 15);
    GOLDEN(BlowerAirFlow(10, 0.5, 600, 1013.25, 20, 0.5, 1500), 13.72383031);
    GOLDEN(BlowerAirFlow(8, 0.3, 450, 954.6, 30, 0.7, 2000), 15.2982797);
}

}  // namespace
}  // namespace velmora
