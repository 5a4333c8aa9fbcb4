// Aerator catalogue (file, fit, unit factor, choice for the record) and blower
// selection (delivery, selected rows), without a display.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "a131/calc/aerator_catalogue.h"
#include "a131/calc/blower_selection.h"
#include "core/physics.h"
#include "core/table_store.h"
#include "tests/core/data_test_support.h"

using namespace velmora;
using velmora_test::slurp;
using velmora_test::spit;

namespace {

// The field-name line exactly as the writer produces it, with the maximum loading columns before
// the mean and minimum ones; the round-trip test compares the written file's first line, up to its
// CR, against it.
const char* kHeader = "ID;HID;BEZ;BAUFORM;MATERIAL;Lbel;Bbel;Dbel;qMAX;ssotrMAX;dpMAX;qMITTEL;ssotrMITTEL;dpMITTEL;qMIN;ssotrMIN;dpMIN";

// One catalogue row for building tables in these tests; each three-value array runs min, mean,
// max, the reverse of the column order in kHeader.
struct Row {
    const char* bez;
    const char* bauform;
    double Lbel, Bbel;
    double q[3];      // min, mean, max
    double ssotr[3];
    double dp[3];
};

// Appends one record and fills only BEZ, BAUFORM, Lbel, Bbel and the nine curve fields; ID, HID,
// MATERIAL and Dbel stay as append leaves them.
void addRow(MemTable& t, const Row& r)
{
    t.append();
    t.set("BEZ", std::string(r.bez));
    t.set("BAUFORM", std::string(r.bauform));
    t.set("Lbel", r.Lbel);
    t.set("Bbel", r.Bbel);
    // The three name arrays share Row's min, mean, max order, so index i pairs each name with
    // r.q[i], r.ssotr[i] and r.dp[i].
    const char* q[] = {"qMIN", "qMITTEL", "qMAX"};
    const char* s[] = {"ssotrMIN", "ssotrMITTEL", "ssotrMAX"};
    const char* d[] = {"dpMIN", "dpMITTEL", "dpMAX"};
    for (int i = 0; i < 3; ++i) {
        t.set(q[i], r.q[i]);
        t.set(s[i], r.ssotr[i]);
        t.set(d[i], r.dp[i]);
    }
}

// The power law a·q^b, used to place points exactly on a known curve; for example, on(20, -0.2, 2)
// = 20·2^-0.2 ≈ 17.41.
double on(double a, double b, double q) { return a * std::pow(q, b); }

// Builds an opened table with the catalogue's name and fields, and appends the rows in the order
// given, so list entry i is record i.
MemTable catalogue(std::initializer_list<Row> rows)
{
    MemTable t(kAeratorCatalogueTable, aeratorCatalogueFields());
    t.open();
    for (const Row& r : rows) addRow(t, r);
    return t;
}

}  // namespace

// --- Fit --------------------------------------------------------------------------

TEST(AeratorFit, PowerLawCases)
{
    // Transfer values at q = 2, 5 and 9 on the curve 20·q^-0.2; a fit through any two or all three
    // of them must give factor 20 and exponent -0.2.
    const double two = on(20, -0.2, 2), five = on(20, -0.2, 5), nine = on(20, -0.2, 9);
    struct Case {
        const char* what;
        std::vector<CurvePoint> points;
        bool fits;
        double factor, exponent;
    } cases[] = {
        {"three points on 20 q^-0.2", {{2, two}, {5, five}, {9, nine}}, true, 20, -0.2},
        {"zero flow dropped: through the other two", {{0, 30}, {5, five}, {9, nine}}, true, 20, -0.2},
        {"zero transfer dropped", {{2, 0}, {5, five}, {9, nine}}, true, 20, -0.2},
        {"two points: through both", {{1, 3}, {4, 12}}, true, 3, 1},
        {"equal flows", {{5, 10}, {5, 12}, {5, 14}}, false, 0, 0},
        {"one usable point", {{-1, 3}, {0, 4}, {6, 5}}, false, 0, 0},
        {"no points", {}, false, 0, 0},
    };
    // A point with a flow or transfer of 0 or less has no logarithm and is left out. Equal flows
    // leave nothing to fit a slope to, and a single remaining point, (6, 5) in the "one usable
    // point" case, gives no fit. In the two-point case, 3·4^1 = 12, so the fit is factor 3 and
    // exponent 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PowerLaw> fit = fitPowerLaw(c.points);
        ASSERT_EQ(fit.has_value(), c.fits);
        if (!fit) continue;
        // The factor gets a tolerance relative to its size and the exponent an absolute one. The
        // cases without a fit never get here, because of the continue above.
        EXPECT_NEAR(fit->factor, c.factor, 1e-9 * c.factor);
        EXPECT_NEAR(fit->exponent, c.exponent, 1e-12);
    }
}

