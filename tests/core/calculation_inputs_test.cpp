// The same inputs give the same record: a full calculation reads no result
// that an earlier calculation left in the record.  Each plant is calculated
// once after its result fields were zeroed and once after they were filled
// with numbers and "not calculated"; both records must be byte for byte the
// same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/clarifier.h"
#include "core/inflow_fields.h"
#include "core/load_case_stop.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

using testing::makePlant;

// Every field a calculation writes as a result, listed here from what the
// calculation is meant to write, not from what it happens to clear.
// (The inflow side not entered, loads or concentrations, is a result too:
// fillResults fills it.)
constexpr double TLData::* kLoadCaseResults[] = {
    // the inflow prepared: COD fractions
    &TLData::XCSBzb, &TLData::SCSBizb, &TLData::XCSBizb, &TLData::SCSBazb, &TLData::XCSBazb,
    &TLData::CCSBazb, &TLData::CCSBlazb, &TLData::XTSizb,
    // sludge
    &TLData::TSBB, &TLData::TTS, &TLData::TTSa, &TLData::PF, &TLData::MH, &TLData::MX, &TLData::MI, &TLData::MP,
    &TLData::MF, &TLData::XCSBBM, &TLData::XCSBIBM, &TLData::XCSBges, &TLData::FTh, &TLData::FTa,
    // nitrogen
    &TLData::XNBM, &TLData::XNi, &TLData::NRx, &TLData::SNH4n0, &TLData::SNH4n, &TLData::SNH4an, &TLData::SNO3d0,
    &TLData::SNO3dmax, &TLData::SNO3d, &TLData::SNO3an, &TLData::_RF, &TLData::_tT, &TLData::_QKask,
    &TLData::VdVmax,
    // volumes, phosphorus, oxygen, acid capacity
    &TLData::VD, &TLData::VN, &TLData::XPBM, &TLData::XPBIOP, &TLData::XPF, &TLData::SPO4an, &TLData::Beta,
    &TLData::FM, &TLData::OVc, &TLData::OVn, &TLData::OVd, &TLData::OVges, &TLData::OVh, &TLData::SKSan,
};

// The results of the record layout outside the load cases: the design
// results of the plant record and the factors the load-case calculation
// writes into the plant record and the parameter block (the precipitant's
// atomic mass and sludge and acid-capacity factors, the yield on external
// carbon).
constexpr double TFData::* kDesignResults[] = {
    &TFData::_TTS, &TFData::_TTSa, &TFData::_PF, &TFData::_MC, &TFData::_MX, &TFData::_MP, &TFData::_MF,
    &TFData::_VBB, &TFData::aFM,
};

constexpr double TParam::* kParameterResults[] = {&TParam::fBP, &TParam::fKS, &TParam::YhXc};

// The fields the record layout marks as results of the secondary clarifier
// and of its inlet structure, in the order of the layout.  (Depth and inlet
// depth, results of the funnel-shaped basin only, are filled apart.)
constexpr double TNData::* kClarifierResults[] = {
    &TNData::ANB, &TNData::ANBEFF, &TNData::_ANB, &TNData::VNB, &TNData::qA, &TNData::_qA, &TNData::qSV,
    &TNData::_qSV, &TNData::_RV, &TNData::TSZN, &TNData::_TSZN, &TNData::TSRS, &TNData::TSBS, &TNData::kFlow,
    &TNData::QRS, &TNData::H1, &TNData::H23, &TNData::H4, &TNData::_HNB, &TNData::_dNB, &TNData::_lNB,
};

constexpr double TEData::* kInletResults[] = {
    &TEData::_dEB, &TEData::_lEB, &TEData::VEB, &TEData::PEB, &TEData::GEB, &TEData::FrD, &TEData::vzd,
};

