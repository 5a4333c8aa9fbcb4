// Pages 3-5 of the design dialog: the secondary clarifier.

#include "a131/design_dialog.h"

#include "a131/input_rows.h"

namespace velmora {

void TA131Dlg::CreatePage03() {}
void TA131Dlg::CreatePage04() {}
void TA131Dlg::CreatePage05() {}
void TA131Dlg::LoadPage03() {}
void TA131Dlg::LoadPage04() {}
void TA131Dlg::LoadPage05() {}
void TA131Dlg::RefreshPage03() { ShowPageTopicMessages(); }
void TA131Dlg::RefreshPage04() { ShowPageTopicMessages(); }
void TA131Dlg::RefreshPage05() { ShowPageTopicMessages(); }

}  // namespace velmora
