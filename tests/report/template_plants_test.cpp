// The shipped screen, print and export templates on two calculated plants:
// one with aeration and selected blowers (pre-denitrification, simultaneous
// precipitation, load case 6 inactive) and one without aeration
// (alternating denitrification, no precipitation, no date).  A report a
// client gets shows only what belongs to the plant: every value that must not
// appear (inactive load cases, load cases outside the scope, aeration inputs
// of load cases that are not aerated, results of processes the plant does
// not have) carries a marker value, which no output may contain.
//
// VELMORA_TEMPLATE_OUT=<folder> keeps the rendered pages (for a look, or to
// print them with tools/reportpdf).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "a131/calc/aeration.h"
#include "core/calculation.h"
#include "core/data_module.h"
#include "core/table_store.h"
#include "report/report.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/core/plant_fixture.h"

using namespace velmora;

namespace {

const std::string kFolder = std::string(VELMORA_SOURCE_DIR) + "/templates/DE/";
constexpr double kMarker = 987654.25;
const char* const kMarkerText = "98765";

struct Plant {
    std::string name;
    TDataModul module;
    MemTable dG{kSelectedBlowersTable, selectedBlowerFields()};
};

void mark(MemTable& t, int row, const char* field) { t.setAt(row, t.fieldIndex(field), kMarker); }

// Every float of a view record.
void markRecord(MemTable& t, int row)
{
    for (int i = 0; i < t.fieldCount(); ++i)
        if (t.field(i).type == FieldType::Float) t.setAt(row, i, kMarker);
}

const char* const kAerationFields[] = {"Alpha", "TDS", "Pamb", "cx", "cs", "_SOTR", "SOTR", "Tamb", "rFamb"};

// Marks what the templates must leave out, after the views were filled.
void markHidden(Plant& p)
{
    const TData& d = p.module.Data;
    MemTable& dL = p.module.dL;
    const bool tank = hasBit(d.F.Modus, ModusBits::BB);
    const bool aeration = hasBit(d.F.Modus, ModusBits::BL);
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const bool active = hasBit(d.L[k].Flags, FlagsBits::Aktiv);
        const bool tankCase = k <= 3, aerationCase = k == 2 || k >= 4;
        const bool shown = active && ((tank && tankCase) || (aeration && aerationCase));
        if (!shown) {
            markRecord(dL, k);
            continue;
        }
        if (!(aeration && aerationCase))
            for (const char* f : kAerationFields) mark(dL, k, f);
        const int process = d.L[k].DV & 15;
        if (process != DVBits::Vorgeschaltet) mark(dL, k, "_RF");
        if (process != DVBits::Kaskade) mark(dL, k, "_QKask");
        if (process != DVBits::Alternierend && process != DVBits::Intermittierend) mark(dL, k, "_tT");
        if (k != LoadCase::MinSauerstoff) mark(dL, k, "fZ");
        if (!hasBit(d.F.RZ, RZBits::FS))
            for (const char* f : {"XPF", "FM", "MF", "_SPO4an"}) mark(dL, k, f);
    }
    if (!aeration) markRecord(p.module.dX, 0);
}

// The aerated plant: the whole golden aeration record with its blowers.
void makeAerated(Plant& p)
{
    p.name = "belueftet";
    TData d = velmora::testing::makeGoldenDesignRecord();
    d.F.Modus = ModusBits::NK | ModusBits::BB | ModusBits::BL;
    d.F.Projekt.set("Kläranlage Nord");
    d.F.Datum = 45366;  // 15.03.2024
    CalculateAll(d);
    CalcRequiredSOTR(d);
    p.dG = velmora::testing::makeGoldenBlowers();
    const MemTable catalogue = velmora::testing::makeBlowerCatalogue();
    CalcAeration(d, p.dG, catalogue);
    d.A.VCount = p.dG.recordCount();
    p.module.Data = d;
}

// The plant without aeration: alternating denitrification, no precipitation,
// the oxygen load cases 4..6 active but outside the scope, no date.
void makePlain(Plant& p)
{
    p.name = "ohne_belueftung";
    TData d = velmora::testing::makePlant();
    d.F.Modus = ModusBits::NK | ModusBits::BB;
    d.F.RZ = RZBits::GoalNitrification | RZBits::DN;
    d.F.FT = Precipitant::None;
    for (TLData& L : d.L) {
        L.DV = DVBits::Alternierend;
        L.FS = 0;
    }
    d.L[LoadCase::SonderProzess].Flags = 0;
    d.F.Projekt.set("Kläranlage Süd");
    d.F.Datum = 0;
    CalculateAll(d);
    p.module.Data = d;
}

