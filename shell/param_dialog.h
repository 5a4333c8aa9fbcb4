// TQParamDlg: the base class of a module's parameter dialog.  It brings no
// layout of its own; the derived dialog builds its whole window.
#pragma once

#include <QDialog>

namespace velmora {

class TQParamDlg : public QDialog {
    Q_OBJECT

public:
    explicit TQParamDlg(QWidget* AOwner = nullptr) : QDialog(AOwner) {}

    // Does nothing (kept for modules that expect it).
    static void Init() {}

    // Shows the dialog and tells whether the user confirmed it.  The derived
    // dialog shows itself modally and returns true when it was closed with OK.
    // [shows nothing, returns true]
    virtual bool Execute() { return true; }
};

}  // namespace velmora