TEST(AeratorFit, ThreeScatteredPointsAreWeightedBySquaredTransfer)
{
    // Worked by hand: u = ln q, v = ln y, w = y², b = Σw(u-ū)(v-v̄) / Σw(u-ū)².
    const std::vector<CurvePoint> pts = {{1, 10}, {2, 8}, {4, 7}};
    // These are the weighted sums of the normal equations for ln y = ln a + b·ln q, each point
    // weighted by y², so larger transfers count more.
    double S = 0, Su = 0, Sv = 0, Suu = 0, Suv = 0;
    for (const CurvePoint& p : pts) {
        const double w = p.y * p.y, u = std::log(p.q), v = std::log(p.y);
        S += w, Su += w * u, Sv += w * v, Suu += w * u * u, Suv += w * u * v;
    }
    // D is the determinant of the 2×2 normal equations. The exponent is (S·Suv − Su·Sv)/D, and ln
    // factor is (Suu·Sv − Su·Suv)/D.
    const double D = S * Suu - Su * Su;
    const std::optional<PowerLaw> fit = fitPowerLaw(pts);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->exponent, (S * Suv - Su * Sv) / D, 1e-12);
    EXPECT_NEAR(fit->factor, std::exp((Suu * Sv - Su * Suv) / D), 1e-9);
}

