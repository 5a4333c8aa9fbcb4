// The shipped screen, print and export templates read as the client who
// receives them, on the four sample plants of report_plants.h: every selected
// blower listed with the totals, the stages of a cascade named once and
// right, a load case without inflow shown as such and without results, the
// aeration rows labelled by what they are, counts without decimals, record
// texts without control characters, and a record whose aeration was never
// calculated saying so instead of printing zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "a131/calc/aerator_catalogue.h"
#include "core/data_module.h"
#include "core/physics.h"
#include "core/text_util.h"
#include "core/topic_messages.h"
#include "report/report.h"
#include "tests/core/data_test_support.h"
#include "tests/report/report_plants.h"

using namespace velmora;
using velmora::testing::ReportPlant;

namespace {

const std::string kFolder = std::string(VELMORA_SOURCE_DIR) + "/templates/DE/";
const char* const kTemplates[] = {"Standard.qst", "Standard.qpt", "Standard.qxt"};

struct Reports {
    std::string qst, qpt, qxt;
    std::vector<const std::string*> all() const { return {&qst, &qpt, &qxt}; }
};

// The three templates on a plant, as the main window renders them (German
// numbers; the screen on the record of load case `index`).  `edit`, when
// given, changes each template's text before it is rendered.
// VELMORA_TEMPLATE_OUT=<folder> keeps the rendered pages for a look.
Reports render(ReportPlant& p, int index = 0, std::function<AeratorKindTexts(const TAData&)> aeratorKind = {},
               const std::function<std::string(std::string)>& edit = {})
{
    TDataModul module;
    module.Data = p.data;
    module.AeratorKind = std::move(aeratorKind);
    // As the program: the views name where the record's aeration stopped.
    const MemTable catalogue = velmora::testing::makeBlowerCatalogue();
    module.AerationStopLine = AerationStopLineOf(p.blowers, catalogue);
    EXPECT_TRUE(module.DataToSet().ok) << p.name;
    Reports r;
    std::string* out[] = {&r.qst, &r.qpt, &r.qxt};
    for (int i = 0; i < 3; ++i) {
        TReport rep;
        rep.SetTables({&p.blowers, &module.dX, &module.dP, &module.dL, &module.d});
        rep.Init(kFolder + "VarNames.tra");
        rep.SetNumberFormat(NumberFormat::german());
        rep.SetDefaultIndex(static_cast<std::uint8_t>(index));
        const std::string file = kFolder + kTemplates[i];
        const std::string text = TReport::ReadTemplateFile(file);
        rep.Execute(edit ? edit(text) : text, *out[i], file);
        for (const TReportNotice& n : rep.Notices())
            ADD_FAILURE() << p.name << " " << kTemplates[i] << ":" << n.line << ": " << n.text;
        EXPECT_EQ(out[i]->find("##"), std::string::npos) << p.name << " " << kTemplates[i];
        EXPECT_EQ(out[i]->find("**"), std::string::npos) << p.name << " " << kTemplates[i];
        if (const char* folder = std::getenv("VELMORA_TEMPLATE_OUT"))
            std::ofstream(std::string(folder) + "/" + p.name + "_" + std::to_string(index) + "_" + kTemplates[i] + ".htm",
                          std::ios::binary)
                << *out[i];
    }
    // Every line of the output is markup: text on a line of its own would be
    // a template comment cut short by a colon (or text between table rows).
    for (const std::string* out : r.all()) {
        const auto style = out->find("</style>");
        const std::string body = style == std::string::npos ? *out : out->substr(style + 8);
        std::size_t at = 0;
        for (std::size_t end; at < body.size(); at = end + 1) {
            end = std::min(body.find('\n', at), body.size());
            const std::string line = body.substr(at, end - at);
            const auto first = line.find_first_not_of(" \t\r");
            EXPECT_TRUE(first == std::string::npos || line[first] == '<') << p.name << ": " << line.substr(0, 120);
        }
    }
    // In the screen and print tables every row without a spanning cell has
    // as many cells as the first such row: no column loses or gains a cell.
    for (const std::string* out : {&r.qst, &r.qpt}) {
        for (auto t = out->find("<table"); t != std::string::npos; t = out->find("<table", t + 1)) {
            const std::string table = out->substr(t, out->find("</table>", t) - t);
            std::size_t first = 0;
            for (auto at = table.find("<tr>"); at != std::string::npos; at = table.find("<tr>", at + 1)) {
                const std::string row = table.substr(at, table.find("</tr>", at) - at);
                if (row.find("colspan") != std::string::npos) continue;
                std::size_t cells = 0;
                for (auto c = row.find("<t"); c != std::string::npos; c = row.find("<t", c + 1))
                    if (row.compare(c, 3, "<td") == 0 || row.compare(c, 3, "<th") == 0) ++cells;
                if (first == 0) first = cells;
                EXPECT_EQ(cells, first) << p.name << ": " << row.substr(0, 300);
            }
        }
    }
    // Every export row keeps its five cells.
    for (auto at = r.qxt.find("<tr><td>"); at != std::string::npos; at = r.qxt.find("<tr><td>", at + 1)) {
        const std::string row = r.qxt.substr(at, r.qxt.find("</tr>", at) - at);
        std::size_t cells = 0;
        for (auto c = row.find("<td"); c != std::string::npos; c = row.find("<td", c + 1)) ++cells;
        EXPECT_EQ(cells, 5u) << p.name << ": " << row;
    }
    return r;
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The export row of a field: its value cell (the field name stands in the last cell).
std::string exportValue(const std::string& qxt, const std::string& field)
{
    const std::regex row("<td align=\"right\">([^<]*)</td><td>[^<]*</td><td>" + field + "</td></tr>");
    std::smatch m;
    return std::regex_search(qxt, m, row) ? std::string(m[1]) : std::string("(keine Zeile)");
}

double germanNumber(std::string s)
{
    for (char& c : s)
        if (c == ',') c = '.';
    return std::stod(s);
}

// The number in the value cell that follows a caption, or NaN.
double valueAfter(const std::string& out, const std::string& caption)
{
    const auto at = out.find(caption);
    if (at == std::string::npos) return std::nan("");
    static const std::regex number(R"(<td align="right">(?:<b>)?(-?[0-9]+(?:,[0-9]+)?))");
    std::smatch m;
    const std::string rest = out.substr(at, out.find("</tr>", at) - at);
    return std::regex_search(rest, m, number) ? germanNumber(m[1]) : std::nan("");
}

// Air flow and coupling power of the sum row under the selected blowers.
std::pair<double, double> sumRow(const std::string& out)
{
    static const std::regex row(R"(Summe aller gewählten Gebläse</b></td><td align="right"><b>([0-9,]+)</b></td>)"
                                R"(<td align="right"><b>([0-9,]+)</b></td>)");
    std::smatch m;
    if (!std::regex_search(out, m, row)) return {std::nan(""), std::nan("")};
    return {germanNumber(m[1]), germanNumber(m[2])};
}

}  // namespace

TEST(ReportPlants, TwelveBlowersAreListedWithTheirTotals)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    ASSERT_EQ(p.blowers.recordCount(), 12);
    ASSERT_EQ(p.data.A.VCount, 12);
    const Reports r = render(p);
    double listed = 0;
    for (int k = 0; k < 12; ++k) listed += p.blowers.floatAt(k, p.blowers.fieldIndex("QLV"));
    ASSERT_NEAR(listed, p.data.A.QLmax, 1e-6 * listed);
    for (const std::string* out : {&r.qst, &r.qpt}) {
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(count(*out, "<tr><td align=\"right\">" + std::to_string(n) + "</td><td>"), 1u) << n;
        EXPECT_EQ(count(*out, "<tr><td align=\"right\">13</td><td>"), 0u);
        EXPECT_EQ(out->find("nicht aufgeführt"), std::string::npos);
        const auto [air, power] = sumRow(*out);
        EXPECT_NEAR(air, p.data.A.QLmax, 0.051);
        EXPECT_NEAR(power, p.data.A.Pk, 0.051);
    }
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(count(r.qxt, "<tr><td>Gebläse " + std::to_string(n) + "</td><td>Luftmenge</td>"), 1u) << n;
    EXPECT_EQ(count(r.qxt, "<tr><td>Gebläse 13</td>"), 0u);
    EXPECT_NEAR(germanNumber(exportValue(r.qxt, "QLV#11")), p.blowers.floatAt(11, p.blowers.fieldIndex("QLV")), 5e-4);
    EXPECT_NEAR(germanNumber(exportValue(r.qxt, "Pk")), p.data.A.Pk, 5e-4);
}

// More blowers than the reports list: the rest is named by its count, the
// totals cover all of them.
TEST(ReportPlants, BlowersBeyondTheListAreCounted)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    p.blowers = velmora::testing::makeSelectedBlowers({});
    for (int k = 0; k < 33; ++k) {
        p.blowers.append();
        p.blowers.set("ID", std::int64_t{104});
        p.blowers.set("Hersteller", std::string("Beispiel-Gebläse"));
        p.blowers.set("Typ", std::string("DK 100"));
        p.blowers.set("n", std::int64_t{1000 + 50 * k});
        p.blowers.set("nmax", std::int64_t{3300});
        p.blowers.set("EtaMot", 0.95);
        p.blowers.set("EtaFU", 1.0);
    }
    velmora::testing::aerate(p);
    ASSERT_EQ(p.data.A.VCount, 33);
    const Reports r = render(p);
    for (const std::string* out : {&r.qst, &r.qpt}) {
        EXPECT_NE(out->find("<tr><td align=\"right\">30</td><td>"), std::string::npos);
        EXPECT_EQ(out->find("<tr><td align=\"right\">31</td><td>"), std::string::npos);
        EXPECT_NE(out->find("Weitere 3 gewählte Gebläse sind hier nicht aufgeführt"), std::string::npos);
        EXPECT_NEAR(sumRow(*out).second, p.data.A.Pk, 0.051);
    }
    EXPECT_NE(r.qxt.find("<tr><td>Gebläse 30</td>"), std::string::npos);
    EXPECT_EQ(r.qxt.find("<tr><td>Gebläse 31</td>"), std::string::npos);
    EXPECT_NE(r.qxt.find("weitere gewählte Gebläse, hier nicht aufgeführt</td><td align=\"right\">3</td>"),
              std::string::npos);
}

TEST(ReportPlants, CascadeNamesItsStagesOnce)
{
    ReportPlant p = velmora::testing::makeCascadePlant();
    const Reports r = render(p);
    for (const std::string* out : r.all()) {
        EXPECT_EQ(out->find("stufig"), std::string::npos);
        EXPECT_NE(out->find("Kaskadendenitrifikation mit 3 Stufen"), std::string::npos);
        EXPECT_EQ(out->find("Belüftung</h2>"), std::string::npos);
    }
    // The print report names the stages in the plant's description only.
    EXPECT_EQ(count(r.qpt, "3 Stufen"), 1u);
    EXPECT_EQ(exportValue(r.qxt, "nKask"), "3");
}

// An active load case without inflow shows "kein Zulauf" and no result of
// its own (its inflow values are inputs and stay).
TEST(ReportPlants, LoadCaseWithoutInflowShowsNoResult)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    const int k = LoadCase::SonderProzess;
    ASSERT_EQ(p.data.L[k].QD, 0);
    const Reports r = render(p, k);
    for (const std::string* out : r.all()) EXPECT_NE(out->find("kein Zulauf"), std::string::npos);
    // Print: the column of the case carries a dash in every result row.
    const std::string kk = std::to_string(k);
    for (const char* caption : {"vorhandenes Schlammalter t<sub>TS</sub>", "vom Becken erreichter Prozessfaktor PF",
                                "Anteil des Beckenvolumens in Betrieb", "stündlicher Sauerstoffverbrauch OV<sub>h</sub>"}) {
        const auto at = r.qpt.find(std::string("<tr><td>") + caption + "</td>");
        ASSERT_NE(at, std::string::npos) << caption;
        const std::string row = r.qpt.substr(at, r.qpt.find("</tr>", at) - at);
        EXPECT_EQ(count(row, "&ndash;"), 1u) << row;
    }
    // Export: inputs, but no result row of the case.
    EXPECT_NE(r.qxt.find("<td>QD#" + kk + "</td>"), std::string::npos);
    for (const char* field : {"TTS#", "PF#", "fVBB#", "OVh#", "SNH4an#"})
        EXPECT_EQ(r.qxt.find(std::string("<td>") + field + kk), std::string::npos) << field;
    // Screen detail of the case: the message instead of its results.
    EXPECT_NE(r.qst.find("<b>kein Zulauf</b>"), std::string::npos);
    EXPECT_EQ(r.qst.find("<tr><td>vorhandenes Schlammalter t<sub>TS</sub></td><td align=\"right\">"),
              std::string::npos);
    // The other cases are calculated as usual.
    EXPECT_NE(r.qxt.find("<td>TTS#0</td>"), std::string::npos);
    EXPECT_EQ(count(r.qpt, "kein Zulauf"), 1u);
}

// Each aeration row says what its numbers are: required transfer, the air
// flow of that state and the transfer at that air flow; the pressure is the
// sea-level value, in the aeration table and the load-case rows alike.
TEST(ReportPlants, AerationRowsSayWhatTheyShow)
{
    for (ReportPlant p : {velmora::testing::makeTwelveBlowerPlant(), velmora::testing::makeIntermittentPlant()}) {
        const Reports r = render(p);
        const TAData& A = p.data.A;
        for (const std::string* out : {&r.qst, &r.qpt}) {
            EXPECT_EQ(out->find("SOTR der gewählten Gebläse [kg/h]"), std::string::npos);
            EXPECT_EQ(out->find("<td>Luftmenge bei minimaler Beaufschlagung</td>"), std::string::npos);
            EXPECT_EQ(out->find("<td>Luftdruck</td>"), std::string::npos);
            EXPECT_NE(out->find("Luftdruck auf Meereshöhe (Bezugswert der Ansaugluft)"), std::string::npos);
            EXPECT_NE(out->find("Luftdruck auf Meereshöhe (Bezugswert)</td><td>hPa</td>"), std::string::npos);
            EXPECT_NE(out->find("<td>Anzahl Belüfter</td><td align=\"right\">800</td><td>Stück</td>"),
                      std::string::npos);
            // The minimum loading of the aerators: its air flow, its transfer.
            EXPECT_NEAR(valueAfter(*out, "<td>minimale Beaufschlagung der Belüfter</td><td align=\"center\">&ndash;</td>"),
                        A.qBelMin * A.nBel * A.lBel, 0.51);
            EXPECT_NE(out->find("Sauerstoffverbrauch Denitrifikation (negativ: Gewinn) OV<sub>D</sub>"),
                      std::string::npos);
        }
        EXPECT_NE(r.qpt.find("erforderlicher Prozessfaktor PF<sub>erf</sub>"), std::string::npos);
        EXPECT_NE(r.qpt.find("vom Becken erreichter Prozessfaktor PF"), std::string::npos);
        EXPECT_EQ(r.qpt.find("vorhandener Prozessfaktor"), std::string::npos);
        // Sea-level pressure with the same rounding in both places.
        EXPECT_NE(r.qpt.find("<td align=\"right\">1013,3</td>"), std::string::npos);
        EXPECT_NE(r.qxt.find("<td>Luftdruck auf Meereshöhe (Bezugswert)</td><td align=\"right\">1013,25</td>"),
                  std::string::npos);
        EXPECT_NE(r.qxt.find("Sauerstoffzufuhr der Belüfter bei minimaler Beaufschlagung"), std::string::npos);
        EXPECT_NE(r.qxt.find("Luftmenge bei minimalem Bedarf (mindestens die der minimalen Beaufschlagung)"),
                  std::string::npos);
        // Parameters with their units; the beta factor is read by no calculation.
        EXPECT_NE(r.qpt.find("<td>g P/g CSB</td>"), std::string::npos);
        for (const std::string* out : r.all()) EXPECT_EQ(out->find("&beta;-Wert"), std::string::npos);
        for (const char* field : {"fBeta", "fTd", "Ya", "Ba", "Yh"})
            EXPECT_EQ(r.qxt.find(std::string("<td>") + field + "</td></tr>"), std::string::npos) << field;
        // Counts without decimals.
        for (const char* field : {"nBel", "VCount", "a"})
            EXPECT_TRUE(std::regex_match(exportValue(r.qxt, field), std::regex("[0-9]+"))) << field;
    }
}

