#include "core/views.h"

#include "core/view_captions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "core/checked_math.h"
#include "core/clarifier.h"
#include "core/load_case_stop.h"
#include "core/physics.h"
#include "core/text_util.h"

namespace velmora {

namespace {

// --- value conversions ------------------------------------------------------

double num(const FieldValue& v) { return valueAsDouble(v); }
std::int64_t whole(const FieldValue& v) { return valueAsInteger(v); }

std::uint8_t low8(const FieldValue& v) { return static_cast<std::uint8_t>(whole(v) & 0xFF); }

std::string text(const FieldValue& v) { return valueAsText(v); }

FieldValue bit(std::uint32_t value, std::uint32_t mask) { return std::int64_t{(value & mask) ? 1 : 0}; }

constexpr FieldType kText = FieldType::String;
constexpr FieldType kInt = FieldType::Integer;
constexpr FieldType kSmall = FieldType::SmallInt;
constexpr FieldType kFloat = FieldType::Float;
constexpr FieldType kDate = FieldType::Date;

constexpr auto kF = &TData::F;
constexpr auto kN = &TData::N;
constexpr auto kE = &TData::E;
constexpr auto kR = &TData::R;
constexpr auto kA = &TData::A;
constexpr auto kP = &TData::P;

// --- getters and setters by member ------------------------------------------
// Part: a sub-record of TData (F, N, E, R, A, P); Field: a member of it.

template <auto Part, auto Field>
FieldValue getNum(const TData& d, const ViewFillContext&)
{
    return static_cast<double>((d.*Part).*Field);
}
template <auto Part, auto Field>
void putNum(TData& d, int, const FieldValue& v)
{
    (d.*Part).*Field = num(v);
}
template <auto Part, auto Field>
FieldValue getByte(const TData& d, const ViewFillContext&)
{
    return static_cast<std::int64_t>((d.*Part).*Field);
}
template <auto Part, auto Field>
void putByte(TData& d, int, const FieldValue& v)
{
    (d.*Part).*Field = low8(v);
}
template <auto Part, auto Field>
FieldValue getText(const TData& d, const ViewFillContext&)
{
    return ((d.*Part).*Field).get();
}
template <auto Part, auto Field>
void putText(TData& d, int, const FieldValue& v)
{
    ((d.*Part).*Field).set(text(v));
}

// Load case of the record being filled / taken back.
template <auto Field>
FieldValue getL(const TData& d, const ViewFillContext& c)
{
    return static_cast<double>(d.L[c.loadCase].*Field);
}
template <auto Field>
void putL(TData& d, int k, const FieldValue& v)
{
    d.L[k].*Field = num(v);
}

// Row makers for the common float rows.
template <auto Part, auto Field>
constexpr ViewField both(const char* name)  // filled and taken back
{
    return {name, kFloat, 0, &getNum<Part, Field>, &putNum<Part, Field>};
}
template <auto Part, auto Field>
constexpr ViewField shown(const char* name)  // filled only
{
    return {name, kFloat, 0, &getNum<Part, Field>, nullptr};
}
template <auto Field>
constexpr ViewField bothL(const char* name)
{
    return {name, kFloat, 0, &getL<Field>, &putL<Field>};
}
template <auto Field>
constexpr ViewField shownL(const char* name)
{
    return {name, kFloat, 0, &getL<Field>, nullptr};
}
constexpr ViewField empty(const char* name, FieldType type, int size = 0)  // never filled
{
    return {name, type, size, nullptr, nullptr};
}

FieldValue constText(const char* s) { return std::string(s); }

FieldValue notCalculated() { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

// ---------------------------------------------------------------------------
// Plant view d: plant record F unless the row names N (clarifier), R
// (scraper) or E (inlet structure).
// ---------------------------------------------------------------------------
const std::vector<ViewField>& plantViewFields()
{
    static const std::vector<ViewField> fields = {
        {"Program", kText, 20, [](const TData&, const ViewFillContext&) { return constText("Velmora"); }, nullptr},
        {"Version", kText, 20, [](const TData&, const ViewFillContext&) { return constText("Version 3.03"); }, nullptr},
        empty("File", kText, 20),
        {"Projekt", kText, 255, &getText<kF, &TFData::Projekt>, &putText<kF, &TFData::Projekt>},
        {"Bearbeiter", kText, 80, &getText<kF, &TFData::Bearbeiter>, &putText<kF, &TFData::Bearbeiter>},
        {"Datum", kDate, 0,
         // Day 0 is the record's "no date" (it would print as 30.12.1899): the field stays empty,
         // which prints nothing and goes back into the record as 0.
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             const double day = std::trunc(d.F.Datum);
             if (!std::isfinite(day) || day == 0) return FieldValue{};
             return day;
         },
         [](TData& d, int, const FieldValue& v) { d.F.Datum = num(v); }},
        empty("ID", kInt),
        {"PATH", kText, 20, [](const TData&, const ViewFillContext& c) -> FieldValue { return std::string(c.templPath); },
         nullptr},
        {"Modus", kInt, 0, &getByte<kF, &TFData::Modus>, nullptr},
        empty("BM", kInt),
        {"RZ", kInt, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return std::int64_t{rzGoal(d.F.RZ)}; },
         [](TData& d, int, const FieldValue& v) { d.F.RZ = static_cast<std::uint8_t>(d.F.RZ + (whole(v) & 15)); }},
        {"RZIEL", kText, 40,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return treatmentGoalText(d.F.RZ); }, nullptr},
        both<kF, &TFData::BDCCSBZ>("BDCCSBZ"),
        {"GE", kInt, 0, &getByte<kF, &TFData::GE>, nullptr},
        {"VE", kInt, 0, &getByte<kF, &TFData::VE>, &putByte<kF, &TFData::VE>},
        {"DN", kSmall, 0, [](const TData& d, const ViewFillContext&) { return bit(d.F.RZ, RZBits::DN); },
         [](TData& d, int, const FieldValue& v) { d.F.RZ = static_cast<std::uint8_t>(d.F.RZ + 16 * whole(v)); }},
        {"FS", kSmall, 0, [](const TData& d, const ViewFillContext&) { return bit(d.F.RZ, RZBits::FS); },
         [](TData& d, int, const FieldValue& v) { d.F.RZ = static_cast<std::uint8_t>(d.F.RZ + 64 * whole(v)); }},
        {"VK", kSmall, 0, [](const TData& d, const ViewFillContext&) { return bit(d.F.VE, VEBits::VK); }, nullptr},
        {"MB", kSmall, 0, [](const TData& d, const ViewFillContext&) { return bit(d.F.VE, VEBits::MB); }, nullptr},
        {"AS", kSmall, 0, [](const TData& d, const ViewFillContext&) { return bit(d.F.VE, VEBits::AS); }, nullptr},
        {"NS", kSmall, 0, [](const TData& d, const ViewFillContext&) { return bit(d.F.VE, VEBits::NS); }, nullptr},
        {"FT", kInt, 0, &getByte<kF, &TFData::FT>, &putByte<kF, &TFData::FT>},
        {"FTYP", kText, 40,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             bool other = false;
             std::string s = precipitantText(d.F.FT, &other);
             return other ? FieldValue{} : FieldValue{s};
         },
         nullptr},
        empty("CT", kInt),
        empty("CTYP", kText, 20),
        {"NT", kInt, 0, &getByte<kN, &TNData::NT>, &putByte<kN, &TNData::NT>},
        {"NTYP", kText, 40,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             bool other = false;
             std::string s = clarifierTypeText(d.N.NT, &other);
             return other ? FieldValue{} : FieldValue{s};
         },
         nullptr},
        {"RT", kInt, 0, &getByte<kR, &TRData::RT>, &putByte<kR, &TRData::RT>},
        {"RTYP", kText, 40,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             bool other = false;
             std::string s = scraperTypeText(d.R.RT, &other);
             return other ? FieldValue{} : FieldValue{s};
         },
         nullptr},
        // A flow factor that was not calculated has no class: the class
        // stays empty and the text reads "-".
        {"ST", kInt, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             const int st = flowDirectionClass(d.N.kFlow);
             return st == 0 ? FieldValue{} : FieldValue{std::int64_t{st}};
         },
         nullptr},
        {"STYP", kText, 40,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             const int st = flowDirectionClass(d.N.kFlow);
             return st == 0 ? std::string("-") : flowDirectionText(st);
         },
         nullptr},
        shown<kN, &TNData::QSR>("Qsr"),
        {"_QSR", kFloat, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             // Return sludge flow that carries the solids balance of the clarifier.
             if (!(d.N.TSBS > 0)) return {};
             return (d.N.QRS * d.N.TSRS - d.N.Qk * d.N.TSZN) / d.N.TSBS;
         },
         nullptr},
        shown<kF, &TFData::_TSBB>("_TSBB"),
        shown<kF, &TFData::_TSAB>("_TSBA"),
        shown<kF, &TFData::_TTS>("_TTS"),
        shown<kF, &TFData::_TTSa>("_TTSa"),
        shown<kF, &TFData::_PF>("_SF"),
        both<kF, &TFData::VBB>("VBB"),
        shown<kF, &TFData::_VBB>("_VBB"),
        both<kF, &TFData::nKask>("nKask"),
        both<kF, &TFData::VAB>("VMB"),
        both<kF, &TFData::VAS>("VAS"),
        empty("HE", kFloat),
        both<kN, &TNData::QNB>("QM"),
        shown<kN, &TNData::QNB>("QZN"),
        both<kN, &TNData::a>("a"),
        both<kN, &TNData::ANB>("ANB"),
        shown<kN, &TNData::ANBEFF>("ANBEFF"),
        shown<kN, &TNData::_ANB>("_ANB"),
        both<kN, &TNData::VNB>("VNB"),
        shown<kN, &TNData::qA>("qA"),
        shown<kN, &TNData::_qA>("_qA"),
        shown<kN, &TNData::qSV>("qSV"),
        shown<kN, &TNData::_qSV>("_qSV"),
        both<kN, &TNData::ISV>("ISV"),
        both<kN, &TNData::tE>("tE"),
        both<kN, &TNData::RV>("RV"),
        empty("_RV", kFloat),
        shown<kN, &TNData::TSRS>("TSRS"),
        shown<kN, &TNData::TSBS>("TSBS"),
        both<kN, &TNData::R2B>("R2B"),
        both<kN, &TNData::TSZN>("TSZN"),
        shown<kN, &TNData::_TSZN>("_TSZN"),
        shown<kN, &TNData::Qk>("Qk"),
        shown<kN, &TNData::QRS>("QRS"),
        shown<kN, &TNData::H1>("H1"),
        shown<kN, &TNData::H23>("H2"),
        shown<kN, &TNData::H23>("H23"),
        empty("H3", kFloat),
        shown<kN, &TNData::H4>("H4"),
        both<kN, &TNData::HNB>("HNB"),
        shown<kN, &TNData::_HNB>("_HNB"),
        both<kN, &TNData::hvNB>("HVNB"),
        both<kN, &TNData::HEinl>("HEinl"),
        both<kN, &TNData::dNB>("dNB"),
        shown<kN, &TNData::_dNB>("_dNB"),
        shown<kN, &TNData::dEB>("dMB"),
        both<kN, &TNData::bNB>("bNB"),
        both<kN, &TNData::lNB>("lNB"),
        shown<kN, &TNData::_lNB>("_lNB"),
        both<kN, &TNData::dSNB>("dSNB"),
        both<kN, &TNData::xNB>("xNB"),
        both<kR, &TRData::aR>("aR"),
        both<kR, &TRData::fSR>("fSR"),
        both<kR, &TRData::bSR>("bSR"),
        both<kR, &TRData::hSR>("hSR"),
        both<kR, &TRData::tSR>("tSR"),
        both<kR, &TRData::tS>("tS"),
        both<kR, &TRData::lB>("lB"),
        both<kR, &TRData::lW>("lW"),
        both<kR, &TRData::lSR>("lSR"),
        both<kR, &TRData::vSR>("vSR"),
        both<kR, &TRData::vF>("vF"),
        both<kN, &TNData::nTR>("nTr"),
        both<kE, &TEData::VEB>("VEB"),
        both<kE, &TEData::hsEB>("hsEB"),
        both<kE, &TEData::Azd>("AZD"),
        both<kE, &TEData::vzd>("vZD"),
        both<kE, &TEData::taEB>("tAEB"),
        both<kE, &TEData::PEB>("PEB"),
        both<kE, &TEData::GEB>("GEB"),
        both<kE, &TEData::FrD>("FrD"),
        // The line that names why the clarifier calculation stopped before
        // its results; empty when it ran.
        {"NBAbbruch", kText, 255,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return ClarifierStopText(d); }, nullptr},
        // 1 when it stopped, else 0 (a text field has no value in a condition).
        {"NBAbgebrochen", kSmall, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             return std::int64_t{ClarifierStopText(d).empty() ? 0 : 1};
         },
         nullptr},
        // 1 when no tank volume is given: the sludge ages, masses and process
        // factors of the load cases are then those at the design sludge age.
        {"KeinBecken", kSmall, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return std::int64_t{d.F.VBB > 0 ? 0 : 1}; },
         nullptr},
        // Inputs of the inlet structure that its results are worked out
        // from: the water temperature (density and viscosity behind GEB and
        // FrD) and the usable length of the inlet slit in percent (the
        // outlet width behind FrD).  Taken back like the other inputs.
        both<kE, &TEData::TEB>("TEB"),
        both<kN, &TNData::lSEB>("lSEB"),
        // Why the clarifier's surface, volume or depths have no value though
        // the record holds numbers for them (ClarifierGeometryFault): 0 none,
        // 1 no surface (round or funnel basin not wider than its inlet
        // structure), 2 no funnel (hopper wider than the basin).
        {"NBGeoGrund", kSmall, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             return std::int64_t{static_cast<int>(ClarifierGeometryFaultOf(d))};
         },
         nullptr},
        // That reason in words; empty for 0.
        {"NBGeoText", kText, 80,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return ClarifierGeometryFaultText(d); }, nullptr},
    };
    return fields;
}

