// Fine-bubble aeration of an activated-sludge plant: the oxygen saturation and
// the required standard oxygen transfer rate (SOTR) of the aeration load
// cases, the smallest number of aerator elements, the air flows the chosen
// aerators need at minimum, mean and maximum demand, and the operating point
// (pressure, normal air delivery, coupling power) of every selected blower.
//
// Aeration load cases: 2 (maximum oxygen demand), 4 (mean), 5 (minimum) and 6
// (special aeration case), always in this order; a case takes part only when
// it is active.
//
// The operations work in place on a design record, the table of the selected
// blowers (fields ID, n, nmax, QLV, PkV) and the blower catalogue (ID, Q0,
// Qv100).  An arithmetic fault (core/checked_math.h) ends the operation at the
// step where it happens; values written before stay, and the fault reaches the
// caller as an AerationStop naming that step.  Conditions that would make the
// numbers meaningless but need not stop the calculation (an aerator without a
// transfer curve, saturation at or below the operating oxygen, a blower that
// delivers nothing, a blower missing from the catalogue) are handled as the
// comments below say and reported as AerationNotes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "core/design_data.h"
#include "core/mem_table.h"

namespace velmora {

// The aeration load cases in the order the calculation takes them.
inline constexpr int kAerationCases[4] = {2, 4, 5, 6};

// Something the calculation noticed and handled (German text for the user).
struct AerationNote {
    enum class Kind {
        NoTransferCurve,      // the aerator curve gives no positive transfer: air flow left as it was
        SaturationTooLow,     // cs <= cx in a load case: its required SOTR kept
        NoDelivery,           // a blower's leakage exceeds its delivery: counted with 0
        BlowerNotInCatalogue, // a selected blower whose ID the catalogue does not hold: skipped
    };
    Kind kind;
    int loadCase = -1;        // SaturationTooLow
    int row = -1;             // NoDelivery, BlowerNotInCatalogue: 0-based row of the selected blowers
    std::int64_t id = 0;      // NoDelivery, BlowerNotInCatalogue: the blower's ID
    std::string text;
};
using AerationNotes = std::vector<AerationNote>;

// An arithmetic fault that ended CalcRequiredSOTR or CalcAeration: the step
// (German, e.g. "Belüftungsberechnung, Schritt 5.1 ...") and the fault.
class AerationStop : public ArithmeticError {
public:
    AerationStop(const ArithmeticError& fault, std::string step)
        : ArithmeticError(fault.kind(), fault.what()), step_(std::move(step)) {}
    const std::string& step() const noexcept { return step_; }
    // "<step>: <fault>"
    std::string message() const;

private:
    std::string step_;
};

// Specific standard oxygen transfer (g/(m3*m)) of the chosen aerator at the
// air loading q (m3/h per unit of element size): A0 * q^A1; 0 without air
// (q = 0) when the curve falls (A1 < 0).
double AeratorSSOTR(const TAData& A, double q);
// Pressure loss (hPa) of the aerator at the loading q: B0 * q^B1.
double AeratorPressureLoss(const TAData& A, double q);
// Pressure loss (hPa) of the pipe network at the loading q:
// DPL100 * (q / qBelMax)^2, 0 without a maximum loading.
double PipePressureLoss(const TAData& A, double q);

// The air flow (m3/h) that aerators of the given size (element count *
// element size) at the diffuser depth hE (m) need to transfer SOTR (kg/h),
// found by a fixed point on the specific transfer (at most 100 passes, done
// when it moves by less than 0.1).  The air flow is written to QL; the result
// is the last specific transfer.  Without positive SOTR, hE and size QL is not
// written and the result is 1.  When the curve gives no positive transfer the
// fixed point stops at once, QL is not written and the result is that
// transfer (<= 0).  *written (optional) tells whether QL was written.
double AirFlowForSOTR(const TAData& A, double& QL, double SOTR, double hE, double size,
                      bool* written = nullptr);

// Coupling power (kW) of a blower at the pressure difference dp (hPa) and the
// delivery (m3/min).
double BlowerPower(double dp, double delivery);

// cs and _SOTR of the active aeration load cases.  A case whose Alpha is not
// positive, or whose saturation cs is at or below its operating oxygen cx
// (noted), keeps its _SOTR.
void CalcRequiredSOTR(TData& d, AerationNotes* notes = nullptr);

// The aeration results of d.A and QLV, PkV of every row of `selected`, in
// table order: each blower is evaluated against the network with all blowers
// before it running, so the order of the rows matters.  A row whose ID the
// catalogue does not hold is skipped (QLV, PkV not calculated: NaN; noted);
// VCount counts every row.
void CalcAeration(TData& d, MemTable& selected, const TableReader& catalogue, AerationNotes* notes = nullptr);

}  // namespace velmora