TEST(ReportPlants, IntermittentPlantShowsItsCycleTime)
{
    ReportPlant p = velmora::testing::makeIntermittentPlant();
    const Reports r = render(p);
    for (const std::string* out : r.all()) {
        EXPECT_NE(out->find("Intermittierende Denitrifikation"), std::string::npos);
        EXPECT_EQ(out->find("kein Zulauf"), std::string::npos);
        EXPECT_EQ(out->find("noch nicht berechnet"), std::string::npos);
    }
    EXPECT_NE(r.qpt.find("maximale Zykluszeit"), std::string::npos);
}

TEST(ReportPlants, PlantWithoutAerationHasNoAerationSection)
{
    ReportPlant p = velmora::testing::makePlantWithoutAeration();
    const Reports r = render(p);
    for (const std::string* out : r.all()) {
        EXPECT_EQ(out->find("Gebläse"), std::string::npos);
        EXPECT_EQ(out->find("noch nicht berechnet"), std::string::npos);
        EXPECT_EQ(out->find("kein Zulauf"), std::string::npos);
    }
}

// The clarifier alone is calculated from its own inputs: the screen and the
// print name no treatment goal, process or raw-wastewater load and no
// parameter of the biology, which the calculation then does not use; as soon
// as load cases are calculated (tank or aeration), they are named.
TEST(ReportPlants, ClarifierAloneNamesNoBiology)
{
    const char* const biology[] = {"<tr><td>Reinigungsziel</td>", "<tr><td>CSB-Fracht des Rohabwassers",
                                   "<tr><td>Denitrifikationsverfahren</td>", "<tr><td>Simultane Phosphatfällung</td>",
                                   "<tr><td>Verfahrenselemente</td>", "<tr><td>Einfluss gewerblicher Abwässer</td>",
                                   "<h2>Parameter</h2>"};
    struct Scope {
        std::uint8_t modus;
        bool named;
    };
    for (const Scope s : {Scope{ModusBits::NK, false}, Scope{std::uint8_t(ModusBits::NK | ModusBits::BB), true},
                          Scope{std::uint8_t(ModusBits::NK | ModusBits::BL), true}}) {
        ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
        p.data.F.Modus = s.modus;
        (void)CalculateAll(p.data);
        velmora::testing::aerate(p);
        SCOPED_TRACE(int(s.modus));
        const Reports r = render(p);
        EXPECT_NE(r.qpt.find("<h2>Nachklärung"), std::string::npos);
        for (const char* row : biology) {
            // The screen has no parameter section.
            if (std::string_view(row) != "<h2>Parameter</h2>") {
                EXPECT_EQ(r.qst.find(row) != std::string::npos, s.named) << row;
            }
            EXPECT_EQ(r.qpt.find(row) != std::string::npos, s.named) << row;
        }
    }
}

// A record whose aeration results were never calculated says so once,
// instead of printing zero transfer, zero pressure and zero saturation.
TEST(ReportPlants, NeverAeratedRecordSaysSo)
{
    ReportPlant p = velmora::testing::makeIntermittentPlant();
    TAData& A = p.data.A;
    for (double* v : {&A._SOTRmax, &A.SOTRmax, &A.SSOTRmax, &A._SOTRavg, &A.SSOTRavg, &A._SOTRmin, &A.SOTRmin,
                      &A.SSOTRmin, &A.QLmax, &A._QLmax, &A.QLavg, &A.QLmin, &A.QL, &A.dPmax, &A.Pk, &A.Pa, &A.VCount})
        *v = 0;
    for (TLData& L : p.data.L) L.cs = L._SOTR = 0;
    p.blowers = velmora::testing::makeSelectedBlowers({});
    const Reports r = render(p, 2);
    for (const std::string* out : r.all()) {
        EXPECT_EQ(count(*out, "Die Belüftung ist noch nicht berechnet."), 1u);
        EXPECT_EQ(out->find("Sauerstoffsättigung c"), std::string::npos);
        EXPECT_EQ(out->find("erforderliche Sauerstoffzufuhr"), std::string::npos);
        EXPECT_EQ(out->find("Bezugswert der Ansaugluft"), std::string::npos);
    }
    // The aeration inputs stay.
    EXPECT_NE(r.qpt.find("<td>Anzahl Belüfter</td>"), std::string::npos);
}

// Control characters in record texts never reach the output.
TEST(ReportPlants, RecordTextsLoseTheirControlCharacters)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    p.data.F.Projekt.set(std::string("Kl\x01" "\x07" "ranlage\x0b Nord\x1f") + "\x7f");
    p.data.F.Bearbeiter.set(std::string("M.\tBeispiel\r\nIng.") + '\0' + "x");
    p.data.L[0].Bezeichn.set("Bem\x1b" "essung");
    p.blowers.setAt(0, p.blowers.fieldIndex("Typ"), std::string("DK\x08 100"));
    const Reports r = render(p);
    for (const std::string* out : r.all()) {
        for (std::size_t i = 0; i < out->size(); ++i) {
            const auto c = static_cast<unsigned char>((*out)[i]);
            if (c == '\r' || c == '\n') continue;
            ASSERT_FALSE(c < 0x20 || c == 0x7f) << "control character " << int(c) << " at " << i << ": "
                                                << out->substr(i > 40 ? i - 40 : 0, 80);
        }
        EXPECT_NE(out->find("Klranlage Nord"), std::string::npos);
        EXPECT_NE(out->find("Bemessung"), std::string::npos);
    }
}

// A load case whose calculation stopped names the stop once in every report
// and shows its results from the stop on as "-"; the case without inflow
// says "kein Zulauf" and not its stop line as well.
TEST(ReportPlants, StoppedLoadCaseNamesItsStopOnce)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    p.name += "_abbruch";
    const int k = LoadCase::TiefsteTemperatur;
    p.data.L[k].CPzb = 1e308;
    (void)CalculateAll(p.data);
    velmora::testing::aerate(p);
    TDataModul probe;
    probe.Data = p.data;
    ASSERT_TRUE(probe.DataToSet().ok);
    const std::string stop = probe.dL.textAt(k, probe.dL.fieldIndex("Abbruch"));
    ASSERT_FALSE(stop.empty());
    const std::string noInflow = probe.dL.textAt(LoadCase::SonderProzess, probe.dL.fieldIndex("Abbruch"));

    for (int index : {0, k}) {
        const Reports r = render(p, index);
        for (const std::string* out : r.all()) {
            EXPECT_EQ(count(*out, htmlEscaped(stop)), index == k && out == &r.qst ? 2u : 1u) << stop;
            if (!noInflow.empty()) {
                EXPECT_EQ(out->find(htmlEscaped(noInflow)), std::string::npos);
            }
        }
        if (index != 0) continue;
        // The stopped case's column: its results from step 10 on are "-".
        const auto at = r.qpt.find("<tr><td>vorhandenes Schlammalter t<sub>TS</sub></td>");
        ASSERT_NE(at, std::string::npos);
        const std::string row = r.qpt.substr(at, r.qpt.find("</tr>", at) - at);
        EXPECT_NE(row.find("<td align=\"right\">-</td>"), std::string::npos) << row;
        EXPECT_EQ(exportValue(r.qxt, "TTS#" + std::to_string(k)), "-");
        EXPECT_NE(r.qxt.find("<td>" + stop + "</td><td></td><td>Abbruch#" + std::to_string(k) + "</td>"),
                  std::string::npos);
    }
}

// The mean-demand, minimum-demand and special aeration cases serve the
// aeration only: without the aeration in the design they are not in use,
// and their stops are named nowhere (views, reports, message page), while a
// stopped process case still is.
TEST(ReportPlants, AerationCasesOutsideTheScopeNameNoStop)
{
    ReportPlant p = velmora::testing::makePlantWithoutAeration();
    p.name += "_abbruch";
    for (int k = LoadCase::SonderProzess; k < kLoadCaseCount; ++k) {
        p.data.L[k].Flags |= FlagsBits::Aktiv;
        p.data.L[k].CCSBzb = 1e308;
    }
    (void)CalculateAll(p.data);
    TDataModul probe;
    probe.Data = p.data;
    ASSERT_TRUE(probe.DataToSet().ok);
    const int abbruch = probe.dL.fieldIndex("Abbruch");
    const int schritt = probe.dL.fieldIndex("AbbruchSchritt");
    const std::string process = probe.dL.textAt(LoadCase::SonderProzess, abbruch);
    ASSERT_NE(process.find("abgebrochen"), std::string::npos);
    auto stopOf = [&](int k) { return "Lastfall " + p.data.L[k].Bezeichn.get() + ": Berechnung bei"; };
    for (int k = LoadCase::MittlSauerstoff; k < kLoadCaseCount; ++k) {
        // The calculation stops in these cases too; only the naming follows the scope.
        ASSERT_TRUE(LastLoadCaseRun(p.data, k).Stopped()) << k;
        EXPECT_EQ(probe.dL.textAt(k, abbruch), "") << k;
        EXPECT_TRUE(probe.dL.valueAt(k, schritt) == FieldValue{std::int64_t{0}}) << k;
    }
    // Without the aeration no air pressure is used.
    for (int k : {2, 4, 5, 6}) EXPECT_TRUE(std::isnan(probe.dL.floatAt(k, probe.dL.fieldIndex("PambAnlage")))) << k;
    const Reports r = render(p, 0);
    for (const std::string* out : r.all()) {
        EXPECT_EQ(count(*out, htmlEscaped(process)), 1u);
        for (int k = LoadCase::MittlSauerstoff; k < kLoadCaseCount; ++k)
            EXPECT_EQ(out->find(htmlEscaped(stopOf(k))), std::string::npos) << k;
    }
    std::vector<std::string> lines;
    CheckTopics("AB", p.data, 0, NumberFormat::german(), lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(htmlEscaped(process)), std::string::npos) << lines[0];

    // With the aeration in the design the same cases name their stops.
    p.data.F.Modus |= ModusBits::BL;
    lines.clear();
    CheckTopics("AB", p.data, 0, NumberFormat::german(), lines);
    EXPECT_EQ(lines.size(), 4u);
    probe.Data = p.data;
    ASSERT_TRUE(probe.DataToSet().ok);
    for (int k = LoadCase::MittlSauerstoff; k < kLoadCaseCount; ++k)
        EXPECT_NE(probe.dL.textAt(k, abbruch).find(stopOf(k)), std::string::npos) << k;
}

