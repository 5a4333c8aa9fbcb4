#include "a131/load_case_inputs.h"

#include "a131/design_dialog.h"
#include "a131/page_build.h"
#include "a131/page_rules.h"
#include "shell/edit_float.h"

#include <QtGlobal>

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

struct HandlerRow {
    const char* handler;
    NumRow row;
};

constexpr const char* kChosen = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gewählt:");
constexpr const char* kMgL = "mg/l";

const HandlerRow kRows[] = {
    // Flow.
    {"edQdChange", {.name = "edQD", .field = caseNum<&TLData::QD>, .group = TakeOver::Q}},
    {"edQtChange", {.name = "edQT", .field = caseNum<&TLData::QT>, .group = TakeOver::Q}},
    // Inflow concentrations, acid capacity and loads.
    {"edCCSBzbChange", {.name = "edCCSBzb", .field = caseNum<&TLData::CCSBzb>, .group = TakeOver::C}},
    {"edSCSBzbChange", {.name = "edSCSBzb", .field = caseNum<&TLData::SCSBzb>, .group = TakeOver::C}},
    {"edXTSzbChange", {.name = "edXTSzb", .field = caseNum<&TLData::XTSzb>, .group = TakeOver::C}},
    {"edSNH4zbChange", {.name = "edSNH4zb", .field = caseNum<&TLData::SNH4zb>, .group = TakeOver::C}},
    {"edCTKNzbChange", {.name = "edCTKNzb", .field = caseNum<&TLData::CTKNzb>, .group = TakeOver::C}},
    {"edSNO3zbChange", {.name = "edSNO3zb", .field = caseNum<&TLData::SNO3zb>, .group = TakeOver::C}},
    {"edCPzbChange", {.name = "edCPzb", .field = caseNum<&TLData::CPzb>, .group = TakeOver::C}},
    {"edSKSzbChange", {.name = "edSKSzb", .field = caseNum<&TLData::SKSzb>, .group = TakeOver::C}},
    {"edBDCSBzbValidate", {.name = "edBDCSBzb", .field = caseNum<&TLData::BDCSBzb>, .group = TakeOver::C}},
    {"edBDSCSBzbValidate", {.name = "edBDSCSBzb", .field = caseNum<&TLData::BDSCSBzb>, .group = TakeOver::C}},
    {"edBDXTSzbValidate", {.name = "edBDXTSzb", .field = caseNum<&TLData::BDXTSzb>, .group = TakeOver::C}},
    {"edBDNH4zbValidate", {.name = "edBDNH4zb", .field = caseNum<&TLData::BDNH4zb>, .group = TakeOver::C}},
    {"edBDTKNzbValidate", {.name = "edBDTKNzb", .field = caseNum<&TLData::BDTKNzb>, .group = TakeOver::C}},
    {"edBDNO3zbValidate", {.name = "edBDNO3zb", .field = caseNum<&TLData::BDNO3zb>, .group = TakeOver::C}},
    {"edBDPzbValidate", {.name = "edBDPzb", .field = caseNum<&TLData::BDPzb>, .group = TakeOver::C}},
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

TLoadCaseRun CalcLinkedLoadCases(TData& d, int k)
{
    auto linked = [&d](int s) {
        takeOverFromDesign(d, s);
        PrepareLoadCase(d, s);
        static_cast<void>(CalcLoadCase(d, s));  // its own page names its stop
    };
    if (k != LoadCase::Bemessung) linked(LoadCase::Bemessung);
    if (k == LoadCase::MinSauerstoff) linked(LoadCase::MittlSauerstoff);
    const TLoadCaseRun run = CalcLoadCase(d, k);
    if (k == LoadCase::MittlSauerstoff) linked(LoadCase::MinSauerstoff);
    return run;
}

void CalcWorkingCopy(TData& d)
{
    takeOverAllFromDesign(d);
    CalculateAll(d);
}

}  // namespace velmora
