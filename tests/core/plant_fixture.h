// A realistic design record for the calculation tests and benchmarks: a
// municipal plant of about 60,000 population equivalents with nitrification,
// pre-denitrification and simultaneous precipitation, all seven load cases
// active, a circular secondary clarifier.
#pragma once

#include "core/design_data.h"

namespace velmora::testing {

inline void setStandardParameters(TParam& P)
{
    // Fixed values for every member set here, so the calculation tests and benchmarks start from
    // the same numbers each run.
    P.aTh = 1.072;
    P.aTa = 1.103;
    P.aTd = 1.072;
    P.fOVd = 0.75;
    P.Yh = 0.75;
    P.Yhc = 0.67;
    P.Bh = 0.17;
    P.Ya = 0.15;
    P.Ba = 0.17;
    P.MUEamax = 0.47;
    P.kN = 1.0;
    P.kO = 0.2;
    P.fP = 0.6;
    P.fI = 0.2;
    P.fXNBM = 0.07;
    P.fXNi = 0.03;
    P.fXPBM = 0.005;
    P.fXPBioP = 0.007;
    P.fXPBioP_D = 0.002;
    P.fXPBioP_T = 0.005;
    P.fCSB_A = 0.3;
    P.fCSB_B = 0.3;
    P.fCSB_B_VK = 0.2;
    P.fCSB_i = 0.05;
    P.fCSB_oTS = 1.6;
    P.fCSB = 0.2;
    P.fCSBi_oTS = 0.12;
    P.fTheta = 1.024;
    P.fBeta = 1.0;
    P.fhD = 0.5;
}

// Inflow of a load case as concentrations (mg/l) at QD m3/d.
inline void setInflow(TLData& L, double QD, double QT)
{
    // QD and QT come from the caller, while all the concentrations below are the same for every
    // call.
    L.QD = QD;
    L.QT = QT;
    L.CCSBzb = 600;
    L.SCSBzb = 240;
    L.XTSzb = 280;
    L.CTKNzb = 55;
    L.SNH4zb = 36;
    L.SNO3zb = 0;
    L.CPzb = 9;
    L.SKSzb = 8;
}

inline TData makePlant()
{
    TData d;
    // Zero-filling first gives every member not set below a defined zero, which keeps
    // byte-for-byte comparisons of records stable.
    zeroFill(d);
    d.Magic = kMagic;
    TFData& F = d.F;
    F.Modus = ModusBits::NK | ModusBits::BB | ModusBits::BL;
    F.RZ = RZBits::GoalNitrification | RZBits::DN | RZBits::FS;
    F.VE = VEBits::VK;
    F.FT = Precipitant::Fe3;
    F.CT = CarbonSource::None;
    F.BDCCSBZ = 7200;
    F.SNH4uew = 0;
    F.VBB = 16000;
    F.nKask = 2;
    setStandardParameters(d.P);

    // One temperature per load case, in the order of kLoadCaseNames; all kLoadCaseCount entries
    // are used by the loop.
    const double temperature[kLoadCaseCount] = {12, 10, 20, 15, 15, 8, 18};
    for (int k = 0; k < kLoadCaseCount; ++k) {
        TLData& L = d.L[k];
        L.Bezeichn.set(kLoadCaseNames[k]);
        // Only the Aktiv bit is set, which is why a test can clear exactly that bit to make a case
        // inactive.
        L.Flags = FlagsBits::Aktiv;
        L.DV = DVBits::Vorgeschaltet;
        L.FS = FSBits::FS;
        // Every case starts with QD 12000 and QT 850; the oxygen cases are changed after the loop.
        setInflow(L, 12000, 850);
        L.T = temperature[k];
        L.TSAB = 3.5;
        L.VdV = 0.35;
        L.fC = 1.1;
        L.fN = 1.8;
        L.fZ = 1;
        L.fVBB = 1;
        L.fRx = 0.1;
        L.SorgNan = 2;
        L._SNH4an = 1;
        L._SNO3an = 8;
        L._SPO4an = 0.8;
        L.cx = 2;
        L.Alpha = 0.65;
        L.Pamb = 1013.25;
    }
    // Peak and low loads of the oxygen load cases.
    d.L[LoadCase::MaxSauerstoff].fC = 1.2;
    // These lines run after the loop, so they overwrite the shared values: the maximum case gets
    // higher factors, and the minimum case a lower QD and a lower CCSBzb.
    d.L[LoadCase::MaxSauerstoff].fN = 2.2;
    d.L[LoadCase::MittlSauerstoff].QD = 10000;
    d.L[LoadCase::MinSauerstoff].QD = 7000;
    d.L[LoadCase::MinSauerstoff].CCSBzb = 450;

    TNData& N = d.N;
    // Data for a circular secondary clarifier, as named in the fixture's description.
    N.NT = ClarifierType::Rundbecken;
    N.QNB = 1300;
    N.a = 2;
    N.ISV = 100;
    N.tE = 2;
    N.RV = 0.75;
    N.R2B = 0.7;
    N.nTR = 1;
    N.HNB = 4.5;
    N.HEinl = 2.2;
    N.dNB = 40;
    N.dEB = 6;
    N.lSEB = 60;
    TEData& E = d.E;
    E.TEB = 12;
    E.hsEB = 0.6;
    E.Azd = 1.2;
    E.taEB = 60;
    d.R.RT = ScraperType::Saugraeumer;
    d.R.aR = 1;
    d.A.hE = 4.9;
    d.A._SOTRmax = 325;
    // Returned by value, so each test can change its own copy freely.
    return d;
}

}  // namespace velmora::testing
