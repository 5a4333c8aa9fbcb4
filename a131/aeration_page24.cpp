// Page 24 of the design dialog: the aeration system, its aerator, the count
// of aerator elements and the curves of pressure and specific transfer.
#include "a131/aeration_pages.h"

#include "a131/aeration_page_parts.h"
#include "a131/calc/aeration.h"
#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "a131/load_case_blocks.h"
#include "a131/page_look.h"
#include "core/calculation.h"
#include "core/number_format.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

using namespace aeration_page;

namespace {

// Colours of the curves (Windows colour numbers are blue-green-red).
const QColor kChosenCountColor(0, 128, 64);    // 4227072
const QColor kLargestCountColor(255, 0, 128);  // 8388863

// An input frame whose caption has two lines.
class TVarFrame3TwoLines : public TVarFrame3 {
public:
    using TVarFrame3::TVarFrame3;

protected:
    void LayoutLines() override
    {
        constexpr int kExtra = 14;
        FBezeichnung->setGeometry(0, 0, width(), 17 + kExtra);
        FHinweis->setGeometry(0, 17 + kExtra, width(), 17);
        for (QWidget* w : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(FPrompt), static_cast<QWidget*>(FEinheit)})
            w->move(w->x(), 35 + kExtra);
    }
};

// Page 24.
const NumRow kSystemRows[] = {
    {.name = "VarAnzBel", .field = recNum<&TData::A, &TAData::nBel>, .whole = true, .help = 1215, .kind = NumKind::Frame3,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Anzahl Belüfter"),
     .unit = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Stück"), .prompt = kChosen},
    {.name = "VarDPLmax", .field = recNum<&TData::A, &TAData::DPL100>, .help = 1214, .kind = NumKind::Frame3,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Rohrleitungsverlust<br>bei max. Beaufschlagung "),
     .unit = "hPa", .prompt = kChosen},
};

}  // namespace

