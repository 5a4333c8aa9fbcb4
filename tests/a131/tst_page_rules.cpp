// Window-free rules of the A 131 dialog: enabled pages, load case of a page,
// take-over of design values, the acid-capacity colour, value queries, topic
// key lists, message links, note links and the blower check.

#include "a131/module_logic.h"
#include "a131/page_rules.h"
#include "core/design_data.h"
#include "core/topic_messages.h"
#include "core/mem_table.h"
#include "core/table_store.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>

using namespace velmora;

// Registering the vector type lets QTest::addColumn and QFETCH carry a list of enabled page
// indexes through the QVariant of a data row.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Every test starts from a zero-filled record with only the magic value set, so any flag, mode bit
// or value a test does not set reads as zero.
TData blankRecord()
{
    TData d;
    zeroFill(d);
    d.Magic = kMagic;
    return d;
}

// Active flags of load cases 1..6 from a text like "0110110" (index = case).
void setActive(TData& d, const char* cases)
{
    // Stops at the last load case or at the end of the text, whichever comes first, so a short
    // text leaves the remaining cases as they were. Any character other than '1' clears the Aktiv
    // bit.
    for (int k = 0; k < kLoadCaseCount && cases[k]; ++k)
        setBit(d.L[k].Flags, FlagsBits::Aktiv, cases[k] == '1');
}

// Turns a page set into one '0' or '1' per page, so a failing QCOMPARE prints both sets as strings
// that can be compared by eye.
QString pagesText(const PageSet& p)
{
    QString s;
    for (bool b : p) s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Builds the same kind of string from a list of enabled page indexes: it starts as all '0' and
// marks each listed index. For example, {0, 2} gives "101" followed by zeros. The indexes must lie
// below kA131PageCount.
QString pagesText(const std::vector<int>& enabled)
{
    QString s(kA131PageCount, QLatin1Char('0'));
    for (int i : enabled) s[i] = QLatin1Char('1');
    return s;
}

// The ofstream is a temporary, so it is flushed and closed at the end of its statement, before the
// permissions are set. The permissions replace all others with owner read and write, plus owner
// execute when asked.
void writeFile(const QString& path, const char* text, bool executable = false)
{
    std::ofstream(path.toStdString()) << text;
    auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    if (executable) perms |= std::filesystem::perms::owner_exec;
    std::filesystem::permissions(path.toStdString(), perms);
}

}  // namespace

// QTest runs each private slot as a test. enabledPages runs once per row that enabledPages_data
// adds.
class TestPageRules : public QObject {
    Q_OBJECT

private slots:
    void enabledPages_data();
    void enabledPages();
    void loadCaseOfPage();
    void pageTable();
    void takeOverFromDesign();
    void acidCapacityColour();
    void damagedCountsAreHeld();
    void valueQuery();
    void topicKeyLists();
    void messageLinks();
    void noteLinks();
    void blowersMissingFromTheCatalogue();
};

// Pages 0 to 2 are enabled in every row and NK alone adds 3 to 5. In the BB rows, the flag of load
// case 1 follows RZ: value 3 sets it whatever the text says, and 1 or 7 clear it.
void TestPageRules::enabledPages_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("rz");
    QTest::addColumn<QString>("active");  // load cases 0..6
    QTest::addColumn<std::vector<int>>("pages");
    QTest::addColumn<bool>("case1Active");  // flag of load case 1 afterwards

    const int NK = ModusBits::NK, BB = ModusBits::BB, BL = ModusBits::BL;
    QTest::newRow("nothing in scope") << 0 << 3 << "1111111" << std::vector<int>{0, 1, 2} << true;
    QTest::newRow("clarifier only") << NK << 3 << "1011111" << std::vector<int>{0, 1, 2, 3, 4, 5} << false;
    QTest::newRow("tank, nitrification, case 1 set by the rule")
        << BB << 3 << "1011111"
        << std::vector<int>{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 26} << true;
    // Only case 0 is active in the text. The rule sets case 1, which brings in pages 10 and 11,
    // while cases 2 and 3 stay off, so pages 12 to 15 are left out.
    QTest::newRow("tank, nitrification with denitrification bits")
        << BB << (3 | RZBits::DN | RZBits::FS) << "1000000"
        << std::vector<int>{0, 1, 2, 6, 7, 8, 9, 10, 11, 22, 26} << true;
    // Clearing case 1 removes pages 10 and 11, which belong to case 1. Cases 2 and 3 are still
    // active and keep pages 12 to 15.
    QTest::newRow("tank, carbon removal clears case 1")
        << BB << 1 << "1111111" << std::vector<int>{0, 1, 2, 6, 7, 8, 9, 12, 13, 14, 15, 22, 26} << false;
    QTest::newRow("tank, aerobic stabilisation clears case 1")
        << BB << 7 << "1110000" << std::vector<int>{0, 1, 2, 6, 7, 8, 9, 14, 15, 22, 26} << false;
    // Cases 3, 4 and 6 give pages 12-13, 16-17 and 20-21. Case 1, set by the rule, gives 10-11. BB
    // adds 6 to 9, 22 and 26, and BL adds 23 to 25.
    QTest::newRow("tank and aeration, cases 3, 4, 6")
        << (BB | BL) << 3 << "1001101"
        << std::vector<int>{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 20, 21, 22, 23, 24, 25, 26} << true;
    QTest::newRow("aeration without tank")
        << BL << 3 << "1111111" << std::vector<int>{0, 1, 2, 16, 17, 18, 19, 20, 21, 23, 24, 25} << true;
    // Without the tank, pages 10 to 15 are never enabled. The only active case 5 gives pages 18
    // and 19.
    QTest::newRow("aeration, case 5 only") << BL << 1 << "1000010"
                                           << std::vector<int>{0, 1, 2, 18, 19, 23, 24, 25} << false;
    QTest::newRow("everything")
        << (NK | BB | BL) << 3 << "1111111"
        << std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                            14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}
        << true;
}

