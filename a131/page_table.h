// The one table of the design dialog's 27 pages.  A row holds everything the
// machinery needs to know about a page: its tag (= index), heading, the load
// case it shows, when it is enabled, its help context, the topic keys its
// refresher checks, its message panels and the three member functions that
// build, load and refresh it.
//
// Tag k is handled by CreatePageKK / LoadPageKK / RefreshPageKK of TA131Dlg
// (the row names them); a row may name another member instead, e.g. one
// shared by several pages of the same build.
#pragma once

#include <array>

#include "a131/page_rules.h"

class QScrollArea;

namespace velmora {

class TA131Dlg;
class THtmlLabel;

using PageStep = void (TA131Dlg::*)();

// A message panel of a page: scroll box "MsgBox" + suffix holding the HTML
// label "Msg" + suffix, kept in the dialog's fields box and label; anchors:
// clicked links go to AnchorClick.  The first panel of a page is the one that
// LoadPage makes current; further ones start hidden.
struct PanelRow {
    const char* suffix = nullptr;  // null: no panel
    bool anchors = false;
    QScrollArea* TA131Dlg::*box = nullptr;
    THtmlLabel* TA131Dlg::*label = nullptr;
};

struct A131PageRow {
    int tag;
    const char* heading;           // German, translated with TA131Dlg::tr
    A131PageInfo info;             // load case, enable rule, help context, topic keys
    std::array<PanelRow, 3> panels;
    PageStep create;               // builds the controls once (onto PageBody(tag))
    PageStep load;                 // fills them from DlgData (NoRefresh set)
    PageStep refresh;              // recomputes and shows the page's results
};

// The row of page k (0..26); any other k gives the row of page 0.
const A131PageRow& a131PageRow(int page);

}  // namespace velmora
