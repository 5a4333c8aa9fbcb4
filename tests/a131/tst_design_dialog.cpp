// TA131Dlg: creation, the module commands, the page machinery, the message
// panels and their links, the notes memo with dropped files and links.

#include "a131/design_dialog.h"
#include "tests/a131/design_dialog_double.h"
#include "tests/a131/dialog_fixture.h"
#include "a131/load_case_blocks.h"
#include "a131/notes_memo.h"
#include "core/calculation.h"
#include "tests/core/german_message.h"
#include "tests/core/io_check.h"
#include "core/rtf_notes.h"
#include "core/table_store.h"
#include "core/topic_messages.h"
#include "shell/folders.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"
#include "tests/core/plant_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

#include <sqlite3.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace velmora;

namespace {

using testing::TestDlg;
using testing::diffOffsets;

// Converts the message lines that CheckTopic fills into a QStringList in the same order, so they
// can be compared directly with what the dialog's panels and the topic command return; an empty
// vector gives an empty list.
QStringList toQt(const std::vector<std::string>& v)
{
    QStringList l;
    for (const auto& s : v) l << QString::fromStdString(s);
    return l;
}

// Opens the table, appends one record and sets seventeen fields, as many as the creation test
// expects dG to have. Only ID, maker, type and Q vary between calls; the rest are fixed values.
// The tests call it repeatedly on one table and expect the records to add up, e.g. two calls give
// a record count of 2.
void addBlower(MemTable& t, std::int64_t id, const char* maker, const char* type, double q)
{
    t.open();
    t.append();
    t.set("ID", id);
    t.set("Hersteller", std::string(maker));
    t.set("Typ", std::string(type));
    t.set("Spez", std::string("DN 150"));
    t.set("GrpCode", std::int64_t{1});
    t.set("nmin", std::int64_t{1500});
    t.set("nmax", std::int64_t{4200});
    t.set("n", std::int64_t{3900});
    t.set("pmin", std::int64_t{300});
    t.set("pmax", std::int64_t{900});
    t.set("pv", std::int64_t{37});
    t.set("Q", q);
    t.set("DefCode", std::int64_t{2});
    t.set("QLV", 1234.5);
    t.set("PkV", 28.25);
    t.set("EtaMot", 0.95);
    t.set("EtaFU", 1.0);
}

// Snapshots a table as text, record by record and field by field, so the blower rows before saving
// can be compared by value with the rows read back.
std::vector<std::vector<std::string>> rowsOf(const MemTable& t)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < t.recordCount(); ++r) {
        std::vector<std::string> row;
        for (int f = 0; f < t.fieldCount(); ++f) row.push_back(t.textAt(r, f));
        rows.push_back(row);
    }
    return rows;
}

// Builds three paragraphs: a plain one, one of three runs whose middle run is a link (its url
// equals its text), and one with umlauts and ß. This checks that link runs and non-ASCII text
// survive saving and reading.
Notes sampleNotes()
{
    Notes n;
    n.addParagraph("Zulauf nach Messkampagne 2023, Bemessung mit Sicherheitszuschlag.");
    NoteParagraph p;
    p.runs.push_back({"Arbeitsblatt: ", ""});
    p.runs.push_back({"https://example.org/a131", "https://example.org/a131"});
    p.runs.push_back({" (Ausgabe 2016)", ""});
    n.paragraphs.push_back(p);
    n.addParagraph("Prüfung durch Büro Weiß – ÄÖÜ äöü ß");
    return n;
}

}  // namespace

// Each test slot runs between init and cleanup, so it gets its own template folder and its own
// dialog that has already run mcInitData.
class TestDesignDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void creation();
    void commandWords();
    void initDataReadsDefaultsAndCatalogue();
    void editWithChangeRecalculatesAndRefillsViews();
    void editWithoutChangeKeepsTheFlag();
    void editRefusesUnusablePages();
    void editWithFocusNameOnlyPositions();
    void saveAndReadRoundTrip();
    void emptyBlowerTableRoundTrips();
    void readWithoutCompanionsClearsNotesAndBlowers();
    void readRefusesAHostileBlowerTable();
    void readRefusesBadFiles();
    void saveFailuresKeepTheChangedFlag();
    void notesMarkTheCalculationChanged();
    void readNamesBlowersMissingFromTheCatalogue();
    void checkTopics();
    void valueQuery();
    void pushAndPop();
    void editParams();
    void pageMachinery();
    void messagePanels();
    void messageLinksMoveToTheInput();
    void droppedFilesBecomeLinks();
    void noteLinksOpenOnlyDocuments();
    void notesMemoDetectsLinks();
    void render();
    void faultsOfAPageSpeakGerman_data();
    void faultsOfAPageSpeakGerman();

private:
    // Builds a path inside the temporary folder that init creates for the current test, so files
    // written by one test never meet another's.
    QString tmp(const QString& name) const { return m_dir->filePath(name); }

    // Created in init by makeTemplateFolder and removed in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The dialog under test, recreated for each test slot.
    std::unique_ptr<TestDlg> m_dlg;
};

// Runs once before all slots. The number texts the tests expect, such as "0.95", depend on the
// locale being fixed.
void TestDesignDialog::initTestCase()
{
    testing::pinDialogLocale();
}

void TestDesignDialog::init()
{
    // A fresh template folder per test, so a template or catalogue file written by one test (e.g.
    // Velmora3.qdv in editParams) is not present in the next one.
    QVERIFY(testing::makeTemplateFolder(m_dir));
    m_dlg = testing::makeDialog();
    // Brings the dialog to its default data before each test. Any messages this produces are
    // dropped next, so each test counts only the messages its own steps cause.
    QVERIFY(m_dlg->Execute(mcInitData, TModuleParam(QString()), 0, 0));
    m_dlg->messages.clear();
}

void TestDesignDialog::cleanup()
{
    // The dialog is destroyed first, while the folder it was set up with still exists; the folder
    // goes after.
    m_dlg.reset();
    m_dir.reset();
}

// Uses a local dialog instead of the fixture's, so it sees the state right after construction,
// before any mcInitData; for example, dG is still inactive.
void TestDesignDialog::creation()
{
    TestDlg dlg;
    // 27 pages, indexed 0 to 26 in the loop below.
    QCOMPARE(dlg.PageCount(), 27);
    QCOMPARE(dlg.Title(), QStringLiteral("Berechnung nach Ostrel A-131"));
    QCOMPARE(dlg.FileExt(), QStringLiteral(".qde"));
    QCOMPARE(int(dlg.AIndex), 0);
    QCOMPARE(dlg.DlgCancel->text(), QStringLiteral("&Abbruch"));
    QCOMPARE(dlg.DlgNext->toolTip(), QStringLiteral("Zur nächsten Seite gehen"));
    QCOMPARE(dlg.DlgOK->toolTip(), QStringLiteral("Bearbeitung abschliessen"));
    QVERIFY(dlg.acceptDrops());

    // d, dL, dP, dX and the selected blowers last.
    QCOMPARE(dlg.DataSets.size(), 5);
    // Checks pointer identity: the data sets are the data module's own tables in this order, then
    // the dialog's selected-blower table.
    QCOMPARE(dlg.DataSets[0], static_cast<TableReader*>(&dlg.DataModul->d));
    QCOMPARE(dlg.DataSets[1], static_cast<TableReader*>(&dlg.DataModul->dL));
    QCOMPARE(dlg.DataSets[2], static_cast<TableReader*>(&dlg.DataModul->dP));
    QCOMPARE(dlg.DataSets[3], static_cast<TableReader*>(&dlg.DataModul->dX));
    QCOMPARE(dlg.DataSets[4], static_cast<TableReader*>(&dlg.dG));
    QCOMPARE(QString::fromStdString(dlg.dG.tableName()), QStringLiteral("SelectedBlowers"));
    // The same field count that addBlower fills.
    QCOMPARE(dlg.dG.fieldCount(), 17);
    QVERIFY(!dlg.dG.active());

    // The data module keeps the folders the dialog had at its creation.
    dlg.SetTemplPath(QStringLiteral("/somewhere/templates/"));
    dlg.SetDataPath(QStringLiteral("/somewhere/data/"));
    // Setting the dialog's paths after creation does not reach the data module, which keeps what
    // it had at creation, here nothing.
    QVERIFY(dlg.DataModul->TemplPath.empty());
    QVERIFY(dlg.DataModul->DataPath.empty());

    // Pages by name and number, with title and the named message panels.
    for (int k = 0; k < 27; ++k) {
        // Object names are "Page" plus the index padded to two digits, e.g. index 6 gives
        // "Page06", and the "Tag" property holds the same index.
        QCOMPARE(dlg.Page(k)->objectName(), QStringLiteral("Page%1").arg(k, 2, 10, QLatin1Char('0')));
        QCOMPARE(dlg.Page(k)->property("Tag").toInt(), k);
    }
    QCOMPARE(dlg.PageTitle(6)->text(), QStringLiteral("Belastung (Bemessungslastfall)"));
    QCOMPARE(dlg.findChild<THtmlLabel*>(QStringLiteral("MsgL0")), dlg.MsgL0);
    QCOMPARE(dlg.findChild<QScrollArea*>(QStringLiteral("MsgBoxKS")), dlg.MsgBoxKS);
    // PageOfControl finds the page a control sits on: the fourth operating-case panel is on page
    // 13 and the notes memo is on page 0.
    QCOMPARE(dlg.PageOfControl(dlg.MsgBetriebL3), 13);
    QCOMPARE(dlg.PageOfControl(dlg.Memo1), 0);
    // HTMLText returns the label's text with a trailing line break, hence "Meldungen\n"; page 4's
    // panel later shows "alt" as "alt\n" in the same way.
    QCOMPARE(dlg.MsgL0->HTMLText(), QStringLiteral("Meldungen\n"));
}

