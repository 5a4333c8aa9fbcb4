/*
 * Builds, loads and refreshes pages 7 to 9 of the design dialog, all for load case 0 of the
 * dialog's working copy DlgData. Each page has three steps. Create lays out stacked sheets, value
 * labels and input frames once. Load picks the visible sheet from the record's flags and fills the
 * frames with inputs and guide ranges. Refresh recalculates the working copy and writes results
 * into the labels. Refresh07 and Refresh08 fill only the rows of the current sheet, so they depend
 * on the sheet that Load07 or Load08 chose. Object names are set on sheets and frames so the
 * dialog can find them by name.
 */
#include "a131/design_case_pages.h"

#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "a131/load_case_blocks.h"
#include "a131/load_case_inputs.h"
#include "a131/page_rules.h"
#include "a131/page_look.h"
#include "core/calculation.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/var_frame.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kMgL = QStringLiteral("mg/l");

// Returns the widget's vertical layout, creating it with fixed margins on the first call, so later
// calls append to the same column; a balance panel thus collects its row groups, extra panels and
// a final stretch in call order.
QVBoxLayout* column(QWidget* w)
{
    auto* l = qobject_cast<QVBoxLayout*>(w->layout());
    if (!l) {
        l = new QVBoxLayout(w);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(6);
    }
    return l;
}

// A page body: controls side by side.
QHBoxLayout* rowLayout(QWidget* body)
{
    // Stretch factors given to addWidget later split this row's width, e.g. 3:2 between a balance
    // panel and its inputs.
    auto* l = new QHBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    return l;
}

// Setting an invalid QVariant removes the dynamic property, so a hidden panel no longer carries
// the help topic Load09 gave it.
void clearHelpContext(QObject* o) { o->setProperty(kHelpContextProperty, QVariant()); }

// Used for rows that show inputs, which have no calculation step to check; calculated rows go
// through resultText instead.
QString fmt41(double v) { return formatValue(v, 4, 1); }

}  // namespace

// Parented to the dialog, so Qt deletes the pages object with it; FDlg gives every page the
// working copy and the page bodies.
TDesignCasePages::TDesignCasePages(TA131Dlg* dlg) : QObject(dlg), FDlg(dlg) {}

// --- Page 7 --------------------------------------------------------------------------------

