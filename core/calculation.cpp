#include "core/calculation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/checked_math.h"
#include "core/clarifier.h"
#include "core/inflow_fields.h"

namespace velmora {

namespace {

// COD of biomass and of organic dry matter: 1.42 g COD per g organic solids,
// of which 92 % are organic in activated sludge; 1.33 for inert particulates.
constexpr double kOrganicShare = 0.92;
constexpr double kCODPerVSS = 1.42;
constexpr double kCODPerInertSS = 1.33;
// Nitrogen content of biomass and of inert particulate COD.
constexpr double kNBiomass = 0.07;
constexpr double kNInert = 0.03;
// Atomic mass of phosphorus, g/mol.
constexpr double kMolP = 31.0;
// Number of passes of the sludge-age iteration of the existing tank.
constexpr int kSludgeAgePasses = 20;

constexpr double kNotCalculated = std::numeric_limits<double>::quiet_NaN();

// One run of the load-case calculation: the record, the case and the values
// that several steps share.
struct LoadCaseRun {
    TData& d;
    TFData& F;
    TLData& L;
    TParam& P;
    int k;

    std::uint8_t goal = 0;     // treatment goal nibble of RZ
    bool NI = false, DN = false, FS = false;
    bool MB = false, AS = false, NS = false;
    std::uint8_t process = 0;  // denitrification process of DV
    bool RM = false;

    // The yield on external carbon and the precipitant factors this run
    // computes with (steps 3 and 9).  They equal the record's P.YhXc, F.aFM,
    // P.fBP and P.fKS, except for a code the program does not know whose
    // factor no formula needs: the record holds it not calculated, the
    // formulas multiply it by 0 (no dosed COD, no precipitated phosphorus).
    double YhXc = 0, aFM = 0, fBP = 0, fKS = 0;

    double Vz = 0;  // zone volume, m3
    double bT = 0;  // decay rate of the heterotrophs at T, 1/d
    double q = 0;   // QD / 1000, turns mg/l into kg/d

    // The cold-water bio-P test reads the effluent nitrate that the case
    // stored before; whether it did, and what it found.
    bool nitrateRead = false;
    bool coldNitrate = false;

