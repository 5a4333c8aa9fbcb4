// Load-case calculation of a single-stage activated-sludge plant after
// worksheet A 131: inflow preparation, sludge age, sludge production, tank
// volume, phosphorus removal, nitrogen balance, denitrification, oxygen demand
// and acid capacity, for each of the seven load-case slots of a design record.
//
// The functions work in place on the record and never fail towards their
// caller: an arithmetic fault ends the calculation of the load case where it
// happens, results written before it keep their new values, later ones their
// previous values.
#pragma once

#include <vector>

#include "core/design_data.h"

namespace velmora {

// Converts the inflow of load case k from loads into concentrations (inflow
// entered as loads) or the other way, and splits the inflow COD into its
// fractions.  k outside 0..6 does nothing.
void PrepareLoadCase(TData& d, int k);

// Calculates load case k (0..6).  Load case 0 also writes the design results
// of the plant record (required sludge age, sludge masses, tank volume); the
// other cases start from its design sludge age, and case 5 reads the results
// of case 4.  k outside 0..6 does nothing.
void CalcLoadCase(TData& d, int k);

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
};

// Prepares and calculates load cases 0 to 6 in this order (active or not),
// then the secondary clarifier for load case 0.  The record it leaves is
// settled: where a case reads back a value that its own calculation changes
// (the denitrification share zeroed when there is no nitrate to denitrify,
// the effluent nitrate of the cold-water bio-P test), the case is calculated
// again, at most three times, so that calculating the result once more
// changes nothing.
TCalcNotices CalculateAll(TData& d);

}  // namespace velmora
