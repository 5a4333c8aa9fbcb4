// The places of the single pages of the design dialog (pages 0-2 are in
// a131/pages_general.cpp, 3-5 in a131/pages_clarifier.cpp; each page's row of
// a131/page_table.cpp names its members).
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

}  // namespace velmora