void TestDesignDialog::commandWords()
{
    TestDlg& dlg = *m_dlg;
    QStringList list{QStringLiteral("RZ")};
    // Command words are matched case-insensitively but as whole words: a blank inside, an extra
    // letter, an empty word or an unknown pair of words are refused.
    for (const char* word : {"calculate", "Calculate", "CALCULATE", "EditVerdichter", "editbeluefter"})
        QVERIFY2(dlg.ExecuteWord(QString::fromLatin1(word), TModuleParam(), 0, 0), word);
    for (const char* word : {"CALCU LATE", "CALCULATEX", "", "EDIT DATA"})
        QVERIFY2(!dlg.ExecuteWord(QString::fromLatin1(word), TModuleParam(), 0, 0), word);

    // "CALCULATE" works on the working copy only.
    dlg.Data() = testing::makePlant();
    // The working copy gets the same plant, so the calculation below has data to work on, and its
    // result can be checked against an independent CalculateAll of the same record.
    dlg.DlgData = dlg.Data();
    const TData record = dlg.Data();
    QVERIFY(dlg.Execute(mcCalculate, TModuleParam(), 0, 0));
    // The record itself stays byte for byte as it was; only DlgData is recalculated.
    QVERIFY(sameBytes(dlg.Data(), record));
    TData expected = record;
    CalculateAll(expected);
    QVERIFY(sameBytes(dlg.DlgData, expected));
}

void TestDesignDialog::initDataReadsDefaultsAndCatalogue()
{
    // Default design data and a blower catalogue in the template folder.
    TDataModul defaults;
    // Builds default design data the same way the dialog does, changes two values so they can be
    // recognised, and saves them as the template that mcInitData reads.
    QVERIFY(defaults.InitData({}).ok);
    defaults.DataTpl.F.Projekt.set("Kläranlage Musterstadt");
    defaults.DataTpl.L[0].QD = 4321;
    QVERIFY(defaults.SaveDataTpl((TemplatesPath + "Velmora3.qdv").toStdString()).ok);
    std::string error;
    // Converts the catalogue CSV from the source tree into the .dat file in the template folder.
    // keepMessage returns whether the result was ok and copies its text into error for the failure
    // message.
    QVERIFY2(keepMessage(importCatalogueCsv(VELMORA_SOURCE_DIR "/templates/DE/comp1.csv",
                                (TemplatesPath + "DE/comp1.dat").toStdString()), error),
             error.c_str());

    TestDlg& dlg = *m_dlg;
    // Leftovers of a "previous calculation": notes, one blower and a changed inflow, all of which
    // the new calculation must clear or overwrite.
    dlg.Memo1->setPlainText(QStringLiteral("Notizen der vorigen Berechnung"));
    addBlower(dlg.dG, 1, "Alpha", "A1", 10);
    dlg.Data().L[0].QD = 1;

    // The file name passed here is arbitrary: the test still expects the values of the template
    // written above.
    QVERIFY(dlg.Execute(mcInitData, TModuleParam(QStringLiteral("beliebig.qdv")), 0, 0));
    QCOMPARE(QString::fromStdString(dlg.Data().F.Projekt.get()), QStringLiteral("Kläranlage Musterstadt"));
    QCOMPARE(dlg.Data().L[0].QD, 4321.0);
    // GetData shows the whole number 4321 without decimals, and this shows that the data sets were
    // refilled from the new record.
    QCOMPARE(dlg.GetData(QStringLiteral("QD")), QStringLiteral("4321"));  // views refilled
    QCOMPARE_GT(dlg.DataModul->g.recordCount(), 0);
    QVERIFY(dlg.DataModul->g.fieldIndex("Q0") >= 0);
    // A new calculation has neither the notes nor the blowers of the one before.
    QVERIFY(dlg.Memo1->CurrentNotes().empty());
    QCOMPARE(dlg.dG.recordCount(), 0);
    QVERIFY(dlg.messages.isEmpty());

    // A damaged catalogue is named, in German words, and the loaded one stays.
    const int rows = dlg.DataModul->g.recordCount();
    // Replaces the catalogue with text that is no table file; the next mcInitData must report this
    // and keep the catalogue already loaded.
    std::ofstream((TemplatesPath + "DE/comp1.dat").toStdString(), std::ios::trunc) << "kein Katalog";
    QVERIFY(dlg.Execute(mcInitData, TModuleParam(), 0, 0));
    // Exactly one message, which names the file, the reason and the consequence.
    QCOMPARE(dlg.messages.size(), 1);
    const QString said = dlg.messages[0];
    QVERIFY2(said.contains(QStringLiteral("Der Gebläsekatalog \"%1\"").arg(TemplatesPath + "DE/comp1.dat")) &&
                 said.contains(QStringLiteral("beschädigt oder keine Tabellendatei")) &&
                 said.endsWith(QStringLiteral("Es gilt weiter der bisherige Gebläsekatalog.")),
             qPrintable(said));
    // foreignWordIn returns the first English word it finds; an empty result means the message is
    // German throughout.
    QVERIFY2(velmora_test::foreignWordIn(said.toStdString()).empty(), qPrintable(said));
    QCOMPARE(dlg.DataModul->g.recordCount(), rows);

    // Refused at the first start: there is no catalogue to go on with.
    m_dlg = testing::makeDialog();
    QVERIFY(m_dlg->Execute(mcInitData, TModuleParam(), 0, 0));
    QCOMPARE(m_dlg->messages.size(), 1);
    QVERIFY2(m_dlg->messages[0].endsWith(QStringLiteral("Bis die Datei berichtigt ist, stehen keine Gebläse zur Auswahl.")),
             qPrintable(m_dlg->messages[0]));
    QCOMPARE(m_dlg->DataModul->g.recordCount(), 0);
}