// ---------------------------------------------------------------------------
// Load-case view dL: record k is load case k.  The record of an inactive load
// case holds only Aktiv (see fillViews).
// ---------------------------------------------------------------------------
namespace {

// How the last calculation of the view's load case ended, as far as the
// design uses the case: a case not in use (an aeration case without the
// aeration) names no stop.
TLoadCaseRun lastRun(const TData& d, const ViewFillContext& c)
{
    if (!LoadCaseInUse(d, c.loadCase)) return {};
    return c.run ? *c.run : LastLoadCaseRun(d, c.loadCase);
}

}  // namespace

const std::vector<ViewField>& loadCaseViewFields()
{
    static const std::vector<ViewField> fields = {
        {"Bezeichn", kText, 80,
         [](const TData& d, const ViewFillContext& c) -> FieldValue { return d.L[c.loadCase].Bezeichn.get(); },
         [](TData& d, int k, const FieldValue& v) { d.L[k].Bezeichn.set(text(v)); }},
        {"Text", kText, 80,
         [](const TData& d, const ViewFillContext& c) -> FieldValue { return d.L[c.loadCase].Text.get(); }, nullptr},
        empty("Status", kSmall),
        {"Aktiv", kInt, 0,
         [](const TData& d, const ViewFillContext& c) { return bit(d.L[c.loadCase].Flags, FlagsBits::Aktiv); },
         nullptr},
        {"LNR", kSmall, 0, [](const TData&, const ViewFillContext& c) -> FieldValue { return std::int64_t{c.lnr}; },
         nullptr},
        empty("ID", kInt),
        bothL<&TLData::QD>("QD"),
        bothL<&TLData::QT>("QT"),
        bothL<&TLData::CCSBzb>("CCSBzb"),
        bothL<&TLData::SCSBzb>("SCSBzb"),
        bothL<&TLData::SCSBizb>("SCSBizb"),
        shownL<&TLData::XCSBzb>("XCSBzb"),
        bothL<&TLData::XCSBizb>("XCSBizb"),
        bothL<&TLData::SCSBazb>("SCSBazb"),
        bothL<&TLData::XCSBazb>("XCSBazb"),
        bothL<&TLData::SCSBdos>("SCSBdos"),
        // The record holds no BOD of the inflow; the field shows the total COD.
        shownL<&TLData::CCSBzb>("CBSBzb"),
        bothL<&TLData::XTSzb>("XTSzb"),
        bothL<&TLData::XTSizb>("XTSizb"),
        bothL<&TLData::CTKNzb>("CTKNzb"),
        bothL<&TLData::SNH4zb>("SNH4zb"),
        bothL<&TLData::SNO3zb>("SNO3zb"),
        bothL<&TLData::CPzb>("CPzb"),
        bothL<&TLData::SKSzb>("SKSzb"),
        shownL<&TLData::SNH4an>("SNH4an"),
        shownL<&TLData::SNO3an>("SNO3an"),
        shownL<&TLData::_SNO3an>("_SNO3an"),
        shownL<&TLData::SorgNan>("SorgNan"),
        shownL<&TLData::SPO4an>("SPO4an"),
        shownL<&TLData::_SPO4an>("_SPO4an"),
        shownL<&TLData::SKSan>("SKSan"),
        shownL<&TLData::XNBM>("XNBM"),
        shownL<&TLData::SNH4n0>("SNH4n0"),
        shownL<&TLData::SNH4n>("SNH4n"),
        shownL<&TLData::SNO3d0>("SNO3d0"),
        shownL<&TLData::SNO3dmax>("SNO3dmax"),
        shownL<&TLData::SNO3d>("SNO3d"),
        {"EC", kSmall, 0, [](const TData& d, const ViewFillContext& c) { return bit(d.L[c.loadCase].DV, DVBits::EC); },
         [](TData& d, int k, const FieldValue& v) {
             d.L[k].DV = static_cast<std::uint8_t>(d.L[k].DV + 128 * (whole(v) & 1));
         }},
        {"RM", kSmall, 0, [](const TData& d, const ViewFillContext& c) { return bit(d.L[c.loadCase].DV, DVBits::RM); },
         [](TData& d, int k, const FieldValue& v) {
             d.L[k].DV = static_cast<std::uint8_t>(d.L[k].DV + 64 * (whole(v) & 1));
         }},
        shownL<&TLData::XCSBBM>("XCSBBM"),
        shownL<&TLData::XCSBIBM>("XCSBIBM"),
        shownL<&TLData::XPBM>("XPBM"),
        shownL<&TLData::XPBIOP>("XPBIOP"),
        shownL<&TLData::XPF>("XPF"),
        shownL<&TLData::FM>("FM"),
        shownL<&TLData::Beta>("Beta"),
        bothL<&TLData::TSBB>("TSBB"),
        bothL<&TLData::TSAB>("TSAB"),
        bothL<&TLData::T>("T"),
        bothL<&TLData::TTS>("TTS"),
        bothL<&TLData::TTSa>("TTSa"),
        bothL<&TLData::PF>("PF"),
        shownL<&TLData::MH>("MH"),
        shownL<&TLData::MX>("MX"),
        shownL<&TLData::MI>("MI"),
        shownL<&TLData::MP>("MP"),
        shownL<&TLData::MF>("MF"),
        empty("VBBges", kFloat),
        bothL<&TLData::VdV>("VdV"),
        {"DV", kInt, 0,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return std::int64_t{dvProcess(d.L[c.loadCase].DV)};
         },
         [](TData& d, int k, const FieldValue& v) {
             d.L[k].DV = static_cast<std::uint8_t>(d.L[k].DV + (whole(v) & 15));
         }},
        {"DVERF", kText, 40,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return denitrificationText(d.L[c.loadCase].DV);
         },
         nullptr},
        shownL<&TLData::RF>("RF"),
        shownL<&TLData::_RF>("_RF"),
        shownL<&TLData::tT>("tT"),
        shownL<&TLData::_tT>("_tT"),
        shownL<&TLData::QKask>("QKask"),
        shownL<&TLData::_QKask>("_QKask"),
        // Why the recirculation, the inflow share of the last cascade stage
        // and the cycle time of the case show a dash instead of a number
        // (NoValueCause: 1 none needed, 2 nitrate target too low, 3 nitrate
        // left too low, 4 no tank, 5 no peak inflow); 0 where they show a
        // number or "-" (not calculated) or belong to another process.
        {"_RFGrund", kSmall, 0,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return std::int64_t{static_cast<int>(RecirculationNoValueCause(d, c.loadCase))};
         },
         nullptr},
        {"_QKaskGrund", kSmall, 0,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return std::int64_t{static_cast<int>(CascadeShareNoValueCause(d, c.loadCase))};
         },
         nullptr},
        {"_tTGrund", kSmall, 0,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return std::int64_t{static_cast<int>(CycleTimeNoValueCause(d, c.loadCase))};
         },
         nullptr},
        bothL<&TLData::fC>("fC"),
        bothL<&TLData::fN>("fN"),
        shownL<&TLData::cs>("cs"),
        bothL<&TLData::cx>("cx"),
        shownL<&TLData::OVc>("OVc"),
        shownL<&TLData::OVn>("OVn"),
        shownL<&TLData::OVd>("OVd"),
        shownL<&TLData::OVh>("OVh"),
        shownL<&TLData::fZ>("fZ"),
        shownL<&TLData::fVBB>("fVBB"),
        shownL<&TLData::Alpha>("Alpha"),
        shownL<&TLData::TDS>("TDS"),
        shownL<&TLData::SOTR>("SOTR"),
        shownL<&TLData::_SOTR>("_SOTR"),
        empty("SSOTR", kFloat),
        empty("SAE", kFloat),
        empty("QL", kFloat),
        shownL<&TLData::Tamb>("Tamb"),
        shownL<&TLData::Pamb>("Pamb"),
        shownL<&TLData::rFamb>("rFamb"),
        // The air pressure (hPa) at the plant's altitude that the aeration
        // uses for an active aeration case: its sea-level pressure, 0 for the
        // standard pressure, corrected to the altitude.  Not calculated for
        // other cases, without the aeration in the design and for a pressure
        // below 0 (the aeration stops there).
        {"PambAnlage", kFloat, 0,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             const TLData& L = d.L[c.loadCase];
             const bool aerationCase = c.loadCase == LoadCase::MaxSauerstoff ||
                                       c.loadCase == LoadCase::MittlSauerstoff ||
                                       c.loadCase == LoadCase::MinSauerstoff ||
                                       c.loadCase == LoadCase::SonderBelueftung;
             if (!aerationCase || !LoadCaseInUse(d, c.loadCase) || !hasBit(d.F.Modus, ModusBits::BL) ||
                 !(L.Pamb >= 0))
                 return notCalculated();
             try {
                 return AerationAirPressure(L.Pamb, d.F.hGeo);
             } catch (const ArithmeticError&) {
                 return notCalculated();
             }
         },
         nullptr},
        // The line that names where the calculation of the load case stopped;
        // empty when the case was calculated to its end or is not in use.
        {"Abbruch", kText, 255,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return LoadCaseStopText(d, c.loadCase, lastRun(d, c));
         },
         nullptr},
        // The number of that step, 0 when the case was calculated to its end
        // or is not in use:
        // templates test it, as a text field has no value in a condition.
        {"AbbruchSchritt", kSmall, 0,
         [](const TData& d, const ViewFillContext& c) -> FieldValue {
             return std::int64_t{lastRun(d, c).StopStep};
         },
         nullptr},
    };
    return fields;
}

