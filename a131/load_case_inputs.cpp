#include "a131/load_case_inputs.h"

#include "a131/design_dialog.h"
#include "a131/page_build.h"
#include "a131/page_rules.h"
#include "core/inflow_fields.h"
#include "shell/edit_float.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

using namespace FlagsBits;

// A field of every load case at once (shown from the case of the page).
template <auto M>
inline constexpr NumField allCasesNum{
    [](const TData& d, int k) { return d.L[k].*M; },
    [](TData& d, int, double v) {
        for (TLData& L : d.L) L.*M = v;
    }};

// The colour of the nitrate set value replaces the one of the edit's own
// limit check; the font colour stays.
void nitrateColour(TA131Dlg& dlg, TEditFloat* sender)
{
    const bool red = nitrateSetValueRed(dlg.DlgData, dlg.AIndex, sender->Value());
    setEditBackground(sender, red ? QColor(255, 0, 0) : sender->StdColor());
}

// Bit of load case k and inflow substance i in inflowOverflows.
constexpr std::uint64_t inflowBit(int k, size_t i) { return std::uint64_t{1} << (k * kInflowFields.size() + i); }

// The inflow values that do not convert to finite numbers: a concentration
// becomes a load with the daily inflow (and a load a concentration) in the
// direction of the case's input mode, and back again once the mode is
// switched.  One bit per load case and substance.
std::uint64_t inflowOverflows(const TData& d)
{
    std::uint64_t bits = 0;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLData& L = d.L[k];
        const bool loads = hasBit(L.Flags, Fracht);
        const double toLoad = L.QD / 1000;                 // kg/d per mg/l
        const double toConc = L.QD > 0 ? 1000 / L.QD : 0;  // mg/l per kg/d
        for (size_t i = 0; i < kInflowFields.size(); ++i) {
            const InflowField& x = kInflowFields[i];
            const double conc = loads ? L.*x.load * toConc : L.*x.conc;
            const double load = loads ? L.*x.load : L.*x.conc * toLoad;
            const double back = loads ? conc * toLoad : load * toConc;
            if (!std::isfinite(toConc) || !std::isfinite(conc) || !std::isfinite(load) || !std::isfinite(back))
                bits |= inflowBit(k, i);
        }
    }
    return bits;
}

constexpr const char* kConversionTooLarge = QT_TRANSLATE_NOOP(
    "velmora::TA131Dlg",
    "Diese Zahl wird nicht übernommen: Mit ihr würde eine Fracht oder Konzentration größer, als ein Feld fassen kann.");

// A flow, concentration or load that would make an inflow value of some
// load case overflow when it is converted (directly, or in a case that
// takes it over) is refused; values that overflowed before do not count.
const char* refuseOverflowingInflow(const TA131Dlg& dlg, const NumRow& row, int k, double v)
{
    TData before = dlg.DlgData;
    TData after = dlg.DlgData;
    row.field.set(after, k, v);
    // As the handler will: the value no longer follows the design load case.
    if (row.group == TakeOver::Q) clearTakeOverBit(after, k, TransQ);
    if (row.group == TakeOver::C) clearTakeOverBit(after, k, TransC);
    takeOverAllFromDesign(before);
    takeOverAllFromDesign(after);
    return (inflowOverflows(after) & ~inflowOverflows(before)) ? kConversionTooLarge : nullptr;
}

// A row of the flow or of an inflow concentration or load.
constexpr NumRow inflowRow(const char* name, NumField field, TakeOver group)
{
    return {.name = name, .field = field, .group = group, .refuse = refuseOverflowingInflow};
}

struct HandlerRow {
    const char* handler;
    NumRow row;
};

constexpr const char* kChosen = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gewählt:");
constexpr const char* kMgL = "mg/l";

