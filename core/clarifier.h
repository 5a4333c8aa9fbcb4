// Secondary clarifier after worksheet A 131: circular, funnel-shaped and
// rectangular basins, and the check of the inlet structure.
#pragma once

#include "core/design_data.h"

#include <string>

namespace velmora {

// Flow-direction factor of the geometric ratio x of the flow path: x limited
// to 1/3..1/2, then 6 x - 2, so 0 for a flat (horizontal) and 1 for a deep
// (vertical) flow path.
double FlowFactor(double x);

// Dimensions and checks the secondary clarifier with the solids of load case
// k (every caller passes 0).  Three blocks run separately guarded: the zone
// depths and surfaces, the existing loadings, and the inlet structure; an
// arithmetic fault ends only its own block.  k outside 0..6 does nothing.
// When the return sludge and solids cannot be calculated (a return sludge
// ratio of -1, solids that were not calculated), the calculation stops there
// and none of the clarifier's results is calculated.
void CalcSecondaryClarifier(TData& d, int k);

// "Nachklärung: Berechnung abgebrochen – <cause>" when the calculation of
// the clarifier with load case k stops before its blocks, "" when it runs.
// Depends on the inputs alone, so it holds for a reopened file as well.
std::string ClarifierStopText(const TData& d, int k = 0);

}  // namespace velmora
