// The default templates render the complete views of a worked example without
// a single unresolved name, expression or condition.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/data_module.h"
#include "core/table_store.h"
#include "core/views.h"
#include "report/report.h"
#include "tests/report/standard_views.h"

using namespace velmora;

namespace {

const std::string kFolder = std::string(VELMORA_SOURCE_DIR) + "/templates/DE/";

std::string describe(const std::vector<TReportNotice>& notices)
{
    std::ostringstream s;
    for (const auto& n : notices) s << n.file << ":" << n.line << ": " << n.kind << " '" << n.text << "'\n";
    return s.str();
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class StandardTemplates : public ::testing::Test {
protected:
    testviews::StandardViews views;
    TReport rep;

    void SetUp() override
    {
        rep.SetTables(views.tables());
        rep.Init(kFolder + "VarNames.tra");
        rep.SetNumberFormat(NumberFormat::german());
    }

    std::string render(const std::string& name, int index)
    {
        const std::string file = kFolder + name;
        rep.SetDefaultIndex(static_cast<std::uint8_t>(index));
        std::string out;
        rep.Execute(TReport::ReadTemplateFile(file), out, file);
        EXPECT_TRUE(rep.Notices().empty()) << name << " index " << index << ":\n" << describe(rep.Notices());
        EXPECT_EQ(out.find("**"), std::string::npos) << name;
        EXPECT_EQ(out.find("##"), std::string::npos) << name;
        EXPECT_EQ(out.find('|'), std::string::npos) << name;
        EXPECT_EQ(out.find('$'), std::string::npos) << name;
        return out;
    }
};

}  // namespace

TEST_F(StandardTemplates, ScreenTemplate)
{
    for (int index = 0; index < 4; ++index) {
        const std::string out = render("Standard.qst", index);
        EXPECT_EQ(count(out, "<table"), count(out, "</table>")) << index;
        EXPECT_NE(out.find("<h1>Kläranlage Musterstadt, Erweiterung der biologischen Stufe</h1>"), std::string::npos);
        EXPECT_NE(out.find("href=\"SETINDEX +#detail\""), std::string::npos);
        EXPECT_NE(out.find("href=\"SETINDEX -#detail\""), std::string::npos);
        EXPECT_NE(out.find("href=\"EDITDLG 7\""), std::string::npos);
        EXPECT_NE(out.find(">12000<"), std::string::npos);  // chosen tank volume
        EXPECT_NE(out.find(">Aerzen<"), std::string::npos);  // selected blowers
        // Load case 3 is inactive: its detail says so, the others show their name.
        if (index == 3) EXPECT_NE(out.find("nicht aktiv"), std::string::npos);
        else EXPECT_NE(out.find("</h3>"), std::string::npos);
    }
    const std::string out = render("Standard.qst", 1);
    EXPECT_NE(out.find("<h3>2. Lastfall tiefste Temperatur (Tiefste Temperatur)</h3>"), std::string::npos);
    EXPECT_NE(out.find("<td align=\"right\">10,0</td><td>°C</td>"), std::string::npos);
}

TEST_F(StandardTemplates, PrintTemplate)
{
    const std::string out = render("Standard.qpt", 0);
    EXPECT_EQ(count(out, "<table"), count(out, "</table>"));
    // One column per active load case (0, 1, 2, 4, 5).
    EXPECT_NE(out.find("<th bgcolor=\"#D8E4F0\">Min. Sauerstoffbedarf</th>"), std::string::npos);
    EXPECT_EQ(out.find("Sonderlastfall Prozess"), std::string::npos);
    EXPECT_NE(out.find("<td align=\"right\">1,072</td>"), std::string::npos);  // parameters
}

// The export is one HTML table with a row per value: area, German caption,
// value, unit and the name the templates read the value under.  Only shown
// load cases and selected blowers have rows.
TEST_F(StandardTemplates, ExportTemplateIsAnHtmlTable)
{
    const std::string out = render("Standard.qxt", 0);
    EXPECT_EQ(count(out, "<table"), 1u);
    EXPECT_EQ(count(out, "</table>"), 1u);
    EXPECT_NE(out.find("<thead><tr><th>Bereich</th><th>Bezeichnung</th><th>Wert</th><th>Einheit</th><th>Feld</th></tr></thead>"),
              std::string::npos);
    // Every row has its five cells.
    std::size_t rows = 0;
    for (auto p = out.find("<tr><td>"); p != std::string::npos; p = out.find("<tr><td>", p + 1), ++rows)
        EXPECT_EQ(count(out.substr(p, out.find("</tr>", p) - p), "<td"), 5u) << out.substr(p, 200);
    EXPECT_GT(rows, 200u);
    auto has = [&](const std::string& row) { return out.find(row) != std::string::npos; };
    EXPECT_TRUE(has("<tr><td>Anlage</td><td>Projekt</td><td>Kläranlage Musterstadt, Erweiterung der biologischen Stufe</td>"
                    "<td></td><td>Projekt</td></tr>"));
    EXPECT_TRUE(has("<td>Datum</td><td>15.03.2024</td>"));
    EXPECT_TRUE(has("<tr><td>Belebungsbecken</td><td>gewähltes Volumen des Belebungsbeckens VBB</td>"
                    "<td align=\"right\">12000,00</td><td>m³</td><td>VBB</td></tr>"));
    EXPECT_TRUE(has("<td>Parameter</td><td>Phosphor in der Biomasse</td><td align=\"right\">0,0050</td><td>g P/g CSB</td><td>fXPBM</td>"));
    EXPECT_TRUE(has("<td>Belüftung</td><td>Luftdruck auf Meereshöhe (Bezugswert der Ansaugluft)</td>"
                    "<td align=\"right\">999,10</td><td>hPa</td><td>PaBel</td>"));
    EXPECT_TRUE(has("<tr><td>Lastfall 1: Bemessung</td><td>Temperatur T</td><td align=\"right\">12,000</td><td>°C</td>"
                    "<td>T#0</td></tr>"));
    EXPECT_TRUE(has("<td>Lastfall 5: Min. Sauerstoffbedarf</td><td>Luftdruck auf Meereshöhe (Bezugswert)</td>"
                    "<td align=\"right\">1013,25</td>"));
    EXPECT_TRUE(has("<tr><td>Gebläse 2</td><td>Hersteller</td><td>Aerzen</td><td></td><td>Hersteller#1</td></tr>"));
    // Load cases 3 and 6 are inactive; two blowers are selected.
    EXPECT_FALSE(has("#3</td></tr>"));
    EXPECT_FALSE(has("#6</td></tr>"));
    EXPECT_FALSE(has("Gebläse 3"));
    // The values a script reads by name.
    for (const char* field : {"RZ", "BDCCSBZ", "_VBB", "_TTS", "QM", "qSV", "_qSV", "HNB", "FrD", "QD#0", "SNO3an#1",
                              "OVh#2", "_SOTR#4", "nBel", "_SOTRmax", "QLmax", "dPmax", "PkV#0", "fTh", "Yhx"})
        EXPECT_TRUE(has("<td>" + std::string(field) + "</td></tr>")) << field;
}

// A calculation without scope, with only the design case active and no
// blowers still renders cleanly.
TEST_F(StandardTemplates, SparseCalculation)
{
    views.d.setRecNo(0);
    views.d.setInteger("Modus", 0);
    for (int k = 1; k < 7; ++k) views.dL.setAt(k, views.dL.fieldIndex("Aktiv"), std::int64_t{0});
    views.dX.setRecNo(0);
    views.dX.setInteger("VCount", 0);
    for (const char* name : {"Standard.qst", "Standard.qpt", "Standard.qxt"})
        for (int index = 0; index < 4; ++index) render(name, index);
    EXPECT_NE(render("Standard.qst", 0).find("kein Berechnungsumfang"), std::string::npos);
}

// The fixture's field lists are those of the program's views and of the
// selected-blower table, so the templates checked above fit the real views.
TEST(StandardViewFields, MatchTheProgramViews)
{
    auto same = [](const std::vector<FieldDef>& fixture, const std::vector<FieldDef>& program, const char* view) {
        ASSERT_EQ(fixture.size(), program.size()) << view;
        for (std::size_t i = 0; i < fixture.size(); ++i) {
            EXPECT_EQ(fixture[i].name, program[i].name) << view << " field " << i;
            EXPECT_EQ(fixture[i].type, program[i].type) << view << "." << fixture[i].name;
        }
    };
    same(testviews::plantFields(), viewFieldDefs(plantViewFields()), "d");
    same(testviews::loadCaseFields(), viewFieldDefs(loadCaseViewFields()), "dL");
    same(testviews::parameterFields(), viewFieldDefs(parameterViewFields()), "dP");
    same(testviews::aerationFields(), viewFieldDefs(aerationViewFields()), "dX");
    same(testviews::blowerFields(), selectedBlowerFields(), "dG");
}

// The default templates on the views the data module fills from the built-in
// defaults (nothing active but load cases 0..3, no blowers).
TEST(StandardTemplatesOnDataModule, BuiltInDefaults)
{
    TDataModul module;
    ASSERT_TRUE(module.InitData({}).ok);
    ASSERT_TRUE(module.DataToSet().ok);
    module.Data.F.Modus = 4 | 8 | 16;
    ASSERT_TRUE(module.DataToSet().ok);
    MemTable dG(kSelectedBlowersTable, selectedBlowerFields());
    TReport rep;
    rep.SetTables({&dG, &module.dX, &module.dP, &module.dL, &module.d});
    rep.Init(kFolder + "VarNames.tra");
    for (const char* name : {"Standard.qst", "Standard.qpt", "Standard.qxt"}) {
        for (int index = 0; index < 4; ++index) {
            rep.SetDefaultIndex(static_cast<std::uint8_t>(index));
            std::string out;
            rep.Execute(TReport::ReadTemplateFile(kFolder + name), out, kFolder + name);
            EXPECT_TRUE(rep.Notices().empty()) << name << " " << index << "\n" << describe(rep.Notices());
            EXPECT_EQ(out.find("**"), std::string::npos) << name;
        }
    }
}
