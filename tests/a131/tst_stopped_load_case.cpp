// A load case whose calculation stops: the load-case pages, the grids of the
// oxygen and acid-capacity pages, the reports and the message page show "-"
// for what was not calculated and name the stop, whatever the inputs before
// were; the saved record reads back the same, and a real inflow afterwards
// gives the record of a fresh calculation.  And the value grids never show
// part of a number, and the transfer grid takes finite numbers only.

#include "a131/aeration_pages.h"
#include "a131/design_dialog.h"
#include "core/calculation.h"
#include "core/load_case_stop.h"
#include "core/data_module.h"
#include "core/number_format.h"
#include "core/table_store.h"
#include "core/topic_messages.h"
#include "report/report.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "shell/grid_delegate.h"
#include "shell/html_label.h"
#include "shell/main_form.h"
#include "shell/value_label.h"
#include "shell/var_frame.h"
#include "tests/a131/design_dialog_double.h"
#include "tests/a131/dialog_fixture.h"
#include "tests/core/plant_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cmath>

using namespace velmora;

namespace {

using testing::TestDlg;
using testing::diffOffsets;

const QString kSource = QStringLiteral(VELMORA_SOURCE_DIR);

// Types text into an edit as the user does and confirms it with Enter.
void typeInto(TEditFloat* e, const QString& text)
{
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// One input of a load-case page.
struct Input {
    int page;
    QString edit;
    QString text;
};

// The pages of the design dialog that show results of load cases.
const int kResultPages[] = {7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26};

// Everything page shows, once it is shown.
QStringList pageTexts(TestDlg& d, int page)
{
    d.Show(page);
    return velmora::testing::shownTexts(d.Page(page));
}

// A number of at least 16 digits: what an inflow of 1e23 leaves behind.
const QRegularExpression kHugeNumber(QStringLiteral("\\d[\\d.,]{15,}"));

// The three standard templates rendered from a module's views for load case k.
QString render(TDataModul& m, const QString& name, int k)
{
    const std::string folder = (kSource + QStringLiteral("/templates/DE/")).toStdString();
    MemTable dG(kSelectedBlowersTable, selectedBlowerFields());
    TReport report;
    report.SetTables({&dG, &m.dX, &m.dP, &m.dL, &m.d});
    report.Init(folder + "VarNames.tra");
    report.SetNumberFormat(NumberFormat::german());
    report.SetDefaultIndex(static_cast<std::uint8_t>(k));
    std::string out;
    const std::string file = folder + name.toStdString();
    report.Execute(TReport::ReadTemplateFile(file), out, file);
    return QString::fromStdString(out);
}

}  // namespace

class TestStoppedLoadCase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stopShowsNoEarlierNumber_data();
    void stopShowsNoEarlierNumber();
    void gridShowsNumbersWholeOrMarked();
    void transferGridTakesFiniteNumbersOnly();
    void refusedCellIsInEditAfterTheMessageBox();
    void designCaseWithoutSludgeAgeStopsEveryCase();
    void noTankNamesTheDesignSludgeAge();
    void aerationCasesOutsideTheScopeNameNoStop();

private:
    // A dialog on the calculated test plant.
    std::unique_ptr<TestDlg> newDialog()
    {
        auto d = testing::makeDialog();
        d->Data() = m_plant;
        d->DlgData = m_plant;
        d->AIndex = 0;
        d->EnablePages();
        d->resize(900, 640);
        return d;
    }
    // Types the inputs in order, visiting the result pages after each, as a
    // user who looks at the results would.
    void enter(TestDlg& d, const QList<Input>& inputs)
    {
        for (const Input& in : inputs) {
            d.Show(in.page);
            typeInto(d.findChild<TEditFloat*>(in.edit), in.text);
            for (int p : kResultPages)
                if (d.IsPageEnabled(p)) d.Show(p);
        }
    }
    // What every result page shows.
    QMap<int, QStringList> allPages(TestDlg& d)
    {
        QMap<int, QStringList> pages;
        for (int p : kResultPages)
            if (d.IsPageEnabled(p)) pages[p] = pageTexts(d, p);
        return pages;
    }
    // The working copy confirmed as OK does it, saved and read back.
    void confirmAndReopen(TestDlg& d, const QString& file, TDataModul& reopened)
    {
        // The user's inputs are those of the working copy.
        const TData working = d.DlgData;
        d.onShow = [working](TestDlg& w) {
            w.DlgData = working;
            w.DlgOKExecute();
            return w.result();
        };
        QVERIFY(d.Execute(mcEdit, TModuleParam(QString()), 1, 7));
        QVERIFY(writeRecordFile(QFile::encodeName(file).toStdString(), d.Data()));
        reopened.TemplPath = (kSource + QStringLiteral("/templates/DE/")).toStdString();
        QVERIFY(reopened.ReadData(QFile::encodeName(file).toStdString()));
    }

