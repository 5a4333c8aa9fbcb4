// Aeration calculation: required oxygen transfer, air-flow fixed points and
// blower operating points, checked against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <string>
#include <tuple>

#include "a131/calc/aeration.h"
#include "core/physics.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/core/golden_check.h"

namespace velmora {
namespace {

using testing::makeAerationPlant;
using testing::makeBlowerCatalogue;
using testing::makeGoldenBlowers;
using testing::makeSelectedBlowers;

double rowValue(const MemTable& t, int row, const char* field)
{
    return t.floatAt(row, t.fieldIndex(field));
}

bool hasNote(const AerationNotes& notes, AerationNote::Kind kind)
{
    return std::any_of(notes.begin(), notes.end(), [&](const AerationNote& n) { return n.kind == kind; });
}

// The golden plant (tests/a131/aeration_fixture.h), worked out by hand:
//
// Required transfer, fhD = 0.5, fTheta = 1.024, hE = 4.5 m, hGeo = 300 m,
// TDS = 1000 mg/l in every case (fAlpha = 1.08, fs = 0.99):
//   Cs20 = 2234.34 / 65.93^1.31403            = 9.09535231583889
//   fd   = 1 + 4.5 * 0.5 / 10.35               = 1.2173913043478262
//   case 2: T 20, Pamb 1013.25, alpha 0.60, cx 2.0, OVh 140
//     fp = AltitudePressure(1013.25, 300) / 1013.25 = 0.9649280584420087
//     cs = Cs(20) * fd * fp * fs               = 10.57742248890632
//     _SOTR = 140 * fd * Cs20 / (1.024^0 * 0.60 * 1.08 * (cs - 2)) = 278.89835288630127
//   case 4: T 15, Pamb 1000, alpha 0.65, cx 2.0, OVh 95
//     fp = 0.9518513251580215, cs = 11.573429122103496, _SOTR = 176.2253865512398
//   case 5: T 12, Pamb 1048.7866447836348 (AltitudePressure at 300 m = 1013.25, fp = 1),
//           alpha 0.70, cx 1.5, OVh 75
//     cs = 12.992912892904759, _SOTR = 115.54701424031765
// Aeration, nBel 800, lBel 1 (nL = 800), qBelMin 1.5, qBelMax 7,
// SSOTR0 19.5, SSOTR100 15.6, DPL100 20 hPa, Ta 20 degC, rF 50 %:
//   _SOTRmax = 278.898... (case 2, so Pa = 1013.25), _SOTRmin = 115.547...,
//   _SOTRavg = 176.225... (case 4)
//   nBelMin = round(278.898... * 1000 / (4.5 * 15.6 * 7 * 1)) = round(567.5587) = 568
//   QLmin = 1.5 * 800 = 1200, SOTRmin = 1200 * 4.5 * 19.5 / 1000 = 105.3 < _SOTRmin
//   fixed point (5 passes each, s = A0 * (QL / 800)^A1, QL = SOTR * 1000 / hE / s):
//     minimum: QLmin  = 1337.854143156995,  SSOTRmin = 115.547... / 4.5 / QLmin * 1000 = 19.192760591251524
//     mean:    QLavg  = 2190.364072739318,  SSOTRavg = 17.878852880567365
//     maximum: _QLmax = 3744.476536017806
//   intake pressure pa = AltitudePressure(1013.25, 300) = 977.7133552163652
// Blowers (catalogue 104: Q0 10, Qv100 1.2; 202: Q0 8, Qv100 0.7), each from
// dP = 98.1 * 4.5 + 50 with the air of the blowers before it (2 passes each):
//   row 1, 104 at 3300/3300 (dm 20):    dP 495.13867351524146, QLV 1607.9325608536994, PkV 28.32193212507181
//   row 2, 104 at 3300/3300 (dm 20):    dP 507.75656536139775, QLV 1606.01835310706,   PkV 29.043675538671952
//   row 3, 202 at 4000/5000 (dm 12.8):  dP 514.1955770883446,  QLV 1615.8697742574702, PkV 28.520714675833513
//   (PkV = 1.04 * dP * n * Q0 / 1000 / 600)
//   QLmax = 4829.820688218229, dPmax = 514.1955770883446,
//   SSOTRmax = A0 * (QLmax / 800)^A1 = 15.972896966335625,
//   SOTRmax = QLmax / 1000 * SSOTRmax * 4.5 = 347.15802698453706, Pk = 85.88632233957728
struct Golden {
    static constexpr double cs[3] = {10.57742248890632, 11.573429122103496, 12.992912892904759};
    static constexpr double SOTR[3] = {278.89835288630127, 176.2253865512398, 115.54701424031765};
    static constexpr double dP[3] = {495.13867351524146, 507.75656536139775, 514.1955770883446};
    static constexpr double QLV[3] = {1607.9325608536994, 1606.01835310706, 1615.8697742574702};
    static constexpr double PkV[3] = {28.32193212507181, 29.043675538671952, 28.520714675833513};
};

class AerationGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = makeAerationPlant();
        catalogue = makeBlowerCatalogue();
        selected = makeGoldenBlowers();
        CalcRequiredSOTR(d);
        CalcAeration(d, selected, catalogue, &notes);
    }
    TData d;
    MemTable catalogue, selected;
    AerationNotes notes;
};