void TDesignCasePages::Create07()
{
    QHBoxLayout* body = rowLayout(FDlg->PageBody(7));
    nbNBilanz = new QStackedWidget;
    nbNBilanz->setObjectName(QStringLiteral("nbNBilanz"));
    body->addWidget(nbNBilanz);
    // Sheet index i selects names, help contexts and extra rows; Load07 picks the index and
    // Refresh07 switches on it, so this order is the one both rely on.
    const char* const sheets[3] = {"npCAbbau", "npNitri", "npNitriDeni"};
    const int sorgHelp[3] = {2311, 2321, 2331};
    // nh4Help[0] is never read, because the ammonium frame is only made for i > 0.
    const int nh4Help[3] = {0, 2322, 2332};
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(sheets[i]));
        QHBoxLayout* sl = rowLayout(sheet);
        QWidget* balance = greyPanel(QStringLiteral("pnlNBilanz%1").arg(i));
        QWidget* rows = rowsIn(balance);
        auto* inputs = new TGroupPanel(tr(" Vorgaben"));
        sl->addWidget(balance, 3);
        sl->addWidget(inputs, 2);
        nbNBilanz->addWidget(sheet);

        // The suffix keeps the object names of the four common rows distinct across the sheets,
        // e.g. stKNZB0, stKNZB1, stKNZB2.
        const QString n = QString::number(i);
        stKNZB[i] = addValueRow(rows, tr("Org. + Ammonium-Stickstoff im Zulauf "), QStringLiteral("stKNZB") + n, kMgL);
        stNHRx[i] = addValueRow(rows, tr("+ Stickstoff aus Rückbelastung"), QStringLiteral("stNHRx") + n, kMgL);
        stNXi[i] = addValueRow(rows, tr("- an inerte Partikel gebundener Stickstoff"), QStringLiteral("stNXi") + n, kMgL);
        stNBM[i] = addValueRow(rows, tr("- im Schlamm gebundener Stickstoff"), QStringLiteral("stNBM") + n, kMgL);
        // Each sheet closes its balance with its own rows, held in single pointers because only
        // one sheet has them.
        switch (i) {
        case 0:
            storgNAN0 = addValueRow(rows, tr("- Organischer Stickstoff im Ablauf"), QStringLiteral("storgNAN0"), kMgL);
            stNH4an0 = addValueRow(rows, tr("= Ammoniumstickstoff im Ablauf"), QStringLiteral("stNH4an0"), kMgL);
            break;
        case 1:
            stNH4AN1 = addValueRow(rows, tr("- Ammoniumstickstoff im Ablauf"), QStringLiteral("stNH4AN1"), kMgL);
            storgNan1 = addValueRow(rows, tr("- Organischer Stickstoff im Ablauf"), QStringLiteral("storgNan1"), kMgL);
            stNn1 = addValueRow(rows, tr("= Nitrifizierter Stickstoff"), QStringLiteral("stNn1"), kMgL);
            stSNO3zb1 = addValueRow(rows, tr("+ Nitratstickstoff im Zulauf "), QStringLiteral("stSNO3zb1"), kMgL);
            stSNO3an_1 = addValueRow(rows, tr("= Nitratstickstoff im Ablauf"), QStringLiteral("stSNO3an_1"), kMgL);
            break;
        default: {
            storgNan2 = addValueRow(rows, tr("- Organischer Stickstoff im Ablauf"), QStringLiteral("storgNan2"), kMgL);
            stNH4AN2 = addValueRow(rows, tr("- Ammoniumstickstoff im Ablauf"), QStringLiteral("stNH4AN2"), kMgL);
            stNN2 = addValueRow(rows, tr("= Nitrifizierter Stickstoff"), QStringLiteral("stNN2"), kMgL);
            stSNO3ZB2 = addValueRow(rows, tr("+ Nitratstickstoff im Zulauf "), QStringLiteral("stSNO3ZB2"), kMgL);
            st_SNO3an = addValueRow(rows, tr(" - Nitratstickstoff im Ablauf (gewählt)"), QStringLiteral("st_SNO3an"), kMgL);
            st_SNO3d = addValueRow(rows, tr("= Zu denitrifizierender Stickstoff"), QStringLiteral("st_SNO3d"), kMgL);
            // A second row group in the same balance column keeps the capacity rows apart from the
            // subtraction chain above.
            QWidget* more = rowsIn(balance);
            stDeniKap = addValueRow(more, tr("Vorhandene Denitrifikationskapazität"), QStringLiteral("stDeniKap"), kMgL);
            stSNO3AN2 = addValueRow(more, tr("Nitratstickstoff im Ablauf (vorhanden)"), QStringLiteral("stSNO3AN2"), kMgL);
            // Pages are added in the order tsDeniV, tsDeniK, tsDeniAI, giving indices 0, 1 and 2,
            // which Load07 selects by the denitrification process.
            pcDeni = new QStackedWidget(balance);
            pcDeni->setObjectName(QStringLiteral("pcDeni"));
            auto page = [this](const char* name) {
                auto* w = new QWidget;
                w->setObjectName(QLatin1String(name));
                pcDeni->addWidget(w);
                return w;
            };
            st_RF = addValueRow(page("tsDeniV"), tr("Minimal erforderliche Rückführung"), QStringLiteral("st_RF"),
                                QStringLiteral("%"));
            st_QKask = addValueRow(page("tsDeniK"), tr("Maximaler Zulaufanteil in letzte Stufe"),
                                   QStringLiteral("st_QKask"), QStringLiteral("%"));
            st_TT = addValueRow(page("tsDeniAI"), tr("Maximale Taktzeit"), QStringLiteral("st_TT"), QStringLiteral("h"));
            column(balance)->addWidget(pcDeni);
            break;
        }
        }

        VarSorgNan[i] =
            addInputFrameOf<TVarFrame3>(FDlg, inputs->Body, "edOrgNanChange", QStringLiteral("VarSorgNan_") + n, sorgHelp[i]);
        // Only sheets 1 and 2 get an ammonium target, so VarSNH4an[0] stays null and Load07 tests
        // it before use.
        if (i > 0)
            VarSNH4an[i] = addInputFrameOf<TVarFrame3>(FDlg, inputs->Body, "edSNH4anChange", QStringLiteral("VarSNH4an_") + n,
                                               nh4Help[i]);
        if (i == 2) {
            Var_SNO3an = addInputFrameOf<TVarFrame2>(FDlg, inputs->Body, "ed_SNO3ANChange", QStringLiteral("Var_SNO3an"),
                                                     0, tr("Nitratstickstoff im Ablauf<br>(Sollwert)"));
            Var_SNO3an->Edit->SetValueMin(1.0);
            VarVDV = addInputFrameOf<TVarFrame3>(FDlg, inputs->Body, "edVDVChange", QStringLiteral("VarVDV"), 2334);
            VarExtC = addInputFrameOf<TVarFrame2>(FDlg, inputs->Body, "ed_SCSBdosChange", QStringLiteral("VarExtC"), 0);
            // The external COD does not select its text on entry.
            QObject::disconnect(VarExtC->Edit, &TEditFloat::OnEnter, FDlg, nullptr);
        }
        // The stretches go last so that rows and frames stay packed at the top of each column.
        column(inputs->Body)->addStretch(1);
        column(balance)->addStretch(1);
    }
}

