// The places of the single pages of the design dialog.
//
// Each page k has three member functions:
//   CreatePageKK   builds the page's controls once, when the dialog is created
//                  (onto PageBody(k); the title and the message panels exist);
//   LoadPageKK     fills the controls from the working copy DlgData (called by
//                  LoadPage with NoRefresh set, AIndex and FMode already set,
//                  and ActiveMsgBox/ActiveMsg pointing at the page's first panel);
//   RefreshPageKK  recomputes and shows the page's results (called by
//                  RefreshPage when page k is the active page).
// Page 0 already holds the notes panel (pnlMemo with Memo1) in the vertical
// layout of PageBody(0); the page's other controls go above it.  A page's
// message panels stand under its body in the page's layout and may be moved
// (page 4 has one per basin type; the first is the default).
// A refresher of a page with topic keys ends by showing the page's topic
// messages (ShowPageTopicMessages, keys from a131/page_rules.cpp); the page's
// own computation goes before that call.
//
// The steps of the dialog's creation that set up controls of a page, and the
// aerator catalogue of the aeration pages, are here as well.

#include "a131/design_dialog.h"

namespace velmora {

// --- Creation steps that set up page controls ---------------------------------

// Page 22: the oxygen-demand grid gridOV (6 rows, 9 columns) with its texts.
void TA131Dlg::FormCreateGridOV() {}
// Page 23: the oxygen-transfer grid gridOC (5 rows, 7 columns) with its texts.
void TA131Dlg::FormCreateGridOC() {}
// Pages 24, 25: axis and legend titles of chartSSOTR, chartDruck and Chart2.
void TA131Dlg::FormCreateCharts() {}
// Page 26: the acid-capacity grid gridKS (8 rows, 9 columns) with its texts;
// its cell colours follow gridKSGetCellColor.
void TA131Dlg::FormCreateGridKS() {}

// --- Aerator catalogue ------------------------------------------------------------

// "INITDATA": the aerator list of page 24 is refilled from the catalogue and
// entry `index` selected.
void TA131Dlg::FillAeratorCombo(int) {}

// --- Pages --------------------------------------------------------------------------

void TA131Dlg::CreatePage22() {}
void TA131Dlg::CreatePage23() {}
void TA131Dlg::CreatePage24() {}
void TA131Dlg::CreatePage25() {}
void TA131Dlg::CreatePage26() {}

void TA131Dlg::LoadPage22() {}
void TA131Dlg::LoadPage23() {}
void TA131Dlg::LoadPage24() {}
void TA131Dlg::LoadPage25() {}
void TA131Dlg::LoadPage26() {}

void TA131Dlg::RefreshPage22() {}
void TA131Dlg::RefreshPage23() {}
void TA131Dlg::RefreshPage24() {}
void TA131Dlg::RefreshPage25() { ShowPageTopicMessages(); }  // "SOTR"
void TA131Dlg::RefreshPage26() { ShowPageTopicMessages(); }  // "PH"

}  // namespace velmora
