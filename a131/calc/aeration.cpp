#include "a131/calc/aeration.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/calculation.h"
#include "core/load_case_stop.h"
#include "core/number_format.h"
#include "core/physics.h"
#include "core/table_store.h"
#include "core/text_util.h"
#include "core/topic_messages.h"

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
// 0 degC (K).
constexpr double kZeroCelsius = 273.15;

constexpr int kAirFlowPasses = 100;
constexpr double kAirFlowTolerance = 0.1;  // g/(m3*m)
constexpr int kBlowerPasses = 10;
constexpr double kBlowerTolerance = 2;     // hPa

constexpr double kNotCalculated = std::numeric_limits<double>::quiet_NaN();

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
    return "Lastfall " + name;
}

std::string blowerName(const TableReader& selected, int row, std::int64_t id)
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
    note(notes, {AerationNote::Kind::NoTransferCurve, -1, 0, std::move(text)});
}

// Normal air (m3/h at 0 degC, 1013.25 hPa, dry) of an air flow Q (m3/h) at
// the intake pressure pa (hPa), temperature Ta (degC) and humidity rF (%).
double normalAir(double Q, double pa, double Ta, double rF)
{
    const double dry = Checked(pa - VapourPressure(Ta) * rF / 100);
    return Div(Checked(Q * dry), Checked((Ta + kZeroCelsius) / kZeroCelsius * kStandardAirPressure));
}

// Step 7.2 for one selected blower: its operating point against the network
// with the air flow A.QL of the blowers before it.
struct BlowerPoint {
    double QN = 0;  // normal air, m3/h
    double p = 0;   // coupling power, kW
    // The blower delivers nothing even at the start pressure (its speed is
    // too low for its leakage): its air and power count with 0.
    bool delivers = true;
    // It delivers at the start pressure but nothing against the pressure the
    // network needs for its air: there is no operating point.
    bool lost = false;
};

BlowerPoint operatingPoint(TAData& A, double nL, double pa, double Q0, double Qv, double n, double nmax)
{
    const double dm = nmax > 0 ? Checked(kMachineLoss * Power(Div(n, nmax), 2.0)) : kMachineLoss;
    A.dP = Checked(kHydrostatic * A.hE + kStartMargin);
    double QN = 0;
    bool deliversAtStart = false;
    for (int pass = 0; pass < kBlowerPasses; ++pass) {
        const double Q = Checked(BlowerAirFlow(Q0, Qv, A.dP, pa, A.Ta, A.rF / 100, n) * 60);
        QN = normalAir(Q, pa, A.Ta, A.rF);
        if (pass == 0) deliversAtStart = QN > 0;
        else if (deliversAtStart && !(QN > 0)) return {0, 0, true, true};
        // A blower whose leakage exceeds its delivery adds no air to the network.
        const double q = Div(Checked(A.QL + std::max(QN, 0.0)), nL);
        const double previous = A.dP;
        A.dP = Checked(AeratorPressureLoss(A, q) + kHydrostatic * A.hE + PipePressureLoss(A, q) + dm);
        if (std::fabs(A.dP - previous) < kBlowerTolerance) break;
    }
    if (QN < 0) return {0, 0, false, false};
    return {QN, BlowerPower(A.dP, Checked(n * Q0 / 1000)), true, false};
}

void markCasesNotCalculated(TData& d)
{
    for (int k : kAerationCases) {
        d.L[k].cs = kNotCalculated;
        d.L[k]._SOTR = kNotCalculated;
    }
}

void markRecordNotCalculated(TAData& A)
{
    for (double TAData::*f : {&TAData::_SOTRmax, &TAData::_SOTRmin, &TAData::_SOTRavg, &TAData::Tw, &TAData::Pa,
                              &TAData::nBelMin, &TAData::QLmin, &TAData::QLavg, &TAData::_QLmax, &TAData::QLmax,
                              &TAData::QL, &TAData::SOTRmin, &TAData::SOTRmax, &TAData::SSOTRmin, &TAData::SSOTRavg,
                              &TAData::SSOTRmax, &TAData::dP, &TAData::dPmax, &TAData::Pk})
        A.*f = kNotCalculated;
}