void TestDesignDialog::editWithChangeRecalculatesAndRefillsViews()
{
    TestDlg& dlg = *m_dlg;
    dlg.Data() = testing::makePlant();
    dlg.UpdateDataSets();  // also gives the load cases their names
    // Filling the data sets is no change of the calculation.
    QVERIFY(!dlg.DataChanges);
    // Builds the expected result by the same steps the dialog takes on OK: the new inflow, a full
    // calculation, then the aeration with the selected blowers and the catalogue.
    TData expected = dlg.Data();
    expected.L[0].QD = 13500;
    CalculateAll(expected);
    // The plant is aerated: OK brings its aeration results up to date too.
    MemTable blowers = dlg.dG;
    CalculateAeration(expected, blowers, dlg.DataModul->g);

    // onShow runs where the dialog would be shown modally; its return value is taken as the
    // dialog's result. Here it edits the working copy and presses OK.
    dlg.onShow = [](TestDlg& d) {
        d.DlgData.L[0].QD = 13500;  // the user changes the design inflow
        return d.PressOK();
    };
    // The second argument is the mode and the last counts pages from one; page 7 is index 6, the
    // design load page.
    QVERIFY(dlg.Execute(mcEdit, TModuleParam(QString()), 1, 7));
    // shows counts how often onShow ran, so 1 means the dialog was shown once.
    QCOMPARE(dlg.shows, 1);
    QVERIFY(dlg.DataChanges);

    // On failure, diffOffsets lists the byte offsets at which the two records differ.
    QVERIFY2(sameBytes(dlg.Data(), expected), qPrintable(diffOffsets(dlg.Data(), expected)));
    // Every slot was calculated, the further ones included.
    for (int k = 0; k < kLoadCaseCount; ++k) QVERIFY(dlg.Data().L[k].OVh != 0 || dlg.Data().L[k].OVd != 0);
    // The views show the new record.
    QCOMPARE(dlg.GetData(QStringLiteral("QD#0")), QStringLiteral("13500"));
    // The main data set carries the calculated _VBB as a field of its first record; it must match
    // the value from the expected calculation, and that value must be above zero, so the check is
    // not passed by two zeros.
    const int vbb = dlg.DataModul->d.fieldIndex("_VBB");
    QVERIFY(vbb >= 0);
    QCOMPARE(dlg.DataModul->d.floatAt(0, vbb), expected.F._VBB);
    QVERIFY(expected.F._VBB > 0);
    // Mode 1: OK is offered as "&OK" on every page.
    QCOMPARE(dlg.DlgOK->text(), QStringLiteral("&OK"));
    QCOMPARE(dlg.Mode, 1);
}

void TestDesignDialog::editWithoutChangeKeepsTheFlag()
{
    TestDlg& dlg = *m_dlg;
    dlg.Data() = testing::makePlant();
    const TData record = dlg.Data();
    dlg.onShow = [](TestDlg& d) { return d.PressOK(); };

    // Mode 0, page 1: OK with nothing changed leaves the flag clear and does not recalculate the
    // record.
    QVERIFY(dlg.Execute(mcEdit, TModuleParam(QString()), 0, 1));
    QVERIFY(!dlg.DataChanges);
    QVERIFY(sameBytes(dlg.Data(), record));  // not recalculated either
    // In mode 0, the OK button reads "&Fertigstellen"; in mode 1 it reads "&OK".
    QCOMPARE(dlg.DlgOK->text(), QStringLiteral("&Fertigstellen"));

    // After an edit that changed the record, an unchanged OK leaves the flag set.
    dlg.onShow = [](TestDlg& d) {
        d.DlgData.F.Projekt.set("Neu");
        return d.PressOK();
    };
    QVERIFY(dlg.Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QVERIFY(dlg.DataChanges);
    const TData changed = dlg.Data();
    dlg.onShow = [](TestDlg& d) { return d.PressOK(); };
    // A second OK without change must not clear the flag set by the edit before it.
    QVERIFY(dlg.Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QVERIFY(dlg.DataChanges);
    QVERIFY(sameBytes(dlg.Data(), changed));

    // Cancel: false, the record unchanged even though the copy was edited.
    dlg.DataChanges = false;
    dlg.onShow = [](TestDlg& d) {
        d.DlgData.L[0].QD = 1;
        return int(QDialog::Rejected);
    };
    // Rejected makes Execute return false; the edit of DlgData is not copied into the record and
    // the flag stays clear.
    QVERIFY(!dlg.Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QVERIFY(!dlg.DataChanges);
    QVERIFY(sameBytes(dlg.Data(), changed));
}

void TestDesignDialog::editRefusesUnusablePages()
{
    TestDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.F.Modus = ModusBits::NK | ModusBits::BB;  // no aeration
    dlg.Data() = plant;
    // onShow would accept, but shows must stay 0: each refusal below happens before the dialog is
    // shown.
    dlg.onShow = [](TestDlg&) { return int(QDialog::Accepted); };

    // Pages count from one, so 0 and 28 lie outside 1 to 27. Page 24 belongs to the aeration,
    // which this record's mode bits exclude.
    QVERIFY(!dlg.Execute(mcEdit, TModuleParam(QString()), 1, 0));
    QVERIFY(!dlg.Execute(mcEdit, TModuleParam(QString()), 1, 28));
    QVERIFY(!dlg.Execute(mcEdit, TModuleParam(QString()), 1, 24));  // aeration page
    QCOMPARE(dlg.shows, 0);

    // The clarifier pages are enabled by this record ...
    QVERIFY(dlg.Execute(mcEdit, TModuleParam(QString()), 1, 5));
    QCOMPARE(dlg.shows, 1);
    QVERIFY(dlg.IsPageEnabled(4));
    // ... and no longer once the record has the clarifier out of scope: the
    // page is checked against the new working copy, not the previous session.
    dlg.Data().F.Modus = ModusBits::BB;
    // Refused without showing: shows stays at 1 from the call before.
    QVERIFY(!dlg.Execute(mcEdit, TModuleParam(QString()), 1, 5));
    QCOMPARE(dlg.shows, 1);
}

void TestDesignDialog::editWithFocusNameOnlyPositions()
{
    TestDlg& dlg = *m_dlg;
    // A variable frame named "Var" plus the value name, placed on page index 3; the page body
    // becomes its parent.
    auto* frame = new TVarFrame3(dlg.PageBody(3));
    frame->setObjectName(QStringLiteral("VarQZN"));
    dlg.Data() = testing::makePlant();
    dlg.Data().F.Projekt.set("Fokus");
    dlg.SetActivePage(0);

    // A focus name only moves to the page of its frame: Execute returns false, shows nothing, and
    // leaves no pending focus. The working copy is still taken from the record, as the project
    // name shows.
    QVERIFY(!dlg.Execute(mcEdit, TModuleParam(QStringLiteral("QZN")), 1, 1));
    QCOMPARE(dlg.shows, 0);
    QCOMPARE(dlg.ActivePageIndex(), 3);
    QVERIFY(dlg.FocusControl.isEmpty());
    QCOMPARE(QString::fromStdString(dlg.DlgData.F.Projekt.get()), QStringLiteral("Fokus"));
    QCOMPARE(dlg.FrameOfName(QStringLiteral("QZN")), frame);
    // The name lookup is case-sensitive: "qzn" finds no frame.
    QCOMPARE(dlg.FrameOfName(QStringLiteral("qzn")), static_cast<TVarFrameBase*>(nullptr));
}

void TestDesignDialog::saveAndReadRoundTrip()
{
    TestDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.F.Projekt.set("Gruppenklärwerk Süd");
    // A calculated record, so the saved and read bytes include results and not only inputs.
    CalculateAll(plant);
    dlg.Data() = plant;
    dlg.UpdateDataSets();
    dlg.Memo1->SetNotes(sampleNotes());
    // The dropped file becomes a fourth paragraph after the three of sampleNotes, as the count
    // below expects.
    dlg.WMDropFiles({QStringLiteral("/srv/projekte/Süd/Lageplan 3.pdf")});
    MemTable& catalogue = dlg.DataModul->g;  // a catalogue that holds both blowers
    // Both IDs are in the catalogue, so reading back produces no message about missing blowers;
    // compare readNamesBlowersMissingFromTheCatalogue.
    catalogue.setFields(blowerCatalogueFields());
    for (std::int64_t id : {17, 23}) {
        catalogue.append();
        catalogue.set("ID", id);
    }
    addBlower(dlg.dG, 17, "Kompressor AG", "DK 200", 41.5);
    addBlower(dlg.dG, 23, "Lüfterwerk", "SR 80 Ü", 27.25);
    const Notes notes = dlg.Memo1->CurrentNotes();
    QCOMPARE(notes.paragraphs.size(), size_t(4));
    const auto blowers = rowsOf(dlg.dG);
    const TData saved = dlg.Data();
    // Set by hand, so the test can see that saving clears it.
    dlg.DataChanges = true;

    // An umlaut in the name checks that the record, the notes (.qdx) and the blower table (.vda)
    // are all written under the same base name.
    const QString file = tmp(QStringLiteral("Süd.qde"));
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(file), 0, 0));
    QVERIFY(!dlg.DataChanges);
    QVERIFY(QFileInfo::exists(tmp(QStringLiteral("Süd.qdx"))));
    QVERIFY(QFileInfo::exists(tmp(QStringLiteral("Süd.vda"))));
    QCOMPARE(dlg.dG.recordCount(), 2);  // the blowers stay in memory after saving

    // A new calculation, then the saved one read back.
    QVERIFY(dlg.Execute(mcInitData, TModuleParam(), 0, 0));
    QVERIFY(dlg.Memo1->CurrentNotes().empty());
    QCOMPARE(dlg.dG.recordCount(), 0);
    // Set by hand, so the test can see that reading clears it.
    dlg.DataChanges = true;
    // The views are filled once, with the blowers of the file read (where
    // the aeration stopped depends on them).
    const auto stopLine = dlg.DataModul->AerationStopLine;
    QList<int> blowersSeen;
    dlg.DataModul->AerationStopLine = [&](const TData& d) {
        blowersSeen << dlg.dG.recordCount();
        return stopLine(d);
    };
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    dlg.DataModul->AerationStopLine = stopLine;
    // Called exactly once, with both blowers already loaded: the blower table is read before the
    // views are refilled.
    QCOMPARE(blowersSeen, QList<int>{2});
    QVERIFY(!dlg.DataChanges);
    QVERIFY2(sameBytes(dlg.Data(), saved), qPrintable(diffOffsets(dlg.Data(), saved)));
    QVERIFY(dlg.Memo1->CurrentNotes() == notes);
    QVERIFY(dlg.dG.active());
    QVERIFY(rowsOf(dlg.dG) == blowers);
    // "Typ#1" reads the type of the second blower, with its Ü intact.
    QCOMPARE(dlg.GetData(QStringLiteral("Typ#1")), QStringLiteral("SR 80 Ü"));
    QCOMPARE(dlg.GetData(QStringLiteral("Projekt")), QStringLiteral("Gruppenklärwerk Süd"));
    QVERIFY(dlg.messages.isEmpty());
}

void TestDesignDialog::emptyBlowerTableRoundTrips()
{
    TestDlg& dlg = *m_dlg;
    const QString file = tmp(QStringLiteral("leer.qde"));
    // Saving with no blowers selected still writes the blower table.
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(file), 0, 0));

    TableStore store;
    std::string error;
    // Opens the written .vda read-only and checks its table description: the seventeen fields of
    // selectedBlowerFields, in that order, and no rows.
    QVERIFY2(keepMessage(store.open(tmp(QStringLiteral("leer.vda")).toStdString(), TableStore::Mode::ReadOnly), error),
             error.c_str());
    std::vector<FieldDef> fields;
    QVERIFY(keepMessage(store.tableFields(kSelectedBlowersTable, fields), error));
    QCOMPARE(fields.size(), size_t(17));
    for (size_t i = 0; i < fields.size(); ++i)
        QCOMPARE(QString::fromStdString(fields[i].name), QString::fromStdString(selectedBlowerFields()[i].name));
    MemTable rows;
    QVERIFY(keepMessage(store.readTable(kSelectedBlowersTable, rows), error));
    QCOMPARE(rows.recordCount(), 0);
    store.close();

    // A leftover blower must be replaced by the empty table from the file, while the field count
    // stays 17.
    addBlower(dlg.dG, 5, "X", "Y", 1);
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    QCOMPARE(dlg.dG.recordCount(), 0);
    QCOMPARE(dlg.dG.fieldCount(), 17);
}

