/*
 * Decides, for the design dialog's working copy, which pages are enabled, and copies design values
 * from load case 0 into a further load case. applyPageRules reads the scope bits NK, BB and BL of
 * F.Modus. When BB is set it first updates the active flag of load case 1 from the treatment goal.
 * It then turns each page's rule from the page table into one flag, so the loadCaseActive checks
 * already see that update. The other functions copy fields between L[0] and L[k], clamp a double
 * to int, choose a notebook page or decide a cell colour; none of them recalculates anything.
 */
#include "a131/page_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "a131/page_table.h"
#include "core/inflow_fields.h"
#include "core/text_util.h"

namespace velmora {

namespace {

// Accepts load cases 1 up to kLoadCaseCount-1 only; case 0 is the design case that the copies read
// from, so it is never a target.
bool validCase(int k) { return k >= 1 && k < kLoadCaseCount; }

}  // namespace

const A131PageInfo& a131PageInfo(int page) { return a131PageRow(page).info; }

// The table's int load case is narrowed to one byte; the header's mapping keeps it within 0..6.
std::uint8_t pageLoadCase(int page) { return static_cast<std::uint8_t>(a131PageRow(page).info.loadCase); }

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
        switch (a131PageInfo(i).rule) {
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
    // The target's Fracht flag chooses the set of fields. A case entered as loads gets the design
    // case's seven loads and keeps its own concentrations; otherwise it is the other way round.
    const bool loads = hasBit(t.Flags, FlagsBits::Fracht);
    for (const InflowField& x : kInflowFields) {
        // Each table entry holds member pointers to both forms of one inflow quantity; m picks
        // one, and the same member is read from s and written to t.
        double TLData::*m = loads ? x.load : x.conc;
        t.*m = s.*m;
    }
    // SKSzb is copied whichever form is chosen.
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
    // Unlike the copy functions, this also accepts load case 0.
    if (k < 0 || k >= kLoadCaseCount) return;
    setBit(d.L[k].Flags, bit, false);
}

int cascadeStages(double nKask) { return wholePart(nKask); }

int wholePart(double v)
{
    // NaN is caught first because std::clamp cannot order it against the bounds.
    if (std::isnan(v)) return 0;
    const double lo = static_cast<double>(std::numeric_limits<int>::min());
    const double hi = static_cast<double>(std::numeric_limits<int>::max());
    // Clamping before the cast keeps out-of-range values defined, and the cast then drops the
    // fraction toward zero: 3.7 gives 3, -2.5 gives -2, and 1e12 gives INT_MAX.
    return static_cast<int>(std::clamp(v, lo, hi));
}

int nitrogenBalancePage(std::uint8_t rz, int pageCount)
{
    // Counts the KA, NI and DN bits that are set: KA and NI together give 2 and so page 1; all
    // three give page 2.
    const int n = (hasBit(rz, RZBits::KA) ? 1 : 0) + (hasBit(rz, RZBits::NI) ? 1 : 0) + (hasBit(rz, RZBits::DN) ? 1 : 0);
    // With no bit set, n - 1 = -1 is held to page 0; a pageCount of 0 keeps the upper bound at 0
    // rather than -1.
    return std::clamp(n - 1, 0, std::max(pageCount - 1, 0));
}

bool acidCapacityCellWarns(int row, int col, std::string_view text, const NumberFormat& nf)
{
    // Only row 7 is checked, and column 0 is excluded.
    if (row != 7 || col <= 0) return false;
    double v = 0;
    if (!parseNumber(text, nf.decimalSep, v, nf.decimalSep == '.')) return false;
    // A text that parses as 1.2 warns; 1.5 and above do not.
    return v < 1.5;
}

}  // namespace velmora