void TDesignCasePages::Load07()
{
    TData& d = FDlg->DlgData;
    // The loader shows the inputs as OK leaves them (the calculation zeroes
    // a denitrification share with nothing to denitrify); the refresher that
    // follows calculates again, shows the results and names a stop.
    FDlg->CalcDialogWorkingCopy();
    // AIndex 0 makes the dialog's topic check read load case 0, the design case, while this page
    // is shown.
    FDlg->AIndex = 0;
    const TLData& L = d.L[0];
    nbNBilanz->setCurrentIndex(nitrogenBalancePage(d.F.RZ, nbNBilanz->count()));

    // The guide range the hint announces is the one the edit colours by.
    const QString sorgHint = tr("Richtwert:") + QStringLiteral(" 1 - 2 mg/l");
    const QString nh4Hint = tr("Richtwert:") + QStringLiteral(" 0 mg/l");
    for (int i = 0; i < 3; ++i) {
        // The same input goes to the frames of all three sheets, so no sheet shows a stale value.
        VarSorgNan[i]->SetValue(L.SorgNan);
        VarSorgNan[i]->SetLimits(sorgHint, 0, 1, 2, 0, 0);
        if (VarSNH4an[i]) {
            VarSNH4an[i]->SetValue(L._SNH4an);
            VarSNH4an[i]->SetLimits(nh4Hint, 0, 0, 0, 0, 0);
        }
    }
    // The share is stored as a fraction and edited in percent: VdV 0.3 shows 30, against the 60 %
    // maximum.
    VarVDV->SetValue(static_cast<long double>(L.VdV) * 100);
    VarVDV->SetLimits(tr("Höchstwert:") + QStringLiteral(" 60 %"), 0, 0, 0, 60, 0);
    // The external carbon frame still receives the record's value while hidden, so it is current
    // if a carbon source is chosen later.
    VarExtC->setVisible(d.F.CT != CarbonSource::None);
    VarExtC->SetValue(L.SCSBdos);
    Var_SNO3an->SetValue(L._SNO3an);
    setNitrateSetValueLimits(Var_SNO3an->Edit, d, 0);
    // The process selects the pcDeni page built in Create07. For alternating and intermittent
    // denitrification, the cycle-time page appears only once a tank volume VBB above zero exists.
    // Simultaneous denitrification, or none, hides the stack.
    switch (dvProcess(L.DV)) {
    case DVBits::Vorgeschaltet:
        pcDeni->setCurrentIndex(0);
        pcDeni->setVisible(true);
        break;
    case DVBits::Kaskade:
        pcDeni->setCurrentIndex(1);
        pcDeni->setVisible(true);
        break;
    case DVBits::Alternierend:
    case DVBits::Intermittierend:
        pcDeni->setCurrentIndex(2);
        pcDeni->setVisible(d.F.VBB > 0);
        break;
    case DVBits::None:
    case DVBits::Simultan:
        pcDeni->setVisible(false);
        break;
    default:
        break;
    }
}

