// The oxygen and aeration pages of the design dialog (pages 22 to 26):
// grids, cell colours and validation, charts, overview texts, aerator list.
#include "a131/aeration_pages.h"
#include "a131/aerator_dialog.h"
#include "a131/calc/aeration.h"
#include "a131/design_dialog.h"
#include "tests/a131/design_dialog_double.h"
#include "core/calculation.h"
#include "a131/load_case_inputs.h"
#include "a131/page_rules.h"
#include "core/table_store.h"
#include "shell/edit_float.h"
#include "shell/grid_delegate.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/a131/page_refresh_support.h"
#include "tests/core/plant_fixture.h"
#include "tests/report/report_plants.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QScrollArea>
#include <QTabWidget>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QLegendMarker>
#include <QtTest>

#include <clocale>
#include <cstddef>
#include <cstring>
#include <functional>
#include <cmath>
#include <limits>
#include <optional>

// Builds with AddressSanitizer hold freed memory back.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VELMORA_ADDRESS_SANITIZER
#define VELMORA_ADDRESS_SANITIZER 0
#endif

using namespace velmora;

namespace {

using testing::EnterAndDraw;
using testing::ResidentMB;
using testing::TestDlg;

// The golden record of the aeration tests as the dialog's working copy,
// with the required transfer of its last visit of page 23.
void LoadGolden(TestDlg& dlg)
{
    TData d = testing::makeGoldenDesignRecord();
    CalcRequiredSOTR(d);
    dlg.DlgData = d;
    dlg.dG = testing::makeGoldenBlowers();
    dlg.DataModul->g = testing::makeBlowerCatalogue();
}

QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c)->text(); }

// Saves a picture of the dialog when VELMORA_SHOT_DIR names a folder.
void Shot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELMORA_SHOT_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Ticks the axis lays out: a fixed count, or one per interval over the range.
double TickCount(const QValueAxis* ax)
{
    if (ax->tickType() == QValueAxis::TicksFixed) return ax->tickCount();
    return std::floor((ax->max() - ax->min()) / ax->tickInterval()) + 1;
}

// The axes of a chart have finite ends and a handful of ticks; empty when so.
QString AxesProblem(QChartView* v)
{
    for (QAbstractAxis* a : v->chart()->axes()) {
        auto* ax = qobject_cast<QValueAxis*>(a);
        const double ticks = TickCount(ax);
        if (!std::isfinite(ax->min()) || !std::isfinite(ax->max()) || !(ax->min() < ax->max()) ||
            !(ax->tickInterval() > 0) || !(ticks >= 2 && ticks <= 15))
            return QStringLiteral("%1: %2..%3, interval %4, %5 ticks")
                .arg(v->objectName()).arg(ax->min()).arg(ax->max()).arg(ax->tickInterval()).arg(ticks);
        // Numbers as the edits write them: plain notation, never "8E+08".
        if (!QRegularExpression(QStringLiteral("^%\\.\\d+f$")).match(ax->labelFormat()).hasMatch())
            return QStringLiteral("%1: label format %2").arg(v->objectName(), ax->labelFormat());
    }
    return {};
}

// The legend entries of the visible series of a chart.
QStringList LegendNames(QChartView* v)
{
    QStringList names;
    for (QLegendMarker* m : v->chart()->legend()->markers())
        if (m->isVisible()) names << m->label();
    return names;
}

QList<QAreaSeries*> Bands(QChartView* v)
{
    QList<QAreaSeries*> bands;
    for (QAbstractSeries* s : v->chart()->series())
        if (auto* b = qobject_cast<QAreaSeries*>(s)) bands << b;
    return bands;
}

}  // namespace

class TestAerationPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridSetUp();
    void oxygenDemandGrid();
    void transferGridColoursAndValidation();
    void airPressureZeroIsTheStandardPressure();
    void inactiveCaseCannotBeChangedOnTheGrid();
    void saltContentGoesToAllCases();
    void aerationSystemPage();
    void aeratorCountIsWhole_data();
    void aeratorCountIsWhole();
    void aeratorCountWithFractionFromAFile();
    void transferGridConfirmsTheNumberHeld();
    void pageCurvesLeaveTheRecordAlone();
    void aeratorWithoutCurveIsSaid();
    void blowerPageOverviewAndStaging();
    void minimumLoadingLineShowsItsOwnAirFlow();
    void requiredAirLineWithoutBlowers();
    void blowerGridWithManyBlowersShowsWholeFlows();
    void stagingLegendNeverCutsAnEntry_data();
    void stagingLegendNeverCutsAnEntry();
    void acidCapacityGrid();
    void aeratorListAndChoice();
    void pageshotWritesTheAerationPages();
    void refreshKeepsAxesAndMemoryWhateverTheInputs();
    void hostileValuesGiveFiniteAxes_data();
    void hostileValuesGiveFiniteAxes();
    void blowerWithoutAirKeepsTheStaging_data();
    void blowerWithoutAirKeepsTheStaging();
    void stoppedCalculationShowsNoResults();
    void notesOfPage24MoveNothing();
    void okBringsTheAerationResultsUpToDate();
    void calculateLeavesTheAerationResults();
    void aerationStopOfOkIsNamedOnTheMessagePage();
    void tabbingThroughTheBlowerEditorChangesNothing();
    void helpContexts();
    void stoppedLoadCaseOnTheBlowerPages();
    void escapeOnChartsAndGridsAsOnEveryPage();

private:
    std::unique_ptr<TestDlg> m_dlg;
};

void TestAerationPages::initTestCase()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestAerationPages::init()
{
    m_dlg = std::make_unique<TestDlg>();
    m_dlg->resize(900, 720);
    LoadGolden(*m_dlg);
    m_dlg->show();
}

void TestAerationPages::cleanup() { m_dlg.reset(); }

