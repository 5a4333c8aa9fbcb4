// The shared inputs of the load-case pages, as input rows of the page
// framework (a131/input_rows.h): one row per input handler of the inflow and
// process pages.  A handler takes the value just confirmed in a numeric edit,
// stores it (divided by 100 for a percentage) into the load case of the page
// (AIndex) of the working copy, and either clears the take-over flag of its
// group (which also refreshes the page) or only asks for the refresh.  The
// same row serves the design load case and the six further ones: the pages
// bind it to their controls under the names of their page table rows.
#pragma once

#include "a131/input_rows.h"
#include "core/calculation.h"
#include "core/design_data.h"

namespace velmora {

// The row of an input handler ("edQdChange", "edVDVChange" ...); every name
// the pages use has one (a wrong name is a programming error and aborts).
const NumRow& loadCaseRow(const char* handler);

// The take-over boxes (bits TransQ, TransC and TransF of load case AIndex;
// their click refreshes the page at once) and the recirculation box of
// page 11 (bit RM of the process code of load case 1, whatever AIndex is).
extern const ButtonRow kTransQBox;
extern const ButtonRow kTransCBox;
extern const ButtonRow kTransFBox;
extern const ButtonRow kRez1Box;

// The colour rule of the nitrate set value: red when the whole DV byte of the
// case is 1 (pre-denitrification without options) and v is below 1.01.
bool nitrateSetValueRed(const TData& d, int k, long double v);

// The take-over groups of load case k as its inflow page takes them over:
// the flow with TransQ, the inflow values with TransC, the peak factors with
// TransF where the page has them (load cases 1, 2, 3 and 6).  Nothing is
// recalculated.
void takeOverFromDesign(TData& d, int k);
// Every further load case with a set flag (1..6), active or not.  Run before
// the working copy is calculated, so that no case is calculated with values
// that its boxes say follow the design load case but that went stale.
void takeOverAllFromDesign(TData& d);
// Calculates the whole working copy as a confirmation of the dialog does:
// the take-overs, then every load case and the clarifier.  The dialog's pages
// calculate so as well (TA131Dlg::CalcDialogWorkingCopy), never one case
// alone.
TCalcNotices CalcWorkingCopy(TData& d);

// Load cases whose inflow page has the peak-factor take-over box.
constexpr bool hasPeakFactorTakeOver(int k) { return k == 1 || k == 2 || k == 3 || k == 6; }

}  // namespace velmora
