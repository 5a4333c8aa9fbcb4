// Pages 0-2 of the design dialog: general data, treatment goal and process,
// scope and load cases.

#include "a131/design_dialog.h"

#include "a131/input_rows.h"

namespace velmora {

// Pages 1, 4, 5: cbxNUew, cbxDV, cbxCT, cbxFM and cbxNT to their first item,
// each change handler run once.
void TA131Dlg::FormCreateComboBoxes() {}

void TA131Dlg::CreatePage00() {}
void TA131Dlg::CreatePage01() {}
void TA131Dlg::CreatePage02() {}
void TA131Dlg::LoadPage00() {}
void TA131Dlg::LoadPage01() {}
void TA131Dlg::LoadPage02() {}
void TA131Dlg::RefreshPage00() {}
void TA131Dlg::RefreshPage01() { ShowPageTopicMessages(); }
void TA131Dlg::RefreshPage02() { ShowPageTopicMessages(); }

}  // namespace velmora
