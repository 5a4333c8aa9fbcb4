// The user's words for a load-case calculation that stopped: the names of the
// calculation steps, the arithmetic faults and the one line that names the
// stop of a load case, shared by the pages, the message page, the views and
// the reports.  German base texts (UTF-8).
#pragma once

#include <string>

#include "core/calculation.h"
#include "core/design_data.h"
#include "core/number_format.h"

namespace velmora {

// Name of calculation step s (CalcStep, 1..20); "" for any other number.
const char* LoadCaseStepName(int s);

// "Division durch Null", "Zahlenüberlauf" or "ungültige Rechenoperation".
const char* ArithmeticFaultText(ArithmeticError::Kind kind);

// What made the calculation of load case k stop at its step when the cause is
// plainly an input (no inflow, no design sludge age, an inflow too large to
// convert, ...); "" when only the arithmetic fault can be named.
std::string LoadCaseStopCause(const TData& d, int k, const TLoadCaseRun& run);

// "Lastfall <name>: Berechnung bei Schritt N (<step>) abgebrochen – <cause>"
// for the run of load case k, the cause being the plain input where there
// is one, otherwise the arithmetic fault; "" when the run did not stop.
std::string LoadCaseStopText(const TData& d, int k, const TLoadCaseRun& run);

}  // namespace velmora
