#include "core/clarifier.h"

#include "core/checked_math.h"
#include "core/load_case_stop.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double k4OverPi = 1.2732395447351628;

double sq(double x) { return Checked(x * x); }
double cube(double x) { return Checked(x * x * x); }

// Surface of the a circular basins less their inlet structures.
void circularSurface(TNData& N)
{
    N.ANB = Checked(kPi * sq(N.dNB) / 4 * N.a - kPi * sq(N.dEB) / 4 * N.a);
    N.ANBEFF = N.ANB;
}

// Permissible loadings from the flow-direction factor, and the required
// surface: the larger of the surface loading and the sludge volume loading.
void permissibleLoadings(TNData& N)
{
    const std::int64_t k = Trunc(Checked(6 * N.kFlow));
    N._qA = 1.6 + static_cast<double>(k) / 15;
    N._qSV = 500 + 25 * static_cast<double>(k);
    N._RV = 0.75 + static_cast<double>(k) / 24;
    const double bySurface = Div(N.QNB, N._qA);
    const double bySludgeVolume = Div(Checked(N.QNB * N.TSZN * N.ISV), N._qSV);
    N._ANB = bySurface > bySludgeVolume ? bySurface : bySludgeVolume;
}

// The required depth (0.5 m clear water above the zones, 3 m at least) and
// the clear-water zone of the existing depth.
void requiredDepth(TNData& N)
{
    N._HNB = Checked(0.5 + N.H23 + N.H4);
    if (N._HNB < 3) N._HNB = 3;
    N.H1 = N.HNB > 0 ? Checked(N.HNB - N.H23 - N.H4) : Checked(N._HNB - N.H23 - N.H4);
}

// Zone depths of a basin with vertical walls.
void zoneDepths(TNData& N, double V23, double V4)
{
    if (N.ANB > 0) {
        N.H23 = Div(V23, N.ANB);
        N.H4 = Div(V4, N.ANB);
    }
    requiredDepth(N);
}

void roundTank(TNData& N, double V23, double V4)
{
    N.kFlow = N.dNB > 0 ? Checked(FlowFactor(Div(Checked(2 * N.HEinl), Checked(N.dNB - N.dEB)))) : 0;
    permissibleLoadings(N);
    N._dNB = Sqrt(Checked(Div(N._ANB, N.a) * 4 / kPi + sq(N.dEB)));
    circularSurface(N);
    N.VNB = Checked(N.ANB * N.HNB);
    zoneDepths(N, V23, V4);
}

// Height above the apex of a cone of slope x (height per radius) that holds
// the volume v.
double coneHeight(double v, double x)
{
    return Power(Checked(3 * v * sq(x) / kPi), 1.0 / 3);
}

// Funnel-shaped basin: vertical flow; the zones fill the cone from the
// sludge hopper upwards, above the cone they spread over the full circle.
void funnelTank(TNData& N, double V23, double V4)
{
    N.kFlow = 1;
    N._qA = 2;
    N._qSV = 650;
    N._RV = 1;
    circularSurface(N);
    const double Vtip = Checked(kPi * cube(N.dSNB) * N.xNB / 24);   // cone below the hopper
    const double Vcone = Checked(kPi * cube(N.dNB) * N.xNB / 24);   // full cone to the wall
    N.VNB = Checked(kPi * sq(N.dNB / 2) * N.hvNB + Vcone - Vtip);
    N.HNB = Checked((N.dNB - N.dSNB) / 2 * N.xNB + N.hvNB);
    const double hc = Checked(N.HNB - N.hvNB);       // height of the cone part
    const double ht = Checked(N.dSNB * N.xNB / 2);   // height of the cut-off tip
    const double c = N.dNB > 0 ? Div(k4OverPi, sq(N.dNB)) : 0;

    double v = Checked(Div(V4, N.a) + Vtip);
    double h4 = Checked(coneHeight(v, N.xNB) - ht);
    if (h4 > hc && c > 0) h4 = Checked((v - Vcone) * c + hc);

    v = Checked(Div(V23, N.a) + v);
    double h = Checked(coneHeight(v, N.xNB) - ht);
    if (h > hc && c > 0) h = Checked((v - Vcone) * c + hc);

    N._HNB = Checked(0.5 + h);
    if (N._HNB < 3) N._HNB = 3;
    N.H4 = h4;
    N.H23 = Checked(h - h4);
    N.H1 = N.HNB > 0 ? Checked(N.HNB - N.H23 - N.H4) : Checked(N._HNB - N.H23 - N.H4);
    N.HEinl = static_cast<double>(Round(Checked((N.H23 / 2 + N.H1) * 10))) / 10;

    if (N.HEinl / 2 > N.hvNB) {
        // Inlet below the cylindrical wall: the effective surface is the
        // cone's cross-section at half the inlet depth.
        const double ha = Checked(N.HNB - N.hvNB + N.dSNB / 2 * N.xNB);
        if (ha > 0) N.ANBEFF = Div(Checked(sq(ha - N.HEinl / 2 + N.hvNB) * N.ANB), sq(ha));
    }
}

