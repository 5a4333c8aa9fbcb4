// Golden values for the branches of the load-case calculation that the main
// golden plant does not reach: cascade denitrification with bio-P and an
// external carbon source, aerobic stabilisation with alternating and
// intermittent denitrification, carbon removal with an aerobic selector and
// inflow given as loads, and a nitrification target of 5 mg/l with
// recirculation through the anaerobic mixing tank.
//
// Each plant starts from the test plant of plant_fixture.h and is calculated
// once with CalculateAll.  The expected values were worked out from the
// formulas independently of this code (10 significant digits) and are
// compared with a relative tolerance of 1e-9 (absolute 1e-9 for zero).
#include <gtest/gtest.h>

#include "core/calculation.h"
#include "tests/core/golden_check.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

// Nitrification with denitrification in a three-stage cascade (nKask 3.6:
// the whole part counts), an anaerobic mixing tank, methanol dosing,
// aluminium precipitant, effluent ammonium target 5 mg/l.  Case 1 (10 degC)
// carries a stale effluent nitrate of 20 mg/l, which the bio-P test must not
// take for this calculation's; case 2 recirculates through the mixing tank.
TEST(GoldenBranches, CascadeBioPMethanolAluminium)
{
    TData d = testing::makePlant();
    d.F.RZ = RZBits::GoalNitrification | RZBits::DN | RZBits::FS;
    d.F.VE = VEBits::VK | VEBits::MB;
    d.F.VAB = 800;
    d.F.FT = Precipitant::Al3;
    d.F.CT = CarbonSource::Methanol;
    d.F.nKask = 3.6;
    d.F.SNH4uew = 5;
    for (TLData& L : d.L) {
        L.SCSBdos = 30;
        L.DV = DVBits::Kaskade;
    }
    d.L[0].SNO3an = 3;
    d.L[1].SNO3an = 20;
    d.L[2].DV |= DVBits::RM;
    CalculateAll(d);

    GOLDEN(d.F._TTS, 13.35330923);
    GOLDEN(d.F._MX, 582.5020717);
    GOLDEN(d.F._MP, 2019.020356);
    GOLDEN(d.F._MF, 837.3817144);
    GOLDEN(d.F._VBB, 10456.50658);
    GOLDEN(d.L[0].TSBB, 4.2);
    GOLDEN(d.L[0]._QKask, 28);
    GOLDEN(d.L[0].SNO3an, 5.91305557);
    GOLDEN(d.L[0].SNO3dmax, 52.91163069);
    GOLDEN(d.L[0].SKSan, 5.022376433);
    GOLDEN(d.L[0].FM, 1.306451613);
    GOLDEN(d.L[0].MX, 674.8246041);
    // The stored nitrate of 20 mg/l is not this calculation's: the cold case
    // leaves less than 15 mg/l and keeps the full bio-P (0.007 * 600).
    GOLDEN(d.L[1].XPBIOP, 4.2);
    GOLDEN(d.L[1].VdVmax, 0.5);
    GOLDEN(d.L[2].XPBIOP, 1.2);
    GOLDEN(d.L[2].TTS, 23.2003991);
    GOLDEN(d.L[5].OVh, 88.61914366);
}

// Aerobic stabilisation with denitrification, no post-stabilisation, design
// temperature 14 degC (25 * 1.072^-2 = 21.75 d), alternating denitrification
// with VdV 0.4, case 2 intermittent (peak divided by 0.6), bivalent iron
// without precipitation, case 5 with the reduction factor 0.8.
TEST(GoldenBranches, StabilisationAlternatingIntermittent)
{
    TData d = testing::makePlant();
    d.F.RZ = RZBits::GoalStabilisation | RZBits::DN;
    d.F.VE = 0;
    d.F.FT = Precipitant::Fe2;
    d.F.VBB = 30000;
    for (TLData& L : d.L) {
        L.DV = DVBits::Alternierend;
        L.VdV = 0.4;
    }
    d.L[0].T = 14;
    d.L[2].DV = DVBits::Intermittierend;
    d.L[5].fZ = 0.8;
    CalculateAll(d);

    GOLDEN(d.F._TTS, 21.75456672);
    GOLDEN(d.F._MF, 0);
    GOLDEN(d.F._VBB, 19033.7686);
    GOLDEN(d.L[0].TTS, 36.34564877);
    GOLDEN(d.L[0].SNO3dmax, 48.8550984);
    GOLDEN(d.L[0].SNO3an, 0);
    GOLDEN(d.L[0]._tT, 0);
    GOLDEN(d.L[2].SNO3dmax, 39.38799851);
    GOLDEN(d.L[2]._tT, 4.504545854);
    GOLDEN(d.L[2].OVh, 573.664568);
    GOLDEN(d.L[3].SKSan, 5.55);
    GOLDEN(d.L[5].OVh, 89.40115344);
}