// ---------------------------------------------------------------------------
// Parameter view dP: parameter block P.
// ---------------------------------------------------------------------------
const std::vector<ViewField>& parameterViewFields()
{
    static const std::vector<ViewField> fields = {
        {"ParamBez", kText, 40, [](const TData&, const ViewFillContext&) { return constText(""); }, nullptr},
        both<kP, &TParam::aTh>("fTh"),
        both<kP, &TParam::aTa>("fTa"),
        both<kP, &TParam::aTd>("fTd"),
        both<kP, &TParam::Yh>("Yh"),
        both<kP, &TParam::Bh>("Bh"),
        both<kP, &TParam::Ya>("Ya"),
        both<kP, &TParam::Ba>("Ba"),
        both<kP, &TParam::MUEamax>("Mueamax"),
        both<kP, &TParam::kN>("kN"),
        empty("fOVd", kFloat),
        both<kP, &TParam::fP>("fP"),
        both<kP, &TParam::fI>("fI"),
        both<kP, &TParam::fDP>("fdP"),
        both<kP, &TParam::fBP>("fbP"),
        both<kP, &TParam::fKS>("fKS"),
        empty("fSI", kFloat),
        empty("fCT", kFloat),
        empty("fOT", kFloat),
        empty("fA", kFloat),
        empty("iB", kFloat),
        empty("iI", kFloat),
        empty("PB", kFloat),
        both<kP, &TParam::fXNBM>("fXNBM"),
        both<kP, &TParam::fXNi>("fXNi"),
        both<kP, &TParam::fXPBM>("fXPBM"),
        both<kP, &TParam::fXPBioP>("fXPBIOP"),
        both<kP, &TParam::fXPBioP_D>("fXPBIOPD"),
        both<kP, &TParam::fXPBioP_T>("fXPBIOPT"),
        both<kP, &TParam::fCSB>("fCSB"),
        both<kP, &TParam::fCSB_A>("fCSBA"),
        both<kP, &TParam::fCSB_B>("fCSBB"),
        both<kP, &TParam::fCSB_B_VK>("fCSBBVK"),
        both<kP, &TParam::fCSB_i>("fCSBi"),
        both<kP, &TParam::fCSB_oTS>("fCSBoTS"),
        both<kP, &TParam::fTheta>("fTheta"),
        both<kP, &TParam::fBeta>("fBeta"),
        both<kP, &TParam::fhD>("fhd"),
        both<kP, &TParam::YhXc>("Yhx"),
    };
    return fields;
}