TEST_F(AerationGolden, RequiredTransferOfTheActiveCases)
{
    const int cases[3] = {2, 4, 5};
    for (int i = 0; i < 3; ++i) {
        GOLDEN(d.L[cases[i]].cs, Golden::cs[i]);
        GOLDEN(d.L[cases[i]]._SOTR, Golden::SOTR[i]);
    }
    // An inactive case has no required transfer, whatever the record held.
    EXPECT_FALSE(IsCalculated(d.L[6]._SOTR));
    EXPECT_FALSE(IsCalculated(d.L[6].cs));
    GOLDEN(d.A._SOTRmax, Golden::SOTR[0]);
    GOLDEN(d.A._SOTRavg, Golden::SOTR[1]);
    GOLDEN(d.A._SOTRmin, Golden::SOTR[2]);
    EXPECT_EQ(d.A.Tw, 20);
    EXPECT_EQ(d.A.Pa, 1013.25);
    EXPECT_TRUE(notes.empty());
}

TEST_F(AerationGolden, ElementCountAndFixedPoints)
{
    EXPECT_EQ(d.A.nBelMin, 568);
    GOLDEN(d.A.SOTRmin, 105.3);
    GOLDEN(d.A.QLmin, 1337.854143156995);
    GOLDEN(d.A.SSOTRmin, 19.192760591251524);
    GOLDEN(d.A.QLavg, 2190.364072739318);
    GOLDEN(d.A.SSOTRavg, 17.878852880567365);
    GOLDEN(d.A._QLmax, 3744.476536017806);
}

TEST_F(AerationGolden, BlowerOperatingPoints)
{
    for (int row = 0; row < 3; ++row) {
        GOLDEN(rowValue(selected, row, "QLV"), Golden::QLV[row]);
        GOLDEN(rowValue(selected, row, "PkV"), Golden::PkV[row]);
    }
    GOLDEN(d.A.QLmax, 4829.820688218229);
    GOLDEN(d.A.QL, 4829.820688218229);
    GOLDEN(d.A.dPmax, 514.1955770883446);
    GOLDEN(d.A.SSOTRmax, 15.972896966335625);
    GOLDEN(d.A.SOTRmax, 347.15802698453706);
    GOLDEN(d.A.Pk, 85.88632233957728);
    EXPECT_EQ(d.A.VCount, 3);
}

TEST_F(AerationGolden, PressureOfEachBlowerAgainstTheOnesBeforeIt)
{
    // Each blower sees the network with the blowers before it running: the
    // first i rows alone end with the pressure of blower i.
    for (int rows = 1; rows <= 3; ++rows) {
        TData p = d;
        MemTable part = makeGoldenBlowers();
        while (part.recordCount() > rows) {
            part.last();
            part.deleteRecord();
        }
        CalcAeration(p, part, catalogue);
        GOLDEN(p.A.dPmax, Golden::dP[rows - 1]);
    }
}