// Carbon removal with an aerobic selector of 600 m3 (zone volume and
// required volume), denitrification selected but only case 3 has nitrate
// (its inflow entered as loads at 9000 m3/d), simultaneous denitrification,
// ethanol dosing, no precipitant, a mixing tank without volume.
TEST(GoldenBranches, CarbonRemovalSelectorLoadsSimultaneous)
{
    TData d = testing::makePlant();
    d.F.RZ = RZBits::GoalCarbon | RZBits::DN;
    d.F.VE = VEBits::AS | VEBits::MB;
    d.F.VAS = 600;
    d.F.VAB = 0;
    d.F.FT = Precipitant::None;
    d.F.CT = CarbonSource::Ethanol;
    d.F.BDCCSBZ = 5000;
    for (TLData& L : d.L) {
        L.DV = DVBits::Simultan;
        L.VdV = 0.25;
        L.SCSBdos = 10;
    }
    d.L[1].DV = DVBits::Vorgeschaltet;
    TLData& L3 = d.L[3];
    L3.Flags |= FlagsBits::Fracht;
    L3.QD = 9000;
    L3.BDCSBzb = 5400;
    L3.BDSCSBzb = 2000;
    L3.BDXTSzb = 2700;
    L3.BDTKNzb = 500;
    L3.BDNH4zb = 300;
    L3.BDNO3zb = 9;
    L3.BDPzb = 80;
    CalculateAll(d);

    GOLDEN(d.F._TTS, 4.729166667);
    GOLDEN(d.F._MC, 18588.16685);
    GOLDEN(d.F._MX, 110.4003374);
    GOLDEN(d.F._VBB, 4742.447769);
    GOLDEN(d.L[0].VdV, 0);
    GOLDEN(d.L[0].VN, 16600);
    GOLDEN(L3.CCSBzb, 600);
    GOLDEN(L3.SNO3zb, 1);
    GOLDEN(L3.SNO3dmax, 23.30751188);
    GOLDEN(L3.SNO3an, 0);
    GOLDEN(L3.VD, 4150);
    GOLDEN(L3.OVh, 145.4546148);
    GOLDEN(L3.SKSan, 8.872319079);
}

// Nitrification target 5 mg/l with fN 2.1 (process factor 2.35), a small
// tank of 9000 m3 plus a mixing tank of 1200 m3 that pre-denitrification
// with recirculation through it adds to the zones.  Case 1 (9 degC, stored
// nitrate 16 mg/l) keeps the recirculation share of bio-P and has no
// effluent-nitrate rule; case 5 without recirculation through the tank gets
// the full bio-P share; case 6 has inflow nitrate.
TEST(GoldenBranches, NitrificationTarget5RecirculationThroughMixingTank)
{
    TData d = testing::makePlant();
    d.F.RZ = RZBits::GoalNitrification | RZBits::DN | RZBits::FS;
    d.F.VE = VEBits::MB;
    d.F.VAB = 1200;
    d.F.VBB = 9000;
    d.F.SNH4uew = 5;
    d.F.FT = Precipitant::Fe3;
    d.L[0].fN = 2.1;
    for (TLData& L : d.L) {
        L.DV = DVBits::Vorgeschaltet | DVBits::RM;
        L._SNO3an = 6;
    }
    d.L[1].T = 9;
    d.L[1].SNO3an = 16;
    d.L[5].DV = DVBits::Vorgeschaltet;
    d.L[6].SNO3zb = 3;
    CalculateAll(d);

    GOLDEN(d.F._PF, 2.35);
    GOLDEN(d.F._TTS, 16.5159351);
    GOLDEN(d.F._VBB, 17049.76916);
    GOLDEN(d.L[0].VD, 3570);
    GOLDEN(d.L[0].VN, 6630);
    GOLDEN(d.L[0]._RF, 5.407424291);
    GOLDEN(d.L[0].SNO3an, 6);
    GOLDEN(d.L[1].XPBIOP, 1.2);
    GOLDEN(d.L[1]._RF, 0);
    GOLDEN(d.L[1].SNO3an, 0);
    GOLDEN(d.L[5].XPBIOP, 3.15);
    GOLDEN(d.L[5]._RF, 6.303469465);
    GOLDEN(d.L[5].VD, 3150);
    GOLDEN(d.L[6].SNO3an, 6);
    GOLDEN(d.L[6].SKSan, 4.809677419);
}

}  // namespace
}  // namespace velmora