void TestPageRules::enabledPages()
{
    QFETCH(int, modus);
    QFETCH(int, rz);
    QFETCH(QString, active);
    QFETCH(std::vector<int>, pages);
    QFETCH(bool, case1Active);

    TData d = blankRecord();
    d.F.Modus = static_cast<std::uint8_t>(modus);
    d.F.RZ = static_cast<std::uint8_t>(rz);
    setActive(d, active.toLatin1().constData());
    // Two other bits of case 1 are set beforehand, so the test can check that the rule leaves them
    // as they were.
    const std::uint16_t otherBits = FlagsBits::TransQ | FlagsBits::Fracht;
    d.L[1].Flags |= otherBits;

    QCOMPARE(pagesText(applyPageRules(d)), pagesText(pages));
    QCOMPARE(loadCaseActive(d, 1), case1Active);
    QCOMPARE(d.L[1].Flags & otherBits, otherBits);  // only the active flag follows the rule
    // Cases 2 to 6 keep exactly the flags given by the text; only case 1 is changed by the rule.
    for (int k = 2; k < kLoadCaseCount; ++k) QCOMPARE(loadCaseActive(d, k), active[k] == QLatin1Char('1'));
}

void TestPageRules::loadCaseOfPage()
{
    const int expected[kA131PageCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 3, 3,
                                          2, 2, 4, 4, 5, 5, 6, 6, 0, 0, 0, 0, 0};
    for (int p = 0; p < kA131PageCount; ++p) {
        // The function and the page table must agree for every page. For example, pages 12 and 13
        // belong to case 3 and pages 14 and 15 to case 2.
        QCOMPARE(int(pageLoadCase(p)), expected[p]);
        QCOMPARE(a131PageInfo(p).loadCase, expected[p]);
    }
    // Page indexes outside the table, on either side, map to load case 0 instead of failing.
    QCOMPARE(int(pageLoadCase(-1)), 0);
    QCOMPARE(int(pageLoadCase(27)), 0);
}

void TestPageRules::pageTable()
{
    QCOMPARE(a131PageInfo(0).helpContext, 1100);
    // A page without its own help context reports 0, and a page without topics reports an empty
    // text.
    QCOMPARE(a131PageInfo(10).helpContext, 0);
    QCOMPARE(a131PageInfo(26).helpContext, 3000);
    QCOMPARE(QString(a131PageInfo(4).topics), QString("NB;ANB;HNB"));
    QCOMPARE(QString(a131PageInfo(14).topics), QString("ZB;T2;T"));
    QCOMPARE(QString(a131PageInfo(25).topics), QString("SOTR"));
    QCOMPARE(QString(a131PageInfo(23).topics), QString());
}

