#include "report/report.h"
#include "tests/core/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Three small views in the main window's order: aeration, load cases, plant.
class ReportTest : public ::testing::Test {
protected:
    MemTable dX{"dX",
                {{"ID", FieldType::Integer}, {"Tamb", FieldType::Float}, {"Flag", FieldType::Boolean},
                 {"Zeit", FieldType::Time}, {"Stempel", FieldType::DateTime}}};
    MemTable dL{"dL",
                {{"Bezeichn", FieldType::String, 80}, {"Aktiv", FieldType::Integer}, {"QD", FieldType::Float},
                 {"ID", FieldType::Integer}, {"Tamb", FieldType::Float}, {"LNR", FieldType::SmallInt}}};
    MemTable d{"d",
               {{"Projekt", FieldType::String, 255}, {"Datum", FieldType::Date}, {"VBB", FieldType::Float},
                {"_VBB", FieldType::Float}, {"RZ", FieldType::Integer}, {"ID", FieldType::Integer},
                {"BIG", FieldType::Float}, {"NEG", FieldType::Float}, {"Leer", FieldType::Float},
                {"Wort", FieldType::Word}}};
    TReport rep;
    fs::path scratch;  // the test's own temporary folder
    fs::path dir;      // the template folder inside it

    void SetUp() override
    {
        dX.append();
        dX.setInteger("ID", 11);
        dX.setFloat("Tamb", 20.5);
        dX.setInteger("Flag", 1);
        dX.setFloat("Zeit", 0.5 + 1.0 / 24 / 60);  // 12:01:00
        dX.setFloat("Stempel", 45000.5);
        const char* names[] = {"Bemessung", "Tiefste Temperatur", "Max. Sauerstoffbedarf", "Sonderlastfall Prozess",
                               "Mittl.Sauerstoffbedarf", "Min. Sauerstoffbedarf", "Sonderlastfall Belüft."};
        for (int k = 0; k < 7; ++k) {
            dL.append();
            dL.setString("Bezeichn", names[k]);
            dL.setInteger("Aktiv", k < 4 ? 1 : 0);
            dL.setFloat("QD", 1000.0 * (k + 1));
            dL.setInteger("ID", 100 + k);
            dL.setFloat("Tamb", 10.0 + k);
            if (k < 4) dL.setInteger("LNR", k + 1);
        }
        d.append();
        d.setString("Projekt", "Kläranlage Musterstadt");
        d.setFloat("Datum", encodeDate(2023, 12, 24));
        d.setFloat("VBB", 1234.567);
        d.setFloat("_VBB", 1500);
        d.setInteger("RZ", 23);
        d.setInteger("ID", 7);
        d.setFloat("BIG", 1.0E30);
        d.setFloat("NEG", -0.001);
        d.setInteger("Wort", 65535);
        rep.SetTables({&dX, &dL, &d});
        rep.Init("");
        scratch = velmora_test::makeScratchDir(
            "velmora_report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        dir = scratch / "templates";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(scratch); }

    std::string run(const std::string& tpl, const std::string& file = {})
    {
        std::string out;
        rep.Execute(tpl, out, file);
        return out;
    }
};

struct Case {
    const char* tpl;
    const char* out;
};

}  // namespace

TEST_F(ReportTest, LineEndings)
{
    const std::vector<Case> cases = {
        {"", ""},
        {"abc", "abc\r\n"},
        {"abc\n", "abc\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\n\nb", "a\r\nb\r\n"},            // LF LF ends one line
        {"a\r\rb", "a\r\nb\r\n"},            // so does CR CR
        {"a\n\rb", "a\r\nb\r\n"},            // and LF CR
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},    // CR LF CR LF leaves an empty line
        {"a\n\n\nb", "a\r\n\r\nb\r\n"},
        {"\n", "\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.tpl), c.out) << "template: " << c.tpl;
}

TEST_F(ReportTest, NotCalculatedValueShowsAsDash)
{
    // A result whose calculation stopped holds NaN: placeholders and
    // expressions that read it show "-" in their width, never digits, '#' or
    // "NAN"; conditions on it are false.
    d.setFloat("_VBB", std::numeric_limits<double>::quiet_NaN());
    const std::vector<Case> cases = {
        {"|_VBB|", "       -\r\n"},
        {"|_VBB:0:1|", "-\r\n"},
        {"|_VBB*2+VBB:6:1|", "     -\r\n"},
        {"|SQRT(_VBB)|", "       -\r\n"},
        {"|VBB:0:1|", "1234.6\r\n"},
        {"$?_VBB>0:groß$", ""},
        {"$?_VBB<=0:klein$", ""},
        {"|X=_VBB*1||X:4:1|", "   -\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.tpl), c.out) << "template: " << c.tpl;
}

TEST_F(ReportTest, Directives)
{
    const std::vector<Case> cases = {
        {"$# Kommentar:", ""},
        {"$# Kommentar: ", " \r\n"},
        {"vor$#x:nach", "vornach\r\n"},
        {"$?1=1:", ""},
        {"$", ""},
        {"$ ", " \r\n"},
        {"$?1=1:\nA\n$\nB", "A\r\nB\r\n"},
        {"$?1=2:\nA\n$\nB", "B\r\n"},
        {"$?1=2:A$?1=1:B$C$D", "D\r\n"},
        {"$?1=1:A$?1=1:B$C$D", "ABCD\r\n"},
        {"x$?1=2:y\nz\n$w", "w\r\n"},             // text before a false block start is lost
        {"$?1=2:\nverborgen\n$ sichtbar", " sichtbar\r\n"},
        {"$?1=2:$?1=1:x$y$z", "z\r\n"},             // a block started while off is counted
        {"$?1=2:\n$?1=1:\nx\n$\ny\n$\nz", "z\r\n"},
        {"$A", "A\r\n"},                            // end without start leaves output on
        {"a$#b", "ab\r\n"},                         // malformed: no ":" later
        {"a$?b", "ab\r\n"},
        {"a${b", "ab\r\n"},
        {"$?kein Operator:x", ""},                  // a condition without operator is false
        {"$?UNBEKANNT=1:x$y", "y\r\n"},
        {"$?1=2:|a$b|", "b\r\n"},                   // "$" between bars acts while output is off
        {"$?VBB&gt;1000:groß$", "groß\r\n"},
        {"$?RZ_16>0:Bit 4$", "Bit 4\r\n"},
        {"$?2^3^2=64:exakt$", "exakt\r\n"},
        {"$?1/0=1E30:Fehlerwert$", "Fehlerwert\r\n"},
        {"$?QD#4=5000:4$?QD#9=1000:9$", "49\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.tpl), c.out) << "template: " << c.tpl;
}

TEST_F(ReportTest, Placeholders)
{
    const std::vector<Case> cases = {
        {"|VBB|", " 1234.57\r\n"},
        {"|VBB:0:0|", "1235\r\n"},
        {"|VBB:10:1|", "    1234.6\r\n"},
        {"|VBB,10,1,5|", "    1234.6\r\n"},    // a fourth part is ignored
        {"|VBB:2:1|", "1234.6\r\n"},           // never cut
        {"[| V B B : 9 |]", "[  1234.57]\r\n"}, // blanks are dropped
        {"|VBB::3|", "\r\n"},                  // faulty part: empty text
        {"|VBB:x|", "\r\n"},
        {"|VBB*1::3|", "1234.57\r\n"},        // expression: faulty part reads 0, decimals stay 2
        {"|VBB*1:12x:1|", "     1234.57\r\n"},
        {"|VBB/1000,6,3|", " 1.235\r\n"},
        {"|12|", "\r\n"},
        {"|12a|", "\r\n"},
        {"|abs(VBB)|", "absVBB\r\n"},          // no trigger: a name, brackets dropped
        {"|ABS(VBB)|", " 1234.57\r\n"},
        {"|_VBB|", " 1500.00\r\n"},
        {"|BIG|", "########\r\n"},
        {"|BIG:3|", "###\r\n"},
        {"|VBB/0|", "########\r\n"},
        {"|VBB/0:0|", "\r\n"},
        {"|2*-3|", "********\r\n"},
        {"|2*-3:4|", "****\r\n"},
        {"|NEG:0:2|", "0.00\r\n"},             // no negative zero
        {"|Leer|", "    0.00\r\n"},            // an empty field reads 0
        {"|Projekt|", "läranlag\r\n"},         // characters 2 to 9
        {"|Projekt:40:1|", "Kläranlage Musterstadt\r\n"},
        {"|Projekt:0:0|", "Kläranlage Musterstadt\r\n"},
        {"|Projekt:5:3|", "äranl\r\n"},
        {"|Projekt:5:30|", "\r\n"},
        {"|Projekt*1|", "    0.00\r\n"},       // a text field in an expression is 0
        {"|RZ|", "      23\r\n"},
        {"|RZ:0|", "23\r\n"},
        {"|RZ:4:3|", "  23\r\n"},
        {"|Wort:0|", "65535\r\n"},
        {"|Datum|", "24.12.2023\r\n"},
        {"|Zeit|", "12:01:00\r\n"},
        {"|Flag|", "Flag\r\n"},                // other types print the name
        {"|Stempel|", "Stempel\r\n"},
        {"|Unbekannt|", "Unbekannt\r\n"},
        {"|Un-bekannt|", "********\r\n"},
        {"a|VBB:0:0x", "a1235\r\n"},             // no closing bar: rest without its last character
        {"a|", "a\r\n"},
        {"||", "\r\n"},
        {"|QD|", " 1000.00\r\n"},
        {"|QD#3|", " 4000.00\r\n"},
        {"|QD#9|", " 1000.00\r\n"},            // beyond the records: the first
        {"|QD#2:10:1|", "    3000.0\r\n"},
        {"|QD#23:0:0|", "1000\r\n"},             // record 23 is beyond the records: the first
        {"|QD#03:0:0|", "4000\r\n"},             // all digits count
        {"|QD#99999999999999999999:0:0|", "1000\r\n"},
        {"|QD#2*24:0:0|", "72000\r\n"},
        {"|Bezeichn#6:0:0|", "Sonderlastfall Belüft.\r\n"},
        {"|LNR#5|", "       0\r\n"},
        {"|Tamb|", "   20.50\r\n"},            // the first table that has the name
        {"|ID:0|", "11\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.tpl), c.out) << "template: " << c.tpl;
}

TEST_F(ReportTest, DefaultIndexSelectsRecords)
{
    rep.SetDefaultIndex(2);
    EXPECT_EQ(rep.DefaultIndex(), 2);
    EXPECT_EQ(run("|QD:0:0|;|QD#0:0:0|;|QD*2:0:0|;|VBB:0:0|;|Bezeichn:0:0|"),
              "3000;1000;6000;1235;Max. Sauerstoffbedarf\r\n");
    rep.SetDefaultIndex(9);
    EXPECT_EQ(run("|QD:0:0|"), "1000\r\n");
    // The value query reads as an expression does.
    double v = 0;
    EXPECT_TRUE(rep.QueryValue("qd#2", v));
    EXPECT_EQ(v, 3000);
    EXPECT_TRUE(rep.QueryValue("Bezeichn", v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(rep.QueryValue("QD#x", v));
    EXPECT_FALSE(rep.QueryValue("Nix", v));
    // A run never moves a table's cursor.
    dL.setRecNo(5);
    rep.SetDefaultIndex(3);
    run("|QD#1||QD||Bezeichn:0:0|$?QD#2>0:x$");
    EXPECT_EQ(dL.recNo(), 5);
}

// Names are compared by the capitals of a to z, whatever character set the
// process runs in (a Turkish locale has no capital of "i" in one byte).
TEST_F(ReportTest, NamesIgnoreTheProcessLocale)
{
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    const char* locale = nullptr;
    for (const char* l : {"tr_TR.ISO-8859-9", "tr_TR.UTF-8", "tr_TR", "de_DE.ISO-8859-1", "de_DE@euro"})
        if (std::setlocale(LC_CTYPE, l)) {
            locale = l;
            break;
        }
    if (!locale) GTEST_SKIP() << "no Turkish or 8-bit locale installed";
    rep.Init("");  // builds the field map under that locale
    const std::vector<Case> cases = {
        {"|Bezeichn#6:0:0|", "Sonderlastfall Belüft.\r\n"},
        {"$?Aktiv#1=1:aktiv$", "aktiv\r\n"},
        {"|Zeit|", "12:01:00\r\n"},
        {"|i=5||I:0:0|;|li=2*i||LI:0:0|", "5;10\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.tpl), c.out) << locale << " template: " << c.tpl;
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(ReportTest, Variables)
{
    const std::vector<Case> cases = {
        {"|X=2*3||X|", "    6.00\r\n"},
        {"|X=2*3|", ""},                                    // an assignment-only line writes nothing
        {"|X=2*3| ", " \r\n"},
        {"|X=7||X=8||X:0:0|", "8\r\n"},
        {"|x=QD#1/1000||X:0:1|", "2.0\r\n"},
        {"|S=\"Hallo Welt\"||S|", "Hallo Welt\r\n"},
        {"|S=\"Hallo Welt\"||S:1:1|", "Hallo Welt\r\n"},   // width and decimals play no part
        {"|T=\"ohne Ende||T|", "ohne Ende\r\n"},
        {"|T=\"a\"b\"||T|", "a\"b\r\n"},
        {"|N=\"Text\"||N=5||N:0:0|", "5\r\n"},             // numeric variable first
        {"|VBB=1||VBB:0:0|", "1235\r\n"},                   // a field comes first
        {"|Y=1/0|$?Y=1E30:Fehlerwert$", "Fehlerwert\r\n"},
        {"|Z=2*-3||Z|", "Z\r\n"},                           // does not parse: nothing assigned
        {"|W =QD*2||W:0:0|", "2000\r\n"},
        {"|W = QD||W:0:0|", "2000\r\n"},                    // blank after "=": no parse, W stays
        {"|V=1|$?V=1:eins$", "eins\r\n"},
        {"|V=V+1||V:0:0|", "2\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.tpl), c.out) << "template: " << c.tpl;

    // Variables live as long as the builder.
    TReport fresh;
    std::string out;
    fresh.Execute("|A|", out);
    fresh.Execute("|A=4|", out);
    fresh.Execute("|A:0:1|", out);
    EXPECT_EQ(out, "A\r\n4.0\r\n");
    ASSERT_EQ(fresh.VarTab().size(), 1u);
    EXPECT_EQ(fresh.VarTab()[0].Bez, "A");
}

TEST_F(ReportTest, GermanNumberFormat)
{
    rep.SetNumberFormat(NumberFormat::german());
    EXPECT_EQ(run("|VBB|;|VBB/1000,6,3|;|R=0.5||R|;|RZ:0|;|Datum|"), " 1234,57; 1,235;    0,50;23;24.12.2023\r\n");
}

TEST_F(ReportTest, RecordIndexWithoutDigitEndsTheRun)
{
    std::string out;
    try {
        rep.Execute("Zeile 1\nZeile 2\n|QD#x|\nZeile 4", out, "/vorlagen/Test.qst");
        FAIL() << "no error";
    } catch (const TReportError& e) {
        EXPECT_EQ(e.File(), "/vorlagen/Test.qst");
        EXPECT_EQ(e.Line(), 3);
        EXPECT_NE(std::string(e.what()).find("Zeile 3"), std::string::npos);
    }
    EXPECT_EQ(out, "Zeile 1\r\nZeile 2\r\n");
    // Inside an expression or a condition the name merely fails to parse.
    EXPECT_EQ(run("|QD#x*2|$?QD#=1:x$y"), "********y\r\n");
    EXPECT_THROW(run("|QD#|"), TReportError);
    EXPECT_THROW(run("|#|"), TReportError);
}

TEST_F(ReportTest, Notices)
{
    run("|Unbekannt|\n|2*-3|\n$?Foo=1:$\n|X=2*-3|\n|VBB|");
    const auto& n = rep.Notices();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0].kind, TReportNotice::UnresolvedName);
    EXPECT_EQ(n[0].text, "Unbekannt");
    EXPECT_EQ(n[0].line, 1);
    EXPECT_EQ(n[1].kind, TReportNotice::BadExpression);
    EXPECT_EQ(n[2].kind, TReportNotice::BadCondition);
    EXPECT_EQ(n[2].line, 3);
    EXPECT_EQ(n[3].kind, TReportNotice::BadAssignment);
    run("|VBB|");
    EXPECT_TRUE(rep.Notices().empty());
}

TEST_F(ReportTest, TranslationFile)
{
    const fs::path tra = dir / "VarNames.tra";
    writeFile(tra,
              "Tamb=TaLuft\r\n"
              "ID=IDX\n"
              "ID=IDL\n"
              "kein Gleichheitszeichen\n"
              "FEHLT=Nichts\n"
              "  vbb  =  Volumen \n"
              "Volumen=BBVolumen\n"
              "_VBB=\n");
    rep.Init(tra.string());
    EXPECT_EQ(run("|TaLuft:0:1|;|Tamb:0:1|;|IDX:0|;|IDL:0|;|ID:0|"), "20.5;10.0;11;100;7\r\n");
    EXPECT_EQ(run("|BBVolumen:0:0|;|Volumen|;|VBB|"), "1235;Volumen;VBB\r\n");
    EXPECT_EQ(run("$?BBVolumen>1000:ja$"), "ja\r\n");
    EXPECT_EQ(run("|12|"), " 1500.00\r\n");  // the empty alias is what a nameless placeholder finds
    // Init rebuilds the map: a missing file leaves the original names.
    rep.Init((dir / "fehlt.tra").string());
    EXPECT_EQ(run("|Tamb:0:1|;|VBB:0:0|"), "20.5;1235\r\n");
    // Windows-1252 text is read as such.
    writeFile(tra, "VBB=Gr\xF6\xDF" "e\nRZ=Ziel\n");
    rep.Init(tra.string());
    EXPECT_EQ(run("|Ziel:0|$?Größe>1000:ja$"), "23ja\r\n");
    // Without tables Init does nothing.
    TReport empty;
    empty.Init(tra.string());
    EXPECT_EQ(empty.FieldCount(), 0u);
}

TEST_F(ReportTest, TemplateTextEncoding)
{
    // Windows-1252 template bytes come out as UTF-8; a UTF-8 BOM is dropped.
    EXPECT_EQ(run("Gr\xF6\xDF" "e |VBB:0:0|"), "Größe 1235\r\n");
    EXPECT_EQ(run("\xEF\xBB\xBFGröße"), "Größe\r\n");
}

TEST_F(ReportTest, Includes)
{
    writeFile(dir / "inc.qst", "innen |VBB:0:0|\n$?1=2:\noffen gelassen");
    writeFile(dir / "self.qst", "x${self.qst:");
    writeFile(dir / "sub" / "a.inc", "a${b.inc:");
    writeFile(dir / "sub" / "b.inc", "b${..\\inc.qst:");
    writeFile(dir / "bad.inc", "ok\n|QD#y|");
    writeFile(dir.parent_path() / "velmora_outside.inc", "draussen");
    const std::string main = (dir / "main.qst").string();

    EXPECT_EQ(run("vor${inc.qst:nach\nweiter", main), "innen 1235\r\nvornach\r\nweiter\r\n");
    EXPECT_EQ(run("x${self.qst:", (dir / "self.qst").string()), "x\r\nx\r\nx\r\nx\r\n");
    EXPECT_EQ(run("${sub/a.inc:", main), "innen 1235\r\nb\r\na\r\n");
    EXPECT_EQ(run("$?1=2:${inc.qst:$", main), "");
    EXPECT_EQ(run("${ inc.qst :", main), "innen 1235\r\n");

    // Missing files and files outside the template folder are skipped.
    EXPECT_EQ(run("a${fehlt.qst:", main), "a\r\n");
    ASSERT_EQ(rep.Notices().size(), 1u);
    EXPECT_EQ(rep.Notices()[0].kind, TReportNotice::IncludeSkipped);
    EXPECT_EQ(run("a${../velmora_outside.inc:", main), "a\r\n");
    EXPECT_EQ(run("a${" + (dir.parent_path() / "velmora_outside.inc").string() + ":", main), "a\r\n");
    EXPECT_EQ(run("a${sub:", main), "a\r\n");
    // Without a template file nothing is included.
    EXPECT_EQ(run("a${inc.qst:"), "a\r\n");
    // A wider root lets a template in a subfolder include from above.
    rep.SetTemplateRoot(dir.string());
    EXPECT_EQ(run("${../inc.qst:", (dir / "sub" / "x.qst").string()), "innen 1235\r\n");
    rep.SetTemplateRoot({});
    EXPECT_EQ(run("${../inc.qst:", (dir / "sub" / "x.qst").string()), "");

    // An error inside an include names the included file and its line.
    std::string out;
    try {
        rep.Execute("vor\n${bad.inc:", out, main);
        FAIL() << "no error";
    } catch (const TReportError& e) {
        EXPECT_EQ(fs::path(e.File()).filename(), "bad.inc");
        EXPECT_EQ(e.Line(), 2);
    }
    EXPECT_EQ(out, "vor\r\nok\r\n");
    EXPECT_EQ(run("${inc.qst:", main), "innen 1235\r\n");  // the depth was restored
}

TEST_F(ReportTest, RecordTextIsEscapedInHtmlTemplatesOnly)
{
    // A calculation someone sent may carry markup in its texts: on the result
    // page and in print it shows as text, never as a link of the program's
    // own commands or a picture; an export writes it as it is, unless it
    // writes an HTML document.
    const std::string title = "<a href=\"FILESAVE ../x.qde\">x</a> & <img src='y.png'>";
    d.setString("Projekt", title);
    const std::string escaped = "&lt;a href=&quot;FILESAVE ../x.qde&quot;&gt;x&lt;/a&gt; &amp; &lt;img src=&#39;y.png&#39;&gt;";
    const std::string tpl = "<p><b>|Projekt,80,0|</b> |s=\"<i>eigen</i>\"||s|</p>";
    writeFile(dir / "Standard.qst", tpl);
    writeFile(dir / "Standard.qpt", tpl);
    writeFile(dir / "Standard.QXT", tpl);
    for (const char* name : {"Standard.qst", "Standard.qpt"}) {
        std::string out;
        rep.Execute(tpl, out, (dir / name).string());
        EXPECT_EQ(out, "<p><b>" + escaped + "</b> <i>eigen</i></p>\r\n") << name;
    }
    std::string out;
    rep.Execute(tpl, out, (dir / "Standard.QXT").string());
    EXPECT_EQ(out, "<p><b>" + title + "</b> <i>eigen</i></p>\r\n");
    // An export template that writes an HTML document escapes like the others.
    out.clear();
    rep.Execute("<HTML>" + tpl, out, (dir / "Standard.QXT").string());
    EXPECT_EQ(out, "<HTML><p><b>" + escaped + "</b> <i>eigen</i></p>\r\n");

    // The caller may say so itself.
    rep.SetRecordText(TReport::RecordText::AsIs);
    EXPECT_EQ(run("|Projekt,80,0|"), title + "\r\n");
    rep.SetRecordText(TReport::RecordText::HtmlEscaped);
    out.clear();
    rep.Execute("|Projekt,80,0|", out, (dir / "Standard.QXT").string());
    EXPECT_EQ(out, escaped + "\r\n");
}

TEST_F(ReportTest, IncludesAndOutputOfOneRunAreLimited)
{
    // A template that includes itself a hundred times on each of its levels
    // would fan out to more than a million includes: the run stops at the
    // include limit (counted by the lines each include wrote).
    std::string self = "x\n";
    for (int i = 0; i < 100; ++i) self += "${self.qst:\n";
    writeFile(dir / "self.qst", self);
    const std::string out = run(self, (dir / "self.qst").string());
    EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), TReport::kMaxIncludes + 1)
        << "includes run: " << std::count(out.begin(), out.end(), 'x') - 1 << ", limit " << TReport::kMaxIncludes;
    ASSERT_EQ(rep.Notices().size(), 1u);
    EXPECT_EQ(rep.Notices()[0].kind, TReportNotice::IncludeLimit);
    // The next run starts counting anew.
    EXPECT_EQ(run("${self.qst:", (dir / "main.qst").string()).size(), out.size() - 3);

    // Lines of a hundred placeholders 1,024 wide: the output stops at its
    // limit, after a whole line.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "|VBB,1024,0|";
    std::string big = wide + "\n";
    for (int i = 0; i < 100; ++i) big += "${big.qst:\n";
    writeFile(dir / "big.qst", big);
    std::string prefix = "vorher\r\n";
    constexpr std::size_t kLine = 100 * 1024 + 2;
    rep.Execute(big, prefix, (dir / "big.qst").string());
    EXPECT_LE(prefix.size(), 8 + TReport::kMaxOutput);
    EXPECT_GT(prefix.size(), 8 + TReport::kMaxOutput - kLine);
    EXPECT_EQ((prefix.size() - 8) % kLine, 0u);
    ASSERT_FALSE(rep.Notices().empty());
    EXPECT_EQ(rep.Notices().back().kind, TReportNotice::OutputLimit);
}

TEST_F(ReportTest, ManyVariables)
{
    std::string tpl;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) tpl += "|V" + std::to_string(i) + "=" + std::to_string(i) + "|\n";
    tpl += "|V99999,6,0| |V0+V50000,6,0|\n";
    // Only a ceiling sees a lookup that grows with the number of variables
    // (each of 100,000 names looked up by a scan of all: billions of string
    // comparisons, well over ten seconds): about 0.2 s idle, 1.5 s on a busy
    // two-core machine, 8 s allowed.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(tpl), " 99999  50000\r\n");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(took, std::chrono::seconds(8)) << kCount << " variables took " << took.count() << " ms, ceiling 8000 ms";
    EXPECT_EQ(rep.VarTab().size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(rep.FindVar("V12345"), 12345);
}
