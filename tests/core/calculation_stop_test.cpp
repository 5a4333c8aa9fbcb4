// A load case whose calculation stops: what the record holds afterwards, how
// the stop is named and how a later calculation starts from such a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/data_module.h"
#include "core/design_data.h"
#include "core/load_case_stop.h"
#include "core/number_format.h"
#include "core/topic_messages.h"
#include "core/topic_texts.h"
#include "tests/core/plant_fixture.h"
#include "tests/core/scratch_dir.h"

namespace velmora {
namespace {

using testing::makePlant;

bool isNaN(double v) { return std::isnan(v); }

// Results of the load case, by the step that writes them last.
struct CaseResult {
    const char* name;
    int step;
    double TLData::* field;
};

const CaseResult kCaseResults[] = {
    {"FTa", CalcStep::TemperatureFactors, &TLData::FTa},
    {"TSBB", CalcStep::MeanSolids, &TLData::TSBB},
    {"XPBM", CalcStep::BiologicalPhosphorus, &TLData::XPBM},
    {"XPBIOP", CalcStep::BiologicalPhosphorus, &TLData::XPBIOP},
    {"Beta", CalcStep::Precipitant, &TLData::Beta},
    {"XPF", CalcStep::Precipitation, &TLData::XPF},
    {"FM", CalcStep::Precipitation, &TLData::FM},
    {"SPO4an", CalcStep::Precipitation, &TLData::SPO4an},
    {"TTS", CalcStep::SludgeAgeOfTank, &TLData::TTS},
    {"MH", CalcStep::SludgeAgeOfTank, &TLData::MH},
    {"MP", CalcStep::SludgeAgeOfTank, &TLData::MP},
    {"TTSa", CalcStep::AerobicSludgeAge, &TLData::TTSa},
    {"PF", CalcStep::AerobicSludgeAge, &TLData::PF},
    {"SNH4n", CalcStep::NitrogenBalance, &TLData::SNH4n},
    {"SNO3d0", CalcStep::Nitrate, &TLData::SNO3d0},
    {"SNO3an", CalcStep::Denitrification, &TLData::SNO3an},
    {"_RF", CalcStep::Denitrification, &TLData::_RF},
    {"VD", CalcStep::Volumes, &TLData::VD},
    {"OVc", CalcStep::OxygenDemand, &TLData::OVc},
    {"SKSan", CalcStep::AcidCapacity, &TLData::SKSan},
};

// The position of a step in the order the steps run.
int runPosition(int step)
{
    static const int order[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 20; ++i)
        if (order[i] == step) return i;
    return -1;
}

struct StopCase {
    const char* name;
    int k;
    void (*change)(TData&);  // the input that makes the case stop
    int stopStep;
    ArithmeticError::Kind fault;  // when no input is lacking
    const char* text;  // the stop line
    LoadCaseLack lack = LoadCaseLack::None;
};

const StopCase kStops[] = {
    {"HugeThenNoInflow", LoadCase::MittlSauerstoff,
     [](TData& d) {
         d.L[LoadCase::MittlSauerstoff].QD = 1e23;
         CalculateAll(d);
         d.L[LoadCase::MittlSauerstoff].QD = 0;
     },
     CalcStep::SludgeAgeOfTank, ArithmeticError::Kind::ZeroDivide,
     "Lastfall Mittl.Sauerstoffbedarf: Berechnung bei Schritt 11 (Schlammalter des vorhandenen Beckens) "
     "abgebrochen \u2013 kein Zulauf",
     LoadCaseLack::NoInflow},
    {"NoInflowInAnActiveCase", LoadCase::MaxSauerstoff, [](TData& d) { d.L[LoadCase::MaxSauerstoff].QD = 0; },
     CalcStep::SludgeAgeOfTank, ArithmeticError::Kind::ZeroDivide,
     "Lastfall Max. Sauerstoffbedarf: Berechnung bei Schritt 11 (Schlammalter des vorhandenen Beckens) "
     "abgebrochen \u2013 kein Zulauf",
     LoadCaseLack::NoInflow},
    {"HugeInflowPhosphorus", LoadCase::Bemessung, [](TData& d) { d.L[0].CPzb = 1e308; },
     CalcStep::Precipitation, ArithmeticError::Kind::Overflow,
     "Lastfall Bemessung: Berechnung bei Schritt 10 (Simultanfällung) abgebrochen \u2013 Zahlenüberlauf"},
    {"DesignCaseAllDenitrification", LoadCase::Bemessung, [](TData& d) { d.L[0].VdV = 1; },
     CalcStep::RequiredSludgeAge, ArithmeticError::Kind::ZeroDivide,
     "Lastfall Bemessung: Berechnung bei Schritt 6 (Erforderliches Schlammalter) abgebrochen \u2013 "
     "Denitrifikationsanteil 100 %"},
};

class StoppedLoadCase : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedLoadCase, HoldsNoResultFromTheStopOn)
{
    const StopCase& s = GetParam();
    TData d = makePlant();
    CalculateAll(d);
    const TData before = d;
    s.change(d);
    CalculateAll(d);
    const TLData& L = d.L[s.k];

