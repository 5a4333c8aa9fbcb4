// The load-case pages of the design dialog (design load case and the six
// further cases): value texts against the calculation of the golden plant,
// the shared inputs with their take-over flags and percentages, the switch
// between concentrations and loads, and the take-over on OK.

#include "a131/aeration_page_parts.h"
#include "a131/aeration_pages.h"
#include "a131/design_dialog.h"
#include "tests/a131/dialog_fixture.h"
#include "a131/load_case_blocks.h"
#include "a131/input_rows.h"
#include "a131/load_case_inputs.h"
#include "a131/page_rules.h"
#include "core/calculation.h"
#include "core/inflow_fields.h"
#include "core/number_format.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"
#include "tests/core/plant_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <functional>

using namespace velmora;

namespace {

using testing::TestDlg;
using testing::diffOffsets;

QString fixed(double v, int w, int d) { return QString::fromStdString(formatFixed(v, w, d, NumberFormat::c())); }

// Types text into an edit as the user does and confirms it with Enter.
void typeInto(TEditFloat* e, const QString& text)
{
    QVERIFY(e);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

}  // namespace

class TestLoadCasePages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void controlsNamedFromTheTables();
    void designPagesShowTheCalculation();
    void designPagesShowTheCalculation_data();
    void inputsStoreIntoTheCaseOfThePage();
    void inputsStoreIntoTheCaseOfThePage_data();
    void takeOverBoxes();
    void concentrationsAndLoads();
    void inflowThatCannotBeConvertedIsRefused();
    void processPages();
    void nitrateColourRule();
    void takeOverBeforeTheMessages();
    void announcedLimitsColourTheEdits();
    void stoppedCalculationShowsNoOldResults_data();
    void stoppedCalculationShowsNoOldResults();
    void noTankShowsTheProductionAtTheDesignSludgeAge();
    void minimumDemandFollowsTheMeanDemandCase();
    void noRequiredRecirculationShowsADash();
    void recirculationBoxAlwaysLoadCase1();
    void okTakesOverFromTheDesignCase();
    void pagesShowWhatOkStoresOnTheFirstRefresh();
    void confirmingWithoutTypingKeepsTheTakeOver();
    void tabbingThroughThePagesChangesNothing();
    void pastingTheShownTextAndTurningPagesChangesNothing();
    void tabConfirmsOnASingleInputPage();
    void germanDecimalComma();
    void messageLinksReachTheFrames();
    void pageshotWritesTheLoadCasePages();

private:
    TestDlg& dlg() { return *m_dlg; }
    // Shows the dialog window (non-modal) so that the focus moves as it does for the user.
    void showWindow()
    {
        dlg().resize(820, 600);
        dlg().show();
        dlg().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg()));
    }
    // The numeric edits of page k the user can reach.
    QList<TEditFloat*> inputsOf(int k)
    {
        QList<TEditFloat*> inputs;
        QWidget* page = dlg().Page(k);
        for (TEditFloat* e : page->findChildren<TEditFloat*>())
            if (e->isVisibleTo(page) && e->isEnabled() && !e->isReadOnly()) inputs << e;
        return inputs;
    }
    void show(int page)
    {
        dlg().SetActivePage(page);
        dlg().PageChanged();
    }
    // The module record calculated as OK and the aeration pages leave it,
    // marked unchanged: what a walk that changes nothing must leave.
    TData calculatedRecord()
    {
        TestDlg& w = dlg();
        CalculateAll(w.Data());
        CalculateAeration(w.Data(), w.dG, w.DataModul->g);
        w.DataChanges = false;
        return w.Data();
    }
    // Shows every page the calculation enables, in order, and hands each
    // numeric input of it to visit; then afterPage, if given.
    void visitEveryInput(TestDlg& shown, const std::function<void(TEditFloat*)>& visit,
                         const std::function<void()>& afterPage = {})
    {
        for (int k = 0; k < kA131PageCount; ++k) {
            if (!shown.IsPageEnabled(k)) continue;
            show(k);
            for (TEditFloat* e : inputsOf(k)) visit(e);
            if (afterPage) afterPage();
        }
    }
    template <class T>
    T* find(const QString& name)
    {
        return dlg().findChild<T*>(name);
    }
    QString text(const QString& name)
    {
        auto* l = find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }
    // Every text page k shows (labels, edits, grid cells as drawn, messages),
    // each behind the name of its control.
    QStringList pageTexts(int k) { return velmora::testing::shownTexts(dlg().Page(k)); }

    TData m_plant;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDlg> m_dlg;
};

void TestLoadCasePages::initTestCase()
{
    testing::pinDialogLocale();
    m_plant = testing::makePlant();
    CalculateAll(m_plant);
    QVERIFY(testing::makeTemplateFolder(m_dir));
    // One dialog for all cases (its pages keep no state of their own).
    m_dlg = testing::makeDialog();
}

void TestLoadCasePages::init()
{
    m_dlg->onShow = nullptr;
    m_dlg->Data() = m_plant;
    m_dlg->DlgData = m_plant;
    m_dlg->AIndex = 0;
    m_dlg->EnablePages();
}

void TestLoadCasePages::cleanup() { QLocale::setDefault(QLocale::c()); }

void TestLoadCasePages::cleanupTestCase()
{
    m_dlg.reset();
    m_dir.reset();
}

void TestLoadCasePages::controlsNamedFromTheTables()
{
    // A sample of the names of every page, the irregular ones included.
    const QStringList names = {
        "edQD", "edQT", "edCCSBzb", "edKSzb", "edBDPzb", "edFC", "edFN", "edT", "edfRx", "pcKF0", "tsKonz",
        "tsFracht", "edQD1", "edCCSBzb1", "edSKSzb1", "edKSzb1", "edBDCSBzb1", "chkTransQ1", "chkTransC1",
        "chkTransBD1", "chkTransF1", "edFC1", "edFN1", "edT1", "edfRx1", "pcKF1", "tsKonz1", "tsFracht1", "edQD3",
        "chkTransBD3", "edCPzb2", "chkTransF2", "edCCSBZB4", "edSKSZB4", "edKSZB4", "edBDNH4ZB4", "chkTransBd4",
        "chkTransC4", "edT4", "edfRx4", "edFZ", "chkTransC5", "chkTransBd5", "edBDPZB5", "edFC6", "chkTransF6",
        "chkTransBd6", "edQT6", "VarTSBB1", "pnlRezMB", "chkRez1", "pnlVDV1", "VarVDV1", "VarExtC1", "Var_SPO4an1",
        "stSNO3an1", "stVN1", "VarTSBB3", "pnlDeni3", "VarVDV3", "Var_SNO3an3", "VarExtC3", "pnlFaell3",
        "Var_SPO4an3", "lb17SF", "stSF3", "pnlVNVD3", "pcDeni3", "st_RF3", "st_QKask3", "st_TT3", "VarVDV2",
        "stSNO3an_2", "lb16SF", "st_QKask2", "VarVdV4", "Label225", "st_tT4", "Label246", "st_Qkask5",
        "Var_SNO3an6", "VarVBBakt", "Label274", "stVD6", "nbNBilanz", "npCAbbau", "npNitri", "npNitriDeni",
        "VarSorgNan_0", "VarSNH4an_2", "Var_SNO3an", "VarVDV", "VarExtC", "stKNZB2", "stNBM0", "storgNAN0",
        "stSNO3an_1", "st_SNO3d", "stDeniKap", "pcDeni", "tsDeniAI", "st_TT", "nbPElim1", "nbPElim", "npLeer",
        "npFaellBiop", "VarVMB_0", "Var_SPO4an_2", "stXPBioP_1", "stFM_1", "pnlVBB", "pnlVAS", "VarVBB", "VarVAS",
        "pnlResVolumen", "st_SF", "pnlVNVD0", "pnlOCAS", "stUes",
    };
    for (const QString& n : names) {
        const QList<QWidget*> found = dlg().findChildren<QWidget*>(n);
        QVERIFY2(found.size() == 1, qPrintable(n + QStringLiteral(": ") + QString::number(found.size())));
    }
    // The frames the message links look for.
    for (const char* n : {"VarVDV", "VarVBB", "VarTSBB2", "VarVDV2"}) QVERIFY(find<TVarFrameBase>(QLatin1String(n)));
    // The inflow and process pages are built from one class each.
    QCOMPARE(dlg().findChildren<TInflowBlock*>().size(), 7);
    QCOMPARE(dlg().findChildren<TProcessBlock*>().size(), 6);
    // No take-over boxes on the design page, no peak factors on pages 16 and 18.
    QVERIFY(!dlg().InflowBlock(6)->chkTransQ);
    QVERIFY(!find<QWidget>("edFC4") && !find<QWidget>("edFC5") && !find<QWidget>("chkTransF4"));
    // Help contexts of the pages' controls.
    QCOMPARE(helpContextOf(find<QWidget>("edQD3")), 1411);
    QCOMPARE(helpContextOf(find<QWidget>("edT3")), 1741);
    QCOMPARE(helpContextOf(find<QWidget>("edT2")), 1641);
    QCOMPARE(helpContextOf(find<TVarFrameBase>("VarTSBB2")->Edit), 2711);
    QCOMPARE(helpContextOf(find<TVarFrameBase>("VarVDV")->Edit), 2334);
}