void TDesignCasePages::Refresh07()
{
    TData& d = FDlg->DlgData;
    FDlg->AIndex = 0;
    // The whole working copy, as OK calculates it.
    const TLoadCaseRun run = FDlg->CalcDialogWorkingCopy()[LoadCase::Bemessung];
    const TLData& L = d.L[0];
    // Every balance row follows the calculation just made; a row whose step
    // the calculation did not complete shows "-".
    const int N = CalcStep::NitrogenBalance;
    auto n41 = [&run](int step, double v) { return resultText(run, step, v, 4, 1); };
    // The four common rows are written on all three sheets, whichever one is shown.
    for (int i = 0; i < 3; ++i) {
        stKNZB[i]->setText(fmt41(L.CTKNzb));
        stNHRx[i]->setText(n41(N, L.NRx));
        stNXi[i]->setText(n41(N, L.XNi));
        stNBM[i]->setText(n41(N, L.XNBM));
    }
    // Both nitrate inflow labels show an input, so they are filled on every refresh without a step
    // check.
    stSNO3zb1->setText(fmt41(L.SNO3zb));
    stSNO3ZB2->setText(fmt41(L.SNO3zb));
    // Only the current sheet's closing rows are written; the other sheets keep their old text
    // until they are shown and refreshed.
    switch (nbNBilanz->currentIndex()) {
    case 0:
        stNH4an0->setText(n41(N, L.SNH4an));
        storgNAN0->setText(fmt41(L.SorgNan));
        break;
    case 1:
        stNH4AN1->setText(fmt41(L._SNH4an));
        storgNan1->setText(fmt41(L.SorgNan));
        stNn1->setText(n41(N, L.SNH4n));
        stSNO3an_1->setText(n41(CalcStep::Denitrification, L.SNO3an));
        break;
    default:
        stNH4AN2->setText(n41(N, L.SNH4an));
        storgNan2->setText(fmt41(L.SorgNan));
        stNN2->setText(n41(N, L.SNH4n));
        st_SNO3an->setText(fmt41(L._SNO3an));
        // Nitrogen to denitrify is the inflow nitrate plus the nitrified nitrogen minus the chosen
        // effluent nitrate: 2 + 40 - 8 gives 34 mg/l.
        st_SNO3d->setText(n41(N, L.SNO3zb + L.SNH4n - L._SNO3an));
        stSNO3AN2->setText(n41(CalcStep::Denitrification, L.SNO3an));
        stDeniKap->setText(n41(CalcStep::Denitrification, L.SNO3dmax));
        showDenitrificationValues(run, d, 0, st_RF, st_QKask, st_TT);
        break;
    }
    // The stop notes of load case 0 are shown after every row is set.
    FDlg->ShowPageNotesAndTopics(loadCaseStopNotes(d, 0, run));
}

// --- Page 8 --------------------------------------------------------------------------------

