// TA131Par: the parameter dialog of the A 131 module ("Parameter").  Two
// pages of numeric inputs for the stoichiometric parameters of the record's
// parameter block: the COD fractions of the inflow, and the nitrogen and
// phosphorus uptake factors.  "Standardwerte einstellen" puts the standard
// values into the inputs; "Als Standardwerte verwenden" asks the caller to
// make the confirmed block the new default.  OK stores the inputs into
// DlgData and also sets the fixed kinetic values of the block; every other
// field of the block passes through unchanged.
//
// The inputs are declared once in ParamRows() (page, caption, field, unit,
// standard value, limits, decimals) and laid out from that table.
#pragma once

#include "core/design_data.h"
#include "shell/param_dialog.h"

#include <QList>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace velmora {

class TEditFloat;
class TVarFrame3;

// One input of the dialog.
struct TParamRow {
    const char* Edit;       // name of the numeric edit
    int Page;               // 0 or 1
    const char* Caption;    // HTML caption; empty: continues the caption above
    const char* Prompt;     // text left of the edit
    double TParam::*Field;  // the field of the parameter block
    const char* Unit;       // HTML unit
    double Standard;        // the standard value
    double Min, Lo, Hi, Max;  // permitted minimum, guide range, permitted maximum
    int Decimals;
};

// The values OK writes whatever the block held.
struct TParamFixed {
    double TParam::*Field;
    double Value;
};

class TA131Par : public TQParamDlg {
    Q_OBJECT

public:
    explicit TA131Par(QWidget* AOwner = nullptr);

    static const std::vector<TParamRow>& ParamRows();
    static const std::vector<TParamFixed>& FixedValues();

    // Shows the dialog modally; true when it was closed with OK.
    bool Execute() override;

    TParam DlgData{};  // filled by the caller before Execute, read after OK

    // The edit of a row of ParamRows (by index).
    TEditFloat* RowEdit(int row) const { return FEdits.value(row); }
    TEditFloat* EditByName(const QString& name) const;

    QStackedWidget* pcParam = nullptr;
    QCheckBox* chkStdParam = nullptr;
    QPushButton* btnSetStandard = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnPrevious = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void FormShow();  // the edits from DlgData
    void BtnOKClick();
    void BtnCancelClick();
    void BtnNextClick();
    void BtnPreviousClick();
    void btnSetStandardClick();
    void UpdatePageButtons();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<TEditFloat*> FEdits;
    QList<TVarFrame3*> FFrames;
};

}  // namespace velmora