void TestLoadCasePages::designPagesShowTheCalculation_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    // The golden plant calculated once more for the design case, as the pages do.
    TData c = m_plant;
    PrepareLoadCase(c, 0);
    QVERIFY(!CalcLoadCase(c, 0).Stopped());
    const TLData& L = c.L[0];
    auto row = [](int page, const char* control, const QString& expected) {
        QTest::newRow(control) << page << QString::fromLatin1(control) << expected;
    };
    // Page 6: the inflow edits in the loader's picture formats.
    row(6, "edCCSBzb", QStringLiteral("600"));
    row(6, "edSNH4zb", QStringLiteral("36.0"));
    row(6, "edQD", QStringLiteral("12000"));
    row(6, "edfRx", QStringLiteral("10"));
    // Page 7: nitrification with denitrification.
    row(7, "stKNZB2", fixed(L.CTKNzb, 4, 1));
    row(7, "stNHRx2", fixed(L.NRx, 4, 1));
    row(7, "stNXi2", fixed(L.XNi, 4, 1));
    row(7, "stNBM2", fixed(L.XNBM, 4, 1));
    row(7, "stNH4AN2", fixed(L.SNH4an, 4, 1));
    row(7, "storgNan2", fixed(L.SorgNan, 4, 1));
    row(7, "stNN2", fixed(L.SNH4n, 4, 1));
    row(7, "st_SNO3an", fixed(L._SNO3an, 4, 1));
    row(7, "st_SNO3d", fixed(L.SNO3zb + L.SNH4n - L._SNO3an, 4, 1));
    row(7, "stDeniKap", fixed(L.SNO3dmax, 4, 1));
    row(7, "stSNO3AN2", fixed(L.SNO3an, 4, 1));
    row(7, "st_RF", L._RF > 0 ? fixed(L._RF * 100, 4, 0) : QStringLiteral("-"));
    // Page 8: simultaneous precipitation.
    row(8, "stCPzb_1", fixed(L.CPzb, 5, 2));
    row(8, "stXPBM_1", fixed(L.XPBM, 5, 2));
    row(8, "stXPBioP_1", fixed(L.XPBIOP, 5, 2));
    row(8, "stSPO4an_1", fixed(L.SPO4an, 5, 2));
    row(8, "stPF_1", fixed(L.XPF, 5, 2));
    row(8, "stFM_1", fixed(L.QD * L.XPF / 1000 * c.F.aFM / 31 * 1.5, 5, 1));
    // Page 9.
    row(9, "st_TTS", fixed(c.F._TTS, 4, 2));
    row(9, "stTTS", fixed(L.TTS, 4, 2));
    row(9, "stTSBB", fixed(m_plant.L[0].TSBB, 5, 2));
    row(9, "st_SF", fixed(m_plant.F._PF, 4, 2));
    row(9, "stSF", fixed(L.PF, 4, 2));
    row(9, "stVN0", fixed((1 - L.VdV) * c.F.VBB, 6, 0));
    row(9, "stVD0", fixed(c.F.VBB * L.VdV, 6, 0));
    row(9, "stUesC", fixed(L.MH / L.TTS, 6, 0));
    row(9, "stUesF", fixed(L.MF / L.TTS, 6, 0));
    row(9, "stUes", fixed((L.MH + L.MX + L.MI + L.MP + L.MF) / L.TTS, 6, 0));
}

void TestLoadCasePages::designPagesShowTheCalculation()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    show(page);
    QCOMPARE(int(dlg().AIndex), 0);
    if (auto* e = find<TEditFloat>(control)) QCOMPARE(e->text(), expected);
    else QCOMPARE(text(control), expected);
    // Every value text of the page is a number or "-", never inf or NaN.
    for (QLabel* l : dlg().Page(page)->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("st")))
            QVERIFY2(!l->text().contains(QLatin1String("INF")) && !l->text().contains(QLatin1String("NAN")),
                     qPrintable(l->objectName()));
}

void TestLoadCasePages::inputsStoreIntoTheCaseOfThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("loadCase");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("flagsBefore");
    QTest::addColumn<int>("flagsAfter");
    QTest::addColumn<QString>("shown");  // the edit's text after the refresh ("" unchecked)
    const int Q = FlagsBits::TransQ, C = FlagsBits::TransC, F = FlagsBits::TransF;
    QTest::newRow("QD design") << 6 << "edQD" << "13000" << 0 << "QD" << 13000.0 << 0 << 0 << "13000";
    QTest::newRow("QD case 1 clears TransQ") << 10 << "edQD1" << "9000" << 1 << "QD" << 9000.0 << (Q | C) << C << "9000";
    QTest::newRow("QT case 3") << 12 << "edQT3" << "700" << 3 << "QT" << 700.0 << Q << 0 << "700";
    QTest::newRow("COD case 4 clears TransC") << 16 << "edCCSBZB4" << "500" << 4 << "CCSBzb" << 500.0 << (C | Q) << Q
                                              << "500";
    QTest::newRow("ammonium case 2") << 14 << "edSNH4zb2" << "45.27" << 2 << "SNH4zb" << 45.27 << C << 0 << "45.27";
    QTest::newRow("acid capacity case 6") << 20 << "edSKSZB6" << "7.5" << 6 << "SKSzb" << 7.5 << (C | F) << F << "7.5";
    QTest::newRow("fC case 6 clears TransF") << 20 << "edFC6" << "1.3" << 6 << "fC" << 1.3 << (F | C) << C << "1.3";
    QTest::newRow("fN case 1") << 10 << "edFN1" << "2" << 1 << "fN" << 2.0 << F << 0 << "2";
    QTest::newRow("fRx percent") << 12 << "edfRx3" << "5" << 3 << "fRx" << 0.05 << Q << Q << "5";
    QTest::newRow("T case 5") << 18 << "edT5" << "6" << 5 << "T" << 6.0 << Q << Q << "6";
    QTest::newRow("fZ case 5") << 18 << "edFZ" << "0.9" << 5 << "fZ" << 0.9 << 0 << 0 << "0.9";
    QTest::newRow("VdV percent") << 13 << "VarVDV3" << "40" << 3 << "VdV" << 0.4 << 0 << 0 << "";
    QTest::newRow("VdV case 1") << 11 << "VarVDV1" << "30" << 1 << "VdV" << 0.3 << 0 << 0 << "";
    QTest::newRow("TS case 4") << 17 << "VarTSBB4" << "3.2" << 4 << "TSAB" << 3.2 << 0 << 0 << "";
    QTest::newRow("nitrate set value") << 19 << "Var_SNO3an5" << "9" << 5 << "_SNO3an" << 9.0 << 0 << 0 << "";
    QTest::newRow("phosphate set value") << 15 << "Var_SPO4an2" << "0.5" << 2 << "_SPO4an" << 0.5 << 0 << 0 << "";
    QTest::newRow("external COD") << 21 << "VarExtC6" << "20" << 6 << "SCSBdos" << 20.0 << 0 << 0 << "";
    QTest::newRow("active volume percent") << 21 << "VarVBBakt" << "80" << 6 << "fVBB" << 0.8 << 0 << 0 << "";
    QTest::newRow("design nitrate") << 7 << "Var_SNO3an" << "7" << 0 << "_SNO3an" << 7.0 << 0 << 0 << "";
    QTest::newRow("design phosphate") << 8 << "Var_SPO4an_1" << "0.6" << 0 << "_SPO4an" << 0.6 << 0 << 0 << "";
    QTest::newRow("empty QD stores 0") << 10 << "edQD1" << "" << 1 << "QD" << 0.0 << Q << 0 << "0";
}