    TData m_plant;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStoppedLoadCase::initTestCase()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LangCode = QStringLiteral("DEU");
    m_plant = testing::makePlant();
    CalculateAll(m_plant);
    QVERIFY(testing::makeTemplateFolder(m_dir));
}

void TestStoppedLoadCase::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
    m_dir.reset();
}

void TestStoppedLoadCase::stopShowsNoEarlierNumber_data()
{
    QTest::addColumn<int>("loadCase");
    QTest::addColumn<int>("inflowPage");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("stopping");  // the input that stops the case
    QTest::addColumn<QString>("real");      // a real input again
    QTest::addColumn<bool>("hugeInput");    // the stopping input is itself a huge number the page echoes
    QTest::addColumn<QStringList>("dashed");  // "page/label" of results not calculated
    // Each input reaches the stop once directly and once after an input
    // whose results are far from anything the stop may leave.
    QTest::newRow("mean oxygen case, huge inflow then none") << 4 << 16 << "edQD4" << "0" << "10000" << false
        << QStringList{"17/stTTS4", "17/stSF4", "22/gridOV[5,5]", "23/gridOC[4,2]", "26/gridKS[7,5]"};
    QTest::newRow("special process case, no inflow") << 3 << 12 << "edQD3" << "0" << "9000" << false
        << QStringList{"13/stTTS3", "13/stSNO3an3", "22/gridOV[4,3]", "26/gridKS[7,3]"};
    QTest::newRow("design case, inflow phosphorus 1e307")
        << 0 << 6 << "edCPzb" << "1" + QString(307, QLatin1Char('0')) << "9" << true
        << QStringList{"9/stTTS", "9/stUes", "22/gridOV[1,1]", "26/gridKS[6,1]", "26/gridKS[7,1]"};
    QTest::newRow("design case, no inflow") << 0 << 6 << "edQD" << "0" << "12000" << false
        << QStringList{"9/stTTS", "9/stUes", "7/stNN2", "22/gridOV[4,1]", "26/gridKS[7,1]"};
}