    // The step being calculated.
    int step = 0;
};

// Thrown by a step that cannot compute what the steps after it need for a
// reason other than an arithmetic fault; ends the load case like one.
struct Lacking {
    LoadCaseLack what;
};

// A not-calculated value (NaN) read by a later calculation reads as 0, as a
// new record holds it.
double fresh(double x) { return std::isnan(x) ? 0.0 : x; }

// The cold-water bio-P test: at 10 degC and below, 15 mg/l nitrate or more in
// the effluent (and so in the return sludge) impairs biological phosphorus
// removal.
bool impairsBioP(const TLData& L) { return L.T <= 10 && fresh(L.SNO3an) >= 15; }

bool isNitrificationGoal(std::uint8_t goal) { return goal == 2 || goal == 3; }
bool isStabilisationGoal(std::uint8_t goal) { return goal >= 4 && goal <= 7; }

// Step 1.
void readControl(LoadCaseRun& c)
{
    c.L.Status = 0;
    c.goal = rzGoal(c.F.RZ);
    c.NI = hasBit(c.F.RZ, RZBits::NI);
    c.DN = hasBit(c.F.RZ, RZBits::DN);
    c.FS = hasBit(c.F.RZ, RZBits::FS);
    c.MB = hasBit(c.F.VE, VEBits::MB);
    c.AS = hasBit(c.F.VE, VEBits::AS);
    c.NS = hasBit(c.F.VE, VEBits::NS);
    c.process = dvProcess(c.L.DV);
    c.RM = hasBit(c.L.DV, DVBits::RM);
}

// Step 2: the volume the zones of the process share.
void zoneVolume(LoadCaseRun& c)
{
    c.Vz = Checked(c.F.VBB);
    if (c.process == DVBits::Vorgeschaltet && c.RM) c.Vz = Checked(c.F.VBB + c.F.VAB);
    if (c.goal == RZBits::GoalCarbon && c.AS) c.Vz = Checked(c.F.VBB + c.F.VAS);
}

// Step 3: yield on the external carbon source.  A source of no known code
// (only a file can hold one) has no yield: the case stops where external
// carbon is dosed; without dosing the yield is not needed.
void externalCarbon(LoadCaseRun& c)
{
    TParam& P = c.P;
    switch (c.F.CT) {
    case CarbonSource::None:
        P.YhXc = 0;
        c.L.SCSBdos = 0;
        break;
    case CarbonSource::Methanol:
        P.YhXc = 0.45;
        break;
    case CarbonSource::Ethanol:
    case CarbonSource::Essigsaeure:
        P.YhXc = 0.42;
        break;
    default:
        P.YhXc = kNotCalculated;
        if (c.L.SCSBdos != 0) throw Lacking{LoadCaseLack::UnknownCarbonSource};
        c.YhXc = 0;
        return;
    }
    c.YhXc = P.YhXc;
}

// Step 4.
void temperatureFactors(LoadCaseRun& c)
{
    c.L.FTa = Power(c.P.aTa, Checked(c.L.T - 15));
    c.L.FTh = Power(c.P.aTh, Checked(c.L.T - 15));
    c.bT = Checked(c.P.Bh * c.L.FTh);
    c.q = Checked(c.L.QD / 1000);
}

// Step 5: mean solids of the tank; a cascade has more solids in its first
// stages than at the outlet.
void meanSolids(LoadCaseRun& c)
{
    if (c.process != DVBits::Kaskade) {
        c.L.TSBB = Checked(c.L.TSAB);
        return;
    }
    switch (Trunc(c.F.nKask)) {
    case 2: c.L.TSBB = Checked(1.14 * c.L.TSAB); break;
    case 3: c.L.TSBB = Checked(1.2 * c.L.TSAB); break;
    case 4: c.L.TSBB = Checked(1.23 * c.L.TSAB); break;
    default: throw Lacking{LoadCaseLack::CascadeStages};
    }
}

// Step 6 (design case): required sludge age by the treatment goal.
void requiredSludgeAge(LoadCaseRun& c)
{
    TFData& F = c.F;
    if (c.goal == RZBits::GoalCarbon) {
        F._TTSa = Checked((12000 - ClampCODLoad(F.BDCCSBZ)) / 9600 + 4);
        F._TTS = F._TTSa;
    } else if (isNitrificationGoal(c.goal)) {
        F._PF = Checked(ProcessFactor(F.SNH4uew, c.L.fN, F.BDCCSBZ));
        // 1.6 / MUEamax: the minimum aerobic sludge age at 15 degC (3.4 d with
        // the standard growth rate), scaled by the process factor.
        F._TTSa = Div(Div(Checked(1.6 * F._PF), c.P.MUEamax), c.L.FTa);
        F._TTS = F._TTSa;
        if (c.DN) F._TTS = Div(F._TTSa, Checked(1 - c.L.VdV));
    } else if (isStabilisationGoal(c.goal)) {
        if (c.NS || !c.DN) F._TTS = 20;
        else if (c.L.T <= 12) F._TTS = 25;
        else F._TTS = std::max(20.0, Checked(25 * Power(c.P.aTh, Checked(12 - c.L.T))));
    } else {
        // No rule for this goal: the design has no sludge age.
        throw Lacking{LoadCaseLack::NoGoal};
    }
}

// Sludge masses (kg) produced at the sludge age t from the inflow of the
// load case: heterotrophic biomass and its residue, inert particulates and
// inorganic solids, biomass grown on external carbon, bio-P and precipitation
// sludge.
struct SludgeMasses {
    double Xc = 0;   // biomass COD from degradable COD, mg/l
    double Xx = 0;   // biomass COD from external carbon, mg/l
    double Xi = 0;   // endogenous residue COD, mg/l
    double MC = 0, MX = 0, MP = 0, MF = 0;
};

double biomass(double cod, double yield, double bT, double t)
{
    return Div(Checked(cod * yield), Checked(1 + bT * t));
}

// Step 7 (design case): required sludge mass and tank volume at the design
// sludge age.  The phosphorus values are those of this run (steps 8 to 10 ran
// before), so the volume does not depend on earlier calculations.  Without
// inflow there is nothing to size the tank for; without solids in the tank
// the volume is not calculated.
void requiredVolume(LoadCaseRun& c)
{
    TFData& F = c.F;
    TLData& L = c.L;
    if (!(L.QD > 0)) throw Lacking{LoadCaseLack::NoInflow};
    const double t = Checked(F._TTS);
    const double Xc = biomass(L.CCSBazb, c.P.Yhc, c.bT, t);
    const double Xx = biomass(L.SCSBdos, c.YhXc, c.bT, t);
    const double Xi = Checked(c.P.fI * (Xc + Xx) * c.bT * t);
    F._MC = Checked((Xc / kOrganicShare / kCODPerVSS + L.XCSBizb / kCODPerInertSS +
                     Xi / kOrganicShare / kCODPerVSS + L.XTSizb) * t * c.q);
    F._MX = Checked(Xx / kOrganicShare / kCODPerVSS * t * c.q);
    F._MP = Checked(t * c.q * L.XPBIOP * 3);
    F._MF = Checked(t * c.q * L.XPF * L.Beta * c.fBP);
    if (L.TSBB > 0) {
        F._VBB = Div(Checked(F._MC + F._MX + F._MP + F._MF), L.TSBB);
        if (c.goal == RZBits::GoalCarbon && c.AS) F._VBB = Checked(F._VBB - F.VAS);
    }
}

// Step 8: phosphorus bound in biomass and enhanced biological removal.
void biologicalPhosphorus(LoadCaseRun& c)
{
    TLData& L = c.L;
    const TParam& P = c.P;
    L.XPBM = Checked(P.fXPBM * L.CCSBzb);
    L.XPBIOP = 0;
    if (c.DN && (c.process == DVBits::Vorgeschaltet || c.process == DVBits::Kaskade))
        L.XPBIOP = Checked(P.fXPBioP_D * L.CCSBzb);
    if (c.MB && c.F.VAB > 0) {
        L.XPBIOP = Checked(P.fXPBioP * L.CCSBzb);
        c.nitrateRead = true;
        c.coldNitrate = impairsBioP(L);
        if (c.coldNitrate) L.XPBIOP = Checked(P.fXPBioP_T * L.CCSBzb);
        if (c.RM) L.XPBIOP = Checked(P.fXPBioP_D * L.CCSBzb);
    }
    if (L.XPBM > L.CPzb) {
        L.Status = static_cast<std::uint16_t>(L.Status | StatusBits::PMangel);
        L.XPBM = Checked(L.CPzb);
        L.XPBIOP = 0;
    } else if (L.XPBM + L.XPBIOP > L.CPzb) {
        L.XPBIOP = Checked(L.CPzb - L.XPBM);
    }
}

// Step 9: the precipitant and its sludge and acid-capacity factors.  A
// precipitant of no known code (only a file can hold one) has no factors:
// the case stops when simultaneous precipitation is chosen; without it the
// factors are not needed.
void precipitant(LoadCaseRun& c)
{
    c.L.Beta = 1.5;
    TFData& F = c.F;
    TParam& P = c.P;
    switch (F.FT) {
    case Precipitant::None:
        F.aFM = 0;
        P.fBP = 0;
        P.fKS = 0;
        break;
    case Precipitant::Fe3:
        F.aFM = 56;
        P.fBP = 2.5 * 56 / kMolP;
        P.fKS = 0.06 * 56 / kMolP;
        break;
    case Precipitant::Fe2:
        F.aFM = 56;
        P.fBP = 2.5 * 56 / kMolP;
        P.fKS = 0.04 * 56 / kMolP;
        break;
    case Precipitant::Al3:
        F.aFM = 27;
        P.fBP = 4 * 27 / kMolP;
        P.fKS = 0.11 * 27 / kMolP;
        break;
    default:
        F.aFM = P.fBP = P.fKS = kNotCalculated;
        if (c.FS) throw Lacking{LoadCaseLack::UnknownPrecipitant};
        c.aFM = c.fBP = c.fKS = 0;
        return;
    }
    c.aFM = F.aFM;
    c.fBP = P.fBP;
    c.fKS = P.fKS;
}

// Step 10: simultaneous precipitation down to the phosphate target.
void precipitation(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.XPF = 0;
    L.FM = 0;
    L.SPO4an = Checked(L.CPzb - L.XPBM - L.XPBIOP);
    if (c.FS && L.SPO4an > L._SPO4an) {
        L.XPF = Checked(L.SPO4an - L._SPO4an);
        L.SPO4an = Checked(L._SPO4an);
        L.FM = Checked(L.Beta * L.XPF * c.aFM / kMolP);
    }
}

// Biomass and sludge masses the inflow produces at the sludge age t; returns
// the mass of the heterotrophic sludge (biomass, residue, inert and inorganic
// solids).
double sludgeAt(LoadCaseRun& c, double t)
{
    TLData& L = c.L;
    const TParam& P = c.P;
    const double Xc = biomass(L.CCSBazb, P.Yhc, c.bT, t);
    const double Xx = biomass(L.SCSBdos, c.YhXc, c.bT, t);
    L.XCSBBM = Checked(Xc + Xx);
    L.XCSBIBM = Checked(P.fI * L.XCSBBM * c.bT * t);
    L.MX = Checked(Xx / kOrganicShare / kCODPerVSS * t * c.q);
    L.MP = Checked(t * c.q * L.XPBIOP * 3);
    L.MF = Checked(t * c.q * L.XPF * L.Beta * c.fBP);
    return Checked((Xc / kOrganicShare / kCODPerVSS + L.XCSBizb / kCODPerInertSS +
                    L.XCSBIBM / kOrganicShare / kCODPerVSS + L.XTSizb) * t * c.q);
}

// Step 11: the sludge age the existing tank supports.  Starting from the
// design sludge age, each pass computes the sludge the inflow produces at the
// current age and scales the age by the available mass.  A tank without
// sludge (no volume, no share in operation or no solids) has the design
// sludge age, and its masses are those produced at that age.
void sludgeAgeOfTank(LoadCaseRun& c)
{
    TLData& L = c.L;
    if (!(L.QD > 0)) throw Lacking{LoadCaseLack::NoInflow};
    if (!IsCalculated(c.F._TTS)) throw Lacking{LoadCaseLack::DesignSludgeAge};
    const double Mav = Checked(L.fVBB * c.F.VBB * L.TSBB);
    L.TTS = Checked(c.F._TTS);
    if (!(Mav > 0)) {
        L.MH = sludgeAt(c, L.TTS);
        return;
    }
    double Mh = 0;
    for (int n = 1; n <= kSludgeAgePasses; ++n) {
        const double t = L.TTS;
        Mh = sludgeAt(c, t);
        const double Z = Div(Checked(Mh + L.MX + L.MP + L.MF), Mav);
        L.TTS = Div(t, Z);
        if (std::fabs(Z - 1) < 0.01) break;
    }
    L.MH = Mh;
}

}  // namespace

bool TankHoldsNoSludge(const TData& d, int k)
{
    if (k < 0 || k >= kLoadCaseCount) return false;
    if (!(d.F.VBB > 0)) return true;
    const TLData& L = d.L[k];
    if (!IsCalculated(L.fVBB) || !IsCalculated(L.TSBB)) return false;
    return !(L.fVBB * d.F.VBB * L.TSBB > 0);
}

namespace {

// The case's result of the given process when it was calculated and came out
// 0 (the steps write none below 0); nullptr otherwise.
const TLData* zeroProcessResult(const TData& d, int k, std::uint8_t process, double TLData::* field)
{
    if (k < 0 || k >= kLoadCaseCount || !hasBit(d.F.RZ, RZBits::DN)) return nullptr;
    const TLData& L = d.L[k];
    const std::uint8_t p = dvProcess(L.DV);
    const bool same = process == DVBits::Alternierend ? (p == DVBits::Alternierend || p == DVBits::Intermittierend)
                                                      : p == process;
    if (!same || !IsCalculated(L.*field) || L.*field > 0) return nullptr;
    return &L;
}

}  // namespace

// The conditions below are those of step 15 (denitrification and its
// process branches): it works on nothing when there is no nitrate to
// denitrify, and each branch leaves its result at the 0 of step 14 where it
// does not work it out.
NoValueCause RecirculationNoValueCause(const TData& d, int k)
{
    const TLData* L = zeroProcessResult(d, k, DVBits::Vorgeschaltet, &TLData::_RF);
    if (!L) return NoValueCause::None;
    if (!(L->SNO3d0 > 0)) return NoValueCause::NotRequired;
    // The lowest temperature works the ratio out from the nitrate it leaves,
    // the other cases from the target.
    if (k == LoadCase::TiefsteTemperatur)
        return L->SNO3an > 1 ? NoValueCause::NotRequired : NoValueCause::EffluentTooLow;
    return L->_SNO3an > 1 ? NoValueCause::NotRequired : NoValueCause::TargetTooLow;
}

NoValueCause CascadeShareNoValueCause(const TData& d, int k)
{
    const TLData* L = zeroProcessResult(d, k, DVBits::Kaskade, &TLData::_QKask);
    if (!L) return NoValueCause::None;
    // With nitrate to denitrify the share follows from the stage count,
    // which step 5 has checked.
    return L->SNO3d0 > 0 ? NoValueCause::None : NoValueCause::NotRequired;
}

NoValueCause CycleTimeNoValueCause(const TData& d, int k)
{
    const TLData* L = zeroProcessResult(d, k, DVBits::Alternierend, &TLData::_tT);
    if (!L) return NoValueCause::None;
    if (!(L->SNO3d0 > 0) || !(L->SNH4n > 0)) return NoValueCause::NotRequired;
    if (!(L->QT > 0)) return NoValueCause::NoPeakInflow;
    if (!(d.F.VBB > 0)) return NoValueCause::NoTank;
    // The nitrate left is 0: the formula gives 0.
    return NoValueCause::None;
}

namespace {

// Step 12.
void aerobicSludgeAge(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.TTSa = Checked((1 - L.VdV) * L.TTS);
    L.PF = Checked(L.TTSa * c.P.MUEamax * L.FTa / 1.6);
    L.MI = 0;
}

// Step 13: nitrogen bound in the sludge and nitrogen to be nitrified.
void nitrogenBalance(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.XNBM = Checked(kNBiomass * L.XCSBBM);
    L.XNi = Checked(kNInert * (L.XCSBIBM + L.XCSBizb));
    L.NRx = Checked(L.XNBM * L.fRx);
    L.SNH4n0 = std::max(0.0, Checked(L.CTKNzb + L.NRx - L.SorgNan - L.XNBM - L.XNi));
    L.SNH4an = L.SNH4n0;
    L.SNH4n = 0;
    if (c.NI) {
        L.SNH4n = std::max(0.0, Checked(L.SNH4n0 - L._SNH4an));
        L.SNH4an = Checked(L._SNH4an);
    }
}

// Step 14.
void nitrate(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.SNO3dmax = 0;
    L.SNO3d = 0;
    L.SNO3d0 = Checked(L.SNO3zb + L.SNH4n);
    L.SNO3an = L.SNO3d0;
    std::memset(L.reserved_1432, 0, sizeof L.reserved_1432);
    L._RF = 0;
    L._tT = 0;
    L._QKask = 0;
}

// The effluent cannot carry more nitrate than there was to denitrify.
void limitEffluentNitrate(TLData& L)
{
    if (L.SNO3an > L.SNO3d0) {
        L.SNO3an = L.SNO3d0;
        L.SNO3d = 0;
    }
}

// Oxygen equivalent (mg/l) of the carbon respiration usable for
// denitrification, by process.  cod is the degradable COD left for respiration,
// OVx the respiration of the external carbon, OVla that of the readily
// degradable COD plus OVx.  An unknown process denitrifies nothing.
double denitrificationOxygen(const LoadCaseRun& c, double cod, double OVx, double OVla)
{
    const TParam& P = c.P;
    const double VdV = c.L.VdV;
    switch (c.process) {
    case DVBits::Vorgeschaltet:
    case DVBits::Kaskade:
        return Checked(P.fOVd * ((cod - OVla) * Power(VdV, 0.68) + OVla));
    case DVBits::Simultan:
        return Checked(P.fOVd * cod * VdV);
    case DVBits::Alternierend:
        return Checked(P.fOVd * ((cod - OVla) * (Power(VdV, 0.68) + VdV) / 2 + OVla));
    case DVBits::Intermittierend:
        return Checked(P.fOVd * ((cod - OVx) * VdV + OVx));
    default:
        return 0;
    }
}

// Pre-denitrification: recirculation needed for the nitrate target, and the
// nitrate the recirculation leaves in the effluent.
void upstreamDenitrification(LoadCaseRun& c)
{
    TLData& L = c.L;
    if (c.k == LoadCase::TiefsteTemperatur) {
        if (L.SNO3an > 1) L._RF = std::max(0.0, Checked(Div(L.SNH4n, L.SNO3an) - 1));
        return;
    }
    if (L._SNO3an > 1) L._RF = std::max(0.0, Checked(Div(L.SNH4n, L._SNO3an) - 1));
    L.SNO3an = std::max(L.SNO3an, Div(L.SNH4n, Checked(1 + L._RF)));
    limitEffluentNitrate(L);
    L.SNO3d = Checked(L.SNO3d0 - L.SNO3an);
}

// Cascade denitrification: flow share of the first stage and the nitrate the
// last stage leaves.
void cascadeDenitrification(LoadCaseRun& c)
{
    TLData& L = c.L;
    switch (Trunc(c.F.nKask)) {
    case 2: L._QKask = 0.44; break;
    case 3: L._QKask = 0.28; break;
    case 4: L._QKask = 0.2; break;
    default: break;
    }
    if (c.F.nKask > 0) L.SNO3an = std::max(L.SNO3an, Checked(L.SNH4n * L._QKask / 2));
    limitEffluentNitrate(L);
    L.SNO3d = Checked(L.SNO3d0 - L.SNO3an);
    L._QKask = Checked(L._QKask * 100);
}

// Alternating and intermittent denitrification: cycle time.
void cycleTime(LoadCaseRun& c)
{
    TLData& L = c.L;
    if (L.SNH4n > 0 && L.QT > 0) L._tT = Checked(Div(L.SNO3an, L.SNH4n) * c.F.VBB / L.QT);
    L.SNO3d = Checked(L.SNO3d0 - L.SNO3an);
}

// Step 15.
void denitrification(LoadCaseRun& c)
{
    TLData& L = c.L;
    if (!(L.SNO3d0 > 0 && c.DN)) {
        L.VdV = 0;
        return;
    }
    // Degradable COD left for respiration, mg/l.
    const double cod = Checked(L.CCSBazb + L.SCSBdos - L.XCSBBM - L.XCSBIBM);
    const double OVx = Checked((1 - c.YhXc) * L.SCSBdos);
    const double OVla = Checked((1 - c.P.Yhc) * L.CCSBlazb + OVx);
    const double Od = denitrificationOxygen(c, cod, OVx, OVla);
    L.SNO3dmax = Checked(Od / 2.86);  // 2.86 g O2 per g NO3-N
    L.SNO3d = std::min(L.SNO3dmax, L.SNO3d0);
    L.SNO3an = Checked(L.SNO3d0 - L.SNO3d);
    limitEffluentNitrate(L);
    switch (c.process) {
    case DVBits::Vorgeschaltet: upstreamDenitrification(c); break;
    case DVBits::Kaskade: cascadeDenitrification(c); break;
    case DVBits::Alternierend:
    case DVBits::Intermittierend: cycleTime(c); break;
    default: break;
    }
}

// Step 16.
void volumes(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.XCSBges = Checked(L.XCSBizb + L.XCSBBM + L.XCSBIBM);
    L.VD = Checked(c.Vz * L.VdV);
    L.VN = Checked(c.Vz - L.VD);
}

// Step 17 (lowest temperature): largest denitrification share that still
// leaves the nitrifiers enough aerobic sludge age.  Guarded by itself.
void maxDenitrificationShare(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.VdVmax = 0;
    try {
        const double ts = L.TTS;
        if (ts > 0) L.VdVmax = Checked(1 - Div(Div(Div(1.92, c.P.MUEamax), L.FTa), ts));
        if (L.VdVmax < 0.1) L.VdVmax = 0;
        else if (L.VdVmax > 0.5) L.VdVmax = 0.5;
    } catch (const ArithmeticError&) {
    }
}

// Step 18: daily and peak hourly oxygen demand.
void oxygenDemand(LoadCaseRun& c)
{
    TLData& L = c.L;
    if (c.k == LoadCase::MittlSauerstoff || c.k == LoadCase::MinSauerstoff) {
        L.fC = 1;
        L.fN = 1;
    }
    L.OVc = Checked((L.CCSBazb + L.SCSBdos - L.XCSBBM - L.XCSBIBM) * c.q);
    L.OVn = Checked(4.3 * L.SNH4n * c.q);
    L.OVd = Checked(-2.9 * L.SNO3d * c.q);
    L.OVges = Checked(L.OVc + L.OVn + L.OVd);
    const double nitrificationPeak = Checked((L.OVc + L.OVd + L.fN * L.OVn) / 24);
    const double carbonPeak = Checked((L.fC * (L.OVc + L.OVd) + L.OVn) / 24);
    L.OVh = nitrificationPeak > carbonPeak ? nitrificationPeak : carbonPeak;
    // Intermittent aeration supplies the demand in the aerated share of the
    // time only.
    if (c.DN && c.process > DVBits::Alternierend && L.VdV < 1)
        L.OVh = Div(L.OVh, Checked(1 - L.VdV));
}

// Step 19 (minimum oxygen demand).  With fZ = 1 the demand follows from the
// carbon respiration and sludge age of the mean-demand case, which must have
// been calculated.
void minimumOxygenDemand(LoadCaseRun& c)
{
    TLData& L = c.L;
    if (L.fZ == 1) {
        const TLData& mean = c.d.L[LoadCase::MittlSauerstoff];
        if (!IsCalculated(mean.OVc) || !IsCalculated(mean.TTS)) throw Lacking{LoadCaseLack::MeanOxygenDemand};
        const double a = Checked(mean.OVc / 24);
        const double ts = mean.TTS;
        const double tc = mean.T;
        if (a > 0 && ts > 0)
            L.OVh = Div(a, Checked(1.66 + Div(Div(3.92, ts), Power(c.P.aTh, Checked(tc - 15)))));
    } else {
        L.OVh = Checked(L.fZ * L.OVges / 24);
    }
}

// Step 20: acid capacity of the effluent; nitrification consumes, the
// denitrification returns part of it, the precipitant consumes.
void acidCapacity(LoadCaseRun& c)
{
    TLData& L = c.L;
    L.SKSan = Checked(L.SKSzb - 0.07 * (L.SNH4zb - L.SNH4an + L.SNO3an - L.SNO3zb) + 0.03 * L.XPF -
                      c.fKS * L.Beta * L.XPF);
}

}  // namespace

void PrepareLoadCase(TData& d, int k)
{
    if (k < 0 || k >= kLoadCaseCount) return;
    TLData& L = d.L[k];
    const TParam& P = d.P;

    // Each value on its own: one too large to convert is not calculated, the
    // others are.  (Only absurd inputs overflow here.)
    const bool fracht = hasBit(L.Flags, FlagsBits::Fracht);
    double f = kNotCalculated;
    try {
        if (fracht) f = L.QD > 0 ? Div(1000.0, L.QD) : 0.0;
        else f = Checked(L.QD / 1000);
    } catch (const ArithmeticError&) {
    }
    for (const InflowField& x : kInflowFields) {
        double& to = fracht ? L.*x.conc : L.*x.load;
        const double from = fresh(fracht ? L.*x.load : L.*x.conc);
        try {
            to = Checked(from * f);
        } catch (const ArithmeticError&) {
            to = kNotCalculated;
        }
    }

    // The COD fractions; when one fails none of them is calculated.
    double* const fractions[] = {&L.XTSizb, &L.XCSBzb, &L.XCSBizb, &L.XCSBazb,
                                 &L.SCSBizb, &L.CCSBazb, &L.SCSBazb, &L.CCSBlazb};
    try {
        // Inorganic share of the suspended solids; primary clarification
        // removes mostly inorganic solids.
        const double fB = hasBit(d.F.VE, VEBits::VK) ? P.fCSB_B_VK : P.fCSB_B;
        L.XTSizb = Checked(fB * L.XTSzb);
        if (L.SCSBzb > 0) L.XCSBzb = Checked(L.CCSBzb - L.SCSBzb);
        else L.XCSBzb = Checked(L.XTSzb * P.fCSB_oTS * (1 - fB));
        L.XCSBizb = Checked(P.fCSB_A * L.XCSBzb);
        L.XCSBazb = Checked(L.XCSBzb - L.XCSBizb);
        L.SCSBizb = Checked(P.fCSB_i * L.CCSBzb);
        L.CCSBazb = Checked(L.CCSBzb - L.SCSBizb - L.XCSBizb);
        L.SCSBazb = Checked(L.CCSBazb - L.XCSBazb);
        L.CCSBlazb = Checked(P.fCSB * L.CCSBazb);
    } catch (const ArithmeticError&) {
        for (double* v : fractions) *v = kNotCalculated;
    }
}

namespace {

// The results each step writes, one row per field: a field of the load case
// or a design result of the plant record (design case only).  Inputs the
// steps overwrite (the dosed COD without external carbon, VdV without
// denitrification, fC and fN of the mean and minimum oxygen cases) and the
// plant values every case writes alike from the inputs (aFM, YhXc, fBP, fKS)
// are not listed: they are no result of one case.
struct ResultField {
    int step;
    double TLData::* load = nullptr;
    double TFData::* design = nullptr;