void TDesignCasePages::Create08()
{
    QHBoxLayout* body = rowLayout(FDlg->PageBody(8));
    nbPElim1 = new QStackedWidget;
    nbPElim1->setObjectName(QStringLiteral("nbPElim1"));
    nbPElim = new QStackedWidget;
    nbPElim->setObjectName(QStringLiteral("nbPElim"));
    // Balance sheets go on the left with weight 3 and input sheets on the right with weight 2;
    // Load08 sets each stack's index separately.
    body->addWidget(nbPElim1, 3);
    body->addWidget(nbPElim, 2);

    const QString sludgeNormal = tr("- im Schlamm gebundener Phosphor\r\n  (normale P-Aufnahme)");
    const QString sludgeBioP = tr("- im Schlamm gebundener Phosphor\r\n  (erhöhte P-Aufnahme)");
    for (int i = 0; i < 2; ++i) {
        // Sheet 0 holds the plain balance and sheet 1 adds the precipitation rows; the "_0" and
        // "_1" suffixes keep object names distinct.
        QWidget* sheet = greyPanel(QLatin1String(i == 0 ? "npBiop" : "npFaell"));
        QWidget* rows = rowsIn(sheet);
        column(sheet)->addStretch(1);
        const QString n = QStringLiteral("_%1").arg(i);
        stCPzb[i] = addValueRow(rows, tr("Phosphor im Zulauf "), QStringLiteral("stCPzb") + n, kMgL);
        stXPBM[i] = addValueRow(rows, sludgeNormal, QStringLiteral("stXPBM") + n, kMgL);
        stXPBioP[i] = addValueRow(rows, sludgeBioP, QStringLiteral("stXPBioP") + n, kMgL);
        // On sheet 0 the effluent phosphate closes the balance; on sheet 1 it is subtracted, and
        // the phosphorus to precipitate follows.
        stSPO4an[i] = addValueRow(rows, i == 0 ? tr("= Phosphat-P im  Ablauf") : tr("- Phosphat-P im  Ablauf"),
                                  QStringLiteral("stSPO4an") + n, kMgL);
        if (i == 1) {
            stPF_1 = addValueRow(rows, tr("= zu fällender Phosphor"), QStringLiteral("stPF_1"), kMgL);
            stFM_1 = addValueRow(rows, tr("Erforderliche Fällmittelmenge (Metall)"), QStringLiteral("stFM_1"),
                                 QStringLiteral("kg/d"));
        }
        nbPElim1->addWidget(sheet);
    }

    // Each call appends a margin-free column to nbPElim, so call order fixes the sheet index.
    auto sheet = [this](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        column(w)->setContentsMargins(0, 0, 0, 0);
        nbPElim->addWidget(w);
        return w;
    };
    auto group = [](QWidget* sheetWidget, const QString& caption) {
        auto* g = new TGroupPanel(caption);
        column(sheetWidget)->addWidget(g);
        return g;
    };
    // The call order gives indices 0 to 3: empty, mixing tank only, precipitation only, and both.
    // Load08 computes 2 * fs + mb to match these indices.
    sheet("npLeer");
    QWidget* bioP = sheet("npBioP");
    QWidget* faell = sheet("npFaell");
    QWidget* both = sheet("npFaellBiop");
    const QString po4 = tr("Phosphat im Ablauf SPO4<SUB>AN</SUB><br>(Sollwert)");
    // The mixing tank frame exists twice, once per sheet, because a widget can sit on only one
    // sheet; both share one handler, and Load08 fills both.
    VarVMB_0 = addInputFrameOf<TVarFrame3>(FDlg, group(bioP, tr(" Anaerobes Mischbecken"))->Body, "edVABChange",
                                           QStringLiteral("VarVMB_0"), 2411);
    Var_SPO4an_1 = addInputFrameOf<TVarFrame2>(FDlg, group(faell, tr(" P-Simultanfällung"))->Body, "ed_SPO4anChange",
                                               QStringLiteral("Var_SPO4an_1"), 2421, po4);
    VarVMB_2 = addInputFrameOf<TVarFrame3>(FDlg, group(both, tr(" Anaerobes Mischbecken"))->Body, "edVABChange",
                                           QStringLiteral("VarVMB_2"), 2411);
    Var_SPO4an_2 = addInputFrameOf<TVarFrame2>(FDlg, group(both, tr(" P-Simultanfällung"))->Body, "ed_SPO4anChange",
                                               QStringLiteral("Var_SPO4an_2"), 2421, po4);
    for (QWidget* s : {bioP, faell, both}) column(s)->addStretch(1);
}

void TDesignCasePages::Load08()
{
    TData& d = FDlg->DlgData;
    FDlg->AIndex = 0;
    // Up to date for the loader; the refresher shows the results and a stop.
    FDlg->CalcDialogWorkingCopy();
    const TLData& L = d.L[0];
    // The precipitation flag picks the balance sheet and adds 2 on the input side; the mixing tank
    // adds 1. Precipitation without a tank gives 2 (npFaell), and both together give 3.
    const int fs = hasBit(d.F.RZ, RZBits::FS) ? 1 : 0;
    const int mb = hasBit(d.F.VE, VEBits::MB) ? 1 : 0;
    nbPElim1->setCurrentIndex(fs);
    // Only the shown sheet's inflow phosphorus gets text, and Refresh08 does not rewrite it.
    stCPzb[static_cast<size_t>(fs)]->setText(formatValue(L.CPzb, 5, 2));
    nbPElim->setCurrentIndex(2 * fs + mb);

    // The guide range of the mixing tank, half to three quarters of two
    // hours' peak flow, colours the edit on both sides.
    const double v = 2 * L.QT;
    const QString hint = tr("Richtwert:") + QStringLiteral(" ") + formatValue(0.5 * v, 5, 0) + QStringLiteral(" - ") +
                         formatValue(0.75 * v, 5, 0) + QStringLiteral(" ") + TA131Dlg::M3Html();
    for (TVarFrame3* f : {VarVMB_0, VarVMB_2}) {
        f->SetValue(d.F.VAB);
        f->SetLimits(hint, 0, 0.5 * v, 0.75 * v, 0, 1);
    }
    // Both phosphate frames take the same target, so either input sheet shows it.
    Var_SPO4an_1->SetValue(L._SPO4an);
    Var_SPO4an_2->SetValue(L._SPO4an);
}