TEST_F(AerationGolden, ReversedOrderChangesThePressures)
{
    // Reversed: the SG 80 first (alone in the network), the two DK 100 after
    // it.  Worked out as above:
    //   202: dP 488.0230130093825, QLV 1618.1859380735907, PkV 27.06900978825375
    //   104: dP 507.8378350494493, QLV 1606.0060998560969, PkV 29.048324164828507
    //   104: dP 521.3806247873619, QLV 1603.9773012299224, PkV 29.8229717378371
    //   QLmax 4828.16933915961, dPmax 521.3806247873619, SOTRmax 347.05640853391367, Pk 85.94030569091936
    MemTable reversed = makeSelectedBlowers({{202, 4000, 5000}, {104, 3300, 3300}, {104, 3300, 3300}});
    TData r = makeAerationPlant();
    CalcRequiredSOTR(r);
    CalcAeration(r, reversed, catalogue);
    GOLDEN(rowValue(reversed, 0, "QLV"), 1618.1859380735907);
    GOLDEN(rowValue(reversed, 2, "PkV"), 29.8229717378371);
    GOLDEN(r.A.dPmax, 521.3806247873619);
    GOLDEN(r.A.QLmax, 4828.16933915961);
    GOLDEN(r.A.SOTRmax, 347.05640853391367);
    GOLDEN(r.A.Pk, 85.94030569091936);
    EXPECT_GT(r.A.dPmax - d.A.dPmax, 7);
}

TEST_F(AerationGolden, SecondRunGivesTheSameResults)
{
    TData again = d;
    CalcRequiredSOTR(again);
    CalcAeration(again, selected, catalogue);
    EXPECT_TRUE(sameBytes(again, d));
}

// --- Edge cases --------------------------------------------------------------

// A plant with one active aeration case whose required transfer is given.
TData plantWithDemand(double sotr)
{
    TData d = makeAerationPlant();
    for (int k : kAerationCases) d.L[k].Flags = 0;
    d.L[2].Flags = FlagsBits::Aktiv;
    d.L[2]._SOTR = sotr;
    return d;
}

TEST(AerationEdges, ElementCountRoundsHalvesToEven)
{
    // hE 1, SSOTR100 1000, qBelMax 1, lBel 1: nBelMin = round(_SOTRmax * 1000 / 1000),
    // an exact half to the even number.
    struct Case { double sotr; double expected; };
    const Case cases[] = {{12.5, 12}, {13.5, 14}, {2.5, 2}, {12.51, 13}, {12.49, 12}};
    MemTable catalogue = makeBlowerCatalogue();
    for (const Case& c : cases) {
        TData d = plantWithDemand(c.sotr);
        d.A.hE = 1;
        d.A.SSOTR100 = 1000;
        d.A.qBelMax = 1;
        d.A.lBel = 1;
        MemTable none = makeSelectedBlowers({});
        CalcAeration(d, none, catalogue);
        EXPECT_EQ(d.A.nBelMin, c.expected) << c.sotr;
    }
}

// Aerators are counted whole, as page 24 shows the count: a count held with
// a fraction calculates, and is held, as the whole number ("####0" rounds
// halves away from zero), whatever reaches the calculation (an older file,
// qdetool aerate).
TEST(AerationEdges, CountOfAeratorsIsWhole)
{
    MemTable catalogue = makeBlowerCatalogue();
    struct Case { double held, whole; };
    for (const Case c : {Case{800.4, 800}, Case{799.5, 800}, Case{12.3456, 12}}) {
        TData fraction = makeAerationPlant(), whole = fraction;
        fraction.A.nBel = c.held;
        whole.A.nBel = c.whole;
        MemTable a = makeGoldenBlowers(), b = a;
        ASSERT_FALSE(CalculateAeration(fraction, a, catalogue).Stopped());
        ASSERT_FALSE(CalculateAeration(whole, b, catalogue).Stopped());
        EXPECT_EQ(fraction.A.nBel, c.whole);
        EXPECT_TRUE(sameBytes(fraction, whole)) << c.held;
    }
}