// Sets every result field of d to what next() gives.
void fillResults(TData& d, const std::function<double()>& next)
{
    for (TLData& L : d.L) {
        for (double TLData::* f : kLoadCaseResults) L.*f = next();
        // The status bits are a result as well.
        const double status = next();
        L.Status = std::isnan(status) ? std::uint16_t{0xFFFF}
                                      : static_cast<std::uint16_t>(static_cast<std::int64_t>(status) & 0xFFFF);
        const bool loads = hasBit(L.Flags, FlagsBits::Fracht);
        for (const InflowField& x : kInflowFields) L.*(loads ? x.conc : x.load) = next();
    }
    for (double TFData::* f : kDesignResults) d.F.*f = next();
    for (double TParam::* f : kParameterResults) d.P.*f = next();
    for (double TNData::* f : kClarifierResults) d.N.*f = next();
    // Depth and inlet depth are results of the funnel-shaped basin only.
    if (d.N.NT == ClarifierType::Trichterbecken) d.N.HNB = d.N.HEinl = next();
    for (double TEData::* f : kInletResults) d.E.*f = next();
}

struct NamedPlant {
    std::string name;
    TData data;
};

// Plants that exercise every way a result can be left uncalculated.
std::vector<NamedPlant> tablePlants()
{
    std::vector<NamedPlant> plants;
    auto add = [&](const std::string& name, const std::function<void(TData&)>& change) {
        TData d = makePlant();
        change(d);
        plants.push_back({name, d});
    };
    add("normal", [](TData&) {});
    add("no tank", [](TData& d) { d.F.VBB = 0; });
    add("no solids in the tank", [](TData& d) {
        for (TLData& L : d.L) L.TSAB = 0;
    });
    add("no inflow in cases 3 and 4", [](TData& d) { d.L[3].QD = d.L[4].QD = 0; });
    add("no inflow in the design case", [](TData& d) { d.L[0].QD = 0; });
    add("no inflow without tank", [](TData& d) {
        d.F.VBB = 0;
        d.L[2].QD = d.L[4].QD = 0;
    });
    for (double stages : {2.0, 3.0, 4.0, 5.0, 0.0})
        add("cascade with " + std::to_string(int(stages)) + " stages", [stages](TData& d) {
            d.F.nKask = stages;
            for (TLData& L : d.L) L.DV = DVBits::Kaskade;
        });
    for (int goal = 0; goal <= 8; ++goal)
        add("goal " + std::to_string(goal), [goal](TData& d) {
            d.F.RZ = static_cast<std::uint8_t>((d.F.RZ & ~RZBits::GoalMask) | goal);
        });
    add("growth rate 0, no tank", [](TData& d) {
        d.P.MUEamax = 0;
        d.F.VBB = 0;
    });
    add("growth rate 0, with tank", [](TData& d) { d.P.MUEamax = 0; });
    add("design case all denitrification", [](TData& d) { d.L[0].VdV = 1; });
    add("mean-demand case stopped", [](TData& d) { d.L[4].CPzb = 1e308; });
    add("minimum demand by factor", [](TData& d) { d.L[5].fZ = 0.8; });
    for (std::uint8_t type : {std::uint8_t{0}, std::uint8_t{2}, std::uint8_t{3}})
        add("clarifier type " + std::to_string(type), [type](TData& d) {
            d.N.NT = type;
            d.N.dSNB = 2;
            d.N.xNB = 1.7;
            d.N.hvNB = 1.5;
            d.N.bNB = 8;
            d.N.lNB = 40;
        });
    add("round clarifier without diameter or inlet opening", [](TData& d) {
        d.N.dNB = 0;
        d.E.Azd = 0;
        d.N.HEinl = 0;
    });
    add("other processes", [](TData& d) {
        for (int k = 0; k < kLoadCaseCount; ++k) d.L[k].DV = static_cast<std::uint8_t>(1 + k % 5);
        d.F.VE |= VEBits::MB;
        d.F.VAB = 900;
        d.F.CT = CarbonSource::Methanol;
        for (TLData& L : d.L) L.SCSBdos = 20;
    });
    return plants;
}