void TA131Dlg::CreatePage24()
{
    TAerationPages* a = Aeration;
    QWidget* body = PageBody(24);
    QVBoxLayout* layout = PageColumn(body);
    auto* inputs = InputPanel(body, tr(" Belüfter und Rohrleitungssystem"), "Panel117");
    a->Panel117 = inputs;
    auto* grid = new QGridLayout(inputs->Body);
    auto* typeLabel = new QLabel(tr("Belüftertyp"), inputs->Body);
    a->cbxBel = new QComboBox(inputs->Body);
    a->cbxBel->setObjectName(QStringLiteral("cbxBel"));
    a->cbxBel->setMinimumWidth(260);
    typeLabel->setBuddy(a->cbxBel);
    // Only a choice of the user runs the change handler; filling the list
    // and selecting an entry by program do not.  A choice that cannot be
    // taken over leaves the list on the aerator of the record.
    connect(a->cbxBel, &QComboBox::activated, this, [this](int index) {
        // The calculation's own aerator is already chosen: nothing changes.
        if (Aeration->cbxBel->itemData(index, kOwnAeratorRole).toBool()) return;
        // The list then shows the aerator of the record: the row taken
        // over, or the one it had when the row could not be taken over.
        cbxBelChange(index);
        FillAeratorCombo(AeratorRowOfRecord());
    });
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(a->cbxBel, 1, 0, Qt::AlignTop);

    // The pipe loss has a caption of two lines: its frame is made for it
    // before the row binds it.
    (new TVarFrame3TwoLines(inputs->Body))->setObjectName(QLatin1String(kSystemRows[1].name));
    a->VarAnzBel = static_cast<TVarFrame3*>(bindNumber(*this, kSystemRows[0], inputs->Body));
    a->VarDPLmax = static_cast<TVarFrame3*>(bindNumber(*this, kSystemRows[1], inputs->Body));
    a->VarAnzBel->setToolTip(Hint(tr("Anzahl Belüfter"),
                                  tr("Geben Sie hier die Anzahl der zu installierenden Belüfterelemente (Teller, Rohre "
                                     "usw.) an.")));
    a->VarDPLmax->setToolTip(Hint(tr("Rohrleitungsverlust bei max. Beaufschlagung"),
                                  tr("Druckdifferenz, die sich bei maximalem Luftdurchsatz (max. Sauerstoffeintrag) im "
                                     "Rohrleitungssystem einstellt.")));
    a->VarDPLmax->SetBezeichnung(tr(kSystemRows[1].caption));  // both lines, as its frame allows
    a->VarAnzBel->setFixedSize(220, 55);
    a->VarDPLmax->setFixedSize(220, 69);
    grid->addWidget(a->VarAnzBel, 0, 1, 2, 1);
    grid->addWidget(a->VarDPLmax, 0, 2, 2, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(inputs);

    a->tabsAeration = new QTabWidget(body);
    a->tabsAeration->setObjectName(QStringLiteral("tabsAeration"));
    a->chartSSOTR = CreateChart(a->tabsAeration, "chartSSOTR");
    a->chartDruck = CreateChart(a->tabsAeration, "chartDruck");
    // The legends beside the plots leave the height to the value axes and
    // their titles.
    for (QChartView* v : {a->chartSSOTR, a->chartDruck}) v->chart()->legend()->setAlignment(Qt::AlignRight);
    a->LineSeries1 = AddLine(a->chartSSOTR, "LineSeries1", Qt::blue, 2);
    a->LineSeries2 = AddLine(a->chartSSOTR, "LineSeries2", kChosenCountColor, 2);
    a->LineSeries3 = AddLine(a->chartSSOTR, "LineSeries3", kLargestCountColor, 2);
    a->ChartTool1 = AddMarker(a->chartSSOTR, "ChartTool1");
    a->Series1 = AddLine(a->chartDruck, "Series1", Qt::blue, 2);
    a->Series2 = AddLine(a->chartDruck, "Series2", kChosenCountColor, 2);
    a->Series3 = AddLine(a->chartDruck, "Series3", kLargestCountColor, 2);
    a->ChartTool2 = AddMarker(a->chartDruck, "ChartTool2");
    a->tabsAeration->addTab(a->chartSSOTR, tr("Druck"));
    a->tabsAeration->addTab(a->chartDruck, tr("Spezif. Eintrag"));
    layout->addWidget(a->tabsAeration, 1);

    // The notes of the calculation at the foot of the page, in a panel of
    // fixed height whose place stays free while there are none: the tabs
    // and their charts never move when notes come and go.
    auto* notes = CreateMessagePanel(body, QStringLiteral("MsgBoxAeration24"), QStringLiteral("MsgAeration24"),
                                     QString(), &a->MsgAeration24);
    notes->setFixedHeight(84);
    a->MsgBoxAeration24 = notes;
    layout->addWidget(notes);
    notes->hide();
}

void TA131Dlg::LoadPage24()
{
    TAerationPages* a = Aeration;
    // The list follows the catalogue, which may have been edited since it
    // was filled; the record's aerator is selected and copied into the record
    // (its refresh request is ignored while the page loads).
    const int row = AeratorRowOfRecord();
    FillAeratorCombo(row);
    if (row >= 0) cbxBelChange(row);
    // The count of aerators is a whole number: the working copy holds the one
    // the page shows.  The pipe loss shows what it holds, a fraction too.
    loadInputs(*this, a->Panel117);
    a->VarDPLmax->SetHinweis(tr("Richtwert:") + QStringLiteral(" 20 mbar"));
}

void TA131Dlg::RefreshPage24()
{
    TAerationPages* a = Aeration;
    TAData& A = DlgData.A;
    AerationNotes notes;
    QString stop = CalcDialogWorkingCopyWithAeration(&notes);

    // The curves of the smallest and of the chosen aerator count, computed
    // whole before anything is drawn.
    struct Curves {
        double count;
        QList<QPointF> specific, pressure;
    };
    Curves curves[2] = {{A.nBelMin, {}, {}}, {A.nBel, {}, {}}};
    bool noCurve = false;
    if (stop.isEmpty() && A.SOTRmin > 0 && A._SOTRmax > A.SOTRmin) {
        try {
            for (int i = 0; i <= 20; ++i) {
                const double sotr = A.SOTRmin + i * 0.05 * (A._SOTRmax - A.SOTRmin);
                for (Curves& c : curves) {
                    if (!(c.count > 0)) continue;
                    // The curve's air flow is the page's own: the record keeps its QL.
                    double QL = A.QL;
                    const double size = Checked(c.count * A.lBel);
                    const double s = AirFlowForSOTR(A, QL, sotr, A.hE, size);
                    if (!(s > 0)) {
                        noCurve = true;
                        continue;
                    }
                    if (s < 50) c.specific.append(QPointF(sotr, s));
                    const double q = Div(QL, size);
                    c.pressure.append(
                        QPointF(sotr, Checked(AeratorPressureLoss(A, q) + 98.1 * A.hE + PipePressureLoss(A, q))));
                }
            }
        } catch (const ArithmeticError& e) {
            // The curves only draw the results: they are left out, the
            // results stand.
            curves[0].specific.clear();
            curves[0].pressure.clear();
            curves[1].specific.clear();
            curves[1].pressure.clear();
            notes.push_back({AerationNote::Kind::NoTransferCurve, -1, 0,
                             tr("Die Kennlinien können nicht gezeichnet werden: %1")
                                 .arg(arithmeticFaultText(e.kind()))
                                 .toStdString()});
        }
    }
    if (noCurve && std::none_of(notes.begin(), notes.end(), [](const AerationNote& n) {
            return n.kind == AerationNote::Kind::NoTransferCurve;
        }))
        notes.push_back({AerationNote::Kind::NoTransferCurve, -1, 0,
                         tr("Der gewählte Belüfter hat keine Sauerstoffeintragskurve.").toStdString()});
    // The load cases whose required transfer is missing are named first.
    a->MsgBoxAeration24->setVisible(
        ShowNotes(a->MsgAeration24, notes, stop, AerationCaseStops(DlgData, WorkingCopyRuns)));

    // A calculation that stopped has no results: the smallest count shows
    // "-" and no colour, the charts are empty.
    a->VarAnzBel->SetLimits(tr("Minimum:") + QLatin1Char(' ') + Fixed(A.nBelMin, 5, 0).rightJustified(5), 0, A.nBelMin,
                            999999, 0, 0);
    a->Series1->replace(curves[0].specific);
    a->LineSeries1->replace(curves[0].pressure);
    a->Series2->replace(curves[1].specific);
    a->LineSeries2->replace(curves[1].pressure);
    a->Series3->clear();
    a->LineSeries3->clear();
    // A curve without points (no demand to draw it over) is not listed either.
    a->Series1->setVisible(A.nBelMin > 0 && !curves[0].specific.isEmpty());
    a->LineSeries1->setVisible(A.nBelMin > 0 && !curves[0].pressure.isEmpty());
    a->Series2->setVisible(A.nBel > 0 && !curves[1].specific.isEmpty());
    a->LineSeries2->setVisible(A.nBel > 0 && !curves[1].pressure.isEmpty());
    a->Series3->setVisible(false);
    a->LineSeries3->setVisible(false);
    // The legends list the shown curves; the marker lines never.
    for (QChartView* v : {a->chartSSOTR, a->chartDruck})
        for (QLegendMarker* m : v->chart()->legend()->markers())
            m->setVisible(m->series()->isVisible() && m->series() != a->ChartTool1 && m->series() != a->ChartTool2);
    FitAxes(a->chartSSOTR, {a->ChartTool1}, false);
    FitAxes(a->chartDruck, {a->ChartTool2}, false);
    PlaceMarker(a->chartSSOTR, a->ChartTool1, A._SOTRavg);
    PlaceMarker(a->chartDruck, a->ChartTool2, A._SOTRavg);
}

}  // namespace velmora