void rectangularTank(TNData& N, double V23, double V4)
{
    N.kFlow = N.lNB > 0 ? Checked(FlowFactor(Div(N.HEinl, N.lNB))) : 0;
    permissibleLoadings(N);
    if (N.bNB > 0) N._lNB = Div(Div(N._ANB, N.a), N.bNB);
    N.ANB = Checked(N.bNB * N.lNB * N.a);
    N.ANBEFF = N.ANB;
    N.VNB = Checked(N.ANB * N.HNB);
    zoneDepths(N, V23, V4);
}

// Zone volumes of the whole plant (separation and storage zones, thickening
// zone) and the basin by type.
void zonesAndSurfaces(TNData& N, double VSV)
{
    const double V23 =
        Checked((1 + N.RV) * N.QNB * (Div(500.0, Checked(1000 - VSV)) + VSV / 1100));
    const double V4 =
        N.TSBS > 0 ? Div(Checked(N.TSZN * N.QNB * (1 + N.RV) * N.tE), N.TSBS) : 0.0;
    switch (N.NT) {
    case ClarifierType::Rundbecken: roundTank(N, V23, V4); break;
    case ClarifierType::Trichterbecken: funnelTank(N, V23, V4); break;
    case ClarifierType::Rechteckbecken: rectangularTank(N, V23, V4); break;
    default: break;
    }
}

void existingLoadings(TNData& N)
{
    if (N.ANBEFF > 0) {
        N.qSV = Div(Checked(N.QNB * N.TSZN * N.ISV), N.ANBEFF);
        N.qA = Div(N.QNB, N.ANBEFF);
    }
}

// Inlet structure: volume, power input, velocity gradient and the
// densimetric Froude number at its outlet slit.
void inletStructure(TNData& N, TEData& E, double TSAB)
{
    const bool circular = N.NT == ClarifierType::Rundbecken || N.NT == ClarifierType::Trichterbecken;
    const double Qs = Div(Checked(N.QNB / 3600 * (1 + N.RV)), N.a);  // m3/s per basin
    E.VEB = Checked(E.taEB * Qs);
    if (N.HEinl > 0) {
        if (circular) E._dEB = Sqrt(Div(Checked(E.VEB * 4 / kPi), N.HEinl));
        else if (N.bNB > 0) E._lEB = Div(Div(E.VEB, N.HEinl), N.bNB);
    }
    if (E.Azd > 0) E.vzd = Div(Qs, E.Azd);
    const double rhoW = Checked((-5.828e-06 * sq(E.TEB) + 3.5092e-05 * E.TEB + 0.99988139) * 1000);
    const double rhoS = Checked(TSAB / 3 + rhoW);
    // Power and velocity gradient need the inflow velocity, which needs the
    // inflow opening.
    if (!std::isnan(E.vzd)) {
        E.PEB = Checked(0.5 * rhoS * sq(E.vzd) * Qs);
        const double eta = Checked((0.6233 * sq(E.TEB) - 51.555 * E.TEB + 1774.7) * 1e-06);
        if (E.VEB > 0) E.GEB = Sqrt(Div(Div(E.PEB, eta), E.VEB));
    }
    const double gReduced = Checked(Div(rhoS - rhoW, rhoW) * 9.81 * E.hsEB);
    double w = circular ? Checked(kPi * N.dEB) : N.bNB;
    w = Checked(w * N.lSEB / 100);
    if (w > 0 && E.hsEB > 0) {
        const double vo = Div(Div(Qs, w), E.hsEB);
        E.FrD = Div(vo, Sqrt(gReduced));
    }
}

// Every result is not calculated until a step of this calculation computes
// it: the results of another basin or inlet type, or of a block that
// stopped, never stand as those of this plant.  Depth and inlet depth are
// results of the funnel-shaped basin only; the other types read them.
void markClarifierNotCalculated(TData& d)
{
    constexpr double nc = std::numeric_limits<double>::quiet_NaN();
    TNData& N = d.N;
    for (double* v : {&N.TSZN, &N.TSBS, &N.TSRS, &N._TSZN, &N.QRS, &N.kFlow, &N._qA, &N._qSV, &N._ANB, &N._RV,
                      &N._dNB, &N._lNB, &N.ANB, &N.ANBEFF, &N.VNB, &N.H1, &N.H23, &N.H4, &N._HNB, &N.qA, &N.qSV})
        *v = nc;
    if (N.NT == ClarifierType::Trichterbecken) N.HNB = N.HEinl = nc;
    TEData& E = d.E;
    for (double* v : {&E.VEB, &E._dEB, &E._lEB, &E.vzd, &E.PEB, &E.GEB, &E.FrD}) *v = nc;
}

