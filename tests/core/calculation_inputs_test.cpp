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

constexpr double TFData::* kDesignResults[] = {
    &TFData::_TTS, &TFData::_TTSa, &TFData::_PF, &TFData::_MC, &TFData::_MX, &TFData::_MP, &TFData::_MF, &TFData::_VBB,
};

constexpr double TNData::* kClarifierResults[] = {
    &TNData::TSZN, &TNData::TSBS, &TNData::TSRS, &TNData::_TSZN, &TNData::QRS, &TNData::kFlow, &TNData::_qA,
    &TNData::_qSV, &TNData::_ANB, &TNData::_RV, &TNData::_dNB, &TNData::_lNB, &TNData::ANB, &TNData::ANBEFF,
    &TNData::VNB, &TNData::H1, &TNData::H23, &TNData::H4, &TNData::_HNB, &TNData::qA, &TNData::qSV,
};

constexpr double TEData::* kInletResults[] = {
    &TEData::VEB, &TEData::_dEB, &TEData::_lEB, &TEData::vzd, &TEData::PEB, &TEData::GEB, &TEData::FrD,
};

// Sets every result field of d to what next() gives.
void fillResults(TData& d, const std::function<double()>& next)
{
    for (TLData& L : d.L) {
        for (double TLData::* f : kLoadCaseResults) L.*f = next();
        const bool loads = hasBit(L.Flags, FlagsBits::Fracht);
        for (const InflowField& x : kInflowFields) L.*(loads ? x.conc : x.load) = next();
    }
    for (double TFData::* f : kDesignResults) d.F.*f = next();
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
    d.F.FT = static_cast<std::uint8_t>(pick({0, 1, 2, 3}));
    d.F.CT = static_cast<std::uint8_t>(pick({0, 1, 2, 3}));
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