void TDesignCasePages::Refresh08()
{
    TData& d = FDlg->DlgData;
    FDlg->AIndex = 0;
    // The whole working copy, as OK calculates it.
    const TLoadCaseRun run = FDlg->CalcDialogWorkingCopy()[LoadCase::Bemessung];
    const TLData& L = d.L[0];
    // The balance sheet chosen by Load08 decides which labels receive the results; any index other
    // than 1 counts as sheet 0.
    const size_t i = static_cast<size_t>(nbPElim1->currentIndex() == 1 ? 1 : 0);
    const int bioP = CalcStep::BiologicalPhosphorus;
    const int precipitation = CalcStep::Precipitation;
    stXPBM[i]->setText(resultText(run, bioP, L.XPBM, 5, 2));
    stXPBioP[i]->setText(resultText(run, bioP, L.XPBIOP, 5, 2));
    stSPO4an[i]->setText(resultText(run, precipitation, L.SPO4an, 5, 2));
    if (i == 1) {
        // XPF also drives the metal amount below. QD 10000 and XPF 2 give 20 kg/d of phosphorus
        // before the factor aFM / 31 * 1.5; with aFM 56 the row shows about 54.2.
        stPF_1->setText(resultText(run, precipitation, L.XPF, 5, 2));
        // Metal for the phosphorus to be precipitated: molar mass of P 31,
        // molar ratio metal to phosphorus 1.5.
        stFM_1->setText(resultText(run, precipitation, L.QD * L.XPF / 1000 * d.F.aFM / 31 * 1.5, 5, 1));
    }
    FDlg->ShowPageNotesAndTopics(loadCaseStopNotes(d, 0, run));
}

// --- Page 9 --------------------------------------------------------------------------------