// Steps 1 to 3: solids, return sludge and the sludge volume.  Only a return
// sludge ratio of -1, solids that were not calculated or absurd inputs throw.
double returnSludgeAndSolids(TNData& N, double TSAB)
{
    N.TSZN = Checked(TSAB);
    if (N.ISV > 0 && N.tE >= 0) N.TSBS = Div(Checked(Power(N.tE, 1.0 / 3) * 1000), N.ISV);
    else N.TSBS = 0;
    N.TSRS = Checked(N.R2B * N.TSBS);
    N._TSZN = Div(Checked(N.TSRS * N.RV), Checked(1 + N.RV));
    N.QRS = Checked(N.RV * N.QNB);
    const double VSV = Checked(N.TSZN * N.ISV);  // sludge volume, l/m3
    if (N.a < 1) N.a = 1;
    return VSV;
}

}  // namespace

double FlowFactor(double x)
{
    double y = x;
    if (y >= 0.5) y = 0.5;
    else if (y < 1.0 / 3) y = 1.0 / 3;
    return 6 * y - 2;
}

void CalcSecondaryClarifier(TData& d, int k)
{
    if (k < 0 || k >= kLoadCaseCount) return;
    TNData& N = d.N;
    markClarifierNotCalculated(d);
    const double TSAB = d.L[k].TSAB;
    double VSV = 0;
    try {
        VSV = returnSludgeAndSolids(N, TSAB);
    } catch (const ArithmeticError&) {
        // The blocks below would work with values that were not computed:
        // the whole clarifier stays not calculated (see ClarifierStopText).
        return;
    }
    try {
        zonesAndSurfaces(N, VSV);
    } catch (const ArithmeticError&) {
    }
    try {
        existingLoadings(N);
    } catch (const ArithmeticError&) {
    }
    try {
        inletStructure(N, d.E, TSAB);
    } catch (const ArithmeticError&) {
    }
}

std::string ClarifierStopText(const TData& d, int k)
{
    if (k < 0 || k >= kLoadCaseCount) return {};
    TNData N = d.N;
    const double TSAB = d.L[k].TSAB;
    try {
        returnSludgeAndSolids(N, TSAB);
        return {};
    } catch (const ArithmeticError& e) {
        std::string cause;
        if (!(TSAB == TSAB)) cause = "Schlammtrockensubstanz TSAB des Lastfalls " + d.L[k].Bezeichn.get() +
                                     " nicht berechnet";
        else if (d.N.RV == -1) cause = "Rücklaufverhältnis RV = -1";
        else cause = ArithmeticFaultText(e.kind());
        return "Nachklärung: Berechnung abgebrochen \u2013 " + cause;
    }
}

namespace {

enum class GeometryCause { None, NoDiameter, NotWiderThanInlet, HopperWiderThanBasin };

GeometryCause geometryCause(const TData& d)
{
    const TNData& N = d.N;
    const bool circular = N.NT == ClarifierType::Rundbecken || N.NT == ClarifierType::Trichterbecken;
    if (!circular || !ClarifierStopText(d).empty()) return GeometryCause::None;
    // The surface is the circle of the basin less that of the inlet structure.
    if (!(N.dNB > 0)) return GeometryCause::NoDiameter;
    if (!(N.dNB > std::fabs(N.dEB))) return GeometryCause::NotWiderThanInlet;
    // A hopper as wide as the basin leaves a cylinder, which the formulas
    // still hold; a wider one turns the cone upside down.
    if (N.NT == ClarifierType::Trichterbecken && N.dSNB > N.dNB) return GeometryCause::HopperWiderThanBasin;
    return GeometryCause::None;
}

}  // namespace

ClarifierGeometryFault ClarifierGeometryFaultOf(const TData& d)
{
    switch (geometryCause(d)) {
    case GeometryCause::None: return ClarifierGeometryFault::None;
    case GeometryCause::HopperWiderThanBasin: return ClarifierGeometryFault::NoFunnel;
    default: return ClarifierGeometryFault::NoSurface;
    }
}

std::string ClarifierGeometryFaultText(const TData& d)
{
    switch (geometryCause(d)) {
    case GeometryCause::NoDiameter: return "kein Beckendurchmesser angegeben";
    case GeometryCause::NotWiderThanInlet: return "Becken nicht breiter als das Einlaufbauwerk";
    case GeometryCause::HopperWiderThanBasin: return "Trichtersohle breiter als das Becken";
    default: return {};
    }
}

}  // namespace velmora