// ---------------------------------------------------------------------------
// Aeration view dX: aeration record A unless the row names F.
// ---------------------------------------------------------------------------
namespace {

// The chosen aerator's type and units: the catalogue's when it was asked,
// else those BelForm names as a form code.
AeratorKindTexts aeratorKind(const TData& d, const ViewFillContext& c)
{
    return c.aerator ? *c.aerator : aeratorKindOfFormCode(d.A.BelForm);
}

// Where the loading per unit of element size at the air flow QL lies against
// the aerator's range: 1 above qBelMax, -1 below qBelMin, 0 within; not
// calculated without the air flow or an element size.  The air flow of the
// minimum loading (qBelMin times the size) divided back may miss qBelMin in
// its last bit: that is within.
FieldValue loadingAgainstRange(const TAData& A, double QL)
{
    const double nL = A.nBel * A.lBel;
    if (!IsCalculated(QL) || !(nL > 0) || !std::isfinite(nL)) return notCalculated();
    const double q = QL / nL;
    constexpr double kSlack = 1e-12;
    if (q > A.qBelMax * (1 + kSlack)) return 1.0;
    if (q < A.qBelMin * (1 - kSlack)) return -1.0;
    return 0.0;
}

}  // namespace

const std::vector<ViewField>& aerationViewFields()
{
    static const std::vector<ViewField> fields = {
        empty("ID", kInt),
        empty("Lastfall", kText, 20),
        empty("Path", kText, 20),
        {"AT", kInt, 0,
         [](const TData&, const ViewFillContext&) -> FieldValue { return std::int64_t{AerationType::Druckbelueftung}; },
         &putByte<kA, &TAData::AT>},
        {"ATYP", kText, 80, [](const TData&, const ViewFillContext&) { return constText("Druckbelüftung"); }, nullptr},
        {"BNAME", kText, 80, &getText<kA, &TAData::BelName>, nullptr},
        {"BF", kInt, 0, &getByte<kA, &TAData::BelForm>, nullptr},
        {"BFORM", kText, 20,
         [](const TData& d, const ViewFillContext& ctx) -> FieldValue { return aeratorKind(d, ctx).form; },
         nullptr},
        {"BM", kInt, 0, &getByte<kA, &TAData::BelMat>, nullptr},
        {"BMAT", kText, 20, [](const TData&, const ViewFillContext&) { return constText(""); }, nullptr},
        both<kA, &TAData::qBelMin>("qBelMin"),
        both<kA, &TAData::qBelMax>("qBelMax"),
        both<kA, &TAData::lBel>("LBel"),
        // The units of LBel, qBelMin and qBelMax by the chosen aerator's type.
        {"LBelEinh", kText, 20,
         [](const TData& d, const ViewFillContext& ctx) -> FieldValue { return aeratorKind(d, ctx).sizeUnit; },
         nullptr},
        {"qBelEinh", kText, 20,
         [](const TData& d, const ViewFillContext& ctx) -> FieldValue { return aeratorKind(d, ctx).loadingUnit; },
         nullptr},
        both<kA, &TAData::nBel>("nBel"),
        shown<kA, &TAData::_SOTRmax>("_SOTRmax"),
        shown<kA, &TAData::SOTRmax>("SOTRmax"),
        shown<kA, &TAData::SSOTRmax>("SSOTRmax"),
        shown<kA, &TAData::_SOTRavg>("_SOTRavg"),
        shown<kA, &TAData::SSOTRavg>("SSOTRavg"),
        shown<kA, &TAData::_SOTRmin>("_SOTRmin"),
        shown<kA, &TAData::SOTRmin>("SOTRmin"),
        shown<kA, &TAData::SSOTRmin>("SSOTRmin"),
        shown<kA, &TAData::QLmax>("QLmax"),
        shown<kA, &TAData::_QLmax>("_QLMAX"),
        shown<kA, &TAData::QLavg>("QLavg"),
        shown<kA, &TAData::QLmin>("QLmin"),
        empty("_QLmin", kFloat),
        shown<kA, &TAData::hE>("hD"),
        {"VCount", kSmall, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return std::trunc(d.A.VCount); }, nullptr},
        shown<kF, &TFData::hGeo>("HGEO"),
        shown<kA, &TAData::Pa>("Pamb"),
        shown<kA, &TAData::Ta>("Tamb"),
        shown<kA, &TAData::rF>("rFamb"),
        empty("P1", kFloat),
        shown<kA, &TAData::dPmax>("dPmax"),
        shown<kA, &TAData::Pk>("Pk"),
        // The smallest aerator count for the maximum demand (the reports
        // state the chosen count against it).
        shown<kA, &TAData::nBelMin>("nBelMin"),
        // The line that names where the last aeration calculation stopped;
        // empty when it ran to its end.  Its results are then all not
        // calculated.
        {"BelAbbruch", kText, 255,
         [](const TData&, const ViewFillContext& c) -> FieldValue {
             return c.aerationStop ? *c.aerationStop : std::string();
         },
         nullptr},
        // 1 when it stopped, else 0: templates test it, as a text field has
        // no value in a condition.
        {"BelAbgebrochen", kSmall, 0,
         [](const TData&, const ViewFillContext& c) -> FieldValue {
             return std::int64_t{c.aerationStop && !c.aerationStop->empty() ? 1 : 0};
         },
         nullptr},
        // Where the loading per unit of element size at the air flow of the
        // maximum, mean and minimum oxygen demand (_QLMAX, QLavg, QLmin) lies
        // against the aerator's range: 1 above its maximum, -1 below its
        // minimum, 0 within; the aeration reads the transfer of that air flow
        // from the aerator curve at that loading, beyond what the curve
        // describes outside the range.  Not calculated without the air flow.
        {"MaxAusserBereich", kFloat, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return loadingAgainstRange(d.A, d.A._QLmax); },
         nullptr},
        {"AvgAusserBereich", kFloat, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return loadingAgainstRange(d.A, d.A.QLavg); },
         nullptr},
        {"MinAusserBereich", kFloat, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue { return loadingAgainstRange(d.A, d.A.QLmin); },
         nullptr},
        // The same at the selected blowers' air flow (QLmax); not calculated
        // without blowers.
        {"GebAusserBereich", kFloat, 0,
         [](const TData& d, const ViewFillContext&) -> FieldValue {
             if (!(d.A.VCount >= 1)) return notCalculated();
             return loadingAgainstRange(d.A, d.A.QLmax);
         },
         nullptr},
    };
    return fields;
}