void TestPageRules::takeOverFromDesign()
{
    TData d = blankRecord();
    TLData& s = d.L[0];
    s.QD = 12000;
    s.QT = 850;
    s.CCSBzb = 600;
    s.CPzb = 9;
    s.SKSzb = 8;
    s.BDCSBzb = 7200;
    s.BDPzb = 108;
    s.fC = 1.1;
    s.fN = 1.8;

    // Load case 0 holds the design values. Taking over the flow copies QD and QT only, so the
    // inflow concentration of case 3 stays at its zero.
    copyFlowFromDesign(d, 3);
    QCOMPARE(d.L[3].QD, 12000.0);
    QCOMPARE(d.L[3].QT, 850.0);
    QCOMPARE(d.L[3].CCSBzb, 0.0);

    // Concentrations unless the case is entered as loads; the acid capacity always.
    copyInflowFromDesign(d, 2);
    QCOMPARE(d.L[2].CCSBzb, 600.0);
    QCOMPARE(d.L[2].CPzb, 9.0);
    QCOMPARE(d.L[2].SKSzb, 8.0);
    QCOMPARE(d.L[2].BDCSBzb, 0.0);
    // With Fracht set, the loads BDCSBzb and BDPzb are copied instead of the concentrations. The
    // acid capacity SKSzb is copied in both cases.
    d.L[4].Flags = FlagsBits::Fracht;
    copyInflowFromDesign(d, 4);
    QCOMPARE(d.L[4].BDCSBzb, 7200.0);
    QCOMPARE(d.L[4].BDPzb, 108.0);
    QCOMPARE(d.L[4].SKSzb, 8.0);
    QCOMPARE(d.L[4].CCSBzb, 0.0);

    copyPeakFactorsFromDesign(d, 6);
    QCOMPARE(d.L[6].fC, 1.1);
    QCOMPARE(d.L[6].fN, 1.8);

    // Indexes outside the further load cases do nothing.
    const TData before = d;
    copyFlowFromDesign(d, 7);
    copyInflowFromDesign(d, -1);
    copyPeakFactorsFromDesign(d, 0);
    // Comparing bytes shows that index 7, index -1 and index 0 (the design case itself) leave
    // every field of the record untouched.
    QVERIFY(sameBytes(d, before));

    d.L[5].Flags = FlagsBits::Aktiv | FlagsBits::TransQ | FlagsBits::TransC | FlagsBits::TransF;
    // Only the named take-over bit is cleared; Aktiv and the other take-over bits stay set.
    clearTakeOverBit(d, 5, FlagsBits::TransC);
    QCOMPARE(int(d.L[5].Flags), int(FlagsBits::Aktiv | FlagsBits::TransQ | FlagsBits::TransF));
    clearTakeOverBit(d, 9, FlagsBits::TransQ);  // ignored
}

void TestPageRules::acidCapacityColour()
{
    const NumberFormat de = NumberFormat::german();
    const NumberFormat c = NumberFormat::c();
    // Only row 7, from column 1 on, is checked. The text is read in the given number format, and a
    // leading space is accepted. 1,49 and 0.2 warn while 1,50 does not. Text that does not read as
    // a number in that format never warns.
    QVERIFY(acidCapacityCellWarns(7, 1, " 1,49", de));
    QVERIFY(!acidCapacityCellWarns(7, 1, " 1,50", de));
    QVERIFY(!acidCapacityCellWarns(7, 1, "1.49", de));  // not a number in the German format
    QVERIFY(acidCapacityCellWarns(7, 7, "0.2", c));
    QVERIFY(!acidCapacityCellWarns(7, 8, "mmol/l", c));
    QVERIFY(!acidCapacityCellWarns(7, 3, "", c));
    QVERIFY(!acidCapacityCellWarns(6, 1, "0.2", c));   // another row
    QVERIFY(!acidCapacityCellWarns(7, 0, "0.2", c));   // the caption column
}

