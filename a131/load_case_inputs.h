// The shared inputs of the load-case pages: one row per input handler of the
// inflow and process pages.  A handler takes the value just confirmed in a
// numeric edit, stores it (divided by 100 for a percentage) into the load
// case of the page (AIndex) of the working copy, and either clears the
// take-over flag of its group (which also refreshes the page) or only asks
// for the refresh.  The same row serves the design load case and the six
// further ones; the pages bind their edits to the rows by handler name.
#pragma once

#include "core/design_data.h"

#include <cstdint>

namespace velmora {

// Where a row stores: the load case of the page, all seven load cases, or the plant record.
enum class InputTarget { Case, AllCases, Plant };

struct LoadCaseInputDef {
    const char* handler;      // name of the handler, as the edits' validate event names it
    double TLData::*field;    // field of load case AIndex (Case, AllCases)
    double scale;             // the edit shows field x scale (100 for a percentage)
    std::uint16_t takeOver;   // FlagsBits::TransQ / TransC / TransF cleared by a confirmed value, 0 none
    bool nitrateColour;       // the colour rule of the nitrate set value
    InputTarget target = InputTarget::Case;
    double TFData::*plantField = nullptr;  // field of the plant record (Plant)
};

// The row of a handler name; null when there is none.
const LoadCaseInputDef* loadCaseInput(const char* handler);

// Stores the confirmed value v of row def into load case k (0..6; any other k
// stores nothing), all load cases or the plant record, and clears the
// take-over flag of its group in load case k.
void storeLoadCaseInput(TData& d, int k, const LoadCaseInputDef& def, long double v);

// The colour rule of the nitrate set value: red when the whole DV byte of the
// case is 1 (pre-denitrification without options) and v is below 1.01.
bool nitrateSetValueRed(const TData& d, int k, long double v);

// The take-over groups of load case k as its inflow page takes them over:
// the flow with TransQ, the inflow values with TransC, the peak factors with
// TransF where the page has them (load cases 1, 2, 3 and 6).  Nothing is
// recalculated.
void takeOverFromDesign(TData& d, int k);
// Every further load case with a set flag (1..6), active or not.  Run before
// the working copy is calculated, so no case is calculated with values that
// its boxes claim to follow from the design load case but that went stale.
void takeOverAllFromDesign(TData& d);
// Load cases whose page has the peak-factor take-over box.
constexpr bool hasPeakFactorTakeOver(int k) { return k == 1 || k == 2 || k == 3 || k == 6; }

}  // namespace velmora