std::vector<FieldDef> viewFieldDefs(const std::vector<ViewField>& fields)
{
    std::vector<FieldDef> defs;
    defs.reserve(fields.size());
    for (const ViewField& f : fields) defs.push_back(FieldDef{f.name, f.type, f.size});
    return defs;
}

// ---------------------------------------------------------------------------
// Computed texts.
// ---------------------------------------------------------------------------
std::string treatmentGoalText(std::uint8_t rz)
{
    switch (rzGoal(rz)) {
    case 0:
    case 1: return "Kohlenstoffabbau";
    case 2:
    case 3: return "Nitrifikation";
    default: return "Aerobe Schlammstabilisierung";
    }
}

namespace {
std::string pick(int code, std::initializer_list<const char*> texts, bool* other)
{
    if (other) *other = code < 0 || code >= static_cast<int>(texts.size());
    if (code < 0 || code >= static_cast<int>(texts.size())) return {};
    return *(texts.begin() + code);
}
}  // namespace

std::string precipitantText(int ft, bool* other)
{
    return pick(ft, {"", "Dreiwertiges Eisen", "Zweiwertiges Eisen", "Aluminium"}, other);
}

std::string clarifierTypeText(int nt, bool* other)
{
    return pick(nt, {"", "Rundbecken", "Trichterbecken", "Rechteckbecken"}, other);
}