// Without solids in the tank, without inflow or after a stop of the design
// case the required volume is not calculated: the reports print "-" for it,
// check nothing against it and say why.
TEST(ReportPlants, VolumeNotCalculatedIsNotChecked)
{
    struct Case {
        const char* why;
        std::function<void(TData&)> change;
    };
    const Case cases[] = {
        {"keine Trockensubstanz TS<sub>BB</sub> im Bemessungslastfall", [](TData& d) { d.L[0].TSAB = 0; }},
        {"kein Zulauf im Bemessungslastfall", [](TData& d) { d.L[0].QD = 0; }},
        {"Berechnung des Bemessungslastfalls abgebrochen", [](TData& d) { d.L[0].CCSBzb = 1e308; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ReportPlant p = velmora::testing::makePlantWithoutAeration();
        c.change(p.data);
        (void)CalculateAll(p.data);
        ASSERT_TRUE(std::isnan(p.data.F._VBB));
        const Reports r = render(p, 0);
        for (const std::string* out : {&r.qst, &r.qpt}) {
            const auto at = out->find("<tr><td>Nachweis Volumen</td>");
            ASSERT_NE(at, std::string::npos);
            const std::string row = out->substr(at, out->find("</tr>", at) - at);
            EXPECT_NE(row.find("nicht geprüft (V<sub>BB,erf</sub> nicht berechnet, " + std::string(c.why) + ")"),
                      std::string::npos)
                << row;
            EXPECT_EQ(row.find("class=\"ok\""), std::string::npos) << row;
            EXPECT_EQ(row.find("class=\"err\""), std::string::npos) << row;
        }
        EXPECT_EQ(exportValue(r.qxt, "_VBB"), "-");
        // Without solids no stop names the cause: the export says it.
        EXPECT_EQ(r.qxt.find("nicht berechnet: keine Trockensubstanz TSBB im Bemessungslastfall.") != std::string::npos,
                  &c == &cases[0]);
    }
}

// The row of a caption in a screen or print report, from the caption to the
// end of its row; "" when there is none.
std::string rowOf(const std::string& out, const std::string& caption)
{
    const auto at = out.find("<tr><td>" + caption + "</td>");
    if (at == std::string::npos) return {};
    return out.substr(at, out.find("</tr>", at) - at);
}

// A clarifier whose return sludge ratio is -1 stops before any of its
// results: the four checks read "nicht geprüft", the flow direction "-" (not
// the class of a factor that was never calculated), and the stop is named in
// every report.  A calculated clarifier keeps its checks and direction.
TEST(ReportPlants, StoppedClarifierChecksNothing)
{
    const char* const checks[] = {"Nachweis Oberfläche", "Nachweis Flächenbeschickung",
                                  "Nachweis Schlammvolumenbeschickung", "Nachweis Beckentiefe"};
    const std::string stop = "Nachklärung: Berechnung abgebrochen \u2013 Rücklaufverhältnis RV = -1";
    for (const bool stopped : {true, false}) {
        ReportPlant p = velmora::testing::makePlantWithoutAeration();
        if (stopped) p.data.N.RV = -1;
        (void)CalculateAll(p.data);
        ASSERT_EQ(std::isnan(p.data.N.kFlow), stopped);
        const Reports r = render(p, 0);
        for (const std::string* out : {&r.qst, &r.qpt}) {
            for (const char* check : checks) {
                const std::string row = rowOf(*out, check);
                ASSERT_FALSE(row.empty()) << check;
                const bool notChecked = row.find("nicht geprüft (Berechnung abgebrochen)") != std::string::npos;
                const bool judged = row.find("class=\"ok\"") != std::string::npos ||
                                    row.find("class=\"err\"") != std::string::npos;
                EXPECT_EQ(notChecked, stopped) << row;
                EXPECT_EQ(judged, !stopped) << row;
            }
            const std::string direction = rowOf(*out, "Strömungsrichtung");
            if (stopped) {
                EXPECT_EQ(direction.find("vertikal"), std::string::npos) << direction;
            }
            EXPECT_EQ(direction.find(">-<") != std::string::npos, stopped) << direction;
            EXPECT_EQ(out->find(stop) != std::string::npos, stopped);
        }
        EXPECT_EQ(r.qxt.find(stop) != std::string::npos, stopped);
        if (stopped) {
            EXPECT_EQ(exportValue(r.qxt, "ANB"), "-");
            EXPECT_EQ(exportValue(r.qxt, "ST"), "-");
            EXPECT_NE(r.qxt.find("<td>Strömungsrichtung</td><td>-</td>"), std::string::npos);
        }
    }
}

// A clarifier check that could not be made names why: no known basin type,
// or no surface of a round basin (its loadings and zone depths then have
// nothing to be worked out on), while a check with both values stays judged.
TEST(ReportPlants, ClarifierCheckNamesWhyItWasNotMade)
{
    const char* const checks[] = {"Nachweis Oberfläche", "Nachweis Flächenbeschickung",
                                  "Nachweis Schlammvolumenbeschickung", "Nachweis Beckentiefe"};
    struct Case {
        const char* what;
        std::function<void(TData&)> change;
        const char* why[4];  // nullptr: judged
        const char* exported;
    };
    const Case cases[] = {
        {"unknown basin type", [](TData& d) { d.N.NT = 7; },
         {"kein bekannter Beckentyp gewählt", "kein bekannter Beckentyp gewählt", "kein bekannter Beckentyp gewählt",
          "kein bekannter Beckentyp gewählt"},
         "Kein bekannter Beckentyp gewählt: Oberflächen, Beschickungen und Tiefen sind nicht berechnet."},
        {"round basin without diameter", [](TData& d) { d.N.dNB = 0; },
         {"kein Beckendurchmesser angegeben", "kein Beckendurchmesser angegeben", "kein Beckendurchmesser angegeben",
          "kein Beckendurchmesser angegeben"},
         "Keine Oberfläche (kein Beckendurchmesser angegeben): Oberfläche, wirksame Oberfläche, Volumen, Tiefen der "
         "Zonen und Beschickungen haben keinen Wert."},
        {"rectangular basin without width", [](TData& d) {
             d.N.NT = ClarifierType::Rechteckbecken;
             d.N.bNB = 0;
             d.N.lNB = 40;
         },
         {nullptr, "keine wirksame Oberfläche A<sub>NB,eff</sub>", "keine wirksame Oberfläche A<sub>NB,eff</sub>",
          "keine Oberfläche A<sub>NB</sub>"},
         "Keine wirksame Oberfläche ANB,eff: Flächen- und Schlammvolumenbeschickung sind nicht berechnet, ebenso die "
         "Tiefen der Zonen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportPlant p = velmora::testing::makePlantWithoutAeration();
        c.change(p.data);
        (void)CalculateAll(p.data);
        const Reports r = render(p, 0);
        for (const std::string* out : {&r.qst, &r.qpt}) {
            for (int i = 0; i < 4; ++i) {
                const std::string row = rowOf(*out, checks[i]);
                if (c.why[i]) {
                    EXPECT_NE(row.find("<span class=\"note\">nicht geprüft (" + std::string(c.why[i]) + ")</span>"),
                              std::string::npos)
                        << row;
                } else {
                    EXPECT_EQ(row.find("nicht geprüft"), std::string::npos) << row;
                }
            }
        }
        EXPECT_NE(r.qxt.find("<tr><td>Nachklärung</td><td>Hinweis</td><td>" + std::string(c.exported) + "</td>"),
                  std::string::npos);
    }
}

// The inputs the clarifier's numbers are worked out from stand beside them in
// every report that shows the clarifier, the whole one and the clarifier
// alone: the ratio R2B that turns TSBS into TSRS, the usable slit length
// behind the outlet width of FrD and the water temperature behind GEB and
// FrD.  A report without the clarifier names none of them.
TEST(ReportPlants, ClarifierInputsStandBesideItsResults)
{
    struct Input {
        const char* caption;  // screen and print
        const char* printed;
        const char* field;  // export
        const char* exported;
    };
    const Input inputs[] = {
        {"Verhältnis Rücklauf- zu Bodenschlamm TS<sub>RS</sub>/TS<sub>BS</sub>", "0,83", "R2B", "0,8300"},
        {"nutzbare Länge des Einlaufschlitzes l<sub>s,EB</sub>", "73", "lSEB", "73,00"},
        {"Wassertemperatur im Einlaufbauwerk T<sub>EB</sub>", "13,7", "TEB", "13,700"},
    };
    struct Scope {
        std::uint8_t modus;
        bool clarifier;
    };
    for (const Scope s : {Scope{std::uint8_t(ModusBits::NK | ModusBits::BB | ModusBits::BL), true},
                          Scope{ModusBits::NK, true}, Scope{std::uint8_t(ModusBits::BB | ModusBits::BL), false}}) {
        SCOPED_TRACE(int(s.modus));
        ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
        p.name += "_umfang" + std::to_string(s.modus);  // one kept page per scope
        p.data.F.Modus = s.modus;
        p.data.N.R2B = 0.83;
        p.data.N.lSEB = 73;
        p.data.E.TEB = 13.7;
        (void)CalculateAll(p.data);
        velmora::testing::aerate(p);
        const Reports r = render(p);
        for (const Input& in : inputs) {
            SCOPED_TRACE(in.field);
            for (const std::string* out : {&r.qst, &r.qpt}) {
                const std::string row = rowOf(*out, in.caption);
                if (s.clarifier) {
                    EXPECT_NE(row.find("<td align=\"right\">" + std::string(in.printed) + "</td>"), std::string::npos)
                        << row;
                } else {
                    EXPECT_EQ(row, "");
                }
            }
            EXPECT_EQ(exportValue(r.qxt, in.field), s.clarifier ? in.exported : "(keine Zeile)");
        }
        if (!s.clarifier) continue;
        // TSRS = R2B x TSBS can be followed on the print, to its two decimals.
        const double tsbs = valueAfter(r.qpt, "TS im Bodenschlamm TS<sub>BS</sub>");
        const double tsrs = valueAfter(r.qpt, "TS im Rücklaufschlamm TS<sub>RS</sub>");
        EXPECT_NEAR(tsrs, 0.83 * tsbs, 0.01) << tsbs << " " << tsrs;
    }
}

// A round or funnel-shaped basin not wider than its inlet structure has no
// surface, and a funnel whose hopper is wider than the basin no funnel: the
// record keeps the negative numbers the formulas give, but no report prints
// a negative surface, volume, depth or loading.  Each of them is "–" with
// the reason, the checks that need them say why they were not made, the
// required values still print, and the messages name the reason without a
// number.  A sound basin keeps its numbers and checks.
TEST(ReportPlants, BasinWithoutSurfaceOrFunnelPrintsNoNegativeValue)
{
    const auto funnel = [](TData& d, double dNB, double dEB, double dSNB) {
        d.N.NT = ClarifierType::Trichterbecken;
        d.N.dNB = dNB;
        d.N.dEB = dEB;
        d.N.dSNB = dSNB;
        d.N.xNB = 1.7;
        d.N.hvNB = 2;
    };
    struct Case {
        const char* what;
        std::function<void(TData&)> change;
        const char* why;   // nullptr: a sound basin
        bool surface;      // the surface stands and is checked
    };
    const char* const narrow = "Becken nicht breiter als das Einlaufbauwerk";
    const char* const hopper = "Trichtersohle breiter als das Becken";
    const Case cases[] = {
        {"round basin narrower than its inlet structure", [](TData& d) { d.N.dNB = 4; d.N.dEB = 6; }, narrow, false},
        {"funnel narrower than its inlet structure", [&](TData& d) { funnel(d, 4, 6, 1); }, narrow, false},
        {"funnel whose hopper is wider than the basin", [&](TData& d) { funnel(d, 10, 3, 14); }, hopper, true},
        {"sound funnel", [&](TData& d) { funnel(d, 20, 3, 1); }, nullptr, true},
        {"sound round basin", [](TData&) {}, nullptr, true},
    };
    // Caption of the screen and print row, export caption, field; the
    // funnel's depth and inlet depth are results only of the funnel.
    struct Row {
        const char* caption;
        const char* exported;
        const char* field;
        bool surface;   // "–" only where the basin has no surface
        bool funnel;    // "–" only for a funnel
    };
    const Row rows[] = {
        {"Oberfläche A<sub>NB</sub>", "Oberfläche ANB", "ANB", true, false},
        {"wirksame Oberfläche A<sub>NB,eff</sub>", "wirksame Oberfläche ANB,eff", "ANBEFF", false, false},
        {"Volumen V<sub>NB</sub>", "Volumen VNB", "VNB", false, false},
        {"Klarwasserzone h<sub>1</sub>", "Klarwasserzone h1", "H1", false, false},
        {"Übergangs- und Pufferzone h<sub>2/3</sub>", "Übergangs- und Pufferzone h2/3", "H23", false, false},
        {"Eindick- und Räumzone h<sub>4</sub>", "Eindick- und Räumzone h4", "H4", false, false},
        {"erforderliche Beckentiefe h<sub>ges,erf</sub>", "erforderliche Beckentiefe hges,erf", "_HNB", false, false},
        {"Beckentiefe bei 2/3 Fließweg h<sub>ges</sub>", "Beckentiefe bei 2/3 Fließweg hges", "HNB", false, true},
        {"Einlauftiefe h<sub>e</sub>", "Einlauftiefe he", "HEinl", false, true},
        {"Flächenbeschickung q<sub>A</sub>", "Flächenbeschickung qA", "qA", false, false},
        {"Schlammvolumenbeschickung q<sub>SV</sub>", "Schlammvolumenbeschickung qSV", "qSV", false, false},
    };
    const char* const required[] = {"erforderliche Oberfläche A<sub>NB,erf</sub>",
                                    "zulässige Flächenbeschickung q<sub>A,zul</sub>",
                                    "zulässige Schlammvolumenbeschickung q<sub>SV,zul</sub>"};
    const char* const checks[] = {"Nachweis Oberfläche", "Nachweis Flächenbeschickung",
                                  "Nachweis Schlammvolumenbeschickung", "Nachweis Beckentiefe"};
    const std::regex negative(R"re(<td align="(?:right|center)">(?:<b>)?(?:-|&minus;|−)[0-9])re");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportPlant p = velmora::testing::makePlantWithoutAeration();
        p.name = "nk_geometrie_" + std::to_string(&c - cases);
        c.change(p.data);
        (void)CalculateAll(p.data);
        const TNData& n = p.data.N;
        const bool isFunnel = n.NT == ClarifierType::Trichterbecken;
        // The record keeps what the formulas give: the fault is in the numbers.
        if (c.why) {
            EXPECT_TRUE(n.ANB < 0 || n.VNB < 0 || n.HNB < 0 || n.H1 < 0 || n.HEinl < 0);
        }
        const Reports r = render(p, 0);
        // The clarifier's part: from its heading to the next, in the export
        // its rows.
        const auto section = [](const std::string& out) {
            auto at = out.find("<h2>Nachklärung");
            if (at != std::string::npos) return out.substr(at, out.find("<h2>", at + 4) - at);
            at = out.find("<tr><td>Nachklärung</td>");
            const auto last = out.rfind("<tr><td>Nachklärung</td>");
            return out.substr(at, out.find("</tr>", last) - at);
        };
        for (const std::string* out : {&r.qst, &r.qpt}) {
            const std::string part = section(*out);
            EXPECT_FALSE(std::regex_search(part, negative)) << part;
            for (const Row& row : rows) {
                const std::string line = rowOf(*out, row.caption);
                ASSERT_FALSE(line.empty()) << row.caption;
                const bool dash = c.why && (row.surface ? !c.surface : true) && (!row.funnel || isFunnel);
                EXPECT_EQ(line.find("&ndash;") != std::string::npos, dash) << line;
                if (dash) {
                    EXPECT_NE(line.find("<td class=\"note\">" + std::string(c.why) + "</td>"), std::string::npos) << line;
                } else if (!std::isnan(valueAfter(*out, row.caption))) {
                    EXPECT_GE(valueAfter(*out, row.caption), 0) << line;
                }
            }
            // The funnel has no required surface, only its permissible loadings,
            // and no scraper, whatever the record's scraper code says.
            for (const char* caption : required) {
                if (!isFunnel || caption != required[0]) {
                    EXPECT_GT(valueAfter(*out, caption), 0) << caption;
                }
            }
            if (isFunnel) {
                EXPECT_NE(rowOf(*out, required[0]).find("<td class=\"note\">beim Trichterbecken nicht berechnet</td>"),
                          std::string::npos)
                    << rowOf(*out, required[0]);
            }
            EXPECT_EQ(rowOf(*out, "Räumer").empty(), isFunnel);
            for (const char* check : checks) {
                const std::string line = rowOf(*out, check);
                const bool made = !c.why || (c.surface && check == checks[0]);
                if (made && isFunnel && check == checks[0]) {
                    EXPECT_NE(line.find("nicht geprüft (keine erforderliche Oberfläche beim Trichterbecken)"),
                              std::string::npos)
                        << line;
                } else {
                    EXPECT_EQ(line.find("nicht geprüft") == std::string::npos, made) << line;
                }
                if (!made) {
                    EXPECT_NE(line.find("nicht geprüft (" + std::string(c.why) + ")"), std::string::npos) << line;
                }
            }
        }
        const std::string part = section(r.qxt);
        EXPECT_FALSE(std::regex_search(part, negative)) << part;
        for (const Row& row : rows) {
            const bool dash = c.why && (row.surface ? !c.surface : true) && (!row.funnel || isFunnel);
            const std::string line = "<tr><td>Nachklärung</td><td>" + std::string(row.exported) + " &ndash; " +
                                     (c.why ? c.why : "") + "</td><td align=\"center\">&ndash;</td>";
            EXPECT_EQ(r.qxt.find(line) != std::string::npos, dash) << row.field;
            EXPECT_EQ(exportValue(r.qxt, row.field) == "(keine Zeile)", dash) << row.field;
        }
        EXPECT_EQ(exportValue(r.qxt, "_ANB") == "(keine Zeile)", isFunnel);
        EXPECT_EQ(r.qxt.find("<td>erforderliche Oberfläche ANB,erf &ndash; beim Trichterbecken nicht berechnet</td>") !=
                      std::string::npos,
                  isFunnel);
        EXPECT_EQ(r.qxt.find("<td>Räumer</td>") == std::string::npos, isFunnel);
        EXPECT_EQ(r.qxt.find("<td>Hinweis</td><td>Keine Oberfläche (" + std::string(c.why ? c.why : "") + ")") !=
                      std::string::npos,
                  c.why && !c.surface);
        EXPECT_EQ(r.qxt.find("<td>Hinweis</td><td>Kein Trichter (" + std::string(c.why ? c.why : "") + ")") !=
                      std::string::npos,
                  c.why && c.surface);

        // The messages of the clarifier's topics name the reason and state
        // no surface, loading or depth of the geometry.
        std::vector<std::string> lines;
        CheckTopics("NB;ANB;HNB", p.data, 0, NumberFormat::german(), lines);
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        EXPECT_EQ(all.find(c.why ? c.why : "\x01") != std::string::npos, c.why != nullptr) << all;
        if (c.why) {
            EXPECT_EQ(all.find("A<SUB>NB</SUB>="), std::string::npos) << all;
            EXPECT_EQ(all.find("Beckentiefe"), std::string::npos) << all;
            EXPECT_FALSE(std::regex_search(all, std::regex("-[0-9]"))) << all;
        }
    }
}

// A precipitant of no known code is named by its code where the plant states
// its precipitation, as the stop of its load cases names it, never as an
// empty name; the known ones keep their names.
TEST(ReportPlants, UnknownPrecipitantIsNamedByItsCode)
{
    struct Case {
        std::uint8_t code;
        const char* text;
    };
    const Case cases[] = {{Precipitant::Fe3, "Fällmittel Dreiwertiges Eisen"},
                          {Precipitant::Al3, "Fällmittel Aluminium"},
                          {4, "unbekanntes Fällmittel (Typ 4)"},
                          {200, "unbekanntes Fällmittel (Typ 200)"},
                          {Precipitant::None, "kein Fällmittel gewählt"}};
    for (const Case& c : cases) {
        ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
        p.data.F.FT = c.code;
        (void)CalculateAll(p.data);
        const Reports r = render(p, 0);
        for (const std::string* out : {&r.qst, &r.qpt})
            EXPECT_EQ(rowOf(*out, "Simultane Phosphatfällung"),
                      "<tr><td>Simultane Phosphatfällung</td><td>" + std::string(c.text) + "</td>")
                << int{c.code};
    }
}

// Without a tank (volume 0) the load cases run at the design sludge age: the
// reports say so at the sludge ages and the process factor instead of
// calling them those of an existing tank, and they check no chosen volume
// against the required one; a plant with a tank keeps its captions and its
// check.
TEST(ReportPlants, NoTankCaptionsNameTheDesignSludgeAge)
{
    for (const bool tank : {false, true}) {
        ReportPlant p = velmora::testing::makePlantWithoutAeration();
        if (!tank) p.data.F.VBB = 0;
        (void)CalculateAll(p.data);
        ASSERT_EQ(TankHoldsNoSludge(p.data, 0), !tank);
        if (!tank) {
            ASSERT_NEAR(p.data.L[0].TTS, p.data.F._TTS, 1e-9 * p.data.F._TTS);
        }
        const Reports r = render(p, 0);
        for (const std::string* out : {&r.qst, &r.qpt}) {
            EXPECT_EQ(out->find("vom Becken erreichter Prozessfaktor PF") != std::string::npos, tank);
            EXPECT_EQ(out->find("vorhandenes Schlammalter t<sub>TS</sub>") != std::string::npos, tank);
            EXPECT_EQ(
                out->find("Prozessfaktor PF bei Bemessungsschlammalter (kein Becken angegeben)") != std::string::npos,
                !tank);
            EXPECT_EQ(out->find("Bemessungsschlammalter t<sub>TS</sub> (kein Becken angegeben)") != std::string::npos,
                      !tank);
            EXPECT_EQ(out->find("Schlammmassen, Biomasse und Prozessfaktor gelten beim Bemessungsschlammalter") !=
                          std::string::npos,
                      !tank);
            const std::string check = rowOf(*out, "Nachweis Volumen");
            EXPECT_EQ(check.find("nicht geprüft (kein Becken angegeben)") != std::string::npos, !tank) << check;
            EXPECT_EQ(check.find("class=\"ok\"") != std::string::npos, tank) << check;
            EXPECT_EQ(check.find("class=\"err\""), std::string::npos) << check;
        }
        EXPECT_EQ(r.qxt.find("vom Becken erreichter Prozessfaktor PF") != std::string::npos, tank);
        EXPECT_EQ(r.qxt.find("<td>Prozessfaktor PF bei Bemessungsschlammalter (kein Becken angegeben)</td>") !=
                      std::string::npos,
                  !tank);
        EXPECT_EQ(r.qxt.find("Schlammmasse aus Kohlenstoffabbau MH bei Bemessungsschlammalter") != std::string::npos,
                  !tank);
    }
}

namespace {

// The cells of every row of a report that starts with the caption, the
// caption's cell first.
std::vector<std::vector<std::string>> rowsOf(const std::string& out, const std::string& caption)
{
    std::vector<std::vector<std::string>> rows;
    static const std::regex cell(R"(<td[^>]*>(.*?)</td>)");
    const std::string start = "<tr><td>" + caption;
    for (auto at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
        const std::string row = out.substr(at, out.find("</tr>", at) - at);
        std::vector<std::string> cells;
        for (auto m = std::sregex_iterator(row.begin(), row.end(), cell); m != std::sregex_iterator(); ++m)
            cells.push_back((*m)[1]);
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The cells of a row that carry the mark of a case at the design sludge age.
std::vector<std::size_t> markedCells(const std::vector<std::string>& cells)
{
    std::vector<std::size_t> marked;
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (!cells[i].empty() && cells[i].back() == '*') marked.push_back(i);
    return marked;
}

}  // namespace

// A load case without sludge in an existing tank (no share of the tank in
// operation) runs at the design sludge age, as every case of a plant without
// a tank: the reports say so for that case and only for it, in the columns
// of the screen and print tables (a marked cell and the marker's meaning),
// in the screen's detail of the case and in the export's rows of the case.
TEST(ReportPlants, CaseWithoutSludgeInTheTankIsAtTheDesignSludgeAge)
{
    const NumberFormat de = NumberFormat::german();
    const std::string why = "(kein Schlamm im Becken)";
    const int k = LoadCase::TiefsteTemperatur;
    // Six cases in two print tables, and fewer in one.
    for (ReportPlant p : {velmora::testing::makeTwelveBlowerPlant(), velmora::testing::makePlantWithoutAeration()}) {
        SCOPED_TRACE(p.name);
        p.data.L[k].fVBB = 0;
        (void)CalculateAll(p.data);
        ASSERT_GT(p.data.F.VBB, 0);
        ASSERT_TRUE(TankHoldsNoSludge(p.data, k));
        ASSERT_FALSE(TankHoldsNoSludge(p.data, 0));
        const TLData& L = p.data.L[k];
        ASSERT_TRUE(IsCalculated(L.TTS));
        const Reports r = render(p, k);

        // In the tables of the load cases the cell of case k, and only that,
        // carries the marker the row's caption explains; in a table without
        // case k no cell and no caption does.
        struct Row {
            const char* caption;
            double value;
            int decimals;
            bool screen;  // also in the screen's overview
        };
        const Row rows[] = {{"vorhandenes Schlammalter t<sub>TS</sub>", L.TTS, 1, true},
                            {"vorhandenes aerobes Schlammalter t<sub>TS,aerob</sub>", L.TTSa, 1, true},
                            {"vom Becken erreichter Prozessfaktor PF", L.PF, 2, false}};
        for (const std::string* out : {&r.qst, &r.qpt}) {
            for (const Row& row : rows) {
                if (out == &r.qst && !row.screen) continue;
                std::size_t marked = 0;
                for (const std::vector<std::string>& cells : rowsOf(*out, row.caption)) {
                    const std::vector<std::size_t> at = markedCells(cells);
                    EXPECT_EQ(cells[0].find("<br><span class=\"note\">* ") != std::string::npos &&
                                  cells[0].find(why) != std::string::npos,
                              !at.empty())
                        << cells[0];
                    if (at.empty()) continue;
                    ++marked;
                    ASSERT_EQ(at.size(), 1u) << row.caption;
                    EXPECT_EQ(cells[at[0]], formatFixed(row.value, 0, row.decimals, de) + "*") << row.caption;
                }
                EXPECT_EQ(marked, 1u) << row.caption;
            }
        }
        EXPECT_EQ(count(r.qpt, "<span class=\"note\">* Kein Schlamm im Becken"), 1u);
        for (const std::string* out : r.all()) EXPECT_EQ(out->find("kein Becken angegeben"), std::string::npos);

        // The screen's detail of the case, and of a case with sludge.
        EXPECT_NE(r.qst.find("<tr><td>Bemessungsschlammalter t<sub>TS</sub> " + why + "</td>"), std::string::npos);
        EXPECT_NE(r.qst.find("<tr><td>Prozessfaktor PF bei Bemessungsschlammalter " + why + "</td>"),
                  std::string::npos);
        EXPECT_NE(r.qst.find("<span class=\"note\">Kein Schlamm im Becken"), std::string::npos);
        const Reports design = render(p, 0);
        EXPECT_NE(design.qst.find("<tr><td>vorhandenes Schlammalter t<sub>TS</sub></td><td align=\"right\">"),
                  std::string::npos);
        EXPECT_EQ(design.qst.find("<span class=\"note\">Kein Schlamm im Becken"), std::string::npos);

        // The export's rows of the case; the other cases keep theirs.
        for (const std::string& row :
             {"<td>Bemessungsschlammalter tTS " + why + "</td><td align=\"right\">",
              "<td>Prozessfaktor PF bei Bemessungsschlammalter " + why + "</td>",
              "<td>Schlammmasse aus Kohlenstoffabbau MH bei Bemessungsschlammalter " + why + "</td>",
              "<td>CSB der Biomasse XCSB,BM bei Bemessungsschlammalter " + why + "</td>"})
            EXPECT_EQ(count(r.qxt, row), 1u) << row;
        EXPECT_EQ(count(r.qxt, "<td>vorhandenes Schlammalter tTS</td>") + 1, count(r.qxt, "<td>TTS#"));
    }
}

// The rows a denitrification process adds (recirculation, cascade inflow
// share, cycle time) show "-" for a stopped load case in every report, as
// its other results do, instead of vanishing from the export.
TEST(ReportPlants, StoppedLoadCaseShowsDashInProcessRows)
{
    struct Case {
        ReportPlant plant;
        const char* field;    // the export's field expression
        const char* caption;  // the row's caption in the screen and print reports
    };
    const Case cases[] = {
        {velmora::testing::makeTwelveBlowerPlant(), "_RF#%*100", "minimal erforderliche Rückführung RF"},
        {velmora::testing::makeCascadePlant(), "_QKask#%", "maximaler Zulaufanteil in die letzte Kaskadenstufe"},
        {velmora::testing::makeIntermittentPlant(), "_tT#%", "maximale Zykluszeit t<sub>T</sub>"},
    };
    const int k = LoadCase::TiefsteTemperatur;
    for (Case c : cases) {
        ReportPlant& p = c.plant;
        p.data.L[k].CCSBzb = 1e308;
        (void)CalculateAll(p.data);
        std::string field = c.field;
        field.replace(field.find('%'), 1, std::to_string(k));
        const Reports r = render(p, k);
        EXPECT_EQ(exportValue(r.qxt, std::regex_replace(field, std::regex(R"(\*)"), R"(\*)")), "-") << field;
        const std::string row = std::string("<tr><td>") + c.caption + "</td>";
        const auto screen = r.qst.find(row);
        ASSERT_NE(screen, std::string::npos) << c.caption;
        EXPECT_EQ(r.qst.substr(screen + row.size(), 24), "<td align=\"right\">-</td>") << c.caption;
        const auto print = r.qpt.find(row);
        ASSERT_NE(print, std::string::npos) << c.caption;
        EXPECT_NE(r.qpt.substr(print, r.qpt.find("</tr>", print) - print).find("<td align=\"right\">-</td>"),
                  std::string::npos)
            << c.caption;
    }
}

namespace {

// The cells of the print's load-case tables in the row that starts with the
// caption, by the name of the load case whose column holds them, with the
// caption cell of that row (the caption and the notes under it).
struct PrintCell {
    std::string caption;
    std::string value;
};
std::map<std::string, PrintCell> printCellsByCase(const std::string& qpt, const std::string& caption)
{
    std::map<std::string, PrintCell> cells;
    static const std::regex cell(R"(<t[dh][^>]*>(.*?)</t[dh]>)");
    for (auto t = qpt.find("<table"); t != std::string::npos; t = qpt.find("<table", t + 1)) {
        const std::string table = qpt.substr(t, qpt.find("</table>", t) - t);
        const auto head = table.find("<thead>");
        const auto at = table.find("<tr><td>" + caption);
        if (head == std::string::npos || at == std::string::npos) continue;
        std::vector<std::string> names, values;
        const std::string headRow = table.substr(head, table.find("</tr>", head) - head);
        for (std::sregex_iterator m(headRow.begin(), headRow.end(), cell), end; m != end; ++m)
            names.push_back(std::string((*m)[1]).substr(0, std::string((*m)[1]).find("<br>")));
        const std::string row = table.substr(at, table.find("</tr>", at) - at);
        for (std::sregex_iterator m(row.begin(), row.end(), cell), end; m != end; ++m) values.push_back((*m)[1]);
        EXPECT_EQ(names.size(), values.size()) << caption;
        for (std::size_t i = 2; i < names.size() && i < values.size(); ++i) cells[names[i]] = {values[0], values[i]};
    }
    return cells;
}

}  // namespace

// The recirculation, the inflow share of the last cascade stage and the cycle
// time show "–" only with the cause the calculation had, case by case: in
// the print the dash of that case's column carries the letter of its cause,
// which the row's caption explains (and no letter no column of that table
// carries), in the screen's detail of the case the cause stands beside the
// dash, and in the export in the row of the case.  The
// lowest temperature works the recirculation out only when the nitrate it
// leaves is above 1 mg/l, the other cases only when the nitrate target is;
// the cycle time is 0 without a tank only because the tank is, and is not
// worked out without a peak inflow; "kein Wert erforderlich" is left for a
// value that is not needed.  Every other column shows its number.
TEST(ReportPlants, ProcessRowDashNamesItsCausePerColumn)
{
    const std::string needed = "kein Wert erforderlich";
    const std::string targetLow = "nicht berechnet (NO3-Ablauf-Sollwert zu gering)";
    const std::string leftLow = "nicht berechnet (berechneter NO3-Ablaufwert höchstens 1 mg/l)";
    const std::string noTank = "kein Wert (kein Becken angegeben)";
    const std::string noPeak = "nicht berechnet (keine 2-h-Spitze Q<sub>t</sub>)";
    struct Row {
        const char* caption;      // in the print and the screen
        const char* exported;     // in the export
        const char* field;        // the export's field expression, % for the case
        double TLData::*value;
    };
    const Row rf{"minimal erforderliche Rückführung RF", "minimal erforderliche Rückführung RF", "_RF#%*100",
                 &TLData::_RF};
    const Row qk{"maximaler Zulaufanteil in die letzte Kaskadenstufe",
                 "maximaler Zulaufanteil in die letzte Kaskadenstufe", "_QKask#%", &TLData::_QKask};
    const Row tt{"maximale Zykluszeit t<sub>T</sub>", "maximale Zykluszeit tT", "_tT#%", &TLData::_tT};
    const std::map<std::string, std::string> letters = {
        {needed, "a"}, {targetLow, "b"}, {leftLow, "c"}, {noTank, "d"}, {noPeak, "e"}};
    struct Scenario {
        const char* what;
        ReportPlant plant;
        std::function<void(TData&)> change;
        Row row;
        std::map<int, std::string> dashes;  // case -> its note; every other case shown has a number
    };
    using velmora::testing::makeCascadePlant;
    using velmora::testing::makeIntermittentPlant;
    using velmora::testing::makePlantWithoutAeration;
    using velmora::testing::makeTwelveBlowerPlant;
    const Scenario scenarios[] = {
        {"nitrate left at the lowest temperature 1 mg/l or less", makeTwelveBlowerPlant(), [](TData&) {}, rf,
         {{LoadCase::TiefsteTemperatur, leftLow}}},
        {"and a design target of 1 mg/l", makeTwelveBlowerPlant(), [](TData& d) { d.L[0]._SNO3an = 1; }, rf,
         {{LoadCase::Bemessung, targetLow}, {LoadCase::TiefsteTemperatur, leftLow}}},
        {"a design target above the nitrate nitrified", makePlantWithoutAeration(),
         [](TData& d) { d.L[0]._SNO3an = 60; }, rf,
         {{LoadCase::Bemessung, needed}, {LoadCase::TiefsteTemperatur, leftLow}}},
        // Nothing to denitrify: none is needed, whatever the target, also
        // one of 1 mg/l or less, for which the ratio is otherwise not
        // worked out.
        {"nothing to denitrify, nitrate targets of 1 and 0,5 mg/l", makePlantWithoutAeration(),
         [](TData& d) {
             for (int k = 0; k < 4; ++k) d.L[k].CTKNzb = d.L[k].SNH4zb = d.L[k].SNO3zb = 0;
             d.L[0]._SNO3an = 1;
             d.L[1]._SNO3an = d.L[2]._SNO3an = d.L[3]._SNO3an = 0.5;
         },
         rf, {{0, needed}, {1, needed}, {2, needed}, {3, needed}}},
        {"no nitrogen at the lowest temperature", makeCascadePlant(),
         [](TData& d) { d.L[1].CTKNzb = d.L[1].SNH4zb = d.L[1].SNO3zb = 0; }, qk,
         {{LoadCase::TiefsteTemperatur, needed}}},
        {"no tank", makeIntermittentPlant(), [](TData& d) { d.F.VBB = 0; }, tt,
         {{0, noTank}, {1, noTank}, {2, noTank}, {3, noTank}, {4, noTank}, {5, noTank}}},
        {"no peak inflow in the special process case", makeIntermittentPlant(),
         [](TData& d) { d.L[LoadCase::SonderProzess].QT = 0; }, tt, {{LoadCase::SonderProzess, noPeak}}},
    };
    for (Scenario sc : scenarios) {
        SCOPED_TRACE(sc.what);
        ReportPlant& p = sc.plant;
        sc.change(p.data);
        (void)CalculateAll(p.data);
        velmora::testing::aerate(p);
        for (const auto& [k, why] : sc.dashes) ASSERT_EQ(p.data.L[k].*sc.row.value, 0) << k;
        if (sc.row.value == &TLData::_RF) {
            ASSERT_LE(p.data.L[LoadCase::TiefsteTemperatur].SNO3an, 1);
        }

        const Reports r = render(p, 0);
        const std::map<std::string, PrintCell> print = printCellsByCase(r.qpt, sc.row.caption);
        for (const auto& [k, why] : sc.dashes) EXPECT_EQ(print.count(p.data.L[k].Bezeichn.get()), 1u) << k;
        // Each caption explains the letters its row carries, and only those.
        std::map<std::string, std::set<std::string>> explained, carried;
        static const std::regex explanation("<br><span class=\"note\">&ndash;<sup>([a-f])</sup> ([^<]*(<sub>t</sub>)?[^<]*)</span>");
        for (const auto& [name, c] : print) {
            for (std::sregex_iterator m(c.caption.begin(), c.caption.end(), explanation), end; m != end; ++m) {
                explained[c.caption].insert((*m)[1]);
                EXPECT_EQ(letters.at((*m)[2]), (*m)[1]) << (*m)[2];
            }
            std::smatch m;
            if (std::regex_match(c.value, m, std::regex("&ndash;<sup>([a-f])</sup>"))) carried[c.caption].insert(m[1]);
            explained[c.caption];
            carried[c.caption];
        }
        EXPECT_EQ(explained, carried);
        std::size_t columns = 0;
        for (int k = 0; k < kLoadCaseCount; ++k) {
            const std::string name = p.data.L[k].Bezeichn.get();
            const auto cell = print.find(name);
            if (cell == print.end() || !(p.data.L[k].QD > 0)) continue;
            ++columns;
            std::string field = sc.row.field;
            field.replace(field.find('%'), 1, std::to_string(k));
            const std::string exported = "<td>" + std::string(sc.row.exported);
            const auto dash = sc.dashes.find(k);
            if (dash == sc.dashes.end()) {
                EXPECT_TRUE(std::regex_match(cell->second.value, std::regex("[0-9]+(,[0-9])?"))) << name << ": " << cell->second.value;
                EXPECT_NE(exportValue(r.qxt, std::regex_replace(field, std::regex(R"(\*)"), R"(\*)")), "&ndash;") << k;
                continue;
            }
            EXPECT_EQ(cell->second.value, "&ndash;<sup>" + letters.at(dash->second) + "</sup>") << name;
            const std::vector<std::vector<std::string>> detail = rowsOf(render(p, k).qst, sc.row.caption);
            if (k < 4) {
                ASSERT_EQ(detail.size(), 1u) << name;
                EXPECT_EQ(detail[0], (std::vector<std::string>{sc.row.caption, "&ndash;", dash->second})) << name;
            }
            const std::string plain = std::regex_replace(dash->second, std::regex("<sub>|</sub>"), "");
            EXPECT_NE(r.qxt.find(exported + " &ndash; " + plain + "</td><td align=\"center\">&ndash;</td>"),
                      std::string::npos)
                << name;
        }
        for (const std::string* out : r.all()) EXPECT_EQ(out->find("–</span>"), std::string::npos);
    }
}

// The aeration calculated alone takes its oxygen demand from sludge ages the
// chosen tank reaches with each case's share in operation and solids: the
// screen, the print and the export name the tank volume before the load
// cases and, per case, its share, solids and the sludge mass they hold, and
// they leave out the results the aeration does not use (recirculation,
// effluent acid capacity, precipitant amounts, process factor).  With the
// tank in the scope those stay where they were.  A case the scope does not
// calculate shows no details on the screen.
TEST(ReportPlants, AerationAloneNamesTheTankItDependsOn)
{
    const std::string volume = "<tr><td>gewähltes Volumen des Belebungsbeckens V<sub>BB</sub></td><td align=\"right\">16000</td>";
    const char* const unused[] = {"minimal erforderliche Rückführung RF", "<tr><td>Säurekapazität S<sub>KS,AN</sub></td>",
                                  "Fällmittelmenge", "vom Becken erreichter Prozessfaktor PF"};
    const char* const unusedFields[] = {"_RF#2*100", "SKSan#2", "FM#2*QD#2/1000", "PF#2", "fKS"};
    for (const std::uint8_t modus : {ModusBits::BL, std::uint8_t(ModusBits::BL | ModusBits::BB)}) {
        const bool alone = modus == ModusBits::BL;
        SCOPED_TRACE(alone ? "Belüftung allein" : "Belebungsbecken und Belüftung");
        ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
        p.data.F.Modus = modus;
        (void)CalculateAll(p.data);
        ASSERT_FALSE(velmora::testing::aerate(p).Stopped());
        ASSERT_EQ(p.data.F.VBB, 16000);
        const Reports r = render(p, LoadCase::MaxSauerstoff);
        for (const std::string* out : {&r.qst, &r.qpt}) {
            const auto tank = out->find(volume);
            ASSERT_NE(tank, std::string::npos);
            EXPECT_LT(tank, out->find("<h2>Lastfälle")) << "the tank before the load cases";
            for (const char* row : unused) EXPECT_EQ(out->find(row) == std::string::npos, alone) << row;
            const std::vector<std::vector<std::string>> mass =
                rowsOf(*out, "Schlammmasse im Becken f<sub>VBB</sub> &middot; V<sub>BB</sub> &middot; TS<sub>BB</sub>");
            ASSERT_EQ(mass.size(), alone ? 1u : 0u);
            if (alone) {
                // The cases 3, 5 and 6 of the aeration, each 100 % of 16000 m³ at 3.5 kg/m³.
                EXPECT_EQ(mass[0], (std::vector<std::string>{mass[0][0], "kg", "56000", "56000", "56000"}));
                EXPECT_EQ(rowsOf(*out, "Anteil des Beckenvolumens in Betrieb f<sub>VBB</sub>").size(), 1u);
            }
        }
        EXPECT_EQ(exportValue(r.qxt, "VBB"), "16000,00");
        EXPECT_EQ(exportValue(r.qxt, "fVBB#2\\*VBB\\*TSBB#2") == "56000,00", alone);
        for (const char* field : unusedFields)
            EXPECT_EQ(r.qxt.find("<td>" + std::string(field) + "</td>") == std::string::npos, alone) << field;
        // The design case is not in the scope of the aeration alone.
        const std::string design = render(p, LoadCase::Bemessung).qst;
        const std::string outside = "gehört nicht zum Berechnungsumfang";
        EXPECT_EQ(design.find(outside) != std::string::npos, alone);
        EXPECT_EQ(design.find("<h3>1. Bemessung (") == std::string::npos, alone);
    }
}

// The print shows up to four load cases in one table and splits more over a
// table of the design and process cases and one of the oxygen-demand and
// aeration cases.  The aeration alone shows four cases at most, so it prints
// the one table; its split tables must still leave out what the one table
// leaves out.  Split at any count, the print of the aeration alone has no
// table of the design and process cases, and its oxygen-demand table holds
// the very rows of the one table: none of the results the aeration does not
// use (recirculation, effluent acid capacity, precipitant, process factor).
TEST(ReportPlants, AerationAloneSplitTablesHoldTheRowsOfTheOneTable)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    p.data.F.Modus = ModusBits::BL;
    (void)CalculateAll(p.data);
    ASSERT_FALSE(velmora::testing::aerate(p).Stopped());
    ASSERT_TRUE(hasBit(p.data.F.RZ, RZBits::DN));
    ASSERT_EQ(p.data.L[LoadCase::MaxSauerstoff].DV, DVBits::Vorgeschaltet);
    const auto split = [](std::string text) {
        if (text.find("<title>Velmora - Bericht</title>") == std::string::npos) return text;  // not the print
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n$?NLF<5:\n", "\n$?NLF<0:\n"},
                                       std::pair<std::string, std::string>{"\n$?NLF>4:\n", "\n$?NLF>=0:\n"}}) {
            const auto at = text.find(from);
            if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
                ADD_FAILURE() << "the print template splits the load cases elsewhere: " << from;
                continue;
            }
            text.replace(at, from.size(), to);
        }
        return text;
    };
    // The rows of the load-case table below a heading.
    const auto tableRows = [](const std::string& out, const std::string& heading) {
        std::vector<std::string> rows;
        const auto h = out.find(heading);
        if (h == std::string::npos) return rows;
        const auto end = out.find("</table>", h);
        for (auto at = out.find("<tr>", h); at < end; at = out.find("<tr>", at + 1))
            rows.push_back(out.substr(at, out.find("</tr>", at) - at));
        return rows;
    };
    const std::string one = render(p, LoadCase::MaxSauerstoff).qpt;
    const std::string two = render(p, LoadCase::MaxSauerstoff, {}, split).qpt;
    const std::vector<std::string> all = tableRows(one, "<h2>Lastfälle</h2>");
    ASSERT_GT(all.size(), 20u);
    EXPECT_EQ(two.find("<h2>Lastfälle</h2>"), std::string::npos);
    EXPECT_EQ(two.find("<h2>Lastfälle Bemessung und Prozess</h2>"), std::string::npos);
    EXPECT_EQ(tableRows(two, "<h2>Lastfälle Sauerstoffbedarf und Belüftung</h2>"), all);
    for (const std::string& row : tableRows(two, "<h2>Lastfälle Sauerstoffbedarf"))
        for (const char* unused : {"Rückführung", "S<sub>KS,AN</sub>", "Fällmittel", "Prozessfaktor"})
            EXPECT_EQ(row.find(unused), std::string::npos) << row.substr(0, 120);
}