void TDesignCasePages::Create09()
{
    // The two input panels sit in a row above one result panel, which takes the remaining height.
    auto* body = new QVBoxLayout(FDlg->PageBody(9));
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    body->addLayout(top);
    pnlVAS = new TGroupPanel(tr(" Aerober Selektor"));
    pnlVAS->setObjectName(QStringLiteral("pnlVAS"));
    pnlVBB = new TGroupPanel(tr(" Belebungsbecken"));
    pnlVBB->setObjectName(QStringLiteral("pnlVBB"));
    // The tank panel has a fixed help context; the selector panel gets its own in Load09, and only
    // when a selector is present.
    setHelpContext(pnlVBB, 2510);
    top->addWidget(pnlVAS, 1);
    top->addWidget(pnlVBB, 1);
    top->addStretch(0);
    VarVAS = addInputFrameOf<TVarFrame3>(FDlg, pnlVAS->Body, "edVASChange", QStringLiteral("VarVAS"), 0);
    VarVBB = addInputFrameOf<TVarFrame3>(FDlg, pnlVBB->Body, "edVBBChange", QStringLiteral("VarVBB"), 2511);

    QWidget* res = greyPanel(QStringLiteral("pnlResVolumen"));
    body->addWidget(res, 1);
    QWidget* rows = rowsIn(res, tr("Ergebnis:"));
    const QString d = QStringLiteral("d");
    st_TTS = addValueRow(rows, tr("Erforderliches Schlammalter"), QStringLiteral("st_TTS"), d);
    // The caption label comes back through lbTTS so that Refresh09 can retitle it when no tank
    // holds sludge.
    stTTS = addValueRow(rows, tr("Vorhandenes Schlammalter"), QStringLiteral("stTTS"), d, &lbTTS);
    lbTTS->setObjectName(QStringLiteral("lbTTS"));
    stTSBB = addValueRow(rows, tr("Schlammtrockensubstanz"), QStringLiteral("stTSBB"), QStringLiteral("kg/m<sup>3</sup>"));
    // pnlSF0, pnlVNVD0 and pnlOCAS are separate panels so that Load09 can hide each group by
    // treatment goal or selector flag.
    pnlSF0 = new QWidget(res);
    pnlSF0->setObjectName(QStringLiteral("pnlSF0"));
    st_SF = addValueRow(pnlSF0, tr("Erforderlicher Prozessfaktor"), QStringLiteral("st_SF"), QStringLiteral("-"));
    stSF = addValueRow(pnlSF0, tr("Vorhandener Prozessfaktor"), QStringLiteral("stSF"), QStringLiteral("-"), &lbSF);
    lbSF->setObjectName(QStringLiteral("lbSF"));
    column(res)->addWidget(pnlSF0);
    pnlVNVD0 = new QWidget(res);
    pnlVNVD0->setObjectName(QStringLiteral("pnlVNVD0"));
    stVN0 = addValueRow(pnlVNVD0, tr("Nitrifikationsvolumen"), QStringLiteral("stVN0"), QStringLiteral("m<sup>3</sup>"));
    stVD0 = addValueRow(pnlVNVD0, tr("Denitrifikationsvolumen"), QStringLiteral("stVD0"), QStringLiteral("m<sup>3</sup>"));
    column(res)->addWidget(pnlVNVD0);
    pnlOCAS = new QWidget(res);
    pnlOCAS->setObjectName(QStringLiteral("pnlOCAS"));
    stOCAS = addValueRow(pnlOCAS, tr("Erforderliche Sauerstoffzufuhr\r\nfür aeroben Selektor"), QStringLiteral("stOCAS"),
                         QStringLiteral("kg/d"));
    column(res)->addWidget(pnlOCAS);
    // The heading is returned through lbUes so that Refresh09 can name the design sludge age in
    // it.
    QWidget* ues = rowsIn(res, tr("Schlammproduktion "), &lbUes);
    lbUes->setObjectName(QStringLiteral("lbUes"));
    const QString kgd = QStringLiteral("kg/d");
    stUesC = addValueRow(ues, tr("aus Kohlenstoffabbau"), QStringLiteral("stUesC"), kgd);
    stUesX = addValueRow(ues, tr("aus ext. C-Quelle"), QStringLiteral("stUesX"), kgd);
    stUesP = addValueRow(ues, tr("aus biolog. P-Elimination"), QStringLiteral("stUesP"), kgd);
    stUesF = addValueRow(ues, tr("aus Fällung"), QStringLiteral("stUesF"), kgd);
    stUes = addValueRow(ues, tr("gesamt:"), QStringLiteral("stUes"), kgd);
    column(res)->addStretch(1);
}

void TDesignCasePages::Load09()
{
    TData& d = FDlg->DlgData;
    FDlg->AIndex = 0;
    // Shown from the record on load; Refresh09 then replaces it with the step-checked result.
    stTSBB->setText(formatValue(d.L[0].TSBB, 5, 2));
    if (hasBit(d.F.VE, VEBits::AS)) {
        setHelpContext(pnlVAS, 2520);
        setHelpContext(VarVAS, 2521);
        pnlVAS->setVisible(true);
        VarVAS->SetValue(d.F.VAS);
        // Guide volume is inflow COD times QD divided by 20000: CCSBzb 600 and QD 10000 give 300
        // m³.
        VarVAS->SetLimits(tr("Richtwert:") + QStringLiteral(" ") + formatValue(d.L[0].CCSBzb * d.L[0].QD / 20000, 5, 0) +
                              QStringLiteral(" ") + TA131Dlg::M3Html(),
                          0, 0, 0, 0, 0);
        pnlOCAS->setVisible(true);
    } else {
        // Without a selector, the help contexts are removed along with the panels, so hidden
        // controls offer no topic.
        clearHelpContext(pnlVAS);
        clearHelpContext(VarVAS);
        pnlVAS->setVisible(false);
        pnlOCAS->setVisible(false);
    }
    // The process factor rows are shown only for the nitrification goal; Refresh09 writes stSF
    // under the same test.
    pnlSF0->setVisible(rzGoal(d.F.RZ) == RZBits::GoalNitrification);
    st_SF->setText(formatValue(d.F._PF, 4, 2));
    pnlVNVD0->setVisible(rzGoal(d.F.RZ) > 1);
}