void TestLoadCasePages::inputsStoreIntoTheCaseOfThePage()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, loadCase);
    QFETCH(QString, field);
    QFETCH(double, stored);
    QFETCH(int, flagsBefore);
    QFETCH(int, flagsAfter);
    QFETCH(QString, shown);
    const std::uint16_t takeOver = FlagsBits::TransQ | FlagsBits::TransC | FlagsBits::TransF;
    TLData& L = dlg().DlgData.L[loadCase];
    L.Flags = static_cast<std::uint16_t>((L.Flags & ~takeOver) | flagsBefore);
    // The design case differs, so a take-over would show.
    dlg().DlgData.L[0].QD = 15000;
    dlg().DlgData.L[0].CCSBzb = 650;
    dlg().DlgData.L[0].fC = 1.15;
    dlg().DlgData.F.CT = CarbonSource::Methanol;  // the external COD input is shown
    show(page);
    QCOMPARE(int(dlg().AIndex), loadCase);

    TEditFloat* e = find<TEditFloat>(control);
    if (!e) e = find<TVarFrameBase>(control)->Edit;
    typeInto(e, typed);
    const std::map<QString, double TLData::*> fields = {
        {"QD", &TLData::QD},       {"QT", &TLData::QT},         {"CCSBzb", &TLData::CCSBzb},
        {"SNH4zb", &TLData::SNH4zb}, {"SKSzb", &TLData::SKSzb}, {"fC", &TLData::fC},
        {"fN", &TLData::fN},       {"fRx", &TLData::fRx},       {"T", &TLData::T},
        {"fZ", &TLData::fZ},       {"VdV", &TLData::VdV},       {"TSAB", &TLData::TSAB},
        {"_SNO3an", &TLData::_SNO3an}, {"_SPO4an", &TLData::_SPO4an}, {"SCSBdos", &TLData::SCSBdos},
        {"fVBB", &TLData::fVBB},
    };
    QCOMPARE(L.*fields.at(field), stored);
    QCOMPARE(int(L.Flags & takeOver), flagsAfter);
    if (!shown.isEmpty()) QCOMPARE(e->text(), shown);
    // The boxes of the page show the flags as they are now.
    if (TInflowBlock* b = dlg().InflowBlock(page); b && b->chkTransQ) {
        QCOMPARE(b->chkTransQ->isChecked(), bool(flagsAfter & FlagsBits::TransQ));
        QCOMPARE(b->chkTransC->isChecked(), bool(flagsAfter & FlagsBits::TransC));
        QCOMPARE(b->chkTransBD->isChecked(), bool(flagsAfter & FlagsBits::TransC));
    }
}

void TestLoadCasePages::takeOverBoxes()
{
    TData& d = dlg().DlgData;
    d.L[0].QD = 15000;
    d.L[0].QT = 1000;
    d.L[0].CCSBzb = 640.4;
    d.L[0].fC = 1.15;
    d.L[3].Flags |= FlagsBits::TransQ;
    // Entering the page takes the flagged group over at once.
    show(12);
    QCOMPARE(d.L[3].QD, 15000.0);
    QCOMPARE(find<TEditFloat>("edQD3")->text(), QStringLiteral("15000"));
    QVERIFY(find<QCheckBox>("chkTransQ3")->isChecked());
    QCOMPARE(d.L[3].CCSBzb, 600.0);

    // Ticking the concentration box copies the inflow values (and the acid capacity).
    d.L[0].SKSzb = 9;
    QTest::mouseClick(find<QCheckBox>("chkTransC3"), Qt::LeftButton);
    QVERIFY(hasBit(d.L[3].Flags, FlagsBits::TransC));
    QCOMPARE(d.L[3].CCSBzb, 640.4);
    QCOMPARE(d.L[3].SKSzb, 9.0);
    QCOMPARE(find<TEditFloat>("edCCSBzb3")->text(), QStringLiteral("640.4"));
    QVERIFY(find<QCheckBox>("chkTransBD3")->isChecked());  // both boxes show the one flag

    // Unticking keeps the values taken over.
    QTest::mouseClick(find<QCheckBox>("chkTransQ3"), Qt::LeftButton);
    QVERIFY(!hasBit(d.L[3].Flags, FlagsBits::TransQ));
    d.L[0].QD = 16000;
    show(12);
    QCOMPARE(d.L[3].QD, 15000.0);

    // Typing into a field of the group clears its flag and stores the number typed.
    typeInto(find<TEditFloat>("edCCSBzb3"), QStringLiteral("640"));
    QVERIFY(!hasBit(d.L[3].Flags, FlagsBits::TransC));
    QVERIFY(!find<QCheckBox>("chkTransC3")->isChecked());
    QCOMPARE(d.L[3].CCSBzb, 640.0);
    find<TEditFloat>("edQT3")->Validate();
    QCOMPARE(d.L[3].QT, 1000.0);

    // Peak factors on page 14; pages 16 and 18 set them to 1 on entry, with fVBB.
    d.L[2].Flags |= FlagsBits::TransF;
    d.L[2].fVBB = 0.5;
    show(14);
    QCOMPARE(d.L[2].fC, 1.15);
    QCOMPARE(find<TEditFloat>("edFC2")->text(), QStringLiteral("1.15"));
    QCOMPARE(d.L[2].fVBB, 1.0);
    d.L[5].Flags |= FlagsBits::TransF;
    show(18);
    QCOMPARE(d.L[5].fC, 1.0);
    QCOMPARE(d.L[5].fN, 1.0);
    // Page 20 leaves fVBB as it is.
    d.L[6].fVBB = 0.7;
    show(20);
    QCOMPARE(d.L[6].fVBB, 0.7);

    // On the design page the inflow inputs clear the bits of load case 0, which no box sets.
    d.L[0].Flags |= FlagsBits::TransQ;
    show(6);
    typeInto(find<TEditFloat>("edQD"), QStringLiteral("16500"));
    QVERIFY(!hasBit(d.L[0].Flags, FlagsBits::TransQ));
}

void TestLoadCasePages::concentrationsAndLoads()
{
    TData& d = dlg().DlgData;
    show(14);
    QCOMPARE(find<QStackedWidget>("pcKF2")->currentWidget(), find<QWidget>("tsKonz2"));
    for (TLData& L : d.L) L.Flags |= FlagsBits::Fracht;
    show(6);
    QCOMPARE(find<QStackedWidget>("pcKF0")->currentWidget(), find<QWidget>("tsFracht"));
    QCOMPARE(find<TEditFloat>("edBDCSBzb")->Value(), static_cast<long double>(d.L[0].BDCSBzb));
    show(14);
    QCOMPARE(find<QStackedWidget>("pcKF2")->currentWidget(), find<QWidget>("tsFracht2"));
    // The loads in the general format, the acid capacity on the load page.
    QCOMPARE(find<TEditFloat>("edBDCSBzb2")->text(), TEditFloat::FloatToStr(d.L[2].BDCSBzb));
    QCOMPARE(find<TEditFloat>("edKSzb2")->text(), QStringLiteral("8"));
    // A load typed in, then the concentration follows at the next preparation.
    typeInto(find<TEditFloat>("edBDCSBzb2"), QStringLiteral("6000"));
    QCOMPARE(d.L[2].BDCSBzb, 6000.0);
    QCOMPARE(d.L[2].CCSBzb, 6000.0 * 1000 / d.L[2].QD);
    // The load box takes the loads over.
    d.L[0].BDNH4zb = 500;
    QTest::mouseClick(find<QCheckBox>("chkTransBD2"), Qt::LeftButton);
    QCOMPARE(d.L[2].BDNH4zb, 500.0);
    QVERIFY(find<QCheckBox>("chkTransC2")->isChecked());
}