// A selected blower the catalogue does not hold is listed, named as such and
// left out of the sums; the list still reaches the last selected blower.
TEST(ReportPlants, BlowerMissingFromCatalogueIsListedAndNamed)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    p.blowers.setAt(1, p.blowers.fieldIndex("ID"), std::int64_t{999});
    velmora::testing::aerate(p);
    ASSERT_EQ(p.data.A.VCount, 12);
    const int fQLV = p.blowers.fieldIndex("QLV");
    double listed = 0;
    for (int k = 0; k < 12; ++k)
        if (k != 1) listed += p.blowers.floatAt(k, fQLV);
    ASSERT_NEAR(listed, p.data.A.QLmax, 1e-6 * listed);
    const Reports r = render(p);
    for (const std::string* out : {&r.qst, &r.qpt}) {
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(count(*out, "<tr><td align=\"right\">" + std::to_string(n) + "</td><td>"), 1u) << n;
        EXPECT_EQ(count(*out, "(nicht im Gebläsekatalog, nicht berechnet)"), 1u);
        const auto at = out->find("<tr><td align=\"right\">2</td><td>");
        const std::string row = out->substr(at, out->find("</tr>", at) - at);
        EXPECT_NE(row.find("nicht im Gebläsekatalog"), std::string::npos) << row;
        EXPECT_EQ(count(row, "<td align=\"right\">-</td>"), 2u) << row;
        EXPECT_NEAR(sumRow(*out).first, p.data.A.QLmax, 0.051);
    }
    EXPECT_EQ(count(r.qxt, "nicht im Gebläsekatalog, nicht berechnet"), 1u);
    EXPECT_NE(r.qxt.find("<tr><td>Gebläse 2</td><td>Hinweis</td>"), std::string::npos);
    EXPECT_EQ(exportValue(r.qxt, "QLV#1"), "-");
    EXPECT_EQ(count(r.qxt, "<tr><td>Gebläse 12</td><td>Luftmenge</td>"), 1u);
}

