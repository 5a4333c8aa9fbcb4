// A plant for the aeration tests: three active aeration load cases, a disc
// aerator whose curves are fitted from three catalogue points, 800 elements,
// and three selected blowers (two of one type at full speed, one of another
// at 80 % speed).  The golden values of the tests were worked out by hand
// from these inputs (see aeration_test.cpp).
#pragma once

#include <cstdint>

#include "core/calculation.h"
#include "core/design_data.h"
#include "core/mem_table.h"
#include "core/table_store.h"
#include "tests/core/plant_fixture.h"

namespace velmora::testing {

// Aerator catalogue points (air loading q in m3/h per disc; specific transfer
// in g/(m3*m); pressure loss in hPa):
//   minimum q = 1.5: 19.5, 30;  mean q = 4: 17.0, 38;  maximum q = 7: 15.6, 48.
// They are those of the disc the supplied catalogue (templates/DE/diffair.csv)
// holds at kShippedDiscRow; the plant itself names a disc the catalogue does
// not hold, useShippedDisc names that one.
inline constexpr const char* kShippedDiscName = "Beispiel: Aerotex Tellerbelüfter TB 230";
inline constexpr int kShippedDiscRow = 6;
// Weighted log-log fit (weight y^2) through the three points:
//   SSOTR = A0 * q^A1, dp = B0 * q^B1 with
inline constexpr double kFitA0 = 20.68917498645456;
inline constexpr double kFitA1 = -0.14389546610563814;
inline constexpr double kFitB0 = 25.800953467807098;
inline constexpr double kFitB1 = 0.3102269077896465;

inline TData makeAerationPlant()
{
    TData d;
    zeroFill(d);
    d.Magic = kMagic;
    d.F.Modus = ModusBits::BB | ModusBits::BL;
    d.F.hGeo = 300;
    d.P.fhD = 0.5;
    d.P.fTheta = 1.024;
    for (int k = 0; k < kLoadCaseCount; ++k) d.L[k].Bezeichn.set(kLoadCaseNames[k]);

    struct Case { int k; double T, TDS, Pamb, Alpha, cx, OVh; };
    const Case cases[] = {
        {2, 20, 1000, 1013.25, 0.60, 2.0, 140},
        {4, 15, 1000, 1000.00, 0.65, 2.0, 95},
        // At 300 m this sea-level pressure is exactly the standard pressure (fp = 1).
        {5, 12, 1000, 1048.7866447836348, 0.70, 1.5, 75},
    };
    for (const Case& c : cases) {
        TLData& L = d.L[c.k];
        L.Flags = FlagsBits::Aktiv;
        L.T = c.T;
        L.TDS = c.TDS;
        L.Pamb = c.Pamb;
        L.Alpha = c.Alpha;
        L.cx = c.cx;
        L.OVh = c.OVh;
    }
    // Load case 6 is inactive; its values must not count.
    d.L[6].T = 25;
    d.L[6].OVh = 500;
    d.L[6].Alpha = 0.5;
    d.L[6]._SOTR = 999;

    TAData& A = d.A;
    A.BelName.set("Testteller 9\"");
    A.hE = 4.5;
    A.nBel = 800;
    A.lBel = 1;
    A.qBelMin = 1.5;
    A.qBelMax = 7;
    A.SSOTR0 = 19.5;
    A.SSOTR50 = 17.0;
    A.SSOTR100 = 15.6;
    A.A0 = kFitA0;
    A.A1 = kFitA1;
    A.B0 = kFitB0;
    A.B1 = kFitB1;
    A.DPL100 = 20;
    A.Ta = 20;
    A.rF = 50;
    A.dP = 500;
    return d;
}

// The plant's aerator as the supplied catalogue's disc with the same data,
// as choosing it on page 24 names it.
inline void useShippedDisc(TData& d)
{
    d.A.BelName.set(kShippedDiscName);
    d.A.BelForm = kShippedDiscRow;
}

// The blower catalogue rows the plant uses (Q0 in m3/min per 1000 1/min,
// Qv100 leakage in m3/min at 100 hPa), as in the supplied catalogue.
inline MemTable makeBlowerCatalogue()
{
    MemTable t(kBlowerCatalogueTable, blowerCatalogueFields());
    t.open();
    struct Row { std::int64_t id; const char* maker; const char* type; std::int64_t nmin, nmax; double Q0, Qv100; };
    const Row rows[] = {
        {104, "Beispiel-Gebläse", "DK 100", 800, 3300, 10.0, 1.2},
        {202, "Muster Verdichter", "SG 80", 1500, 5000, 8.0, 0.7},
    };
    for (const Row& r : rows) {
        t.append();
        t.set("ID", r.id);
        t.set("Hersteller", std::string(r.maker));
        t.set("Typ", std::string(r.type));
        t.set("nmin", r.nmin);
        t.set("nmax", r.nmax);
        t.set("Q0", r.Q0);
        t.set("Qv100", r.Qv100);
    }
    return t;
}

struct SelectedRow { std::int64_t id; std::int64_t n, nmax; };

inline MemTable makeSelectedBlowers(std::initializer_list<SelectedRow> rows)
{
    MemTable t(kSelectedBlowersTable, selectedBlowerFields());
    t.open();
    for (const SelectedRow& r : rows) {
        t.append();
        t.set("ID", r.id);
        if (r.id == 104 || r.id == 202) {
            t.set("Hersteller", std::string(r.id == 104 ? "Beispiel-Gebläse" : "Muster Verdichter"));
            t.set("Typ", std::string(r.id == 104 ? "DK 100" : "SG 80"));
        }
        t.set("n", r.n);
        t.set("nmax", r.nmax);
        t.set("EtaMot", 0.95);
        t.set("EtaFU", 1.0);
    }
    return t;
}

// Two DK 100 at full speed, then one SG 80 at 80 % of its highest speed.
inline MemTable makeGoldenBlowers()
{
    return makeSelectedBlowers({{104, 3300, 3300}, {104, 3300, 3300}, {202, 4000, 5000}});
}

// A whole plant (tests/core/plant_fixture.h, calculated) whose aeration
// inputs are those of makeAerationPlant: the oxygen demand of pages 22 and
// 26 comes from the calculation, the aeration load cases (2, 4, 5 active,
// 6 not) carry the golden temperatures, inputs and hourly demand, and the
// required transfer is that of their last calculation.  With
// makeGoldenBlowers it gives the golden aeration results.
// Chooses the inflow of load case k so that the calculation of the record
// gives the hourly oxygen demand OVh (secant steps; the demand grows with the
// inflow).  The record is left calculated.
inline void matchHourlyDemand(TData& d, int k, double OVh)
{
    auto miss = [&](double q) {
        d.L[k].QD = q;
        CalculateAll(d);
        return d.L[k].OVh - OVh;
    };
    double q0 = d.L[k].QD, q1 = 1.1 * q0;
    double f0 = miss(q0), f1 = miss(q1);
    for (int i = 0; i < 60 && f1 != 0 && f1 != f0; ++i) {
        const double q2 = q1 - f1 * (q1 - q0) / (f1 - f0);
        q0 = q1;
        f0 = f1;
        q1 = q2;
        f1 = miss(q1);
    }
}

// The test plant with the aeration of makeAerationPlant: its load cases give
// the oxygen demands of the aeration plant (the inflow of cases 2 and 4 and
// the factor fZ of case 5 are chosen for it), so the record's results follow
// its inputs, as the design dialog calculates them on every page.
inline TData makeGoldenDesignRecord()
{
    TData d = makePlant();
    const TData aer = makeAerationPlant();
    for (int k : {2, 4, 5, 6}) {
        TLData& L = d.L[k];
        const TLData& G = aer.L[k];
        L.Flags = static_cast<std::uint16_t>((L.Flags & ~FlagsBits::Aktiv) | (G.Flags & FlagsBits::Aktiv));
        L.T = G.T;
        L.Pamb = G.Pamb;
        L.Alpha = G.Alpha;
        L.cx = G.cx;
    }
    for (TLData& L : d.L) L.TDS = 1000;
    d.F.hGeo = aer.F.hGeo;
    d.P.fhD = aer.P.fhD;
    d.P.fTheta = aer.P.fTheta;
    d.A = aer.A;
    matchHourlyDemand(d, LoadCase::MaxSauerstoff, aer.L[LoadCase::MaxSauerstoff].OVh);
    matchHourlyDemand(d, LoadCase::MittlSauerstoff, aer.L[LoadCase::MittlSauerstoff].OVh);
    // The minimum demand is fZ times the daily demand of its own inflow.
    TLData& minimum = d.L[LoadCase::MinSauerstoff];
    minimum.fZ = 24 * aer.L[LoadCase::MinSauerstoff].OVh / minimum.OVges;
    CalculateAll(d);
    return d;
}

}  // namespace velmora::testing
