/*
 * Builds the German text for a load-case run that stopped, from step names indexed by step number,
 * names of arithmetic faults and a cause. The cause is the lack the run recorded or, failing that,
 * the first entry of a table of input checks whose step range covers the stopped step.
 * LoadCaseStopText puts these into one line and falls back to the fault name when no cause is
 * found.
 */
#include "core/load_case_stop.h"

#include "core/inflow_fields.h"

#include <cmath>
#include <iterator>

namespace velmora {

namespace {

// Entry 0 is empty so the step number indexes the array directly; the static_assert ties its
// length to CalcStep::Count + 1.
const char* const kStepNames[] = {
    "",
    "Steuerdaten",
    "Zonenvolumen",
    "Externe Kohlenstoffquelle",
    "Temperaturfaktoren",
    "Schlammtrockensubstanz im Becken",
    "Erforderliches Schlammalter",
    "Erforderliches Volumen",
    "Biologische Phosphorelimination",
    "Fällmittel",
    "Simultanfällung",
    "Schlammalter des vorhandenen Beckens",
    "Aerobes Schlammalter und Prozessfaktor",
    "Stickstoffbilanz",
    "Nitrat",
    "Denitrifikation",
    "Volumina",
    "Maximaler Denitrifikationsanteil",
    "Sauerstoffbedarf",
    "Minimaler Sauerstoffbedarf",
    "Säurekapazität",
};
static_assert(std::size(kStepNames) == CalcStep::Count + 1);

// Inputs that plainly make a step fail (mostly a zero divisor), with the
// words that name them.  The first that applies to the stopped step is named.
struct PlainCause {
    // Inclusive range of step numbers compared against the run's StopStep.
    int firstStep, lastStep;  // the steps the input makes fail
    bool (*applies)(const TData& d, const TLData& L);
    const char* text;
};

// Order matters: the first matching entry is named. !(L.QD > 0) is also true when QD is NaN.
const PlainCause kPlainCauses[] = {
    // Without inflow the tank produces no sludge: the sludge age divides by 0.
    {CalcStep::TemperatureFactors, CalcStep::Count, [](const TData&, const TLData& L) { return !(L.QD > 0); },
     "kein Zulauf"},
    {CalcStep::RequiredSludgeAge, CalcStep::RequiredSludgeAge,
     [](const TData& d, const TLData&) { return d.P.MUEamax == 0; }, "maximale Wachstumsrate der Nitrifikanten 0"},
    {CalcStep::RequiredSludgeAge, CalcStep::RequiredSludgeAge,
     [](const TData& d, const TLData& L) { return hasBit(d.F.RZ, RZBits::DN) && L.VdV == 1; },
     "Denitrifikationsanteil 100 %"},
    // An inflow too large to convert between loads and concentrations.
    {CalcStep::Control, CalcStep::Count,
     [](const TData&, const TLData& L) {
         // A NaN concentration means the conversion between loads and concentrations gave no
         // number.
         for (const InflowField& x : kInflowFields)
             if (std::isnan(L.*x.conc)) return true;
         return std::isnan(L.CCSBazb);
     },
     "Zulaufwerte zu groß"},
};

}  // namespace

const char* LoadCaseStepName(int s)
{
    if (s < 1 || s > CalcStep::Count) return "";
    return kStepNames[s];
}

const char* ArithmeticFaultText(ArithmeticError::Kind kind)
{
    switch (kind) {
    case ArithmeticError::Kind::ZeroDivide: return "Division durch Null";
    case ArithmeticError::Kind::Overflow: return "Zahlenüberlauf";
    // Invalid, and any value the switch does not list, falls through to the shared text below.
    case ArithmeticError::Kind::Invalid: break;
    }
    return "ungültige Rechenoperation";
}

namespace {

// What a step lacked, in the user's words.
std::string lackText(const TData& d, LoadCaseLack lack)
{
    switch (lack) {
    case LoadCaseLack::None: break;
    case LoadCaseLack::NoInflow: return "kein Zulauf";
    case LoadCaseLack::CascadeStages: return "Kaskade nur mit 2, 3 oder 4 Stufen berechenbar";
    case LoadCaseLack::NoGoal: return "kein Reinigungsziel mit Regel für das Schlammalter gewählt";
    case LoadCaseLack::DesignSludgeAge: return "erforderliches Schlammalter der Bemessung nicht berechnet";
    case LoadCaseLack::UnknownCarbonSource:
        // The unknown type number is printed as an integer.
        return "unbekannte Kohlenstoffquelle (Typ " + std::to_string(int{d.F.CT}) + ")";
    case LoadCaseLack::UnknownPrecipitant:
        return "unbekanntes Fällmittel (Typ " + std::to_string(int{d.F.FT}) + ")";
    case LoadCaseLack::MeanOxygenDemand:
        return "Sauerstoffbedarf des Lastfalls " + d.L[LoadCase::MittlSauerstoff].Bezeichn.get() +
               " nicht berechnet";
    }
    return {};
}

}  // namespace

std::string LoadCaseStopCause(const TData& d, int k, const TLoadCaseRun& run)
{
    // Empty for a run that did not stop or for a load case index outside 0..kLoadCaseCount-1.
    if (!run.Stopped() || k < 0 || k >= kLoadCaseCount) return {};
    // A lack recorded by the run itself takes precedence over the input checks.
    if (run.Lack != LoadCaseLack::None) return lackText(d, run.Lack);
    // An overflow comes from numbers too large, never from a zero.
    if (run.Fault == ArithmeticError::Kind::Overflow) return {};
    for (const PlainCause& z : kPlainCauses)
        if (run.StopStep >= z.firstStep && run.StopStep <= z.lastStep && z.applies(d, d.L[k])) return z.text;
    return {};
}

std::string LoadCaseStopText(const TData& d, int k, const TLoadCaseRun& run)
{
    if (!run.Stopped() || k < 0 || k >= kLoadCaseCount) return {};
    std::string cause = LoadCaseStopCause(d, k, run);
    // Falls back to the fault's own name when no input can be blamed.
    if (cause.empty()) cause = ArithmeticFaultText(run.Fault);
    return "Lastfall " + d.L[k].Bezeichn.get() + ": Berechnung bei Schritt " + std::to_string(run.StopStep) + " (" +
           LoadCaseStepName(run.StopStep) + ") abgebrochen \u2013 " + cause;
}

}  // namespace velmora
