// The two repeated blocks of the load-case pages of the design dialog.
//
// TInflowBlock: the inflow of one load case (flows, concentrations or loads
// on the two sheets of a hidden-tab page control, temperature, peak factors,
// nitrogen return load, on one page the reduction factor fZ), with the
// take-over boxes of the further load cases on the group headers.  Built for
// the design load case and for each further load case from one row of
// kInflowPages; the names of its controls come from that row.
//
// TProcessBlock: the settings of the existing tank for one further load case
// (solids, denitrification share, nitrate and phosphate set values, external
// COD) and what the calculation gives for it.  Built from one row of
// kProcessPages.
//
// The blocks only build and fill their controls; the inputs are stored by the
// dialog's load-case input rows (a131/load_case_inputs.h).
#pragma once

#include "a131/input_rows.h"
#include "core/calculation.h"
#include "core/design_data.h"
#include "core/inflow_fields.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <exception>

class QCheckBox;
class QLabel;
class QStackedWidget;

namespace velmora {

class TA131Dlg;
struct ButtonRow;
class TEditFloat;
class TGroupPanel;
class TVarFrame2;
class TVarFrame3;
class TVarFrameBase;

// One inflow page.
struct InflowPageDef {
    int page;
    int loadCase;
    const char* suffix;      // appended to every control name ("" on the design page)
    bool upperZB;            // the inflow edits end in "ZB" instead of "zb"
    const char* concBox;     // TransC box over the concentrations (null: no take-over boxes)
    const char* loadBox;     // TransC box over the loads
    bool peakFactors;        // fC and fN edits (with a TransF box where there are boxes)
    bool reductionFactor;    // the group " Sonstiges" with fZ
    bool loaderSetsBoxes;    // the loader sets fVBB := 1 and the boxes
    bool unitPeakFactors;    // the refresher sets fC = fN = 1
    int tempGroupHelp;
    int tempEditHelp;
};

// One process page.
struct ProcessPageDef {
    int page;
    int loadCase;
    const char* suffix;
    const char* vdvName;      // the denitrification-share frame
    const char* sfLabel;      // the label of the process-factor row
    const char* sno3Value;    // the nitrate value text
    const char* qkaskValue;   // the cascade value text
    const char* ttValue;      // the cycle-time value text
    const char* qkaskCaption;
    int helpTS, helpVDV, helpNO3, helpPO4;
    bool selectOnEnter;       // frame edits select their whole text on entry
    bool deniForPre;          // pcDeni shows the recirculation for pre-denitrification
    bool activeVolume;        // the frame VarVBBakt
    bool lowestTemperature;   // page 11: recirculation box, VdVmax limit, no nitrate frame, no pcDeni
};

// The inflow pages 6, 10, 12, 14, 16, 18, 20 and the process pages 11, 13, ..., 21.
extern const std::array<InflowPageDef, 7> kInflowPages;
extern const std::array<ProcessPageDef, 6> kProcessPages;
const InflowPageDef* inflowPageDef(int page);
const ProcessPageDef* processPageDef(int page);

// The eight rows of the two inflow sheets: concentration and load field of a
// row, the stem of its edit names, symbol, text and help context.
struct InflowRowDef {
    const InflowField* field;  // the concentration / load pair; null: the acid capacity SKSzb
    const char* concStem;      // "CCSBzb" ... "SKSzb"
    const char* loadStem;      // "BDCSBzb" ... "KSzb"
    const char* symbol;
    const char* text;
    int help;
    int concDecimals;          // shown with 0 or 1 decimal (the acid capacity: general format)
    const char* concHandler;   // input rows of the two edits (a131/load_case_inputs.h)
    const char* loadHandler;
};
inline constexpr int kInflowRows = 8;
extern const std::array<InflowRowDef, kInflowRows> kInflowRowDefs;

// Name of an edit: "ed" + stem (its "zb" written "ZB" where the page asks) + suffix.
QString inflowEditName(const InflowPageDef& def, const char* stem);

// A text for a value label: the number right-aligned in width places with the
// given decimals and the locale's separator; "-" for a value that is no number.
QString formatValue(double v, int width, int decimals);

// A result of a load-case calculation as formatValue writes it, or "-" when
// the calculation did not complete the step that computes it (the record
// then holds the value of an earlier calculation).
QString resultText(const TLoadCaseRun& run, int step, double v, int width, int decimals);

// Why a process result shows no number, in the words of the reports.
QString noValueCauseText(NoValueCause cause);

// The value of the chosen denitrification process of load case k: the
// required recirculation in percent (pre-denitrification), the cascade flow,
// or the cycle time (alternating and intermittent), as the calculation gave
// it (0 included); where it gave none for a reason (nothing required, a
// nitrate target too low, no tank), "-" with that reason as the label's tip.
// The other two labels show "-", as all three do when the calculation
// stopped before the denitrification.
void showDenitrificationValues(const TLoadCaseRun& run, const TData& d, int k, QLabel* rf, QLabel* qkask, QLabel* tt);

// The kind of an arithmetic fault in the user's words.
QString arithmeticFaultText(ArithmeticError::Kind kind);
// What ended a page's loading or calculation, in the user's words: the kind
// of an arithmetic fault, a lack of memory, or an unexpected program fault
// (the program's own English texts are never shown).
QString exceptionText(const std::exception& e);

// The line that names the stop of load case k: "Lastfall …: Berechnung bei
// Schritt N (…) abgebrochen – …", with the input of zero that caused it where
// there plainly is one.  Empty for a calculation that ran to its end.
QString loadCaseStopLine(const TData& d, int k, const TLoadCaseRun& run);

// The notes a load-case page shows above its topic messages: the stop line
// and that the results from there on are shown as "-".  Empty for a
// calculation that ran to its end.
QStringList loadCaseStopNotes(const TData& d, int k, const TLoadCaseRun& run);

// The nitrate set value of load case k: with pre-denitrification (the whole
// process byte 1) the edit colours below 1.01 mg/l, as the input's own
// colour rule does; otherwise it has no limits.
void setNitrateSetValueLimits(TEditFloat* e, const TData& d, int k);

// A framed panel on the grey of the result panels.
QWidget* greyPanel(const QString& name, QWidget* parent = nullptr);
// The widget for the value rows of such a panel, under an optional bold heading.
QWidget* rowsIn(QWidget* panel, const QString& heading = QString(), QLabel** headingLabel = nullptr);

// Where the tank holds no sludge for load case k (no volume given, none of it
// in operation or no solids), the case's sludge age, masses and process
// factor are those at the design sludge age, not ones a tank reaches: the
// words that say so ("kein Becken angegeben", "kein Schlamm im Becken").
// Empty when a tank holds sludge for the case.
QString noTankReason(const TData& d, int k);

// Binds the input frame of a load-case input row (a131/load_case_inputs.h)
// under parent, gives it the help context and appends it to parent's
// vertical layout at its own height; a caption given here replaces the row's
// (on one line, as every frame caption of the dialog).
TVarFrameBase* addInputFrame(TA131Dlg* dlg, QWidget* parent, const char* handler, const QString& name, int help,
                             const QString& caption = {});
template <class Frame>
Frame* addInputFrameOf(TA131Dlg* dlg, QWidget* parent, const char* handler, const QString& name, int help,
                       const QString& caption = {})
{
    return static_cast<Frame*>(addInputFrame(dlg, parent, handler, name, help, caption));
}

// A labelled value of a result panel: caption, value text (objectName), unit.
QLabel* addValueRow(QWidget* panel, const QString& caption, const QString& valueName, const QString& unit,
                    QLabel** captionLabel = nullptr);

class TInflowBlock : public QWidget {
    Q_OBJECT

public:
    TInflowBlock(const InflowPageDef& def, TA131Dlg* dlg, QWidget* parent);

