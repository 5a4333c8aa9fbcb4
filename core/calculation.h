// Load-case calculation of a single-stage activated-sludge plant after
// worksheet A 131: inflow preparation, sludge age, sludge production, tank
// volume, phosphorus removal, nitrogen balance, denitrification, oxygen demand
// and acid capacity, for each of the seven load-case slots of a design record.
//
// The functions work in place on the record and never fail towards their
// caller: an arithmetic fault, or a value a step needs and cannot have (no
// inflow, no design sludge age, ...), ends the calculation of the load case
// where it happens.  The results of the steps completed before it keep their
// new values; every result of the step that failed and of the steps after it
// is "not calculated" (NaN), so no value of an earlier input is left looking
// current.  A full calculation first marks every result not calculated, so
// its record depends on the inputs alone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/checked_math.h"
#include "core/design_data.h"

namespace velmora {

// Converts the inflow of load case k from loads into concentrations (inflow
// entered as loads) or the other way, and splits the inflow COD into its
// fractions.  A value that overflows is not calculated (NaN), as are all the
// COD fractions when one of them overflows.  k outside 0..6 does nothing.
void PrepareLoadCase(TData& d, int k);

// The steps of a load-case calculation, numbered in the order of the
// worksheet's procedure (the required volume, step 7, runs after the
// phosphorus steps 8 to 10, whose values it uses).
namespace CalcStep {
inline constexpr int Control = 1, ZoneVolume = 2, ExternalCarbon = 3, TemperatureFactors = 4, MeanSolids = 5,
                     RequiredSludgeAge = 6, RequiredVolume = 7, BiologicalPhosphorus = 8, Precipitant = 9,
                     Precipitation = 10, SludgeAgeOfTank = 11, AerobicSludgeAge = 12, NitrogenBalance = 13,
                     Nitrate = 14, Denitrification = 15, Volumes = 16, MaxDenitrificationShare = 17,
                     OxygenDemand = 18, MinimumOxygenDemand = 19, AcidCapacity = 20;
inline constexpr int Count = 20;
}

// Whether step s is part of the calculation of load case k: the required
// sludge age and volume (6, 7) belong to the design case, the largest
// denitrification share (17) to the lowest temperature, the minimum oxygen
// demand (19) to its own case; every other step 1..20 runs in every case.
bool LoadCaseStepRuns(int s, int k);

// Why a step could not compute what the steps after it need, where the cause
// is not an arithmetic fault.
enum class LoadCaseLack : std::uint8_t {
    None,
    NoInflow,             // no inflow: no sludge production, no tank volume
    CascadeStages,        // a cascade with a stage count other than 2 to 4
    NoGoal,               // no treatment goal that selects a sludge-age rule
    DesignSludgeAge,      // the design case has no required sludge age
    MeanOxygenDemand,     // the mean-demand case has no oxygen demand or sludge age
    UnknownCarbonSource,  // external carbon dosed from a source of no known code
    UnknownPrecipitant,   // precipitation with a precipitant of no known code
};

// How the calculation of one load case ended.  The record holds what the
// calculation wrote; a caller that shows results uses this to tell which
// results were calculated.
struct TLoadCaseRun {
    // The step (CalcStep) an arithmetic fault ended the case at; 0 when the
    // calculation ran to its end.  The results of that step and of every
    // step that had not run yet are not calculated (NaN).
    int StopStep = 0;
    ArithmeticError::Kind Fault = ArithmeticError::Kind::Invalid;
    // What the stopped step lacked; None when an arithmetic fault stopped it.
    LoadCaseLack Lack = LoadCaseLack::None;
    // Bit s is set when step s ran to its end.  The steps do not run in the
    // order of their numbers (step 7 follows step 10) and some run in some
    // load cases only.
    std::uint32_t Completed = 0;

