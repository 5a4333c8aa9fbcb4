// Placeholders of the load-case pages 6-21 until they are built.

#include "a131/design_dialog.h"

namespace velmora {

// Pages 6-21 build no controls yet. The page table's create entry of every page is called by
// BuildPages through a member pointer, so each of these still has to exist.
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
// The loaders do nothing of their own. LoadPage has already set AIndex from the page's load case,
// set the current message panel and set FMode before it calls them.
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
// Each refresher only shows the topic messages of its page. ShowPageTopicMessages reads the keys
// from the page table row of the active page, so the key list in the trailing comment is never
// passed to it.
void TA131Dlg::RefreshPage06() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage07() { ShowPageTopicMessages(); }  // "NV;RF"
void TA131Dlg::RefreshPage08() { ShowPageTopicMessages(); }  // "PV"
void TA131Dlg::RefreshPage09() { ShowPageTopicMessages(); }  // "TTS"
// Page 10 shows load case 1, so its checks run with AIndex 1, which LoadPage set.
void TA131Dlg::RefreshPage10() { ShowPageTopicMessages(); }  // "ZB;T1;T"
void TA131Dlg::RefreshPage11() { ShowPageTopicMessages(); }  // "TTS"
void TA131Dlg::RefreshPage12() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage13() { ShowPageTopicMessages(); }  // "TTS;NV;PV"
// Page 14 shows load case 2, so its checks run with AIndex 2.
void TA131Dlg::RefreshPage14() { ShowPageTopicMessages(); }  // "ZB;T2;T"
void TA131Dlg::RefreshPage15() { ShowPageTopicMessages(); }  // "TTS;NV"
void TA131Dlg::RefreshPage16() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage17() { ShowPageTopicMessages(); }  // "TTS;NV;PV"
void TA131Dlg::RefreshPage18() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage19() { ShowPageTopicMessages(); }  // "TTS;NV;PV"
void TA131Dlg::RefreshPage20() { ShowPageTopicMessages(); }  // "ZB;T"
void TA131Dlg::RefreshPage21() { ShowPageTopicMessages(); }  // "TTS;NV;PV"

}  // namespace velmora