// A concentration whose load (or a load whose concentration) the field cannot
// hold is refused at the edit with the reason, also where another case takes
// it over, so no input of the record ever holds a value that is no number,
// not even after the switch to loads.
void TestLoadCasePages::inflowThatCannotBeConvertedIsRefused()
{
    const QString reason =
        QStringLiteral("Diese Zahl wird nicht übernommen: Mit ihr würde eine Fracht oder Konzentration größer, als ein Feld fassen kann.");
    TData& d = dlg().DlgData;
    auto allInputsFinite = [&d] {
        for (const TLData& L : d.L) {
            if (!std::isfinite(L.QD) || !std::isfinite(L.QT)) return false;
            for (const InflowField& x : kInflowFields)
                if (!std::isfinite(L.*(hasBit(L.Flags, FlagsBits::Fracht) ? x.load : x.conc))) return false;
        }
        return true;
    };
    auto paste = [](TEditFloat* e, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Return);
    };

    // 1e308 mg/l at 12000 m3/d would be a load beyond the range of a double.
    show(6);
    auto* cod = find<TEditFloat>("edCCSBzb");
    const QString shown = cod->text();
    paste(cod, QStringLiteral("1e308"));
    QCOMPARE(cod->text(), shown);
    QCOMPARE(cod->LastHint(), reason);
    QCOMPARE(d.L[0].CCSBzb, 600.0);
    // 1e306 fits the design case, but not case 1, which takes it over at a
    // hundred times the inflow.
    d.L[1].Flags = (d.L[1].Flags | FlagsBits::TransC) & ~FlagsBits::TransQ;
    d.L[1].QD = 1.2e6;
    paste(cod, QStringLiteral("1e306"));
    QCOMPARE(d.L[0].CCSBzb, 600.0);
    QCOMPARE(cod->LastHint(), reason);
    d.L[1].QD = 12000;
    paste(cod, QStringLiteral("1e306"));
    QCOMPARE(d.L[0].CCSBzb, 1e306);
    paste(cod, QStringLiteral("600"));
    QCOMPARE(d.L[0].CCSBzb, 600.0);

    // Switched to loads, the loads shown and stored are numbers.
    show(2);
    QTest::mouseClick(find<QRadioButton>("rbFracht"), Qt::LeftButton);
    show(6);
    QCOMPARE(find<QStackedWidget>("pcKF0")->currentWidget(), find<QWidget>("tsFracht"));
    QVERIFY(allInputsFinite());
    for (int i = 0; i < 7; ++i) QVERIFY(!dlg().InflowBlock(6)->edLoad[static_cast<size_t>(i)]->text().isEmpty());
    QCOMPARE(find<TEditFloat>("edBDCSBzb")->text(), QStringLiteral("7200"));
    // A daily inflow that would make a load's concentration too large is refused as well.
    auto* flow = find<TEditFloat>("edQD");
    paste(find<TEditFloat>("edBDCSBzb"), QStringLiteral("1e305"));
    QCOMPARE(d.L[0].BDCSBzb, 1e305);
    paste(flow, QStringLiteral("0.00001"));
    QCOMPARE(flow->LastHint(), reason);
    QCOMPARE(d.L[0].QD, 12000.0);
    QVERIFY(allInputsFinite());

    // "12%" typed as the design inflow is 12: the percent sign is refused and named.
    typeInto(flow, QStringLiteral("12%"));
    QCOMPARE(flow->text(), QStringLiteral("12"));
    QCOMPARE(d.L[0].QD, 12.0);
    QVERIFY2(flow->LastHint().contains(QStringLiteral("„%“")), qPrintable(flow->LastHint()));
}

void TestLoadCasePages::processPages()
{
    TData& d = dlg().DlgData;
    show(13);
    TData c = m_plant;
    QVERIFY(!CalcLoadCase(c, 3).Stopped());
    QCOMPARE(text("stSNO3an3"), fixed(c.L[3].SNO3an, 5, 1));
    QCOMPARE(text("stSPO4an3"), fixed(c.L[3].SPO4an, 5, 2));
    QCOMPARE(text("stTTS3"), fixed(c.L[3].TTS, 5, 2));
    QCOMPARE(text("stSF3"), fixed(c.L[3].PF, 5, 2));
    QCOMPARE(text("stVN3"), fixed((1 - c.L[3].VdV) * c.F.VBB, 6, 0));
    QCOMPARE(text("st_RF3"), fixed(c.L[3]._RF * 100, 4, 0));
    QVERIFY(find<QWidget>("pcDeni3")->isVisibleTo(dlg().Page(13)));
    auto* vdv = find<TVarFrame3>("VarVDV3");
    QCOMPARE(vdv->Hinweis(), QStringLiteral("Höchstwert: 60 %\n"));
    // 60 x 1.001 is the limit of the red colour.
    vdv->Edit->SetValue(60.05L);
    QVERIFY(vdv->Edit->Color() != QColor(255, 0, 0));
    vdv->Edit->SetValue(60.1L);
    QCOMPARE(vdv->Edit->Color(), QColor(255, 0, 0));
    // The solids limit is the design case's solids.
    QCOMPARE(find<TVarFrame3>("VarTSBB3")->Hinweis(),
             QStringLiteral("Höchstwert:  3.50 kg/") + TA131Dlg::M3Html() + QLatin1Char('\n'));

    // Pre-denitrification hides pcDeni on page 15.
    show(15);
    QVERIFY(!find<QWidget>("pcDeni2")->isVisibleTo(dlg().Page(15)));
    // Cascade with no flow split shows "-".
    d.L[4].DV = DVBits::Kaskade;
    show(17);
    QVERIFY(find<QWidget>("pcDeni4")->isVisibleTo(dlg().Page(17)));
    if (d.L[4]._QKask <= 0) QCOMPARE(text("st_QKask4"), QStringLiteral("-"));
    else QCOMPARE(text("st_QKask4"), fixed(d.L[4]._QKask, 3, 0));
    // Alternating denitrification without a tank volume hides it.
    d.L[5].DV = DVBits::Alternierend;
    d.F.VBB = 0;
    show(19);
    QVERIFY(!find<QWidget>("pcDeni5")->isVisibleTo(dlg().Page(19)));
    d.F.VBB = m_plant.F.VBB;

    // Goal class 7: volumes shown, process factor hidden.
    d.F.RZ = static_cast<std::uint8_t>((d.F.RZ & ~RZBits::GoalMask) | RZBits::GoalStabilisation);
    show(21);
    QVERIFY(find<QWidget>("pnlVNVD6")->isVisibleTo(dlg().Page(21)));
    QVERIFY(!find<QWidget>("stSF6")->isVisibleTo(dlg().Page(21)));
    QVERIFY(!find<QWidget>("Label274")->isVisibleTo(dlg().Page(21)));
    QCOMPARE(find<TVarFrameBase>("VarVBBakt")->Value(), 100.0L);
    d.F.RZ = m_plant.F.RZ;

    // Page 11: the limit follows VdVmax, the volumes are calculated ones.
    show(11);
    const double vmax = d.L[1].VdVmax * 100;
    QCOMPARE(find<TVarFrame3>("VarVDV1")->Hinweis(), QStringLiteral("Höchstwert:") + fixed(vmax, 5, 1) +
                                                          QStringLiteral(" %\n"));
    QCOMPARE(text("stVN1"), fixed(d.L[1].VN, 6, 0));
    QCOMPARE(text("stVD1"), fixed(d.L[1].VD, 6, 0));
    QVERIFY(!find<QWidget>("pnlRezMB")->isVisibleTo(dlg().Page(11)));  // no mixing tank in the plant
}

