// Four calculated plants for looking at and testing the standard reports, as
// a client receives them:
//   (a) aerated, twelve selected blowers, a special process load case that is
//       active but has no inflow (nothing entered, nothing taken over);
//   (b) a three-stage cascade denitrification without aeration;
//   (c) aerated, intermittent denitrification, three selected blowers;
//   (d) without aeration (pre-denitrification, no precipitation).
// Each plant is the design record with its selected blowers; `qdetool plants
// OUTDIR` writes them as .qde files with their .vda beside them.  The aerated
// plants use a disc of the supplied aerator catalogue.
#pragma once

#include <string>
#include <vector>

#include "a131/calc/aeration.h"
#include "core/calculation.h"
#include "core/design_data.h"
#include "core/mem_table.h"
#include "core/table_store.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/core/plant_fixture.h"

namespace velmora::testing {

struct ReportPlant {
    std::string name;  // file name without extension
    TData data;
    MemTable blowers{kSelectedBlowersTable, selectedBlowerFields()};
};

// Required transfer, air flows and blower operating points as the program
// computes them; a calculation that stops leaves no aeration result.
inline AerationRun aerate(ReportPlant& p)
{
    return CalculateAeration(p.data, p.blowers, makeBlowerCatalogue());
}

// (a) The golden aeration plant with twelve selected blowers (alternately
// the two catalogue types, at several speeds) and load case 3 active
// without inflow.
inline ReportPlant makeTwelveBlowerPlant()
{
    ReportPlant p;
    p.name = "a_zwoelf_geblaese";
    p.data = makeGoldenDesignRecord();
    TData& d = p.data;
    d.F.Projekt.set("Kläranlage Nord, zwölf Gebläse");
    d.F.Bearbeiter.set("Dipl.-Ing. M. Beispiel");
    d.F.Datum = 45366;  // 15.03.2024
    useShippedDisc(d);
    TLData& empty = d.L[LoadCase::SonderProzess];
    empty.Flags = FlagsBits::Aktiv;
    empty.QD = 0;
    empty.QT = 0;
    CalculateAll(d);
    p.blowers = makeSelectedBlowers({{104, 3300, 3300}, {104, 3000, 3300}, {202, 5000, 5000}, {202, 4500, 5000},
                                     {104, 2800, 3300}, {104, 2600, 3300}, {202, 4000, 5000}, {202, 3500, 5000},
                                     {104, 2400, 3300}, {104, 2200, 3300}, {202, 3000, 5000}, {202, 2500, 5000}});
    aerate(p);
    return p;
}

// (b) Three cascade stages, no aeration.
inline ReportPlant makeCascadePlant()
{
    ReportPlant p;
    p.name = "b_kaskade_drei_stufen";
    TData& d = p.data = makePlant();
    d.F.Modus = ModusBits::NK | ModusBits::BB;
    d.F.nKask = 3;
    for (TLData& L : d.L) L.DV = DVBits::Kaskade;
    d.F.Projekt.set("Kläranlage Ost, Kaskadendenitrifikation");
    d.F.Datum = 45366;
    CalculateAll(d);
    return p;
}

// (c) Intermittent denitrification with aeration and three selected blowers.
inline ReportPlant makeIntermittentPlant()
{
    ReportPlant p;
    p.name = "c_intermittierend";
    p.data = makeGoldenDesignRecord();
    TData& d = p.data;
    for (TLData& L : d.L) L.DV = DVBits::Intermittierend;
    d.F.Projekt.set("Kläranlage West, intermittierende Denitrifikation");
    d.F.Datum = 45366;
    useShippedDisc(d);
    CalculateAll(d);
    p.blowers = makeGoldenBlowers();
    aerate(p);
    return p;
}

// (d) Without aeration: pre-denitrification, no precipitation.
inline ReportPlant makePlantWithoutAeration()
{
    ReportPlant p;
    p.name = "d_ohne_belueftung";
    TData& d = p.data = makePlant();
    d.F.Modus = ModusBits::NK | ModusBits::BB;
    d.F.RZ = RZBits::GoalNitrification | RZBits::DN;
    d.F.FT = Precipitant::None;
    for (TLData& L : d.L) L.FS = 0;
    d.F.Projekt.set("Kläranlage Süd, ohne Belüftung");
    d.F.Datum = 45366;
    CalculateAll(d);
    return p;
}

inline std::vector<ReportPlant> makeReportPlants()
{
    std::vector<ReportPlant> plants;
    plants.push_back(makeTwelveBlowerPlant());
    plants.push_back(makeCascadePlant());
    plants.push_back(makeIntermittentPlant());
    plants.push_back(makePlantWithoutAeration());
    return plants;
}

}  // namespace velmora::testing