void TestPageRules::damagedCountsAreHeld()
{
    // Cascade stages: the whole part after holding the value to the range of int.
    QCOMPARE(cascadeStages(3.0), 3);
    // The fraction is cut towards zero: 2.9 gives 2 and -0.5 gives 0. NaN gives 0, and infinities
    // give the int limits.
    QCOMPARE(cascadeStages(2.9), 2);
    QCOMPARE(cascadeStages(-0.5), 0);
    QCOMPARE(cascadeStages(1e300), std::numeric_limits<int>::max());
    QCOMPARE(cascadeStages(-1e300), std::numeric_limits<int>::min());
    QCOMPARE(cascadeStages(std::numeric_limits<double>::quiet_NaN()), 0);
    QCOMPARE(cascadeStages(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());

    // Nitrogen-balance notebook page: one per goal bit, held to the notebook.
    QCOMPARE(nitrogenBalancePage(RZBits::GoalCarbon, 3), 0);
    QCOMPARE(nitrogenBalancePage(RZBits::GoalNitrification, 3), 1);
    QCOMPARE(nitrogenBalancePage(RZBits::GoalNitrification | RZBits::DN, 3), 2);
    // A record without goal bits maps to page 0. NI together with DN still maps to page 1, the
    // same as nitrification alone.
    QCOMPARE(nitrogenBalancePage(0, 3), 0);                        // record without KA
    QCOMPARE(nitrogenBalancePage(RZBits::NI | RZBits::DN, 3), 1);  // KA missing
    // The second argument is the page count of the notebook. With 2 pages the result is held at 1,
    // the last page, and with 0 pages it is held at 0.
    QCOMPARE(nitrogenBalancePage(0xFF, 2), 1);                     // more than the notebook holds
    QCOMPARE(nitrogenBalancePage(0xFF, 0), 0);
}

void TestPageRules::valueQuery()
{
    struct Case {
        const char* text;
        const char* name;
        int record;
    } cases[] = {{"Projekt", "Projekt", -1}, {"QD#2", "QD", 2},  {"QD#x", "QD", -1},
                 {"QD#", "QD", -1},          {"#3", "", 3},      {"T#12", "T", 1},
                 {"a#b#4", "a", -1},         {"", "", -1}};
    for (const Case& c : cases) {
        const ValueQuery q = parseValueQuery(c.text);
        QCOMPARE(QString::fromStdString(q.name), QString(c.name));
        QCOMPARE(q.record, c.record);
    }
    // The arguments are the parsed record, the record count and the current record. A record
    // inside the count, such as 2 of 7, is used as it stands.
    QCOMPARE(valueQueryRow(2, 7, 0), 2);
    QCOMPARE(valueQueryRow(0, 7, 5), 0);
    QCOMPARE(valueQueryRow(7, 7, 5), 0);   // at or beyond the count: the first record
    QCOMPARE(valueQueryRow(-1, 7, 4), 4);  // no digit: the current record
    // Without a digit and without a current record, the first record is used. With a count of 0,
    // the result is -1 even when a digit is given.
    QCOMPARE(valueQueryRow(-1, 7, -1), 0);
    QCOMPARE(valueQueryRow(3, 0, -1), -1);

    MemTable t("t", {{"F", FieldType::Float, 0},
                     {"I", FieldType::Integer, 0},
                     {"D", FieldType::Date, 0},
                     {"B", FieldType::Boolean, 0},
                     {"S", FieldType::String, 10}});
    t.append();
    t.set("F", 12.5);
    t.set("I", std::int64_t{42});
    t.set("D", encodeDate(2024, 3, 7));
    t.set("B", std::int64_t{1});
    // Floats use the decimal comma of the German format, and dates are written as day, month and
    // year with dots. In the C format the boolean 1 is written as "True".
    QCOMPARE(fieldText(t, 0, 0, NumberFormat::german()), std::string("12,5"));
    QCOMPARE(fieldText(t, 0, 1, NumberFormat::german()), std::string("42"));
    QCOMPARE(fieldText(t, 0, 2, NumberFormat::german()), std::string("07.03.2024"));
    QCOMPARE(fieldText(t, 0, 3, NumberFormat::c()), std::string("True"));
    QCOMPARE(fieldText(t, 0, 4, NumberFormat::c()), std::string());  // null
}

void TestPageRules::topicKeyLists()
{
    using V = std::vector<std::string>;
    // Keys are split at ';'. A trailing CR/LF is dropped, but a line feed inside the text stays
    // part of a key. "A;" keeps an empty last key, while empty or blank text gives no keys at all.
    QCOMPARE(splitTopicKeys("ANB;HNB"), (V{"ANB", "HNB"}));
    QCOMPARE(splitTopicKeys("TTS;NV\r\n"), (V{"TTS", "NV"}));
    QCOMPARE(splitTopicKeys(" ZB ; T"), (V{" ZB ", " T"}));  // parts are not trimmed
    QCOMPARE(splitTopicKeys("A;"), (V{"A", ""}));
    QCOMPARE(splitTopicKeys("RZ\nVE"), (V{"RZ\nVE"}));
    QVERIFY(splitTopicKeys("").empty());
    QVERIFY(splitTopicKeys(" \r\n").empty());
}

void TestPageRules::messageLinks()
{
    struct Case {
        const char* link;
        int page;
        AnchorAction action;
        const char* frame;
    } cases[] = {
        {"TSZN", 9, AnchorAction::GoTo, "VarTSZN"},  {"TSZN", 13, AnchorAction::GoTo, "VarTSZN"},
        {"TSZN", 15, AnchorAction::Focus, "VarTSBB2"}, {"TSZN", 4, AnchorAction::None, ""},
        {"QZN", 4, AnchorAction::GoTo, "VarQZN"},    {"QZN", 21, AnchorAction::GoTo, "VarQZN"},
        {"VBB", 0, AnchorAction::GoTo, "VarVBB"},    {"VDV", 13, AnchorAction::GoToNitriDeni, "VarVDV"},
        {"VDV", 15, AnchorAction::Focus, "VarVDV2"}, {"VDV", 7, AnchorAction::None, ""},
        {"qzn", 4, AnchorAction::None, ""},          {"QZN ", 4, AnchorAction::None, ""},
        {"", 4, AnchorAction::None, ""},
    };
    for (const Case& c : cases) {
        const AnchorTarget t = anchorTarget(c.link, c.page);
        QVERIFY2(t.action == c.action, c.link);
        QCOMPARE(QString::fromStdString(t.frame), QString(c.frame));
    }
    QCOMPARE(frameNameOfLink("TSZN"), std::string("VarTSZN"));
    QCOMPARE(frameNameOfLink("VDV"), std::string("VarVDV"));
    // Only the known link names get a frame name, made from "Var" and the name; "Vdv" differs from
    // "VDV" in case and gets none.
    QCOMPARE(frameNameOfLink("Vdv"), std::string());
}

void TestPageRules::noteLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString doc = dir.filePath("Bericht 2024.pdf");
    const QString exe = dir.filePath("tool");
    const QString script = dir.filePath("start.sh");
    const QString launcher = dir.filePath("app.desktop");
    // The four files are a document, an executable, a script without the execute bit and a
    // launcher file. Between them they cover each file rule checked below.
    writeFile(doc, "%PDF");
    writeFile(exe, "#!/bin/sh\n", true);
    writeFile(script, "echo\n");
    writeFile(launcher, "[Desktop Entry]\n");

    struct Case {
        QString url;
        NoteLinkKind kind;
    } cases[] = {
        {"http://example.org/a", NoteLinkKind::Web},
        {"HTTPS://example.org", NoteLinkKind::Web},
        {"mailto:planung@example.org", NoteLinkKind::Mail},
        {"file://" + doc, NoteLinkKind::Document},
        {"FILE://" + doc, NoteLinkKind::Document},
        {"file://" + QString(doc).replace(" ", "%20"), NoteLinkKind::Document},
        {"file://" + dir.filePath("fehlt.pdf"), NoteLinkKind::Refused},
        {"file://" + dir.path(), NoteLinkKind::Refused},  // a folder
        {"file://" + exe, NoteLinkKind::Refused},         // executable
        {"file://" + script, NoteLinkKind::Refused},      // a script by its extension
        {"file://" + launcher, NoteLinkKind::Refused},
        {"file://Bericht.pdf", NoteLinkKind::Refused},    // not an absolute path
        {"javascript:alert(1)", NoteLinkKind::Refused},
        {"ftp://example.org", NoteLinkKind::Refused},
        {doc, NoteLinkKind::Refused},                     // a bare path is no link
    };
    for (const Case& c : cases) {
        const NoteLinkDecision d = classifyNoteLink(c.url.toStdString());
        QVERIFY2(d.kind == c.kind, qPrintable(c.url));
        if (d.kind == NoteLinkKind::Refused) QVERIFY(!d.reason.empty());
        if (d.kind == NoteLinkKind::Document) QCOMPARE(QString::fromStdString(d.path), doc);
    }
}

void TestPageRules::blowersMissingFromTheCatalogue()
{
    MemTable selected(kSelectedBlowersTable, selectedBlowerFields());
    MemTable catalogue(kBlowerCatalogueTable, blowerCatalogueFields());
    // The catalogue holds IDs 3, 5 and 8. The selection holds 5, 9, 2 and 9 again, plus one row
    // without an ID.
    for (std::int64_t id : {3, 5, 8}) {
        catalogue.append();
        catalogue.set("ID", id);
    }
    for (std::int64_t id : {5, 9, 2, 9}) {
        selected.append();
        selected.set("ID", id);
    }
    selected.append();  // a row without ID
    // ID 5 is in the catalogue and drops out. The missing IDs come in order of first appearance
    // and each only once, and the row without an ID is skipped, giving {9, 2}.
    QCOMPARE(blowersMissingFromCatalogue(selected, catalogue), (std::vector<std::int64_t>{9, 2}));
}

// The rules under test need no window, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPageRules)
#include "tst_page_rules.moc"
