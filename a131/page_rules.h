// The page rules of the A 131 design dialog, without any window: which load
// case each of the 27 pages shows, which pages the chosen scope and load cases
// enable, the topic keys a page checks, the take-over of design values into a
// further load case, and the colour rule of the acid-capacity grid.
//
// Pages by number:
//   0-2   general, treatment goal, scope and load cases      (always)
//   3-5   secondary clarifier                                  (NK)
//   6-9   design load case                                     (BB)
//   10/11 lowest temperature (load case 1)                     (BB, nitrification only)
//   12/13 special process load case (3)                        (BB, case 3 active)
//   14/15 highest temperature (2)                              (BB, case 2 active)
//   16-21 mean / minimum oxygen demand, special aeration (4-6) (BL, case active)
//   22    oxygen demand, 26 acid capacity                      (BB)
//   23-25 oxygen transfer, aeration system, air and blowers    (BL)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/design_data.h"
#include "core/number_format.h"

namespace velmora {

inline constexpr int kA131PageCount = 27;
// Help context of the page control itself (a page's own context 0 means none).
inline constexpr int kPageControlHelpContext = 1500;

// When a page is enabled.
enum class PageRule {
    Always,
    Clarifier,          // NK: secondary clarifier in scope
    Tank,               // BB: activated-sludge tank in scope
    TankNitrification,  // BB and treatment goal "nitrification without stabilisation"
    TankCase2,          // BB and load case 2 active
    TankCase3,          // BB and load case 3 active
    Aeration,           // BL: aeration in scope
    AerationCase4,      // BL and load case 4 active
    AerationCase5,      // BL and load case 5 active
    AerationCase6,      // BL and load case 6 active
};

struct A131PageInfo {
    int loadCase;          // the load-case slot the page shows
    PageRule rule;
    int helpContext;       // 0: none
    const char* topics;    // ";"-separated topic keys its refresher checks ("" none)
};

// The row of page k (0..26); any other k gives the row of page 0.
const A131PageInfo& a131PageInfo(int page);

// The load case a page shows: 10/11 -> 1, 12/13 -> 3, 14/15 -> 2, 16/17 -> 4,
// 18/19 -> 5, 20/21 -> 6, every other page 0.
std::uint8_t pageLoadCase(int page);

using PageSet = std::array<bool, kA131PageCount>;

// The enabled pages for the working copy d.  With the activated-sludge tank in
// scope the active flag of load case 1 follows the treatment goal (set for
// nitrification without stabilisation, cleared otherwise) before the pages
// are decided; without it the flags of load case 1 stay as they are.
PageSet applyPageRules(TData& d);

// The treatment goal "carbon removal and nitrification without aerobic
// stabilisation" (low four bits of RZ equal 3).
constexpr bool nitrificationOnly(const TData& d) { return rzGoal(d.F.RZ) == RZBits::GoalNitrification; }
constexpr bool loadCaseActive(const TData& d, int k) { return hasBit(d.L[k].Flags, FlagsBits::Aktiv); }

// Take-over of design values (load case 0) into load case k (1..6; any other
// k does nothing).  Nothing is recalculated.
// QD and QT.
void copyFlowFromDesign(TData& d, int k);
// The seven inflow loads when load case k is entered as loads, else the seven
// concentrations; SKSzb in both cases.
void copyInflowFromDesign(TData& d, int k);
// fC and fN.
void copyPeakFactorsFromDesign(TData& d, int k);

// Clears a take-over bit (FlagsBits::TransQ, TransC or TransF) of load case k
// (0..6; any other k does nothing).
void clearTakeOverBit(TData& d, int k, std::uint16_t bit);

// The whole number of cascade stages held in F.nKask: the value is first held
// to the range of int (not a number gives 0), then its fraction is dropped, so
// a damaged record gives a wrong count but never undefined behaviour.
int cascadeStages(double nKask);
// The whole part of v held to the range of int in the same way (not a number gives 0).
int wholePart(double v);

// The page of the nitrogen-balance notebook of page 7 for the treatment goal
// RZ: one page per goal bit set of carbon removal, nitrification and
// denitrification, counted from 0 (KA + NI + DN - 1), held to the notebook's
// pages 0..pageCount-1 (a stored record without the carbon-removal bit would
// otherwise ask for page -1 or one past the end).
int nitrogenBalancePage(std::uint8_t rz, int pageCount);

// The acid-capacity grid of page 26: row 7 ("Säurekapazität im Ablauf"),
// columns above 0, a value below 1.5 mmol/l is shown on yellow.  The cell text
// is read in the local number format; a text that is no number keeps the
// cell's colour (false).
bool acidCapacityCellWarns(int row, int col, std::string_view text, const NumberFormat& nf);

}  // namespace velmora
