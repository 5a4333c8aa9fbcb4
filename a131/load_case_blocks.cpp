/*
 * Builds the inflow and process blocks of the load-case pages of the design dialog and fills them
 * from the dialog's working copy. Three tables drive the layout: they give each page its load
 * case, name suffix, the object names of its widgets and the handler rows that bindNumber and
 * bindButton bind the edits and boxes to. Each block's Load and Refresh first make their load case
 * the dialog's AIndex and work on DlgData.L of that case. Refresh runs the whole working-copy
 * calculation and then shows each result as a number, or as "-" when its step was not reached. The
 * free helpers around the blocks format such values, turn missing-value causes, stop states and
 * exceptions into translated text, and lay out the grey result panels and input frames.
 */
#include "a131/load_case_blocks.h"

#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "a131/page_build.h"
#include "a131/load_case_inputs.h"
#include "a131/page_look.h"
#include "core/calculation.h"
#include "core/load_case_stop.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/value_label.h"
#include "shell/var_frame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <new>
#include <iterator>

namespace velmora {

// --- Tables ----------------------------------------------------------------------------

const std::array<InflowPageDef, 7> kInflowPages = {{
    // page case suffix upperZB concBox        loadBox        peak  fZ     boxes  fC=fN=1 temp help
    {6, 0, "", false, nullptr, nullptr, true, false, true, false, 0, 1441},
    {10, 1, "1", false, "chkTransC1", "chkTransBD1", true, false, true, false, 1540, 1541},
    {12, 3, "3", false, "chkTransC3", "chkTransBD3", true, false, true, false, 1740, 1741},
    {14, 2, "2", false, "chkTransC2", "chkTransBD2", true, false, true, false, 1640, 1641},
    {16, 4, "4", true, "chkTransBd4", "chkTransC4", false, false, true, true, 1540, 1541},
    {18, 5, "5", true, "chkTransC5", "chkTransBd5", false, true, true, true, 1540, 1541},
    {20, 6, "6", true, "chkTransC6", "chkTransBd6", true, false, false, false, 1540, 1541},
}};

// One row per process page, keyed by page number with its load case and name suffix. The name
// strings become object names of the frames and value labels built from them. The first row leaves
// the cascade and cycle-time names null, and the constructor reads those only for pages that build
// the denitrification sheets.
const std::array<ProcessPageDef, 6> kProcessPages = {{
    {11, 1, "1", "VarVDV1", nullptr, "stSNO3an1", nullptr, nullptr, nullptr, 0, 2613, 0, 2615, true, false, false,
     true},
    {13, 3, "3", "VarVDV3", "lb17SF", "stSNO3an3", "st_QKask3", "st_TT3", "Max. Zulaufant. in letzte Stufe", 2811,
     2812, 2814, 2816, true, true, false, false},
    {15, 2, "2", "VarVDV2", "lb16SF", "stSNO3an_2", "st_QKask2", "st_TT2", "Max. Zulaufanteil in letzte Stufe",
     2711, 2712, 2714, 2716, true, false, false, false},
    {17, 4, "4", "VarVdV4", "Label225", "stSNO3an4", "st_QKask4", "st_tT4", "Max. Zulaufant. in letzte Stufe", 2811,
     2812, 2814, 2816, false, false, false, false},
    {19, 5, "5", "VarVDV5", "Label246", "stSNO3an5", "st_Qkask5", "st_TT5", "Max. Zulaufant. in letzte Stufe", 2811,
     2812, 2814, 2816, false, false, false, false},
    {21, 6, "6", "VarVDV6", "Label274", "stSNO3an6", "st_QKask6", "st_TT6", "Max. Zulaufant. in letzte Stufe", 2811,
     2812, 2814, 2816, false, false, true, false},
}};

// The rows in the order of the pages (ammonium before Kjeldahl nitrogen); the
// last row, the acid capacity, stands on both sheets.
const std::array<InflowRowDef, kInflowRows> kInflowRowDefs = {{
    {&kInflowFields[0], "CCSBzb", "BDCSBzb", "C<sub>CSB,ZB</sub>",
     QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Chemischer Sauerstoffbedarf"), 1421, 0, "edCCSBzbChange",
     "edBDCSBzbValidate"},
    {&kInflowFields[1], "SCSBzb", "BDSCSBzb", "S<sub>CSB,ZB</sub>",
     QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gelöster chem. Sauerstoffbedarf"), 1422, 0, "edSCSBzbChange",
     "edBDSCSBzbValidate"},
    {&kInflowFields[2], "XTSzb", "BDXTSzb", "X<sub>TS,ZB</sub>",
     QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Abfiltrierbare Stoffe (0,45 µm)"), 1424, 0, "edXTSzbChange",
     "edBDXTSzbValidate"},
    {&kInflowFields[4], "SNH4zb", "BDNH4zb", "S<sub>NH4,ZB</sub>",
     QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Ammoniumstickstoff"), 1425, 1, "edSNH4zbChange", "edBDNH4zbValidate"},
    {&kInflowFields[3], "CTKNzb", "BDTKNzb", "C<sub>TKN,ZB</sub>",
     QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gesamt-Kjeldahl-Stickstoff"), 1426, 1, "edCTKNzbChange",
     "edBDTKNzbValidate"},
    {&kInflowFields[5], "SNO3zb", "BDNO3zb", "S<sub>NO3,ZB</sub>",
     QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Nitratstickstoff"), 1427, 1, "edSNO3zbChange", "edBDNO3zbValidate"},
    {&kInflowFields[6], "CPzb", "BDPzb", "C<sub>P,ZB</sub>", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gesamt-Phosphor"),
     1428, 1, "edCPzbChange", "edBDPzbValidate"},
    {nullptr, "SKSzb", "KSzb", "S<sub>KS,ZB</sub>", QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Säurekapazität"), 1429,
     -1, "edSKSzbChange", "edSKSzbChange"},
}};

// Linear search over the seven rows. It returns a pointer into the static table, valid for the
// whole run, or null for a page number not listed.
const InflowPageDef* inflowPageDef(int page)
{
    for (const InflowPageDef& d : kInflowPages)
        if (d.page == page) return &d;
    return nullptr;
}

// Same search over the process table. Null means the page has no process block.
const ProcessPageDef* processPageDef(int page)
{
    for (const ProcessPageDef& d : kProcessPages)
        if (d.page == page) return &d;
    return nullptr;
}

// Builds an edit's object name from a table stem. For example, stem "CCSBzb" on page 16 (upperZB,
// suffix "4") gives "edCCSBZB4", and on page 6 (no suffix) it gives "edCCSBzb".
QString inflowEditName(const InflowPageDef& def, const char* stem)
{
    QString s = QLatin1String(stem);
    // Only a trailing "zb" is raised to "ZB". A stem without it, or a page without upperZB, keeps
    // its letters as they are.
    if (def.upperZB && s.endsWith(QLatin1String("zb"))) s.replace(s.size() - 2, 2, QStringLiteral("ZB"));
    return QStringLiteral("ed") + s + QLatin1String(def.suffix);
}

QString formatValue(double v, int width, int decimals)
{
    // A result the calculation could not reach shows as "-", never as INF or NAN.
    if (!std::isfinite(v)) return QStringLiteral("-");
    // Width and decimals pass straight to fixedText, so the callers pick the column layout, for
    // example width 6 with 0 decimals for volumes.
    return fixedText(v, width, decimals);
}

QString resultText(const TLoadCaseRun& run, int step, double v, int width, int decimals)
{
    // A step the run did not reach shows "-" whatever v holds, so a value in the working copy is
    // never shown for a step that did not produce it.
    return run.Reached(step) ? formatValue(v, width, decimals) : QStringLiteral("-");
}

// Maps each cause to its report wording. None falls through to the empty string, which callers
// never show because they only ask for causes other than None.
QString noValueCauseText(NoValueCause cause)
{
    switch (cause) {
    case NoValueCause::None: break;
    case NoValueCause::NotRequired: return TA131Dlg::tr("kein Wert erforderlich");
    case NoValueCause::TargetTooLow: return TA131Dlg::tr("nicht berechnet (NO3-Ablauf-Sollwert zu gering)");
    case NoValueCause::EffluentTooLow:
        return TA131Dlg::tr("nicht berechnet (berechneter NO3-Ablaufwert höchstens 1 mg/l)");
    case NoValueCause::NoTank: return TA131Dlg::tr("kein Wert (kein Becken angegeben)");
    case NoValueCause::NoPeakInflow: return TA131Dlg::tr("nicht berechnet (keine 2-h-Spitze Qt)");
    }
    return {};
}

// Resets all three labels first, so a label of a process no longer chosen cannot keep an old
// number or tooltip. Only the one label that fits the case's denitrification process is filled
// afterwards.
void showDenitrificationValues(const TLoadCaseRun& run, const TData& d, int k, QLabel* rf, QLabel* qkask, QLabel* tt)
{
    for (QLabel* label : {rf, qkask, tt}) {
        label->setText(QStringLiteral("-"));
        label->setToolTip(QString());
    }
    // Without the denitrification step, all three stay "-" with no tooltip.
    if (!run.Reached(CalcStep::Denitrification)) return;
    // The number the calculation gave (0 included), or "-" with the reason
    // it gave none, as the reports name it.
    const auto show = [](QLabel* label, double v, NoValueCause cause, int width, int decimals) {
        // When a cause is given, the text stays the "-" set above and the reason goes into the
        // tooltip, so the number and the reason never show together.
        if (cause != NoValueCause::None) label->setToolTip(noValueCauseText(cause));
        else label->setText(formatValue(v, width, decimals));
    };
    const TLData& L = d.L[k];
    // Pre-denitrification shows the recirculation ratio, cascade shows the cascade share, and
    // alternating and intermittent both show the cycle time. Any other process leaves all three at
    // "-".
    switch (dvProcess(L.DV)) {
    // _RF is a fraction: 0.35 becomes "35" in a field of width 4 with 0 decimals.
    case DVBits::Vorgeschaltet: show(rf, L._RF * 100, RecirculationNoValueCause(d, k), 4, 0); break;
    case DVBits::Kaskade: show(qkask, L._QKask, CascadeShareNoValueCause(d, k), 3, 0); break;
    case DVBits::Alternierend:
    case DVBits::Intermittierend: show(tt, L._tT, CycleTimeNoValueCause(d, k), 4, 1); break;
    default: break;
    }
}

void setNitrateSetValueLimits(TEditFloat* e, const TData& d, int k)
{
    // Only pre-denitrification gets a lower bound, 1.01, with no upper bound. Every other process
    // is handed (0, 0).
    if (d.L[k].DV == DVBits::Vorgeschaltet) e->SetMinMax(1.01L, kNoUpperLimit);
    else e->SetMinMax(0, 0);
}

// The core library supplies the untranslated text, and it is translated in the dialog's context
// here.
QString arithmeticFaultText(ArithmeticError::Kind kind) { return TA131Dlg::tr(ArithmeticFaultText(kind)); }

QString loadCaseStopLine(const TData& d, int k, const TLoadCaseRun& run)
{
    // The core stop text comes as a std::string and is converted with fromStdString.
    return QString::fromStdString(LoadCaseStopText(d, k, run));
}

QString exceptionText(const std::exception& e)
{
    // Arithmetic faults report their own kind. A failed allocation gets the memory text, and
    // anything else gets the generic program-fault text.
    if (const auto* fault = dynamic_cast<const ArithmeticError*>(&e)) return arithmeticFaultText(fault->kind());
    if (dynamic_cast<const std::bad_alloc*>(&e)) return TA131Dlg::tr("zu wenig Arbeitsspeicher");
    return TA131Dlg::tr("unerwarteter Programmfehler");
}

QStringList loadCaseStopNotes(const TData& d, int k, const TLoadCaseRun& run)
{
    // A run that did not stop yields no note at all, so the page shows only its topics.
    if (!run.Stopped()) return {};
    // A single note: the stop line, then a sentence saying that results from this step on show as
    // "-".
    return {loadCaseStopLine(d, k, run) + QStringLiteral(". ") +
            TA131Dlg::tr("Die Ergebnisse ab diesem Schritt werden als \"-\" angezeigt.")};
}

QString noTankReason(const TData& d, int k)
{
    // Empty as long as the tank holds sludge. Refresh treats an empty reason as the cue to keep
    // the normal captions.
    if (!TankHoldsNoSludge(d, k)) return {};
    // VBB > 0 separates a tank that was given but holds no sludge from a case with no tank at all.
    return d.F.VBB > 0 ? TA131Dlg::tr("kein Schlamm im Becken") : TA131Dlg::tr("kein Becken angegeben");
}

QWidget* greyPanel(const QString& name, QWidget* parent)
{
    // The frame fills its background from the palette's Window colour, which needs
    // autoFillBackground. Without it, kResultBackground would not be painted.
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, kResultBackground);
    p->setPalette(pal);
    return p;
}

// Reuses the panel's vertical layout if it has one, so repeated calls stack heading and rows
// sections. It returns a fresh child widget that callers fill with value rows.
QWidget* rowsIn(QWidget* panel, const QString& heading, QLabel** headingLabel)
{
    auto* l = qobject_cast<QVBoxLayout*>(panel->layout());
    if (!l) {
        l = new QVBoxLayout(panel);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(4);
    }
    if (!heading.isEmpty()) {
        auto* h = new QLabel(heading, panel);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        l->addWidget(h);
        // The heading label is handed out only when one was built. With an empty heading,
        // *headingLabel is left untouched.
        if (headingLabel) *headingLabel = h;
    }
    auto* rows = new QWidget(panel);
    l->addWidget(rows);
    return rows;
}

// Binds one numeric frame to the load-case handler row named by handler and stacks it in parent's
// vertical column, creating that column on the first call. The help topic goes on both the frame
// and its edit, so the help is found whichever of them has focus.
TVarFrameBase* addInputFrame(TA131Dlg* dlg, QWidget* parent, const char* handler, const QString& name, int help,
                             const QString& caption)
{
    auto* column = qobject_cast<QVBoxLayout*>(parent->layout());
    if (!column) {
        column = new QVBoxLayout(parent);
        column->setContentsMargins(6, 4, 6, 4);
        column->setSpacing(6);
    }
    auto* f = static_cast<TVarFrameBase*>(bindNumber(*dlg, loadCaseRow(handler), parent, name));
    setHelpContext(f, help);
    setHelpContext(f->Edit, help);
    // The caption stands on one line, as on every frame of the dialog.
    if (!caption.isEmpty()) {
        // "<br>" in any letter case becomes a space, so a two-line caption from elsewhere stands
        // on one line.
        f->SetBezeichnung(QString(caption).replace(QStringLiteral("<br>"), QStringLiteral(" "), Qt::CaseInsensitive));
        // The width only ever grows, to the caption's size hint plus 4 pixels, so the caption is
        // never clipped.
        f->setMinimumWidth(qMax(f->minimumWidth(), f->FBezeichnung->sizeHint().width() + 4));
    }
    // A frame of the three-part kind gets its hint text emptied.
    if (auto* f3 = qobject_cast<TVarFrame3*>(f)) f3->SetHinweis(QString());
    column->addWidget(f);
    return f;
}

// Appends one caption/value/unit row below the rows already in the panel's grid, creating the grid
// on the first call. Column 0 takes all spare width, so values and units stay aligned at the right
// edge.
QLabel* addValueRow(QWidget* panel, const QString& caption, const QString& valueName, const QString& unit,
                    QLabel** captionLabel)
{
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    if (!grid) {
        grid = new QGridLayout(panel);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(0, 1);
    }
    // The new row goes after the current last row, so rows appear in call order.
    const int row = grid->rowCount();
    auto* cap = new QLabel(caption, panel);
    // A number too long for the panel shows as the overflow mark, never cut.
    auto* value = new TValueLabel(QStringLiteral("-"), panel);
    value->setObjectName(valueName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(56);
    QFont f = value->font();
    f.setBold(true);
    value->setFont(f);
    auto* u = new THtmlLabel(unit, panel);
    u->setMinimumWidth(36);
    grid->addWidget(cap, row, 0);
    grid->addWidget(value, row, 1);
    grid->addWidget(u, row, 2);
    if (captionLabel) *captionLabel = cap;
    return value;
}

namespace {

// Returns the body's grid, creating it on first use. Column 1, the descriptive text in addEdit,
// takes the spare width, so symbols, edits and units keep their width.
QGridLayout* gridOf(QWidget* w)
{
    auto* g = qobject_cast<QGridLayout*>(w->layout());
    if (!g) {
        g = new QGridLayout(w);
        g->setContentsMargins(6, 4, 6, 4);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
        g->setColumnStretch(1, 1);
    }
    return g;
}

// The message panel of the page moves from under the body into the block.
QScrollArea* takeMessageBox(TA131Dlg* dlg, int page)
{
    // A page without a message box returns null, and the block then simply has no right column.
    QScrollArea* box = dlg->MessageBoxOfPage(page);
    if (!box) return nullptr;
    // The box is taken out of the page's own layout before it is added to the block. Its old
    // height bounds are lifted so it can fill the block's full height.
    if (QWidget* p = dlg->Page(page); p && p->layout()) p->layout()->removeWidget(box);
    box->setMinimumHeight(0);
    box->setMaximumHeight(QWIDGETSIZE_MAX);
    return box;
}

// Translates in the TProcessBlock context, which is separate from the TA131Dlg context the inflow
// texts use.
QString trP(const char* s) { return QCoreApplication::translate("velmora::TProcessBlock", s); }


}  // namespace

// --- Inflow block -------------------------------------------------------------------------

TInflowBlock::TInflowBlock(const InflowPageDef& def, TA131Dlg* dlg, QWidget* parent)
    : QWidget(parent), Def(def), FDlg(dlg)
{
    // For example, page 16 gives "InflowBlock16".
    setObjectName(QStringLiteral("InflowBlock%1").arg(def.page));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    // The inputs column takes stretch 3 against the message box's 2, so about three fifths of the
    // width goes to the inputs.
    outer->addLayout(column, 3);
    const QString sfx = QLatin1String(def.suffix);
    // Take-over boxes exist only on pages whose table row names a concentration box. On the design
    // page (concBox null) all take-over box pointers stay null, and ShowBoxes checks for that.
    const bool boxes = def.concBox != nullptr;
    auto addGroup = [this, column](const QString& caption, int help) {
        auto* g = new TGroupPanel(caption, this);
        setHelpContext(g, help);
        column->addWidget(g);
        return g;
    };

    // Flow.
    TGroupPanel* flow = addGroup(tr(" Abwasserzufluss"), 1410);
    if (boxes) chkTransQ = addTakeOverBox(flow, kTransQBox, QStringLiteral("chkTransQ") + sfx);
    edQD = addEdit(flow->Body, 0, "edQdChange", QStringLiteral("edQD") + sfx, QStringLiteral("Q<sub>d,konz</sub>"),
                   tr("...bei Trockenwetter im Tagesmittel"), QStringLiteral("m<sup>3</sup>/d"), 1411);
    edQT = addEdit(flow->Body, 1, "edQtChange", QStringLiteral("edQT") + sfx, QStringLiteral("Q<sub>t</sub>"),
                   tr("...bei Trockenwetter in der 2h-Spitze"), QStringLiteral("m<sup>3</sup>/h"), 1412);

    // Concentrations and loads on the two sheets of a page control without tabs.
    pcKF = new QStackedWidget(this);
    // The design page has no suffix and is named "pcKF0", so the name still differs from the other
    // pages'.
    pcKF->setObjectName(QStringLiteral("pcKF") + (sfx.isEmpty() ? QStringLiteral("0") : sfx));
    setHelpContext(pcKF, 1420);
    auto* konz = new TGroupPanel(tr(" Konzentrationen"), pcKF);
    auto* fracht = new TGroupPanel(tr(" Frachten"), pcKF);
    konz->setObjectName(QStringLiteral("tsKonz") + sfx);
    fracht->setObjectName(QStringLiteral("tsFracht") + sfx);
    tsKonz = konz;
    tsFracht = fracht;
    // Both sheets' boxes use the same button row, kTransCBox, and ShowBoxes ticks both from the
    // single TransC flag.
    if (boxes) {
        chkTransC = addTakeOverBox(konz, kTransCBox, QLatin1String(def.concBox));
        chkTransBD = addTakeOverBox(fracht, kTransCBox, QLatin1String(def.loadBox));
    }
    // Each table row gives one edit on each sheet, at the same grid row, so index i means the same
    // substance in edConc and edLoad.
    for (int i = 0; i < kInflowRows; ++i) {
        const InflowRowDef& r = kInflowRowDefs[static_cast<size_t>(i)];
        // The row without a field is the acid capacity. It keeps mmol/l on the loads sheet too,
        // because it is not converted to a load.
        const bool ks = r.field == nullptr;
        const QString text = TA131Dlg::tr(r.text);
        edConc[static_cast<size_t>(i)] =
            addEdit(konz->Body, i, r.concHandler, inflowEditName(def, r.concStem), QLatin1String(r.symbol), text,
                    ks ? QStringLiteral("mmol/l") : QStringLiteral("mg/l"), r.help);
        edLoad[static_cast<size_t>(i)] =
            addEdit(fracht->Body, i, r.loadHandler, inflowEditName(def, r.loadStem), QString(), text,
                    ks ? QStringLiteral("mmol/l") : QStringLiteral("kg/d"), r.help);
    }
    // Sheet order does not matter to the code here, because Load switches by widget and not by
    // index.
    pcKF->addWidget(konz);
    pcKF->addWidget(fracht);
    column->addWidget(pcKF);

    // Temperature.
    TGroupPanel* temp = addGroup(tr(" Temperatur"), def.tempGroupHelp);
    edT = addEdit(temp->Body, 0, "edTChange", QStringLiteral("edT") + sfx, QStringLiteral("T"),
                  tr("Temperatur im Belebungsbecken"), QStringLiteral("<sup>o</sup>C"), def.tempEditHelp);

    // Peak factors.
    if (def.peakFactors) {
        // The design case's caption is spelled with "ss" and every other case's with "ß".
        TGroupPanel* peak = addGroup(def.loadCase == 0 ? tr(" Stossfaktoren") : tr(" Stoßfaktoren"), 1430);
        if (boxes) chkTransF = addTakeOverBox(peak, kTransFBox, QStringLiteral("chkTransF") + sfx);
        edFC = addEdit(peak->Body, 0, "edFCChange", QStringLiteral("edFC") + sfx, QStringLiteral("f<sub>C</sub>"),
                       tr("Stoßfaktor für die Kohlenstoffatmung"), QString(), 1431);
        edFN = addEdit(peak->Body, 1, "edfNChange", QStringLiteral("edFN") + sfx, QStringLiteral("f<sub>N</sub>"),
                       tr("Stoßfaktor für die Ammoniumoxidation"), QString(), 1432);
    }

    // Nitrogen return load.
    TGroupPanel* ret = addGroup(tr(" Rückbelastung"), 1740);
    ret->setObjectName(QStringLiteral("grpRx") + sfx);
    edfRx = addEdit(ret->Body, 0, "edRxChange", QStringLiteral("edfRx") + sfx, QString(),
                    tr("Stickstoff-Rückbelastung aus der Schlammbeh."), QStringLiteral("%"), 1741);
    edfRx->setToolTip(tr("...bezogen auf die N-Inkorporation in Biomasse"));
    if (def.loadCase == 0) {
        // The design page's own limits: guide value up to 70 %, at most 90 %.
        edfRx->SetValueHi(70);
        edfRx->SetValueMax(90);
    }

    // In the table only page 18 sets this flag, so the unsuffixed name "edFZ" stays unique among
    // the blocks.
    if (def.reductionFactor) {
        TGroupPanel* misc = addGroup(tr(" Sonstiges"), 1430);
        edFZ = addEdit(misc->Body, 0, "edFZValidate", QStringLiteral("edFZ"), QStringLiteral("f<sub>Z</sub>"),
                       tr("Abminderungfaktor für die Sauerstoffzehrung"), QString(), 1431);
    }
    column->addStretch(1);

    // The message panel fills the right column.
    if (QScrollArea* box = takeMessageBox(FDlg, def.page)) outer->addWidget(box, 2);
}

// Lays out one input row as symbol, text, edit and unit at the grid row the caller gives. The text
// is the edit's buddy, so its mnemonic moves focus to the edit.
TEditFloat* TInflowBlock::addEdit(QWidget* body, int row, const char* handler, const QString& name,
                                  const QString& symbol, const QString& text, const QString& unit, int help)
{
    QGridLayout* g = gridOf(body);
    auto* edit = static_cast<TEditFloat*>(bindNumber(*FDlg, loadCaseRow(handler), body, name));
    edit->setFixedWidth(76);
    setHelpContext(edit, help);
    auto* sym = new THtmlLabel(symbol, body);
    sym->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sym->setMinimumWidth(56);
    auto* txt = new QLabel(text, body);
    txt->setBuddy(edit);
    auto* u = new THtmlLabel(unit, body);
    u->setMinimumWidth(44);
    g->addWidget(sym, row, 0);
    g->addWidget(txt, row, 1);
    g->addWidget(edit, row, 2);
    g->addWidget(u, row, 3);
    return edit;
}

// Binds the box to the dialog's button row and lays it flush right on the group's header strip. A
// new horizontal layout is put on the header each time, so each group here gets at most one box.
QCheckBox* TInflowBlock::addTakeOverBox(TGroupPanel* group, const ButtonRow& row, const QString& name)
{
    auto* box = static_cast<QCheckBox*>(bindButton(*FDlg, row, group->Header, name));
    // Flat on the header strip: white bold caption, transparent, no focus frame.
    box->setFocusPolicy(Qt::NoFocus);
    box->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    box->setPalette(p);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    auto* hl = new QHBoxLayout(group->Header);
    hl->setContentsMargins(0, 0, 4, 0);
    hl->addStretch(1);
    hl->addWidget(box);
    // The header grows to the box's height so the box is not clipped.
    group->Header->setMinimumHeight(box->sizeHint().height());
    return box;
}

// Flow, concentration and load edits always exist. The peak-factor, reduction-factor, temperature
// and return-load edits are listed only when they were built.
QList<TEditFloat*> TInflowBlock::Edits() const
{
    QList<TEditFloat*> out{edQD, edQT};
    for (TEditFloat* e : edConc) out << e;
    for (TEditFloat* e : edLoad) out << e;
    for (TEditFloat* e : {edFC, edFN, edFZ, edT, edfRx})
        if (e) out << e;
    return out;
}

void TInflowBlock::ShowBoxes()
{
    // chkTransQ is null exactly when the page has no take-over boxes, so all the other boxes are
    // absent too, except chkTransF, which also depends on the peak-factor group.
    if (!chkTransQ) return;
    const std::uint16_t flags = FDlg->DlgData.L[Def.loadCase].Flags;
    // Ticks set by the program fire nothing (the boxes report user clicks only).
    chkTransQ->setChecked(hasBit(flags, FlagsBits::TransQ));
    chkTransC->setChecked(hasBit(flags, FlagsBits::TransC));
    // The concentrations box and the loads box mirror one flag, so a tick on one sheet shows on
    // the other.
    chkTransBD->setChecked(hasBit(flags, FlagsBits::TransC));
    if (chkTransF) chkTransF->setChecked(hasBit(flags, FlagsBits::TransF));
}

// Writes one sheet from the case's data through the table's member pointers. The acid capacity has
// no field pair and shows L.SKSzb on both sheets.
void TInflowBlock::ShowInflow(bool asLoads)
{
    const TLData& L = FDlg->DlgData.L[Def.loadCase];
    if (asLoads) {
        for (int i = 0; i < kInflowRows; ++i) {
            const InflowRowDef& r = kInflowRowDefs[static_cast<size_t>(i)];
            edLoad[static_cast<size_t>(i)]->SetValue(r.field ? L.*(r.field->load) : L.SKSzb);
        }
        return;
    }
    for (int i = 0; i < kInflowRows; ++i) {
        const InflowRowDef& r = kInflowRowDefs[static_cast<size_t>(i)];
        TEditFloat* e = edConc[static_cast<size_t>(i)];
        const double v = r.field ? L.*(r.field->conc) : L.SKSzb;
        // With the row's decimals, or the more a concentration needs: what
        // the edit shows is the number the working copy holds.
        if (r.concDecimals < 0) e->SetValue(v);
        else e->SetValueFixed(v, r.concDecimals);
    }
}

// Shows the stored inputs of the block's case. Only the design case fills flow, inflow and peak
// factors here, while the other cases get those in Refresh after the calculation.
void TInflowBlock::Load()
{
    const int k = Def.loadCase;
    TLData& L = FDlg->DlgData.L[k];
    FDlg->AIndex = static_cast<quint8>(k);
    // The sheet follows the dialog-wide FMode here. Refresh for cases above 0 chooses by the
    // case's own Fracht flag instead.
    pcKF->setCurrentWidget(FDlg->FMode ? tsFracht : tsKonz);
    if (k == 0) {
        // The design page fills everything here; its refresher only prepares.
        edQD->SetValue(L.QD);
        edQT->SetValue(L.QT);
        ShowInflow(FDlg->FMode);
        edFC->SetValue(L.fC);
        edFN->SetValue(L.fN);
    }
    edT->SetValue(L.T);
    // fRx is stored as a fraction and shown as a percent: 0.15 appears as 15.
    edfRx->SetValue(static_cast<long double>(L.fRx) * 100);
    if (Def.loaderSetsBoxes) {
        // On pages whose table row sets loaderSetsBoxes, the active-volume share is reset to 1
        // (100 %) each time the page loads.
        L.fVBB = 1.0;
        ShowBoxes();
    }
}

// Recalculates the whole working copy and, for cases above 0, shows the flow and inflow values as
// the calculation left them, then the page's topic messages.
void TInflowBlock::Refresh()
{
    const int k = Def.loadCase;
    FDlg->AIndex = static_cast<quint8>(k);
    TLData& L = FDlg->DlgData.L[k];
    // Cases without peak factors of their own calculate with 1.
    if (k > 0 && Def.unitPeakFactors) {
        L.fC = 1.0;
        L.fN = 1.0;
    }
    // The whole working copy, as OK calculates it: the flagged groups are
    // taken over first, so the preparation, the results and the messages
    // speak of the values the page shows.
    FDlg->CalcDialogWorkingCopy();
    if (k > 0) {
        // The edits are written inside the guard's lifetime, after the calculation, so they show
        // its outcome.
        const NoRefreshScope noRefresh(*FDlg);
        edQD->SetValue(L.QD);
        edQT->SetValue(L.QT);
        ShowInflow(hasBit(L.Flags, FlagsBits::Fracht));
        if (Def.peakFactors) {
            edFC->SetValue(L.fC);
            edFN->SetValue(L.fN);
        }
        // edFZ exists only on the page whose row sets reductionFactor.
        if (edFZ) edFZ->SetValue(L.fZ);
        ShowBoxes();
    }
    FDlg->ShowPageTopicMessages();
}

// --- Process block -------------------------------------------------------------------------

namespace {

// Adds a vertical sub-panel to parent, whose layout must already be a QVBoxLayout because of the
// unchecked cast. The Maximum vertical policy keeps the panel no taller than its content.
QWidget* addPanel(QWidget* parent, const QString& name)
{
    auto* p = new QWidget(parent);
    p->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    p->setObjectName(name);
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    static_cast<QVBoxLayout*>(parent->layout())->addWidget(p);
    return p;
}

// Unchecked cast. Callers use it only on widgets built with a vertical layout.
QVBoxLayout* vbox(QWidget* w) { return static_cast<QVBoxLayout*>(w->layout()); }

}  // namespace

TProcessBlock::TProcessBlock(const ProcessPageDef& def, TA131Dlg* dlg, QWidget* parent)
    : QWidget(parent), Def(def), FDlg(dlg)
{
    // For example, page 13 gives "ProcessBlock13".
    setObjectName(QStringLiteral("ProcessBlock%1").arg(def.page));
    const QString sfx = QLatin1String(def.suffix);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);

    // Inputs.
    auto* inputs = new TGroupPanel(trP(" Vorgaben"), this);
    // Only the page with lowestTemperature gets a help topic on the inputs group.
    if (def.lowestTemperature) setHelpContext(inputs, 2610);
    QWidget* in = inputs->Body;
    auto* il = new QVBoxLayout(in);
    il->setContentsMargins(6, 4, 6, 4);
    il->setSpacing(6);
    VarTSBB = addInputFrameOf<TVarFrame3>(FDlg, in, "edTSBBChange", QStringLiteral("VarTSBB") + sfx, def.helpTS);
    pnlDeni = addPanel(in, QStringLiteral("pnlDeni") + sfx);
    pnlDeni->layout()->setSpacing(6);
    // On this page the recirculation box and the denitrification share sit in sub-panels and there
    // is no nitrate set-value frame. On other pages Var_SNO3an exists, while pnlRezMB, pnlVDV and
    // chkRez1 stay null.
    if (def.lowestTemperature) {
        pnlRezMB = new QWidget(pnlDeni);
        pnlRezMB->setObjectName(QStringLiteral("pnlRezMB"));
        auto* rl = new QHBoxLayout(pnlRezMB);
        rl->setContentsMargins(0, 0, 0, 0);
        auto* rezLabel = new QLabel(trP("Rezirkulation über das anaerobe\n&Mischbecken"), pnlRezMB);
        chkRez1 = static_cast<QCheckBox*>(bindButton(*FDlg, kRez1Box, pnlRezMB));
        rezLabel->setBuddy(chkRez1);
        // The box stands right before its two-line text.
        rl->addWidget(chkRez1, 0, Qt::AlignTop);
        rl->addWidget(rezLabel);
        rl->addStretch(1);
        vbox(pnlDeni)->addWidget(pnlRezMB);
        pnlVDV = addPanel(pnlDeni, QStringLiteral("pnlVDV1"));
        VarVDV = addInputFrameOf<TVarFrame3>(FDlg, pnlVDV, "edVDVChange", QLatin1String(def.vdvName), def.helpVDV);
    } else {
        VarVDV = addInputFrameOf<TVarFrame3>(FDlg, pnlDeni, "edVDVChange", QLatin1String(def.vdvName), def.helpVDV);
        Var_SNO3an = addInputFrameOf<TVarFrame2>(FDlg, pnlDeni, "ed_SNO3ANChange", QStringLiteral("Var_SNO3an") + sfx,
                                          def.helpNO3);
    }
    // Help topic 0 is passed for the external carbon frame on every page.
    VarExtC = addInputFrameOf<TVarFrame2>(FDlg, pnlDeni, "ed_SCSBdosChange", QStringLiteral("VarExtC") + sfx, 0);
    pnlFaell = addPanel(in, QStringLiteral("pnlFaell") + sfx);
    Var_SPO4an = addInputFrameOf<TVarFrame2>(FDlg, pnlFaell, "ed_SPO4anChange", QStringLiteral("Var_SPO4an") + sfx,
                                      def.helpPO4);
    // The name has no suffix. Only the table row with activeVolume set builds it.
    if (def.activeVolume)
        VarVBBakt = addInputFrameOf<TVarFrame2>(FDlg, in, "VarVBBaktEditValidate", QStringLiteral("VarVBBakt"), 2816);
    for (QWidget* panel : {pnlDeni, pnlFaell}) vbox(panel)->addStretch(1);
    il->addStretch(1);
    outer->addWidget(inputs, 1);
    // Must follow the creation of every frame, because Frames() lists only those already built.
    // Edits built later would keep their OnEnter link to the dialog.
    if (!def.selectOnEnter)
        for (TVarFrameBase* f : Frames()) QObject::disconnect(f->Edit, &TEditFloat::OnEnter, FDlg, nullptr);

    // Results.
    QWidget* res = greyPanel(QStringLiteral("pnlResult") + sfx);
    res->setParent(this);
    QWidget* rows = rowsIn(res, trP("Ergebnis:"));
    auto* rl = static_cast<QVBoxLayout*>(res->layout());
    stSNO3an = addValueRow(rows, trP("Nitratstickstoff im Ablauf"), QLatin1String(def.sno3Value),
                           QStringLiteral("mg/l"));
    stSPO4an = addValueRow(rows, trP("Phosphat-P im Ablauf"), QStringLiteral("stSPO4an") + sfx, QStringLiteral("mg/l"));
    stTTS = addValueRow(rows, trP("Vorhandenes Schlammalter"), QStringLiteral("stTTS") + sfx, QStringLiteral("d"),
                        &lbTTS);
    lbTTS->setObjectName(QStringLiteral("lbTTS") + sfx);
    stSF = addValueRow(rows, trP("Vorhandener Prozessfaktor"), QStringLiteral("stSF") + sfx, QString(), &lbSF);
    // A table name, where given, replaces the generated "lbSF" name.
    lbSF->setObjectName(def.sfLabel ? QString::fromLatin1(def.sfLabel) : QStringLiteral("lbSF") + sfx);
    // pnlVNVD's own grid is created by its first addValueRow, and the panel then goes into res's
    // column below the main rows.
    pnlVNVD = new QWidget(res);
    pnlVNVD->setObjectName(QStringLiteral("pnlVNVD") + sfx);
    stVN = addValueRow(pnlVNVD, trP("Nitrifikationsvolumen"), QStringLiteral("stVN") + sfx,
                       QStringLiteral("m<sup>3</sup>"));
    stVD = addValueRow(pnlVNVD, trP("Denitrifikationsvolumen"), QStringLiteral("stVD") + sfx,
                       QStringLiteral("m<sup>3</sup>"));
    rl->addWidget(pnlVNVD);
    // Sheet order is fixed by construction: 0 pre-denitrification, 1 cascade, 2
    // alternating/intermittent. Load selects the sheets by these indices.
    if (!def.lowestTemperature) {
        pcDeni = new QStackedWidget(res);
        pcDeni->setObjectName(QStringLiteral("pcDeni") + sfx);
        // The sheet is built without a parent. pcDeni->addWidget takes it over.
        auto sheet = [&](const char* name) {
            auto* w = new QWidget;
            w->setObjectName(QLatin1String(name) + sfx);
            pcDeni->addWidget(w);
            return w;
        };
        st_RF = addValueRow(sheet("tsDeniV"), trP("Minimal erforderl. Rückführung"), QStringLiteral("st_RF") + sfx,
                            QStringLiteral("%"));
        st_QKask = addValueRow(sheet("tsDeniK"), trP(def.qkaskCaption), QLatin1String(def.qkaskValue),
                               QStringLiteral("%"));
        st_TT = addValueRow(sheet("tsDeniAI"), trP("Maximale Taktzeit"), QLatin1String(def.ttValue),
                            QStringLiteral("h"));
        rl->addWidget(pcDeni);
    }
    rl->addStretch(1);
    outer->addWidget(res, 1);
}

// Collects up to six input frames and skips those this page never built.
QList<TVarFrameBase*> TProcessBlock::Frames() const
{
    QList<TVarFrameBase*> out;
    for (TVarFrameBase* f : {static_cast<TVarFrameBase*>(VarTSBB), static_cast<TVarFrameBase*>(VarVDV),
                             static_cast<TVarFrameBase*>(Var_SNO3an), static_cast<TVarFrameBase*>(VarExtC),
                             static_cast<TVarFrameBase*>(Var_SPO4an), static_cast<TVarFrameBase*>(VarVBBakt)})
        if (f) out << f;
    return out;
}

void TProcessBlock::Load()
{
    const int k = Def.loadCase;
    TData& d = FDlg->DlgData;
    const TLData& L = d.L[k];
    FDlg->AIndex = static_cast<quint8>(k);
    // The inputs as OK leaves them (the calculation zeroes a denitrification
    // share with nothing to denitrify).
    FDlg->CalcDialogWorkingCopy();
    if (VarVBBakt) VarVBBakt->SetValue(static_cast<long double>(L.fVBB) * 100);

    // The solids of the case may not exceed those of the design load case.
    const double tsMax = d.L[0].TSAB;
    VarTSBB->SetValue(L.TSAB);
    VarTSBB->SetLimits(trP("Höchstwert:") + formatValue(tsMax, 5, 2).prepend(QLatin1Char(' ')) + QStringLiteral(" kg/") +
                           TA131Dlg::M3Html(),
                       0, 0, 0, tsMax, 2);

    const bool deni = hasBit(d.F.RZ, RZBits::DN);
    pnlDeni->setVisible(deni);
    const int process = dvProcess(L.DV);
    // The lowest-temperature page returns early. It has no pcDeni and no nitrate frame, and its SF
    // label keeps whatever visibility it has.
    if (Def.lowestTemperature) {
        if (deni) {
            // The recirculation box shows only for pre-denitrification with the MB bit set and VAB
            // > 0.
            pnlRezMB->setVisible(process == DVBits::Vorgeschaltet && hasBit(d.F.VE, VEBits::MB) && d.F.VAB > 0);
            // A changed tick runs its click handler, which stores the same bit.
            loadInput(*FDlg, chkRez1);
            pnlVDV->setVisible(true);
            VarVDV->SetValue(static_cast<long double>(L.VdV) * 100);
            VarExtC->setVisible(d.F.CT != CarbonSource::None);
            VarExtC->SetValue(L.SCSBdos);
        }
        pnlFaell->setVisible(hasBit(d.F.RZ, RZBits::FS));
        Var_SPO4an->SetValue(L._SPO4an);
        // The N/D volume rows show only for a treatment goal above 1. Refresh fills them either
        // way.
        pnlVNVD->setVisible(rzGoal(d.F.RZ) > 1);
        FitPanels();
        return;
    }
    if (deni) {
        VarVDV->SetValue(static_cast<long double>(L.VdV) * 100);
        // Pages without lowestTemperature get a fixed limit of 60 %. Refresh on the
        // lowest-temperature page uses the calculated VdVmax instead.
        VarVDV->SetLimits(trP("Höchstwert:") + QStringLiteral(" 60 %"), 0, 0, 0, 60, 0);
        VarExtC->setVisible(d.F.CT != CarbonSource::None);
        VarExtC->SetValue(L.SCSBdos);
        Var_SNO3an->SetValue(L._SNO3an);
        setNitrateSetValueLimits(Var_SNO3an->Edit, d, k);
    }
    const bool faell = hasBit(d.F.RZ, RZBits::FS);
    pnlFaell->setVisible(faell);
    if (faell) Var_SPO4an->SetValue(L._SPO4an);
    // The process factor rows show only when the treatment goal is nitrification alone.
    const bool sf = rzGoal(d.F.RZ) == RZBits::GoalNitrification;
    lbSF->setVisible(sf);
    stSF->setVisible(sf);
    pnlVNVD->setVisible(rzGoal(d.F.RZ) > 1);
    // Picks the sheet by the indices set in the constructor. The cycle-time sheet shows only with
    // a tank volume VBB > 0, and the pre-denitrification sheet only when the table's deniForPre is
    // set.
    switch (process) {
    case DVBits::Vorgeschaltet:
        pcDeni->setVisible(Def.deniForPre);
        pcDeni->setCurrentIndex(0);
        break;
    case DVBits::Kaskade:
        pcDeni->setVisible(true);
        pcDeni->setCurrentIndex(1);
        break;
    case DVBits::Alternierend:
    case DVBits::Intermittierend:
        pcDeni->setVisible(d.F.VBB > 0);
        pcDeni->setCurrentIndex(2);
        break;
    case DVBits::None:
    case DVBits::Simultan:
        pcDeni->setVisible(false);
        break;
    default:
        break;
    }
    FitPanels();
}

void TProcessBlock::FitPanels()
{
    // The panels follow what their inputs show now (a hidden frame leaves no gap).
    for (QWidget* p : {pnlDeni, pnlVDV, pnlFaell, pnlRezMB})
        if (p) p->updateGeometry();
}

// Recalculates all cases and shows this case's results, each gated by the step that produces it,
// followed by the stop note if the run stopped.
void TProcessBlock::Refresh()
{
    const int k = Def.loadCase;
    TData& d = FDlg->DlgData;
    FDlg->AIndex = static_cast<quint8>(k);
    // The whole working copy, as OK calculates it: every case reads what the
    // others store (the design sludge age, the mean demand), settled.
    const TLoadCaseRun run = FDlg->CalcDialogWorkingCopy()[static_cast<std::size_t>(k)];
    const TLData& L = d.L[k];
    if (Def.lowestTemperature) {
        // The limit the hint announces is the one the edit colours by.
        if (run.Reached(CalcStep::MaxDenitrificationShare)) {
            const double vmax = L.VdVmax * 100;
            VarVDV->SetLimits(trP("Höchstwert:") + formatValue(vmax, 5, 1) + QStringLiteral(" %"), 0, 0, 0, vmax, 1);
        } else {
            VarVDV->SetLimits(trP("Höchstwert:") + QStringLiteral("    - %"), 0, 0, 0, 0, 1);
        }
        stVN->setText(resultText(run, CalcStep::Volumes, L.VN, 6, 0));
        stVD->setText(resultText(run, CalcStep::Volumes, L.VD, 6, 0));
    } else {
        showDenitrificationValues(run, d, k, st_RF, st_QKask, st_TT);
        // The shares follow the entered VdV, which the denitrification step
        // zeroes when there is nothing to denitrify.
        stVN->setText(resultText(run, CalcStep::Denitrification, (1 - L.VdV) * d.F.VBB, 6, 0));
        stVD->setText(resultText(run, CalcStep::Denitrification, d.F.VBB * L.VdV, 6, 0));
    }
    // Each result is gated by its own step, so a run that stops partway shows the earlier results
    // and "-" for the rest.
    stSNO3an->setText(resultText(run, CalcStep::Denitrification, L.SNO3an, 5, 1));
    stSPO4an->setText(resultText(run, CalcStep::Precipitation, L.SPO4an, 5, 2));
    stTTS->setText(resultText(run, CalcStep::SludgeAgeOfTank, L.TTS, 5, 2));
    stSF->setText(resultText(run, CalcStep::AerobicSludgeAge, L.PF, 5, 2));
    // Without sludge in a tank the case runs at the design sludge age.
    const QString noTank = noTankReason(d, k);
    // With no sludge in the tank, the caption names the design sludge age and the reason, for
    // example "Bemessungsschlammalter (kein Becken angegeben)".
    lbTTS->setText(noTank.isEmpty() ? trP("Vorhandenes Schlammalter")
                                    : trP("Bemessungsschlammalter (%1)").arg(noTank));
    lbSF->setText(noTank.isEmpty() ? trP("Vorhandener Prozessfaktor")
                                   : trP("Prozessfaktor bei Bemessungsschlammalter (%1)").arg(noTank));
    // An empty note list, for a run that did not stop, leaves only the page's topics.
    FDlg->ShowPageNotesAndTopics(loadCaseStopNotes(d, k, run));
}

}  // namespace velmora