void TestDesignDialog::readWithoutCompanionsClearsNotesAndBlowers()
{
    TestDlg& dlg = *m_dlg;
    const QString file = tmp(QStringLiteral("nur.qde"));
    std::string error;
    // writeRecordFile writes only the .qde, with neither notes nor blower table next to it.
    QVERIFY(keepMessage(writeRecordFile(file.toStdString(), testing::makePlant()), error));

    dlg.Memo1->setPlainText(QStringLiteral("gehört zur vorigen Berechnung"));
    addBlower(dlg.dG, 1, "A", "B", 2);
    // Missing companion files clear the notes and blowers of the previous calculation instead of
    // keeping them.
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    QVERIFY(dlg.Memo1->CurrentNotes().empty());
    QCOMPARE(dlg.dG.recordCount(), 0);

    // A notes file of another writer shows its text.
    std::ofstream(tmp(QStringLiteral("nur.qdx")).toStdString())
        << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\viewkind4\\f0\\fs20 Erste Zeile\\par "
           "Zweite \\b fett\\b0  Zeile\\par}";
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    QCOMPARE(dlg.Memo1->toPlainText(), QStringLiteral("Erste Zeile\nZweite fett Zeile"));
}

void TestDesignDialog::readRefusesAHostileBlowerTable()
{
    // A calculation someone sent, with a blower table whose column would
    // compute 100 million characters a row: the calculation opens, the table
    // is refused with a message at once.
    TestDlg& dlg = *m_dlg;
    const QString file = tmp(QStringLiteral("fremd.qde"));
    std::string error;
    QVERIFY(keepMessage(writeRecordFile(file.toStdString(), testing::makePlant()), error));
    sqlite3* db = nullptr;
    // Builds the .vda by hand through SQLite: a generated column of hex(zeroblob(50000000)), i.e.
    // 50,000,000 zero bytes as hex, makes 100,000,000 characters per row when read.
    QCOMPARE(sqlite3_open(tmp(QStringLiteral("fremd.vda")).toStdString().c_str(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE SelectedBlowers (ID INTEGER, Hersteller TEXT AS (hex(zeroblob(50000000))) VIRTUAL);"
                          "INSERT INTO SelectedBlowers (ID) VALUES (1), (2);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);

    // Computing one value would make SQLite hold a hundred megabytes and more; the
    // refusal reads the table's description only.
    dlg.messages.clear();
    // Called with 1, this returns the high-water mark and resets it, so the next call gives the
    // peak reached during the read alone.
    sqlite3_memory_highwater(1);
    // The return value is not checked; what counts is that the record is read while the table is
    // refused.
    dlg.Execute(mcReadData, TModuleParam(file), 0, 0);
    const sqlite3_int64 peak = sqlite3_memory_highwater(1);
    QCOMPARE(dlg.Data().F.VBB, testing::makePlant().F.VBB);  // the calculation itself was read
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY2(dlg.messages.at(0).contains(QStringLiteral("berechnete Spalten")), qPrintable(dlg.messages.at(0)));
    QCOMPARE(dlg.dG.recordCount(), 0);
    // The read opened databases: a SQLite that counted nothing keeps no statistics.
    if (peak <= 0) QSKIP("this SQLite keeps no memory statistics, so the cost of the read cannot be seen");
    // 16 MiB is 16,777,216 bytes, far below the 100 million characters a single computed value
    // would need.
    QVERIFY2(peak < 16 * 1024 * 1024,
             qPrintable(QStringLiteral("SQLite held %1 bytes at its peak, limit 16 MiB").arg(peak)));
}

void TestDesignDialog::readRefusesBadFiles()
{
    TestDlg& dlg = *m_dlg;
    dlg.Data() = testing::makePlant();
    dlg.Memo1->setPlainText(QStringLiteral("bleibt"));
    addBlower(dlg.dG, 1, "A", "B", 2);
    const TData record = dlg.Data();
    std::string error;

    // A valid record under a wrong extension, a file far too short to hold a record under an
    // upper-case extension, a file that does not exist, and an empty name.
    const QString wrongExt = tmp(QStringLiteral("plan.txt"));
    QVERIFY(keepMessage(writeRecordFile(wrongExt.toStdString(), testing::makePlant()), error));
    const QString shortFile = tmp(QStringLiteral("kurz.QDE"));
    std::ofstream(shortFile.toStdString()) << '\1' << "zu kurz";
    const QString missing = tmp(QStringLiteral("fehlt.qde"));

    for (const QString& f : {wrongExt, shortFile, missing, QString()}) {
        dlg.messages.clear();
        QVERIFY2(!dlg.Execute(mcReadData, TModuleParam(f), 0, 0), qPrintable(f));
        // Not shown here: the caller names the reason in its one message.
        QCOMPARE(dlg.messages.size(), 0);
        // Each refusal leaves its reason in LastError and leaves the record, the notes and the
        // blowers as they were.
        QVERIFY2(!dlg.LastError.isEmpty(), qPrintable(f));
        QVERIFY(sameBytes(dlg.Data(), record));
        QCOMPARE(dlg.Memo1->toPlainText(), QStringLiteral("bleibt"));
        QCOMPARE(dlg.dG.recordCount(), 1);
    }
}

void TestDesignDialog::saveFailuresKeepTheChangedFlag()
{
    TestDlg& dlg = *m_dlg;
    dlg.DataChanges = true;

    // A failed save shows nothing itself: the reason goes to the caller,
    // which names it in its one message.
    QVERIFY(!dlg.Execute(mcSaveData, TModuleParam(QString()), 0, 0));
    QVERIFY(dlg.DataChanges);
    QVERIFY(!dlg.LastError.isEmpty());

    const QString noFolder = tmp("kein/Ordner/x.qde");
    QVERIFY(!dlg.Execute(mcSaveData, TModuleParam(noFolder), 0, 0));
    QVERIFY(dlg.DataChanges);
    // The reason names the full path that could not be written.
    QVERIFY2(dlg.LastError.contains(noFolder), qPrintable(dlg.LastError));

    // The notes cannot be written (a folder stands in the way): the three
    // files are one set, so the record is not written either.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("b.qdx")));
    QVERIFY(!dlg.Execute(mcSaveData, TModuleParam(tmp("b.qde")), 0, 0));
    QVERIFY(dlg.DataChanges);
    QVERIFY(dlg.LastError.contains(QStringLiteral("Notizen")));
    QVERIFY(!QFile::exists(tmp("b.qde")));

    // The same for the blower table.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("c.vda")));
    QVERIFY(!dlg.Execute(mcSaveData, TModuleParam(tmp("c.qde")), 0, 0));
    QVERIFY(dlg.DataChanges);
    QVERIFY(dlg.LastError.contains(QStringLiteral("Gebläse")));

    // A plain name in the temporary folder succeeds: the flag is cleared, LastError is emptied and
    // nothing is shown.
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(tmp("d.qde")), 0, 0));
    QVERIFY(!dlg.DataChanges);
    QVERIFY(dlg.LastError.isEmpty());
    QVERIFY(dlg.messages.isEmpty());
}

void TestDesignDialog::notesMarkTheCalculationChanged()
{
    TestDlg& dlg = *m_dlg;
    const QString file = tmp(QStringLiteral("notiz.qde"));
    dlg.Data() = testing::makePlant();
    dlg.Memo1->SetNotes(sampleNotes());
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(file), 0, 0));
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    // Reading a file sets the flag to unchanged, notes included.
    QVERIFY(!dlg.DataChanges);

    // Notes typed in the dialog, then OK without any other change: the
    // record is the same, but the calculation is changed.
    dlg.onShow = [](TestDlg& d) {
        // Types at the end of the memo inside the shown dialog. The record compares equal
        // afterwards, so only the notes can set the flag.
        QTextCursor c(d.Memo1->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" Nachtrag vom Ortstermin."));
        return d.PressOK();
    };
    QVERIFY(dlg.Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QVERIFY(dlg.DataChanges);

    // Saving clears the flag; the next typed change sets it again.
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(file), 0, 0));
    QVERIFY(!dlg.DataChanges);
    // Typing outside an edit session sets the flag too.
    dlg.Memo1->textCursor().insertText(QStringLiteral("x"));
    QVERIFY(dlg.DataChanges);

    // A file dropped on the dialog is a change of the notes as well.
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(file), 0, 0));
    // A dropped file adds a link paragraph to the notes and so counts as a change.
    dlg.WMDropFiles({QStringLiteral("/srv/projekte/Lageplan.pdf")});
    QVERIFY(dlg.DataChanges);

    // Loading notes (reading, a new calculation) is no change.
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    QVERIFY(!dlg.DataChanges);
    QVERIFY(dlg.Execute(mcInitData, TModuleParam(), 0, 0));
    QVERIFY(!dlg.DataChanges);
    QVERIFY(dlg.Memo1->CurrentNotes().empty());
}