const HandlerRow kRows[] = {
    // Flow.
    {"edQdChange", inflowRow("edQD", caseNum<&TLData::QD>, TakeOver::Q)},
    {"edQtChange", {.name = "edQT", .field = caseNum<&TLData::QT>, .group = TakeOver::Q}},
    // Inflow concentrations, acid capacity and loads.
    {"edCCSBzbChange", inflowRow("edCCSBzb", caseNum<&TLData::CCSBzb>, TakeOver::C)},
    {"edSCSBzbChange", inflowRow("edSCSBzb", caseNum<&TLData::SCSBzb>, TakeOver::C)},
    {"edXTSzbChange", inflowRow("edXTSzb", caseNum<&TLData::XTSzb>, TakeOver::C)},
    {"edSNH4zbChange", inflowRow("edSNH4zb", caseNum<&TLData::SNH4zb>, TakeOver::C)},
    {"edCTKNzbChange", inflowRow("edCTKNzb", caseNum<&TLData::CTKNzb>, TakeOver::C)},
    {"edSNO3zbChange", inflowRow("edSNO3zb", caseNum<&TLData::SNO3zb>, TakeOver::C)},
    {"edCPzbChange", inflowRow("edCPzb", caseNum<&TLData::CPzb>, TakeOver::C)},
    {"edSKSzbChange", {.name = "edSKSzb", .field = caseNum<&TLData::SKSzb>, .group = TakeOver::C}},
    {"edBDCSBzbValidate", inflowRow("edBDCSBzb", caseNum<&TLData::BDCSBzb>, TakeOver::C)},
    {"edBDSCSBzbValidate", inflowRow("edBDSCSBzb", caseNum<&TLData::BDSCSBzb>, TakeOver::C)},
    {"edBDXTSzbValidate", inflowRow("edBDXTSzb", caseNum<&TLData::BDXTSzb>, TakeOver::C)},
    {"edBDNH4zbValidate", inflowRow("edBDNH4zb", caseNum<&TLData::BDNH4zb>, TakeOver::C)},
    {"edBDTKNzbValidate", inflowRow("edBDTKNzb", caseNum<&TLData::BDTKNzb>, TakeOver::C)},
    {"edBDNO3zbValidate", inflowRow("edBDNO3zb", caseNum<&TLData::BDNO3zb>, TakeOver::C)},
    {"edBDPzbValidate", inflowRow("edBDPzb", caseNum<&TLData::BDPzb>, TakeOver::C)},
    // Peak factors and the further inflow values.
    {"edFCChange", {.name = "edFC", .field = caseNum<&TLData::fC>, .group = TakeOver::F}},
    {"edfNChange", {.name = "edFN", .field = caseNum<&TLData::fN>, .group = TakeOver::F}},
    {"edFZValidate", {.name = "edFZ", .field = caseNum<&TLData::fZ>}},
    {"edTChange", {.name = "edT", .field = caseNum<&TLData::T>}},
    {"edRxChange", {.name = "edfRx", .field = caseNum<&TLData::fRx>, .percent = true}},
    // Process settings (input frames).
    {"edVDVChange",
     {.name = "VarVDV", .field = caseNum<&TLData::VdV>, .percent = true, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Anteiliges Denitrifikationsvolumen"), .unit = "%",
      .prompt = kChosen}},
    {"ed_SCSBdosChange",
     {.name = "VarExtC", .field = caseNum<&TLData::SCSBdos>, .kind = NumKind::Frame2,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Extern dosierter CSB"), .unit = kMgL, .prompt = kChosen}},
    {"ed_SNO3ANChange",
     {.name = "Var_SNO3an", .field = caseNum<&TLData::_SNO3an>, .kind = NumKind::Frame2,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Nitratstickstoff im Ablauf (Sollwert)"), .unit = kMgL,
      .prompt = kChosen, .hook = nitrateColour}},
    {"ed_SPO4anChange",
     {.name = "Var_SPO4an", .field = caseNum<&TLData::_SPO4an>, .kind = NumKind::Frame2,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Phosphat-P im Ablauf (Sollwert)"), .unit = kMgL,
      .prompt = kChosen}},
    {"edTSBBChange",
     {.name = "VarTSBB", .field = caseNum<&TLData::TSAB>, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Schlammtrockensubstanz TS<SUB>BB</SUB>"),
      .unit = "kg/m<SUP>3</SUP>", .prompt = kChosen}},
    {"VarVBBaktEditValidate",
     {.name = "VarVBBakt", .field = caseNum<&TLData::fVBB>, .percent = true, .kind = NumKind::Frame2,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Aktives Belebungs-Volumen"), .unit = "%",
      .prompt = kChosen}},
    // Effluent targets of the design pages, the same in every load case.
    {"edOrgNanChange",
     {.name = "VarSorgNan", .field = allCasesNum<&TLData::SorgNan>, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Org. Stickstoff im Ablauf"), .unit = kMgL,
      .prompt = kChosen}},
    {"edSNH4anChange",
     {.name = "VarSNH4an", .field = allCasesNum<&TLData::_SNH4an>, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Ammoniumstickstoff im Ablauf"), .unit = kMgL,
      .prompt = kChosen}},
    // Volumes of the plant.
    {"edVABChange",
     {.name = "VarVMB", .field = recNum<&TData::F, &TFData::VAB>, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Volumen V<SUB>MB</SUB>"), .unit = "m<SUP>3</SUP>",
      .prompt = kChosen}},
    {"edVASChange",
     {.name = "VarVAS", .field = recNum<&TData::F, &TFData::VAS>, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Volumen V<SUB>AS</SUB>"), .unit = "m<SUP>3</SUP>",
      .prompt = kChosen}},
    {"edVBBChange",
     {.name = "VarVBB", .field = recNum<&TData::F, &TFData::VBB>, .kind = NumKind::Frame3,
      .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Volumen V<SUB>BB</SUB>"), .unit = "m<SUP>3</SUP>",
      .prompt = kChosen}},
};

constexpr const char* kTakeOverCaption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Aus Bemessunglastfall übernehmen");

}  // namespace

const ButtonRow kTransQBox{.name = "chkTransQ", .field = caseInt<&TLData::Flags>, .mask = TransQ,
                           .caption = kTakeOverCaption, .then = Then::RefreshPage};
const ButtonRow kTransCBox{.name = "chkTransC", .field = caseInt<&TLData::Flags>, .mask = TransC,
                           .caption = kTakeOverCaption, .then = Then::RefreshPage};
const ButtonRow kTransFBox{.name = "chkTransF", .field = caseInt<&TLData::Flags>, .mask = TransF,
                           .caption = kTakeOverCaption, .then = Then::RefreshPage};
const ButtonRow kRez1Box{.name = "chkRez1", .field = caseInt<&TLData::DV, 1>, .mask = DVBits::RM};

const NumRow& loadCaseRow(const char* handler)
{
    for (const HandlerRow& r : kRows)
        if (std::strcmp(r.handler, handler) == 0) return r.row;
    qFatal("no load-case input row for %s", handler);
    std::abort();
}

bool nitrateSetValueRed(const TData& d, int k, long double v)
{
    if (k < 0 || k >= kLoadCaseCount) return false;
    return d.L[k].DV == DVBits::Vorgeschaltet && v < 1.01L;
}

void takeOverFromDesign(TData& d, int k)
{
    if (k < 1 || k >= kLoadCaseCount) return;
    const std::uint16_t flags = d.L[k].Flags;
    if (hasBit(flags, TransQ)) copyFlowFromDesign(d, k);
    if (hasBit(flags, TransC)) copyInflowFromDesign(d, k);
    if (hasBit(flags, TransF) && hasPeakFactorTakeOver(k)) copyPeakFactorsFromDesign(d, k);
}

void takeOverAllFromDesign(TData& d)
{
    for (int k = 1; k < kLoadCaseCount; ++k) takeOverFromDesign(d, k);
}

TCalcNotices CalcWorkingCopy(TData& d)
{
    takeOverAllFromDesign(d);
    return CalculateAll(d);
}

}  // namespace velmora