// The data module asks the catalogue for the chosen aerator when it fills
// the views: BFORM names its type (the record holds only the catalogue
// position); when the catalogue does not hold it, the type BelForm names as
// a form code.
TEST(ReportPlants, AerationViewNamesTheCataloguesType)
{
    MemTable dB(kAeratorCatalogueTable, aeratorCatalogueFields());
    dB.open();
    for (const char* type : {"Rohr", "Teller", "Streifen"}) {
        dB.append();
        dB.set("BEZ", std::string("Belüfter ") + type);
        dB.set("BAUFORM", std::string(type));
    }
    TDataModul m;
    m.Data = velmora::testing::makeGoldenDesignRecord();
    m.AeratorKind = [&dB](const TAData& a) { return aeratorKindOfRecord(dB, a); };
    m.Data.A.BelName.set("Belüfter Streifen");
    m.Data.A.BelForm = 2;
    ASSERT_TRUE(m.DataToSet().ok);
    EXPECT_EQ(m.dX.asString("BFORM"), "Streifen");
    EXPECT_EQ(m.dX.asString("LBelEinh"), "m²");
    m.Data.A.BelName.set("Belüfter Kugel");
    ASSERT_TRUE(m.DataToSet().ok);
    EXPECT_EQ(m.dX.asString("BFORM"), "Platte");
    EXPECT_EQ(m.dX.asString("LBelEinh"), "Stck");
    EXPECT_EQ(m.dX.asString("qBelEinh"), "m³/(Stck·h)");
}