    const TLoadCaseRun run = LastLoadCaseRun(d, s.k);
    ASSERT_TRUE(run.Stopped());
    EXPECT_EQ(run.StopStep, s.stopStep);
    EXPECT_EQ(run.Lack, s.lack);
    if (s.lack == LoadCaseLack::None) {
        EXPECT_EQ(run.Fault, s.fault);
    }
    EXPECT_EQ(LoadCaseStopText(d, s.k, LastLoadCaseRun(d, s.k)), s.text);

    // Reached follows the order the steps ran in, so step 7 (after 10) of the
    // design case is not reached when step 10 stops.
    for (const CaseResult& r : kCaseResults) {
        const bool reached = runPosition(r.step) < runPosition(s.stopStep);
        EXPECT_EQ(run.Reached(r.step), reached) << r.name;
        EXPECT_EQ(isNaN(L.*r.field), !reached) << r.name;
    }
    const bool volumeReached = runPosition(CalcStep::RequiredVolume) < runPosition(s.stopStep);
    if (s.k == LoadCase::Bemessung) {
        for (double v : {d.F._MC, d.F._MP, d.F._MF, d.F._VBB}) EXPECT_EQ(isNaN(v), !volumeReached);
        EXPECT_EQ(isNaN(d.F._TTS), s.stopStep == CalcStep::RequiredSludgeAge);
    } else {
        EXPECT_EQ(std::memcmp(&d.F._TTS, &before.F._TTS, sizeof(double)), 0);
        EXPECT_FALSE(isNaN(d.F._VBB));
    }
    // The phosphorus load of 1e308 mg/l cannot be converted: not calculated,
    // never the load of the earlier input.
    EXPECT_EQ(isNaN(L.BDPzb), L.CPzb > 1e300);
    EXPECT_FALSE(isNaN(L.BDCSBzb));
    EXPECT_FALSE(isNaN(L.CCSBazb));
    // Inputs and the plant values every case writes stay.
    EXPECT_FALSE(isNaN(L.VdV));
    EXPECT_FALSE(isNaN(L.fC));
    EXPECT_EQ(d.F.aFM, before.F.aFM);
    EXPECT_EQ(d.P.fBP, before.P.fBP);
    EXPECT_EQ(d.P.fKS, before.P.fKS);
    // The secondary clarifier reads inputs only and stays calculated.
    EXPECT_EQ(d.N._ANB, before.N._ANB);
    EXPECT_EQ(d.E.FrD, before.E.FrD);