void TestDesignDialog::readNamesBlowersMissingFromTheCatalogue()
{
    TestDlg& dlg = *m_dlg;
    // Only ID 1 is in the catalogue; the saved selection also holds ID 99, which the catalogue
    // lacks.
    MemTable& catalogue = dlg.DataModul->g;  // a catalogue of one blower
    catalogue.setFields(blowerCatalogueFields());
    catalogue.append();
    catalogue.set("ID", std::int64_t{1});
    addBlower(dlg.dG, 1, "Kat", "K1", 5);
    addBlower(dlg.dG, 99, "Alt", "gelöscht", 5);
    const QString file = tmp(QStringLiteral("alt.qde"));
    QVERIFY(dlg.Execute(mcSaveData, TModuleParam(file), 0, 0));
    QVERIFY(dlg.Execute(mcReadData, TModuleParam(file), 0, 0));
    // One message naming the missing ID 99, while both rows are kept.
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(dlg.messages[0].contains(QStringLiteral("99")));
    QCOMPARE(dlg.dG.recordCount(), 2);  // nothing is lost
}

void TestDesignDialog::checkTopics()
{
    TestDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.N.HNB = 3.0;  // a shallow basin gives depth messages
    CalculateAll(plant);
    dlg.Data() = plant;

    // CheckTopic collects the messages of one topic for a record, a load case index and a number
    // format; the dialog's results must equal these.
    std::vector<std::string> anb, hnb;
    CheckTopic("ANB", plant, 0, NumberFormat::c(), anb);
    CheckTopic("HNB", plant, 0, NumberFormat::c(), hnb);
    QVERIFY(!anb.empty());
    QVERIFY(!hnb.empty());

    // Topics arrive as one string separated by semicolons. The list is replaced by the messages of
    // ANB followed by those of HNB.
    QStringList list{QStringLiteral("ANB;HNB")};
    QVERIFY(dlg.Execute(mcCheckTopics, TModuleParam(&list), 0, 0));
    QCOMPARE(list, toQt(anb) + toQt(hnb));

    // The record, not the working copy; the load case of the page last loaded.
    dlg.DlgData = TData{};
    // A zeroed working copy: had the command read DlgData instead of the record, the messages
    // would differ.
    zeroFill(dlg.DlgData);
    // The load case comes from AIndex, here 2, and not from the record.
    dlg.AIndex = 2;
    std::vector<std::string> t2;
    CheckTopic("T2", plant, 2, NumberFormat::c(), t2);
    list = QStringList{QStringLiteral("T2")};
    // Returns true exactly when there are messages.
    QCOMPARE(dlg.Execute(mcCheckTopics, TModuleParam(&list), 0, 0), !t2.empty());
    QCOMPARE(list, toQt(t2));

    list = QStringList{};
    QVERIFY(!dlg.Execute(mcCheckTopics, TModuleParam(&list), 0, 0));
    // A list holding only blanks and a line break counts as no topic: false, and the list is
    // emptied.
    list = QStringList{QStringLiteral("  \r\n")};
    QVERIFY(!dlg.Execute(mcCheckTopics, TModuleParam(&list), 0, 0));
    QVERIFY(list.isEmpty());
    // No list passed at all also gives false.
    QVERIFY(!dlg.Execute(mcCheckTopics, TModuleParam(), 0, 0));
}