// Random plants around the sample plant: tank, goal, processes, inflow,
// clarifier type and the inputs that stop a case drawn at random.
TData randomPlant(std::mt19937& rng)
{
    auto pick = [&](std::initializer_list<double> v) {
        std::uniform_int_distribution<std::size_t> i(0, v.size() - 1);
        return *(v.begin() + i(rng));
    };
    auto coin = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    TData d = makePlant();
    d.F.VBB = pick({0, 6000, 16000, 40000});
    d.F.RZ = static_cast<std::uint8_t>(pick({0, 1, 2, 3, 4, 5, 7, 8}) + (coin(0.6) ? RZBits::DN : 0) +
                                       (coin(0.5) ? RZBits::FS : 0));
    d.F.VE = static_cast<std::uint8_t>((coin(0.5) ? VEBits::VK : 0) | (coin(0.3) ? VEBits::MB : 0) |
                                       (coin(0.2) ? VEBits::AS : 0) | (coin(0.2) ? VEBits::NS : 0));
    d.F.VAB = pick({0, 500});
    d.F.VAS = pick({0, 300});
    d.F.nKask = pick({0, 2, 3, 4, 5});
    d.F.FT = static_cast<std::uint8_t>(pick({0, 1, 2, 3, 4}));
    d.F.CT = static_cast<std::uint8_t>(pick({0, 1, 2, 3, 5}));
    d.F.SNH4uew = pick({0, 5, 10});
    d.F.BDCCSBZ = pick({1000, 7200, 20000});
    d.P.MUEamax = pick({0.47, 0.47, 0.47, 0});
    for (TLData& L : d.L) {
        L.DV = static_cast<std::uint8_t>(pick({1, 2, 3, 4, 5}) + (coin(0.2) ? DVBits::RM : 0));
        L.QD = pick({0, 4000, 12000, 30000});
        L.QT = L.QD / 16;
        L.T = pick({6, 10, 12, 15, 20, 24});
        L.TSAB = pick({0, 2.5, 3.5, 5});
        L.VdV = pick({0, 0.3, 0.5, 1});
        L.fVBB = pick({0, 1, 1});
        L.fZ = pick({1, 1, 0.8});
        L.SCSBdos = pick({0, 15});
        L._SNO3an = pick({0, 1, 8});
        if (coin(0.25)) {
            // The inflow entered as loads.
            L.Flags = static_cast<std::uint16_t>(L.Flags | FlagsBits::Fracht);
            for (const InflowField& x : kInflowFields) L.*x.load = L.*x.conc * L.QD / 1000;
        }
    }
    d.N.NT = static_cast<std::uint8_t>(pick({0, 1, 2, 3}));
    d.N.dNB = pick({0, 30, 40});
    d.N.dSNB = 2;
    d.N.xNB = 1.7;
    d.N.hvNB = pick({0.5, 1.5});
    d.N.bNB = pick({0, 8});
    d.N.lNB = pick({0, 40});
    d.N.ISV = pick({0, 100, 150});
    d.E.Azd = pick({0, 1});
    return d;
}

// The run and stop line of every load case, as the calculation tells them.
std::vector<std::string> stopLines(const TData& d, const TCalcNotices& n)
{
    std::vector<std::string> lines;
    for (int k = 0; k < kLoadCaseCount; ++k) lines.push_back(LoadCaseStopText(d, k, n.Runs[k]));
    return lines;
}

// Calculates the plant once from zeroed and once from filled results and
// compares; returns the number of fields that differ (for the message).
void expectSameResults(const std::string& name, const TData& plant, std::mt19937& rng)
{
    TData zeroed = plant;
    fillResults(zeroed, [] { return 0.0; });
    std::uniform_real_distribution<double> value(-1e4, 1e5);
    TData filled = plant;
    fillResults(filled, [&] {
        return std::bernoulli_distribution(0.2)(rng) ? std::numeric_limits<double>::quiet_NaN() : value(rng);
    });
    // Both start from the same inputs.
    ASSERT_EQ(std::memcmp(&zeroed.L[0].QD, &filled.L[0].QD, sizeof(double)), 0);

    const TCalcNotices a = CalculateAll(zeroed);
    const TCalcNotices b = CalculateAll(filled);
    EXPECT_TRUE(sameBytes(zeroed, filled)) << name;
    if (!sameBytes(zeroed, filled)) {
        for (int k = 0; k < kLoadCaseCount; ++k)
            for (std::size_t i = 0; i < std::size(kLoadCaseResults); ++i) {
                const double x = zeroed.L[k].*kLoadCaseResults[i], y = filled.L[k].*kLoadCaseResults[i];
                EXPECT_TRUE(std::memcmp(&x, &y, sizeof x) == 0)
                    << name << " case " << k << " field " << i << ": " << x << " / " << y;
            }
    }
    EXPECT_EQ(stopLines(zeroed, a), stopLines(filled, b)) << name;
    // The stops shown from a record are those of its last calculation,
    // whatever results it held before: the record alone tells them.
    for (int k = 0; k < kLoadCaseCount; ++k) {
        EXPECT_EQ(LoadCaseStopText(filled, k, LastLoadCaseRun(filled, k)), stopLines(zeroed, a)[k]) << name << k;
        TData stale = filled;
        fillResults(stale, [&] { return value(rng); });
        EXPECT_EQ(LastLoadCaseRun(stale, k).StopStep, a.Runs[k].StopStep) << name << k;
    }
    // No result is ever an infinity.
    for (const TLData& L : zeroed.L)
        for (double TLData::* f : kLoadCaseResults) EXPECT_FALSE(std::isinf(L.*f)) << name;
}

