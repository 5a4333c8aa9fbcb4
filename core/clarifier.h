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

// Why the basin's geometry is impossible, from the inputs alone.  The
// calculation still works its formulas through, so the record holds
// negative surfaces, volumes or depths; they are no values: everything the
// fault names below is shown as "-" with the reason, and the checks that need
// it are not made.
enum class ClarifierGeometryFault {
    None = 0,
    // Round or funnel-shaped basin not wider than its inlet structure (or
    // without a diameter): no surface, so no effective surface, volume, zone
    // depths or loadings (of the funnel also no depth and inlet depth).
    NoSurface = 1,
    // Funnel whose sludge hopper is wider than the basin: the surface stands,
    // but the volume, the depths and the inlet depth (and with it the
    // effective surface and the loadings) have no value.
    NoFunnel = 2,
};
// None also when the calculation stops before its blocks (ClarifierStopText)
// or the basin is rectangular or of no known type.
ClarifierGeometryFault ClarifierGeometryFaultOf(const TData& d);
// The reason, e.g. "Becken nicht breiter als das Einlaufbauwerk"; "" for None.
std::string ClarifierGeometryFaultText(const TData& d);

}  // namespace velmora