    constexpr ResultField(int s, double TLData::* f) : step(s), load(f) {}
    constexpr ResultField(int s, double TFData::* f) : step(s), design(f) {}
};

constexpr ResultField kResultFields[] = {
    {CalcStep::TemperatureFactors, &TLData::FTa},
    {CalcStep::TemperatureFactors, &TLData::FTh},
    {CalcStep::MeanSolids, &TLData::TSBB},
    {CalcStep::RequiredSludgeAge, &TFData::_TTS},
    {CalcStep::RequiredSludgeAge, &TFData::_TTSa},
    {CalcStep::RequiredSludgeAge, &TFData::_PF},
    {CalcStep::RequiredVolume, &TFData::_MC},
    {CalcStep::RequiredVolume, &TFData::_MX},
    {CalcStep::RequiredVolume, &TFData::_MP},
    {CalcStep::RequiredVolume, &TFData::_MF},
    {CalcStep::RequiredVolume, &TFData::_VBB},
    {CalcStep::BiologicalPhosphorus, &TLData::XPBM},
    {CalcStep::BiologicalPhosphorus, &TLData::XPBIOP},
    {CalcStep::Precipitant, &TLData::Beta},
    {CalcStep::Precipitation, &TLData::XPF},
    {CalcStep::Precipitation, &TLData::FM},
    {CalcStep::Precipitation, &TLData::SPO4an},
    {CalcStep::SludgeAgeOfTank, &TLData::TTS},
    {CalcStep::SludgeAgeOfTank, &TLData::XCSBBM},
    {CalcStep::SludgeAgeOfTank, &TLData::XCSBIBM},
    {CalcStep::SludgeAgeOfTank, &TLData::MH},
    {CalcStep::SludgeAgeOfTank, &TLData::MX},
    {CalcStep::SludgeAgeOfTank, &TLData::MP},
    {CalcStep::SludgeAgeOfTank, &TLData::MF},
    {CalcStep::AerobicSludgeAge, &TLData::TTSa},
    {CalcStep::AerobicSludgeAge, &TLData::PF},
    {CalcStep::AerobicSludgeAge, &TLData::MI},
    {CalcStep::NitrogenBalance, &TLData::XNBM},
    {CalcStep::NitrogenBalance, &TLData::XNi},
    {CalcStep::NitrogenBalance, &TLData::NRx},
    {CalcStep::NitrogenBalance, &TLData::SNH4n0},
    {CalcStep::NitrogenBalance, &TLData::SNH4an},
    {CalcStep::NitrogenBalance, &TLData::SNH4n},
    {CalcStep::Nitrate, &TLData::SNO3dmax},
    {CalcStep::Nitrate, &TLData::SNO3d},
    {CalcStep::Nitrate, &TLData::SNO3d0},
    {CalcStep::Nitrate, &TLData::SNO3an},
    {CalcStep::Nitrate, &TLData::_RF},
    {CalcStep::Nitrate, &TLData::_tT},
    {CalcStep::Nitrate, &TLData::_QKask},
    {CalcStep::Denitrification, &TLData::SNO3dmax},
    {CalcStep::Denitrification, &TLData::SNO3d},
    {CalcStep::Denitrification, &TLData::SNO3an},
    {CalcStep::Denitrification, &TLData::_RF},
    {CalcStep::Denitrification, &TLData::_tT},
    {CalcStep::Denitrification, &TLData::_QKask},
    {CalcStep::Volumes, &TLData::XCSBges},
    {CalcStep::Volumes, &TLData::VD},
    {CalcStep::Volumes, &TLData::VN},
    {CalcStep::MaxDenitrificationShare, &TLData::VdVmax},
    {CalcStep::OxygenDemand, &TLData::OVc},
    {CalcStep::OxygenDemand, &TLData::OVn},
    {CalcStep::OxygenDemand, &TLData::OVd},
    {CalcStep::OxygenDemand, &TLData::OVges},
    {CalcStep::OxygenDemand, &TLData::OVh},
    {CalcStep::MinimumOxygenDemand, &TLData::OVh},
    {CalcStep::AcidCapacity, &TLData::SKSan},
};

template <class Record>
auto& resultOf(Record& d, int k, const ResultField& f)
{
    return f.load ? d.L[k].*f.load : d.F.*f.design;
}

// The steps in the order they run; step 7 uses the phosphorus values of
// steps 8 to 10 of the same run.
struct StepEntry {
    int step;
    void (*run)(LoadCaseRun&);
};

constexpr StepEntry kStepOrder[] = {
    {CalcStep::Control, readControl},
    {CalcStep::ZoneVolume, zoneVolume},
    {CalcStep::ExternalCarbon, externalCarbon},
    {CalcStep::TemperatureFactors, temperatureFactors},
    {CalcStep::MeanSolids, meanSolids},
    {CalcStep::RequiredSludgeAge, requiredSludgeAge},
    {CalcStep::BiologicalPhosphorus, biologicalPhosphorus},
    {CalcStep::Precipitant, precipitant},
    {CalcStep::Precipitation, precipitation},
    {CalcStep::RequiredVolume, requiredVolume},
    {CalcStep::SludgeAgeOfTank, sludgeAgeOfTank},
    {CalcStep::AerobicSludgeAge, aerobicSludgeAge},
    {CalcStep::NitrogenBalance, nitrogenBalance},
    {CalcStep::Nitrate, nitrate},
    {CalcStep::Denitrification, denitrification},
    {CalcStep::Volumes, volumes},
    {CalcStep::MaxDenitrificationShare, maxDenitrificationShare},
    {CalcStep::OxygenDemand, oxygenDemand},
    {CalcStep::MinimumOxygenDemand, minimumOxygenDemand},
    {CalcStep::AcidCapacity, acidCapacity},
};

// One pass of the calculation of load case k; tells what the pass read of
// the case's own previous results and where it ended.
struct LoadCasePass {
    LoadCaseRun run;
    TLoadCaseRun result;
};

// Marks the results of load case k not calculated, all but the effluent
// nitrate: the bio-P test reads the one stored before.
void markNotCalculated(TData& d, int k)
{
    for (const ResultField& f : kResultFields) {
        if (f.load == &TLData::SNO3an || !LoadCaseStepRuns(f.step, k)) continue;
        resultOf(d, k, f) = kNotCalculated;
    }
}

LoadCasePass calcLoadCasePass(TData& d, int k)
{
    // Every result is written again below or stays not calculated: a value
    // no step of this run computes is never one of an earlier run.
    markNotCalculated(d, k);

    LoadCasePass pass{LoadCaseRun{d, d.F, d.L[k], d.P, k}, {}};
    LoadCaseRun& c = pass.run;
    try {
        for (const StepEntry& s : kStepOrder) {
            if (!LoadCaseStepRuns(s.step, k)) continue;
            c.step = s.step;
            s.run(c);
            pass.result.Completed |= 1u << s.step;
        }
    } catch (const ArithmeticError& e) {
        pass.result.StopStep = c.step;
        pass.result.Fault = e.kind();
    } catch (const Lacking& e) {
        pass.result.StopStep = c.step;
        pass.result.Lack = e.what;
    }
    if (pass.result.Stopped()) {
        // The case ends here: what the completed steps wrote stays, the
        // results of this step and of the steps not run are not calculated.
        for (const ResultField& f : kResultFields) {
            if (!LoadCaseStepRuns(f.step, k) || pass.result.Reached(f.step)) continue;
            resultOf(d, k, f) = kNotCalculated;
        }
    }
    return pass;
}

bool sameValue(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Passes of a load case until what it reads back of its own previous run
// stays as this run leaves it.
constexpr int kSettlePasses = 3;

// Calculates load case k until it settles: a pass is repeated while the
// denitrification share it started from was zeroed by the pass (no nitrate to
// denitrify) or the nitrate the bio-P test read would now decide the test the
// other way.  False when the case still moved after the last pass.
bool calcSettledLoadCase(TData& d, int k, TLoadCaseRun& result)
{
    TLData& L = d.L[k];
    for (int pass = 1; pass <= kSettlePasses; ++pass) {
        const double VdV = L.VdV;
        const LoadCasePass p = calcLoadCasePass(d, k);
        result = p.result;
        const bool nitrateSettled = !p.run.nitrateRead || impairsBioP(L) == p.run.coldNitrate;
        if (sameValue(L.VdV, VdV) && nitrateSettled) return true;
    }
    return false;
}

}  // namespace

bool LoadCaseStepRuns(int s, int k)
{
    switch (s) {
    case CalcStep::RequiredSludgeAge:
    case CalcStep::RequiredVolume: return k == LoadCase::Bemessung;
    case CalcStep::MaxDenitrificationShare: return k == LoadCase::TiefsteTemperatur;
    case CalcStep::MinimumOxygenDemand: return k == LoadCase::MinSauerstoff;
    default: return s >= 1 && s <= CalcStep::Count;
    }
}

TLoadCaseRun CalcLoadCase(TData& d, int k)
{
    if (k < 0 || k >= kLoadCaseCount) return {};
    return calcLoadCasePass(d, k).result;
}

TLoadCaseRun LastLoadCaseRun(const TData& d, int k)
{
    if (k < 0 || k >= kLoadCaseCount) return {};
    return LastLoadCaseRuns(d)[static_cast<std::size_t>(k)];
}

std::array<TLoadCaseRun, kLoadCaseCount> LastLoadCaseRuns(const TData& d)
{
    TData copy = d;
    return CalculateAll(copy).Runs;
}

double ClampCODLoad(double x)
{
    if (x < 2400) return 2400;
    if (x > 12000) return 12000;
    return x;
}

double ProcessFactor(double target, double fN, double load)
{
    const double B = ClampCODLoad(load);
    if (fN <= 1 && target == 10) return 1.5 + 0.6 * (12000 - B) / 9600;
    if (target == 0) return 1.5;
    if (fN <= 1) return 2.8;

    static constexpr int kRows = 7;
    static constexpr double kFN[kRows] = {0.0, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4};
    static constexpr double kOtherTarget[kRows] = {1.5, 1.5, 1.5, 1.5, 1.6, 1.9, 2.1};
    static constexpr double kTarget5[kRows] = {1.5, 1.5, 1.6, 1.9, 2.2, 2.5, 2.8};
    const double* y = target == 5 ? kTarget5 : kOtherTarget;
    double x = fN;
    if (x < 1.4) x = 1.4;
    if (x > 2.4) x = 2.4;
    int i = kRows - 1;
    for (int row = 1; row < kRows; ++row) {
        if (kFN[row] >= x) {
            i = row;
            break;
        }
    }
    return y[i - 1] + (x - kFN[i - 1]) * (y[i] - y[i - 1]) / (kFN[i] - kFN[i - 1]);
}

TCalcNotices CalculateAll(TData& d)
{
    TCalcNotices notices;
    // Each pass marks the results of its case not calculated before it
    // starts, all but the effluent nitrate that the bio-P test reads back;
    // the first pass reads none of an earlier calculation.  Only the
    // lowest-temperature case has a largest denitrification share; the field
    // of every other case holds none.
    for (TLData& L : d.L) L.SNO3an = L.VdVmax = kNotCalculated;
    // The yield on external carbon and the precipitant factors are written
    // alike by every case that reaches steps 3 and 9; when none does, none
    // is calculated.
    d.P.YhXc = d.F.aFM = d.P.fBP = d.P.fKS = kNotCalculated;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        PrepareLoadCase(d, k);
        if (!calcSettledLoadCase(d, k, notices.Runs[static_cast<std::size_t>(k)])) notices.Unsettled.push_back(k);
    }
    CalcSecondaryClarifier(d, LoadCase::Bemessung);
    return notices;
}

}  // namespace velmora
