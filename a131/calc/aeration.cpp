#include "a131/calc/aeration.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/calculation.h"
#include "core/physics.h"
#include "core/table_store.h"

namespace velmora {

namespace {

// Oxygen transfer (kg/h) = air flow (m3/h) * specific transfer (g/(m3*m))
// * diffuser depth (m) / 1000.
// Hydrostatic pressure of the water over the diffusers: 98.1 hPa per metre.
constexpr double kHydrostatic = 98.1;
// Start of the blower pressure iteration above the hydrostatic pressure (hPa).
constexpr double kStartMargin = 50;
// Machine loss of a blower at its highest speed (hPa).
constexpr double kMachineLoss = 20;
// Standard air pressure (hPa) and 0 degC (K).
constexpr double kStandardPressure = 1013.25;
constexpr double kZeroCelsius = 273.15;

constexpr int kAirFlowPasses = 100;
constexpr double kAirFlowTolerance = 0.1;  // g/(m3*m)
constexpr int kBlowerPasses = 10;
constexpr double kBlowerTolerance = 2;     // hPa

// Runs one step of an operation; an arithmetic fault leaves it as an
// AerationStop naming the step.
template <typename Fn>
void step(const std::string& name, Fn&& fn)
{
    try {
        fn();
    } catch (const AerationStop&) {
        throw;
    } catch (const ArithmeticError& e) {
        throw AerationStop(e, name);
    }
}

bool active(const TLData& L) { return (L.Flags & FlagsBits::Aktiv) != 0; }

void note(AerationNotes* notes, AerationNote n)
{
    if (notes) notes->push_back(std::move(n));
}

std::string caseName(const TData& d, int k)
{
    std::string name = d.L[k].Bezeichn.get();
    if (name.empty()) name = kLoadCaseNames[k];
    return "Lastfall " + std::to_string(k) + " (" + name + ")";
}

std::string blowerName(const MemTable& selected, int row, std::int64_t id)
{
    std::string name = "Gebläse Nr. " + std::to_string(id) + " (Zeile " + std::to_string(row + 1);
    for (const char* f : {"Hersteller", "Typ"}) {
        const int i = selected.fieldIndex(f);
        if (i >= 0 && !selected.isNullAt(row, i)) name += ", " + selected.textAt(row, i);
    }
    return name + ")";
}

const char* const kNoCurveText =
    "Der gewählte Belüfter hat keine Sauerstoffeintragskurve (kein positiver spezifischer "
    "Sauerstoffeintrag): die Luftmenge für %s wurde nicht berechnet.";

void noCurve(AerationNotes* notes, const char* what)
{
    const std::string_view pattern = kNoCurveText;
    const std::size_t at = pattern.find("%s");
    std::string text(pattern.substr(0, at));
    text += what;
    text += pattern.substr(at + 2);
    note(notes, {AerationNote::Kind::NoTransferCurve, -1, -1, 0, std::move(text)});
}

// Normal air (m3/h at 0 degC, 1013.25 hPa, dry) of an air flow Q (m3/h) at
// the intake pressure pa (hPa), temperature Ta (degC) and humidity rF (%).
double normalAir(double Q, double pa, double Ta, double rF)
{
    const double dry = Checked(pa - VapourPressure(Ta) * rF / 100);
    return Div(Checked(Q * dry), Checked((Ta + kZeroCelsius) / kZeroCelsius * kStandardPressure));
}

// Step 7.2 for one selected blower: its operating point against the network
// with the air flow A.QL of the blowers before it.  Returns false when the
// blower delivers nothing at that point (its air and power count with 0).
struct BlowerPoint {
    double QN = 0;  // normal air, m3/h
    double p = 0;   // coupling power, kW
    bool delivers = true;
};

BlowerPoint operatingPoint(TAData& A, double nL, double pa, double Q0, double Qv, double n, double nmax)
{
    const double dm = nmax > 0 ? Checked(kMachineLoss * Power(Div(n, nmax), 2.0)) : kMachineLoss;
    A.dP = Checked(kHydrostatic * A.hE + kStartMargin);
    double QN = 0;
    for (int pass = 0; pass < kBlowerPasses; ++pass) {
        const double Q = Checked(BlowerAirFlow(Q0, Qv, A.dP, pa, A.Ta, A.rF / 100, n) * 60);
        QN = normalAir(Q, pa, A.Ta, A.rF);
        // A blower whose leakage exceeds its delivery adds no air to the network.
        const double q = Div(Checked(A.QL + std::max(QN, 0.0)), nL);
        const double previous = A.dP;
        A.dP = Checked(AeratorPressureLoss(A, q) + kHydrostatic * A.hE + PipePressureLoss(A, q) + dm);
        if (std::fabs(A.dP - previous) < kBlowerTolerance) break;
    }
    if (QN < 0) return {0, 0, false};
    return {QN, BlowerPower(A.dP, Checked(n * Q0 / 1000)), true};
}

}  // namespace

std::string AerationStop::message() const
{
    return step_ + ": " + what();
}

double AeratorSSOTR(const TAData& A, double q)
{
    // No air, no transfer: also for a falling curve (A1 < 0), whose power
    // has no value at 0 when A1 is a whole number.
    if (q == 0 && A.A1 < 0) return 0;
    return Checked(A.A0 * Power(q, A.A1));
}

double AeratorPressureLoss(const TAData& A, double q)
{
    return Checked(A.B0 * Power(q, A.B1));
}

double PipePressureLoss(const TAData& A, double q)
{
    if (!(A.qBelMax > 0)) return 0;
    return Checked(A.DPL100 * Power(Div(q, A.qBelMax), 2.0));
}

double AirFlowForSOTR(const TAData& A, double& QL, double SOTR, double hE, double size, bool* written)
{
    if (written) *written = false;
    double s = 1;
    if (!(SOTR > 0 && hE > 0 && size > 0)) return s;
    double flow = 0;
    for (int pass = 0; pass < kAirFlowPasses; ++pass) {
        const double previous = s;
        flow = Div(Div(Checked(SOTR * 1000), hE), previous);
        s = AeratorSSOTR(A, Div(flow, size));
        // Without a positive transfer the next pass would divide by it.
        if (!(s > 0)) return s;
        if (std::fabs(s - previous) < kAirFlowTolerance) break;
    }
    QL = flow;
    if (written) *written = true;
    return s;
}

double BlowerPower(double dp, double delivery)
{
    return Checked(1.04 * dp * delivery / 600);
}

void CalcRequiredSOTR(TData& d, AerationNotes* notes)
{
    const TAData& A = d.A;
    const TParam& P = d.P;
    double Cs20 = 0, fd = 0;
    step("Erforderlicher Sauerstoffeintrag, Schritt 1 (Sättigung bei 20 °C, Tiefenfaktor)", [&] {
        Cs20 = OxygenSaturation(20);
        fd = Checked(1 + A.hE * P.fhD / 10.35);
    });
    for (int k : kAerationCases) {
        TLData& L = d.L[k];
        if (!active(L)) continue;
        step("Erforderlicher Sauerstoffeintrag, Schritt 2, " + caseName(d, k), [&] {
            const double fAlpha = Checked(1 + 0.08 * L.TDS / 1000);
            const double fs = Checked(1 - 0.01 * L.TDS / 1000);
            const double fp = L.Pamb > 0 ? Div(AltitudePressure(L.Pamb, d.F.hGeo), kStandardPressure) : 1.0;
            L.cs = Checked(OxygenSaturation(L.T) * fd * fp * fs);
            // A case whose calculation stopped before its oxygen demand has no
            // required transfer either; the other cases go on.
            if (!IsCalculated(L.OVh)) {
                L._SOTR = std::numeric_limits<double>::quiet_NaN();
                return;
            }
            if (!(L.Alpha > 0)) return;
            if (!(L.cs > L.cx)) {
                note(notes, {AerationNote::Kind::SaturationTooLow, k, -1, 0,
                             caseName(d, k) +
                                 ": Die Sauerstoffsättigung liegt nicht über der Sauerstoffkonzentration im "
                                 "Betrieb (cx); der erforderliche Sauerstoffeintrag wurde nicht neu berechnet."});
                return;
            }
            L._SOTR = Div(Checked(L.OVh * fd * Cs20),
                          Checked(Power(P.fTheta, Checked(L.T - 20)) * L.Alpha * fAlpha * (L.cs - L.cx)));
        });
    }
}

void CalcAeration(TData& d, MemTable& selected, const TableReader& catalogue, AerationNotes* notes)
{
    TAData& A = d.A;
    const std::string name = "Belüftungsberechnung, Schritt ";
    double nL = 0;
    bool anyCase = false;
    bool anyStopped = false;

    step(name + "1 (Belüftergröße)", [&] { nL = Checked(A.nBel * A.lBel); });

    step(name + "2 (Extremwerte des erforderlichen Sauerstoffeintrags)", [&] {
        A._SOTRmax = 0;
        A._SOTRmin = std::numeric_limits<double>::max();
        A._SOTRavg = -1;
        for (int k : kAerationCases) {
            const TLData& L = d.L[k];
            if (!active(L)) continue;
            // A case whose calculation stopped before its oxygen demand has
            // no required transfer, also where the record still holds one of
            // an earlier input; the extremes are those of the cases
            // calculated (the pages name the stopped ones).
            const bool calculated = IsCalculated(L.OVh) && IsCalculated(L._SOTR);
            if (k == 4) A._SOTRavg = calculated ? L._SOTR : std::numeric_limits<double>::quiet_NaN();
            if (!calculated) {
                anyStopped = true;
                continue;
            }
            anyCase = true;
            if (L._SOTR > A._SOTRmax) {
                A._SOTRmax = L._SOTR;
                A.Tw = L.T;
                A.Pa = L.Pamb;
            }
            if (L._SOTR < A._SOTRmin) A._SOTRmin = L._SOTR;
        }
        // Active cases that all stopped leave no demand to design for: the
        // extremes are not calculated (rather than the zero of no case).
        if (!anyCase && anyStopped) {
            A._SOTRmax = std::numeric_limits<double>::quiet_NaN();
            A._SOTRmin = std::numeric_limits<double>::quiet_NaN();
        }
    });

    step(name + "3 (kleinste Belüfterzahl)", [&] {
        const double s = Checked(A.hE * A.SSOTR100 * A.qBelMax * A.lBel);
        if (!IsCalculated(A._SOTRmax)) A.nBelMin = std::numeric_limits<double>::quiet_NaN();
        else if (s > 0) A.nBelMin = static_cast<double>(Round(Div(Checked(A._SOTRmax * 1000), s)));
    });

    step(name + "4 (minimale Belüfterbeaufschlagung)", [&] {
        A.QLmin = Checked(A.qBelMin * nL);
        A.SOTRmin = Checked(A.QLmin * A.hE * A.SSOTR0 / 1000);
        A.SSOTRmin = A.SSOTR0;
    });

    if (nL > 0) {
        // Without an active aeration case _SOTRmin still holds its start
        // value: there is no minimum demand to supply.
        step(name + "5.1 (Luftmenge bei minimalem Sauerstoffbedarf)", [&] {
            if (!anyCase || !(A.SOTRmin < A._SOTRmin)) return;
            bool written = false;
            const double s = AirFlowForSOTR(A, A.QLmin, A._SOTRmin, A.hE, nL, &written);
            if (s <= 0) noCurve(notes, "den minimalen Sauerstoffbedarf");
            if (written && A.QLmin > 0) A.SSOTRmin = Checked(Div(Div(A._SOTRmin, A.hE), A.QLmin) * 1000);
        });
        step(name + "5.2 (Luftmenge bei mittlerem Sauerstoffbedarf)", [&] {
            // Without a mean demand (its load case stopped) the air flow at
            // mean demand is not calculated either, rather than that of an
            // earlier input.
            if (!IsCalculated(A._SOTRavg)) {
                A.QLavg = std::numeric_limits<double>::quiet_NaN();
                A.SSOTRavg = std::numeric_limits<double>::quiet_NaN();
                return;
            }
            if (!(A._SOTRavg > 0)) return;
            bool written = false;
            const double s = AirFlowForSOTR(A, A.QLavg, A._SOTRavg, A.hE, nL, &written);
            if (s <= 0) noCurve(notes, "den mittleren Sauerstoffbedarf");
            if (written && A.QLavg > 0) A.SSOTRavg = Checked(Div(Div(A._SOTRavg, A.hE), A.QLavg) * 1000);
        });
        step(name + "5.3 (Luftmenge bei maximalem Sauerstoffbedarf)", [&] {
            if (!IsCalculated(A._SOTRmax)) {
                A._QLmax = std::numeric_limits<double>::quiet_NaN();
                return;
            }
            const double s = AirFlowForSOTR(A, A._QLmax, A._SOTRmax, A.hE, nL);
            if (s <= 0) noCurve(notes, "den maximalen Sauerstoffbedarf");
        });
    }

    double pa = 0;
    step(name + "6 (Ansaugdruck)", [&] {
        if (A.Pa == 0) A.Pa = kStandardPressure;
        pa = AltitudePressure(A.Pa, d.F.hGeo);
    });

    if (!(nL > 0)) return;

    A.QL = 0;
    A.Pk = 0;
    // Every selected blower counts, as every one is listed; one the
    // catalogue does not hold adds no air and no power.
    A.VCount = selected.recordCount();
    const int fID = selected.requireField("ID");
    const int fN = selected.requireField("n");
    const int fNmax = selected.requireField("nmax");
    const int fQLV = selected.requireField("QLV");
    const int fPkV = selected.requireField("PkV");
    const int cQ0 = catalogue.fieldIndex("Q0");
    const int cQv = catalogue.fieldIndex("Qv100");
    for (int row = 0; row < selected.recordCount(); ++row) {
        const std::int64_t id = selected.integerAt(row, fID);
        const int at = selected.isNullAt(row, fID) ? -1 : locateId(catalogue, id);
        if (at < 0 || cQ0 < 0 || cQv < 0) {
            // Never computed with the values of another catalogue row: its
            // air flow and power are "not calculated".
            selected.setAt(row, fQLV, std::numeric_limits<double>::quiet_NaN());
            selected.setAt(row, fPkV, std::numeric_limits<double>::quiet_NaN());
            note(notes, {AerationNote::Kind::BlowerNotInCatalogue, -1, row, id,
                         blowerName(selected, row, id) +
                             " steht nicht im Gebläsekatalog und wurde nicht berechnet."});
            continue;
        }
        step(name + "7.2 (Betriebspunkt, " + blowerName(selected, row, id) + ")", [&] {
            const BlowerPoint bp =
                operatingPoint(A, nL, pa, catalogue.floatAt(at, cQ0), catalogue.floatAt(at, cQv),
                               static_cast<double>(selected.integerAt(row, fN)),
                               static_cast<double>(selected.integerAt(row, fNmax)));
            if (!bp.delivers)
                note(notes, {AerationNote::Kind::NoDelivery, -1, row, id,
                             blowerName(selected, row, id) +
                                 ": Der Spaltverlust übersteigt die Fördermenge (Drehzahl zu niedrig); "
                                 "das Gebläse zählt mit 0 m³/h und 0 kW."});
            A.QL = Checked(A.QL + bp.QN);
            A.Pk = Checked(A.Pk + bp.p);
            selected.setAt(row, fQLV, bp.QN);
            selected.setAt(row, fPkV, bp.p);
        });
    }

    step(name + "7.3 (vorhandener Sauerstoffeintrag)", [&] {
        A.QLmax = A.QL;
        A.dPmax = A.dP;
        A.SSOTRmax = AeratorSSOTR(A, Div(A.QLmax, nL));
        A.SOTRmax = Checked(A.QLmax / 1000 * A.SSOTRmax * A.hE);
    });
}

}  // namespace velmora