void TestStoppedLoadCase::stopShowsNoEarlierNumber()
{
    QFETCH(int, loadCase);
    QFETCH(int, inflowPage);
    QFETCH(QString, edit);
    QFETCH(QString, stopping);
    QFETCH(QString, real);
    QFETCH(bool, hugeInput);
    QFETCH(QStringList, dashed);
    const QString huge = QStringLiteral("100000000000000000000000");

    // Two users reach the same inputs: one after a huge inflow, one at once.
    auto afterHuge = newDialog();
    auto direct = newDialog();
    enter(*afterHuge, {{inflowPage, edit, huge}, {inflowPage, edit, stopping}});
    enter(*direct, {{inflowPage, edit, stopping}});

    // Every page shows the same, holds no number of the huge inflow, shows
    // "-" for what was not calculated and names the stop.
    const QMap<int, QStringList> a = allPages(*afterHuge);
    const QMap<int, QStringList> b = allPages(*direct);
    QVERIFY(a.size() >= 15);
    bool dashedAny = false, named = false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QStringList& texts = it.value();
        const QStringList& other = b.value(it.key());
        QCOMPARE(texts.size(), other.size());
        for (int i = 0; i < texts.size(); ++i) {
            QVERIFY2(texts[i] == other[i], qPrintable(QStringLiteral("page %1: %2 | %3")
                                                         .arg(it.key()).arg(texts[i], other[i])));
            QVERIFY2(hugeInput || !kHugeNumber.match(texts[i]).hasMatch(),
                     qPrintable(QStringLiteral("page %1: %2").arg(it.key()).arg(texts[i])));
            if (texts[i].endsWith(QLatin1String("=-"))) dashedAny = true;
            if (texts[i].contains(QLatin1String("abgebrochen"))) named = true;
        }
    }
    QVERIFY(dashedAny);
    QVERIFY(named);
    for (const QString& control : dashed) {
        const int page = control.section(QLatin1Char('/'), 0, 0).toInt();
        const QString name = control.section(QLatin1Char('/'), 1);
        QVERIFY2(a.value(page).contains(name + QStringLiteral("=-")), qPrintable(control));
    }
    // The required volume of the design case follows the phosphorus steps:
    // a stop there leaves no minimum to announce or to colour the volume by.
    afterHuge->Show(9);
    auto* volume = afterHuge->findChild<TVarFrame3*>(QStringLiteral("VarVBB"));
    QVERIFY(volume);
    if (hugeInput) QVERIFY(!IsCalculated(afterHuge->DlgData.F._VBB));
    if (!IsCalculated(afterHuge->DlgData.F._VBB)) {
        QString hint = volume->Hinweis();
        hint.remove(QStringLiteral("<sup>3</sup>"));
        QVERIFY2(!hint.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(hint));
        QCOMPARE(volume->Edit->Color(), volume->Edit->StdColor());
    }

    // OK, saved and read back: both records are the same, and what the
    // reports and the message page make of them holds no huge number.
    TDataModul savedA, savedB;
    confirmAndReopen(*afterHuge, m_dir->filePath(QStringLiteral("a.qde")), savedA);
    confirmAndReopen(*direct, m_dir->filePath(QStringLiteral("b.qde")), savedB);
    QVERIFY2(sameBytes(savedA.Data, savedB.Data), qPrintable(diffOffsets(savedA.Data, savedB.Data)));
    // The stopped record for pictures of its pages (tools/pageshot), when asked for.
    if (const QString shots = qEnvironmentVariable("VELMORA_SHOT_DIR"); !shots.isEmpty())
        QFile::copy(m_dir->filePath(QStringLiteral("a.qde")),
                    shots + QStringLiteral("/stop-%1.qde").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QVERIFY2(sameBytes(savedA.Data, afterHuge->Data()), qPrintable(diffOffsets(savedA.Data, afterHuge->Data())));
    for (const QString& name : {QStringLiteral("Standard.qst"), QStringLiteral("Standard.qpt"),
                                QStringLiteral("Standard.qxt")}) {
        const QString shown = render(savedA, name, loadCase);
        QVERIFY2(hugeInput || !kHugeNumber.match(shown).hasMatch(),
                 qPrintable(name + QStringLiteral(": ") + kHugeNumber.match(shown).captured()));
        static const QRegularExpression noNumber(QStringLiteral("\\b(nan|inf)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!noNumber.match(shown).hasMatch(), qPrintable(name));
        // The results of the case from its stop on are "-".
        static const QRegularExpression dash(QStringLiteral(">\\s*-\\s*<"));
        QVERIFY2(dash.match(shown).hasMatch(), qPrintable(name));
        QCOMPARE(shown, render(savedB, name, loadCase));
    }
    int stopLines = 0;
    for (const QString& keys : TMainForm::MessageGroupKeys()) {
        std::vector<std::string> lines;
        CheckTopics(keys.toStdString(), savedA.Data, loadCase, NumberFormat::german(), lines);
        for (const std::string& line : lines) {
            QVERIFY2(hugeInput || !kHugeNumber.match(QString::fromStdString(line)).hasMatch(), line.c_str());
            if (line.find("abgebrochen") != std::string::npos) ++stopLines;
        }
    }
    // The message page names the stop once; the minimum-demand case, which
    // reads the mean-demand case, names that it could not.
    const bool minimumReads = loadCase == LoadCase::MittlSauerstoff &&
                              hasBit(savedA.Data.L[LoadCase::MinSauerstoff].Flags, FlagsBits::Aktiv) &&
                              savedA.Data.L[LoadCase::MinSauerstoff].fZ == 1;
    QCOMPARE(stopLines, minimumReads ? 2 : 1);
    if (minimumReads) {
        const std::string minimum =
            LoadCaseStopText(savedA.Data, LoadCase::MinSauerstoff, LastLoadCaseRun(savedA.Data, LoadCase::MinSauerstoff));
        QVERIFY2(minimum.find("Sauerstoffbedarf des Lastfalls Mittl.Sauerstoffbedarf nicht berechnet") !=
                     std::string::npos,
                 minimum.c_str());
    }

    // A real input again gives the record of a calculation that never saw
    // the stop.
    enter(*afterHuge, {{inflowPage, edit, real}});
    enter(*direct, {{inflowPage, edit, real}});
    auto fresh = newDialog();
    enter(*fresh, {{inflowPage, edit, real}});
    TDataModul realA, realFresh;
    confirmAndReopen(*afterHuge, m_dir->filePath(QStringLiteral("c.qde")), realA);
    confirmAndReopen(*fresh, m_dir->filePath(QStringLiteral("d.qde")), realFresh);
    QVERIFY2(sameBytes(realA.Data, realFresh.Data), qPrintable(diffOffsets(realA.Data, realFresh.Data)));
    QVERIFY(std::isfinite(realA.Data.L[loadCase].OVh));
}

void TestStoppedLoadCase::gridShowsNumbersWholeOrMarked()
{
    auto d = newDialog();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    d->Show(23);
    QTableWidget* g = d->Aeration->gridOC;
    struct Case {
        QString text;
        bool fits;
    };
    // The case columns widen for a long number as far as the page allows.
    const Case cases[] = {{QStringLiteral("0,60"), true},
                          {QStringLiteral("1013"), true},
                          {QStringLiteral("995400000123,5"), true},
                          {QStringLiteral("-15245999999999996300000000"), false}};
    for (const Case& c : cases) {
        g->item(4, 2)->setText(c.text);
        const QString shown = TGridDelegate::ShownText(g, g->model()->index(4, 2));
        if (c.fits) {
            QCOMPARE(shown, c.text);
        } else {
            // Marked, never a part of the number.
            QVERIFY2(!shown.isEmpty() && shown == QString(shown.size(), QLatin1Char('#')), qPrintable(shown));
        }
        // What is drawn fits the cell.
        QVERIFY(g->fontMetrics().horizontalAdvance(shown) <= g->columnWidth(2));
    }
    // Texts that are no number are drawn as they are.
    g->item(1, 6)->setText(QStringLiteral("Richtwert f. kommunales Abwasser: 0,5..0,7"));
    QCOMPARE(TGridDelegate::ShownText(g, g->model()->index(1, 6)),
             QStringLiteral("Richtwert f. kommunales Abwasser: 0,5..0,7"));
    // A value label too narrow for its number marks it as the grids do,
    // and shows a number that fits whole.
    for (const double phosphorus : {1e308, 9.0}) {
        d->DlgData.L[0].CPzb = phosphorus;
        d->Show(8);
        const auto labels = d->Page(8)->findChildren<TValueLabel*>(QRegularExpression(QStringLiteral("^stCPzb")));
        int seen = 0;
        for (TValueLabel* l : labels) {
            if (!l->isVisibleTo(d->Page(8))) continue;
            ++seen;
            const QString shown = l->ShownText();
            if (phosphorus > 1e300) {
                QVERIFY2(!shown.isEmpty() && shown == QString(shown.size(), QLatin1Char('#')), qPrintable(shown));
                QVERIFY(l->width() < l->fontMetrics().horizontalAdvance(l->text()));
            } else {
                QCOMPARE(shown.trimmed(), QStringLiteral("9,00"));
            }
        }
        QCOMPARE(seen, 1);
    }
    // The other value grids draw through the same delegate.
    for (QTableWidget* grid : {d->Aeration->gridOV, d->Aeration->gridKS, d->Aeration->DBGrid2})
        QVERIFY(qobject_cast<TGridDelegate*>(grid->itemDelegate()));
}

void TestStoppedLoadCase::transferGridTakesFiniteNumbersOnly()
{
    auto d = newDialog();
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->Show(23);
    QTableWidget* g = d->Aeration->gridOC;
    const QString before = g->item(1, 2)->text();
    const QStringList refused = {QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("1.000,5"),
                                 QStringLiteral("1e400")};
    g->setFocus();
    g->setCurrentCell(1, 2);
    g->editItem(g->item(1, 2));
    for (const bool paste : {false, true}) {
        for (const QString& text : refused) {
            const TData kept = d->DlgData;
            const int messages = d->messages.size();
            // The cell is in edit: first opened, then again after each refusal.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            if (paste) {
                QApplication::clipboard()->setText(text);
                QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(editor, text);
            }
            QCOMPARE(editor->text(), text);
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits an edit after the editor has seen the key.
            QCoreApplication::processEvents();
            QVERIFY2(sameBytes(kept, d->DlgData), qPrintable(text));
            QCOMPARE(g->item(1, 2)->text(), before);
            QCOMPARE(d->messages.size(), messages + 1);
            QCOMPARE(d->messages.last(), QStringLiteral("\"%1\" ist kein gültiger Zahlenwert.").arg(text));
            // Back in edit with the refused text selected, for the user to correct.
            QTRY_VERIFY2(g->indexWidget(g->model()->index(1, 2)), qPrintable(text));
            auto* again = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(1, 2)));
            QVERIFY(again);
            QCOMPARE(QApplication::focusWidget(), again);
            QCOMPARE(again->text(), text);
            QCOMPARE(again->selectedText(), text);
        }
    }
    // A number is taken, typed over the selected refused text.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("0,55"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(d->DlgData.L[4].Alpha, 0.55);
    QCOMPARE(g->item(1, 2)->text(), QStringLiteral("0,55"));
    QCOMPARE(g->indexWidget(g->model()->index(1, 2)), static_cast<QWidget*>(nullptr));

    // The "-" of an inactive case opens no editor; a cell confirmed as it
    // was stores nothing and says nothing.
    d->DlgData.L[6].Flags &= ~FlagsBits::Aktiv;
    d->Show(23);
    QCOMPARE(g->item(1, 4)->text(), QStringLiteral("-"));
    g->setFocus();
    g->setCurrentCell(1, 4);
    g->editItem(g->item(1, 4));
    QCOMPARE(g->indexWidget(g->model()->index(1, 4)), static_cast<QWidget*>(nullptr));
    d->DlgData.L[4].Alpha = 0.6049;  // shown rounded: "0,60"
    d->Show(23);
    const int messages = d->messages.size();
    for (const int column : {2}) {
        const TData kept = d->DlgData;
        g->setFocus();
        g->setCurrentCell(1, column);
        g->editItem(g->item(1, column));
        auto* unchanged = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(unchanged);
        QTest::keyClick(unchanged, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(sameBytes(kept, d->DlgData));
        QCOMPARE(d->messages.size(), messages);
        QCOMPARE(g->indexWidget(g->model()->index(1, column)), static_cast<QWidget*>(nullptr));
    }
    QCOMPARE(d->DlgData.L[4].Alpha, 0.6049);
}