std::string scraperTypeText(int rt, bool* other)
{
    return pick(rt, {"", "Saugräumer", "Schildräumer", "Bandräumer"}, other);
}

int flowDirectionClass(double kFlow)
{
    if (std::isnan(kFlow)) return 0;  // not calculated
    if (kFlow < 0.05) return 1;
    if (kFlow <= 0.95) return 3;
    return 2;
}

std::string flowDirectionText(int st)
{
    switch (st) {
    case 1: return "horizontal";
    case 2: return "vertikal";
    case 3: return "Übergangsbereich horiz./vertikal";
    default: return {};
    }
}

std::string denitrificationText(std::uint8_t dv)
{
    return pick(dvProcess(dv),
                {"", "Vorgeschaltete Denitrifikation", "Kaskadendenitrifikation (2 stufig)",
                 "Simultane Denitrifikation", "Alternierende Denitrifikation", "Intermittierende Denitrifikation"},
                nullptr);
}

std::string aeratorFormText(int bf)
{
    return pick(bf, {"Rohr", "Teller", "Platte", "Fläche", "Schlauch"}, nullptr);
}

AeratorKindTexts aeratorKindTexts(std::string form, AeratorMeasure measure)
{
    switch (measure) {
    case AeratorMeasure::Length: return {std::move(form), "m", "m³/(m·h)"};
    case AeratorMeasure::Area: return {std::move(form), "m²", "m³/(m²·h)"};
    case AeratorMeasure::Piece: break;
    }
    return {std::move(form), "Stck", "m³/(Stck·h)"};
}