void markBlowersNotCalculated(TAData& A, MemTable& selected)
{
    const int fQLV = selected.requireField("QLV");
    const int fPkV = selected.requireField("PkV");
    for (int row = 0; row < selected.recordCount(); ++row) {
        selected.setAt(row, fQLV, kNotCalculated);
        selected.setAt(row, fPkV, kNotCalculated);
    }
    // The count of the list is no result: every selected blower is listed.
    A.VCount = static_cast<double>(selected.recordCount());
}

}  // namespace

AerationStop::AerationStop(std::string step, std::string cause)
    : std::runtime_error(step + ": " + cause), step_(std::move(step)), cause_(std::move(cause))
{
}

AerationStop::AerationStop(const ArithmeticError& fault, std::string step)
    : AerationStop(std::move(step), ArithmeticFaultText(fault.kind()))
{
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

void CalcRequiredSOTR(TData& d)
{
    const TAData& A = d.A;
    const TParam& P = d.P;
    markCasesNotCalculated(d);
    const std::string first = "Schritt 1 des erforderlichen Sauerstoffeintrags (Sättigung bei 20 °C, Tiefenfaktor)";
    // The diffusers blow in at a depth: without one there is no transfer to
    // design for (and the air flows would divide by it).
    if (!(A.hE > 0)) throw AerationStop(first, "Einblastiefe nicht größer als 0");
    double Cs20 = 0, fd = 0;
    step(first, [&] {
        Cs20 = OxygenSaturation(20);
        fd = Checked(1 + A.hE * P.fhD / 10.35);
    });
    for (int k : kAerationCases) {
        TLData& L = d.L[k];
        if (!active(L)) continue;
        const std::string name = "Schritt 2 des erforderlichen Sauerstoffeintrags (" + caseName(d, k) + ")";
        // A case whose calculation stopped before its oxygen demand has no
        // demand to supply; the largest demand of the others would not be
        // the plant's.
        if (!IsCalculated(L.OVh)) throw AerationStop(name, "Sauerstoffbedarf des Lastfalls nicht berechnet");
        if (!(L.Alpha > 0)) throw AerationStop(name, "Alpha-Wert nicht größer als 0");
        // 0 stands for the standard pressure; a pressure below 0 is none.
        if (!(L.Pamb >= 0))
            throw AerationStop(name, IsCalculated(L.Pamb) ? "Luftdruck kleiner als 0" : "Luftdruck fehlt");
        step(name, [&] {
            const double fAlpha = Checked(1 + 0.08 * L.TDS / 1000);
            const double fs = Checked(1 - 0.01 * L.TDS / 1000);
            const double fp = Div(AerationAirPressure(L.Pamb, d.F.hGeo), kStandardAirPressure);
            const double cs = Checked(OxygenSaturation(L.T) * fd * fp * fs);
            // Water saturated at or below the operating oxygen takes no more.
            if (!(cs > L.cx))
                throw AerationStop(name, "Sauerstoffkonzentration im Betrieb (cx) nicht unter der Sättigung (cs)");
            L.cs = cs;
            L._SOTR = Div(Checked(L.OVh * fd * Cs20),
                          Checked(Power(P.fTheta, Checked(L.T - 20)) * L.Alpha * fAlpha * (L.cs - L.cx)));
        });
    }
}

void CalcAeration(TData& d, MemTable& selected, const TableReader& catalogue, AerationNotes* notes)
{
    TAData& A = d.A;
    markRecordNotCalculated(A);
    markBlowersNotCalculated(A, selected);

    double nL = 0;
    bool anyCase = false;

    const std::string first = "Schritt 1 (Belüftergröße)";
    if (!(A.nBel > 0)) throw AerationStop(first, "keine Belüfter (Anzahl Belüfter nicht größer als 0)");
    if (!(A.lBel > 0)) throw AerationStop(first, "Belüftergröße nicht größer als 0");
    step(first, [&] { nL = Checked(A.nBel * A.lBel); });

    const std::string extremes = "Schritt 2 (Extremwerte des erforderlichen Sauerstoffeintrags)";
    step(extremes, [&] {
        A._SOTRmax = 0;
        A._SOTRmin = std::numeric_limits<double>::max();
        A._SOTRavg = -1;
        for (int k : kAerationCases) {
            const TLData& L = d.L[k];
            if (!active(L)) continue;
            if (!IsCalculated(L._SOTR))
                throw AerationStop(extremes, "erforderlicher Sauerstoffeintrag von " + caseName(d, k) + " nicht berechnet");
            anyCase = true;
            if (k == LoadCase::MittlSauerstoff) A._SOTRavg = L._SOTR;
            if (L._SOTR > A._SOTRmax) {
                A._SOTRmax = L._SOTR;
                A.Tw = L.T;
                A.Pa = L.Pamb;
            }
            if (L._SOTR < A._SOTRmin) A._SOTRmin = L._SOTR;
        }
        // The start values are no demand: without the cases they stand for
        // there is none, and no aerator count or air flow is designed for it.
        if (!anyCase) A._SOTRmax = A._SOTRmin = kNotCalculated;
        if (!active(d.L[LoadCase::MittlSauerstoff])) A._SOTRavg = kNotCalculated;
    });

    step("Schritt 3 (kleinste Belüfterzahl)", [&] {
        if (!anyCase) return;
        const double s = Checked(A.hE * A.SSOTR100 * A.qBelMax * A.lBel);
        if (!(s > 0)) return;
        const double n = Div(Checked(A._SOTRmax * 1000), s);
        // A count beyond the whole numbers is none: the demand is too large.
        if (!(std::fabs(n) < 9.2e18)) throw ArithmeticError(ArithmeticError::Kind::Overflow, "arithmetic overflow");
        A.nBelMin = static_cast<double>(Round(n));
    });

    step("Schritt 4 (minimale Belüfterbeaufschlagung)", [&] {
        A.QLmin = Checked(A.qBelMin * nL);
        A.SOTRmin = Checked(A.QLmin * A.hE * A.SSOTR0 / 1000);
        A.SSOTRmin = A.SSOTR0;
    });

    // Without an active aeration case _SOTRmin still holds its start value:
    // there is no minimum demand to supply.
    step("Schritt 5.1 (Luftmenge bei minimalem Sauerstoffbedarf)", [&] {
        if (!anyCase || !(A.SOTRmin < A._SOTRmin)) return;
        bool written = false;
        const double s = AirFlowForSOTR(A, A.QLmin, A._SOTRmin, A.hE, nL, &written);
        if (s <= 0) noCurve(notes, "den minimalen Sauerstoffbedarf");
        if (written && A.QLmin > 0) A.SSOTRmin = Checked(Div(Div(A._SOTRmin, A.hE), A.QLmin) * 1000);
    });
    step("Schritt 5.2 (Luftmenge bei mittlerem Sauerstoffbedarf)", [&] {
        if (!(A._SOTRavg > 0)) return;
        bool written = false;
        double QL = 0;
        const double s = AirFlowForSOTR(A, QL, A._SOTRavg, A.hE, nL, &written);
        if (s <= 0) noCurve(notes, "den mittleren Sauerstoffbedarf");
        if (!written) return;
        A.QLavg = QL;
        if (QL > 0) A.SSOTRavg = Checked(Div(Div(A._SOTRavg, A.hE), QL) * 1000);
    });
    step("Schritt 5.3 (Luftmenge bei maximalem Sauerstoffbedarf)", [&] {
        if (!anyCase) return;
        const double s = AirFlowForSOTR(A, A._QLmax, A._SOTRmax, A.hE, nL);
        if (s <= 0) noCurve(notes, "den maximalen Sauerstoffbedarf");
    });

    double pa = 0;
    step("Schritt 6 (Ansaugdruck)", [&] {
        // Without a demand to design for, the blowers take air at the
        // standard pressure; so do they for a case whose pressure is 0.
        A.Pa = IsCalculated(A.Pa) ? AerationBasePressure(A.Pa) : kStandardAirPressure;
        pa = AltitudePressure(A.Pa, d.F.hGeo);
    });

    A.QL = 0;
    A.Pk = 0;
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
            // air flow and power stay "not calculated".
            note(notes, {AerationNote::Kind::BlowerNotInCatalogue, row, id,
                         blowerName(selected, row, id) + " steht nicht im Gebläsekatalog und wurde nicht berechnet."});
            continue;
        }
        const std::string name = "Schritt 7.2 (Betriebspunkt von " + blowerName(selected, row, id) + ")";
        step(name, [&] {
            const BlowerPoint bp =
                operatingPoint(A, nL, pa, catalogue.floatAt(at, cQ0), catalogue.floatAt(at, cQv),
                               static_cast<double>(selected.integerAt(row, fN)),
                               static_cast<double>(selected.integerAt(row, fNmax)));
            if (bp.lost)
                throw AerationStop(name, "kein Betriebspunkt: gegen den Druck, den Belüfter und Rohrleitung bei "
                                         "seiner Luftmenge verlangen, fördert das Gebläse keine Luft");
            if (!bp.delivers)
                note(notes, {AerationNote::Kind::NoDelivery, row, id,
                             blowerName(selected, row, id) +
                                 ": Der Spaltverlust übersteigt die Fördermenge (Drehzahl zu niedrig); "
                                 "das Gebläse zählt mit 0 m³/h und 0 kW."});
            A.QL = Checked(A.QL + bp.QN);
            A.Pk = Checked(A.Pk + bp.p);
            selected.setAt(row, fQLV, bp.QN);
            selected.setAt(row, fPkV, bp.p);
        });
    }

    step("Schritt 7.3 (vorhandener Sauerstoffeintrag)", [&] {
        A.QLmax = A.QL;
        A.dPmax = A.dP;
        A.SSOTRmax = AeratorSSOTR(A, Div(A.QLmax, nL));
        A.SOTRmax = Checked(A.QLmax / 1000 * A.SSOTRmax * A.hE);
    });
}