// The dialog as the user has it: a refused cell raises the message box.
class BoxDlg : public TestDlg {
public:
    using TestDlg::TestDlg;

protected:
    void ShowMessage(const QString& text) override
    {
        messages << text;
        TA131Dlg::ShowMessage(text);
    }
};

void TestStoppedLoadCase::refusedCellIsInEditAfterTheMessageBox()
{
    auto d = testing::makeDialog<BoxDlg>();
    d->Data() = m_plant;
    d->DlgData = m_plant;
    d->EnablePages();
    d->resize(900, 640);
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->Show(23);
    QTableWidget* g = d->Aeration->gridOC;
    g->setFocus();
    g->setCurrentCell(2, 1);
    g->editItem(g->item(2, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2,5 mg"));
    // The user reads the box and closes it.
    bool boxShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxShown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->accept();
        }
    });
    closer.start(20);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(boxShown);
    QTRY_VERIFY(g->indexWidget(g->model()->index(2, 1)));
    auto* again = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(2, 1)));
    QVERIFY(again);
    // The focus of the dialog, once the window manager gives it back.
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(again));
    QCOMPARE(again->selectedText(), QStringLiteral("2,5 mg"));
    QCOMPARE(d->messages, QStringList{QStringLiteral("\"2,5 mg\" ist kein gültiger Zahlenwert.")});
    // Typed over, the number is taken.
    QTest::keyClicks(again, QStringLiteral("2,5"));
    QTest::keyClick(again, Qt::Key_Return);
    QTRY_COMPARE(d->DlgData.L[2].cx, 2.5);
    closer.stop();
    QCOMPARE(d->messages.size(), 1);
}