AeratorKindTexts aeratorKindOfFormCode(int bf)
{
    // The measures of the form codes 0 "Rohr" .. 4 "Schlauch".
    static const AeratorMeasure measures[] = {AeratorMeasure::Length, AeratorMeasure::Piece, AeratorMeasure::Piece,
                                              AeratorMeasure::Area, AeratorMeasure::Length};
    const bool known = bf >= 0 && bf < static_cast<int>(std::size(measures));
    return aeratorKindTexts(aeratorFormText(bf), known ? measures[bf] : AeratorMeasure::Piece);
}

// ---------------------------------------------------------------------------
// Record -> views.
// ---------------------------------------------------------------------------
namespace {

// Writes one row of a view; a value the field cannot hold leaves it empty and
// is noted.
void fillRow(MemTable& table, int row, const std::vector<ViewField>& fields, const TData& data,
             const ViewFillContext& ctx, bool onlyAktiv, std::string& problems)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ViewField& f = fields[i];
        if (!f.get) continue;
        if (onlyAktiv && std::string_view(f.name) != "Aktiv") continue;
        try {
            table.setAt(row, static_cast<int>(i), f.get(data, ctx));
        } catch (const std::exception&) {
            if (!problems.empty()) problems += "; ";
            problems += viewValueCaption(table.tableName(), f.name, row, data);
        }
    }
}

void rebuild(MemTable& table, int rows)
{
    table.emptyTable();
    table.open();
    for (int i = 0; i < rows; ++i) table.append();
}

}  // namespace

std::string fillViews(const TData& data, std::string_view templPath, ViewRefs v, const AeratorKindTexts* aerator,
                      const std::string* aerationStop)
{
    std::string problems;
    ViewFillContext ctx;
    ctx.templPath = templPath;

    rebuild(v.dL, kLoadCaseCount);
    rebuild(v.d, 1);
    fillRow(v.d, 0, plantViewFields(), data, ctx, false, problems);

    // Where each load case stopped, told by the record's inputs (one
    // calculation on a copy serves every case).
    const auto last = LastLoadCaseRuns(data);
    int lnr = 0;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        bool active = hasBit(data.L[k].Flags, FlagsBits::Aktiv);
        ViewFillContext lc = ctx;
        lc.loadCase = k;
        lc.run = &last[static_cast<std::size_t>(k)];
        if (active) lc.lnr = ++lnr;
        fillRow(v.dL, k, loadCaseViewFields(), data, lc, !active, problems);
    }

    rebuild(v.dP, 1);
    fillRow(v.dP, 0, parameterViewFields(), data, ctx, false, problems);
    rebuild(v.dX, 1);
    ViewFillContext ax = ctx;
    ax.aerator = aerator;
    ax.aerationStop = aerationStop;
    fillRow(v.dX, 0, aerationViewFields(), data, ax, false, problems);

    for (MemTable* t : {&v.d, &v.dL, &v.dP, &v.dX}) t->first();
    if (!problems.empty())
        problems = "Folgende Werte der Berechnung sind keine gültigen Zahlen oder liegen außerhalb des "
                   "darstellbaren Bereichs; sie bleiben in den Ergebnissen leer: " + problems + ".";
    return problems;
}

// ---------------------------------------------------------------------------
// Views -> record.
// ---------------------------------------------------------------------------
namespace {

bool matches(const MemTable& t, const std::vector<ViewField>& fields)
{
    if (t.fieldCount() != static_cast<int>(fields.size())) return false;
    for (int i = 0; i < t.fieldCount(); ++i)
        if (t.field(i).name != fields[static_cast<std::size_t>(i)].name) return false;
    return true;
}

void takeRow(const MemTable& t, int row, const std::vector<ViewField>& fields, TData& data, int loadCase)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].put) fields[i].put(data, loadCase, t.valueAt(row, static_cast<int>(i)));
}

}  // namespace