void TDesignCasePages::Refresh09()
{
    TData& d = FDlg->DlgData;
    FDlg->AIndex = 0;
    // The whole working copy, as OK calculates it.
    const TLoadCaseRun run = FDlg->CalcDialogWorkingCopy()[LoadCase::Bemessung];
    const TLData& L = d.L[0];
    VarVBB->SetValue(d.F.VBB);
    // The required volume the hint announces is the edit's minimum.
    if (run.Reached(CalcStep::RequiredVolume) && IsCalculated(d.F._VBB)) {
        VarVBB->SetLimits(tr("Minimum:") + QStringLiteral(" ") + formatValue(d.F._VBB, 6, 0) + QStringLiteral(" ") +
                              TA131Dlg::M3Html(),
                          d.F._VBB, 0, 0, kNoUpperLimit, 0);
    } else {
        VarVBB->SetLimits(tr("Minimum:") + QStringLiteral("     - ") + TA131Dlg::M3Html(), 0, 0, 0, 0, 0);
    }
    stTSBB->setText(resultText(run, CalcStep::MeanSolids, L.TSBB, 5, 2));
    st_SF->setText(resultText(run, CalcStep::RequiredSludgeAge, d.F._PF, 4, 2));
    st_TTS->setText(resultText(run, CalcStep::RequiredSludgeAge, d.F._TTS, 4, 2));
    stTTS->setText(resultText(run, CalcStep::SludgeAgeOfTank, L.TTS, 4, 2));
    if (rzGoal(d.F.RZ) == RZBits::GoalNitrification)
        stSF->setText(resultText(run, CalcStep::AerobicSludgeAge, L.PF, 4, 2));
    // The tank volume is split by the denitrification share: VBB 5000 and VdV 0.3 give 3500 m³
    // nitrification and 1500 m³ denitrification.
    stVN0->setText(resultText(run, CalcStep::Denitrification, (1 - L.VdV) * d.F.VBB, 6, 0));
    stVD0->setText(resultText(run, CalcStep::Denitrification, d.F.VBB * L.VdV, 6, 0));
    // The selector's oxygen supply is four times its volume (300 m³ gives 1200 kg/d); it is
    // written only while its panel is shown.
    if (hasBit(d.F.VE, VEBits::AS)) stOCAS->setText(formatValue(4 * d.F.VAS, 5, 2));
    // The sludge production: the masses at the sludge age of the tank (the
    // design sludge age where the tank holds no sludge).
    QStringList notes = loadCaseStopNotes(d, 0, run);
    // Rows show "-" unless the tank sludge age step was reached with TTS above zero, which also
    // keeps the division off zero: a mass of 150000 at TTS 15 shows 10000.
    const bool production = run.Reached(CalcStep::SludgeAgeOfTank) && L.TTS > 0;
    auto perDay = [&](double mass) {
        return production ? formatValue(mass / L.TTS, 6, 0) : QStringLiteral("-");
    };
    stUesC->setText(perDay(L.MH));
    stUesX->setText(perDay(L.MX));
    stUesP->setText(perDay(L.MP));
    stUesF->setText(perDay(L.MF));
    // The total also includes MI, which has no row of its own.
    stUes->setText(perDay(L.MH + L.MX + L.MI + L.MP + L.MF));
    // Without sludge in a tank the case runs at the design sludge age.
    const QString noTank = noTankReason(d, 0);
    lbTTS->setText(noTank.isEmpty() ? tr("Vorhandenes Schlammalter") : tr("Bemessungsschlammalter (%1)").arg(noTank));
    lbSF->setText(noTank.isEmpty() ? tr("Vorhandener Prozessfaktor")
                                   : tr("Prozessfaktor bei Bemessungsschlammalter (%1)").arg(noTank));
    lbUes->setText(noTank.isEmpty() ? tr("Schlammproduktion ")
                                    : tr("Schlammproduktion bei Bemessungsschlammalter (%1)").arg(noTank));
    // The notes were collected from the same run before the labels were written, and they are
    // shown last.
    FDlg->ShowPageNotesAndTopics(notes);
}

}  // namespace velmora