void TestAerationPages::gridSetUp()
{
    TAerationPages* a = m_dlg->Aeration;
    QCOMPARE(m_dlg->findChild<QLabel*>(QStringLiteral("PageTitle1"))->text(), QStringLiteral("Sauerstoffeintrag"));
    QCOMPARE(m_dlg->findChild<QLabel*>(QStringLiteral("lbPTitle24"))->text(), QStringLiteral("Luftmenge und Gebläse"));
    QCOMPARE(a->gridOV->rowCount(), 6);
    QCOMPARE(a->gridOV->columnCount(), 9);
    QCOMPARE(a->gridOV->width(), 600);
    QVERIFY(a->gridOV->height() >= 136);
    QCOMPARE(a->gridOV->rowHeight(0), 35);
    QVERIFY(a->gridOV->columnWidth(0) >= 140);
    QCOMPARE(Cell(a->gridOV, 5, 0), QStringLiteral("Erf.Sauerstoffzufuhr (alpha*OCh)"));
    QCOMPARE(Cell(a->gridOV, 0, 1), QStringLiteral("Bemes-\nsung"));
    QCOMPARE(Cell(a->gridOV, 5, 8), QStringLiteral("kg/h"));
    QCOMPARE(a->gridOC->width(), 601);
    QCOMPARE(a->gridOC->columnWidth(5), 34);
    QCOMPARE(a->gridOC->columnWidth(6), 260);
    QCOMPARE(Cell(a->gridOC, 1, 6), QStringLiteral("Richtwert f. kommunales Abwasser: 0,5..0,7"));
    QVERIFY(a->gridOC->item(3, 2)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(a->gridOC->item(4, 2)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(a->gridOC->item(1, 5)->flags() & Qt::ItemIsEditable));
    QCOMPARE(a->gridKS->width(), 600);
    QVERIFY(a->gridKS->height() >= 176);
    QCOMPARE(Cell(a->gridKS, 7, 0), QStringLiteral("Säurekapazität im Ablauf"));
    QCOMPARE(Cell(a->gridKS, 3, 8), QStringLiteral("mmol/l"));
    auto* ax = qobject_cast<QValueAxis*>(a->Chart2->chart()->axes(Qt::Horizontal).value(0));
    QCOMPARE(ax->titleText(), QStringLiteral("Sauerstoffeintrag SOTR [kg/h]"));
    QCOMPARE(a->LineSeries2->name(), QStringLiteral("Gewählte Belüfterzahl"));
}

void TestAerationPages::oxygenDemandGrid()
{
    m_dlg->DlgData.L[3].Flags &= ~FlagsBits::Aktiv;
    // The working copy as after an input on an inflow page whose cases were
    // not calculated since (the page reached by a link past the load-case
    // pages): the grid shows the demand OK calculates, not the stale one.
    m_dlg->DlgData.L[0].QD *= 1.5;
    m_dlg->DlgData.L[4].OVh = 12.25;
    TData want = m_dlg->DlgData;
    takeOverAllFromDesign(want);
    CalculateAll(want);
    m_dlg->Show(22);
    QTableWidget* g = m_dlg->Aeration->gridOV;
    // Load case 2 (maximum oxygen demand) stands in column 4, case 3 in column 3.
    QCOMPARE(Cell(g, 1, 4), QString::number(std::round(want.L[2].OVc), 'f', 0));
    QCOMPARE(Cell(g, 4, 1), QString::number(std::round(want.L[0].OVges), 'f', 0));
    QCOMPARE(Cell(g, 5, 5), QString::number(want.L[4].OVh, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    QVERIFY(want.L[4].OVh > 13);
    QCOMPARE(Cell(g, 1, 3), QString());
    QCOMPARE(Cell(g, 5, 3), QString());
    QVERIFY(!m_dlg->MsgBoxOV->isVisible());
    Shot(*m_dlg, QStringLiteral("page22"));
}

void TestAerationPages::transferGridColoursAndValidation()
{
    m_dlg->DlgData.L[6].Flags &= ~FlagsBits::Aktiv;
    m_dlg->Show(23);
    TAerationPages* a = m_dlg->Aeration;
    QTableWidget* g = a->gridOC;
    QCOMPARE(Cell(g, 1, 1), QStringLiteral("0,60"));
    QCOMPARE(Cell(g, 3, 1), QStringLiteral("1013,25"));  // no decimals, and the two it holds
    QCOMPARE(Cell(g, 4, 1), QStringLiteral("278,9"));
    QCOMPARE(Cell(g, 4, 3), QStringLiteral("115,5"));
    QCOMPARE(Cell(g, 1, 4), QStringLiteral("-"));
    Shot(*m_dlg, QStringLiteral("page23"));

    // Guide ranges: 0.1..1, 0.5..5 mg/l, 900..1100 hPa; an inactive case is not coloured.
    // A pressure of 0 is the standard pressure and judged as such; a negative one is not.
    struct Case { int row; double value; bool yellow; };
    const Case cases[] = {{1, 0.1, false}, {1, 1, false}, {1, 0.09, true}, {1, 1.01, true},
                          {2, 0.5, false}, {2, 5, false}, {2, 0.49, true}, {2, 5.1, true},
                          {3, 900, false}, {3, 1100, false}, {3, 899, true}, {3, 1101, true},
                          {3, 0, false}, {3, -1, true}, {3, 1e-3, true}};
    const TLData saved = m_dlg->DlgData.L[4];
    for (const Case& c : cases) {
        TLData& L = m_dlg->DlgData.L[4];
        (c.row == 1 ? L.Alpha : c.row == 2 ? L.cx : L.Pamb) = c.value;
        QCOMPARE(a->gridOCGetCellColor(c.row, 2), c.yellow ? QColor(Qt::yellow) : QColor(Qt::white));
        L = saved;
    }
    QVERIFY(!a->gridOCGetCellColor(1, 4).isValid());
    QVERIFY(!a->gridOCGetCellColor(4, 1).isValid());

    // Entering a cell: a number is stored and recomputes row 4; a text that
    // is no number is refused with a message and not stored.
    QVERIFY(a->gridOCCellValidate(1, 1, QStringLiteral("0,5")));
    QCOMPARE(m_dlg->DlgData.L[2].Alpha, 0.5);
    QCOMPARE(Cell(g, 4, 1), QStringLiteral("334,7"));
    QVERIFY(!a->gridOCCellValidate(2, 2, QStringLiteral("zwei")));
    QVERIFY(!a->gridOCCellValidate(3, 2, QStringLiteral("1.013")));
    QCOMPARE(m_dlg->DlgData.L[4].cx, 2.0);
    QCOMPARE(m_dlg->DlgData.L[4].Pamb, 1000.0);
    QCOMPARE(m_dlg->messages.size(), 2);
    // Row 4 and columns beyond 4 change nothing.
    const TData before = m_dlg->DlgData;
    QVERIFY(a->gridOCCellValidate(4, 1, QStringLiteral("99")));
    QVERIFY(a->gridOCCellValidate(1, 5, QStringLiteral("99")));
    QVERIFY(sameBytes(before, m_dlg->DlgData));

    // Through the grid's editor: the refused text does not reach the cell.
    QLineEdit editor;
    editor.setText(QStringLiteral("x1"));
    a->gridOCDelegate->setModelData(&editor, g->model(), g->model()->index(2, 2));
    QCOMPARE(Cell(g, 2, 2), QStringLiteral("2,0"));
    QCOMPARE(m_dlg->messages.size(), 3);
    editor.setText(QStringLiteral("1,5"));
    a->gridOCDelegate->setModelData(&editor, g->model(), g->model()->index(2, 2));
    QCOMPARE(Cell(g, 2, 2), QStringLiteral("1,5"));
    QCOMPARE(m_dlg->DlgData.L[4].cx, 1.5);
}

// An air pressure of 0 is kept as typed and stands for the standard
// pressure: the required transfer is that of 1013.25 hPa and nothing stops.
// A pressure below 0 stops the aeration with its reason.
void TestAerationPages::airPressureZeroIsTheStandardPressure()
{
    m_dlg->DlgData.L[6].Flags &= ~FlagsBits::Aktiv;
    m_dlg->DlgData.L[2].Pamb = 1013.25;
    m_dlg->Show(23);
    TAerationPages* a = m_dlg->Aeration;
    const QString typed = Cell(a->gridOC, 4, 1);
    QVERIFY(a->gridOCCellValidate(3, 1, QStringLiteral("0")));
    QCOMPARE(m_dlg->DlgData.L[2].Pamb, 0.0);
    QCOMPARE(Cell(a->gridOC, 4, 1), typed);
    m_dlg->Show(24);
    QVERIFY2(!a->MsgAeration24->HTMLText().contains(QStringLiteral("abgebrochen")),
             qPrintable(a->MsgAeration24->HTMLText()));
    QVERIFY(IsCalculated(m_dlg->DlgData.A.QLmax));
    m_dlg->Show(23);
    QCOMPARE(Cell(a->gridOC, 3, 1), QStringLiteral("0"));

    QVERIFY(a->gridOCCellValidate(3, 1, QStringLiteral("-5")));
    QCOMPARE(Cell(a->gridOC, 4, 1), QStringLiteral("-"));
    m_dlg->Show(24);
    QVERIFY2(a->MsgAeration24->HTMLText().contains(QStringLiteral("abgebrochen \u2013 Luftdruck kleiner als 0")),
             qPrintable(a->MsgAeration24->HTMLText()));
    QVERIFY(!IsCalculated(m_dlg->DlgData.A.QLmax));
}

// An inactive aeration case shows "-" on page 23, and its cells take no
// input: neither a key nor an editor reaches them, and after OK the saved
// file holds the case's values as it held them.  Once the case is active
// again its cells can be changed.
void TestAerationPages::inactiveCaseCannotBeChangedOnTheGrid()
{
    m_dlg->DlgData.L[6].Flags &= ~FlagsBits::Aktiv;
    m_dlg->Data() = m_dlg->DlgData;
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("vorher.qde"));
    const QString after = dir.filePath(QStringLiteral("nachher.qde"));
    QVERIFY(m_dlg->Execute(mcSaveData, TModuleParam(before), 0, 0));
    const TLData held = m_dlg->Data().L[6];

    QStringList shown;
    int editors = 0;
    m_dlg->onShow = [&](TestDlg& d) {
        d.Show(23);
        QTableWidget* g = d.Aeration->gridOC;
        for (int r = 1; r <= 3; ++r) {
            shown << g->item(r, 4)->text();
            const QModelIndex at = g->model()->index(r, 4);
            // A key typed on the cell, then the editor asked for directly.
            g->setFocus();
            g->setCurrentIndex(at);
            QTest::keyClick(g, Qt::Key_0);
            g->edit(at);
            if (auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(at))) {
                ++editors;
                editor->setText(r == 3 ? QStringLiteral("1e308") : QStringLiteral("0"));
                QTest::keyClick(editor, Qt::Key_Return);
            }
        }
        return d.PressOK();
    };
    QVERIFY(m_dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QCOMPARE(shown, QStringList({QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
    QCOMPARE(editors, 0);
    QVERIFY(m_dlg->Execute(mcSaveData, TModuleParam(after), 0, 0));
    m_dlg->Data().L[6].Alpha = m_dlg->Data().L[6].cx = m_dlg->Data().L[6].Pamb = 123;  // read from the file below
    QVERIFY(m_dlg->Execute(mcReadData, TModuleParam(after), 0, 0));
    const TLData& read = m_dlg->Data().L[6];
    QCOMPARE(read.Alpha, held.Alpha);
    QCOMPARE(read.cx, held.cx);
    QCOMPARE(read.Pamb, held.Pamb);
    QVERIFY(!(read.Flags & FlagsBits::Aktiv));

    // Active again: the column takes input.
    m_dlg->DlgData = m_dlg->Data();
    m_dlg->DlgData.L[6].Flags |= FlagsBits::Aktiv;
    m_dlg->Show(23);
    QTableWidget* g = m_dlg->Aeration->gridOC;
    for (int r = 1; r <= 3; ++r) QVERIFY(g->item(r, 4)->flags() & Qt::ItemIsEditable);
    QVERIFY(m_dlg->Aeration->gridOCCellValidate(1, 4, QStringLiteral("0,55")));
    QCOMPARE(m_dlg->DlgData.L[6].Alpha, 0.55);
}

void TestAerationPages::saltContentGoesToAllCases()
{
    m_dlg->Show(23);
    TVarFrame2* tds = m_dlg->Aeration->VarSTDS;
    tds->Edit->setText(QStringLiteral("2500"));
    tds->Edit->Validate();
    for (const TLData& L : m_dlg->DlgData.L) QCOMPARE(L.TDS, 2500.0);
    // More salt: a higher alpha factor outweighs the lower saturation.
    QVERIFY(m_dlg->DlgData.L[2]._SOTR < 278.8);
}

void TestAerationPages::aerationSystemPage()
{
    m_dlg->DlgData.A.nBel = 12.6;
    m_dlg->Show(24);
    TAerationPages* a = m_dlg->Aeration;
    QCOMPARE(a->VarAnzBel->ValueAsDouble(), 13.0);
    QCOMPARE(m_dlg->DlgData.A.nBel, 13.0);  // the count the page shows
    QCOMPARE(a->VarDPLmax->Hinweis(), QStringLiteral("Richtwert: 20 mbar\n"));
    QCOMPARE(m_dlg->DlgData.A.nBelMin, 568.0);
    QCOMPARE(a->VarAnzBel->Hinweis(), QStringLiteral("Minimum:   568\n"));
    // 12.6 elements are far below the smallest count: yellow.
    QCOMPARE(a->VarAnzBel->Edit->ValueLo(), 568.0L);
    // A count of five digits keeps its blank after the prompt.
    const double SSOTR100 = m_dlg->DlgData.A.SSOTR100;
    m_dlg->DlgData.A.SSOTR100 = SSOTR100 / 100;
    m_dlg->RefreshPage();
    QCOMPARE(a->VarAnzBel->Hinweis(), QStringLiteral("Minimum: %1\n").arg(m_dlg->DlgData.A.nBelMin, 0, 'f', 0));
    QVERIFY(m_dlg->DlgData.A.nBelMin >= 10000);
    m_dlg->DlgData.A.SSOTR100 = SSOTR100;
    m_dlg->RefreshPage();

    m_dlg->DlgData.A.nBel = 800;
    m_dlg->Show(24);
    QCOMPARE(a->LineSeries1->count(), 21);
    QCOMPARE(a->LineSeries2->count(), 21);
    QVERIFY(a->Series2->count() > 0);
    QVERIFY(!a->LineSeries3->isVisible());
    // The curve of the chosen count ends at the required maximum transfer
    // with the air flow of that fixed point.
    const QPointF last = a->LineSeries2->points().last();
    QCOMPARE(last.x(), m_dlg->DlgData.A._SOTRmax);
    const double q = m_dlg->DlgData.A._QLmax / 800;
    QVERIFY(qAbs(last.y() - (AeratorPressureLoss(m_dlg->DlgData.A, q) + 98.1 * 4.5 +
                             PipePressureLoss(m_dlg->DlgData.A, q))) < 1e-6);
    QCOMPARE(a->ChartTool1->points().first().x(), m_dlg->DlgData.A._SOTRavg);
    a->tabsAeration->setCurrentIndex(0);
    Shot(*m_dlg, QStringLiteral("page24_pressure"));
    a->tabsAeration->setCurrentIndex(1);
    Shot(*m_dlg, QStringLiteral("page24_specific"));

    // The title of the specific transfer fits its axis, also in the
    // smallest dialog.
    m_dlg->resize(m_dlg->minimumSizeHint());
    QCoreApplication::processEvents();
    Shot(*m_dlg, QStringLiteral("page24_specific_smallest"));
    auto* ay = qobject_cast<QValueAxis*>(a->chartDruck->chart()->axes(Qt::Vertical).value(0));
    QCOMPARE(ay->titleText(), QStringLiteral("Spez. Sauerstoffeintrag [g/(m³*m)]"));
    const int title = QFontMetrics(ay->titleFont()).horizontalAdvance(ay->titleText());
    QVERIFY2(title < a->chartDruck->chart()->plotArea().height(),
             qPrintable(QStringLiteral("%1 px on %2 px").arg(title).arg(a->chartDruck->chart()->plotArea().height())));
}

// "Anzahl Belüfter" counts aerators: a number with a fraction, typed or
// pasted and left with Return or Tab, is taken as the whole number the edit
// then shows ("####0" rounds halves away from zero), with a hint; the
// working copy holds that number, also when the page is loaded again.
void TestAerationPages::aeratorCountIsWhole_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<int>("leave");
    QTest::addColumn<double>("whole");
    QTest::newRow("12,3456 Return") << "12,3456" << false << int(Qt::Key_Return) << 12.0;
    QTest::newRow("12,3456 Tab") << "12,3456" << false << int(Qt::Key_Tab) << 12.0;
    QTest::newRow("800,4 Return") << "800,4" << false << int(Qt::Key_Return) << 800.0;
    QTest::newRow("800,4 Tab") << "800,4" << false << int(Qt::Key_Tab) << 800.0;
    QTest::newRow("800,4 pasted, Tab") << "800,4" << true << int(Qt::Key_Tab) << 800.0;
    QTest::newRow("800.4 pasted, Return") << "800.4" << true << int(Qt::Key_Return) << 800.0;
    QTest::newRow("12,5 Return") << "12,5" << false << int(Qt::Key_Return) << 13.0;
}

void TestAerationPages::aeratorCountIsWhole()
{
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(int, leave);
    QFETCH(double, whole);
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    m_dlg->EnablePages();
    m_dlg->Show(24);
    TEditFloat* e = m_dlg->Aeration->VarAnzBel->Edit;
    const QString shown = QString::number(whole, 'f', 0);
    e->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(e->hasFocus());
    e->selectAll();
    if (pasted) {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(e, entered);
    }
    QCOMPARE(e->text(), QString(entered).replace(QLatin1Char('.'), QLatin1Char(',')));
    QTest::keyClick(e, Qt::Key(leave));
    QCOMPARE(m_dlg->DlgData.A.nBel, whole);
    QCOMPARE(e->text(), shown);
    QCOMPARE(e->Value(), static_cast<long double>(whole));
    QVERIFY2(e->LastHint().contains(QStringLiteral("keine ganze Zahl")), qPrintable(e->LastHint()));
    // The page loaded again shows, and the working copy holds, the same count.
    m_dlg->Show(23);
    m_dlg->Show(24);
    QCOMPARE(e->text(), shown);
    QCOMPARE(m_dlg->DlgData.A.nBel, whole);
}

// A count held with a fraction (a file of an earlier version) is shown whole
// on page 24, and the working copy takes that number; OK stores it, and an
// OK that calculates without a visit of the page counts the same aerators.
void TestAerationPages::aeratorCountWithFractionFromAFile()
{
    m_dlg->DlgData.A.nBel = 800.4;
    m_dlg->Show(24);
    QCOMPARE(m_dlg->Aeration->VarAnzBel->Edit->text(), QStringLiteral("800"));
    QCOMPARE(m_dlg->DlgData.A.nBel, 800.0);

    TData held = m_dlg->DlgData;
    held.A.nBel = 800.4;
    m_dlg->Data() = held;
    m_dlg->onShow = [](TestDlg& d) {
        d.DlgData.A.DPL100 += 1;  // an input of another page: OK calculates
        return d.PressOK();
    };
    QVERIFY(m_dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QCOMPARE(m_dlg->Data().A.nBel, 800.0);
    TData eight = held;
    eight.A.nBel = 800;
    eight.A.DPL100 += 1;
    MemTable blowers = m_dlg->dG;
    CalculateAeration(eight, blowers, m_dlg->DataModul->g);
    QCOMPARE(m_dlg->Data().A.QLmax, eight.A.QLmax);
    QCOMPARE(m_dlg->Data().A.SOTRmin, eight.A.SOTRmin);
}

// A cell of the transfer grid shows the number it holds: a pressure of
// 0,4 hPa is no "0" (which means the standard pressure), an alpha of 0,004 no
// "0,00".  A confirmation is compared with the number held: 0 typed and
// Return stores 0; the cell's text confirmed as it is, or the same number
// written otherwise, stores nothing.
void TestAerationPages::transferGridConfirmsTheNumberHeld()
{
    TData& d = m_dlg->DlgData;
    d.L[2].Pamb = 0.4;
    d.L[4].Alpha = 0.004;
    // 1013,25 hPa at 300 m: more digits than the column was laid out for.
    d.L[5].Pamb = 1048.7866447836348;
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    m_dlg->EnablePages();
    m_dlg->Show(23);
    QTableWidget* g = m_dlg->Aeration->gridOC;
    QCOMPARE(Cell(g, 3, 1), QStringLiteral("0,4"));
    QCOMPARE(Cell(g, 1, 2), QStringLiteral("0,004"));
    QCOMPARE(Cell(g, 3, 3), QStringLiteral("1048,78664478363"));
    // Every cell is drawn as it reads, none as the overflow mark.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(TGridDelegate::ShownText(g, g->model()->index(r, c)), Cell(g, r, c));

    // Opens the editor of a cell as a key or F2 does and confirms it with
    // Return (the grid takes the text once the key is handled).
    const auto confirm = [g](int r, int c, const QString* typed) {
        const QModelIndex at = g->model()->index(r, c);
        g->setFocus();
        g->setCurrentIndex(at);
        if (typed) {
            QTest::keyClicks(g, typed->left(1));
            auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(at));
            QVERIFY(editor);
            QTest::keyClicks(editor, typed->mid(1));
            QCOMPARE(editor->text(), *typed);
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClick(g, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(at));
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTRY_VERIFY(!g->indexWidget(at));
    };
    const int refreshes = m_dlg->refreshes;
    const QString same[] = {QStringLiteral("0,40"), QStringLiteral("0,0040")};
    confirm(3, 1, nullptr);
    confirm(1, 2, nullptr);
    confirm(3, 1, &same[0]);
    confirm(1, 2, &same[1]);
    QCOMPARE(d.L[2].Pamb, 0.4);
    QCOMPARE(d.L[4].Alpha, 0.004);
    QCOMPARE(m_dlg->refreshes, refreshes);

    const QString zero = QStringLiteral("0");
    confirm(3, 1, &zero);
    QCOMPARE(d.L[2].Pamb, 0.0);
    QCOMPARE(Cell(g, 3, 1), QStringLiteral("0"));
    confirm(1, 2, &zero);
    QCOMPARE(d.L[4].Alpha, 0.0);
    // The column widened for the long pressure narrows again without it.
    const int wide = g->columnWidth(3);
    confirm(3, 3, &zero);
    QCOMPARE(d.L[5].Pamb, 0.0);
    QVERIFY(g->columnWidth(3) < wide);
    QVERIFY(m_dlg->messages.isEmpty());
}

void TestAerationPages::pageCurvesLeaveTheRecordAlone()
{
    m_dlg->Show(24);
    const double QL = m_dlg->DlgData.A.QL;
    QVERIFY(qAbs(QL - 4829.820688218229) < 1e-6);
    // Looking at page 24 again does not change the stored air flow.
    m_dlg->Show(24);
    QCOMPARE(m_dlg->DlgData.A.QL, QL);
}

void TestAerationPages::aeratorWithoutCurveIsSaid()
{
    m_dlg->DlgData.A.A0 = 0;
    m_dlg->Show(24);
    TAerationPages* a = m_dlg->Aeration;
    QVERIFY(a->MsgAeration24->isVisibleTo(m_dlg.get()));
    QVERIFY(a->MsgAeration24->HTMLText().contains(QStringLiteral("keine Sauerstoffeintragskurve")));
    QCOMPARE(a->LineSeries2->count(), 0);
    QVERIFY(m_dlg->messages.isEmpty());
    m_dlg->Show(25);
    QVERIFY(m_dlg->MsgQL->HTMLText().contains(QStringLiteral("keine Sauerstoffeintragskurve")));
    // The empty charts show no negative transfer and write their numbers as
    // the user's locale does (decimal comma).
    for (QChartView* v : {a->chartSSOTR, a->chartDruck, a->Chart2}) {
        QVERIFY(v->chart()->localizeNumbers());
        QVERIFY(v->chart()->locale().numberOptions() & QLocale::OmitGroupSeparator);
        for (QAbstractAxis* ax : v->chart()->axes())
            QVERIFY(qobject_cast<QValueAxis*>(ax)->min() >= 0);
    }
}

void TestAerationPages::blowerPageOverviewAndStaging()
{
    // Page 24 before, as the wizard goes: the required values are computed there.
    m_dlg->Show(24);
    m_dlg->Show(25);
    TAerationPages* a = m_dlg->Aeration;
    QCOMPARE(a->stOCerf->text(), QStringLiteral("279"));
    QCOMPARE(a->stOCvorh->text(), QStringLiteral("347"));
    QCOMPARE(a->stOCDiff->text(), QStringLiteral("68"));
    QCOMPARE(a->stOCDiff->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    QCOMPARE(a->stQLvorh->text(), QStringLiteral("4830"));
    QCOMPARE(a->st_PKges->text(), QStringLiteral("85,9"));
    QCOMPARE(a->st_dPmax->text(), QStringLiteral("514"));
    QCOMPARE(a->stOCmin->text(), QStringLiteral("105,3"));
    QCOMPARE(a->stQLmin->text(), QStringLiteral("1200"));
    QCOMPARE(a->DBGrid2->rowCount(), 3);
    QCOMPARE(a->DBGrid2->item(2, 2)->text(), QStringLiteral("1615,9"));
    QVERIFY(m_dlg->BtnDelVerd->isVisibleTo(m_dlg.get()));

    // Three stacked bands and the required air line.
    QList<QAreaSeries*> bands;
    QLineSeries* required = nullptr;
    QLineSeries* marker = nullptr;
    for (QAbstractSeries* s : a->Chart2->chart()->series()) {
        if (auto* b = qobject_cast<QAreaSeries*>(s)) bands << b;
        else if (s->objectName() == QLatin1String("RequiredAir")) required = qobject_cast<QLineSeries*>(s);
        else if (s->objectName() == QLatin1String("ChartTool3")) marker = qobject_cast<QLineSeries*>(s);
    }
    QVERIFY(marker);
    QCOMPARE(marker->points().first().x(), m_dlg->DlgData.A._SOTRavg);
    QCOMPARE(bands.size(), 3);
    QCOMPARE(bands[1]->lowerSeries()->points().first().y(), bands[0]->upperSeries()->points().first().y());
    QVERIFY(qAbs(bands[2]->upperSeries()->points().first().y() - 4829.820688218229) < 1e-6);
    QVERIFY(bands[1]->upperSeries()->points().first().x() > m_dlg->DlgData.A.SOTRmin);
    QVERIFY(required);
    QCOMPARE(required->count(), 21);
    QCOMPARE(required->pen().width(), 3);
    QCOMPARE(required->pen().color(), QColor(Qt::blue));
    auto* ay = qobject_cast<QValueAxis*>(a->Chart2->chart()->axes(Qt::Vertical).value(0));
    QCOMPARE(ay->min(), 0.0);
    Shot(*m_dlg, QStringLiteral("page25"));

    // Too little air: the differences turn red; exactly zero is green.
    m_dlg->dG = testing::makeSelectedBlowers({{104, 3300, 3300}});
    m_dlg->Show(25);
    QCOMPARE(a->stOCDiff->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(a->stQLDiff->palette().color(QPalette::WindowText), QColor(Qt::red));
    // No blowers and no aeration case in use: there is no demand to
    // supply, so neither difference is a check ("-", no colour).
    m_dlg->dG = testing::makeSelectedBlowers({});
    for (int k : kAerationCases) m_dlg->DlgData.L[k].Flags &= ~FlagsBits::Aktiv;
    m_dlg->Show(25);
    QCOMPARE(a->stOCDiff->text(), QStringLiteral("-"));
    QCOMPARE(a->stOCDiff->palette().color(QPalette::WindowText), a->stOCerf->palette().color(QPalette::WindowText));
    QCOMPARE(a->stQLDiff->text(), QStringLiteral("-"));
    QCOMPARE(a->stQLDiff->palette().color(QPalette::WindowText), a->stOCerf->palette().color(QPalette::WindowText));
}

// "Luftvolumenstrom bei min. Belüfterbeaufschlagung" is the air flow whose
// transfer stands beside it, that of the aerators at their minimum loading,
// not the air flow of the minimum demand (which the record keeps for the
// print); also with a single aeration case, whose minimum demand is its
// maximum.
void TestAerationPages::minimumLoadingLineShowsItsOwnAirFlow()
{
    for (const bool single : {false, true}) {
        testing::ReportPlant p = testing::makeTwelveBlowerPlant();
        if (single)
            for (int k : {4, 5, 6}) p.data.L[k].Flags &= ~FlagsBits::Aktiv;
        m_dlg->DlgData = p.data;
        m_dlg->dG = p.blowers;
        m_dlg->Show(25);
        TAerationPages* a = m_dlg->Aeration;
        const TAData& A = m_dlg->DlgData.A;
        const double air = A.qBelMin * A.nBel * A.lBel;
        QVERIFY(air > 0);
        QLocale de;
        de.setNumberOptions(QLocale::OmitGroupSeparator);
        QCOMPARE(a->stQLmin->text(), de.toString(air, 'f', 0));
        QCOMPARE(a->stOCmin->text(), de.toString(A.SOTRmin, 'f', 1));
        // The transfer beside it is the one at that air flow.
        QVERIFY(qAbs(air * A.SSOTR0 * A.hE / 1000 - A.SOTRmin) <= 1e-9 * A.SOTRmin);
        // The record's air flow of the minimum demand is another one.
        QVERIFY2(A.QLmin > air + 1, qPrintable(QString::number(A.QLmin)));
        if (single) QCOMPARE(A.QLmin, A._QLmax);
    }
}

void TestAerationPages::requiredAirLineWithoutBlowers()
{
    m_dlg->dG = testing::makeSelectedBlowers({});
    m_dlg->Show(25);
    TAerationPages* a = m_dlg->Aeration;
    const QList<QAbstractSeries*> series = a->Chart2->chart()->series();
    QCOMPARE(series.size(), 2);  // the required air line and the marker
    auto* required = qobject_cast<QLineSeries*>(series.first());
    QCOMPARE(required->objectName(), QStringLiteral("RequiredAir"));
    QVERIFY(required);
    QCOMPARE(required->count(), 21);
    QVERIFY(!m_dlg->BtnDelVerd->isVisibleTo(m_dlg.get()));
    QVERIFY(!m_dlg->BtnEditVerd->isVisibleTo(m_dlg.get()));
    QCOMPARE(a->stQLvorh->text(), QStringLiteral("0"));
    QCOMPARE(a->st_PKges->text(), QStringLiteral("0,0"));

    // The intake conditions are stored as entered (humidity in percent).
    QCOMPARE(a->edTa->text(), QStringLiteral("20,00"));
    a->edTa->setText(QStringLiteral("25,5"));
    a->edTa->Validate();
    a->edHum->setText(QStringLiteral("70"));
    a->edHum->Validate();
    QCOMPARE(m_dlg->DlgData.A.Ta, 25.5);
    QCOMPARE(m_dlg->DlgData.A.rF, 70.0);
}

void TestAerationPages::acidCapacityGrid()
{
    m_dlg->DlgData.L[6].Flags &= ~FlagsBits::Aktiv;
    m_dlg->Show(26);
    QTableWidget* g = m_dlg->Aeration->gridKS;
    const TLData& L0 = m_dlg->DlgData.L[0];
    QCOMPARE(Cell(g, 1, 1), QString::number(L0.SKSzb, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    QCOMPARE(Cell(g, 7, 1), QString::number(L0.SKSan, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    QCOMPARE(Cell(g, 7, 7), QString());
    QVERIFY(m_dlg->gridKSGetCellColor(7, 1, QStringLiteral("1,49")));
    QVERIFY(!m_dlg->gridKSGetCellColor(7, 1, QStringLiteral("1,50")));
    Shot(*m_dlg, QStringLiteral("page26"));
}

void TestAerationPages::aeratorListAndChoice()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("diffair.csv"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/templates/DE/diffair.csv"), csv));
    QVERIFY(m_dlg->DlgBel->Init(csv).isEmpty());
    const int rows = m_dlg->DlgBel->dB().recordCount();
    // The list follows the loaded catalogue at once; the record's aerator,
    // which the catalogue does not hold, is shown as chosen below it.
    QComboBox* cbx = m_dlg->Aeration->cbxBel;
    QCOMPARE(cbx->count(), rows + 1);
    QCOMPARE(cbx->currentText(), QStringLiteral("Testteller 9\""));
    // Loading the page copies nothing, and choosing the record's own aerator
    // changes nothing.
    m_dlg->Show(24);
    const TData before = m_dlg->DlgData;
    QCOMPARE(cbx->count(), rows + 1);
    QCOMPARE(cbx->currentIndex(), rows);
    QCOMPARE(cbx->currentText(), QStringLiteral("Testteller 9\""));
    QCOMPARE(m_dlg->DlgData.A.nBelMin, 568.0);
    const int refreshes = m_dlg->refreshes;
    emit cbx->activated(rows);
    QVERIFY(sameBytes(before, m_dlg->DlgData));
    QCOMPARE(m_dlg->refreshes, refreshes);
    QCOMPARE(cbx->currentIndex(), rows);
    QVERIFY(m_dlg->messages.isEmpty());
    Shot(*m_dlg, QStringLiteral("page24-own-aerator"));

    // The user's choice takes the catalogue row over and recomputes the
    // page; the list then holds the catalogue only.
    emit cbx->activated(1);
    QCOMPARE(cbx->count(), rows);
    QCOMPARE(cbx->currentIndex(), 1);
    QCOMPARE(m_dlg->DlgData.A.BelForm, 1);
    QCOMPARE(QString::fromStdString(m_dlg->DlgData.A.BelName.get()), cbx->itemText(1));
    QVERIFY(m_dlg->DlgData.A.A0 != before.A.A0);
    QVERIFY(m_dlg->DlgData.A.nBelMin != before.A.nBelMin);
    // Loading the page again shows that aerator.
    m_dlg->Show(24);
    QCOMPARE(cbx->currentIndex(), 1);
}

void TestAerationPages::blowerGridWithManyBlowersShowsWholeFlows()
{
    // More blowers than the grid has room for: the scroll bar takes its room
    // from the columns, and each flow stays readable to its last digit.
    m_dlg->dG = testing::makeSelectedBlowers({{104, 3300, 3300}, {104, 3300, 3300}, {202, 4000, 5000},
                                              {104, 3300, 3300}, {202, 4000, 5000}, {104, 3300, 3300},
                                              {202, 4000, 5000}});
    m_dlg->Show(24);
    m_dlg->Show(25);
    QTableWidget* g = m_dlg->Aeration->DBGrid2;
    QCOMPARE(g->rowCount(), 7);
    QTRY_VERIFY(g->verticalScrollBar()->isVisible());
    // Six of them are shown without scrolling.
    QVERIFY2(g->viewport()->height() >= 6 * g->rowHeight(0),
             qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(g->viewport()->height()).arg(g->rowHeight(0))));
    QHeaderView* h = g->horizontalHeader();
    const int right = h->sectionViewportPosition(2) + h->sectionSize(2);
    QVERIFY2(right <= g->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(right).arg(g->viewport()->width())));
    for (int r = 0; r < g->rowCount(); ++r)
        QVERIFY(g->fontMetrics().horizontalAdvance(Cell(g, r, 2)) < h->sectionSize(2));
    Shot(*m_dlg, QStringLiteral("blowers-many"));
}

void TestAerationPages::stagingLegendNeverCutsAnEntry_data()
{
    QTest::addColumn<int>("blowers");
    QTest::newRow("3") << 3;
    QTest::newRow("8") << 8;
    QTest::newRow("12") << 12;
    QTest::newRow("30") << 30;
}

// The legend beside the staging chart cannot scroll: every entry it shows
// lies whole inside the chart, the required air flow is always named, and
// bands it has no room for are named by none.
void TestAerationPages::stagingLegendNeverCutsAnEntry()
{
    QFETCH(int, blowers);
    MemTable dG = testing::makeSelectedBlowers({});
    for (int i = 0; i < blowers; ++i) {
        dG.append();
        dG.set("ID", std::int64_t{i % 2 == 0 ? 104 : 202});
        dG.set("n", std::int64_t{3300});
        dG.set("nmax", std::int64_t{5000});
        dG.set("EtaMot", 0.95);
        dG.set("EtaFU", 1.0);
    }
    m_dlg->dG = dG;
    m_dlg->Show(24);
    m_dlg->Show(25);
    QChartView* v = m_dlg->Aeration->Chart2;
    QTRY_VERIFY(v->isVisible());
    QCoreApplication::processEvents();
    const QStringList legend = LegendNames(v);
    QVERIFY2(legend.contains(QStringLiteral("Erforderlicher Luftvolumenstrom")), qPrintable(legend.join(u'|')));
    // All bands named, or none (their order is that of the blower list).
    QVERIFY2(legend.size() == blowers + 1 || legend.size() == 1, qPrintable(legend.join(u'|')));
    if (blowers <= 3) QCOMPARE(legend.size(), blowers + 1);
    if (blowers >= 30) QCOMPARE(legend.size(), 1);
    // Every shown label of the legend inside the legend (which clips what
    // it has no room for) and inside the visible part of the chart.
    const QRectF shown = v->mapToScene(v->viewport()->rect()).boundingRect() &
                         v->chart()->legend()->sceneBoundingRect().adjusted(-1, -1, 1, 1);
    int labels = 0;
    QList<QGraphicsItem*> items = v->chart()->legend()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeFirst();
        items += item->childItems();
        if (!item->isVisible() || item->type() != QGraphicsTextItem::Type) continue;
        ++labels;
        const QRectF r = item->sceneBoundingRect();
        QVERIFY2(shown.contains(r), qPrintable(QStringLiteral("legend label at %1..%2 px, chart shows %3..%4 px")
                                                   .arg(r.top()).arg(r.bottom()).arg(shown.top()).arg(shown.bottom())));
    }
    QCOMPARE(labels, legend.size());
    Shot(*m_dlg, QStringLiteral("staging-legend-%1").arg(blowers));
}

void TestAerationPages::pageshotWritesTheAerationPages()
{
    // The golden record and its blowers as a calculation on disk, shown by
    // pageshot with the program's templates (blower catalogue comp1.dat).
    QTemporaryDir dir;
    const QString pageshot = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/pageshot");
    const QString templates = QCoreApplication::applicationDirPath() + QStringLiteral("/../templates");
    if (!QFileInfo(pageshot).isExecutable() || !QFileInfo::exists(templates + QStringLiteral("/DE/comp1.dat")))
        QSKIP("pageshot or the built templates are missing");
    // As saved after a visit of pages 23 to 25 (record, notes and blowers).
    TData d = testing::makeGoldenDesignRecord();
    MemTable blowers = testing::makeGoldenBlowers();
    CalcRequiredSOTR(d);
    CalcAeration(d, blowers, testing::makeBlowerCatalogue());
    m_dlg->Data() = d;
    m_dlg->dG = blowers;
    QVERIFY(m_dlg->CmdSaveData(dir.filePath(QStringLiteral("golden.qde"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("golden.vda"))));
    const QString out = qEnvironmentVariable("VELMORA_SHOT_DIR", dir.filePath(QStringLiteral("shots")));
    for (int k = 22; k <= 26; ++k) {
        QProcess p;
        p.start(pageshot, {dir.filePath(QStringLiteral("golden.qde")), out, QStringLiteral("--page"), QString::number(k),
                           QStringLiteral("--templates"), templates});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFileInfo(QStringLiteral("%1/page-%2.png").arg(out).arg(k)).size() > 0);
    }
    QFile json(out + QStringLiteral("/page-25.json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    QString vorh, erf;
    for (const QJsonValue v : QJsonDocument::fromJson(json.readAll()).object()[QStringLiteral("controls")].toArray())
    {
        if (v[QStringLiteral("name")].toString() == QLatin1String("stOCvorh")) vorh = v[QStringLiteral("text")].toString();
        if (v[QStringLiteral("name")].toString() == QLatin1String("stOCerf")) erf = v[QStringLiteral("text")].toString();
    }
    QCOMPARE(vorh, QStringLiteral("347"));
    QCOMPARE(erf, QStringLiteral("279"));

    // For a look at the pictures (VELMORA_SHOT_DIR names a folder): pages 24
    // and 25 with inputs far from the plant's design, each in a folder of
    // its own.
    if (!qEnvironmentVariableIsSet("VELMORA_SHOT_DIR")) return;
    struct Case {
        const char* name;
        std::function<void(TData&, MemTable&)> change;
    };
    const Case cases[] = {
        {"aerators-20", [](TData& c, MemTable&) { c.A.nBel = 20; }},
        {"pipe-loss-50000", [](TData& c, MemTable&) { c.A.DPL100 = 50000; }},
        {"intake-minus-300", [](TData& c, MemTable&) { c.A.Ta = -300; }},
        {"intake-101-saturated", [](TData& c, MemTable&) { c.A.Ta = 101; c.A.rF = 100; }},
        {"aerators-nan", [](TData& c, MemTable&) { c.A.nBel = std::numeric_limits<double>::quiet_NaN(); }},
        {"first-blower-missing", [](TData&, MemTable& b) {
             b = testing::makeSelectedBlowers({{999, 3300, 3300}, {104, 3300, 3300}, {202, 4000, 5000}});
         }},
    };
    for (const Case& c : cases) {
        TData changed = d;
        MemTable chosen = blowers;
        c.change(changed, chosen);
        m_dlg->Data() = changed;
        m_dlg->dG = chosen;
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".qde"));
        QVERIFY(m_dlg->CmdSaveData(file));
        for (int k : {24, 25}) {
            QProcess p;
            p.start(pageshot, {file, out + QLatin1Char('/') + QString::fromLatin1(c.name), QStringLiteral("--page"),
                               QString::number(k), QStringLiteral("--templates"), templates});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        }
    }
}

void TestAerationPages::refreshKeepsAxesAndMemoryWhateverTheInputs()
{
    // Inputs far from the plant's design (it needs 568 aerators): every
    // refresh keeps a few ticks on its axes (an axis laid out with the tick
    // interval of a narrower range would freeze the page), and going through
    // them again takes no more memory.  What a refresh costs is measured by
    // bench_page_refresh, not here.
    TAerationPages* a = m_dlg->Aeration;
    m_dlg->Show(24);
    const QList<QChartView*> charts24 = {a->chartSSOTR, a->chartDruck};
    struct Input { TEditFloat* edit; const char* text; };
    const Input page24[] = {{a->VarAnzBel->Edit, "20"},      {a->VarAnzBel->Edit, "10"},
                            {a->VarAnzBel->Edit, "800"},     {a->VarAnzBel->Edit, "50000"},
                            {a->VarAnzBel->Edit, "800"},     {a->VarDPLmax->Edit, "1000000"},
                            {a->VarDPLmax->Edit, "50000"},   {a->VarDPLmax->Edit, "20"}};
    std::optional<double> before;
    for (int round = 0; round < 4; ++round) {
        if (round == 1) before = ResidentMB();  // after a first round that fills the caches
        m_dlg->Show(24);
        for (const Input& in : page24) {
            EnterAndDraw(in.edit, QString::fromLatin1(in.text), charts24);
            for (QChartView* v : charts24)
                QVERIFY2(AxesProblem(v).isEmpty(), qPrintable(QStringLiteral("page 24, %1: %2")
                                                                  .arg(QLatin1String(in.text), AxesProblem(v))));
        }
        m_dlg->Show(25);
        for (const char* text : {"-300", "0", "20"}) {
            EnterAndDraw(a->edTa, QString::fromLatin1(text), {a->Chart2});
            QVERIFY2(AxesProblem(a->Chart2).isEmpty(),
                     qPrintable(QStringLiteral("page 25, %1 °C: %2").arg(QLatin1String(text), AxesProblem(a->Chart2))));
        }
    }
    // The last inputs are the plant's own again: its curves are back.
    QCOMPARE(m_dlg->DlgData.A.nBel, 800.0);
    QCOMPARE(a->LineSeries2->count(), 21);

#if VELMORA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer holds freed memory back, so the resident memory grows whatever the pages do");
#endif
    const std::optional<double> after = ResidentMB();
    if (!before || !after) QSKIP("/proc/self/statm cannot be read: the resident memory is unknown");
    const double growth = *after - *before;
    QVERIFY2(growth < 20, qPrintable(QStringLiteral("resident memory grew by %1 MB (limit 20 MB)").arg(growth)));
}

void TestAerationPages::hostileValuesGiveFiniteAxes_data()
{
    QTest::addColumn<int>("what");
    // Values a damaged or foreign calculation file may hold.
    QTest::newRow("aerator count NaN") << 0;
    QTest::newRow("pipe loss NaN") << 1;
    QTest::newRow("minimum transfer infinite, depth NaN") << 2;
    QTest::newRow("required transfer infinite") << 3;
    QTest::newRow("huge curve") << 4;
}

void TestAerationPages::hostileValuesGiveFiniteAxes()
{
    QFETCH(int, what);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TAData& A = m_dlg->DlgData.A;
    switch (what) {
    case 0: A.nBel = nan; break;
    case 1: A.DPL100 = nan; break;
    case 2:
        A.SOTRmin = inf;
        A._SOTRavg = nan;
        A.hE = nan;
        break;
    case 3:
        m_dlg->DlgData.L[2]._SOTR = inf;  // kept: no alpha
        m_dlg->DlgData.L[2].Alpha = 0;
        break;
    case 4:
        A.B0 = 1e300;
        A.DPL100 = 1e300;
        break;
    }
    TAerationPages* a = m_dlg->Aeration;
    // An axis with millions of ticks would freeze the page: the tick count
    // of every axis is checked.
    for (int k : {24, 25}) {
        m_dlg->Show(k);
        QCoreApplication::processEvents();
        for (QChartView* v : {a->chartSSOTR, a->chartDruck, a->Chart2}) {
            v->grab();
            QVERIFY2(AxesProblem(v).isEmpty(), qPrintable(QStringLiteral("page %1, %2").arg(k).arg(AxesProblem(v))));
        }
        Shot(*m_dlg, QStringLiteral("hostile-%1-page%2").arg(what).arg(k));
    }
    // Every series point the charts hold is a number.
    for (QChartView* v : {a->chartSSOTR, a->chartDruck, a->Chart2})
        for (QAbstractSeries* s : v->chart()->series())
            if (auto* l = qobject_cast<QLineSeries*>(s))
                for (const QPointF& p : l->points())
                    QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()),
                             qPrintable(QStringLiteral("%1: point (%2, %3)").arg(l->objectName()).arg(p.x()).arg(p.y())));
}

void TestAerationPages::blowerWithoutAirKeepsTheStaging_data()
{
    QTest::addColumn<qint64>("firstId");
    QTest::addColumn<qint64>("firstSpeed");
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("note");
    // A blower missing from the catalogue is skipped: no band, no legend entry.
    QTest::newRow("not in the catalogue") << qint64(999) << qint64(3300) << 2 << QStringLiteral("nicht im Gebläsekatalog");
    // Its leakage exceeds its delivery at this speed: it counts with no air.
    QTest::newRow("leakage above delivery") << qint64(104) << qint64(100) << 3 << QStringLiteral("Spaltverlust");
}

void TestAerationPages::blowerWithoutAirKeepsTheStaging()
{
    QFETCH(qint64, firstId);
    QFETCH(qint64, firstSpeed);
    QFETCH(int, bands);
    QFETCH(QString, note);
    // The first blower adds no air: the transfer of "no air" is 0 also on
    // the falling curve of the plant's aerator, so the chart is complete.
    m_dlg->dG = testing::makeSelectedBlowers({{firstId, firstSpeed, 3300}, {104, 3300, 3300}, {202, 4000, 5000}});
    m_dlg->Show(24);
    m_dlg->Show(25);
    QCoreApplication::processEvents();
    TAerationPages* a = m_dlg->Aeration;
    const QString msg = m_dlg->MsgQL->HTMLText();
    QVERIFY2(!msg.contains(QStringLiteral("abgebrochen")), qPrintable(msg));
    QVERIFY(msg.contains(note));
    const QList<QAreaSeries*> found = Bands(a->Chart2);
    QCOMPARE(found.size(), bands);
    QCOMPARE(found.last()->upperSeries()->points().first().y(), m_dlg->DlgData.A.QL);
    const QStringList legend = LegendNames(a->Chart2);
    QCOMPARE(legend.filter(QStringLiteral("1: ")).size(), bands == 3 ? 1 : 0);
    QVERIFY(legend.contains(QStringLiteral("3: SG 80")));
    QVERIFY(legend.contains(QStringLiteral("Erforderlicher Luftvolumenstrom")));
    QCOMPARE(a->stQLvorh->text(), QString::number(std::nearbyint(m_dlg->DlgData.A.QL)));
    Shot(*m_dlg, QStringLiteral("page25-") + QString::number(firstId));
}

void TestAerationPages::stoppedCalculationShowsNoResults()
{
    // Page 24: so many aerators that their air at minimum loading has no
    // value: the stop is named, the smallest count and the curves are gone.
    m_dlg->Show(24);
    TAerationPages* a = m_dlg->Aeration;
    QCOMPARE(a->LineSeries2->points().size(), 21);
    m_dlg->DlgData.A.nBel = 1e308;
    m_dlg->RefreshPage();
    QVERIFY2(a->MsgAeration24->HTMLText().contains(QStringLiteral("Belüftung: Berechnung bei Schritt 4")),
             qPrintable(a->MsgAeration24->HTMLText()));
    QVERIFY(a->LineSeries2->points().isEmpty() && a->LineSeries1->points().isEmpty());
    QCOMPARE(a->VarAnzBel->Hinweis(), QStringLiteral("Minimum:     -\n"));
    QVERIFY(!IsCalculated(m_dlg->DlgData.A.nBelMin));
    m_dlg->DlgData.A.nBel = 800;

    m_dlg->Show(25);
    a->edHum->setText(QStringLiteral("100"));
    a->edHum->Validate();
    const QList<QLabel*> overview = {a->stOCerf, a->stQLerf, a->stOCvorh, a->stQLvorh, a->stOCDiff,
                                     a->stQLDiff, a->st_PKges, a->st_dPmax, a->stOCmin, a->stQLmin};
    QStringList texts;
    for (QLabel* l : overview) texts << l->text();
    QCOMPARE(Bands(a->Chart2).size(), 3);

    // Saturated air at 101 °C holds more vapour than the air pressure: the
    // blowers' air has no value and the calculation stops.
    a->edTa->setText(QStringLiteral("101"));
    a->edTa->Validate();
    const QString msg = m_dlg->MsgQL->HTMLText();
    QVERIFY2(msg.contains(QStringLiteral("Belüftung: Berechnung bei Schritt 7.2")), qPrintable(msg));
    // The fault is named in the user's words.
    QVERIFY2(msg.contains(QStringLiteral("ungültige Rechenoperation")) || msg.contains(QStringLiteral("Zahlenüberlauf")) ||
                 msg.contains(QStringLiteral("Division durch Null")),
             qPrintable(msg));
    QVERIFY2(!msg.contains(QStringLiteral("floating")) && !msg.contains(QStringLiteral("overflow")), qPrintable(msg));
    QVERIFY(m_dlg->MsgQL->isVisibleTo(m_dlg.get()));
    // No result of this input, none of the one before: every text "-", the
    // differences no check (no colour), no band, no flow in the list.
    for (QLabel* l : overview) QCOMPARE(l->text(), QStringLiteral("-"));
    for (QLabel* l : {a->stOCDiff, a->stQLDiff})
        QCOMPARE(l->palette().color(QPalette::WindowText), a->stOCerf->palette().color(QPalette::WindowText));
    QVERIFY(Bands(a->Chart2).isEmpty());
    for (int r = 0; r < a->DBGrid2->rowCount(); ++r) QCOMPARE(Cell(a->DBGrid2, r, 2), QStringLiteral("-"));
    Shot(*m_dlg, QStringLiteral("page25-stopped"));

    // Back to a possible intake: all results belong to it again.
    a->edTa->setText(QStringLiteral("20"));
    a->edTa->Validate();
    QVERIFY(!m_dlg->MsgQL->HTMLText().contains(QStringLiteral("abgebrochen")));
    QStringList now;
    for (QLabel* l : overview) now << l->text();
    QCOMPARE(now, texts);
}

// Notes of the aeration calculation come and go at the foot of page 24:
// the tabs and their charts stay where they are.
void TestAerationPages::notesOfPage24MoveNothing()
{
    TAerationPages* a = m_dlg->Aeration;
    m_dlg->Show(24);
    QCoreApplication::processEvents();
    QVERIFY(a->MsgAeration24->HTMLText().isEmpty());
    const QRect tabs = a->tabsAeration->geometry();
    const QRect chart = a->chartSSOTR->geometry();
    // An aerator without a transfer curve gives a note.
    m_dlg->DlgData.A.A0 = 0;
    m_dlg->RefreshPage();
    QCoreApplication::processEvents();
    QVERIFY(a->MsgAeration24->isVisibleTo(m_dlg.get()));
    QVERIFY(!a->MsgAeration24->HTMLText().isEmpty());
    Shot(*m_dlg, QStringLiteral("page24-notes"));
    QCOMPARE(a->tabsAeration->geometry(), tabs);
    QCOMPARE(a->chartSSOTR->geometry(), chart);
    // The notes lie below the tabs, not over them.
    QVERIFY(a->MsgBoxAeration24->geometry().top() >= tabs.bottom());
}

namespace {

// Changes the inflow of load case 4 (mean oxygen demand) as its inflow page
// would: the case no longer follows the design load case's flows.
void HalveInflowOfCase4(TData& d)
{
    TLData& L = d.L[4];
    L.QD *= 0.5;
    L.QT *= 0.5;
    L.Flags = static_cast<std::uint16_t>(L.Flags & ~FlagsBits::TransQ);
}

// The aeration results of a record, by name.
struct AerationField {
    const char* name;
    double (*get)(const TData&);
};
const AerationField kAerationFields[] = {
    {"L[2].cs", [](const TData& d) { return d.L[2].cs; }},
    {"L[2]._SOTR", [](const TData& d) { return d.L[2]._SOTR; }},
    {"L[4].cs", [](const TData& d) { return d.L[4].cs; }},
    {"L[4]._SOTR", [](const TData& d) { return d.L[4]._SOTR; }},
    {"L[5].cs", [](const TData& d) { return d.L[5].cs; }},
    {"L[5]._SOTR", [](const TData& d) { return d.L[5]._SOTR; }},
    {"_SOTRmax", [](const TData& d) { return d.A._SOTRmax; }},
    {"_SOTRmin", [](const TData& d) { return d.A._SOTRmin; }},
    {"_SOTRavg", [](const TData& d) { return d.A._SOTRavg; }},
    {"nBelMin", [](const TData& d) { return d.A.nBelMin; }},
    {"QLmin", [](const TData& d) { return d.A.QLmin; }},
    {"SOTRmin", [](const TData& d) { return d.A.SOTRmin; }},
    {"SOTRmax", [](const TData& d) { return d.A.SOTRmax; }},
    {"SSOTRavg", [](const TData& d) { return d.A.SSOTRavg; }},
    {"QLmax", [](const TData& d) { return d.A.QLmax; }},
    {"QL", [](const TData& d) { return d.A.QL; }},
    {"dPmax", [](const TData& d) { return d.A.dPmax; }},
    {"Pk", [](const TData& d) { return d.A.Pk; }},
    {"VCount", [](const TData& d) { return d.A.VCount; }},
};

// The aeration fields whose bits differ between two records.
QStringList DifferentAerationFields(const TData& a, const TData& b)
{
    QStringList out;
    for (const AerationField& f : kAerationFields) {
        const double x = f.get(a), y = f.get(b);
        if (std::memcmp(&x, &y, sizeof x) != 0)
            out << QStringLiteral("%1 %2 / %3").arg(QLatin1String(f.name)).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
    }
    return out;
}

// The operating points of the selected blowers whose bits differ.
QStringList DifferentBlowerResults(const MemTable& a, const MemTable& b)
{
    QStringList out;
    if (a.recordCount() != b.recordCount()) return {QStringLiteral("row count %1 / %2").arg(a.recordCount()).arg(b.recordCount())};
    for (const char* name : {"QLV", "PkV"}) {
        const int fa = a.fieldIndex(name), fb = b.fieldIndex(name);
        for (int r = 0; r < a.recordCount(); ++r) {
            const bool na = a.isNullAt(r, fa), nb = b.isNullAt(r, fb);
            const double x = na ? 0 : a.floatAt(r, fa), y = nb ? 0 : b.floatAt(r, fb);
            if (na != nb || std::memcmp(&x, &y, sizeof x) != 0)
                out << QStringLiteral("row %1 %2: %3 / %4").arg(r).arg(QLatin1String(name)).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
        }
    }
    return out;
}

// The golden plant as saved after a visit of the aeration pages: load
// cases and aeration calculated.
void SaveAerated(TestDlg& dlg)
{
    TData d = dlg.DlgData;
    applyPageRules(d);
    takeOverAllFromDesign(d);
    CalculateAll(d);
    CalculateAeration(d, dlg.dG, dlg.DataModul->g);
    dlg.Data() = d;
    dlg.DlgData = d;
    dlg.DataChanges = false;
}

}  // namespace

// OK after an inflow changed, with no aeration page shown: the record
// carries the aeration results of the aeration calculation run on it, bit
// for bit, and the selected blowers their operating points.
void TestAerationPages::okBringsTheAerationResultsUpToDate()
{
    SaveAerated(*m_dlg);
    const TData saved = m_dlg->Data();
    TData want;
    MemTable wantBlowers = m_dlg->dG;
    m_dlg->onShow = [&](TestDlg& d) {
        HalveInflowOfCase4(d.DlgData);
        // What the aeration calculation gives on the record OK calculates.
        want = d.DlgData;
        takeOverAllFromDesign(want);
        CalculateAll(want);
        wantBlowers = d.dG;
        CalculateAeration(want, wantBlowers, d.DataModul->g);
        return d.PressOK();
    };
    QVERIFY(m_dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    // The change reaches the aeration: the old results would not do.
    QVERIFY2(!DifferentAerationFields(want, saved).isEmpty(), "the inflow changes no aeration result");
    const QStringList fields = DifferentAerationFields(m_dlg->Data(), want);
    QVERIFY2(fields.isEmpty(), qPrintable(fields.join(QStringLiteral("; "))));
    // Bit for bit also where no name above reaches: the aeration block and
    // the values of the aeration load cases (their names are the page's).
    QVERIFY(std::memcmp(&m_dlg->Data().A, &want.A, sizeof(TAData)) == 0);
    constexpr std::size_t values = offsetof(TLData, Flags);
    for (int k : kAerationCases)
        QVERIFY2(std::memcmp(reinterpret_cast<const char*>(&m_dlg->Data().L[k]) + values,
                             reinterpret_cast<const char*>(&want.L[k]) + values, sizeof(TLData) - values) == 0,
                 qPrintable(QStringLiteral("load case %1").arg(k)));
    const QStringList blowers = DifferentBlowerResults(m_dlg->dG, wantBlowers);
    QVERIFY2(blowers.isEmpty(), qPrintable(blowers.join(QStringLiteral("; "))));
    QCOMPARE(m_dlg->Data().A.VCount, 3.0);
    QVERIFY(m_dlg->DataChanges);
    // Nothing stopped: the message page names no stop.
    QStringList topics{QStringLiteral("TTS;SF;NV;PV;PH;OV")};
    m_dlg->Execute(mcCheckTopics, TModuleParam(&topics), 0, 0);
    QVERIFY2(!topics.join(QString()).contains(QStringLiteral("abgebrochen")), qPrintable(topics.join(QString())));
}

// "CALCULATE" calculates the load cases of the working copy and leaves its
// aeration results as they were.
void TestAerationPages::calculateLeavesTheAerationResults()
{
    SaveAerated(*m_dlg);
    HalveInflowOfCase4(m_dlg->DlgData);
    const TData before = m_dlg->DlgData;
    const MemTable blowersBefore = m_dlg->dG;
    QVERIFY(m_dlg->Execute(mcCalculate, TModuleParam(QString()), 0, 0));
    QVERIFY2(m_dlg->DlgData.L[4].OVh != before.L[4].OVh, "the load cases were not calculated");
    const QStringList fields = DifferentAerationFields(m_dlg->DlgData, before);
    QVERIFY2(fields.isEmpty(), qPrintable(fields.join(QStringLiteral("; "))));
    const QStringList blowers = DifferentBlowerResults(m_dlg->dG, blowersBefore);
    QVERIFY2(blowers.isEmpty(), qPrintable(blowers.join(QStringLiteral("; "))));
}

// A stop of the aeration calculation that OK runs is named on the message
// page with the oxygen messages, as the aeration pages name it; a record
// opened or created afterwards names none.
void TestAerationPages::aerationStopOfOkIsNamedOnTheMessagePage()
{
    SaveAerated(*m_dlg);
    m_dlg->onShow = [](TestDlg& d) {
        HalveInflowOfCase4(d.DlgData);
        d.DlgData.A.nBel = 1e308;  // the size of the aerators overflows
        d.DlgData.A.lBel = 1e308;
        return d.PressOK();
    };
    QVERIFY(m_dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QStringList topics{QStringLiteral("TTS;SF;NV;PV;PH;OV")};
    QVERIFY(m_dlg->Execute(mcCheckTopics, TModuleParam(&topics), 0, 0));
    const QString shown = topics.join(QString());
    QVERIFY2(shown.contains(QStringLiteral("Belüftung: Berechnung bei Schritt 1 (Belüftergröße) abgebrochen")),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Zahlenüberlauf")), qPrintable(shown));
    // Only the group of the oxygen messages names it.
    QStringList other{QStringLiteral("RZ;VE")};
    m_dlg->Execute(mcCheckTopics, TModuleParam(&other), 0, 0);
    QVERIFY2(!other.join(QString()).contains(QStringLiteral("abgebrochen")), qPrintable(other.join(QString())));

    QVERIFY(m_dlg->Execute(mcInitData, TModuleParam(QString()), 0, 0));
    topics = QStringList{QStringLiteral("TTS;SF;NV;PV;PH;OV")};
    m_dlg->Execute(mcCheckTopics, TModuleParam(&topics), 0, 0);
    QVERIFY2(!topics.join(QString()).contains(QStringLiteral("abgebrochen")), qPrintable(topics.join(QString())));
}

// The blower editor: walking through its inputs with Tab and pressing OK
// changes nothing of the selected blower, also where an edit shows fewer
// digits than the value has.
void TestAerationPages::tabbingThroughTheBlowerEditorChangesNothing()
{
    MemTable& g = m_dlg->dG;
    m_dlg->EnablePages();
    m_dlg->Show(25);
    g.setRecNo(0);
    g.set("EtaMot", std::nextafter(0.93, 1.0));
    g.set("EtaFU", 0.97123456789012345);
    const MemTable before = g;
    QVERIFY(m_dlg->BtnEditVerd->isEnabled());
    int visited = 0;
    m_dlg->onEditor = [&visited](TDlgEditVerd& e) {
        e.show();
        for (TVarFrame3* f : {e.VarDrz, e.VarEtaMot, e.VarEtaFU}) {
            f->Edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->Edit, Qt::Key_Tab);
            ++visited;
        }
        e.btnOK->click();
        return e.result();
    };
    m_dlg->BtnEditVerd->click();
    QCOMPARE(visited, 3);
    QVERIFY(m_dlg->messages.isEmpty());
    for (const char* name : {"n", "EtaMot", "EtaFU"}) {
        const int f = g.fieldIndex(name);
        const double x = valueAsDouble(g.valueAt(0, f)), y = valueAsDouble(before.valueAt(0, f));
        QVERIFY2(std::memcmp(&x, &y, sizeof x) == 0,
                 qPrintable(QStringLiteral("%1: %2 / %3").arg(QLatin1String(name)).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17)));
    }
}

void TestAerationPages::helpContexts()
{
    TAerationPages* a = m_dlg->Aeration;
    QCOMPARE(helpContextOf(a->gridOV), 2900);
    QCOMPARE(helpContextOf(a->gridKS), 3000);
    QCOMPARE(ownHelpContext(a->PanelOC), 1210);
    QCOMPARE(ownHelpContext(a->Panel119), 1210);
    QCOMPARE(ownHelpContext(a->Panel117), 1210);
    QCOMPARE(ownHelpContext(a->Panel67), 1211);
    QCOMPARE(ownHelpContext(a->VarDPLmax), 1214);
    QCOMPARE(ownHelpContext(a->VarAnzBel), 1215);
    QCOMPARE(ownHelpContext(a->edTa), 1311);
    QCOMPARE(ownHelpContext(a->edHum), 1312);
    QCOMPARE(ownHelpContext(a->DBGrid2), 1321);
    QCOMPARE(m_dlg->BtnAddVerd->property("Tag").toInt(), 1322);
}


// A stopped aeration load case (no inflow in the case of mean demand): its
// oxygen demand is missing, so the aeration has no demand to design for and
// stops at that case.  Pages 24 and 25 name both stops, show no "nan" and no
// number of the earlier input, on the pages and after OK.
void TestAerationPages::stoppedLoadCaseOnTheBlowerPages()
{
    SaveAerated(*m_dlg);
    const auto stopInflow = [](TData& d) {
        d.L[4].QD = 0;
        d.L[4].QT = 0;
        d.L[4].Flags = static_cast<std::uint16_t>(d.L[4].Flags & ~FlagsBits::TransQ);
    };
    TData& d = m_dlg->DlgData;
    stopInflow(d);
    CalculateAll(d);
    const QString stopLine = QStringLiteral("Lastfall Mittl.Sauerstoffbedarf: Berechnung bei Schritt");
    const QString aerationStop =
        QStringLiteral("Belüftung: Berechnung bei Schritt 2 des erforderlichen Sauerstoffeintrags (Lastfall "
                       "Mittl.Sauerstoffbedarf) abgebrochen – Sauerstoffbedarf des Lastfalls nicht berechnet");
    TAerationPages* a = m_dlg->Aeration;
    // Page 23 not visited: the record still holds the case's required
    // transfer of the earlier input, which the pages must not read.
    QVERIFY(IsCalculated(d.L[4]._SOTR));
    m_dlg->Show(24);
    const QString notes24 = a->MsgAeration24->HTMLText();
    QVERIFY2(notes24.contains(stopLine) && notes24.contains(aerationStop), qPrintable(notes24));
    QVERIFY(a->MsgBoxAeration24->isVisibleTo(m_dlg.get()));
    // The smallest count stands apart from its prompt.
    QCOMPARE(a->VarAnzBel->Hinweis(), QStringLiteral("Minimum:     -\n"));
    Shot(*m_dlg, QStringLiteral("page24-case-stopped"));
    m_dlg->Show(25);
    const QString msg = m_dlg->MsgQL->HTMLText();
    QVERIFY2(msg.count(stopLine) == 1 && msg.count(aerationStop) == 1, qPrintable(msg));
    for (QLabel* l : m_dlg->Page(25)->findChildren<QLabel*>())
        QVERIFY2(!l->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive), qPrintable(l->objectName()));
    Shot(*m_dlg, QStringLiteral("page25-case-stopped"));
    // Nothing of the aeration is calculated.
    for (double v : {d.A._SOTRavg, d.A.QLavg, d.A._SOTRmax, d.A.QLmax, d.L[2]._SOTR, d.L[4]._SOTR})
        QVERIFY(!IsCalculated(v));
    QCOMPARE(a->stOCerf->text(), QStringLiteral("-"));
    QCOMPARE(a->stOCDiff->text(), QStringLiteral("-"));
    QVERIFY(Bands(a->Chart2).isEmpty());
    QVERIFY(a->Chart2->chart()->findChild<QLineSeries*>(QStringLiteral("ChartTool3"))->points().isEmpty());

    // OK with the stop: the record holds no aeration result, and the message
    // page names the case and the aeration stop once each.
    m_dlg->reject();
    SaveAerated(*m_dlg);
    m_dlg->onShow = [&](TestDlg& dlg) {
        stopInflow(dlg.DlgData);
        return dlg.PressOK();
    };
    QVERIFY(m_dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    const TData& saved = m_dlg->Data();
    QVERIFY(!IsCalculated(saved.A.QLavg) && !IsCalculated(saved.A.QLmax) && !IsCalculated(saved.A.Pk));
    QCOMPARE(saved.A.VCount, 3.0);
    QStringList topics{QStringLiteral("AB;TTS;SF;NV;PV;PH;OV")};
    QVERIFY(m_dlg->Execute(mcCheckTopics, TModuleParam(&topics), 0, 0));
    const QString shown = topics.join(QString());
    QCOMPARE(shown.count(stopLine), 1);
    QCOMPARE(shown.count(aerationStop), 1);

    // No inflow anywhere: the pages show "-", not 0.
    m_dlg->onShow = nullptr;
    for (TLData& L : d.L) {
        L.QD = 0;
        L.QT = 0;
        L.Flags = static_cast<std::uint16_t>(L.Flags & ~FlagsBits::TransQ);
    }
    CalculateAll(d);
    m_dlg->Show(24);
    QCOMPARE(a->VarAnzBel->Hinweis(), QStringLiteral("Minimum:     -\n"));
    QVERIFY(!IsCalculated(d.A._SOTRmax) && !IsCalculated(d.A.nBelMin) && !IsCalculated(d.A._QLmax));
    QCoreApplication::processEvents();
    Shot(*m_dlg, QStringLiteral("page24-all-stopped"));
    QVERIFY(LegendNames(a->chartSSOTR).isEmpty() && LegendNames(a->chartDruck).isEmpty());
    m_dlg->Show(25);
    QCOMPARE(a->stOCerf->text(), QStringLiteral("-"));
    QCOMPARE(a->stQLerf->text(), QStringLiteral("-"));
    QCOMPARE(a->stOCDiff->text(), QStringLiteral("-"));
    for (QLabel* l : m_dlg->Page(25)->findChildren<QLabel*>())
        QVERIFY2(!l->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive), qPrintable(l->objectName()));
    QVERIFY(Bands(a->Chart2).isEmpty());
    QCoreApplication::processEvents();
    Shot(*m_dlg, QStringLiteral("page25-all-stopped"));
}

// Escape is handled by the dialog alike wherever the focus is: on the
// charts and grids of the aeration pages as on an edit of page 0, the
// dialog stays open (only Cancel or the window's close button end it).
void TestAerationPages::escapeOnChartsAndGridsAsOnEveryPage()
{
    const std::pair<int, const char*> targets[] = {{0, "edBez"},        {22, "gridOV"}, {24, "chartSSOTR"},
                                                   {24, "chartDruck"}, {25, "Chart2"}, {26, "gridKS"}};
    for (const auto& [page, name] : targets) {
        m_dlg->Show(page);
        auto* w = m_dlg->Page(page)->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(w, name);
        m_dlg->setResult(-1);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY2(m_dlg->isVisible() && m_dlg->result() == -1, name);
    }
}

QTEST_MAIN(TestAerationPages)
#include "tst_aeration_pages.moc"