void TestDesignDialog::valueQuery()
{
    TestDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.F.Projekt.set("Projekt Nord");
    dlg.Data() = plant;
    dlg.UpdateDataSets();
    addBlower(dlg.dG, 4, "Erster", "E", 1);
    addBlower(dlg.dG, 6, "Zweiter", "Z", 2);

    QCOMPARE(dlg.GetData(QStringLiteral("Projekt")), QStringLiteral("Projekt Nord"));
    // Field names are matched case-insensitively.
    QCOMPARE(dlg.GetData(QStringLiteral("projekt")), QStringLiteral("Projekt Nord"));
    // "QD#k" reads load-case record k of the dL set: 4 gives 10000 and 5 gives 7000. Index 8 lies
    // beyond the records, so the first record's value 12000 is given.
    QCOMPARE(dlg.GetData(QStringLiteral("QD#4")), QStringLiteral("10000"));
    QCOMPARE(dlg.GetData(QStringLiteral("QD#5")), QStringLiteral("7000"));
    QCOMPARE(dlg.GetData(QStringLiteral("QD#8")), QStringLiteral("12000"));  // beyond: the first record
    // The number after # selects the blower record from zero: #1 is the second one added.
    QCOMPARE(dlg.GetData(QStringLiteral("Hersteller#1")), QStringLiteral("Zweiter"));
    QCOMPARE(dlg.GetData(QStringLiteral("Hersteller#0")), QStringLiteral("Erster"));
    // An unknown name gives an empty string.
    QCOMPARE(dlg.GetData(QStringLiteral("KeinFeld")), QString());

    // "name#k" leaves the table on that record: a query without a number
    // then reads the same record.
    const char* const sequence[][2] = {
        {"QD#5", "7000"}, {"QD", "7000"},
        {"QD#8", "12000"}, {"QD", "12000"},          // beyond the records: the first
        {"Hersteller#1", "Zweiter"}, {"Typ", "Z"}, {"Hersteller#0", "Erster"}, {"Typ", "E"},
    };
    for (const auto& step : sequence) QCOMPARE(dlg.GetData(QString::fromLatin1(step[0])), QString::fromLatin1(step[1]));
    // The last numbered queries were QD#8, which fell back to the first record, and Hersteller#0,
    // so both tables end on record 0.
    QCOMPARE(dlg.DataModul->dL.recNo(), 0);
    QCOMPARE(dlg.dG.recNo(), 0);
    dlg.SetData(QStringLiteral("Projekt"), QStringLiteral("x"));  // no effect
    QCOMPARE(dlg.GetData(QStringLiteral("Projekt")), QStringLiteral("Projekt Nord"));

    // The locale's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With German as the default locale, EtaMot 0.95 is shown as "0,95"; the C locale is restored
    // right after so later tests see "0.95".
    QCOMPARE(dlg.GetData(QStringLiteral("EtaMot#0")), QStringLiteral("0,95"));
    QLocale::setDefault(QLocale::c());
    QCOMPARE(dlg.GetData(QStringLiteral("EtaMot#0")), QStringLiteral("0.95"));
}

void TestDesignDialog::pushAndPop()
{
    TestDlg& dlg = *m_dlg;
    dlg.Data() = testing::makePlant();
    const TData record = dlg.Data();
    // The buffer starts as 20000 'x' bytes. The push writes the record from the start without
    // shortening the buffer, so the size stays 20000 and a byte further on is still 'x'.
    QByteArray bytes(20000, 'x');
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    QVERIFY(dlg.Execute(mcPushData, TModuleParam(&buffer), 0, 0));
    QCOMPARE(bytes.size(), 20000);       // bytes after the record stay
    QCOMPARE(bytes.at(13168), 'x');
    dlg.Data().L[3].QD = 1;
    // Pop restores the record exactly, undoing the change to load case 3.
    QVERIFY(dlg.Execute(mcPopData, TModuleParam(&buffer), 0, 0));
    QVERIFY(sameBytes(dlg.Data(), record));

    QByteArray shortBytes(100, '\1');
    QBuffer small(&shortBytes);
    QVERIFY(small.open(QIODevice::ReadOnly));
    // 100 bytes cannot hold a record: pop fails, the record stays, and one message is shown.
    QVERIFY(!dlg.Execute(mcPopData, TModuleParam(&small), 0, 0));
    QVERIFY(sameBytes(dlg.Data(), record));
    QCOMPARE(dlg.messages.size(), 1);
}