TEST(AerationEdges, MachineLossOfABlower)
{
    // Without aerator and pipe losses the operating pressure is the water
    // column (98.1 * hE) plus the machine loss.
    struct Case { std::int64_t n, nmax; double loss; };
    const Case cases[] = {{3300, 0, 20}, {3300, 3300, 20}, {1650, 3300, 5}, {2640, 3300, 12.8}};
    MemTable catalogue = makeBlowerCatalogue();
    for (const Case& c : cases) {
        TData d = makeAerationPlant();
        d.A.B0 = 0;
        d.A.DPL100 = 0;
        MemTable one = makeSelectedBlowers({{104, c.n, c.nmax}});
        CalcAeration(d, one, catalogue);
        GOLDEN(d.A.dPmax - 98.1 * 4.5, c.loss);
    }
}

TEST(AerationEdges, FlatCurve)
{
    TAData A{};
    A.A1 = 0;
    struct Case { double A0; double QL; };
    // SOTR 100 kg/h, hE 4 m: QL = 100 * 1000 / 4 / s.
    const Case cases[] = {{10, 2500}, {1.05, 25000}, {0.5, 50000}};
    for (const Case& c : cases) {
        A.A0 = c.A0;
        double QL = -1;
        bool written = false;
        EXPECT_EQ(AirFlowForSOTR(A, QL, 100, 4, 800, &written), c.A0);
        EXPECT_TRUE(written);
        GOLDEN(QL, c.QL);
    }
    // The guard: no SOTR, no depth or no aerators leave QL alone, result 1.
    A.A0 = 10;
    for (auto [sotr, hE, size] : {std::tuple{0.0, 4.0, 800.0}, {100.0, 0.0, 800.0}, {100.0, 4.0, 0.0}}) {
        double QL = -1;
        EXPECT_EQ(AirFlowForSOTR(A, QL, sotr, hE, size), 1);
        EXPECT_EQ(QL, -1);
    }
}

TEST(AerationEdges, NoSelectedBlowers)
{
    MemTable catalogue = makeBlowerCatalogue();
    for (double A1 : {testing::kFitA1, 0.2}) {
        TData d = makeAerationPlant();
        d.A.A1 = A1;
        d.A.dP = 432.1;
        d.A.QL = 77;
        MemTable none = makeSelectedBlowers({});
        CalcRequiredSOTR(d);
        CalcAeration(d, none, catalogue);
        EXPECT_EQ(d.A.QL, 0);
        EXPECT_EQ(d.A.QLmax, 0);
        EXPECT_EQ(d.A.Pk, 0);
        EXPECT_EQ(d.A.VCount, 0);
        // No air, no transfer: also for a falling curve, where q^A1 has no value at 0.
        EXPECT_EQ(d.A.SSOTRmax, 0) << A1;
        EXPECT_EQ(d.A.SOTRmax, 0);
        // No blower, no operating pressure: not the one the record held.
        EXPECT_FALSE(IsCalculated(d.A.dPmax));
    }
}

TEST(AerationEdges, OperatingPointStopsAfterTenPasses)
{
    // One blower (Q0 10, Qv100 6 at 3300/3300) on 200 discs without aerator
    // loss and a steep pipe loss (1600 hPa at q = 7): the pressure swings
    // 491.45, 1288.81, 700.21, 1066.71, 807.13, 977.34, 859.37, 938.25,
    // 884.17, 920.64, 895.76 hPa and still moves by 24.9 hPa in the tenth
    // pass.  Worked out: dP 895.7622108880544, QLV 729.4055513484022 (air of
    // the tenth pass), PkV = 1.04 * dP * 33 / 600 = 51.23759846279671.
    MemTable catalogue = makeBlowerCatalogue();
    catalogue.append();
    catalogue.set("ID", std::int64_t{900});
    catalogue.set("Q0", 10.0);
    catalogue.set("Qv100", 6.0);
    TData d = makeAerationPlant();
    d.A.nBel = 200;
    d.A.B0 = 0;
    d.A.DPL100 = 1600;
    MemTable one = makeSelectedBlowers({{900, 3300, 3300}});
    CalcRequiredSOTR(d);
    CalcAeration(d, one, catalogue);
    GOLDEN(d.A.dPmax, 895.7622108880544);
    GOLDEN(rowValue(one, 0, "QLV"), 729.4055513484022);
    GOLDEN(rowValue(one, 0, "PkV"), 51.23759846279671);
}