std::string render(Plant& p, const std::string& name, int index, bool keep = true)
{
    TReport rep;
    rep.SetTables({&p.dG, &p.module.dX, &p.module.dP, &p.module.dL, &p.module.d});
    rep.Init(kFolder + "VarNames.tra");
    rep.SetNumberFormat(NumberFormat::german());
    rep.SetDefaultIndex(static_cast<std::uint8_t>(index));
    std::string out;
    rep.Execute(TReport::ReadTemplateFile(kFolder + name), out, kFolder + name);
    EXPECT_TRUE(rep.Notices().empty()) << p.name << " " << name;
    if (const char* folder = std::getenv("VELMORA_TEMPLATE_OUT"); keep && folder) {
        std::ofstream(std::string(folder) + "/" + p.name + "_" + std::to_string(index) + "_" + name + ".htm",
                      std::ios::binary)
            << out;
    }
    return out;
}

// The number in the first value cell of the row whose caption is label
// (German decimals), or NaN when there is no such row.
double firstValueOf(const std::string& out, const std::string& label)
{
    const auto at = out.find("<td>" + label + "</td>");
    if (at == std::string::npos) return std::nan("");
    const std::string rowText = out.substr(at, out.find("</tr>", at) - at);
    static const std::regex number(R"(<td align="right">\s*(-?[0-9]+(,[0-9]+)?)\s*</td>)");
    std::smatch m;
    if (!std::regex_search(rowText, m, number)) return std::nan("");
    std::string v = m[1];
    for (char& c : v)
        if (c == ',') c = '.';
    return std::stod(v);
}

class TemplatePlants : public ::testing::TestWithParam<int> {
protected:
    Plant plant;

    void SetUp() override
    {
        if (GetParam() == 0) makeAerated(plant);
        else makePlain(plant);
        ASSERT_TRUE(plant.module.DataToSet().ok);
        markHidden(plant);
    }
};

}  // namespace

// No template shows a value of a load case, an aeration input or a process
// result that the plant does not have; the pages are whole HTML.
TEST_P(TemplatePlants, ShowOnlyWhatThePlantHas)
{
    for (const char* name : {"Standard.qst", "Standard.qpt", "Standard.qxt"}) {
        for (int index : {0, 1, 2, 3}) {
            if (index > 0 && std::string(name) != "Standard.qst") continue;
            const std::string out = render(plant, name, index);
            EXPECT_EQ(out.find(kMarkerText), std::string::npos)
                << plant.name << " " << name << " " << index << ": "
                << out.substr(out.rfind("<tr>", out.find(kMarkerText)), 300);
            EXPECT_EQ(out.find("##"), std::string::npos) << name;
            EXPECT_EQ(out.find("**"), std::string::npos) << name;
            EXPECT_EQ(out.find("1899"), std::string::npos) << name;
            EXPECT_NE(out.find("</html>"), std::string::npos) << name;
        }
    }
}

// The print report names the whole treatment goal, the COD load as what it
// is, and leaves out the columns of the load cases that are not shown.
TEST_P(TemplatePlants, PrintReportSpeaksOfThePlant)
{
    const std::string out = render(plant, "Standard.qpt", 0);
    EXPECT_EQ(out.find("Größenklasse"), std::string::npos);
    EXPECT_NE(out.find("CSB-Fracht des Rohabwassers"), std::string::npos);
    EXPECT_NE(out.find("<thead>"), std::string::npos);
    // The design case's nitrate to be denitrified as the dialog's nitrogen balance shows it.
    const TLData& L = plant.module.Data.L[0];
    EXPECT_NEAR(firstValueOf(out, "zu denitrifizierender Stickstoff S<sub>NO3,D</sub>"), L.SNO3zb + L.SNH4n - L._SNO3an,
                0.051);
    if (GetParam() == 0) {
        EXPECT_NE(out.find("Kohlenstoffabbau, Nitrifikation, Denitrifikation, Phosphorelimination (Simultanfällung)"),
                  std::string::npos);
        EXPECT_NE(out.find("15.03.2024"), std::string::npos);
        EXPECT_NE(out.find("minimal erforderliche Rückführung"), std::string::npos);
        EXPECT_NE(out.find("erforderliche Sauerstoffzufuhr SOTR"), std::string::npos);
        EXPECT_NE(out.find("DK 100"), std::string::npos);
        EXPECT_EQ(out.find("maximale Zykluszeit"), std::string::npos);
    } else {
        EXPECT_NE(out.find("Kohlenstoffabbau, Nitrifikation, Denitrifikation</td>"), std::string::npos);
        EXPECT_NE(out.find("maximale Zykluszeit"), std::string::npos);
        EXPECT_EQ(out.find("minimal erforderliche Rückführung"), std::string::npos);
        EXPECT_EQ(out.find("Kaskadenstufe"), std::string::npos);
        EXPECT_EQ(out.find("Belüftung"), std::string::npos);
        EXPECT_EQ(out.find("Min. Sauerstoffbedarf"), std::string::npos);
        EXPECT_EQ(out.find("Sonderlastfall Prozess"), std::string::npos);
    }
}