void TestDesignDialog::editParams()
{
    TestDlg& dlg = *m_dlg;
    dlg.Data() = testing::makePlant();
    const TData record = dlg.Data();
    // The parameter dialog cancelled.
    QTimer::singleShot(0, &dlg, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    QVERIFY(dlg.Execute(mcEditParams, TModuleParam(), 0, 0));
    QVERIFY(sameBytes(dlg.Data(), record));
    QVERIFY(!dlg.DataChanges);

    // What the parameter dialog returns: cancelled, confirmed unchanged,
    // confirmed changed, changed and made the default.
    struct Case {
        const char* name;
        bool ok;
        double yh;
        bool asDefault;
        // The expectations of one case: the flag afterwards and whether the record takes the new
        // Yh.
        bool changed;   // DataChanges afterwards
        bool stored;    // the record holds the new value
    } cases[] = {
        {"cancel", false, 0.9, false, false, false},
        {"ok unchanged", true, record.P.Yh, false, false, true},
        {"ok changed", true, 0.9, false, true, true},
        {"ok as default", true, 0.8, true, true, true},
    };
    const QString tplFile = TemplatesPath + QStringLiteral("Velmora3.qdv");
    const double tplYh = dlg.DataModul->DataTpl.P.Yh;
    for (const Case& c : cases) {
        dlg.Data() = record;
        dlg.DataChanges = false;
        // onParams takes the parameter dialog's place: it sets Yh and the default choice, and its
        // return value stands for OK or cancel.
        dlg.onParams = [&c](TParam& p, bool& asDefault) {
            p.Yh = c.yh;
            asDefault = c.asDefault;
            return c.ok;
        };
        QVERIFY2(dlg.Execute(mcEditParams, TModuleParam(), 0, 0), c.name);
        QVERIFY2(dlg.DataChanges == c.changed, c.name);
        QCOMPARE(dlg.Data().P.Yh, c.stored ? c.yh : record.P.Yh);
        // Only with "made the default" do the data module's template parameters take the new value
        // and the template file get written.
        QCOMPARE(dlg.DataModul->DataTpl.P.Yh, c.asDefault ? c.yh : tplYh);
        QCOMPARE(QFileInfo::exists(tplFile), c.asDefault);
        // Nothing is recalculated: only the parameter block differs.
        TData expected = record;
        expected.P = dlg.Data().P;
        QVERIFY2(sameBytes(dlg.Data(), expected), c.name);
    }
    dlg.onParams = nullptr;
    // Export is accepted but writes no file.
    QVERIFY(dlg.Execute(mcExportData, TModuleParam(tmp("x.txt")), 0, 0));
    QVERIFY(!QFileInfo::exists(tmp("x.txt")));
}

void TestDesignDialog::pageMachinery()
{
    TestDlg& dlg = *m_dlg;
    dlg.DlgData = testing::makePlant();
    dlg.DlgData.N.HNB = 3.0;  // a shallow basin gives depth messages
    CalculateAll(dlg.DlgData);
    // The Fracht flag is set on the first load case before the pages are enabled. With all mode
    // bits, pages 0 to 26 are usable.
    dlg.DlgData.L[0].Flags |= FlagsBits::Fracht;
    dlg.EnablePages();
    QCOMPARE(dlg.FirstActivePage, 0);
    QCOMPARE(dlg.LastActivePage, 26);

    dlg.SetActivePage(6);
    dlg.PageChanged();
    // The title counts pages from one: index 6 gives "Seite 7".
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Berechnung nach Ostrel A-131 - Seite 7"));
    QCOMPARE(int(dlg.APage), 6);
    QVERIFY(dlg.FMode);
    QCOMPARE(dlg.ActiveMsg, static_cast<QLabel*>(dlg.MsgL0));
    // Pages map to load cases: 13 to 3, 14 to 2, 11 to 1, 20 to 6 and 22 to 0. AIndex follows the
    // page last changed to.
    for (auto [page, loadCase] : std::initializer_list<std::pair<int, int>>{{13, 3}, {14, 2}, {11, 1}, {20, 6}, {22, 0}}) {
        dlg.SetActivePage(page);
        dlg.PageChanged();
        QCOMPARE(int(dlg.AIndex), loadCase);
    }
    // After page 22, the active message box is the one for the OV panel.
    QCOMPARE(dlg.ActiveMsgBox, dlg.MsgBoxOV);

    // Only the clarifier in scope: pages 0 to 5; on page 5 Next is off and OK shown in mode 0.
    dlg.DlgData.F.Modus = ModusBits::NK;
    dlg.Mode = 0;
    dlg.EnablePages();
    // With only the clarifier in scope, the last usable page is index 5.
    QCOMPARE(dlg.LastActivePage, 5);
    dlg.SetActivePage(5);
    dlg.PageChanged();
    QVERIFY(!dlg.DlgNext->isEnabled());
    QVERIFY(dlg.DlgOK->isVisible());
    dlg.DlgPreviousExecute();
    QCOMPARE(dlg.ActivePageIndex(), 4);
    // Going back from the last page hides OK again in mode 0.
    QVERIFY(!dlg.DlgOK->isVisible());

    // While a page is being filled, input handlers do not refresh it.
    dlg.DlgData.F.Modus = ModusBits::NK | ModusBits::BB;
    dlg.EnablePages();
    dlg.SetActivePage(4);
    dlg.PageChanged();
    dlg.MsgNBTiefe0->SetHTMLText(QStringLiteral("alt"));
    // With NoRefresh set, an input change leaves the panel text as it is; once cleared, the same
    // call replaces it.
    dlg.NoRefresh = true;
    dlg.InputChanged();
    QCOMPARE(dlg.MsgNBTiefe0->HTMLText(), QStringLiteral("alt\n"));
    dlg.NoRefresh = false;
    dlg.InputChanged();
    QVERIFY(dlg.MsgNBTiefe0->HTMLText() != QStringLiteral("alt\n"));

    // Take-over flags are cleared for the load case of the page.
    dlg.SetActivePage(14);
    dlg.PageChanged();
    dlg.DlgData.L[2].Flags |= FlagsBits::TransQ | FlagsBits::TransF;
    // Page 14 has load case 2, so only its TransQ bit is cleared, while TransF stays set.
    dlg.ClearTransQ();
    QVERIFY(!hasBit(dlg.DlgData.L[2].Flags, FlagsBits::TransQ));
    QVERIFY(hasBit(dlg.DlgData.L[2].Flags, FlagsBits::TransF));

    // In cell (7, 2), the value 1.49 is coloured and 1.5 is not, so the limit is 1.5.
    QVERIFY(dlg.gridKSGetCellColor(7, 2, QStringLiteral("1.49")));
    QVERIFY(!dlg.gridKSGetCellColor(7, 2, QStringLiteral("1.5")));
}

void TestDesignDialog::messagePanels()
{
    TestDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.N.HNB = 3.0;
    CalculateAll(plant);
    dlg.DlgData = plant;
    dlg.EnablePages();

    // Page 4: the messages of ANB, then HNB, in the round-basin panel.
    dlg.SetActivePage(4);
    dlg.PageChanged();
    std::vector<std::string> expected;
    CheckTopic("ANB", plant, 0, NumberFormat::c(), expected);
    CheckTopic("HNB", plant, 0, NumberFormat::c(), expected);
    // The panel and MsgBuffer both hold the ANB lines followed by the HNB lines, in that order.
    QCOMPARE(dlg.MsgNBTiefe0->Lines(), toQt(expected));
    QCOMPARE(dlg.MsgBuffer, toQt(expected));

    // "TTS;NV" on page 15: TTS first, then NV, for load case 2.
    dlg.SetActivePage(15);
    dlg.PageChanged();
    std::vector<std::string> tts;
    CheckTopic("TTS", plant, 2, NumberFormat::c(), tts);
    CheckTopic("NV", plant, 2, NumberFormat::c(), tts);
    // This plant may produce no TTS or NV messages for load case 2, so the lines are compared only
    // when there are some; the box is visible exactly when there are.
    if (!tts.empty()) QCOMPARE(dlg.MsgBetriebL2->Lines(), toQt(tts));
    QCOMPARE(dlg.MsgBoxBetriebL2->isVisibleTo(&dlg), !tts.empty());

    // No messages: the box is hidden and the label keeps its text.
    dlg.SetActivePage(2);
    dlg.PageChanged();
    QVERIFY(!dlg.MsgBoxLF->isVisibleTo(&dlg));
    QCOMPARE(dlg.MsgLF->HTMLText(), QStringLiteral("Meldungen\n"));
    // ShowTopicMessages returns false when the topic yields no messages.
    QVERIFY(!dlg.ShowTopicMessages(QStringLiteral("LF")));
}

void TestDesignDialog::messageLinksMoveToTheInput()
{
    TestDlg& dlg = *m_dlg;
    // Two frames with known values, named "Var" plus the value name, on page indices 3 and 9, as
    // targets for the message links.
    auto* qzn = new TVarFrame3(dlg.PageBody(3));
    qzn->setObjectName(QStringLiteral("VarQZN"));
    qzn->SetValue(1300);
    auto* vbb = new TVarFrame3(dlg.PageBody(9));
    vbb->setObjectName(QStringLiteral("VarVBB"));
    vbb->SetValue(16000);
    dlg.DlgData = testing::makePlant();
    dlg.EnablePages();
    dlg.show();
    // The window must be active for the focus checks below to mean anything.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    dlg.SetActivePage(4);
    dlg.PageChanged();
    // A link named QZN in page 4's panel leads to page index 3, updates APage, and puts the focus
    // in the frame's edit with its whole text selected.
    emit dlg.MsgNBTiefe0->linkActivated(QStringLiteral("QZN"));
    QCOMPARE(dlg.ActivePageIndex(), 3);
    QCOMPARE(int(dlg.APage), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(qzn->Edit));
    QCOMPARE(qzn->Edit->selectedText(), qzn->Edit->text());

    // A panel without link handling, and a link that leads nowhere from this page.
    dlg.SetActivePage(4);
    dlg.PageChanged();
    // MsgNBTiefe2 does not follow links, and TSZN has no frame here, so both leave the dialog on
    // page index 4.
    emit dlg.MsgNBTiefe2->linkActivated(QStringLiteral("QZN"));
    QCOMPARE(dlg.ActivePageIndex(), 4);
    emit dlg.MsgNBTiefe0->linkActivated(QStringLiteral("TSZN"));
    QCOMPARE(dlg.ActivePageIndex(), 4);

    dlg.SetActivePage(22);
    dlg.PageChanged();
    // The OV panel on page 22 leads to VBB on page index 9.
    emit dlg.MsgOV->linkActivated(QStringLiteral("VBB"));
    QCOMPARE(dlg.ActivePageIndex(), 9);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(vbb->Edit));
    dlg.hide();
}

void TestDesignDialog::droppedFilesBecomeLinks()
{
    TestDlg& dlg = *m_dlg;
    dlg.Memo1->setPlainText(QStringLiteral("Unterlagen:"));
    QMimeData mime;
    // Three local files, one with a blank in its name, dragged from outside onto the dialog.
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/daten/a.pdf")),
                  QUrl::fromLocalFile(QStringLiteral("/daten/Plan B.dwg")),
                  QUrl::fromLocalFile(QStringLiteral("/daten/c.xlsx"))});
    // The desktop's drag: enter, then drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &enter);
    // The dialog must accept the drag-enter, or no drop would follow.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &drop);

    const Notes n = dlg.Memo1->CurrentNotes();
    // The memo's one paragraph plus one paragraph per file. Each paragraph's text is the file URL
    // with the blank kept as it is, and its run carries the same URL as its link.
    QCOMPARE(n.paragraphs.size(), size_t(4));
    QCOMPARE(QString::fromStdString(n.paragraphs[1].text()), QStringLiteral("file:///daten/a.pdf"));
    QCOMPARE(QString::fromStdString(n.paragraphs[2].text()), QStringLiteral("file:///daten/Plan B.dwg"));
    QCOMPARE(QString::fromStdString(n.paragraphs[2].runs.at(0).url), QStringLiteral("file:///daten/Plan B.dwg"));
    QCOMPARE(QString::fromStdString(n.paragraphs[3].text()), QStringLiteral("file:///daten/c.xlsx"));

    // Files pasted onto the memo go the same way, nothing else is inserted.
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(QStringLiteral("/daten/d.txt"))});
    QDragEnterEvent enterMemo(QPoint(5, 5), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.Memo1->viewport(), &enterMemo);
    QVERIFY(enterMemo.isAccepted());
    QDropEvent onMemo(QPointF(5, 5), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.Memo1->viewport(), &onMemo);
    // A single file dropped on the memo's viewport adds exactly one paragraph, giving five.
    QCOMPARE(dlg.Memo1->CurrentNotes().paragraphs.size(), size_t(5));
}