TEST(AerationEdges, PressureFactorAndSaltFactors)
{
    // TDS 10000: fAlpha 1.8, fs 0.9; a sea-level pressure that is the
    // standard pressure at the plant's 300 m: fp 1; hE 5, fhD 0.5:
    // fd = 1 + 2.5 / 10.35.
    TData d = plantWithDemand(0);
    TLData& L = d.L[2];
    L.TDS = 10000;
    L.Pamb = 1048.7866447836348;
    L.T = 10;
    d.A.hE = 5;
    CalcRequiredSOTR(d);
    const double fd = 1 + 2.5 / 10.35;
    GOLDEN(L.cs, OxygenSaturation(10) * fd * 0.9);
    GOLDEN(L._SOTR, 140 * fd * OxygenSaturation(20) / (std::pow(1.024, -10) * 0.6 * 1.8 * (L.cs - 2)));
}

// An air pressure of 0 stands for the standard pressure at sea level: at
// sea level the pressure factor is 1; at a height it is corrected exactly as
// a typed 1013.25 hPa and as the blowers' intake pressure.  Only a pressure
// below 0 stops.
TEST(AerationEdges, AirPressureZeroIsTheStandardPressure)
{
    for (double h : {0.0, 300.0, 450.0}) {
        SCOPED_TRACE(h);
        TData zero = plantWithDemand(0);
        zero.F.hGeo = h;
        zero.L[2].Pamb = 0;
        zero.L[2].T = 10;
        TData typed = zero;
        typed.L[2].Pamb = 1013.25;
        ASSERT_NO_THROW(CalcRequiredSOTR(zero));
        CalcRequiredSOTR(typed);
        EXPECT_EQ(zero.L[2].cs, typed.L[2].cs);
        EXPECT_EQ(zero.L[2]._SOTR, typed.L[2]._SOTR);
        // By hand: the standard atmosphere at h over its sea-level pressure.
        const double fp = std::pow((288 - 0.0065 * h) / 288, 5.255);
        const double fd = 1 + zero.A.hE * zero.P.fhD / 10.35;
        const double fs = 1 - 0.01 * zero.L[2].TDS / 1000;
        GOLDEN(zero.L[2].cs, OxygenSaturation(10) * fd * fp * fs);
        EXPECT_EQ(AerationAirPressure(0, h), AltitudePressure(1013.25, h));

        // The blowers take in air at the same pressure either way.
        MemTable catalogue = makeBlowerCatalogue();
        MemTable a = makeGoldenBlowers(), b = makeGoldenBlowers();
        CalcAeration(zero, a, catalogue);
        CalcAeration(typed, b, catalogue);
        EXPECT_EQ(zero.A.Pa, 1013.25);
        EXPECT_EQ(zero.A.QLmax, typed.A.QLmax);
        EXPECT_EQ(zero.A._QLmax, typed.A._QLmax);
        EXPECT_EQ(zero.L[2].Pamb, 0);  // the input keeps its 0
    }

    TData negative = plantWithDemand(0);
    negative.L[2].Pamb = -5;
    try {
        CalcRequiredSOTR(negative);
        FAIL() << "no stop";
    } catch (const AerationStop& e) {
        EXPECT_NE(e.step().find("Schritt 2"), std::string::npos) << e.step();
        EXPECT_EQ(e.cause(), "Luftdruck kleiner als 0");
    }
    EXPECT_FALSE(IsCalculated(negative.L[2].cs));

    // A damaged file without a number there names that.
    negative.L[2].Pamb = std::numeric_limits<double>::quiet_NaN();
    try {
        CalcRequiredSOTR(negative);
        FAIL() << "no stop";
    } catch (const AerationStop& e) {
        EXPECT_EQ(e.cause(), "Luftdruck fehlt");
    }
}

// --- Faults mended -------------------------------------------------------------