    const InflowPageDef& Def;

    // Loader: shows the sheet of the input mode, fills temperature, return
    // load (and on the design page every edit), fVBB and the boxes.
    void Load();
    // Refresher: prepares the case, takes the flagged groups over from the
    // design load case and shows the inflow, then the page's messages.
    void Refresh();

    TEditFloat* edQD = nullptr;
    TEditFloat* edQT = nullptr;
    std::array<TEditFloat*, kInflowRows> edConc{};
    std::array<TEditFloat*, kInflowRows> edLoad{};
    TEditFloat* edFC = nullptr;
    TEditFloat* edFN = nullptr;
    TEditFloat* edFZ = nullptr;
    TEditFloat* edT = nullptr;
    TEditFloat* edfRx = nullptr;
    QCheckBox* chkTransQ = nullptr;
    QCheckBox* chkTransC = nullptr;   // over the concentrations
    QCheckBox* chkTransBD = nullptr;  // over the loads
    QCheckBox* chkTransF = nullptr;
    QStackedWidget* pcKF = nullptr;
    QWidget* tsKonz = nullptr;
    QWidget* tsFracht = nullptr;

    // Every numeric edit of the block.
    QList<TEditFloat*> Edits() const;

private:
    TEditFloat* addEdit(QWidget* body, int row, const char* handler, const QString& name, const QString& symbol,
                        const QString& text, const QString& unit, int help);
    QCheckBox* addTakeOverBox(TGroupPanel* group, const ButtonRow& row, const QString& name);
    void ShowBoxes();
    void ShowInflow(bool asLoads);

    TA131Dlg* FDlg;
};

class TProcessBlock : public QWidget {
    Q_OBJECT

public:
    TProcessBlock(const ProcessPageDef& def, TA131Dlg* dlg, QWidget* parent);

    const ProcessPageDef& Def;

    void Load();
    void Refresh();

    TVarFrame3* VarTSBB = nullptr;
    QWidget* pnlDeni = nullptr;
    TVarFrame3* VarVDV = nullptr;
    TVarFrame2* Var_SNO3an = nullptr;   // not on page 11
    TVarFrame2* VarExtC = nullptr;
    QWidget* pnlFaell = nullptr;
    TVarFrame2* Var_SPO4an = nullptr;
    TVarFrame2* VarVBBakt = nullptr;    // page 21 only
    QWidget* pnlRezMB = nullptr;        // page 11 only
    QCheckBox* chkRez1 = nullptr;       // page 11 only
    QWidget* pnlVDV = nullptr;          // page 11 only
    QLabel* lbSF = nullptr;
    QLabel* lbTTS = nullptr;
    QLabel* stSNO3an = nullptr;
    QLabel* stSPO4an = nullptr;
    QLabel* stTTS = nullptr;
    QLabel* stSF = nullptr;
    QWidget* pnlVNVD = nullptr;
    QLabel* stVN = nullptr;
    QLabel* stVD = nullptr;
    QStackedWidget* pcDeni = nullptr;   // not on page 11
    QLabel* st_RF = nullptr;
    QLabel* st_QKask = nullptr;
    QLabel* st_TT = nullptr;

    // Every input frame of the block.
    QList<TVarFrameBase*> Frames() const;

private:
    void FitPanels();

    TA131Dlg* FDlg;
};

}  // namespace velmora