    // Saved and read back, the record keeps its not-calculated results and
    // names the same stop.
    const std::filesystem::path scratch = velmora_test::makeScratchDir("velmora_stop_");
    const std::filesystem::path file = scratch / (std::string(s.name) + ".qde");
    TDataModul saved;
    saved.Data = d;
    ASSERT_TRUE(saved.SaveData(file).ok);
    TDataModul reread;
    const IoResult read = reread.ReadData(file);
    std::filesystem::remove_all(scratch);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(LoadCaseStopText(reread.Data, s.k, LastLoadCaseRun(reread.Data, s.k)), s.text);
    // Reading gives the load cases the names of the program's language.
    for (int k = 0; k < kLoadCaseCount; ++k) {
        reread.Data.L[k].Bezeichn = d.L[k].Bezeichn;
        reread.Data.L[k].Text = d.L[k].Text;
    }
    EXPECT_TRUE(sameBytes(reread.Data, d));
}

TEST_P(StoppedLoadCase, RealInputAfterwardsGivesTheRecordOfAFreshCalculation)
{
    const StopCase& s = GetParam();
    TData fresh = makePlant();
    TData stopped = makePlant();
    s.change(stopped);
    CalculateAll(stopped);
    ASSERT_TRUE(LastLoadCaseRun(stopped, s.k).Stopped());

    // The plant's own inputs again.
    const TData plant = makePlant();
    stopped.L[s.k].QD = plant.L[s.k].QD;
    stopped.L[s.k].CPzb = plant.L[s.k].CPzb;
    stopped.L[s.k].VdV = plant.L[s.k].VdV;
    CalculateAll(stopped);
    CalculateAll(fresh);
    EXPECT_TRUE(sameBytes(stopped, fresh));
    for (int k = 0; k < kLoadCaseCount; ++k) EXPECT_EQ(LoadCaseStopText(stopped, k, LastLoadCaseRun(stopped, k)), "");
}

TEST_P(StoppedLoadCase, ViewsShowDashAndMessagesNameTheStopOnce)
{
    const StopCase& s = GetParam();
    TData d = makePlant();
    CalculateAll(d);
    s.change(d);
    CalculateAll(d);

    TDataModul m;
    m.Data = d;
    ASSERT_TRUE(m.DataToSet().ok);
    const int stop = m.dL.fieldIndex("Abbruch");
    const int ovh = m.dL.fieldIndex("OVh");
    const int pf = m.dL.fieldIndex("PF");
    ASSERT_GE(stop, 0);
    EXPECT_EQ(stop, m.dL.fieldCount() - 2);  // the last fields of the view: the line, then its step
    EXPECT_EQ(m.dL.textAt(s.k, stop), s.text);
    EXPECT_EQ(m.dL.integerAt(s.k, stop + 1), LastLoadCaseRun(d, s.k).StopStep);
    EXPECT_GT(m.dL.integerAt(s.k, stop + 1), 0);
    EXPECT_EQ(formatGeneralNf(m.dL.floatAt(s.k, ovh), NumberFormat::german()), "-");
    EXPECT_EQ(formatFixed(m.dL.floatAt(s.k, pf), 6, 2, NumberFormat::german()), "     -");
    if (s.k != LoadCase::Bemessung) {
        // The other cases ran through: no stop, numbers.
        EXPECT_EQ(m.dL.textAt(0, stop), "");
        EXPECT_EQ(m.dL.integerAt(0, stop + 1), 0);
        EXPECT_NE(formatGeneralNf(m.dL.floatAt(0, ovh), NumberFormat::german()), "-");
    }

    // The messages name each stopped case once, in red, whichever case is
    // asked for, and read no result the stopped case did not reach.
    const std::string stopLine = RedMessage(s.text);
    const std::string pfLow(topicText(TopicText::ProcessFactorTooLow).substr(0, 20));
    for (int k = 0; k < kLoadCaseCount; ++k) {
        std::vector<std::string> lines;
        CheckTopics("*", d, k, NumberFormat::german(), lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), stopLine), 1) << k;
        for (int j = 0; j < kLoadCaseCount; ++j) {
            const std::string other = LoadCaseStopText(d, j, LastLoadCaseRun(d, j));
            if (!other.empty()) {
                EXPECT_LE(std::count(lines.begin(), lines.end(), RedMessage(other)), 1) << k;
            }
        }
        if (k == s.k) {
            for (const std::string& line : lines) EXPECT_EQ(line.find(pfLow), std::string::npos) << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedLoadCase, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST(StoppedLoadCase, DesignCaseStopLeavesTheOtherCasesNoStartSludgeAge)
{
    // The other cases start from the design sludge age; not calculated, it
    // counts as on a new record (0), so the cases stop at the sludge age
    // instead of carrying an earlier design.
    TData d = makePlant();
    CalculateAll(d);
    d.L[0].VdV = 1;
    CalculateAll(d);
    for (int k = 1; k < kLoadCaseCount; ++k) {
        const TLoadCaseRun run = LastLoadCaseRun(d, k);
        EXPECT_EQ(run.StopStep, CalcStep::SludgeAgeOfTank) << k;
        EXPECT_TRUE(isNaN(d.L[k].TTS)) << k;
        EXPECT_FALSE(isNaN(d.L[k].XPBM)) << k;
        const std::string text = LoadCaseStopText(d, k, LastLoadCaseRun(d, k));
        EXPECT_NE(text.find("abgebrochen \u2013 erforderliches Schlammalter der Bemessung nicht berechnet"),
                  std::string::npos)
            << text;
    }
}

TEST(StoppedLoadCase, RunOfACompleteCaseAndOfAFreshRecord)
{
    TData d = makePlant();
    // A record never calculated holds zeros, not a stop.
    for (int k = 0; k < kLoadCaseCount; ++k) EXPECT_FALSE(LastLoadCaseRun(d, k).Stopped());
    CalculateAll(d);
    const TLoadCaseRun run = LastLoadCaseRun(d, 3);
    EXPECT_FALSE(run.Stopped());
    EXPECT_TRUE(run.Reached(CalcStep::RequiredVolume));
    EXPECT_EQ(LoadCaseStopText(d, 3, run), "");
    EXPECT_EQ(LoadCaseStopText(d, 9, LastLoadCaseRun(d, 9)), "");
    // A run that stopped reaches only the steps it completed.
    PrepareLoadCase(d, 0);
    d.L[0].CPzb = 1e308;
    const TLoadCaseRun stop = CalcLoadCase(d, 0);
    EXPECT_EQ(stop.StopStep, CalcStep::Precipitation);
    EXPECT_TRUE(stop.Reached(CalcStep::Precipitant));
    EXPECT_FALSE(stop.Reached(CalcStep::RequiredVolume));
    EXPECT_FALSE(stop.Reached(CalcStep::MaxDenitrificationShare));
    EXPECT_TRUE(isNaN(d.F._VBB));
}

TEST(StoppedLoadCase, InflowTooLargeToConvertIsNotCalculated)
{
    // Loads given: a COD load that overflows its concentration leaves the
    // concentration and the COD fractions not calculated, and the case stops
    // at the first step that reads them; the other conversions stand.
    TData d = makePlant();
    CalculateAll(d);
    TLData& L = d.L[LoadCase::SonderProzess];
    L.Flags = static_cast<std::uint16_t>(L.Flags | FlagsBits::Fracht);
    L.QD = 1e-3;
    L.BDCSBzb = 1e306;
    L.BDTKNzb = 0.5;
    PrepareLoadCase(d, LoadCase::SonderProzess);
    EXPECT_TRUE(isNaN(L.CCSBzb));
    EXPECT_DOUBLE_EQ(L.CTKNzb, 0.5 * 1000 / 1e-3);
    for (double v : {L.XCSBzb, L.SCSBizb, L.CCSBazb, L.CCSBlazb}) EXPECT_TRUE(isNaN(v));
    const TLoadCaseRun run = CalcLoadCase(d, LoadCase::SonderProzess);
    EXPECT_EQ(run.StopStep, CalcStep::BiologicalPhosphorus);
    EXPECT_EQ(run.Fault, ArithmeticError::Kind::Invalid);
    EXPECT_TRUE(isNaN(L.OVh));
    EXPECT_EQ(LoadCaseStopText(d, LoadCase::SonderProzess, run),
              "Lastfall Sonderlastfall Prozess: Berechnung bei Schritt 8 (Biologische Phosphorelimination) "
              "abgebrochen \u2013 Zulaufwerte zu groß");

    // A real inflow afterwards converts as on a new record.
    L.BDCSBzb = 7.2;
    PrepareLoadCase(d, LoadCase::SonderProzess);
    EXPECT_DOUBLE_EQ(L.CCSBzb, 7.2 * 1000 / 1e-3);
    EXPECT_FALSE(isNaN(L.CCSBlazb));
}

TEST(StoppedLoadCase, StepNamesAndFaultWords)
{
    EXPECT_STREQ(LoadCaseStepName(CalcStep::SludgeAgeOfTank), "Schlammalter des vorhandenen Beckens");
    EXPECT_STREQ(LoadCaseStepName(CalcStep::AcidCapacity), "Säurekapazität");
    EXPECT_STREQ(LoadCaseStepName(0), "");
    EXPECT_STREQ(LoadCaseStepName(21), "");
    EXPECT_STREQ(ArithmeticFaultText(ArithmeticError::Kind::ZeroDivide), "Division durch Null");
    EXPECT_STREQ(ArithmeticFaultText(ArithmeticError::Kind::Overflow), "Zahlenüberlauf");
    EXPECT_STREQ(ArithmeticFaultText(ArithmeticError::Kind::Invalid), "ungültige Rechenoperation");
}

}  // namespace
}  // namespace velmora