// --- An aeration calculation that stops ------------------------------------------

namespace {

// The results of the aeration calculation, as the record layout marks them:
// cs and _SOTR of the aeration load cases and the results of the aeration
// record.  QLavg and _QLmax are marked carried there, but the aeration calculation
// writes them (its own list of results names them), so they are results too.
constexpr double TLData::* kAerationCaseResults[] = {&TLData::cs, &TLData::_SOTR};
constexpr double TAData::* kAerationResults[] = {
    &TAData::Tw,       &TAData::_SOTRmin, &TAData::_SOTRavg, &TAData::QLavg,   &TAData::_SOTRmax, &TAData::SOTRmax,
    &TAData::SOTRmin,  &TAData::SSOTRmax, &TAData::QLmin,    &TAData::QLmax,   &TAData::_QLmax,   &TAData::QL,
    &TAData::nBelMin,  &TAData::dPmax,    &TAData::Pk,       &TAData::Pa,      &TAData::dP,       &TAData::VCount,
    &TAData::SSOTRmin, &TAData::SSOTRavg,
};
// The operating point of each selected blower.
const char* const kBlowerResults[] = {"QLV", "PkV"};

// What a fresh record holds: every aeration result 0.
void zeroAerationResults(ReportPlant& p)
{
    for (int k : kAerationCases)
        for (double TLData::* f : kAerationCaseResults) p.data.L[k].*f = 0;
    for (double TAData::* f : kAerationResults) p.data.A.*f = 0;
    for (int row = 0; row < p.blowers.recordCount(); ++row)
        for (const char* f : kBlowerResults) p.blowers.setAt(row, p.blowers.fieldIndex(f), 0.0);
}

// The offset of the first byte in which two records differ (for messages).
std::size_t firstDifference(const TData& a, const TData& b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    std::size_t i = 0;
    while (i < sizeof(TData) && x[i] == y[i]) ++i;
    return i;
}

bool sameCell(const FieldValue& a, const FieldValue& b)
{
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) return std::memcmp(x, &std::get<double>(b), sizeof *x) == 0;
    return a == b;
}

// Whether two tables hold the same rows, cell for cell ("not calculated" is
// the same as "not calculated").
bool sameTable(const MemTable& a, const MemTable& b)
{
    if (a.fieldCount() != b.fieldCount() || a.recordCount() != b.recordCount()) return false;
    for (int row = 0; row < a.recordCount(); ++row)
        for (int f = 0; f < a.fieldCount(); ++f)
            if (!sameCell(a.valueAt(row, f), b.valueAt(row, f))) return false;
    return true;
}

// Inputs for which the aeration formulas give nothing meaningful, each with
// the step its stop names.
struct StopInput {
    const char* what;
    void (*apply)(TData&);
    const char* step;
};
const StopInput kStopInputs[] = {
    {"aerator curve exponent 500", [](TData& d) { d.A.A1 = 500; }, "Schritt 5.1"},
    {"intake temperature 900 degC", [](TData& d) { d.A.Ta = 900; }, "Schritt 7.2"},
    {"mean-demand inflow 1e23",
     [](TData& d) {
         d.L[LoadCase::MittlSauerstoff].QD = 1e23;
         d.L[LoadCase::MittlSauerstoff].Flags &= static_cast<std::uint16_t>(~FlagsBits::TransQ);
     },
     "Schritt 3 (kleinste Belüfterzahl) abgebrochen – Zahlenüberlauf"},
    {"oxygen set point 20 mg/l", [](TData& d) { d.L[LoadCase::MaxSauerstoff].cx = 20; },
     "Schritt 2 des erforderlichen Sauerstoffeintrags (Lastfall Max. Sauerstoffbedarf) abgebrochen \u2013 "
     "Sauerstoffkonzentration im Betrieb (cx) nicht unter der Sättigung (cs)"},
    {"alpha 0 at mean demand", [](TData& d) { d.L[LoadCase::MittlSauerstoff].Alpha = 0; },
     "Schritt 2 des erforderlichen Sauerstoffeintrags (Lastfall Mittl.Sauerstoffbedarf) abgebrochen \u2013 "
     "Alpha-Wert nicht größer als 0"},
    {"diffuser depth 0", [](TData& d) { d.A.hE = 0; }, "Schritt 1 des"},
    {"no aerators", [](TData& d) { d.A.nBel = 0; }, "Schritt 1 (Belüftergröße)"},
    {"air pressure -5", [](TData& d) { d.L[LoadCase::MaxSauerstoff].Pamb = -5; },
     "Sauerstoffbedarf) abgebrochen – Luftdruck kleiner als 0"},
    {"pressure-loss exponent 1000", [](TData& d) { d.A.B1 = 1000; }, "Schritt 7.2"},
    {"pipe loss 1e308", [](TData& d) { d.A.DPL100 = 1e308; }, "Schritt 7.2"},
};

// The plant with the input, calculated and aerated as OK does.
ReportPlant withInput(ReportPlant p, const StopInput& in, bool zeroed, AerationRun* run)
{
    in.apply(p.data);
    if (zeroed) zeroAerationResults(p);
    CalculateAll(p.data);
    *run = velmora::testing::aerate(p);
    return p;
}

// The aeration part of a rendered report (its screen and print section, or
// the export rows of the aeration and the blowers).
std::string aerationPart(const std::string& out)
{
    const auto h2 = out.find("<h2>Belüftung");
    if (h2 != std::string::npos) return out.substr(h2, out.find("<h2>", h2 + 4) - h2);
    std::string rows;
    for (auto at = out.find("<tr><td>Belüftung</td>"); at != std::string::npos; at = out.find("<tr><td>Belüftung</td>", at + 1))
        rows += out.substr(at, out.find("</tr>", at) - at);
    for (auto at = out.find("<tr><td>Gebläse "); at != std::string::npos; at = out.find("<tr><td>Gebläse ", at + 1))
        rows += out.substr(at, out.find("</tr>", at) - at);
    return rows;
}

}  // namespace

namespace {

// A row of the aeration part of a report that shows a number: its caption
// and the unit in the cell after the number.
struct NumberRow {
    std::string caption;
    std::string unit;
};

std::string withoutTags(const std::string& html) { return std::regex_replace(html, std::regex("<[^>]*>"), ""); }

// The rows of the aeration part of a report with a number (a cell aligned
// right that holds a digit): the rows of the screen and print tables whose
// units stand in the cell after the number (tables with a header row name
// their units there), and the export rows of the aeration.
std::vector<NumberRow> numberRows(const std::string& out)
{
    const std::string part = aerationPart(out);
    const bool exported = part.find("<table") == std::string::npos;
    std::vector<std::string> tables;
    if (exported) tables.push_back(part);
    for (auto t = part.find("<table"); t != std::string::npos; t = part.find("<table", t + 1)) {
        const std::string table = part.substr(t, part.find("</table>", t) - t);
        if (table.find("<th") == std::string::npos) tables.push_back(table);
    }
    static const std::regex cell(R"(<td([^>]*)>(.*?)</td>)");
    std::vector<NumberRow> rows;
    for (const std::string& table : tables) {
        for (auto at = table.find("<tr>"); at != std::string::npos; at = table.find("<tr>", at + 1)) {
            const std::string row = table.substr(at, table.find("<tr>", at + 1) - at);
            if (exported && row.rfind("<tr><td>Belüftung</td>", 0) != 0) continue;
            std::vector<std::pair<std::string, std::string>> cells;  // attributes, text
            for (std::sregex_iterator m(row.begin(), row.end(), cell), end; m != end; ++m)
                cells.emplace_back((*m)[1], withoutTags((*m)[2]));
            for (std::size_t i = 1; i < cells.size(); ++i) {
                const bool number = cells[i].first.find("align=\"right\"") != std::string::npos &&
                                    std::regex_search(cells[i].second, std::regex("[0-9]"));
                if (!number) continue;
                rows.push_back({cells[exported ? 1 : 0].second, i + 1 < cells.size() ? cells[i + 1].second : ""});
                break;
            }
        }
    }
    return rows;
}

}  // namespace

// Every aeration row of the three reports that shows a number carries its
// unit.  The size and air loading per element carry those of the chosen
// aerator's type: as the aerator catalogue gives it, and for an aerator the
// catalogue does not hold (or without a catalogue) as the record's BelForm
// names it as a form code; a type not among the names is counted by the
// piece, as its unit factor is.
TEST(ReportPlants, EveryAerationNumberHasItsUnit)
{
    struct Case {
        const char* type;  // BAUFORM of the catalogue row; nullptr: no such row
        int belForm;
        bool catalogue;    // a catalogue was asked
        const char* size;
        const char* loading;
    };
    const Case cases[] = {
        {"Rohr", 1, true, "m", "m³/(m·h)"},          {"Schlauch", 1, true, "m", "m³/(m·h)"},
        {"Fläche", 1, true, "m²", "m³/(m²·h)"},      {"Streifen", 0, true, "m²", "m³/(m²·h)"},
        {"Teller", 0, true, "Stck", "m³/(Stck·h)"},  {"Platte", 0, true, "Stck", "m³/(Stck·h)"},
        {"Kugel", 0, true, "Stck", "m³/(Stck·h)"},   {nullptr, 0, true, "m", "m³/(m·h)"},
        {nullptr, 1, true, "Stck", "m³/(Stck·h)"},   {nullptr, 2, true, "Stck", "m³/(Stck·h)"},
        {nullptr, 3, true, "m²", "m³/(m²·h)"},       {nullptr, 4, true, "m", "m³/(m·h)"},
        {nullptr, 6, true, "Stck", "m³/(Stck·h)"},   {nullptr, 3, false, "m²", "m³/(m²·h)"},
        {nullptr, 1, false, "Stck", "m³/(Stck·h)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type ? c.type : "(nicht im Katalog)") + ", BelForm " + std::to_string(c.belForm) +
                     (c.catalogue ? "" : ", ohne Katalog"));
        for (ReportPlant p : {velmora::testing::makeTwelveBlowerPlant(), velmora::testing::makeIntermittentPlant()}) {
            p.data.A.BelName.set("Testbelüfter");
            p.data.A.BelForm = static_cast<std::uint8_t>(c.belForm);
            MemTable dB(kAeratorCatalogueTable, aeratorCatalogueFields());
            dB.open();
            dB.append();
            dB.set("BEZ", std::string("anderer Belüfter"));
            dB.set("BAUFORM", std::string("Rohr"));
            if (c.type) {
                dB.append();
                dB.set("BEZ", std::string("Testbelüfter"));
                dB.set("BAUFORM", std::string(c.type));
            }
            std::function<AeratorKindTexts(const TAData&)> kind;
            if (c.catalogue) kind = [&dB](const TAData& a) { return aeratorKindOfRecord(dB, a); };
            const Reports r = render(p, 0, kind);
            for (const std::string* out : r.all()) {
                const std::vector<NumberRow> rows = numberRows(*out);
                EXPECT_GE(rows.size(), 12u);
                int sizes = 0, loadings = 0;
                for (const NumberRow& row : rows) {
                    EXPECT_NE(row.unit, "") << p.name << ": " << row.caption;
                    if (row.caption.find("Belüftergröße je Element") != std::string::npos) {
                        EXPECT_EQ(row.unit, c.size) << p.name;
                        ++sizes;
                    }
                    if (row.caption.find("Beaufschlagung je Element") != std::string::npos) {
                        EXPECT_EQ(row.unit, c.loading) << p.name << ": " << row.caption;
                        ++loadings;
                    }
                }
                EXPECT_EQ(sizes, 1) << p.name;
                // The range (the print and screen also as one row) and the loading at the
                // maximum, mean and minimum demand and at the blowers' air flow.
                EXPECT_EQ(loadings, out == &r.qxt ? 6 : 7) << p.name;
                EXPECT_EQ(out->find("bzw."), std::string::npos);
            }
        }
    }
}

// The aerated sample plants use an aerator of the supplied catalogue, with
// the very data choosing it on page 24 takes over into the record.
TEST(ReportPlants, SamplePlantsUseAeratorsOfTheSuppliedCatalogue)
{
    AeratorCatalogue catalogue;
    const IoResult loaded = catalogue.init(kFolder + "diffair.csv");
    ASSERT_TRUE(loaded) << loaded.message;
    int aerated = 0;
    for (const ReportPlant& p : velmora::testing::makeReportPlants()) {
        if (!(p.data.F.Modus & ModusBits::BL)) continue;
        ++aerated;
        const int row = aeratorRowOfRecord(catalogue.dB, p.data.A);
        ASSERT_GE(row, 0) << p.name << ": " << p.data.A.BelName.get();
        EXPECT_EQ(row, p.data.A.BelForm) << p.name;
        AeratorChoice choice;
        std::string why;
        ASSERT_TRUE(readAeratorChoice(catalogue.dB, row, choice, &why)) << why;
        TAData chosen = p.data.A;
        applyAeratorChoice(choice, chosen);
        const double TAData::*const taken[] = {&TAData::lBel,    &TAData::A0,       &TAData::A1,     &TAData::A2,
                                               &TAData::B0,      &TAData::B1,       &TAData::B2,     &TAData::qBelMin,
                                               &TAData::SSOTR0,  &TAData::qBelMax,  &TAData::SSOTR100, &TAData::SSOTR50};
        for (const double TAData::*f : taken)
            EXPECT_NEAR(chosen.*f, p.data.A.*f, 1e-12 * std::max(1.0, std::fabs(p.data.A.*f))) << p.name;
        EXPECT_EQ(aeratorKindOfRecord(catalogue.dB, p.data.A).sizeUnit, "Stck") << p.name;
    }
    EXPECT_EQ(aerated, 2);
}