void TestLoadCasePages::nitrateColourRule()
{
    TData& d = dlg().DlgData;
    struct Case {
        std::uint8_t dv;
        const char* typed;
        bool red;
    } cases[] = {{1, "1", true}, {1, "1.01", false}, {0x41, "0.5", false}, {2, "0.5", false}};
    for (const Case& c : cases) {
        d.L[3].DV = c.dv;
        show(13);
        TEditFloat* e = find<TVarFrameBase>("Var_SNO3an3")->Edit;
        typeInto(e, QLatin1String(c.typed));
        QCOMPARE(e->Color() == QColor(255, 0, 0), c.red);
    }
}

void TestLoadCasePages::takeOverBeforeTheMessages()
{
    // Load mode: the inflow page speaks of the loads it shows, those taken
    // over from the design case, not of the ones it held before.
    const QString kScsbAbove = QStringLiteral("ist größer als C<SUB>CSB</SUB>");
    struct Case {
        const char* name;
        bool designAbove;  // dissolved COD above COD in the design case (else in case 3 before the take-over)
    } cases[] = {{"stale message of replaced loads", false}, {"message of the loads taken over", true}};
    for (const Case& c : cases) {
        TData& d = dlg().DlgData;
        d = m_plant;
        d.L[0].Flags |= FlagsBits::Fracht;
        d.L[3].Flags |= FlagsBits::Fracht | FlagsBits::TransC;
        TLData& above = c.designAbove ? d.L[0] : d.L[3];
        above.BDSCSBzb = 2 * above.BDCSBzb;
        above.SCSBzb = 2 * above.CCSBzb;
        show(12);
        QVERIFY2(find<QStackedWidget>("pcKF3")->currentWidget() == find<QWidget>("tsFracht3"), c.name);
        QCOMPARE(d.L[3].BDSCSBzb, d.L[0].BDSCSBzb);
        const QString messages = find<THtmlLabel>("MsgL3")->HTMLText();
        QVERIFY2(messages.contains(kScsbAbove) == c.designAbove, c.name);
        QCOMPARE(find<QWidget>("MsgBoxL3")->isVisibleTo(dlg().Page(12)), c.designAbove);
    }
}

void TestLoadCasePages::announcedLimitsColourTheEdits()
{
    // What a hint announces is what colours the edit.
    const QColor red(255, 0, 0), yellow(255, 255, 0);
    TData& d = dlg().DlgData;
    auto colourOf = [this](const char* frame) { return find<TVarFrameBase>(QLatin1String(frame))->Edit->Color(); };
    auto standard = [this](const char* frame) { return find<TVarFrameBase>(QLatin1String(frame))->Edit->StdColor(); };

    // Page 9: the required volume is the minimum.
    show(9);
    auto* vbb = find<TVarFrame3>("VarVBB");
    QVERIFY(vbb->Hinweis().startsWith(QStringLiteral("Minimum:")));
    const double required = d.F._VBB;
    QCOMPARE(double(vbb->Edit->ValueMin()), std::round(required));
    typeInto(vbb->Edit, QString::number(std::round(required * 0.6)));
    QCOMPARE(colourOf("VarVBB"), red);
    typeInto(vbb->Edit, QString::number(std::round(required * 1.2)));
    QCOMPARE(colourOf("VarVBB"), standard("VarVBB"));

    // Page 8: the mixing tank's guide range, below and above.
    d = m_plant;
    d.F.VE |= VEBits::MB;
    const double v = 2 * d.L[0].QT;
    for (const auto& [volume, expected] : {std::pair{0.3 * v, yellow}, std::pair{0.6 * v, QColor()},
                                           std::pair{0.9 * v, yellow}}) {
        d.F.VAB = volume;
        show(8);
        QCOMPARE(colourOf("VarVMB_0"), expected.isValid() ? expected : standard("VarVMB_0"));
    }

    // Page 7: the nitrate set value of pre-denitrification on entering the
    // page, and the guide range of the organic nitrogen.
    d = m_plant;
    d.L[0].DV = DVBits::Vorgeschaltet;
    d.L[0]._SNO3an = 0.5;
    d.L[0].SorgNan = 3;
    show(7);
    QCOMPARE(colourOf("Var_SNO3an"), red);
    QCOMPARE(colourOf("VarSorgNan_2"), yellow);
    d.L[0].DV = DVBits::Kaskade;
    show(7);
    QCOMPARE(colourOf("Var_SNO3an"), standard("Var_SNO3an"));
}