void TestDesignDialog::noteLinksOpenOnlyDocuments()
{
    TestDlg& dlg = *m_dlg;
    // A document and a program file that exist in the temporary folder.
    const QString doc = tmp(QStringLiteral("Bericht.pdf"));
    std::ofstream(doc.toStdString()) << "%PDF";
    const QString program = tmp(QStringLiteral("setup.exe"));
    std::ofstream(program.toStdString()) << "MZ";

    dlg.Memo1URLClick(QStringLiteral("https://example.org/x"));
    dlg.Memo1URLClick(QStringLiteral("mailto:a@example.org"));
    dlg.Memo1URLClick(QStringLiteral("file://") + doc);
    // opened records what was handed on to be opened: a web link, a mail link and the existing
    // PDF, as a local-file URL.
    QCOMPARE(dlg.opened.size(), 3);
    QCOMPARE(dlg.opened[2], QUrl::fromLocalFile(doc));
    QVERIFY(dlg.messages.isEmpty());

    dlg.Memo1URLClick(QStringLiteral("file://") + program);
    dlg.Memo1URLClick(QStringLiteral("file:///gibt/es/nicht.pdf"));
    dlg.Memo1URLClick(QStringLiteral("javascript:alert(1)"));
    QCOMPARE(dlg.opened.size(), 3);
    // The program, the missing file and the javascript link are not opened, and each one gives its
    // own message.
    QCOMPARE(dlg.messages.size(), 3);

    // A click in the memo reports the link it hit.
    dlg.Memo1->SetNotes(sampleNotes());
    QSignalSpy spy(dlg.Memo1, &TNotesMemo::URLClick);
    dlg.resize(636, 429);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The first match lies in the link run of the second paragraph. Two characters into it, the
    // clicked point is inside the link and not on its edge.
    QTextCursor c = dlg.Memo1->document()->find(QStringLiteral("example.org"));
    QVERIFY(!c.isNull());
    c.setPosition(c.selectionStart() + 2);
    const QPoint at = dlg.Memo1->cursorRect(c).center();
    QTest::mouseClick(dlg.Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(spy.size(), 1);
    // The signal carries the run's URL, not the clicked text.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("https://example.org/a131"));
    dlg.hide();
}

void TestDesignDialog::notesMemoDetectsLinks()
{
    TNotesMemo memo;
    // "www" alone does not become a link; the https address and the mailto address do. The final
    // period is not part of the first link: the third run starts with it.
    memo.setPlainText(QStringLiteral("Siehe www und https://example.org/seite. Mail: mailto:x@example.org"));
    const Notes n = memo.CurrentNotes();
    QCOMPARE(n.paragraphs.size(), size_t(1));
    const auto& runs = n.paragraphs[0].runs;
    QCOMPARE(runs.size(), size_t(4));
    QCOMPARE(QString::fromStdString(runs[1].url), QStringLiteral("https://example.org/seite"));
    QCOMPARE(QString::fromStdString(runs[2].text), QStringLiteral(". Mail: "));
    QCOMPARE(QString::fromStdString(runs[3].url), QStringLiteral("mailto:x@example.org"));

    // Typing after an address goes on in plain text once a blank ends it.
    QTextCursor c(memo.document());
    c.movePosition(QTextCursor::End);
    memo.setTextCursor(c);
    // The typed text begins with a blank, which ends the mailto link, so the new text forms a
    // plain last run.
    QTest::keyClicks(&memo, QStringLiteral(" danke"));
    const Notes typed = memo.CurrentNotes();
    QCOMPARE(QString::fromStdString(typed.paragraphs[0].runs.back().text), QStringLiteral(" danke"));
    QVERIFY(typed.paragraphs[0].runs.back().url.empty());

    // An address that is edited away stops being a link.
    memo.setPlainText(QStringLiteral("http://a.example"));
    QVERIFY(!memo.CurrentNotes().paragraphs[0].runs[0].url.empty());
    // A blank right after the scheme means the text is no longer recognised as a link.
    memo.setPlainText(QStringLiteral("http:// a.example"));
    QVERIFY(memo.CurrentNotes().paragraphs[0].runs[0].url.empty());

    // ClearNotes leaves no paragraphs.
    memo.ClearNotes();
    QVERIFY(memo.CurrentNotes().empty());
}

void TestDesignDialog::render()
{
    // Pictures of the dialog for a look by eye (set VELMORA_RENDER_DIR).
    TestDlg& dlg = *m_dlg;
    TData plant = testing::makePlant();
    plant.N.HNB = 3.0;
    plant.F.Projekt.set("Kläranlage Musterstadt");
    CalculateAll(plant);
    dlg.Data() = plant;
    dlg.Memo1->SetNotes(sampleNotes());
    // The notes and a dropped file give the memo on page 0 content with links to render.
    dlg.WMDropFiles({QStringLiteral("/srv/projekte/Musterstadt/Lageplan.pdf")});
    dlg.DlgData = plant;
    // Mode 1, so OK shows on every page of the pictures.
    dlg.Mode = 1;
    dlg.EnablePages();
    dlg.resize(636, 429);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Without the variable set, the images are only grabbed and checked, not saved.
    const QString out = qEnvironmentVariable("VELMORA_RENDER_DIR");
    for (int page : {0, 2, 4, 6, 9, 13, 15, 26}) {
        dlg.SetActivePage(page);
        dlg.PageChanged();
        QTest::qWait(20);  // pending layouts
        const QImage img = dlg.grab().toImage();
        QVERIFY(!img.isNull());
        if (!out.isEmpty()) img.save(QStringLiteral("%1/a131_page%2.png").arg(out).arg(page));
    }
    // A clarifier far too small: red messages with links in the panel of page 4
    // (the page recalculates the clarifier).
    dlg.DlgData.N.dNB = 15;
    dlg.SetActivePage(4);
    dlg.PageChanged();
    QTest::qWait(20);
    QVERIFY(dlg.MsgNBTiefe0->HTMLText().contains(QStringLiteral("HREF=\"QZN\""), Qt::CaseInsensitive));
    const QImage links = dlg.grab().toImage();
    if (!out.isEmpty()) links.save(QStringLiteral("%1/a131_page4_links.png").arg(out));
    dlg.hide();
}

void TestDesignDialog::faultsOfAPageSpeakGerman_data()
{
    // kind selects which exception is thrown; shown is the German text expected from
    // exceptionText.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("arithmetic fault") << 0 << QStringLiteral("Division durch Null");
    QTest::newRow("no memory") << 1 << QStringLiteral("zu wenig Arbeitsspeicher");
    QTest::newRow("library fault") << 2 << QStringLiteral("unerwarteter Programmfehler");
}

// What ends a page's loading or calculation is named in the user's words,
// never with the program's own English text.
void TestDesignDialog::faultsOfAPageSpeakGerman()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QString text;
    try {
        switch (kind) {
        // Each case throws one kind of exception: an arithmetic error with English text, a failed
        // allocation, or std::invalid_argument from std::stod on text that is no number.
        case 0: throw ArithmeticError(ArithmeticError::Kind::ZeroDivide, "division by zero");
        case 1: throw std::bad_alloc();
        default: (void)std::stod(std::string("no number"));
        }
    } catch (const std::exception& e) {
        // exceptionText turns the exception into the text shown to the user; the test expects none
        // of the English texts to come through.
        text = exceptionText(e);
    }
    QCOMPARE(text, shown);
}

// QTEST_MAIN creates the application object the widgets need and runs every slot. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDesignDialog)
#include "tst_design_dialog.moc"