// Each input stops the aeration calculation with a named step; run once after
// zeroed results and once after the results of the plant's normal run, it
// gives the same record bit for bit and the same blower table cell for cell
// (not calculated is not calculated), and they hold no aeration result; the
// three reports of both are the same, name the stop and show no number of the
// normal run.
TEST(ReportPlants, AerationStopLeavesNoResultAndTheReportsNameIt)
{
    const ReportPlant normal = velmora::testing::makeTwelveBlowerPlant();
    ASSERT_TRUE(IsCalculated(normal.data.A.SOTRmax) && normal.data.A.SOTRmax > 0);
    const Reports before = render(const_cast<ReportPlant&>(normal));
    // Numbers of the normal run as the reports print them, none of them in
    // the report of a stop.
    const NumberFormat de = NumberFormat::german();
    std::vector<std::string> earlier = {formatFixed(normal.data.A._SOTRmax, 0, 1, de),
                                        formatFixed(normal.data.A.QLmax, 0, 1, de),
                                        formatFixed(normal.data.A.SOTRmax, 0, 1, de),
                                        formatFixed(normal.data.A.Pk, 0, 1, de),
                                        formatFixed(normal.data.A.dPmax, 0, 0, de),
                                        formatFixed(normal.data.A._QLmax, 0, 0, de)};
    for (int row = 0; row < 12; ++row)
        earlier.push_back(formatFixed(normal.blowers.floatAt(row, normal.blowers.fieldIndex("QLV")), 0, 1, de));
    for (const std::string& n : earlier) ASSERT_NE(aerationPart(before.qpt).find(n), std::string::npos) << n;

    for (const StopInput& in : kStopInputs) {
        SCOPED_TRACE(in.what);
        AerationRun afterZero, afterEarlier;
        ReportPlant zero = withInput(normal, in, true, &afterZero);
        ReportPlant again = withInput(normal, in, false, &afterEarlier);
        ASSERT_TRUE(afterEarlier.Stopped());
        const std::string stop = AerationStopText(afterEarlier);
        EXPECT_NE(stop.find(in.step), std::string::npos) << stop;
        EXPECT_EQ(AerationStopText(afterZero), stop);
        EXPECT_EQ(AerationStopText(LastAerationRun(again.data, again.blowers, velmora::testing::makeBlowerCatalogue())),
                  stop);

        // The whole record and the whole blower table, whatever results they
        // held before.
        EXPECT_TRUE(sameBytes(zero.data, again.data))
            << "first difference at byte " << firstDifference(zero.data, again.data);
        EXPECT_TRUE(sameTable(zero.blowers, again.blowers));
        // And none of them is a result: no aeration result is calculated.
        for (int k : kAerationCases)
            for (double TLData::* f : kAerationCaseResults) EXPECT_FALSE(IsCalculated(again.data.L[k].*f)) << k;
        for (double TAData::* f : kAerationResults) {
            if (f != &TAData::VCount) {
                EXPECT_FALSE(IsCalculated(again.data.A.*f)) << again.data.A.*f;
            }
        }
        for (int row = 0; row < again.blowers.recordCount(); ++row)
            for (const char* f : kBlowerResults)
                EXPECT_FALSE(IsCalculated(again.blowers.floatAt(row, again.blowers.fieldIndex(f)))) << f << row;
        EXPECT_EQ(again.data.A.VCount, 12);

        const Reports rz = render(zero), r = render(again);
        EXPECT_EQ(rz.qst, r.qst);
        EXPECT_EQ(rz.qpt, r.qpt);
        EXPECT_EQ(rz.qxt, r.qxt);
        for (const std::string* out : r.all()) {
            EXPECT_EQ(count(*out, htmlEscaped(stop)), 1u);
            const std::string part = aerationPart(*out);
            for (const std::string& n : earlier) EXPECT_EQ(part.find(n), std::string::npos) << n;
            EXPECT_EQ(part.find("deckt den maximalen Bedarf"), std::string::npos);
            EXPECT_EQ(part.find("nicht im Gebläsekatalog"), std::string::npos);
        }
        // Every blower is still listed, with "-" for its air and power.
        EXPECT_EQ(count(r.qpt, "<td align=\"right\">-</td><td align=\"right\">-</td><td align=\"right\">0,95</td>"), 12u);
    }
}

// Saved and read again by a new process: qdetool render on the file names
// the same stop, from the record and the selected blowers alone, and shows
// no number of the run before.
class SavedAerationStop : public velmora_test::ScratchTest {};

TEST_F(SavedAerationStop, RenderedFromTheFileByANewProcess)
{
    namespace fs = std::filesystem;
    // The templates of the program with the blower catalogue beside them.
    for (const char* f : {"Standard.qst", "Standard.qpt", "Standard.qxt", "VarNames.tra", "diffair.csv"})
        fs::copy_file(kFolder + f, dir / f);
    ASSERT_TRUE(saveTableFile((dir / "comp1.dat").string(), velmora::testing::makeBlowerCatalogue()).ok);
    const ReportPlant normal = velmora::testing::makeTwelveBlowerPlant();
    const NumberFormat de = NumberFormat::german();
    const std::vector<std::string> earlier = {formatFixed(normal.data.A.QLmax, 0, 1, de),
                                              formatFixed(normal.data.A.SOTRmax, 0, 1, de),
                                              formatFixed(normal.data.A.Pk, 0, 1, de),
                                              formatFixed(normal.blowers.floatAt(0, normal.blowers.fieldIndex("QLV")), 0, 1, de)};
    for (const StopInput& in : kStopInputs) {
        SCOPED_TRACE(in.what);
        AerationRun run;
        const ReportPlant p = withInput(normal, in, false, &run);
        ASSERT_TRUE(run.Stopped());
        ASSERT_TRUE(writeRecordFile(dir / "stop.qde", p.data).ok);
        ASSERT_TRUE(saveSelectedBlowers((dir / "stop.vda").string(), p.blowers).ok);
        for (const char* t : {"Standard.qst", "Standard.qpt", "Standard.qxt"}) {
            const velmora_test::ToolRun r = velmora_test::runTool(
                "render " + velmora_test::shellQuote((dir / t).string()) + " " +
                    velmora_test::shellQuote((dir / "stop.qde").string()) + " --comma",
                dir);
            ASSERT_EQ(r.status, 0) << t << ": " << r.err;
            EXPECT_EQ(count(r.out, htmlEscaped(AerationStopText(run))), 1u) << t;
            const std::string part = aerationPart(r.out);
            for (const std::string& n : earlier) EXPECT_EQ(part.find(n), std::string::npos) << t << ": " << n;
            EXPECT_EQ(part.find("deckt den maximalen Bedarf"), std::string::npos) << t;
            EXPECT_EQ(part.find("nicht im Gebläsekatalog"), std::string::npos) << t;
        }
    }
}

namespace {

// The rows of the aeration table "Sauerstoffzufuhr und Luftmengen" of a
// screen or print report: the label and the four cells after it as printed.
struct AerationRow {
    std::string label;
    std::string note;  // what the label cell says after the label, or the row below it ("" for none)
    std::vector<std::string> cells;
};

std::vector<AerationRow> aerationTable(const std::string& out)
{
    std::vector<AerationRow> rows;
    const auto h3 = out.find("<h3>Sauerstoffzufuhr und Luftmengen</h3>");
    if (h3 == std::string::npos) return rows;
    const std::string table = out.substr(h3, out.find("</table>", h3) - h3);
    static const std::regex cell(R"(<td[^>]*>(.*?)</td>)");
    for (auto at = table.find("<tr><td>"); at != std::string::npos; at = table.find("<tr><td>", at + 1)) {
        const std::string row = table.substr(at, table.find("</tr>", at) - at);
        AerationRow r;
        for (auto m = std::sregex_iterator(row.begin(), row.end(), cell); m != std::sregex_iterator(); ++m)
            r.cells.push_back((*m)[1]);
        if (r.cells.empty()) continue;
        r.label = r.cells.front();
        if (const auto br = r.label.find("<br>"); br != std::string::npos) {
            r.note = r.label.substr(br + 4);
            r.label.erase(br);
        }
        r.cells.erase(r.cells.begin());
        // The print gives a row's note a row of its own right below it.
        if (r.label.empty() && r.cells.size() == 1 && !rows.empty() && rows.back().note.empty()) {
            rows.back().note = r.cells.front();
            continue;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

bool isNumber(const std::string& s) { return std::regex_match(s, std::regex("-?[0-9]+(,[0-9]+)?")); }

// The Nachweis row of the aeration table.
std::string nachweis(const std::string& out)
{
    const auto at = out.find("<tr><td>Nachweis</td><td colspan=\"4\">");
    return at == std::string::npos ? std::string() : out.substr(at, out.find("</tr>", at) - at);
}

const std::string kCovers = "<span class=\"ok\">Der Sauerstoffeintrag der gewählten Gebläse deckt den maximalen Bedarf.";
const std::string kOutsideCurve = "aus der Belüfterkurve außerhalb ihres Bereichs gelesen";

// The loading per unit of element size at the selected blowers' air flow.
double blowerLoading(const TAData& A) { return A.QLmax / (A.nBel * A.lBel); }

}  // namespace

// Every row of the aeration table states the transfer at the air flow it
// shows, as the calculation has it: the demand's transfer (or that of the
// minimum loading, or of the blowers) from the record, and at the printed
// air flow the specific transfer the aerator curve gives there (the catalogue
// value at the minimum loading), not numbers the template derives from one
// another.  The maximum row is that of the required air flow; the blowers'
// transfer has its own row.
TEST(ReportPlants, AerationTableStatesTheTransferAtEachRowsAirFlow)
{
    for (ReportPlant p : {velmora::testing::makeTwelveBlowerPlant(), velmora::testing::makeIntermittentPlant()}) {
        SCOPED_TRACE(p.name);
        const Reports r = render(p);
        const TAData& A = p.data.A;
        const NumberFormat de = NumberFormat::german();
        const double nL = A.nBel * A.lBel;
        const double minimumLoading = A.qBelMin * nL;
        // Below the minimum loading the minimum demand is supplied at it.
        const bool demandAtMinimumLoading = !(A.SOTRmin < A._SOTRmin);
        struct Expected {
            std::string label;
            double required;  // NaN: none ("–")
            double transfer;
            bool onCurve;     // the air flow read from the aerator curve
        };
        const double none = std::nan("");
        const Expected expected[] = {
            {"maximaler Sauerstoffbedarf", A._SOTRmax, A._SOTRmax, true},
            {"mittlerer Sauerstoffbedarf", A._SOTRavg, A._SOTRavg, true},
            {"minimaler Sauerstoffbedarf (Luftmenge mindestens die der minimalen Beaufschlagung)", A._SOTRmin,
             std::max(A._SOTRmin, A.SOTRmin), !demandAtMinimumLoading},
            {"minimale Beaufschlagung der Belüfter", none, A.SOTRmin, false},
            {"gewählte Gebläse, alle in Betrieb", none, A.SOTRmax, true},
        };
        for (const std::string* out : {&r.qpt, &r.qst}) {
            const std::vector<AerationRow> rows = aerationTable(*out);
            ASSERT_GE(rows.size(), 4u);
            std::size_t checked = 0;
            for (const AerationRow& row : rows) {
                if (row.label == "Nachweis") continue;
                const Expected* e = nullptr;
                for (const Expected& x : expected)
                    if (x.label == row.label) e = &x;
                ASSERT_TRUE(e) << row.label;
                ASSERT_EQ(row.cells.size(), 4u) << row.label;
                for (int c = 1; c < 4; ++c) ASSERT_TRUE(isNumber(row.cells[c])) << row.label << ": " << row.cells[c];
                const double QL = germanNumber(row.cells[1]), T = germanNumber(row.cells[2]),
                             S = germanNumber(row.cells[3]);
                if (std::isnan(e->required)) EXPECT_EQ(row.cells[0], "&ndash;") << row.label;
                else EXPECT_EQ(row.cells[0], formatFixed(e->required, 0, 1, de)) << row.label;
                EXPECT_EQ(row.cells[2], formatFixed(e->transfer, 0, 1, de)) << row.label;
                if (e->onCurve) {
                    // The fixed point stops within 0.1 of the curve; the air
                    // flow is printed to 1 Nm3/h, the specific transfer to 0.01.
                    const double curve = AeratorSSOTR(A, QL / nL);
                    EXPECT_NEAR(S, curve, 0.1 + 0.005 + std::fabs(AeratorSSOTR(A, (QL + 0.5) / nL) - curve))
                        << row.label;
                    EXPECT_NEAR(T, QL * curve * A.hE / 1000, (0.1 + 0.005) * QL * A.hE / 1000 + 0.05) << row.label;
                } else {
                    EXPECT_EQ(row.cells[1], formatFixed(minimumLoading, 0, 0, de)) << row.label;
                    EXPECT_EQ(row.cells[3], formatFixed(A.SSOTR0, 0, 2, de)) << row.label;
                }
                ++checked;
            }
            EXPECT_GE(checked, 4u) << "rows with numbers";
            const AerationRow& max = rows.front();
            ASSERT_EQ(max.label, "maximaler Sauerstoffbedarf");
            EXPECT_EQ(max.cells[1], formatFixed(A._QLmax, 0, 0, de));
            EXPECT_EQ(out->find("Zufuhr: gewählte Gebläse"), std::string::npos);
        }
    }
}

// The Nachweis is green only where the blowers' transfer is read from the
// aerator curve within its range; beyond it (the twelve blowers load 800
// aerators far above their maximum) it names that in the warning colour, in
// all three reports, as it names a loading below the minimum (too many
// aerators for the same blowers).  With aerators enough for the same blowers
// it is green.
TEST(ReportPlants, NachweisOutsideTheAeratorsRangeIsNotGreen)
{
    ReportPlant twelve = velmora::testing::makeTwelveBlowerPlant();
    const TAData& A = twelve.data.A;
    ASSERT_GT(blowerLoading(A), A.qBelMax);
    ASSERT_GE(A.SOTRmax, A._SOTRmax);
    const Reports r = render(twelve);
    for (const std::string* out : {&r.qpt, &r.qst}) {
        const std::string row = nachweis(*out);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.find(kCovers), std::string::npos) << row;
        EXPECT_EQ(row.find("class=\"ok\""), std::string::npos) << row;
        EXPECT_NE(row.find("<span class=\"warn\">"), std::string::npos) << row;
        EXPECT_NE(row.find(kOutsideCurve), std::string::npos) << row;
        EXPECT_NE(row.find("über der maximalen Beaufschlagung"), std::string::npos) << row;
    }
    EXPECT_NE(aerationPart(r.qxt).find("aus der Belüfterkurve außerhalb ihres Bereichs"), std::string::npos);

    // Enough aerators to carry the same blowers within their range.
    ReportPlant normal = twelve;
    normal.data.A.nBel = std::ceil(A.QLmax / (A.qBelMax * A.lBel) * 1.2);
    ASSERT_FALSE(velmora::testing::aerate(normal).Stopped());
    const TAData& N = normal.data.A;
    ASSERT_LE(blowerLoading(N), N.qBelMax);
    ASSERT_GE(blowerLoading(N), N.qBelMin);
    ASSERT_GE(N.SOTRmax, N._SOTRmax);
    const Reports g = render(normal);
    for (const std::string* out : {&g.qpt, &g.qst}) {
        const std::string row = nachweis(*out);
        EXPECT_NE(row.find(kCovers), std::string::npos) << row;
        EXPECT_EQ(row.find("warn"), std::string::npos) << row;
    }
    EXPECT_EQ(aerationPart(g.qxt).find("der gewählten Gebläse ist aus der Belüfterkurve"), std::string::npos);

    // So many aerators that the same blowers load them below their minimum.
    ReportPlant many = twelve;
    many.data.A.nBel = std::ceil(A.QLmax / (A.qBelMin * A.lBel) * 2);
    ASSERT_FALSE(velmora::testing::aerate(many).Stopped());
    ASSERT_LT(blowerLoading(many.data.A), many.data.A.qBelMin);
    const Reports m = render(many);
    for (const std::string* out : {&m.qpt, &m.qst}) {
        const std::string row = nachweis(*out);
        EXPECT_EQ(row.find(kCovers), std::string::npos) << row;
        EXPECT_EQ(row.find("class=\"ok\""), std::string::npos) << row;
        EXPECT_NE(row.find(kOutsideCurve), std::string::npos) << row;
        EXPECT_NE(row.find("<span class=\"warn\">Die Beaufschlagung je Element liegt bei dieser Luftmenge unter der "
                           "minimalen Beaufschlagung des Belüfters"),
                  std::string::npos)
            << row;
        EXPECT_EQ(row.find("über der maximalen"), std::string::npos) << row;
    }
    EXPECT_NE(aerationPart(m.qxt).find("aus der Belüfterkurve außerhalb ihres Bereichs"), std::string::npos);
}

// A row of the aeration table whose air flow loads the aerators outside
// their range says so, as the blowers' row does through the Nachweis: in the
// screen and the print beside its label (the loading and which limit), in
// the export as a note under the loading of that demand.  Twelve blowers on
// 1500 aerators: the mean demand's 1971 m³/h load them with 1,31 below the
// minimum 1,50, while the minimum demand is raised to the minimum loading;
// the intermittent plant's maximum demand loads its 800 above the maximum.
// A row within the range says nothing.
TEST(ReportPlants, AerationRowOutsideTheAeratorsRangeSaysSo)
{
    struct Demand {
        const char* label;     // of the aeration table
        const char* exported;  // the export's words for it
        double TAData::*flow;
    };
    const Demand demands[] = {
        {"maximaler Sauerstoffbedarf", "bei maximalem Bedarf", &TAData::_QLmax},
        {"mittlerer Sauerstoffbedarf", "bei mittlerem Bedarf", &TAData::QLavg},
        {"minimaler Sauerstoffbedarf (Luftmenge mindestens die der minimalen Beaufschlagung)", "bei minimalem Bedarf",
         &TAData::QLmin},
    };
    ReportPlant many = velmora::testing::makeTwelveBlowerPlant();
    many.data.A.nBel = 1500;
    ASSERT_FALSE(velmora::testing::aerate(many).Stopped());
    ASSERT_LT(many.data.A.QLavg / 1500, many.data.A.qBelMin);
    std::size_t outside = 0;
    for (ReportPlant p : {many, velmora::testing::makeIntermittentPlant(), velmora::testing::makeTwelveBlowerPlant()}) {
        SCOPED_TRACE(p.name + " " + std::to_string(p.data.A.nBel));
        const TAData& A = p.data.A;
        const NumberFormat de = NumberFormat::german();
        const Reports r = render(p);
        for (const Demand& d : demands) {
            const double q = A.*d.flow / (A.nBel * A.lBel);
            const char* side = q > A.qBelMax ? "über der maximalen" : q < A.qBelMin * (1 - 1e-9) ? "unter der minimalen" : "";
            const bool out = *side != '\0';
            outside += out;
            const std::string loading = formatFixed(q, 0, 2, de) + " m³/(Stck·h)";
            for (const std::string* report : {&r.qst, &r.qpt}) {
                const std::vector<AerationRow> rows = aerationTable(*report);
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const AerationRow& x) { return x.label == d.label; });
                ASSERT_NE(row, rows.end()) << d.label;
                if (!out) {
                    EXPECT_EQ(row->note, "") << d.label;
                    continue;
                }
                EXPECT_EQ(row->note, "<span class=\"warn\">Beaufschlagung je Element " + loading + ", " + side +
                                         " Beaufschlagung des Belüfters: SSOTR aus der Belüfterkurve außerhalb ihres "
                                         "Bereichs gelesen</span>")
                    << d.label;
            }
            const std::string hint = "<td>Hinweis</td><td>Die Beaufschlagung je Element " + std::string(d.exported) +
                                     " (" + loading + ") liegt " + side + " Beaufschlagung des Belüfters";
            EXPECT_EQ(aerationPart(r.qxt).find(out ? hint : "Die Beaufschlagung je Element " + std::string(d.exported)) !=
                          std::string::npos,
                      out)
                << d.label;
        }
    }
    EXPECT_EQ(outside, 2u);
}

