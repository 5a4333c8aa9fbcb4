// The design dialog as the dialog tests use it: nothing is shown modally and
// no message box blocks; what the user would do is set per test.
#pragma once

#include "a131/blower_dialogs.h"
#include "a131/design_dialog.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace velmora::testing {

class TestDlg : public TA131Dlg {
public:
    using TA131Dlg::TA131Dlg;

    // What "showing" the dialog does: by default the user cancels.
    std::function<int(TestDlg&)> onShow;
    // What the parameter dialog does (unset: the real one).
    std::function<bool(TParam&, bool&)> onParams;
    // What the blower selection and the blower editor do (unset: cancelled).
    std::function<int(TestDlg&)> onSelection;
    std::function<int(TDlgEditVerd&)> onEditor;

    int shows = 0;
    int refreshes = 0;
    QStringList messages;
    QList<QUrl> opened;

    // Press OK as the user would.
    int PressOK()
    {
        DlgOKExecute();
        return result();
    }

    // Shows page k as the page machinery does.
    void Show(int k)
    {
        SetActivePage(k);
        PageChanged();
    }

    void RefreshPage() override
    {
        ++refreshes;
        TA131Dlg::RefreshPage();
    }

protected:
    int ShowDialog() override
    {
        ++shows;
        return onShow ? onShow(*this) : int(QDialog::Rejected);
    }
    void ShowMessage(const QString& text) override { messages << text; }
    bool EditParameters(TParam& params, bool& asDefault) override
    {
        return onParams ? onParams(params, asDefault) : TA131Dlg::EditParameters(params, asDefault);
    }
    int ShowBlowerSelection() override { return onSelection ? onSelection(*this) : int(QDialog::Rejected); }
    int ShowBlowerEditor(TDlgEditVerd& e) override { return onEditor ? onEditor(e) : int(QDialog::Rejected); }
    bool OpenUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

// The first byte offsets (at most 20) at which two records differ.
inline QString diffOffsets(const TData& a, const TData& b)
{
    QStringList out;
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < kDataSize && out.size() < 20; ++i)
        if (pa[i] != pb[i]) out << QString::number(i);
    return out.join(QLatin1Char(','));
}

}  // namespace velmora::testing
