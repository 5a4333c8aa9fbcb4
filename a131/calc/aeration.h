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
// Qv100).  Each first marks the results it writes "not calculated" (NaN), so
// no value of an earlier input survives.  An arithmetic fault (core/
// checked_math.h), or an input for which the formulas give nothing
// meaningful (no aerators, diffuser depth 0, alpha 0, a negative air
// pressure, an operating oxygen at or above saturation, a load case without oxygen
// demand, a network against which a blower finds no operating point), ends
// the operation at its step: the fault reaches the caller as an AerationStop
// naming the step and the cause.  CalculateAeration runs the whole
// calculation as the program does and leaves no result of a calculation that
// stopped.  Conditions that leave a result not calculated but need not stop
// the calculation (an aerator without a transfer curve, a blower that
// delivers nothing at its speed, a blower missing from the catalogue) are
// reported as AerationNotes.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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
        NoTransferCurve,      // the aerator curve gives no positive transfer: that air flow not calculated
        NoDelivery,           // a blower's leakage exceeds its delivery at its speed: counted with 0
        BlowerNotInCatalogue, // a selected blower whose ID the catalogue does not hold: skipped
    };
    Kind kind;
    int row = -1;             // NoDelivery, BlowerNotInCatalogue: 0-based row of the selected blowers
    std::int64_t id = 0;      // NoDelivery, BlowerNotInCatalogue: the blower's ID
    std::string text;
};
using AerationNotes = std::vector<AerationNote>;

// What ended CalcRequiredSOTR or CalcAeration: the step (German, e.g.
// "Schritt 5.1 (Luftmenge bei minimalem Sauerstoffbedarf)") and the cause in
// the user's words (an arithmetic fault or the input that makes the step
// meaningless).
class AerationStop : public std::runtime_error {
public:
    AerationStop(std::string step, std::string cause);
    AerationStop(const ArithmeticError& fault, std::string step);
    const std::string& step() const noexcept { return step_; }
    const std::string& cause() const noexcept { return cause_; }
    // "<step>: <cause>"
    std::string message() const { return step_ + ": " + cause_; }

private:
    std::string step_, cause_;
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

// cs and _SOTR of the aeration load cases: first not calculated in all four,
// then computed for the active ones.  Stops for a diffuser depth not above 0
// and, in an active case, for an oxygen demand that is not calculated (its
// load-case calculation stopped), an alpha not above 0, an air pressure
// below 0 and a saturation cs not above the operating oxygen cx.  An air
// pressure of 0 stands for the standard pressure at sea level, corrected to
// the plant's altitude as every pressure of a case and the blowers' intake.
void CalcRequiredSOTR(TData& d);

// The aeration results of d.A and QLV, PkV of every row of `selected`, in
// table order: each blower is evaluated against the network with all blowers
// before it running, so the order of the rows matters.  The results are
// first not calculated; VCount counts every row.  A row whose ID the
// catalogue does not hold is skipped (QLV, PkV stay not calculated; noted).
// Stops without aerators (element count or size not above 0), for an active
// aeration case without a required transfer, and when a blower that
// delivers at the start pressure delivers nothing against the pressure the
// network then needs (no operating point).
void CalcAeration(TData& d, MemTable& selected, const TableReader& catalogue, AerationNotes* notes = nullptr);

// The air flow (m3/h) of the chosen aerators at their minimum loading,
// qBelMin * nBel * lBel: the one whose transfer is SOTRmin.  (QLmin is the
// air flow of the minimum demand, at least this one.)  Not calculated where
// SOTRmin is not: the calculation stopped or did not run.
double MinimumLoadingAirFlow(const TAData& A);

// Whether the plant's calculation includes the aeration (its scope).
bool AerationIncluded(const TData& d);

// Marks every result of the aeration calculation not calculated: cs and
// _SOTR of the aeration load cases, the results of d.A and QLV, PkV of every
// selected blower.  VCount is the number of selected blowers.
void ClearAerationResults(TData& d, MemTable& selected);

// How an aeration calculation ended: empty step when it ran to its end (or
// the plant has no aeration).
struct AerationRun {
    std::string step, cause;
    bool Stopped() const { return !step.empty(); }
};

// The whole aeration calculation as the program runs it (pages 23 to 25, OK
// of the design dialog, qdetool aerate): every result first not calculated;
// when the plant's calculation includes aeration, CalcRequiredSOTR and then
// CalcAeration; the count of aerators nBel is made the whole number the
// page shows first.  A calculation that stops leaves every aeration result
// not calculated.  Notes gathered before a stop stay in `notes`.
AerationRun CalculateAeration(TData& d, MemTable& selected, const TableReader& catalogue,
                              AerationNotes* notes = nullptr);

// How the last aeration calculation of a record ended, found by calculating
// once more on copies of the record and the selected blowers (the
// calculation depends on its inputs alone).
AerationRun LastAerationRun(const TData& d, const MemTable& selected, const TableReader& catalogue);

// "Belüftung: Berechnung bei <step> abgebrochen – <cause>"; "" when the run
// did not stop.
std::string AerationStopText(const AerationRun& run);

// The line the views name a record's aeration stop with
// (TDataModul::AerationStopLine): AerationStopText of LastAerationRun on the
// given selected blowers and blower catalogue, read when asked; both must
// outlive the routine.
std::function<std::string(const TData&)> AerationStopLineOf(const MemTable& selected, const TableReader& catalogue);

// The message the message page lists first when its topic keys
// (";"-separated, as the topic messages take them) ask for the oxygen
// messages ("OV"): where the record's last aeration calculation stopped
// (LastAerationRun), in red.  "" when the keys do not ask for "OV" (the
// aeration is then not calculated again) or the run did not stop.
std::string AerationStopMessage(std::string_view keys, const TData& d, const MemTable& selected,
                                const TableReader& catalogue);

}  // namespace velmora