TEST(AerationFaults, AeratorWithoutTransferCurve)
{
    // The defaults (no aerator chosen): A0 = 0.  With demand the fixed points
    // stop at once, their air flows and specific transfers are not
    // calculated, and the notes say why.
    MemTable catalogue = makeBlowerCatalogue();
    MemTable selected = makeGoldenBlowers();
    TData d = makeAerationPlant();
    d.A.A0 = 0;
    d.A.QLavg = 11;
    d.A._QLmax = 22;
    d.A.SSOTRavg = 33;
    AerationNotes notes;
    CalcRequiredSOTR(d);
    ASSERT_NO_THROW(CalcAeration(d, selected, catalogue, &notes));
    EXPECT_EQ(d.A.QLmin, 1200);
    EXPECT_EQ(d.A.SSOTRmin, 19.5);
    // Not calculated, rather than those of the record.
    EXPECT_FALSE(IsCalculated(d.A.QLavg));
    EXPECT_FALSE(IsCalculated(d.A.SSOTRavg));
    EXPECT_FALSE(IsCalculated(d.A._QLmax));
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                            [](const AerationNote& n) { return n.kind == AerationNote::Kind::NoTransferCurve; }),
              3);
    // The blowers are still computed; no air gives no transfer.
    EXPECT_EQ(d.A.VCount, 3);
    EXPECT_EQ(d.A.SOTRmax, 0);

    double QL = 5;
    EXPECT_LE(AirFlowForSOTR(d.A, QL, 100, 4.5, 800), 0);
    EXPECT_EQ(QL, 5);
}

TEST(AerationFaults, NoActiveAerationCase)
{
    MemTable catalogue = makeBlowerCatalogue();
    MemTable selected = makeGoldenBlowers();
    TData d = makeAerationPlant();
    for (int k : kAerationCases) d.L[k].Flags = 0;
    d.A._QLmax = 22;
    d.A.QLavg = 11;
    AerationNotes notes;
    ASSERT_NO_THROW(CalcAeration(d, selected, catalogue, &notes));
    // Their start values are no demand: not calculated, as no case has one;
    // nor is the smallest aerator count for a demand that is not there.
    EXPECT_FALSE(IsCalculated(d.A._SOTRmax));
    EXPECT_FALSE(IsCalculated(d.A.nBelMin));
    EXPECT_FALSE(IsCalculated(d.A._SOTRmin));
    EXPECT_FALSE(IsCalculated(d.A._SOTRavg));
    EXPECT_EQ(d.A.QLmin, 1200);
    EXPECT_EQ(d.A.SSOTRmin, 19.5);
    // No demand: no air flows for it, rather than those the record held.
    EXPECT_FALSE(IsCalculated(d.A._QLmax));
    EXPECT_FALSE(IsCalculated(d.A.QLavg));
    EXPECT_EQ(d.A.Pa, 1013.25);
    EXPECT_TRUE(notes.empty());
    GOLDEN(d.A.QLmax, 4829.820688218229);  // the blowers do not depend on the demand
}

TEST(AerationFaults, BlowerWithoutDeliveryCountsZero)
{
    // A DK 100 at 100 1/min delivers 1 m3/min and leaks 2.8 m3/min
    // (BlowerAirFlow = -1.82): it adds no air and no power, and the SG 80
    // after it works as if it ran alone.
    MemTable catalogue = makeBlowerCatalogue();
    TData d = makeAerationPlant();
    CalcRequiredSOTR(d);
    TData alone = d;
    MemTable selected = makeSelectedBlowers({{104, 100, 3300}, {202, 4000, 5000}});
    MemTable single = makeSelectedBlowers({{202, 4000, 5000}});
    AerationNotes notes;
    CalcAeration(d, selected, catalogue, &notes);
    CalcAeration(alone, single, catalogue);
    EXPECT_EQ(rowValue(selected, 0, "QLV"), 0);
    EXPECT_EQ(rowValue(selected, 0, "PkV"), 0);
    GOLDEN(rowValue(selected, 1, "QLV"), rowValue(single, 0, "QLV"));
    GOLDEN(d.A.QLmax, alone.A.QLmax);
    GOLDEN(d.A.Pk, alone.A.Pk);
    EXPECT_EQ(d.A.VCount, 2);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, AerationNote::Kind::NoDelivery);
    EXPECT_EQ(notes[0].row, 0);
    EXPECT_EQ(notes[0].id, 104);
}