// The expected factors follow length/1000 for pipe and hose and length·width/1,000,000 for area
// and strip; for example, 500 and 400 give 0.2. Disc and plate count by the piece as 1. The
// lower-case "rohr" with 2000 expects 1.0 rather than 2.0, so a type name only counts when spelled
// as listed. A pipe of length 0 gets 0.
TEST(AeratorFit, UnitFactorByType)
{
    struct Case {
        const char* type;
        double Lbel, Bbel, fBel;
    } cases[] = {
        {"Rohr", 1000, 0, 1.0},      {"Schlauch", 2500, 63, 2.5}, {"Streifen", 2000, 500, 1.0},
        {"Fläche", 500, 400, 0.2},   {"Teller", 3000, 270, 1.0},  {"Platte", 1000, 250, 1.0},
        {"rohr", 2000, 0, 1.0},      {"", 2000, 0, 1.0},          {"Rohr", 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A one-row catalogue for each case; the curve values do not matter for fBel.
        const MemTable t = catalogue({{"x", c.type, c.Lbel, c.Bbel, {1, 2, 3}, {20, 18, 16}, {20, 25, 30}}});
        EXPECT_DOUBLE_EQ(CalcAeratorFields(t, 0).fBel, c.fBel);
    }
}

TEST(AeratorFit, CalculatedFieldsOfARow)
{
    // Row 0 lies exactly on transfer 20·q^-0.2 and pressure loss 4·q^0.5. Row 1 has only its
    // maximum loading at a positive flow, so neither curve can be fitted.
    const MemTable t = catalogue({
        {"fits", "Teller", 0, 0, {2, 5, 9}, {on(20, -0.2, 2), on(20, -0.2, 5), on(20, -0.2, 9)}, {on(4, 0.5, 2), on(4, 0.5, 5), on(4, 0.5, 9)}},
        {"one point", "Teller", 0, 0, {0, 0, 9}, {0, 0, 16}, {0, 0, 30}},
    });
    const AeratorFields a = CalcAeratorFields(t, 0);
    // d0 matches the transfer curve's factor 20, and e1 the pressure-loss exponent 0.5. d2 and e2
    // are expected as 0.0, and d3 as no value at all.
    EXPECT_NEAR(valueAsDouble(aeratorCalculatedField(a, "d0")), 20, 1e-9);
    EXPECT_NEAR(valueAsDouble(aeratorCalculatedField(a, "e1")), 0.5, 1e-12);
    EXPECT_EQ(aeratorCalculatedField(a, "d2"), FieldValue(0.0));
    EXPECT_EQ(aeratorCalculatedField(a, "e2"), FieldValue(0.0));
    EXPECT_EQ(aeratorCalculatedField(a, "d3"), FieldValue());
    const AeratorFields b = CalcAeratorFields(t, 1);
    // With no fit, every d and e field of row 1 is empty, while fBel is still 1.0 for a disc.
    for (const char* name : {"d0", "d1", "d2", "d3", "e0", "e1", "e2", "e3"})
        EXPECT_EQ(aeratorCalculatedField(b, name), FieldValue()) << name;
    EXPECT_EQ(aeratorCalculatedField(b, "fBel"), FieldValue(1.0));
}

// --- CSV --------------------------------------------------------------------------

TEST(AeratorCsv, RoundTripUnderAGermanLocale)
{
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next call to it.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // The C locale and the C++ global locale are both switched, so that the writer and the reader
    // run where the decimal separator is a comma.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not available";
    std::locale::global(std::locale("de_DE.UTF-8"));

    // Row 0's name holds a quote, a semicolon, a percent sign and a CR LF, and its numbers span
    // 1e-7 to 1e20, including a negative one.
    MemTable t = catalogue({
        {"Typ \"A\"; 50% Fläche\r\nzweite Zeile", "Fläche", 1234.5, 0.125, {1e-7, 0.1, 2.5}, {17.25, 16, 15}, {30, 1e20, -4.5}},
        {"", "Teller", 0, 0, {1, 2, 3}, {20, 18, 16}, {20, 25, 30}},
    });
    // ID is set as an integer and MATERIAL cleared, so the round trip must also keep an integer
    // and a null.
    t.setAt(0, t.fieldIndex("ID"), std::int64_t{65535});
    t.setAt(1, t.fieldIndex("MATERIAL"), std::monostate{});
    // A disc has no length or width (0 would be refused).
    t.setAt(1, t.fieldIndex("Lbel"), std::monostate{});
    t.setAt(1, t.fieldIndex("Bbel"), std::monostate{});

    // The locales are restored right after reading and before any assertion, so a failing ASSERT
    // cannot leave the German locale set for later tests.
    const std::string csv = aeratorCatalogueToCsv(t);
    MemTable back;
    const IoResult r = aeratorCatalogueFromCsv(csv, back);
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(csv.substr(0, csv.find('\r')), kHeader);
    // Numbers are written with a decimal point even under the comma locale.
    EXPECT_NE(csv.find("1234.5;0.125;"), std::string::npos) << csv;
    // Inside quotes, % escapes a quote, a percent sign, CR and LF, while the semicolon needs no
    // escape. The name comes out as one line.
    EXPECT_NE(csv.find("\"Typ %\"A%\"; 50%% Fläche%\r%\nzweite Zeile\""), std::string::npos) << csv;
    // No bare LF follows the name, so every line ends in CR alone.
    EXPECT_EQ(csv.find('\n', csv.find("zweite") ), std::string::npos);

    ASSERT_TRUE(r) << r.message;
    EXPECT_TRUE(sameTableContent(t, back));
}

// Each case reads a file in a form the program itself does not write. Columns missing from the
// file are left empty, which the dpMIN check at the end confirms for every case.
TEST(AeratorCsv, ReaderAcceptsWhatOthersWrite)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> bez;
        double q0;  // qMIN of the first row
    } cases[] = {
        {"LF ends, columns in another order, unknown column",
         "qMIN;Extra;BEZ\n1.5;x;Rohr A\n2;y;Rohr B\n", {"Rohr A", "Rohr B"}, 1.5},
        {"CR LF ends, quoted header names", "\"BEZ\";\"qMIN\"\r\n\"A\";3\r\n", {"A"}, 3},
        {"CR ends, blank lines, no end after the last", "BEZ;qMIN\r\r\"A\";4\r\r\"B\";5", {"A", "B"}, 4},
        {"escapes and doubled quotes", "BEZ;qMIN\n\"a%;b\"\"c%%\";1\nd%;e;2\n", {"a;b\"c%", "d;e"}, 1},
        {"Windows-1252", std::string("BEZ;qMIN\nFl\xE4" "che;6\n"), {"Fläche"}, 6},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "BEZ;qMIN\nFläche;7\n", {"Fläche"}, 7},
        {"empty field is empty", "BEZ;qMIN;qMAX\nA;;\n", {"A"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemTable t;
        const IoResult r = aeratorCatalogueFromCsv(c.text, t);
        ASSERT_TRUE(r) << r.message;
        EXPECT_EQ(aeratorNames(t), c.bez);
        EXPECT_DOUBLE_EQ(t.floatAt(0, t.fieldIndex("qMIN")), c.q0);
        EXPECT_TRUE(t.isNullAt(0, t.fieldIndex("dpMIN")));  // no column: empty
    }
}

