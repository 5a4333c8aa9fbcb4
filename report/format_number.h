// Fixed-point number text of the report placeholders ("%W.Df"): the value is
// taken to 18 significant digits and then rounded to D decimals with halves
// away from zero, so 2.5 prints as 3 and 1013.25 with one decimal as 1013.3,
// as engineers round by hand.  No thousands separators, never cut, no
// negative zero.
#pragma once

#include <string>

#include "core/number_format.h"

namespace velmora {

// decimals is kept to 0..18; width pads with blanks on the left.
std::string formatFixedHalfUp(double value, int width, int decimals, const NumberFormat& nf);

}  // namespace velmora
