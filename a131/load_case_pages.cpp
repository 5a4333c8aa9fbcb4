// Pages 6 to 21 of the design dialog: the design load case (6 inflow, 7
// nitrogen balance, 8 phosphorus removal, 9 volume) and the inflow and
// process pages of the six further load cases.  The inflow pages are
// TInflowBlocks and the process pages TProcessBlocks, each built from its row
// of the page tables (a131/load_case_blocks.cpp); their inputs go through the
// load-case input rows (a131/load_case_inputs.cpp).

#include "a131/design_case_pages.h"
#include "a131/design_dialog.h"
#include "a131/load_case_blocks.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

void fillBody(QWidget* body, QWidget* block)
{
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(block);
}

}  // namespace

QString TA131Dlg::M3Html()
{
    // A superscript 3 in the label's own font: the rich-text labels read a
    // font size attribute as a step of the HTML scale, so none is given.
    return QStringLiteral("m<sup>3</sup>");
}

TInflowBlock* TA131Dlg::InflowBlock(int page) const
{
    for (TInflowBlock* b : FInflowBlocks)
        if (b->Def.page == page) return b;
    return nullptr;
}

TProcessBlock* TA131Dlg::ProcessBlock(int page) const
{
    for (TProcessBlock* b : FProcessBlocks)
        if (b->Def.page == page) return b;
    return nullptr;
}

// --- Pages ----------------------------------------------------------------------------------

void TA131Dlg::CreatePage06()
{
    // The blocks, built once from the page tables.
    for (const InflowPageDef& def : kInflowPages) {
        auto* block = new TInflowBlock(def, this, PageBody(def.page));
        fillBody(PageBody(def.page), block);
        FInflowBlocks << block;
    }
    for (const ProcessPageDef& def : kProcessPages) {
        auto* block = new TProcessBlock(def, this, PageBody(def.page));
        fillBody(PageBody(def.page), block);
        FProcessBlocks << block;
    }
    DesignPages = new TDesignCasePages(this);
}
void TA131Dlg::CreatePage07() { DesignPages->Create07(); }
void TA131Dlg::CreatePage08() { DesignPages->Create08(); }
void TA131Dlg::CreatePage09() { DesignPages->Create09(); }
// Built with page 6.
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

void TA131Dlg::LoadPage06() { InflowBlock(6)->Load(); }
void TA131Dlg::LoadPage07() { DesignPages->Load07(); }
void TA131Dlg::LoadPage08() { DesignPages->Load08(); }
void TA131Dlg::LoadPage09() { DesignPages->Load09(); }
void TA131Dlg::LoadPage10() { InflowBlock(10)->Load(); }
void TA131Dlg::LoadPage11() { ProcessBlock(11)->Load(); }
void TA131Dlg::LoadPage12() { InflowBlock(12)->Load(); }
void TA131Dlg::LoadPage13() { ProcessBlock(13)->Load(); }
void TA131Dlg::LoadPage14() { InflowBlock(14)->Load(); }
void TA131Dlg::LoadPage15() { ProcessBlock(15)->Load(); }
void TA131Dlg::LoadPage16() { InflowBlock(16)->Load(); }
void TA131Dlg::LoadPage17() { ProcessBlock(17)->Load(); }
void TA131Dlg::LoadPage18() { InflowBlock(18)->Load(); }
void TA131Dlg::LoadPage19() { ProcessBlock(19)->Load(); }
void TA131Dlg::LoadPage20() { InflowBlock(20)->Load(); }
void TA131Dlg::LoadPage21() { ProcessBlock(21)->Load(); }

void TA131Dlg::RefreshPage06() { InflowBlock(6)->Refresh(); }   // "ZB;T"
void TA131Dlg::RefreshPage07() { DesignPages->Refresh07(); }    // "NV;RF"
void TA131Dlg::RefreshPage08() { DesignPages->Refresh08(); }    // "PV"
void TA131Dlg::RefreshPage09() { DesignPages->Refresh09(); }    // "TTS"
void TA131Dlg::RefreshPage10() { InflowBlock(10)->Refresh(); }  // "ZB;T1;T"
void TA131Dlg::RefreshPage11() { ProcessBlock(11)->Refresh(); } // "TTS"
void TA131Dlg::RefreshPage12() { InflowBlock(12)->Refresh(); }  // "ZB;T"
void TA131Dlg::RefreshPage13() { ProcessBlock(13)->Refresh(); } // "TTS;NV;PV"
void TA131Dlg::RefreshPage14() { InflowBlock(14)->Refresh(); }  // "ZB;T2;T"
void TA131Dlg::RefreshPage15() { ProcessBlock(15)->Refresh(); } // "TTS;NV"
void TA131Dlg::RefreshPage16() { InflowBlock(16)->Refresh(); }  // "ZB;T"
void TA131Dlg::RefreshPage17() { ProcessBlock(17)->Refresh(); } // "TTS;NV;PV"
void TA131Dlg::RefreshPage18() { InflowBlock(18)->Refresh(); }  // "ZB;T"
void TA131Dlg::RefreshPage19() { ProcessBlock(19)->Refresh(); } // "TTS;NV;PV"
void TA131Dlg::RefreshPage20() { InflowBlock(20)->Refresh(); }  // "ZB;T"
void TA131Dlg::RefreshPage21() { ProcessBlock(21)->Refresh(); } // "TTS;NV;PV"

}  // namespace velmora