// Without an active aeration case there is no demand: the minimum, mean and
// maximum demand and the smallest aerator count are not calculated in the
// record and the views, never the start values of the search for them, and
// the reports check no supply against a demand that is not there.
TEST(ReportPlants, NoActiveAerationCaseLeavesNoPlaceholder)
{
    ReportPlant p = velmora::testing::makeTwelveBlowerPlant();
    for (int k : kAerationCases) p.data.L[k].Flags &= static_cast<std::uint16_t>(~FlagsBits::Aktiv);
    CalculateAll(p.data);
    ASSERT_FALSE(velmora::testing::aerate(p).Stopped());
    EXPECT_FALSE(IsCalculated(p.data.A._SOTRmin));
    EXPECT_FALSE(IsCalculated(p.data.A._SOTRavg));
    EXPECT_FALSE(IsCalculated(p.data.A._SOTRmax));
    EXPECT_FALSE(IsCalculated(p.data.A.nBelMin));

    TDataModul module;
    module.Data = p.data;
    ASSERT_TRUE(module.DataToSet().ok);
    for (const char* f : {"_SOTRmin", "_SOTRavg", "_SOTRmax", "nBelMin"})
        EXPECT_TRUE(std::isnan(module.dX.floatAt(0, module.dX.fieldIndex(f)))) << f;

    // Only the mean case active: still no minimum demand.
    ReportPlant mean = velmora::testing::makeTwelveBlowerPlant();
    for (int k : {2, 5, 6}) mean.data.L[k].Flags &= static_cast<std::uint16_t>(~FlagsBits::Aktiv);
    CalculateAll(mean.data);
    ASSERT_FALSE(velmora::testing::aerate(mean).Stopped());
    EXPECT_TRUE(IsCalculated(mean.data.A._SOTRavg));
    EXPECT_EQ(mean.data.A._SOTRmin, mean.data.A._SOTRavg);

    const Reports r = render(p);
    for (const std::string* out : r.all()) {
        const std::string part = aerationPart(*out);
        EXPECT_EQ(part.find("179769"), std::string::npos);
        EXPECT_EQ(part.find(">-1,0"), std::string::npos);
        EXPECT_EQ(part.find(">-1<"), std::string::npos);
        EXPECT_EQ(part.find("class=\"ok\""), std::string::npos);
        EXPECT_EQ(part.find("deckt den maximalen Bedarf"), std::string::npos);
    }
    for (const std::string* out : {&r.qpt, &r.qst}) {
        const std::string row = rowOf(*out, "kleinste Anzahl Belüfter für den maximalen Bedarf n<sub>Bel,min</sub>");
        EXPECT_NE(row.find(">-<"), std::string::npos) << row;
        // The checks against the demand say why they were not made.
        for (const char* check : {"gewählte Anzahl Belüfter n<sub>Bel</sub>", "Nachweis",
                                  "Beaufschlagung je Element bei maximalem Bedarf"})
            EXPECT_NE(rowOf(*out, check).find("nicht geprüft (kein belüfteter Lastfall aktiv)"), std::string::npos)
                << check;
    }
    EXPECT_EQ(exportValue(r.qxt, "_SOTRmin"), "(keine Zeile)");
    EXPECT_NE(r.qxt.find("<td>Hinweis</td><td>Kein belüfteter Lastfall aktiv: es gibt keinen Sauerstoffbedarf"),
              std::string::npos);
}

namespace {

// The twelve-blower plant at a height with every aeration case's air
// pressure set to p (0: the standard pressure), calculated as OK does.
ReportPlant twelveBlowersWithPressure(double hGeo, double p, AerationRun* run)
{
    ReportPlant plant = velmora::testing::makeTwelveBlowerPlant();
    plant.data.F.hGeo = hGeo;
    for (int k : kAerationCases) plant.data.L[k].Pamb = p;
    CalculateAll(plant.data);
    *run = velmora::testing::aerate(plant);
    return plant;
}

}  // namespace

// An air pressure of 0 is the standard pressure 1013.25 hPa at sea level,
// corrected to the plant's height as any typed pressure and as the blowers'
// intake: it gives the same saturation, required transfer, air flows and
// operating points as 1013.25 typed, at sea level (the pressure factor 1)
// and at 450 m.  The reports state the pressure used.
TEST(ReportPlants, AirPressureZeroIsTheStandardPressure)
{
    const NumberFormat de = NumberFormat::german();
    double QLmaxAtSeaLevel = 0;
    for (double h : {0.0, 450.0}) {
        SCOPED_TRACE(h);
        AerationRun runZero, runTyped;
        ReportPlant zero = twelveBlowersWithPressure(h, 0, &runZero);
        const ReportPlant typed = twelveBlowersWithPressure(h, 1013.25, &runTyped);
        ASSERT_FALSE(runZero.Stopped()) << AerationStopText(runZero);
        ASSERT_FALSE(runTyped.Stopped());
        // The two records differ in the typed pressure only: every result,
        // of the load cases, the aeration and the selected blowers, is the same.
        ReportPlant typedAsZero = typed;
        for (int k : kAerationCases) typedAsZero.data.L[k].Pamb = 0;
        EXPECT_TRUE(sameBytes(zero.data, typedAsZero.data)) << firstDifference(zero.data, typedAsZero.data);
        EXPECT_TRUE(sameTable(zero.blowers, typed.blowers));
        for (int k : kAerationCases) {
            if (LoadCaseInUse(zero.data, k)) {
                EXPECT_TRUE(IsCalculated(zero.data.L[k]._SOTR)) << k;
            }
        }
        EXPECT_TRUE(IsCalculated(zero.data.A.QLmax));
        // By hand: case 2's saturation with the standard atmosphere's
        // pressure at h over the sea-level pressure.
        const TLData& L = zero.data.L[LoadCase::MaxSauerstoff];
        const double fp = std::pow((288 - 0.0065 * h) / 288, 5.255);
        const double fd = 1 + zero.data.A.hE * zero.data.P.fhD / 10.35;
        EXPECT_NEAR(L.cs, OxygenSaturation(L.T) * fd * fp * (1 - 0.01 * L.TDS / 1000), 1e-12 * L.cs);
        EXPECT_EQ(L.Pamb, 0);
        if (h == 0) QLmaxAtSeaLevel = zero.data.A.QLmax;
        else EXPECT_LT(zero.data.A.QLmax, QLmaxAtSeaLevel);  // thinner intake air

        const Reports r = render(zero);
        for (const std::string* out : {&r.qpt, &r.qst}) {
            EXPECT_NE(out->find("<td align=\"right\">1013,25 (Standardwert)</td>"), std::string::npos);
            const std::string height = "<td>Luftdruck auf Anlagenhöhe (Bezugswert umgerechnet auf 450 m ü. NN)</td>";
            if (h == 0) {
                EXPECT_EQ(out->find("Luftdruck auf Anlagenhöhe"), std::string::npos);
            } else {
                EXPECT_NEAR(valueAfter(*out, height), AltitudePressure(1013.25, 450), 0.051);
                EXPECT_NE(out->find(formatFixed(AltitudePressure(1013.25, 450), 0, 1, de)), std::string::npos);
            }
        }
        EXPECT_NE(r.qxt.find("Luftdruck auf Meereshöhe (Bezugswert): Standardwert, eingegeben 0</td>"
                             "<td align=\"right\">1013,25</td>"),
                  std::string::npos);
        EXPECT_EQ(exportValue(r.qxt, "PambAnlage#2") == "(keine Zeile)", h == 0);
    }
}

// A calculation of the previous release with 0 in every aeration case,
// saved and opened again, calculates: nothing stops, and its results are
// those of the standard pressure typed.
class SavedAirPressureZero : public velmora_test::ScratchTest {};

TEST_F(SavedAirPressureZero, CalculatesAfterReopening)
{
    AerationRun run;
    ReportPlant saved = twelveBlowersWithPressure(450, 0, &run);
    ASSERT_TRUE(writeRecordFile(dir / "null.qde", saved.data).ok);
    ReportPlant reopened = saved;
    reopened.data = TData{};
    ASSERT_TRUE(readRecordFile(dir / "null.qde", reopened.data).ok);
    for (int k : kAerationCases) EXPECT_EQ(reopened.data.L[k].Pamb, 0);
    CalculateAll(reopened.data);
    const AerationRun again = velmora::testing::aerate(reopened);
    EXPECT_FALSE(again.Stopped()) << AerationStopText(again);
    EXPECT_FALSE(LastAerationRun(reopened.data, reopened.blowers, velmora::testing::makeBlowerCatalogue()).Stopped());
    AerationRun typedRun;
    const ReportPlant typed = twelveBlowersWithPressure(450, 1013.25, &typedRun);
    EXPECT_EQ(reopened.data.A.QLmax, typed.data.A.QLmax);
    EXPECT_EQ(reopened.data.A._QLmax, typed.data.A._QLmax);
    EXPECT_EQ(reopened.data.L[LoadCase::MaxSauerstoff].cs, typed.data.L[LoadCase::MaxSauerstoff].cs);
}