// Each damaged file must fail, report its line both through the out-parameter and as a "Zeile N:"
// prefix, and leave the table read before untouched.
TEST(AeratorCsv, DamagedFilesNameTheirLine)
{
    struct Case {
        const char* what;
        std::string text;
        int line;
    } cases[] = {
        {"unclosed quote", "BEZ;qMIN\rA;1\r\"B;2\rC;3\r", 3},
        {"wrong column count", "BEZ;qMIN\nA;1\nB;2;3\n", 3},
        {"not a number", "BEZ;qMIN\nA;1\nB;1,5\n", 3},
        {"decimal comma", "BEZ;qMIN\nA;1,5\n", 2},
        {"text after a closing quote", "BEZ;qMIN\n\"A\"x;1\n", 2},
        {"escape at the end", "BEZ;qMIN\nA;1%", 2},
        {"number too large for its field", "ID;BEZ\n70000;A\n", 2},
        {"no field-name line", "", 1},
        {"no field of the catalogue", "Name;Wert\nA;1\n", 1},
        // Values the catalogue refuses as its dialog does.
        {"pipe of length 0", "BEZ;BAUFORM;Lbel\nA;Rohr;750\nB;Rohr;0\n", 3},
        {"minimum loading at the maximum", "BEZ;qMIN;qMAX\nA;1;2\nB;3;3\n", 3},
        {"minimum loading above the maximum", "BEZ;qMAX;qMIN\nA;2;5\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A one-row table named "keep" is loaded before each read, to show that a failed read
        // replaces nothing.
        MemTable t = catalogue({{"keep", "Rohr", 1, 1, {1, 2, 3}, {3, 2, 1}, {1, 2, 3}}});
        int line = 0;
        const IoResult r = aeratorCatalogueFromCsv(c.text, t, &line);
        const std::string& error = r.message;
        EXPECT_FALSE(r);
        EXPECT_EQ(line, c.line);
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the prefix.
        EXPECT_EQ(error.rfind("Zeile " + std::to_string(c.line) + ":", 0), 0u) << error;
        EXPECT_EQ(aeratorNames(t), std::vector<std::string>{"keep"});
    }
}

// The sizes the unit factor of a row's type is computed from must be given
// and greater than 0 (pipe and hose: the length; area and strip: the length
// and the width); every other size may be 0, negative or empty.  A refused
// size is named with its field and line, and the table read before stays.
TEST(AeratorCsv, SizesAreRefusedOnlyWhereTheUnitFactorNeedsThem)
{
    struct Case {
        const char* type;
        const char* sizes;    // Lbel;Bbel;Dbel
        const char* refused;  // the field named, nullptr: the row loads
        const char* reason;
        double fBel;
    };
    const char* const missingLength = "Die Länge eines Belüfters fehlt; sie muss größer als 0 sein.";
    const char* const missingWidth = "Die Breite eines Belüfters fehlt; sie muss größer als 0 sein.";
    const char* const length = "Die Länge eines Belüfters muss größer als 0 sein.";
    const char* const width = "Die Breite eines Belüfters muss größer als 0 sein.";
    // Pipe and hose need a positive length, area and strip a positive length and width; anything
    // else may be 0, negative or empty. For example, a strip of 3000 by 150 gives 0.45, and the
    // unlisted "Kugel" counts as 1.
    const Case cases[] = {
        {"Teller", "0;0;230", nullptr, nullptr, 1},
        {"Teller", ";;", nullptr, nullptr, 1},
        {"Teller", "-1;-1;-1", nullptr, nullptr, 1},
        {"Platte", "0;0;", nullptr, nullptr, 1},
        {"Platte", ";;0", nullptr, nullptr, 1},
        {"Rohr", "750;0;0", nullptr, nullptr, 0.75},
        {"Rohr", "750;;", nullptr, nullptr, 0.75},
        {"Schlauch", "2000;-5;", nullptr, nullptr, 2},
        {"Fläche", "4000;1000;0", nullptr, nullptr, 4},
        {"Streifen", "3000;150;", nullptr, nullptr, 0.45},
        {"Kugel", "0;;", nullptr, nullptr, 1},  // not a type of the list: counted by the piece
        {"Rohr", ";;65", "Lbel", missingLength, 0},
        {"Rohr", "0;;65", "Lbel", length, 0},
        {"Schlauch", "-2000;63;63", "Lbel", length, 0},
        {"Schlauch", ";63;63", "Lbel", missingLength, 0},
        {"Fläche", "4000;;", "Bbel", missingWidth, 0},
        {"Fläche", "0;1000;", "Lbel", length, 0},
        {"Streifen", "3000;0;", "Bbel", width, 0},
        {"Streifen", ";150;", "Lbel", missingLength, 0},
    };
    const std::string header = "BEZ;BAUFORM;Lbel;Bbel;Dbel;qMIN;qMAX\r\"vorher\";\"Rohr\";1000;;;1;2\r";
    for (const Case& c : cases) {
        const std::string text = header + "\"neu\";\"" + c.type + "\";" + c.sizes + ";1;2\r";
        SCOPED_TRACE(text);
        MemTable t = catalogue({{"keep", "Rohr", 1000, 0, {1, 2, 3}, {3, 2, 1}, {1, 2, 3}}});
        int line = 0;
        const IoResult r = aeratorCatalogueFromCsv(text, t, &line);
        if (c.refused) {
            EXPECT_FALSE(r);
            EXPECT_EQ(line, 3);
            EXPECT_EQ(r.message, std::string("Zeile 3: Feld ") + c.refused + ": " + c.reason);
            EXPECT_EQ(aeratorNames(t), std::vector<std::string>{"keep"});
        } else {
            // A read that succeeds replaces the preloaded table with both rows of the file.
            ASSERT_TRUE(r) << r.message;
            EXPECT_EQ(aeratorNames(t), (std::vector<std::string>{"vorher", "neu"}));
            EXPECT_DOUBLE_EQ(CalcAeratorFields(t, 1).fBel, c.fBel);
            // Written and read again as it stands: nothing made up for an empty size.
            MemTable again;
            // Writing the table read back gives the same text again, so the written form is
            // stable.
            ASSERT_TRUE(aeratorCatalogueFromCsv(aeratorCatalogueToCsv(t), again));
            EXPECT_EQ(aeratorCatalogueToCsv(again), aeratorCatalogueToCsv(t));
            // An empty size stays empty.
            const std::string sizes = std::string(c.sizes) + ";";
            std::size_t from = 0;
            for (const char* f : {"Lbel", "Bbel", "Dbel"}) {
                const std::size_t to = sizes.find(';', from);
                EXPECT_EQ(again.isNullAt(1, again.fieldIndex(f)), to == from) << f;
                from = to + 1;
            }
        }
    }
    // A pipe in a file without a length column has no length either.
    MemTable t;
    const IoResult r = aeratorCatalogueFromCsv("BEZ;BAUFORM;Dbel\r\"ohne\";\"Rohr\";65\r", t);
    EXPECT_EQ(r.message, std::string("Zeile 2: Feld Lbel: ") + missingLength);
}

// The problem of one value, as the dialog asks it while a size is typed.
TEST(AeratorCsv, RefusedValuesGiveTheirReason)
{
    // A problem is reported only for a size the type's unit factor needs, and only when that size
    // is missing or not above 0. "lbel" is still recognised as the length, while type -1 or a
    // non-size field gives no problem.
    const int pipe = aeratorTypeIndex("Rohr"), disc = aeratorTypeIndex("Teller"), strip = aeratorTypeIndex("Streifen");
    EXPECT_EQ(aeratorSizeProblem(pipe, "Lbel", 0.0), "Die Länge eines Belüfters muss größer als 0 sein.");
    EXPECT_EQ(aeratorSizeProblem(pipe, "lbel", FieldValue{}), "Die Länge eines Belüfters fehlt; sie muss größer als 0 sein.");
    EXPECT_EQ(aeratorSizeProblem(strip, "Bbel", -1.0), "Die Breite eines Belüfters muss größer als 0 sein.");
    EXPECT_EQ(aeratorSizeProblem(pipe, "Bbel", 0.0), "");
    EXPECT_EQ(aeratorSizeProblem(pipe, "Dbel", 0.0), "");
    EXPECT_EQ(aeratorSizeProblem(disc, "Lbel", 0.0), "");
    EXPECT_EQ(aeratorSizeProblem(-1, "Lbel", FieldValue{}), "");
    EXPECT_EQ(aeratorSizeProblem(pipe, "Lbel", 0.5), "");
    EXPECT_EQ(aeratorSizeProblem(pipe, "qMIN", 0.0), "");
    // A minimum flow equal to the maximum is refused. Both numbers are shown with the separator
    // passed in, here ','. When either flow is missing, nothing is checked.
    EXPECT_EQ(aeratorLoadingProblem(2.5, 2.5, ','),
              "Der Luftvolumenstrom bei minimaler Beaufschlagung (2,5) muss kleiner sein als bei maximaler "
              "Beaufschlagung (2,5).");
    EXPECT_EQ(aeratorLoadingProblem(0.0, 2.0), "");
    EXPECT_EQ(aeratorLoadingProblem(FieldValue{}, 2.0), "");
    EXPECT_EQ(aeratorLoadingProblem(5.0, FieldValue{}), "");
}

// --- The catalogue and its file ------------------------------------------------------

class AeratorFile : public velmora_test::ScratchTest {};

TEST_F(AeratorFile, DamagedFileKeepsTheTableAndIsNeverWrittenOver)
{
    const auto good = dir / "good.csv";
    // The good file holds one pipe, "Erster", with an empty MATERIAL and length 1000; its line
    // ends are CR.
    spit(good, std::string(kHeader) + "\r1;0;\"Erster\";\"Rohr\";;1000;;;9;16;30;5;17;25;2;18;20\r");
    AeratorCatalogue cat;
    ASSERT_TRUE(cat.init(good.string()));
    for (const char* damaged : {"BEZ;qMIN\r\"open;1\r", "BEZ;qMIN\rA;1;2\r", "BEZ;qMIN\rA;zwei\r"}) {
        SCOPED_TRACE(damaged);
        const auto bad = dir / "diffair.csv";
        spit(bad, damaged);
        const IoResult r = cat.init(bad.string());
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("Zeile 2"), std::string::npos) << r.message;
        EXPECT_EQ(cat.fileName(), good.string());
        EXPECT_EQ(aeratorNames(cat.dB), std::vector<std::string>{"Erster"});
        // Changed and saved: written to the file it came from, never over the damaged one.
        cat.setChanged();
        EXPECT_TRUE(cat.save());
        EXPECT_EQ(slurp(bad), damaged);
    }
    // A damaged file that was the catalogue's own is not written over either.
    spit(good, "BEZ;qMIN\r\"open\r");
    // When the catalogue's own file turns out damaged, a save is refused, the file stays as it is
    // and the changes stay pending.
    EXPECT_FALSE(cat.init(good.string()));
    cat.setChanged();
    EXPECT_FALSE(cat.save());
    EXPECT_EQ(slurp(good), "BEZ;qMIN\r\"open\r");
    EXPECT_TRUE(cat.changed());
    // With changes pending, even a missing file is refused, while a fresh catalogue accepts one
    // and ends up with no file name.
    EXPECT_FALSE(cat.init((dir / "other.csv").string()));  // the changes stay, nothing else is read
    // Repaired: read again, the repair wins over the changes to the older table (and says so).
    spit(good, "BEZ;qMIN\r\"repariert\";1\r");
    // Once the file is repaired, reading it wins over the pending changes: the message says they
    // were discarded and the changed flag is cleared.
    const IoResult repaired = cat.init(good.string());
    EXPECT_TRUE(repaired);
    EXPECT_NE(repaired.message.find("verworfen"), std::string::npos);
    EXPECT_EQ(aeratorNames(cat.dB), std::vector<std::string>{"repariert"});
    EXPECT_FALSE(cat.changed());
}