void TestLoadCasePages::stoppedCalculationShowsNoOldResults_data()
{
    QTest::addColumn<int>("inflowPage");
    QTest::addColumn<QString>("flowEdit");
    QTest::addColumn<int>("resultPage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("dashed");  // results of the steps not reached
    QTest::addColumn<QStringList>("kept");    // results of steps before the stop
    QTest::addColumn<QString>("stop");        // the step named
    // Without inflow the design case has no tank volume to size, another
    // case no sludge age.
    const QString volume = QStringLiteral("Berechnung bei Schritt 7 (Erforderliches Volumen) abgebrochen \u2013 kein Zulauf.");
    const QString age = QStringLiteral("Berechnung bei Schritt 11 (Schlammalter des vorhandenen Beckens) abgebrochen "
                                       "\u2013 kein Zulauf.");
    QTest::newRow("design case, page 9")
        << 6 << "edQD" << 9 << "MsgVolumen" << QStringList{"stTTS", "stSF", "stVN0", "stUesC", "stUes"}
        << QStringList{"st_TTS", "stTSBB"} << volume;
    QTest::newRow("design case, page 7")
        << 6 << "edQD" << 7 << "MsgNBilanz" << QStringList{"stNHRx2", "stNBM2", "stNN2", "stSNO3AN2", "stDeniKap"}
        << QStringList{"stKNZB2", "st_SNO3an"} << volume;
    QTest::newRow("special case, page 13")
        << 12 << "edQD3" << 13 << "MsgBetriebL3" << QStringList{"stTTS3", "stSF3", "stSNO3an3", "stVN3"}
        << QStringList{"stSPO4an3"} << age;
}

void TestLoadCasePages::stoppedCalculationShowsNoOldResults()
{
    QFETCH(int, inflowPage);
    QFETCH(QString, flowEdit);
    QFETCH(int, resultPage);
    QFETCH(QString, message);
    QFETCH(QStringList, dashed);
    QFETCH(QStringList, kept);
    QFETCH(QString, stop);
    // A huge inflow, then none: the case is not calculated from the step
    // that needs an inflow on, and keeps none of the huge inflow's values.
    show(inflowPage);
    typeInto(find<TEditFloat>(flowEdit), QStringLiteral("100000000000000000000000"));
    show(resultPage);
    for (const QString& name : dashed) QVERIFY2(text(name) != QStringLiteral("-"), qPrintable(name));
    show(inflowPage);
    typeInto(find<TEditFloat>(flowEdit), QStringLiteral("0"));
    show(resultPage);
    for (const QString& name : dashed) QCOMPARE(text(name), QStringLiteral("-"));
    for (const QString& name : kept) QVERIFY2(text(name) != QStringLiteral("-"), qPrintable(name));
    // The message panel names the stop above the topic messages.
    auto* label = find<THtmlLabel>(message);
    QVERIFY(label->isVisibleTo(dlg().Page(resultPage)));
    QVERIFY2(label->Lines().value(0).contains(stop), qPrintable(label->Lines().value(0)));
    // An inflow again: the results are back.
    show(inflowPage);
    typeInto(find<TEditFloat>(flowEdit), QStringLiteral("12000"));
    show(resultPage);
    for (const QString& name : dashed) QVERIFY2(text(name) != QStringLiteral("-"), qPrintable(name));
    // (Without topic messages the panel hides and keeps its old text.)
    QVERIFY(!label->isVisibleTo(dlg().Page(resultPage)) || !label->HTMLText().contains(QStringLiteral("abgebrochen")));
}

void TestLoadCasePages::noTankShowsTheProductionAtTheDesignSludgeAge()
{
    // Without a tank the sludge masses are those produced at the design
    // sludge age, the masses of the required volume: never those of a huge
    // tank entered before.
    show(9);
    auto* vbb = find<TVarFrame3>("VarVBB");
    typeInto(vbb->Edit, QStringLiteral("100000000000000000000000"));
    const QString huge = text("stUes");
    typeInto(vbb->Edit, QStringLiteral("0"));
    const TData& d = dlg().DlgData;
    QCOMPARE(d.L[0].TTS, d.F._TTS);
    QCOMPARE(d.L[0].MH, d.F._MC);
    const double perDay = (d.F._MC + d.F._MX + d.F._MP + d.F._MF) / d.F._TTS;
    QCOMPARE(text("stUes"), formatValue(perDay, 6, 0));
    QVERIFY(text("stUes") != huge);
    QVERIFY(!find<THtmlLabel>("MsgVolumen")->HTMLText().contains(QStringLiteral("Schlammproduktion")));
}

void TestLoadCasePages::minimumDemandFollowsTheMeanDemandCase()
{
    // The minimum-demand case takes its demand from the mean-demand case:
    // after the mean-demand inflow changed on its page and that case was
    // switched off, the oxygen pages show the minimum demand a confirmation
    // stores, not the one of before.
    show(16);
    typeInto(find<TEditFloat>("edQD4"), QStringLiteral("20000"));
    show(17);
    show(2);
    auto* box = find<QAbstractButton>("chkL4");
    QVERIFY(box && box->isChecked());
    box->click();
    QVERIFY(!hasBit(dlg().DlgData.L[4].Flags, FlagsBits::Aktiv));
    TData confirmed = dlg().DlgData;
    CalcWorkingCopy(confirmed);
    QVERIFY(confirmed.L[5].OVh != m_plant.L[5].OVh);
    show(22);
    QTableWidget* g = dlg().Aeration->gridOV;
    QCOMPARE(g->item(5, 6)->text().trimmed().replace(',', '.'), QString::number(confirmed.L[5].OVh, 'f', 1));
    show(23);
    QCOMPARE(dlg().DlgData.L[5].OVh, confirmed.L[5].OVh);
    show(25);
    QCOMPARE(dlg().DlgData.L[5].OVh, confirmed.L[5].OVh);
}

void TestLoadCasePages::noRequiredRecirculationShowsADash()
{
    // One rule on the design page and the process pages: a required
    // recirculation of 0 (a set value of 1 mg/l or less computes none) shows "-".
    TData& d = dlg().DlgData;
    for (int k : {0, 3}) {
        d.L[k].DV = DVBits::Vorgeschaltet;
        d.L[k]._SNO3an = 1;
    }
    // The dash names its cause as the reports do.
    const auto tip = [this](const char* name) { return dlg().findChild<QLabel*>(QLatin1String(name))->toolTip(); };
    show(7);
    QCOMPARE(d.L[0]._RF, 0.0);
    QCOMPARE(text("st_RF"), QStringLiteral("-"));
    QCOMPARE(tip("st_RF"), QStringLiteral("nicht berechnet (NO3-Ablauf-Sollwert zu gering)"));
    show(13);
    QCOMPARE(d.L[3]._RF, 0.0);
    QCOMPARE(text("st_RF3"), QStringLiteral("-"));
    QCOMPARE(tip("st_RF3"), QStringLiteral("nicht berechnet (NO3-Ablauf-Sollwert zu gering)"));
    // A positive one shows in percent on both, without a tip.
    d.L[3]._SNO3an = 2;
    show(13);
    QVERIFY(d.L[3]._RF > 0);
    QCOMPARE(text("st_RF3"), fixed(d.L[3]._RF * 100, 4, 0));
    QVERIFY(tip("st_RF3").isEmpty());
    // Intermittent denitrification without a tank: the cycle time is 0 only
    // because the tank is.
    d.L[0].DV = DVBits::Intermittierend;
    d.L[0]._SNO3an = 8;
    d.F.VBB = 0;
    show(7);
    QVERIFY(d.L[0].SNO3d0 > 0);
    QCOMPARE(text("st_TT"), QStringLiteral("-"));
    QCOMPARE(tip("st_TT"), QStringLiteral("kein Wert (kein Becken angegeben)"));
}

void TestLoadCasePages::recirculationBoxAlwaysLoadCase1()
{
    TData& d = dlg().DlgData;
    d.F.VE |= VEBits::MB;
    d.F.VAB = 500;
    show(11);
    auto* box = find<QCheckBox>("chkRez1");
    QVERIFY(find<QWidget>("pnlRezMB")->isVisibleTo(dlg().Page(11)));
    QVERIFY(!box->isChecked());
    dlg().AIndex = 4;  // whatever page set it
    box->click();
    QVERIFY(hasBit(d.L[1].DV, DVBits::RM));
    QVERIFY(!hasBit(d.L[4].DV, DVBits::RM));
}

void TestLoadCasePages::okTakesOverFromTheDesignCase()
{
    TestDlg& w = dlg();
    w.Data() = m_plant;
    w.Data().L[1].Flags |= FlagsBits::TransQ;
    w.Data().L[4].Flags |= FlagsBits::TransC | FlagsBits::TransF;
    w.onShow = [](TestDlg& d) {
        // The user changes the design inflow on page 6 and confirms at once.
        d.SetActivePage(6);
        d.PageChanged();
        typeInto(d.findChild<TEditFloat*>(QStringLiteral("edQD")), QStringLiteral("14000"));
        typeInto(d.findChild<TEditFloat*>(QStringLiteral("edCCSBzb")), QStringLiteral("650"));
        d.DlgOKExecute();
        return d.result();
    };
    QVERIFY(w.Execute(mcEdit, TModuleParam(QString()), 1, 7));
    const TData& r = w.Data();
    QCOMPARE(r.L[1].QD, 14000.0);
    QCOMPARE(r.L[4].CCSBzb, 650.0);
    // Load case 4 has no peak-factor box: its factors stay its own.
    QCOMPARE(r.L[4].fC, m_plant.L[4].fC);
    // The results are those of the new inflow.
    TData expected = m_plant;
    expected.L[0].QD = 14000;
    expected.L[0].CCSBzb = 650;
    expected.L[0].fVBB = 1;
    expected.L[1].Flags |= FlagsBits::TransQ;
    expected.L[4].Flags |= FlagsBits::TransC | FlagsBits::TransF;
    expected.L[1].QD = 14000;
    expected.L[4].CCSBzb = 650;
    CalculateAll(expected);
    QCOMPARE(r.L[1].OVh, expected.L[1].OVh);
    QCOMPARE(r.L[1].TTS, expected.L[1].TTS);
    QCOMPARE(r.L[4].BDCSBzb, expected.L[4].BDCSBzb);
    QVERIFY(r.L[1].OVh != m_plant.L[1].OVh);

    // "CALCULATE" of the working copy takes over as well.
    w.DlgData = m_plant;
    w.DlgData.L[0].QT = 999;
    w.DlgData.L[2].Flags |= FlagsBits::TransQ;
    QVERIFY(w.Execute(mcCalculate, TModuleParam(QString()), 0, 0));
    QCOMPARE(w.DlgData.L[2].QT, 999.0);
}

void TestLoadCasePages::pagesShowWhatOkStoresOnTheFirstRefresh()
{
    // A plant with an anaerobic mixing tank for biological phosphorus
    // removal, calculated without denitrification: the effluent nitrate of
    // that calculation is high.  The user ticks denitrification on page 1 and
    // goes to the pages of the lowest temperature and of the acid capacity.
    TData plant = m_plant;
    plant.F.RZ = static_cast<std::uint8_t>(plant.F.RZ & ~(RZBits::DN | RZBits::FS));
    plant.F.VE |= VEBits::MB;
    plant.F.VAB = 0.6 * 2 * plant.L[0].QT;
    for (TLData& L : plant.L) {
        L.CTKNzb = 32;
        L.SNH4zb = 21;
    }
    CalculateAll(plant);
    TestDlg& w = dlg();
    w.Data() = plant;
    w.DlgData = plant;
    w.EnablePages();
    show(1);
    auto* deni = find<QAbstractButton>("chkDeni");
    QVERIFY(deni && !deni->isChecked());
    deni->click();
    QVERIFY(hasBit(w.DlgData.F.RZ, RZBits::DN));
    // One calculation of one case on the nitrate of before would show other
    // results: the plant tells the two apart.
    TData onePass = w.DlgData;
    static_cast<void>(CalcLoadCase(onePass, 0));
    static_cast<void>(CalcLoadCase(onePass, 1));

    // First refreshes: pages 10 and 11; and, from the same inputs, page 26
    // straight away.
    w.EnablePages();
    QVERIFY(w.IsPageEnabled(10) && w.IsPageEnabled(11) && w.IsPageEnabled(26));
    const TData ticked = w.DlgData;
    show(10);
    const QStringList page10 = pageTexts(10);
    show(11);
    const QStringList page11 = pageTexts(11);
    const QString shown[] = {text("stTTS1"), text("stSPO4an1"), text("stSNO3an1"), text("stSF1"), text("stVN1"),
                             text("stVD1")};
    const TData afterPage11 = w.DlgData;
    w.DlgData = ticked;
    show(26);
    const QStringList page26 = pageTexts(26);
    w.DlgData = afterPage11;

    // OK on the working copy as the pages left it.
    const TData working = w.DlgData;
    w.onShow = [working](TestDlg& d) {
        d.DlgData = working;
        d.DlgOKExecute();
        return d.result();
    };
    QVERIFY(w.Execute(mcEdit, TModuleParam(QString()), 1, 2));
    const TData stored = w.Data();
    const TLData& L = stored.L[1];
    QVERIFY(onePass.L[1].SPO4an != L.SPO4an || onePass.L[1].TTS != L.TTS);
    QCOMPARE(shown[0], fixed(L.TTS, 5, 2));
    QCOMPARE(shown[1], fixed(L.SPO4an, 5, 2));
    QCOMPARE(shown[2], fixed(L.SNO3an, 5, 1));
    QCOMPARE(shown[3], fixed(L.PF, 5, 2));
    QCOMPARE(shown[4], fixed(L.VN, 6, 0));
    QCOMPARE(shown[5], fixed(L.VD, 6, 0));
    // Every case of the acid-capacity page as OK stores it.
    const int columnOf[kLoadCaseCount] = {1, 2, 4, 3, 5, 6, 7};
    int cases = 0;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        if (!hasBit(stored.L[k].Flags, FlagsBits::Aktiv)) continue;
        ++cases;
        const QString cell = QStringLiteral("gridKS[7,%1]=").arg(columnOf[k]) + aeration_page::Fixed(stored.L[k].SKSan, 5, 2);
        QVERIFY2(page26.contains(cell), qPrintable(cell));
    }
    QVERIFY(cases >= 5);

    // The pages of the stored record show the same, on every refresh.
    w.DlgData = stored;
    w.AIndex = 0;
    w.EnablePages();
    for (int again = 0; again < 2; ++again) {
        show(26);
        QCOMPARE(pageTexts(26), page26);
        show(10);
        QCOMPARE(pageTexts(10), page10);
        show(11);
        QCOMPARE(pageTexts(11), page11);
    }
    QVERIFY2(sameBytes(w.DlgData, stored), qPrintable(diffOffsets(w.DlgData, stored)));
}

