#include "a131/load_case_inputs.h"

#include "a131/page_rules.h"

#include <cstring>

namespace velmora {

namespace {

using namespace FlagsBits;

const LoadCaseInputDef kInputs[] = {
    // Flow.
    {"edQdChange", &TLData::QD, 1, TransQ, false},
    {"edQtChange", &TLData::QT, 1, TransQ, false},
    // Inflow concentrations, acid capacity and loads.
    {"edCCSBzbChange", &TLData::CCSBzb, 1, TransC, false},
    {"edSCSBzbChange", &TLData::SCSBzb, 1, TransC, false},
    {"edXTSzbChange", &TLData::XTSzb, 1, TransC, false},
    {"edSNH4zbChange", &TLData::SNH4zb, 1, TransC, false},
    {"edCTKNzbChange", &TLData::CTKNzb, 1, TransC, false},
    {"edSNO3zbChange", &TLData::SNO3zb, 1, TransC, false},
    {"edCPzbChange", &TLData::CPzb, 1, TransC, false},
    {"edSKSzbChange", &TLData::SKSzb, 1, TransC, false},
    {"edBDCSBzbValidate", &TLData::BDCSBzb, 1, TransC, false},
    {"edBDSCSBzbValidate", &TLData::BDSCSBzb, 1, TransC, false},
    {"edBDXTSzbValidate", &TLData::BDXTSzb, 1, TransC, false},
    {"edBDNH4zbValidate", &TLData::BDNH4zb, 1, TransC, false},
    {"edBDTKNzbValidate", &TLData::BDTKNzb, 1, TransC, false},
    {"edBDNO3zbValidate", &TLData::BDNO3zb, 1, TransC, false},
    {"edBDPzbValidate", &TLData::BDPzb, 1, TransC, false},
    // Peak factors and the further inflow values.
    {"edFCChange", &TLData::fC, 1, TransF, false},
    {"edfNChange", &TLData::fN, 1, TransF, false},
    {"edFZValidate", &TLData::fZ, 1, 0, false},
    {"edTChange", &TLData::T, 1, 0, false},
    {"edRxChange", &TLData::fRx, 100, 0, false},
    // Process settings.
    {"edVDVChange", &TLData::VdV, 100, 0, false},
    {"ed_SCSBdosChange", &TLData::SCSBdos, 1, 0, false},
    {"ed_SNO3ANChange", &TLData::_SNO3an, 1, 0, true},
    {"ed_SPO4anChange", &TLData::_SPO4an, 1, 0, false},
    {"edTSBBChange", &TLData::TSAB, 1, 0, false},
    {"VarVBBaktEditValidate", &TLData::fVBB, 100, 0, false},
    // Effluent targets of the design pages, the same in every load case.
    {"edOrgNanChange", &TLData::SorgNan, 1, 0, false, InputTarget::AllCases},
    {"edSNH4anChange", &TLData::_SNH4an, 1, 0, false, InputTarget::AllCases},
    // Volumes of the plant.
    {"edVABChange", nullptr, 1, 0, false, InputTarget::Plant, &TFData::VAB},
    {"edVASChange", nullptr, 1, 0, false, InputTarget::Plant, &TFData::VAS},
    {"edVBBChange", nullptr, 1, 0, false, InputTarget::Plant, &TFData::VBB},
};

}  // namespace

const LoadCaseInputDef* loadCaseInput(const char* handler)
{
    for (const LoadCaseInputDef& d : kInputs)
        if (std::strcmp(d.handler, handler) == 0) return &d;
    return nullptr;
}

void storeLoadCaseInput(TData& d, int k, const LoadCaseInputDef& def, long double v)
{
    if (k < 0 || k >= kLoadCaseCount) return;
    // The edits hold extended numbers; the record keeps the nearest double.
    const double x = static_cast<double>(def.scale == 1 ? v : v / static_cast<long double>(def.scale));
    switch (def.target) {
    case InputTarget::Case:
        d.L[k].*def.field = x;
        break;
    case InputTarget::AllCases:
        for (TLData& L : d.L) L.*def.field = x;
        break;
    case InputTarget::Plant:
        d.F.*def.plantField = x;
        break;
    }
    if (def.takeOver) clearTakeOverBit(d, k, def.takeOver);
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

}  // namespace velmora