void TestStoppedLoadCase::aerationCasesOutsideTheScopeNameNoStop()
{
    // The aeration is not part of the design; the mean-demand, minimum-demand
    // and special aeration cases are active without inflow, as is the
    // special process case.  Only the process case is in use: its stop is
    // named, the others' are not, on the pages and on the message page.
    auto d = newDialog();
    TData& w = d->DlgData;
    w.F.Modus = static_cast<std::uint8_t>(w.F.Modus & ~ModusBits::BL);
    for (int k = LoadCase::SonderProzess; k < kLoadCaseCount; ++k) {
        w.L[k].Flags |= FlagsBits::Aktiv;
        w.L[k].QD = 0;
    }
    d->EnablePages();
    for (int page : {17, 19, 21, 23, 24, 25}) QVERIFY2(!d->IsPageEnabled(page), qPrintable(QString::number(page)));
    const auto stopNamed = [&w](const QString& text, int k) {
        return text.contains(QStringLiteral("Lastfall ") + QString::fromStdString(w.L[k].Bezeichn.get()) +
                             QStringLiteral(": Berechnung bei"));
    };
    for (int page : {13, 22, 26}) {
        QVERIFY(d->IsPageEnabled(page));
        const QString shown = pageTexts(*d, page).join(QLatin1Char('\n'));
        QVERIFY2(stopNamed(shown, LoadCase::SonderProzess), qPrintable(QString::number(page)));
        for (int k = LoadCase::MittlSauerstoff; k < kLoadCaseCount; ++k)
            QVERIFY2(!stopNamed(shown, k), qPrintable(QStringLiteral("page %1, case %2").arg(page).arg(k)));
    }
    // The message page of the confirmed record.
    TDataModul saved;
    confirmAndReopen(*d, m_dir->filePath(QStringLiteral("scope.qde")), saved);
    QStringList stops;
    for (const QString& keys : TMainForm::MessageGroupKeys()) {
        std::vector<std::string> lines;
        CheckTopics(keys.toStdString(), saved.Data, 0, NumberFormat::german(), lines);
        for (const std::string& line : lines)
            if (line.find("abgebrochen") != std::string::npos) stops << QString::fromStdString(line);
    }
    QCOMPARE(stops.size(), 1);
    QVERIFY2(stopNamed(stops.first(), LoadCase::SonderProzess), qPrintable(stops.first()));
}