void TestLoadCasePages::germanDecimalComma()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dlg().DlgData.L[2].SNH4zb = 45.27;
    dlg().DlgData.L[2].CCSBzb = 600.4;
    show(14);
    // The concentrations show one decimal or none, and the more they hold.
    QCOMPARE(find<TEditFloat>("edSNH4zb2")->text(), QStringLiteral("45,27"));
    QCOMPARE(find<TEditFloat>("edCCSBzb2")->text(), QStringLiteral("600,4"));
    dlg().DlgData.L[2].SNH4zb = 45;
    dlg().DlgData.L[2].CCSBzb = 600;
    show(14);
    QCOMPARE(find<TEditFloat>("edSNH4zb2")->text(), QStringLiteral("45,0"));
    QCOMPARE(find<TEditFloat>("edCCSBzb2")->text(), QStringLiteral("600"));
    show(11);
    QVERIFY(find<TVarFrame3>("VarVDV1")->Hinweis().contains(QLatin1Char(',')));
    show(9);
    QVERIFY(text("stTTS").contains(QLatin1Char(',')));
    QLocale::setDefault(QLocale::c());
}

void TestLoadCasePages::messageLinksReachTheFrames()
{
    TestDlg& w = dlg();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Page 15: the solids and denitrification frames of load case 2, on the page itself.
    show(15);
    w.AnchorClick(w.MsgBetriebL2, QStringLiteral("VDV"));
    QCOMPARE(w.ActivePageIndex(), 15);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<TVarFrameBase>("VarVDV2")->Edit));
    w.AnchorClick(w.MsgBetriebL2, QStringLiteral("TSZN"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<TVarFrameBase>("VarTSBB2")->Edit));
    // Page 13: the design denitrification share on page 7, its notebook on the denitrification sheet.
    show(13);
    w.AnchorClick(w.MsgBetriebL3, QStringLiteral("VDV"));
    QCOMPARE(w.ActivePageIndex(), 7);
    QCOMPARE(find<QStackedWidget>("nbNBilanz")->currentWidget(), find<QWidget>("npNitriDeni"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<TVarFrameBase>("VarVDV")->Edit));
    // Any page: the tank volume of page 9.
    w.AnchorClick(w.MsgNBilanz, QStringLiteral("VBB"));
    QCOMPARE(w.ActivePageIndex(), 9);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<TVarFrameBase>("VarVBB")->Edit));
    w.hide();
}