// A precipitant or carbon source of a code the program does not know (only a
// file can hold one) has no factors.  Where the case needs them (dosed
// carbon; simultaneous precipitation) it stops at the step that reads the
// code and names it; where it does not, the case is calculated as without
// precipitant or dosing, and the factors are not calculated.  Either way the
// record is the same whatever results the file held.
TEST(ResultsFromInputs, UnknownPrecipitantOrCarbonSource)
{
    struct Row {
        const char* name;
        std::uint8_t FT, CT;
        bool FS;
        double dosed;  // SCSBdos of case 2; the others dose none
        int step;      // where the cases but case 2 stop (0: they do not)
        int step2;     // where case 2 stops
    };
    const int carbon = CalcStep::ExternalCarbon, precipitant = CalcStep::Precipitant;
    const Row rows[] = {
        {"precipitant 4 with precipitation", 4, 0, true, 0, precipitant, precipitant},
        {"precipitant 255 with precipitation", 255, 0, true, 0, precipitant, precipitant},
        {"precipitant 4 without precipitation", 4, 0, false, 0, 0, 0},
        {"carbon source 5 dosed", 1, 5, true, 20, 0, carbon},
        {"carbon source 200 dosed", 1, 200, false, 20, 0, carbon},
        {"carbon source 5 not dosed", 1, 5, true, 0, 0, 0},
        {"both unknown and needed", 4, 5, true, 20, precipitant, carbon},
    };
    std::mt19937 rng(4);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TData plant = makePlant();
        plant.F.FT = r.FT;
        plant.F.CT = r.CT;
        setBit(plant.F.RZ, RZBits::FS, r.FS);
        for (TLData& L : plant.L) L.SCSBdos = 0;
        plant.L[2].SCSBdos = r.dosed;
        expectSameResults(r.name, plant, rng);

        TData d = plant;
        const TCalcNotices n = CalculateAll(d);
        for (int k = 0; k < kLoadCaseCount; ++k) {
            const int step = k == 2 ? r.step2 : r.step;
            EXPECT_EQ(n.Runs[k].StopStep, step) << "case " << k;
            if (step == 0) continue;
            const std::string cause = step == carbon ? "unbekannte Kohlenstoffquelle (Typ " + std::to_string(r.CT) + ")"
                                                     : "unbekanntes Fällmittel (Typ " + std::to_string(r.FT) + ")";
            EXPECT_EQ(LoadCaseStopText(d, k, n.Runs[k]),
                      "Lastfall " + d.L[k].Bezeichn.get() + ": Berechnung bei Schritt " + std::to_string(step) +
                          " (" + (step == carbon ? "Externe Kohlenstoffquelle" : "Fällmittel") +
                          ") abgebrochen \u2013 " + cause);
            // Nothing from the stop on: neither the precipitation nor the
            // sludge, oxygen demand or acid capacity.
            EXPECT_TRUE(std::isnan(d.L[k].XPF));
            EXPECT_TRUE(std::isnan(d.L[k].TTS));
            EXPECT_TRUE(std::isnan(d.L[k].OVh));
            EXPECT_TRUE(std::isnan(d.L[k].SKSan));
            EXPECT_EQ(std::isnan(d.L[k].XPBM), step == carbon);
        }
        // The factors of an unknown code are never taken from the file.
        const bool unknownFT = r.FT > 3, unknownCT = r.CT > 3;
        EXPECT_EQ(std::isnan(d.F.aFM), unknownFT);
        EXPECT_EQ(std::isnan(d.P.fBP), unknownFT);
        EXPECT_EQ(std::isnan(d.P.fKS), unknownFT);
        EXPECT_EQ(std::isnan(d.P.YhXc), unknownCT);

        if (r.step != 0 || r.step2 != 0) continue;
        // Not needed: every result is that of the plant without precipitant
        // (or without carbon source), the factors aside.
        TData known = plant;
        if (unknownFT) known.F.FT = Precipitant::None;
        if (unknownCT) known.F.CT = CarbonSource::None;
        const TCalcNotices m = CalculateAll(known);
        for (int k = 0; k < kLoadCaseCount; ++k) EXPECT_FALSE(n.Runs[k].Stopped() || m.Runs[k].Stopped());
        known.F.FT = d.F.FT;
        known.F.CT = d.F.CT;
        known.F.aFM = d.F.aFM;
        known.P.fBP = d.P.fBP;
        known.P.fKS = d.P.fKS;
        known.P.YhXc = d.P.YhXc;
        EXPECT_TRUE(sameBytes(known, d));
    }
}

