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
// aerator catalogue of the aeration pages, are here as well.  Pages 22 to 26
// and their creation steps are in a131/aeration_pages.cpp.

#include "a131/design_dialog.h"

namespace velmora {

// --- Creation steps that set up page controls ---------------------------------

// The aerator catalogue dialog DlgBel and the blower selection dialog DlgVerd,
// whose list shows the blower catalogue of the data module (DataModul->g).
void TA131Dlg::FormCreateCatalogueDialogs() {}

// Pages 1, 4, 5: cbxNUew, cbxDV, cbxCT, cbxFM and cbxNT to their first item,
// each change handler run once.
void TA131Dlg::FormCreateComboBoxes() {}

// --- Aerator catalogue ------------------------------------------------------------

// "INITDATA": the aerator catalogue dialog loads the catalogue file when it exists.
void TA131Dlg::InitAeratorCatalogue(const QString&) {}
// "EDITBELUEFTER": the aerator catalogue dialog is shown without waiting.
void TA131Dlg::ShowAeratorCatalogue() {}

// --- Pages --------------------------------------------------------------------------

void TA131Dlg::CreatePage00() {}
void TA131Dlg::CreatePage01() {}
void TA131Dlg::CreatePage02() {}
void TA131Dlg::CreatePage03() {}
void TA131Dlg::CreatePage04() {}
void TA131Dlg::CreatePage05() {}
void TA131Dlg::CreatePage06() {}
void TA131Dlg::CreatePage07() {}
void TA131Dlg::CreatePage08() {}
void TA131Dlg::CreatePage09() {}
void TA131Dlg::CreatePage10() {}
void TA131Dlg::CreatePage11() {}
void TA131Dlg::CreatePage12() {}
void TA131Dlg::CreatePage13() {}
void TA131Dlg::CreatePage14() {}
void TA131Dlg::CreatePage15() {}
void TA131Dlg::CreatePage16() {}
void TA131Dlg::CreatePage17() {}
void TA131Dlg::CreatePage18() {}
void TA131Dlg::CreatePage19() {}
void TA131Dlg::CreatePage20() {}
void TA131Dlg::CreatePage21() {}

void TA131Dlg::LoadPage00() {}
void TA131Dlg::LoadPage01() {}
void TA131Dlg::LoadPage02() {}
void TA131Dlg::LoadPage03() {}
void TA131Dlg::LoadPage04() {}
void TA131Dlg::LoadPage05() {}
void TA131Dlg::LoadPage06() {}
void TA131Dlg::LoadPage07() {}
void TA131Dlg::LoadPage08() {}
void TA131Dlg::LoadPage09() {}
void TA131Dlg::LoadPage10() {}
void TA131Dlg::LoadPage11() {}
void TA131Dlg::LoadPage12() {}
void TA131Dlg::LoadPage13() {}
void TA131Dlg::LoadPage14() {}
void TA131Dlg::LoadPage15() {}
void TA131Dlg::LoadPage16() {}
void TA131Dlg::LoadPage17() {}
void TA131Dlg::LoadPage18() {}
void TA131Dlg::LoadPage19() {}
void TA131Dlg::LoadPage20() {}
void TA131Dlg::LoadPage21() {}

void TA131Dlg::RefreshPage00() {}
void TA131Dlg::RefreshPage01() { ShowPageTopicMessages(); }  // "RZ"
void TA131Dlg::RefreshPage02() { ShowPageTopicMessages(); }  // "LF"
void TA131Dlg::RefreshPage03() { ShowPageTopicMessages(); }  // "TE"
void TA131Dlg::RefreshPage04() { ShowPageTopicMessages(); }  // "ANB;HNB"
void TA131Dlg::RefreshPage05() { ShowPageTopicMessages(); }  // "ENB"
void TA131Dlg::RefreshPage06() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage07() { ShowPageTopicMessages(); }  // "NV;RF"
void TA131Dlg::RefreshPage08() { ShowPageTopicMessages(); }  // "PV"
void TA131Dlg::RefreshPage09() { ShowPageTopicMessages(); }  // "TTS"
void TA131Dlg::RefreshPage10() { ShowPageTopicMessages(); }  // "ZB;T1;T"
void TA131Dlg::RefreshPage11() { ShowPageTopicMessages(); }  // "TTS"
void TA131Dlg::RefreshPage12() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage13() { ShowPageTopicMessages(); }  // "TTS;NV;PV"
void TA131Dlg::RefreshPage14() { ShowPageTopicMessages(); }  // "ZB;T2;T"
void TA131Dlg::RefreshPage15() { ShowPageTopicMessages(); }  // "TTS;NV"
void TA131Dlg::RefreshPage16() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage17() { ShowPageTopicMessages(); }  // "TTS;NV;PV"
void TA131Dlg::RefreshPage18() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage19() { ShowPageTopicMessages(); }  // "TTS;NV;PV"
void TA131Dlg::RefreshPage20() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage21() { ShowPageTopicMessages(); }  // "TTS;NV;PV"

}  // namespace velmora