TEST_F(AeratorFile, WrittenOnlyWhenChangedAndThroughATemporaryFile)
{
    const auto file = dir / "diffair.csv";
    // LF line ends differ from the writer's CR, so an unnecessary rewrite would show in the file's
    // text.
    const std::string original = "BEZ;qMIN\nA;1\n";  // not the way the program writes it
    spit(file, original);
    AeratorCatalogue cat;
    EXPECT_TRUE(cat.init((dir / "missing.csv").string()));
    EXPECT_EQ(cat.fileName(), "");
    ASSERT_TRUE(cat.init(file.string()));
    // Without a change, save leaves the file byte for byte as it was.
    EXPECT_TRUE(cat.save());
    EXPECT_EQ(slurp(file), original);

    cat.dB.first();
    cat.dB.set("BEZ", std::string("B"));
    cat.setChanged();
    ASSERT_TRUE(cat.save());
    EXPECT_FALSE(cat.changed());
    MemTable back;
    ASSERT_TRUE(aeratorCatalogueFromCsv(slurp(file), back));
    EXPECT_EQ(aeratorNames(back), std::vector<std::string>{"B"});
    int entries = 0;
    // Only diffair.csv may remain, because missing.csv was never created and no temporary file may
    // be left behind.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary left behind
}

TEST_F(AeratorFile, FailedWriteKeepsTheChangesAndALoadWritesPendingChangesFirst)
{
    const auto file = dir / "diffair.csv";
    spit(file, "BEZ;qMIN\rA;1\r");
    AeratorCatalogue cat;
    ASSERT_TRUE(cat.init(file.string()));
    cat.dB.first();
    cat.dB.set("BEZ", std::string("geändert"));
    cat.setChanged();

    // With the folder locked, a load with changes pending first tries to save them. That save
    // fails, so the load reports "nicht gespeichert" and keeps the edit, the changed flag and the
    // file as they were.
    ASSERT_TRUE(velmora_test::lockFolder(dir, true));
    const IoResult failed = cat.init(file.string());
    velmora_test::lockFolder(dir, false);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find("nicht gespeichert"), std::string::npos) << failed.message;
    EXPECT_TRUE(cat.changed());
    EXPECT_EQ(aeratorNames(cat.dB), std::vector<std::string>{"geändert"});
    EXPECT_EQ(slurp(file), "BEZ;qMIN\rA;1\r");

    // Now writable: the reload first writes the edit, then reads it back.
    ASSERT_TRUE(cat.init(file.string()));
    EXPECT_FALSE(cat.changed());
    EXPECT_EQ(aeratorNames(cat.dB), std::vector<std::string>{"geändert"});
}