TEST(AerationFaults, BlowerMissingFromCatalogueIsSkipped)
{
    MemTable catalogue = makeBlowerCatalogue();
    TData d = makeAerationPlant();
    CalcRequiredSOTR(d);
    MemTable selected = makeSelectedBlowers(
        {{104, 3300, 3300}, {999, 3000, 3000}, {104, 3300, 3300}, {202, 4000, 5000}});
    // Values of an earlier run must not survive.
    selected.setAt(1, selected.fieldIndex("QLV"), 1234.5);
    selected.setAt(1, selected.fieldIndex("PkV"), 12.3);
    AerationNotes notes;
    CalcAeration(d, selected, catalogue, &notes);
    EXPECT_TRUE(std::isnan(rowValue(selected, 1, "QLV")));
    EXPECT_TRUE(std::isnan(rowValue(selected, 1, "PkV")));
    // It is counted (and listed) but adds nothing to the sums.
    EXPECT_EQ(d.A.VCount, 4);
    GOLDEN(d.A.QLmax, 4829.820688218229);
    GOLDEN(d.A.dPmax, 514.1955770883446);
    GOLDEN(rowValue(selected, 3, "QLV"), Golden::QLV[2]);
    ASSERT_TRUE(hasNote(notes, AerationNote::Kind::BlowerNotInCatalogue));
    EXPECT_EQ(notes[0].id, 999);
    EXPECT_NE(notes[0].text.find("999"), std::string::npos);
}

TEST(AerationFaults, ArithmeticStopNamesTheStep)
{
    // An altitude above the standard atmosphere's top has no intake pressure.
    MemTable catalogue = makeBlowerCatalogue();
    MemTable selected = makeGoldenBlowers();
    TData d = makeAerationPlant();
    CalcRequiredSOTR(d);
    d.F.hGeo = 50000;
    try {
        CalcAeration(d, selected, catalogue);
        FAIL() << "no stop";
    } catch (const AerationStop& e) {
        // The step and the fault in the user's words.
        EXPECT_EQ(e.message(), "Schritt 6 (Ansaugdruck): ungültige Rechenoperation");
    }
}

TEST(AerationFaults, OxygenSetPointAtSaturationStops)
{
    // Water saturated at or below the oxygen set point takes no more oxygen:
    // the case's transfer is not calculated and the stop names the case and
    // its cause.  Just below saturation the transfer is calculated.
    TData d = plantWithDemand(0);
    CalcRequiredSOTR(d);
    const double cs = d.L[2].cs;
    ASSERT_TRUE(IsCalculated(cs) && cs > 2);
    ASSERT_FALSE(d.L[2].Bezeichn.empty());
    const std::string stop = "Schritt 2 des erforderlichen Sauerstoffeintrags (Lastfall " +
                             d.L[2].Bezeichn.get() +
                             "): Sauerstoffkonzentration im Betrieb (cx) nicht unter der Sättigung (cs)";
    for (double cx : {cs, cs + 0.5, 20.0}) {
        TData at = d;
        at.L[2].cx = cx;
        try {
            CalcRequiredSOTR(at);
            ADD_FAILURE() << "no stop at cx " << cx;
        } catch (const AerationStop& e) {
            EXPECT_EQ(e.message(), stop) << cx;
        }
        EXPECT_FALSE(IsCalculated(at.L[2].cs)) << cx;
        EXPECT_FALSE(IsCalculated(at.L[2]._SOTR)) << cx;
    }
    TData below = d;
    below.L[2].cx = cs * (1 - 1e-9);
    ASSERT_NO_THROW(CalcRequiredSOTR(below));
    EXPECT_EQ(below.L[2].cs, cs);
    EXPECT_GT(below.L[2]._SOTR, 0);
}

}  // namespace
}  // namespace velmora