TEST(ResultsFromInputs, TableOfPlants)
{
    std::mt19937 rng(20261215);
    for (const NamedPlant& p : tablePlants()) expectSameResults(p.name, p.data, rng);
}

TEST(ResultsFromInputs, RandomPlants)
{
    std::mt19937 rng(131);
    for (int i = 0; i < 200; ++i) expectSameResults("random plant " + std::to_string(i), randomPlant(rng), rng);
}

// What the table's plants must show besides: the stops are named.
TEST(ResultsFromInputs, StopsNameWhatIsMissing)
{
    struct Row {
        const char* name;
        std::function<void(TData&)> change;
        int k;
        int step;
        const char* cause;
    };
    const Row rows[] = {
        {"no tank, growth rate 0", [](TData& d) { d.F.VBB = 0; d.P.MUEamax = 0; }, 3, CalcStep::SludgeAgeOfTank,
         "erforderliches Schlammalter der Bemessung nicht berechnet"},
        {"cascade of 5 stages", [](TData& d) { d.F.nKask = 5; d.L[2].DV = DVBits::Kaskade; }, 2, CalcStep::MeanSolids,
         "Kaskade nur mit 2, 3 oder 4 Stufen berechenbar"},
        {"no goal", [](TData& d) { d.F.RZ = 0; }, 0, CalcStep::RequiredSludgeAge,
         "kein Reinigungsziel mit Regel für das Schlammalter gewählt"},
        {"no inflow, no tank", [](TData& d) { d.F.VBB = 0; d.L[3].QD = 0; }, 3, CalcStep::SludgeAgeOfTank,
         "kein Zulauf"},
        {"design case without inflow", [](TData& d) { d.L[0].QD = 0; }, 0, CalcStep::RequiredVolume, "kein Zulauf"},
        {"mean-demand case without inflow", [](TData& d) { d.F.VBB = 0; d.L[4].QD = 0; }, 5,
         CalcStep::MinimumOxygenDemand, "Sauerstoffbedarf des Lastfalls Mittl.Sauerstoffbedarf nicht berechnet"},
    };
    for (const Row& r : rows) {
        TData d = makePlant();
        r.change(d);
        const TCalcNotices n = CalculateAll(d);
        EXPECT_EQ(n.Runs[r.k].StopStep, r.step) << r.name;
        EXPECT_EQ(LoadCaseStopCause(d, r.k, n.Runs[r.k]), r.cause) << r.name;
    }
    // A tank without solids leaves the required volume not calculated, and
    // the case goes on.
    TData d = makePlant();
    d.L[0].TSAB = 0;
    const TCalcNotices n = CalculateAll(d);
    EXPECT_FALSE(n.Runs[0].Stopped());
    EXPECT_TRUE(std::isnan(d.F._VBB));
    EXPECT_FALSE(std::isnan(d.F._MC));
}

}  // namespace
}  // namespace velmora
