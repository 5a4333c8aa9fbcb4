#include "a131/page_rules.h"

#include <string>

#include "core/text_util.h"

namespace velmora {

namespace {

constexpr A131PageInfo kPages[kA131PageCount] = {
    {0, PageRule::Always, 1100, ""},                          //  0 general
    {0, PageRule::Always, 1200, "RZ"},                        //  1 treatment goal
    {0, PageRule::Always, 1300, "LF"},                        //  2 scope, load cases
    {0, PageRule::Clarifier, 1800, "TE"},                     //  3 return sludge
    {0, PageRule::Clarifier, 1900, "ANB;HNB"},                //  4 clarifier geometry
    {0, PageRule::Clarifier, 2100, "ENB"},                    //  5 inlet structure
    {0, PageRule::Tank, 1400, "ZB;T"},                        //  6 design load
    {0, PageRule::Tank, 2300, "NV;RF"},                       //  7 nitrogen balance
    {0, PageRule::Tank, 2400, "PV"},                          //  8 phosphorus removal
    {0, PageRule::Tank, 2500, "TTS"},                         //  9 volume
    {1, PageRule::TankNitrification, 0, "ZB;T1;T"},           // 10 lowest temperature
    {1, PageRule::TankNitrification, 2600, "TTS"},            // 11
    {3, PageRule::TankCase3, 1700, "ZB;T"},                   // 12 special process case
    {3, PageRule::TankCase3, 2800, "TTS;NV;PV"},              // 13
    {2, PageRule::TankCase2, 1600, "ZB;T2;T"},                // 14 highest temperature
    {2, PageRule::TankCase2, 2700, "TTS;NV"},                 // 15
    {4, PageRule::AerationCase4, 0, "ZB;T"},                  // 16 mean oxygen demand
    {4, PageRule::AerationCase4, 0, "TTS;NV;PV"},             // 17
    {5, PageRule::AerationCase5, 0, "ZB;T"},                  // 18 minimum oxygen demand
    {5, PageRule::AerationCase5, 0, "TTS;NV;PV"},             // 19
    {6, PageRule::AerationCase6, 0, "ZB;T"},                  // 20 special aeration case
    {6, PageRule::AerationCase6, 0, "TTS;NV;PV"},             // 21
    {0, PageRule::Tank, 2900, ""},                            // 22 oxygen demand
    {0, PageRule::Aeration, 0, ""},                           // 23 oxygen transfer
    {0, PageRule::Aeration, 0, ""},                           // 24 aeration system
    {0, PageRule::Aeration, 0, "SOTR"},                       // 25 air flow and blowers
    {0, PageRule::Tank, 3000, "PH"},                          // 26 acid capacity
};

bool validCase(int k) { return k >= 1 && k < kLoadCaseCount; }

}  // namespace

const A131PageInfo& a131PageInfo(int page)
{
    if (page < 0 || page >= kA131PageCount) return kPages[0];
    return kPages[page];
}

std::uint8_t pageLoadCase(int page)
{
    switch (page) {
    case 10: case 11: return 1;
    case 12: case 13: return 3;
    case 14: case 15: return 2;
    case 16: case 17: return 4;
    case 18: case 19: return 5;
    case 20: case 21: return 6;
    default: return 0;
    }
}

PageSet applyPageRules(TData& d)
{
    const bool nk = hasBit(d.F.Modus, ModusBits::NK);
    const bool bb = hasBit(d.F.Modus, ModusBits::BB);
    const bool bl = hasBit(d.F.Modus, ModusBits::BL);

    // Load case 1 (lowest temperature) is a case of its own only where the
    // plant nitrifies without stabilising the sludge aerobically.
    if (bb) setBit(d.L[LoadCase::TiefsteTemperatur].Flags, FlagsBits::Aktiv, nitrificationOnly(d));

    PageSet pages{};
    for (int i = 0; i < kA131PageCount; ++i) {
        bool on = false;
        switch (kPages[i].rule) {
        case PageRule::Always: on = true; break;
        case PageRule::Clarifier: on = nk; break;
        case PageRule::Tank: on = bb; break;
        case PageRule::TankNitrification: on = bb && nitrificationOnly(d); break;
        case PageRule::TankCase2: on = bb && loadCaseActive(d, 2); break;
        case PageRule::TankCase3: on = bb && loadCaseActive(d, 3); break;
        case PageRule::Aeration: on = bl; break;
        case PageRule::AerationCase4: on = bl && loadCaseActive(d, 4); break;
        case PageRule::AerationCase5: on = bl && loadCaseActive(d, 5); break;
        case PageRule::AerationCase6: on = bl && loadCaseActive(d, 6); break;
        }
        pages[static_cast<std::size_t>(i)] = on;
    }
    return pages;
}

void copyFlowFromDesign(TData& d, int k)
{
    if (!validCase(k)) return;
    d.L[k].QD = d.L[0].QD;
    d.L[k].QT = d.L[0].QT;
}

void copyInflowFromDesign(TData& d, int k)
{
    if (!validCase(k)) return;
    const TLData& s = d.L[0];
    TLData& t = d.L[k];
    if (hasBit(t.Flags, FlagsBits::Fracht)) {
        t.BDCSBzb = s.BDCSBzb;
        t.BDSCSBzb = s.BDSCSBzb;
        t.BDXTSzb = s.BDXTSzb;
        t.BDNH4zb = s.BDNH4zb;
        t.BDTKNzb = s.BDTKNzb;
        t.BDNO3zb = s.BDNO3zb;
        t.BDPzb = s.BDPzb;
    } else {
        t.CCSBzb = s.CCSBzb;
        t.SCSBzb = s.SCSBzb;
        t.XTSzb = s.XTSzb;
        t.SNH4zb = s.SNH4zb;
        t.CTKNzb = s.CTKNzb;
        t.SNO3zb = s.SNO3zb;
        t.CPzb = s.CPzb;
    }
    t.SKSzb = s.SKSzb;
}

void copyPeakFactorsFromDesign(TData& d, int k)
{
    if (!validCase(k)) return;
    d.L[k].fC = d.L[0].fC;
    d.L[k].fN = d.L[0].fN;
}

void clearTakeOverBit(TData& d, int k, std::uint16_t bit)
{
    if (k < 0 || k >= kLoadCaseCount) return;
    setBit(d.L[k].Flags, bit, false);
}

bool acidCapacityCellWarns(int row, int col, std::string_view text, const NumberFormat& nf)
{
    if (row != 7 || col <= 0) return false;
    double v = 0;
    if (!parseNumber(text, nf.decimalSep, v, nf.decimalSep == '.')) return false;
    return v < 1.5;
}

}  // namespace velmora