TEST(AeratorSample, ShippedSampleHoldsEveryTypeWithCurves)
{
    MemTable t;
    const IoResult r = aeratorCatalogueFromCsv(slurp(std::string(VELMORA_SOURCE_DIR) + "/templates/DE/diffair.csv"), t);
    ASSERT_TRUE(r) << r.message;
    std::string error;
    // Marks each type index met, so every type in the list must appear at least once in the
    // sample.
    std::vector<bool> seen(kAeratorTypeCount, false);
    for (int row = 0; row < t.recordCount(); ++row) {
        const int type = aeratorTypeIndex(t.textAt(row, t.fieldIndex("BAUFORM")));
        // A BAUFORM that is not in the type list would give a negative index.
        ASSERT_GE(type, 0);
        seen[static_cast<size_t>(type)] = true;
        EXPECT_EQ(t.textAt(row, t.fieldIndex("BEZ")).rfind("Beispiel", 0), 0u);
        AeratorChoice c;
        EXPECT_TRUE(readAeratorChoice(t, row, c, &error)) << error;
        EXPECT_LT(c.A1, 0);  // transfer falls with the loading
        EXPECT_GT(c.B1, 0);  // pressure loss rises
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // The file is written as the program writes it.
    EXPECT_EQ(aeratorCatalogueToCsv(t), slurp(std::string(VELMORA_SOURCE_DIR) + "/templates/DE/diffair.csv"));
}

// --- Choice of an aerator for the record -----------------------------------------------

TEST(AeratorChoiceTest, WholeRowOrNothing)
{
    // Row 0 is a pipe without a length, row 1 has only one usable loading, and row 2 is a disc on
    // 20·q^-0.2.
    const MemTable t = catalogue({
        {"Rohr A", "Rohr", 0, 0, {2, 5, 9}, {19, 17, 15}, {20, 26, 35}},
        {"Ohne Kennlinie", "Teller", 0, 0, {0, 0, 5}, {0, 0, 15}, {0, 0, 35}},
        {"Teller C", "Teller", 0, 0, {2, 5, 9}, {on(20, -0.2, 2), on(20, -0.2, 5), on(20, -0.2, 9)}, {20, 26, 35}},
    });
    // The record gets a prior state and a copy, so that a byte comparison can show the failed
    // reads leave it alone.
    TAData a{};
    a.BelName.set("vorher");
    a.BelForm = 7;
    a.lBel = 3;
    const TAData before = a;
    AeratorChoice c;
    std::string why;
    // Indices -1 and 3 are outside the three rows, and row 1 has no curve; each read fails and
    // gives a reason.
    for (int index : {-1, 3, 1}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(readAeratorChoice(t, index, c, &why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0);

    // The disc maps to BelForm 2 and lBel 1 from its unit factor. Minimum and maximum flow go to
    // qBelMin and qBelMax, and the three transfers go to SSOTR0, SSOTR50 and SSOTR100 in min,
    // mean, max order.
    ASSERT_TRUE(readAeratorChoice(t, 2, c, &why)) << why;
    applyAeratorChoice(c, a);
    EXPECT_EQ(a.BelForm, 2);
    EXPECT_EQ(a.BelName.get(), "Teller C");
    EXPECT_NEAR(a.A0, 20, 1e-9);
    EXPECT_NEAR(a.A1, -0.2, 1e-12);
    EXPECT_EQ(a.A2, 0);
    EXPECT_EQ(a.lBel, 1);
    EXPECT_EQ(a.qBelMin, 2);
    EXPECT_EQ(a.qBelMax, 9);
    EXPECT_DOUBLE_EQ(a.SSOTR0, on(20, -0.2, 2));
    EXPECT_DOUBLE_EQ(a.SSOTR50, on(20, -0.2, 5));
    EXPECT_DOUBLE_EQ(a.SSOTR100, on(20, -0.2, 9));

    // A pipe without length has fBel 0: lBel becomes 1.
    ASSERT_TRUE(readAeratorChoice(t, 0, c));
    applyAeratorChoice(c, a);
    EXPECT_EQ(a.lBel, 1);
    EXPECT_EQ(a.BelForm, 0);
}

TEST(AeratorChoiceTest, RowShownForTheRecordFollowsTheName)
{
    MemTable t = catalogue({{"A", "Teller", 0, 0, {1, 2, 3}, {3, 2, 1}, {1, 2, 3}},
                            {"B", "Teller", 0, 0, {1, 2, 3}, {3, 2, 1}, {1, 2, 3}}});
    TAData a{};
    a.BelName.set("");
    a.BelForm = 1;
    // With no name yet, BelForm is taken as the row: 1 finds row 1, and 5 lies past the table and
    // gives -1.
    EXPECT_EQ(aeratorRowOfRecord(t, a), 1);  // no name yet: the position
    a.BelForm = 5;
    EXPECT_EQ(aeratorRowOfRecord(t, a), -1);
    a.BelName.set("B");
    a.BelForm = 1;
    // Once a name is set, the row is found by BEZ, so inserting "neu" at the front moves "B" from
    // row 1 to row 2, and an unknown name gives -1.
    t.insertAt(0);
    t.set("BEZ", std::string("neu"));
    EXPECT_EQ(aeratorRowOfRecord(t, a), 2);  // moved by the insert
    a.BelName.set("gelöscht");
    EXPECT_EQ(aeratorRowOfRecord(t, a), -1);
}

// --- Blowers -----------------------------------------------------------------------------

TEST(BlowerSelection, DeliveryUnderIntakeConditions)
{
    // 20 degC, 1013 hPa, 50 %, 500 hPa: the blower works against 510 hPa; the
    // delivery is converted to 0 degC and dry air.
    const IntakeConditions c;
    // The intake flow from the blower at these conditions, times 60. The reference below
    // normalises it by temperature to 273.15/293.15, and by pressure to the dry share over 1013.25
    // hPa.
    const double Qa = BlowerAirFlow(2.5, 0.4, 510, 1013, 20, 0.5, 5200) * 60;
    // The dry share is the intake pressure less half the saturation vapour pressure at 20 °C, for
    // 50 % humidity.
    const double dry = 1013 - VapourPressure(20) * 0.5;
    EXPECT_NEAR(blowerDelivery(2.5, 0.4, 5200, c), Qa * 273.15 / 293.15 * dry / 1013.25, 1e-9 * Qa);
    // Plausible order: about 12 m³/min of intake air, less in standard air.
    EXPECT_GT(blowerDelivery(2.5, 0.4, 5200, c), 600);
    EXPECT_LT(blowerDelivery(2.5, 0.4, 5200, c), 750);
}

TEST(BlowerSelection, RefreshKeepsTheRowAndAddCopiesByName)
{
    MemTable g;
    // Two blowers with LF line ends; row 0 has Q0 1.2, Qv100 0.25 and nmax 3000.
    const IoResult r = catalogueFromCsv("ID;Hersteller;Typ;Spez;GrpCode;nmin;nmax;pmin;pmax;pv;Q0;Qv100;DefCode\n"
                                 "7;Muster;DK 1;Drehkolben;1;700;3000;100;900;15;1.2;0.25;2\n"
                                 "9;Muster;DK 2;Drehkolben;1;700;4000;100;900;22;2.5;0.4;0\n",
                                 g);
    ASSERT_TRUE(r) << r.message;
    std::string error;
    // The refresh recomputes Q for every row but must leave the current record at 1.
    g.setRecNo(1);
    refreshBlowerDeliveries(g, IntakeConditions{});
    EXPECT_EQ(g.recNo(), 1);
    EXPECT_NEAR(g.floatAt(0, g.fieldIndex("Q")), blowerDelivery(1.2, 0.25, 3000, IntakeConditions{}), 1e-9);

    MemTable dG(kSelectedBlowersTable, selectedBlowerFields());
    // Appending copies ID, Typ and DefCode, takes n from nmax, sets EtaMot to 0.95 and EtaFU to
    // 1.0, copies Q and leaves QLV empty.
    ASSERT_TRUE(appendSelectedBlower(dG, g, 0, &error)) << error;
    EXPECT_EQ(dG.recordCount(), 1);
    EXPECT_EQ(dG.asInteger("ID"), 7);
    EXPECT_EQ(dG.asString("Typ"), "DK 1");
    EXPECT_EQ(dG.asInteger("DefCode"), 2);
    EXPECT_EQ(dG.asInteger("n"), 3000);
    EXPECT_EQ(dG.asFloat("EtaMot"), 0.95);
    EXPECT_EQ(dG.asFloat("EtaFU"), 1.0);
    EXPECT_DOUBLE_EQ(dG.asFloat("Q"), g.floatAt(0, g.fieldIndex("Q")));
    EXPECT_TRUE(dG.isNull("QLV"));

    MemTable copy = dG;
    EXPECT_TRUE(sameTableContent(copy, dG));
    // Operating points not calculated in both: nothing changed (an OK after
    // a stopped aeration asks no save question for it).
    for (MemTable* t : {&copy, &dG}) t->set("QLV", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(sameTableContent(copy, dG));
    dG.set("QLV", 1.0);
    EXPECT_FALSE(sameTableContent(copy, dG));
    dG.set("QLV", std::numeric_limits<double>::quiet_NaN());
    dG.set("EtaFU", 0.97);
    EXPECT_FALSE(sameTableContent(copy, dG));
}