double MinimumLoadingAirFlow(const TAData& A)
{
    if (!IsCalculated(A.SOTRmin)) return kNotCalculated;
    return A.qBelMin * A.nBel * A.lBel;
}

bool AerationIncluded(const TData& d) { return hasBit(d.F.Modus, ModusBits::BL); }

void ClearAerationResults(TData& d, MemTable& selected)
{
    markCasesNotCalculated(d);
    markRecordNotCalculated(d.A);
    markBlowersNotCalculated(d.A, selected);
}

AerationRun CalculateAeration(TData& d, MemTable& selected, const TableReader& catalogue, AerationNotes* notes)
{
    ClearAerationResults(d, selected);
    if (!AerationIncluded(d)) return {};
    // Aerators are counted whole: the record holds, and the calculation uses,
    // the count the page and the reports show ("####0", halves away from zero).
    d.A.nBel = roundFixed(d.A.nBel, 0);
    try {
        // Air flows from a required transfer that stopped halfway would mix
        // two inputs: the calculation ends at the first stop.
        CalcRequiredSOTR(d);
        CalcAeration(d, selected, catalogue, notes);
    } catch (const AerationStop& e) {
        ClearAerationResults(d, selected);
        return {e.step(), e.cause()};
    }
    return {};
}

AerationRun LastAerationRun(const TData& d, const MemTable& selected, const TableReader& catalogue)
{
    if (!AerationIncluded(d)) return {};
    TData copy = d;
    MemTable blowers = selected;
    return CalculateAeration(copy, blowers, catalogue);
}

std::string AerationStopText(const AerationRun& run)
{
    if (!run.Stopped()) return {};
    return "Belüftung: Berechnung bei " + run.step + " abgebrochen \u2013 " + run.cause;
}

std::function<std::string(const TData&)> AerationStopLineOf(const MemTable& selected, const TableReader& catalogue)
{
    return [&selected, &catalogue](const TData& d) { return AerationStopText(LastAerationRun(d, selected, catalogue)); };
}

std::string AerationStopMessage(std::string_view keys, const TData& d, const MemTable& selected,
                                const TableReader& catalogue)
{
    if (!TopicKeysAsk(keys, "OV")) return {};
    const std::string stop = AerationStopText(LastAerationRun(d, selected, catalogue));
    return stop.empty() ? std::string() : RedMessage(htmlEscaped(stop));
}

}  // namespace velmora