void TestLoadCasePages::pageshotWritesTheLoadCasePages()
{
    // The golden plant has all seven load cases active: pages 6 to 21 are written.
    QTemporaryDir tmp;
    const QString in = tmp.filePath(QStringLiteral("plant.qde"));
    const IoResult written = writeRecordFile(in.toStdString(), m_plant);
    QVERIFY2(written.ok, written.message.c_str());
    const QString out = qEnvironmentVariable("VELMORA_PAGESHOT_DIR", tmp.filePath(QStringLiteral("shots")));
    QProcess p;
    p.start(QStringLiteral(VELMORA_PAGESHOT), {in, out});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    const QHash<int, QStringList> expected = {
        {6, {"edQD", "edQT", "pcKF0", "edCCSBzb", "edSKSzb", "edBDCSBzb", "edKSzb", "edFC", "edFN", "edT", "edfRx"}},
        {7, {"nbNBilanz", "VarSorgNan_2", "VarSNH4an_2", "Var_SNO3an", "VarVDV", "VarExtC", "stKNZB2", "st_RF"}},
        {8, {"nbPElim1", "nbPElim", "Var_SPO4an_1", "VarVMB_2", "stCPzb_1", "stFM_1"}},
        {9, {"VarVBB", "VarVAS", "st_TTS", "stTTS", "stVN0", "stUes"}},
        {10, {"edQD1", "chkTransQ1", "chkTransC1", "chkTransBD1", "chkTransF1", "edCCSBzb1", "edBDPzb1", "edKSzb1",
              "edFC1", "edT1", "edfRx1", "MsgL1"}},
        {11, {"VarTSBB1", "chkRez1", "VarVDV1", "VarExtC1", "Var_SPO4an1", "stSNO3an1", "stVN1", "MsgBetriebL1"}},
        {12, {"edQD3", "chkTransC3", "edSNO3zb3", "edFN3"}},
        {13, {"VarTSBB3", "VarVDV3", "Var_SNO3an3", "VarExtC3", "Var_SPO4an3", "lb17SF", "st_RF3", "st_QKask3"}},
        {14, {"edQT2", "chkTransBD2", "edBDXTSzb2", "edFC2"}},
        {15, {"VarTSBB2", "VarVDV2", "stSNO3an_2", "lb16SF", "st_TT2"}},
        {16, {"edQD4", "chkTransBd4", "chkTransC4", "edCCSBZB4", "edSKSZB4", "edBDCSBZB4", "edKSZB4", "edT4"}},
        {17, {"VarVdV4", "Var_SNO3an4", "Label225", "st_tT4"}},
        {18, {"chkTransC5", "chkTransBd5", "edFZ", "edfRx5"}},
        {19, {"VarVDV5", "Label246", "st_Qkask5"}},
        {20, {"chkTransF6", "chkTransBd6", "edFC6", "edFN6", "edCPZB6"}},
        {21, {"VarVDV6", "Var_SNO3an6", "VarVBBakt", "Label274", "stVD6", "MsgBetriebL6"}},
    };
    for (int k = 6; k <= 21; ++k) {
        const QString base = QStringLiteral("%1/page-%2").arg(out).arg(k, 2, 10, QLatin1Char('0'));
        QVERIFY2(QFileInfo(base + QStringLiteral(".png")).size() > 0, qPrintable(base));
        QFile f(base + QStringLiteral(".json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(o[QStringLiteral("tag")].toInt(), k);
        QCOMPARE(o[QStringLiteral("loadCase")].toInt(), int(pageLoadCase(k)));
        QStringList names;
        for (const QJsonValue& c : o[QStringLiteral("controls")].toArray()) {
            const QJsonObject control = c.toObject();
            names << control[QStringLiteral("name")].toString();
            const QString text = control[QStringLiteral("text")].toString();
            QVERIFY2(!text.contains(QLatin1String("INF")) && !text.contains(QLatin1String("NAN")), qPrintable(text));
        }
        for (const QString& name : expected[k]) QVERIFY2(names.contains(name), qPrintable(QStringLiteral("%1 %2").arg(k).arg(name)));
    }
}

void TestLoadCasePages::confirmingWithoutTypingKeepsTheTakeOver()
{
    TData& d = dlg().DlgData;
    d.L[0].CCSBzb = 640.4;
    d.L[3].Flags = static_cast<std::uint16_t>((d.L[3].Flags | FlagsBits::Aktiv) & ~FlagsBits::TransC);
    d.L[3].CCSBzb = 600;
    dlg().EnablePages();
    showWindow();
    show(12);
    TEditFloat* cod = find<TEditFloat>("edCCSBzb3");
    auto* transC = find<QCheckBox>("chkTransC3");
    cod->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cod->hasFocus());

    // Tick "übernehmen" (the box takes no focus: the cursor stays in the
    // edit), then "Weiter" and back with "Zurück": the tick survives.
    QTest::mouseClick(transC, Qt::LeftButton);
    QVERIFY(cod->hasFocus());
    QCOMPARE(cod->text(), QStringLiteral("640.4"));
    QTest::mouseClick(dlg().BtnNext, Qt::LeftButton);
    QVERIFY(dlg().ActivePageIndex() != 12);
    QTest::mouseClick(dlg().BtnPrevious, Qt::LeftButton);
    QCOMPARE(dlg().ActivePageIndex(), 12);
    QVERIFY(hasBit(d.L[3].Flags, FlagsBits::TransC));
    QVERIFY(transC->isChecked());

    // Tabbing through the edit keeps the stored value and the flag.
    cod->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cod->hasFocus());
    QTest::keyClick(cod, Qt::Key_Tab);
    QVERIFY(!cod->hasFocus());
    QCOMPARE(d.L[3].CCSBzb, 640.4);
    QVERIFY(hasBit(d.L[3].Flags, FlagsBits::TransC));

    // A typed value is stored and ends the take-over.
    typeInto(cod, QStringLiteral("641"));
    QCOMPARE(d.L[3].CCSBzb, 641.0);
    QVERIFY(!hasBit(d.L[3].Flags, FlagsBits::TransC));
    QVERIFY(!transC->isChecked());
}

// Walking through every input of the design pages with Tab and pressing OK
// leaves the calculation as it was: not changed, not recalculated.
void TestLoadCasePages::tabbingThroughThePagesChangesNothing()
{
    TestDlg& w = dlg();
    w.Data().L[0].CCSBzb = 640.4;  // a decimal the inflow page's format has none for
    w.Data().L[0].fRx = 0.123456789012345678;  // more digits than an edit shows
    w.Data().A.Ta = 20.123;  // more decimals than the blower page's format has
    w.Data().A.rF = 55.555;
    const TData before = calculatedRecord();
    int visited = 0;
    w.onShow = [&](TestDlg& shown) {
        showWindow();
        visitEveryInput(shown, [&](TEditFloat* e) {
            e->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e, Qt::Key_Tab);
            ++visited;
        });
        return shown.PressOK();
    };
    QVERIFY(w.Execute(mcEdit, TModuleParam(QString()), 7, 1));
    w.hide();
    QCOMPARE_GT(visited, 25);
    QVERIFY2(!w.DataChanges, qPrintable(diffOffsets(w.Data(), before)));
    QVERIFY2(sameBytes(w.Data(), before), qPrintable(diffOffsets(w.Data(), before)));
}

// Pasting into each input the text it shows, then "Weiter" and "Zurück" on
// every page, stores nothing, refuses nothing and leaves the record as it was.
void TestLoadCasePages::pastingTheShownTextAndTurningPagesChangesNothing()
{
    TestDlg& w = dlg();
    w.Data().L[0].CCSBzb = 640.4;
    w.Data().L[0].fRx = 0.123456789012345678;
    const TData before = calculatedRecord();
    int pasted = 0;
    QStringList hints;
    w.onShow = [&](TestDlg& shown) {
        showWindow();
        const auto paste = [&](TEditFloat* e) {
            if (e->text().isEmpty()) return;
            const QString hint = e->LastHint();
            e->setFocus(Qt::TabFocusReason);
            QGuiApplication::clipboard()->setText(e->text());
            e->selectAll();
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Tab);
            if (e->LastHint() != hint) hints << e->objectName() + QStringLiteral(": ") + e->LastHint();
            ++pasted;
        };
        const auto nextAndBack = [&] {
            if (shown.DlgNext->isEnabled()) {
                QTest::mouseClick(shown.BtnNext, Qt::LeftButton);
                QTest::mouseClick(shown.BtnPrevious, Qt::LeftButton);
            }
        };
        visitEveryInput(shown, paste, nextAndBack);
        return shown.PressOK();
    };
    QVERIFY(w.Execute(mcEdit, TModuleParam(QString()), 7, 1));
    w.hide();
    QCOMPARE_GT(pasted, 25);
    QVERIFY2(hints.isEmpty(), qPrintable(hints.join(QLatin1Char('\n'))));
    QVERIFY2(!w.DataChanges, qPrintable(diffOffsets(w.Data(), before)));
    QVERIFY2(sameBytes(w.Data(), before), qPrintable(diffOffsets(w.Data(), before)));
}

// "Phosphorelimination" and "Volumen" (pages 9 and 10 as the caption counts)
// hold one input each: Tab confirms what was typed, also on the first, where
// the cursor has nowhere else to go (on the second the message box takes it).
void TestLoadCasePages::tabConfirmsOnASingleInputPage()
{
    showWindow();
    for (int k : {8, 9}) {
        show(k);
        const QList<TEditFloat*> inputs = inputsOf(k);
        QCOMPARE(inputs.size(), 1);
        TEditFloat* e = inputs.first();
        const NumRow* row = numberRowOf(e);
        QVERIFY(row);
        e->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(e->hasFocus());
        e->selectAll();
        QTest::keyClicks(e, "12");
        QTest::keyClick(e, Qt::Key_Tab);
        if (k == 8) QVERIFY(e->hasFocus());
        const double stored = row->field.get(dlg().DlgData, dlg().AIndex);
        QCOMPARE(row->percent ? stored * 100 : stored, 12.0);
    }
}

QTEST_MAIN(TestLoadCasePages)
#include "tst_load_case_pages.moc"