// The nitrogen rows name the quantity they show: the design case's values
// are set apart from each other, and each caption must show its own value
// (on the screen the detail of the design case, in print its column, in the
// export its row).  The nitrate to be denitrified is that of the dialog's
// nitrogen balance: inflow nitrate plus nitrified nitrogen minus the target.
TEST_P(TemplatePlants, NitrogenCaptionsShowTheirQuantity)
{
    MemTable& dL = plant.module.dL;
    const std::pair<const char*, double> values[] = {
        {"XNBM", 11.4},  {"SNH4n0", 40.9}, {"SNH4n", 39.9},    {"SNO3d0", 41.2}, {"_SNO3an", 9.0},
        {"SNO3dmax", 36.5}, {"SNO3d", 30.5}, {"SNO3an", 7.7}, {"SNH4an", 1.3},  {"SorgNan", 2.1},
    };
    for (const auto& [f, v] : values) dL.setAt(0, dL.fieldIndex(f), v);
    const std::pair<const char*, double> captions[] = {
        {"im Schlamm gebundener Stickstoff X<sub>orgN,BM</sub>", 11.4},
        {"zur Nitrifikation verfügbarer Stickstoff S<sub>NH4,N0</sub>", 40.9},
        {"zu nitrifizierender Stickstoff S<sub>NH4,N</sub>", 39.9},
        {"Nitrat aus Zulauf und Nitrifikation S<sub>NO3,ZB</sub> + S<sub>NH4,N</sub>", 41.2},
        {"zu denitrifizierender Stickstoff S<sub>NO3,D</sub>", 32.2},
        {"vorhandene Denitrifikationskapazität S<sub>NO3,D,max</sub>", 36.5},
        {"denitrifizierter Stickstoff", 30.5},
        {"Nitratstickstoff S<sub>NO3,AN</sub>", 7.7},
        {"Nitratstickstoff, Sollwert S<sub>NO3,AN,soll</sub>", 9.0},
        {"Ammoniumstickstoff S<sub>NH4,AN</sub>", 1.3},
        {"organischer Stickstoff S<sub>orgN,AN</sub>", 2.1},
    };
    for (const char* name : {"Standard.qst", "Standard.qpt", "Standard.qxt"}) {
        std::string out = render(plant, name, 0, false);
        // The export writes its captions without markup.
        const bool plainCaptions = std::string(name) == "Standard.qxt";
        for (const auto& [caption, value] : captions) {
            std::string c = caption;
            if (plainCaptions) c = std::regex_replace(c, std::regex("</?sub>"), "");
            EXPECT_NEAR(firstValueOf(out, c), value, 0.051) << name << ": " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plants, TemplatePlants, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 0 ? "Aerated" : "WithoutAeration");
                         });

// The treatment goal in words names every part of it.
TEST(TemplateGoal, NamesEveryPart)
{
    Plant plant;
    makeAerated(plant);
    ASSERT_TRUE(plant.module.DataToSet().ok);
    MemTable& d = plant.module.d;
    d.setRecNo(0);
    struct Case { int rz, dn, fs, mb; const char* text; };
    const Case cases[] = {
        {1, 0, 0, 0, "Kohlenstoffabbau"},
        {3, 0, 0, 0, "Kohlenstoffabbau, Nitrifikation"},
        {3, 1, 1, 0, "Kohlenstoffabbau, Nitrifikation, Denitrifikation, Phosphorelimination (Simultanfällung)"},
        {3, 1, 0, 1, "Kohlenstoffabbau, Nitrifikation, Denitrifikation, Phosphorelimination (biologisch)"},
        {3, 0, 1, 1, "Kohlenstoffabbau, Nitrifikation, Phosphorelimination (biologisch und Simultanfällung)"},
        {7, 1, 0, 0, "Kohlenstoffabbau, Nitrifikation, Denitrifikation, aerobe Schlammstabilisierung"},
    };
    for (const Case& c : cases) {
        d.setInteger("RZ", c.rz);
        d.setInteger("DN", c.dn);
        d.setInteger("FS", c.fs);
        d.setInteger("MB", c.mb);
        for (const char* name : {"Standard.qst", "Standard.qpt"})
            EXPECT_NE(render(plant, name, 0, false).find("<td>Reinigungsziel</td><td>" + std::string(c.text) + "</td>"),
                      std::string::npos)
                << name << " " << c.text;
    }
}