QTEST_MAIN(TestStoppedLoadCase)
void TestStoppedLoadCase::designCaseWithoutSludgeAgeStopsEveryCase()
{
    // No tank yet and a growth rate of 0: the design case has no sludge age,
    // and no other case can start from one.  Every page, the result page and
    // the reports show "-" and name the stop of every case; none shows a
    // sludge age of 0 or a demand computed from it.
    const TData plant = m_plant;
    m_plant.F.VBB = 0;
    m_plant.P.MUEamax = 0;
    CalculateAll(m_plant);
    auto d = newDialog();
    m_plant = plant;
    const TData& w = d->DlgData;
    for (int p = 11; p <= 22; ++p) {
        if (!d->IsPageEnabled(p)) continue;
        const QStringList texts = pageTexts(*d, p);
        for (const QString& t : texts) {
            if (t.startsWith(QStringLiteral("stTTS")) || t.startsWith(QStringLiteral("stSF")))
                QVERIFY2(t.endsWith(QStringLiteral("=-")), qPrintable(QString::number(p) + QLatin1Char(' ') + t));
            QVERIFY2(!t.contains(QStringLiteral("0,0 d")), qPrintable(t));
        }
        if (p % 2 == 1 && p < 22)
            QVERIFY2(texts.join(QLatin1Char('\n')).contains(QStringLiteral("abgebrochen")), qPrintable(QString::number(p)));
    }
    for (int k = 1; k < kLoadCaseCount; ++k) {
        QVERIFY2(std::isnan(w.L[k].TTS) && std::isnan(w.L[k].OVh), qPrintable(QString::number(k)));
        QCOMPARE(LastLoadCaseRun(w, k).Lack, LoadCaseLack::DesignSludgeAge);
    }

    TDataModul reopened;
    confirmAndReopen(*d, m_dir->filePath(QStringLiteral("nosludgeage.qde")), reopened);
    const TData& r = reopened.Data;
    QCOMPARE(LastLoadCaseRun(r, 0).StopStep, CalcStep::RequiredSludgeAge);
    for (const QString& name : {QStringLiteral("Standard.qst"), QStringLiteral("Standard.qpt"),
                                QStringLiteral("Standard.qxt")}) {
        const QString shown = render(reopened, name, 0);
        for (int k = 0; k < kLoadCaseCount; ++k) {
            if (!LoadCaseInUse(r, k)) continue;
            const QString stop = QString::fromStdString(LoadCaseStopText(r, k, LastLoadCaseRun(r, k)));
            QVERIFY(!stop.isEmpty());
            QVERIFY2(shown.contains(stop.toHtmlEscaped()) || shown.contains(stop), qPrintable(name + QLatin1Char(' ') + stop));
        }
        static const QRegularExpression noNumber(QStringLiteral("\\b(nan|inf)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!noNumber.match(shown).hasMatch(), qPrintable(name + QStringLiteral(": ") + noNumber.match(shown).captured()));
    }
    // The message page names each case in use once.
    std::vector<std::string> lines;
    CheckTopics("AB", r, 0, NumberFormat::german(), lines);
    int inUse = 0;
    for (int k = 0; k < kLoadCaseCount; ++k) inUse += LoadCaseInUse(r, k) ? 1 : 0;
    QCOMPARE(static_cast<int>(lines.size()), inUse);
}

// Without a tank (volume 0) every load case runs at the design sludge age:
// the design volume page and the process pages say so at the sludge age,
// the process factor and the sludge production, the reports at their rows.
// With a tank the pages keep their captions.
void TestStoppedLoadCase::noTankNamesTheDesignSludgeAge()
{
    const TData plant = m_plant;
    for (const bool tank : {false, true}) {
        if (!tank) m_plant.F.VBB = 0;
        CalculateAll(m_plant);
        auto d = newDialog();
        m_plant = plant;
        const QString why = QStringLiteral(" (kein Becken angegeben)");
        const auto caption = [&](const char* name) {
            auto* l = d->findChild<QLabel*>(QString::fromLatin1(name));
            return l ? l->text() : QStringLiteral("(kein Feld %1)").arg(QString::fromLatin1(name));
        };
        d->Show(9);
        QCOMPARE(caption("lbTTS"), tank ? QStringLiteral("Vorhandenes Schlammalter")
                                        : QStringLiteral("Bemessungsschlammalter") + why);
        QCOMPARE(caption("lbSF"), tank ? QStringLiteral("Vorhandener Prozessfaktor")
                                       : QStringLiteral("Prozessfaktor bei Bemessungsschlammalter") + why);
        QCOMPARE(caption("lbUes").trimmed(), tank ? QStringLiteral("Schlammproduktion")
                                                  : QStringLiteral("Schlammproduktion bei Bemessungsschlammalter") + why);
        if (!tank) QCOMPARE(d->findChild<QLabel*>(QStringLiteral("stTTS"))->text().trimmed(),
                            d->findChild<QLabel*>(QStringLiteral("st_TTS"))->text().trimmed());
        d->Show(11);
        QCOMPARE(caption("lbTTS1"), tank ? QStringLiteral("Vorhandenes Schlammalter")
                                         : QStringLiteral("Bemessungsschlammalter") + why);
        QCOMPARE(caption("lbSF1"), tank ? QStringLiteral("Vorhandener Prozessfaktor")
                                        : QStringLiteral("Prozessfaktor bei Bemessungsschlammalter") + why);
        TDataModul reopened;
        confirmAndReopen(*d, m_dir->filePath(QStringLiteral("notank.qde")), reopened);
        const QString print = render(reopened, QStringLiteral("Standard.qpt"), 0);
        QCOMPARE(print.contains(QStringLiteral("Prozessfaktor PF bei Bemessungsschlammalter") + why), !tank);
        QCOMPARE(print.contains(QStringLiteral("vom Becken erreichter Prozessfaktor PF")), tank);
    }
}

#include "tst_stopped_load_case.moc"