IoResult takeBackViews(ConstViewRefs v, TData& data)
{
    for (const MemTable* t : {&v.d, &v.dL, &v.dP, &v.dX}) {
        if (!t->active())
            return IoResult::failure("Die Eingabedaten sind nicht geöffnet; die Daten wurden nicht übernommen.");
    }
    if (!matches(v.d, plantViewFields()) || !matches(v.dL, loadCaseViewFields()) ||
        !matches(v.dP, parameterViewFields()) || !matches(v.dX, aerationViewFields()))
        return IoResult::failure(
            "Die Eingabedaten passen nicht zu den Berechnungsdaten; die Daten wurden nicht übernommen.");

    TData tmp = data;
    // RZ and DV are rebuilt from their parts (see ViewSetter).
    tmp.F.RZ = 0;
    takeRow(v.d, 0, plantViewFields(), tmp, 0);  // an empty view gives nulls: 0 and ""

    const int aktiv = v.dL.fieldIndex("Aktiv");
    const int rows = std::min(v.dL.recordCount(), kLoadCaseCount);
    for (int k = 0; k < rows; ++k) {
        if (whole(v.dL.valueAt(k, aktiv)) == 0) continue;
        // Its view record was filled with Aktiv only: nothing to take back.
        if (!hasBit(tmp.L[k].Flags, FlagsBits::Aktiv)) continue;
        tmp.L[k].DV = 0;
        takeRow(v.dL, k, loadCaseViewFields(), tmp, k);
    }

    takeRow(v.dP, 0, parameterViewFields(), tmp, 0);
    takeRow(v.dX, 0, aerationViewFields(), tmp, 0);
    data = tmp;
    return {};
}

// ---------------------------------------------------------------------------
// Text input.
// ---------------------------------------------------------------------------
namespace {

bool parseWhole(std::string_view s, std::int64_t& out)
{
    std::string t = trim(s);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return false;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        if (v > 100000000000LL) return false;  // far beyond every whole-number field
        v = v * 10 + (t[i] - '0');
    }
    out = neg ? -v : v;
    return true;
}

bool validDate(int y, int m, int d)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int n = days[m - 1] + (m == 2 && leap ? 1 : 0);
    return d <= n;
}

}  // namespace

bool parseDateText(std::string_view textIn, const std::string& shortDateFormat, double& dayNumber)
{
    std::string t = trim(textIn);
    // The three numbers of the text, in order.
    std::vector<std::string> parts;
    std::string seps;
    std::string cur;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            cur += c;
        } else {
            if (cur.empty()) return false;
            parts.push_back(cur);
            cur.clear();
            seps += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    if (parts.size() != 3 || seps.size() != 2) return false;
    for (const std::string& p : parts)
        if (p.size() > 4) return false;

    int y = 0, m = 0, d = 0;
    if (seps == "--" && parts[0].size() == 4) {  // ISO
        y = std::atoi(parts[0].c_str());
        m = std::atoi(parts[1].c_str());
        d = std::atoi(parts[2].c_str());
    } else {
        // Order of day, month and year as the pattern has them.
        std::string order;
        for (char c : shortDateFormat) {
            char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
        }
        if (order.size() != 3) order = "dmy";
        for (int i = 0; i < 3; ++i) {
            int v = std::atoi(parts[static_cast<std::size_t>(i)].c_str());
            switch (order[static_cast<std::size_t>(i)]) {
            case 'd': d = v; break;
            case 'm': m = v; break;
            default:
                y = v;
                if (parts[static_cast<std::size_t>(i)].size() <= 2) y += y < 50 ? 2000 : 1900;
                break;
            }
        }
    }
    if (!validDate(y, m, d)) return false;
    dayNumber = encodeDate(y, m, d);
    return true;
}

bool fieldValueFromText(const FieldDef& f, std::string_view textIn, const NumberFormat& nf, FieldValue& out,
                        std::string& error)
{
    if (f.type == FieldType::String) {
        std::string s(textIn);
        out = f.size > 0 ? utf8Left(s, static_cast<std::size_t>(f.size)) : s;
        return true;
    }
    std::string t = trim(textIn);
    if (t.empty()) {
        out = std::monostate{};
        return true;
    }
    auto fail = [&](const char* what) {
        error = inQuotes(t) + " ist " + what + " für das Feld " + f.name + ".";
        return false;
    };
    switch (f.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word: {
        std::int64_t v = 0;
        if (!parseWhole(t, v)) return fail("keine ganze Zahl");
        const std::int64_t lo = f.type == FieldType::SmallInt ? -32768 : f.type == FieldType::Word ? 0 : -2147483648LL;
        const std::int64_t hi = f.type == FieldType::SmallInt ? 32767 : f.type == FieldType::Word ? 65535 : 2147483647LL;
        if (v < lo || v > hi) return fail("außerhalb des zulässigen Bereichs");
        out = v;
        return true;
    }
    case FieldType::Float: {
        double v = 0;
        if (!parseNumber(t, nf.decimalSep, v, true)) return fail("keine gültige Zahl");
        out = v;
        return true;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        double v = 0;
        if (!parseDateText(t, nf.shortDateFormat, v)) return fail("kein gültiges Datum");
        out = v;
        return true;
    }
    case FieldType::Boolean: {
        if (equalsIgnoreCase(t, "true") || t == "1") out = std::int64_t{1};
        else if (equalsIgnoreCase(t, "false") || t == "0") out = std::int64_t{0};
        else return fail("kein Wahrheitswert");
        return true;
    }
    default: return fail("kein Wert");
    }
}

}  // namespace velmora