    bool Stopped() const { return StopStep != 0; }
    // Whether the results of step s are calculated: every step when the
    // calculation ran to its end, otherwise the steps completed before the
    // stop.
    bool Reached(int s) const { return StopStep == 0 || (s >= 0 && s < 32 && (Completed >> s & 1u) != 0); }
};

// Calculates load case k (0..6).  Load case 0 also writes the design results
// of the plant record (required sludge age, sludge masses, tank volume); the
// other cases start from its design sludge age, and case 5 reads the results
// of case 4.  k outside 0..6 does nothing (and reports a complete run).
[[nodiscard]] TLoadCaseRun CalcLoadCase(TData& d, int k);

// How the last calculation of load case k ended, told by the record alone
// (also a record read from a file): the record's inputs are calculated once
// more on a copy.  A full calculation depends on the inputs only, so this is
// where the calculation that wrote the record stopped, whatever results the
// record holds.  k outside 0..6 gives a complete run.
TLoadCaseRun LastLoadCaseRun(const TData& d, int k);
// The same for every load case at once (one calculation on one copy).
std::array<TLoadCaseRun, kLoadCaseCount> LastLoadCaseRuns(const TData& d);

// Whether load case k is in use: the design case always, the others when
// they are active; the cases that serve the aeration only (mean and minimum
// oxygen demand, special aeration case) also need the aeration in the scope
// of the design.  Only a case in use has its stop named anywhere.
inline bool LoadCaseInUse(const TData& d, int k)
{
    if (k == LoadCase::Bemessung) return true;
    if (k < 0 || k >= kLoadCaseCount || !hasBit(d.L[k].Flags, FlagsBits::Aktiv)) return false;
    return k < LoadCase::MittlSauerstoff || hasBit(d.F.Modus, ModusBits::BL);
}

// Whether a result holds a value: NaN marks a result that is not calculated.
inline bool IsCalculated(double v) { return v == v; }

// Whether the tank holds no sludge for load case k, as the sludge age of the
// tank finds it (no volume, no share in operation or no solids): that case's
// sludge age, masses and process factor are then those at the design sludge
// age, not ones a tank reaches.  A share or solids the case did not calculate
// count as sludge (the results that need them are not calculated either).
bool TankHoldsNoSludge(const TData& d, int k);

// Why a process result of load case k shows no number although the case was
// calculated: the recirculation of pre-denitrification (_RF), the inflow
// share of the last cascade stage (_QKask) or the cycle time of alternating
// and intermittent denitrification (_tT).  Told from the record by the
// branch the denitrification step took; None where the result holds a
// number (0 included, where the formula gives 0), where it was not
// calculated (the case stopped before) or where the case has another
// process or no denitrification.
enum class NoValueCause : std::uint8_t {
    None = 0,
    NotRequired = 1,     // nothing to denitrify or nitrify, or none needed for the target
    TargetTooLow = 2,    // pre-denitrification: nitrate target 1 mg/l or less, ratio not worked out
    EffluentTooLow = 3,  // lowest temperature: nitrate left 1 mg/l or less, ratio not worked out
    NoTank = 4,          // cycle time: 0 only because no tank volume is given
    NoPeakInflow = 5,    // cycle time: not worked out without a 2-h peak inflow
};
NoValueCause RecirculationNoValueCause(const TData& d, int k);
NoValueCause CascadeShareNoValueCause(const TData& d, int k);
NoValueCause CycleTimeNoValueCause(const TData& d, int k);

// Process factor of the design sludge age for the effluent ammonium target
// (mg/l; 0, 5 or 10), the nitrogen peak factor fN and the design COD load
// (kg/d).
double ProcessFactor(double target, double fN, double load);

// The COD load limited to 2400..12000 kg/d.
double ClampCODLoad(double x);

// What a full calculation has to tell besides the record.
struct TCalcNotices {
    // Load cases (0..6) whose values still moved after the last pass; they
    // keep the values of that pass.
    std::vector<int> Unsettled;
    // How the calculation of each load case ended (its last pass).
    std::array<TLoadCaseRun, kLoadCaseCount> Runs{};
};

// Marks every result of the load cases and of the clarifier not calculated,
// then prepares and calculates load cases 0 to 6 in this order (active or
// not) and the secondary clarifier for load case 0.  No result of an earlier
// calculation is read: a value the calculation reads back before writing it
// reads as 0, as on a new record; the yield on external carbon and the
// precipitant factors of the parameter block and the plant record are
// results too.  The record it leaves is
// settled: where a case reads back a value that its own calculation changes
// (the denitrification share zeroed when there is no nitrate to denitrify,
// the effluent nitrate of the cold-water bio-P test), the case is calculated
// again, at most three times, so that calculating the result once more
// changes nothing.
TCalcNotices CalculateAll(TData& d);

}  // namespace velmora
