// The seven inflow values that a load case holds twice: as a concentration
// (mg/l) and as a daily load (kg/d).  A load case entered as loads (flag
// Fracht) derives its concentrations from the loads and the daily inflow, any
// other case the loads from the concentrations; the take-over of inflow
// values from the design load case copies the side in use.  Everything that
// walks these pairs uses this one list.
#pragma once

#include <array>

#include "core/design_data.h"

namespace velmora {

struct InflowField {
    double TLData::*conc;  // mg/l
    double TLData::*load;  // kg/d
    const char* key;       // short name of the substance, as in the field names ("CSB", "NH4" ...)
};

inline constexpr std::array<InflowField, 7> kInflowFields = {{
    {&TLData::CCSBzb, &TLData::BDCSBzb, "CSB"},
    {&TLData::SCSBzb, &TLData::BDSCSBzb, "SCSB"},
    {&TLData::XTSzb, &TLData::BDXTSzb, "XTS"},
    {&TLData::CTKNzb, &TLData::BDTKNzb, "TKN"},
    {&TLData::SNH4zb, &TLData::BDNH4zb, "NH4"},
    {&TLData::SNO3zb, &TLData::BDNO3zb, "NO3"},
    {&TLData::CPzb, &TLData::BDPzb, "P"},
}};

}  // namespace velmora
