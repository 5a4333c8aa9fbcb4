/*
 * Tests how TDataModul fills the views d, dL, dP and dX from its TData record with DataToSet and
 * writes them back with SetToData, plus the caption, text-input and tool commands built on those
 * views. The Mapping table pairs view fields with byte offsets into TData, and recordDouble reads
 * the double at such an offset, so one loop can check many renamed or borrowed fields in both
 * directions. Each test starts from InitData and changes the record or the views. SetToData is
 * only called after DataToSet has filled the views, since it refuses empty ones. The ViewsTool
 * tests run the external tool in a scratch directory and parse its "view.field#row=value" output
 * lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_module.h"
#include "core/view_captions.h"
#include "core/views.h"
#include "tests/core/data_test_support.h"

using namespace velmora;
using namespace velmora_test;

namespace {

// Copies sizeof(double) bytes from the record at offset, so the read does not depend on the
// alignment of the address. The offset must come from one of the offset macros below and point at
// a double field.
double recordDouble(const TData& d, std::size_t offset)
{
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&d) + offset, sizeof v);
    return v;
}

// Any name other than "d", "dL" or "dP" selects dX, so a misspelt view name in kMappings is
// checked against dX rather than rejected.
const MemTable& view(const TDataModul& m, const std::string& name)
{
    if (name == "d") return m.d;
    if (name == "dL") return m.dL;
    if (name == "dP") return m.dP;
    return m.dX;
}
// The non-const overload reuses the const lookup. m is non-const here, so the cast only gives back
// access the caller already has.
MemTable& view(TDataModul& m, const std::string& name)
{
    return const_cast<MemTable&>(view(static_cast<const TDataModul&>(m), name));
}

// Each macro gives the byte offset of a field inside TData: the offset of the sub-record plus the
// field's offset inside it. L2_ uses loadCaseOffset(2), which is why the dL entries use row 2.
#define F_(x) (offsetof(TData, F) + offsetof(TFData, x))
#define N_(x) (offsetof(TData, N) + offsetof(TNData, x))
#define E_(x) (offsetof(TData, E) + offsetof(TEData, x))
#define R_(x) (offsetof(TData, R) + offsetof(TRData, x))
#define A_(x) (offsetof(TData, A) + offsetof(TAData, x))
#define P_(x) (offsetof(TData, P) + offsetof(TParam, x))
#define L2_(x) (loadCaseOffset(2) + offsetof(TLData, x))

// View fields whose name differs from the record field, or that come from
// another record, and whether an import reaches the record through them.
struct Mapping {
    // Name passed to view(): one of d, dL, dP, dX.
    const char* view;
    const char* field;
    // Record number in the view: 2 for the load-case view, to match L2_, and 0 for the
    // single-record views.
    int row;
    // Byte offset into TData, built with the macros above.
    std::size_t offset;
    // True when SetToData copies the view value into the record at offset. False for fields that
    // DataToSet computes or only displays.
    bool takenBack;
};
// Some offsets are reached through two view fields: N.QNB through QM and QZN, N.H23 through H2 and
// H23, and load case 2's CCSBzb through CCSBzb and CBSBzb. At most one of each pair is takenBack,
// so the round trip can tell which view value reached the record.
const Mapping kMappings[] = {
    {"d", "_TSBB", 0, F_(_TSBB), false},   {"d", "_TSBA", 0, F_(_TSAB), false},
    {"d", "_TTS", 0, F_(_TTS), false},     {"d", "_SF", 0, F_(_PF), false},
    {"d", "VMB", 0, F_(VAB), true},        {"d", "VAS", 0, F_(VAS), true},
    {"d", "VBB", 0, F_(VBB), true},        {"d", "_VBB", 0, F_(_VBB), false},
    {"d", "nKask", 0, F_(nKask), true},    {"d", "BDCCSBZ", 0, F_(BDCCSBZ), true},
    {"d", "Qsr", 0, N_(QSR), false},       {"d", "QM", 0, N_(QNB), true},
    {"d", "QZN", 0, N_(QNB), false},       {"d", "a", 0, N_(a), true},
    {"d", "ANBEFF", 0, N_(ANBEFF), false}, {"d", "H2", 0, N_(H23), false},
    {"d", "H23", 0, N_(H23), false},       {"d", "H4", 0, N_(H4), false},
    {"d", "HVNB", 0, N_(hvNB), true},      {"d", "HEinl", 0, N_(HEinl), true},
    {"d", "dMB", 0, N_(dEB), false},       {"d", "nTr", 0, N_(nTR), true},
    {"d", "TSZN", 0, N_(TSZN), true},      {"d", "_TSZN", 0, N_(_TSZN), false},
    {"d", "TSRS", 0, N_(TSRS), false},     {"d", "xNB", 0, N_(xNB), true},
    {"d", "aR", 0, R_(aR), true},          {"d", "vF", 0, R_(vF), true},
    {"d", "AZD", 0, E_(Azd), true},        {"d", "vZD", 0, E_(vzd), true},
    {"d", "tAEB", 0, E_(taEB), true},      {"d", "FrD", 0, E_(FrD), true},
    {"d", "TEB", 0, E_(TEB), true},        {"d", "lSEB", 0, N_(lSEB), true},
    {"dL", "QD", 2, L2_(QD), true},        {"dL", "CCSBzb", 2, L2_(CCSBzb), true},
    {"dL", "CBSBzb", 2, L2_(CCSBzb), false}, {"dL", "XCSBzb", 2, L2_(XCSBzb), false},
    {"dL", "SKSzb", 2, L2_(SKSzb), true},  {"dL", "SNO3d0", 2, L2_(SNO3d0), false},
    {"dL", "TSAB", 2, L2_(TSAB), true},    {"dL", "PF", 2, L2_(PF), true},
    {"dL", "VdV", 2, L2_(VdV), true},      {"dL", "fC", 2, L2_(fC), true},
    {"dL", "fN", 2, L2_(fN), true},        {"dL", "cx", 2, L2_(cx), true},
    {"dL", "cs", 2, L2_(cs), false},       {"dL", "OVh", 2, L2_(OVh), false},
    {"dL", "_SOTR", 2, L2_(_SOTR), false}, {"dL", "Tamb", 2, L2_(Tamb), false},
    {"dL", "Pamb", 2, L2_(Pamb), false},   {"dL", "rFamb", 2, L2_(rFamb), false},
    {"dP", "fTh", 0, P_(aTh), true},       {"dP", "fTa", 0, P_(aTa), true},
    {"dP", "fTd", 0, P_(aTd), true},       {"dP", "Mueamax", 0, P_(MUEamax), true},
    {"dP", "fdP", 0, P_(fDP), true},       {"dP", "fbP", 0, P_(fBP), true},
    {"dP", "fKS", 0, P_(fKS), true},       {"dP", "fXPBIOP", 0, P_(fXPBioP), true},
    {"dP", "fXPBIOPD", 0, P_(fXPBioP_D), true}, {"dP", "fXPBIOPT", 0, P_(fXPBioP_T), true},
    {"dP", "fCSB", 0, P_(fCSB), true},     {"dP", "fCSBA", 0, P_(fCSB_A), true},
    {"dP", "fCSBB", 0, P_(fCSB_B), true},  {"dP", "fCSBBVK", 0, P_(fCSB_B_VK), true},
    {"dP", "fCSBi", 0, P_(fCSB_i), true},  {"dP", "fCSBoTS", 0, P_(fCSB_oTS), true},
    {"dP", "fTheta", 0, P_(fTheta), true}, {"dP", "fBeta", 0, P_(fBeta), true},
    {"dP", "fhd", 0, P_(fhD), true},       {"dP", "Yhx", 0, P_(YhXc), true},
    {"dX", "LBel", 0, A_(lBel), true},     {"dX", "nBel", 0, A_(nBel), true},
    {"dX", "qBelMin", 0, A_(qBelMin), true}, {"dX", "qBelMax", 0, A_(qBelMax), true},
    {"dX", "hD", 0, A_(hE), false},        {"dX", "HGEO", 0, F_(hGeo), false},
    {"dX", "Pamb", 0, A_(Pa), false},      {"dX", "Tamb", 0, A_(Ta), false},
    {"dX", "rFamb", 0, A_(rF), false},     {"dX", "_QLMAX", 0, A_(_QLmax), false},
    {"dX", "QLmax", 0, A_(QLmax), false},  {"dX", "SSOTRmin", 0, A_(SSOTRmin), false},
    {"dX", "_SOTRmax", 0, A_(_SOTRmax), false}, {"dX", "dPmax", 0, A_(dPmax), false},
    {"dX", "nBelMin", 0, A_(nBelMin), false},
};

// Defaults with the views filled.
void initWithViews(TDataModul& m)
{
    // An empty argument loads the built-in defaults.
    m.InitData("");
    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after
    // a failed fill.
    ASSERT_TRUE(m.DataToSet().ok);
}

int fieldOf(const MemTable& t, const char* name)
{
    // A negative index means the view has no such field. It is reported as a non-fatal failure
    // naming table and field, and the index is still returned.
    int i = t.fieldIndex(name);
    EXPECT_GE(i, 0) << t.tableName() << "." << name;
    return i;
}

// The tool tests use dir as both the working directory and the place for their files.
class ViewsTool : public ScratchTest {};

}  // namespace

// With the defaults, the first four load cases are active and numbered 1..4. The last three view
// records hold nothing but Aktiv = 0.
TEST(Views, DefaultsFillSevenLoadCaseRecords)
{
    TDataModul m;
    // This 24-character path shows that the text(20) PATH field keeps only its first 20
    // characters, "/usr/share/velmora/A".
    m.TemplPath = "/usr/share/velmora/A131/";
    initWithViews(m);
    EXPECT_EQ(m.d.recordCount(), 1);
    EXPECT_EQ(m.dP.recordCount(), 1);
    EXPECT_EQ(m.dX.recordCount(), 1);
    ASSERT_EQ(m.dL.recordCount(), 7);
    EXPECT_EQ(m.d.asString("Program"), "Velmora");
    EXPECT_EQ(m.d.asString("Version"), "Version 3.03");
    EXPECT_EQ(m.d.asString("PATH"), "/usr/share/velmora/A");  // text(20)
    EXPECT_EQ(m.d.asString("RZIEL"), "Kohlenstoffabbau");
    EXPECT_EQ(m.dX.asString("ATYP"), "Druckbel\xc3\xbc" "ftung");

    // Looked up once outside the loop; a missing field fails here rather than seven times.
    const int lnr = fieldOf(m.dL, "LNR"), aktiv = fieldOf(m.dL, "Aktiv");
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(m.dL.integerAt(k, aktiv), k < 4 ? 1 : 0) << k;
        if (k < 4) {
            EXPECT_EQ(m.dL.integerAt(k, lnr), k + 1);
            EXPECT_EQ(m.dL.textAt(k, 0), kLoadCaseNames[k]);
        } else {
            // In an inactive row every field except Aktiv must be null, not a default.
            for (int f = 0; f < m.dL.fieldCount(); ++f)
                if (f != aktiv) {
                    EXPECT_TRUE(m.dL.isNullAt(k, f)) << k << " " << m.dL.field(f).name;
                }
        }
    }
    // Load cases 4..6 lose their long names in the record.
    for (int k = 4; k < 7; ++k) EXPECT_TRUE(m.Data.L[k].Text.empty());
    EXPECT_EQ(m.Data.L[3].Text.get(), "Sonderlastfall f\xc3\xbcr Prozess");
}

TEST(Views, RenamedAndBorrowedFieldsBothWays)
{
    TDataModul m;
    m.InitData("");
    m.Data = slotPatterned();
    // Only load case 2 is left active, because the dL mappings read row 2 and inactive rows stay
    // null.
    for (auto& l : m.Data.L) l.Flags = 0;
    m.Data.L[2].Flags = FlagsBits::Aktiv;
    ASSERT_TRUE(m.DataToSet().ok);

    // Record -> view.
    for (const Mapping& x : kMappings) {
        const MemTable& t = view(m, x.view);
        EXPECT_EQ(t.floatAt(x.row, fieldOf(t, x.field)), recordDouble(m.Data, x.offset)) << x.view << "." << x.field;
    }

    // View -> record: each field gets its own value; only the fields taken
    // back reach the record.
    const TData before = m.Data;
    // Every mapping gets a different value, 50000 + index. QM (index 11) and QZN (index 12) both
    // reach N.QNB, so N.QNB must end as 50011.
    for (std::size_t i = 0; i < std::size(kMappings); ++i) {
        const Mapping& x = kMappings[i];
        MemTable& t = view(m, x.view);
        t.setAt(x.row, fieldOf(t, x.field), 50000.0 + static_cast<double>(i));
    }
    ASSERT_TRUE(m.SetToData().ok);
    for (std::size_t i = 0; i < std::size(kMappings); ++i) {
        const Mapping& x = kMappings[i];
        const double mine = 50000.0 + static_cast<double>(i);
        if (x.takenBack) {
            EXPECT_EQ(recordDouble(m.Data, x.offset), mine) << x.view << "." << x.field;
        } else {
            // A field that is not taken back keeps whatever the record had, which can never equal
            // this entry's own value.
            EXPECT_NE(recordDouble(m.Data, x.offset), mine) << x.view << "." << x.field;
        }
    }
    // H23 and hE are reached only through fields that are not taken back, so they must keep their
    // filled values exactly.
    EXPECT_EQ(m.Data.N.H23, before.N.H23);
    EXPECT_EQ(m.Data.A.hE, before.A.hE);
}

TEST(Views, ComputedTexts)
{
    // Only the first four entries are set. The loop reads goals only for rz below 4 and uses the
    // stabilisation text for 4..15.
    const char* goals[16] = {"Kohlenstoffabbau", "Kohlenstoffabbau", "Nitrifikation", "Nitrifikation"};
    for (int rz = 0; rz < 16; ++rz) {
        std::string want = rz < 4 ? goals[rz] : "Aerobe Schlammstabilisierung";
        // Setting the high nibble (0xF0) checks that only the low nibble chooses the text.
        EXPECT_EQ(treatmentGoalText(static_cast<std::uint8_t>(rz | 0xF0)), want) << rz;
    }

    struct Text {
        int code;
        const char* ftyp;
        const char* ntyp;
        const char* rtyp;
        const char* bform;
    };
    // A null pointer means the view field must be null for that code. BFORM has texts for 0..4 and
    // an empty text for 5.
    const Text texts[] = {
        {0, "", "", "", "Rohr"},
        {1, "Dreiwertiges Eisen", "Rundbecken", "Saugr\xc3\xa4umer", "Teller"},
        {2, "Zweiwertiges Eisen", "Trichterbecken", "Schildr\xc3\xa4umer", "Platte"},
        {3, "Aluminium", "Rechteckbecken", "Bandr\xc3\xa4umer", "Fl\xc3\xa4" "che"},
        {4, nullptr, nullptr, nullptr, "Schlauch"},
        {5, nullptr, nullptr, nullptr, ""},
    };
    for (const Text& t : texts) {
        TDataModul m;
        m.InitData("");
        // The same code goes into all four type bytes, so one DataToSet checks all four texts.
        m.Data.F.FT = static_cast<std::uint8_t>(t.code);
        m.Data.N.NT = static_cast<std::uint8_t>(t.code);
        m.Data.R.RT = static_cast<std::uint8_t>(t.code);
        m.Data.A.BelForm = static_cast<std::uint8_t>(t.code);
        m.DataToSet();
        auto check = [&](const MemTable& v, const char* field, const char* want) {
            if (want) {
                EXPECT_EQ(v.asString(field), want) << field << " " << t.code;
            } else {
                EXPECT_TRUE(v.isNull(field)) << field << " " << t.code;  // nothing left from before
            }
        };
        check(m.d, "FTYP", t.ftyp);
        check(m.d, "NTYP", t.ntyp);
        check(m.d, "RTYP", t.rtyp);
        check(m.dX, "BFORM", t.bform);
        EXPECT_EQ(m.d.asInteger("NT"), t.code);
        EXPECT_EQ(m.dX.asInteger("BF"), t.code);
    }

    struct Flow {
        double kFlow;
        int st;
        const char* styp;
    };
    // The ST direction thresholds, traced: below 0.05 gives ST 1, 0.05 up to and including 0.95
    // gives ST 3, and above 0.95 gives ST 2.
    const Flow flows[] = {
        {0.0, 1, "horizontal"},
        {0.0499, 1, "horizontal"},
        {0.05, 3, "\xc3\x9c" "bergangsbereich horiz./vertikal"},
        {0.95, 3, "\xc3\x9c" "bergangsbereich horiz./vertikal"},
        {0.9501, 2, "vertikal"},
    };
    for (const Flow& f : flows) {
        TDataModul m;
        m.InitData("");
        m.Data.N.kFlow = f.kFlow;
        m.DataToSet();
        EXPECT_EQ(m.d.asInteger("ST"), f.st) << f.kFlow;
        EXPECT_EQ(m.d.asString("STYP"), f.styp) << f.kFlow;
    }
    {
        // A flow factor that was not calculated has no direction.
        TDataModul m;
        m.InitData("");
        m.Data.N.kFlow = std::numeric_limits<double>::quiet_NaN();
        m.DataToSet();
        EXPECT_TRUE(m.d.isNull("ST"));
        EXPECT_EQ(m.d.asString("STYP"), "-");
    }

    const char* processes[] = {"", "Vorgeschaltete Denitrifikation", "Kaskadendenitrifikation (2 stufig)",
                               "Simultane Denitrifikation", "Alternierende Denitrifikation",
                               "Intermittierende Denitrifikation", ""};
    // The two high bits (0xC0) are set to show that they do not change the process text. Codes 0
    // and 6 give an empty text.
    for (int dv = 0; dv < 7; ++dv) EXPECT_EQ(denitrificationText(static_cast<std::uint8_t>(dv | 0xC0)), processes[dv]);

    // Goal nibble and bits, process and its options, in the views.
    TDataModul m;
    m.InitData("");
    // Low nibble 7 is at least 4, so RZIEL is the stabilisation text, and the high bits set DN and
    // FS.
    m.Data.F.RZ = 0x57;  // stabilisation, DN, FS
    // VK, AS and NS are set and MB is not, which gives the digit pattern 1011 below.
    m.Data.F.VE = 0x25;  // VK, AS, NS
    m.Data.L[0].DV = 0xC3;
    m.Data.N.TSBS = 10.0;
    m.Data.N.QRS = 100.0;
    m.Data.N.TSRS = 8.0;
    m.Data.N.Qk = 50.0;
    m.Data.N.TSZN = 4.0;
    m.Data.A.VCount = -2.7;
    m.DataToSet();
    EXPECT_EQ(m.d.asInteger("RZ"), 7);
    EXPECT_EQ(m.d.asString("RZIEL"), "Aerobe Schlammstabilisierung");
    EXPECT_EQ(m.d.asInteger("DN"), 1);
    EXPECT_EQ(m.d.asInteger("FS"), 1);
    EXPECT_EQ(m.d.asInteger("VK") * 1000 + m.d.asInteger("MB") * 100 + m.d.asInteger("AS") * 10 + m.d.asInteger("NS"),
              1011);
    // _QSR is (QRS·TSRS − Qk·TSZN) / TSBS, here (800 − 200) / 10 = 60.
    EXPECT_EQ(m.d.asFloat("_QSR"), (100.0 * 8.0 - 50.0 * 4.0) / 10.0);
    // DV 0xC3 splits into process 3 in the low bits and RM = EC = 1 from the two high bits.
    EXPECT_EQ(m.dL.asInteger("DV"), 3);
    EXPECT_EQ(m.dL.asInteger("RM"), 1);
    EXPECT_EQ(m.dL.asInteger("EC"), 1);
    EXPECT_EQ(m.dL.asString("DVERF"), "Simultane Denitrifikation");
    // −2.7 becomes −2: the fraction is dropped toward zero, not rounded down to −3.
    EXPECT_EQ(m.dX.asInteger("VCount"), -2);  // whole part
}

TEST(Views, LoadCaseNumbersCountActiveCasesOnly)
{
    TDataModul m;
    m.InitData("");
    // Case 1 stays inactive but holds QD 900, to show that an inactive case's inputs do not reach
    // the view.
    for (auto& l : m.Data.L) l.Flags = 0;
    m.Data.L[0].Flags = FlagsBits::Aktiv;
    m.Data.L[2].Flags = FlagsBits::Aktiv | FlagsBits::Fracht;
    m.Data.L[2].QD = 800.0;
    m.Data.L[1].QD = 900.0;
    ASSERT_TRUE(m.DataToSet().ok);
    const int lnr = fieldOf(m.dL, "LNR"), qd = fieldOf(m.dL, "QD");
    EXPECT_EQ(m.dL.integerAt(0, lnr), 1);
    // Load case 2 is the second active case, so its LNR is 2, not 3.
    EXPECT_EQ(m.dL.integerAt(2, lnr), 2);
    EXPECT_TRUE(m.dL.isNullAt(1, lnr));
    EXPECT_TRUE(m.dL.isNullAt(1, qd));
    EXPECT_EQ(m.dL.floatAt(2, qd), 800.0);
}

TEST(Views, RefillClearsWhatItDoesNotFill)
{
    TDataModul m;
    initWithViews(m);
    m.Data.F.FT = Precipitant::Fe3;
    m.Data.N.TSBS = 5.0;
    m.Data.L[4].Flags = FlagsBits::Aktiv;
    m.Data.L[4].QD = 300.0;
    ASSERT_TRUE(m.DataToSet().ok);
    // Values an import or an earlier fill left behind.
    m.d.set("HE", 4.5);
    m.d.set("CTYP", std::string("Methanol"));
    m.dX.set("P1", 1.0);
    m.dP.set("fOVd", 0.75);
    ASSERT_FALSE(m.d.isNull("_QSR"));
    ASSERT_EQ(m.d.asString("FTYP"), "Dreiwertiges Eisen");

    // Each change removes the source of a value: FT 9 has no text, a TSBS of 0 leaves _QSR without
    // a value, and case 4 becomes inactive.
    m.Data.F.FT = 9;         // no text for this code
    m.Data.N.TSBS = 0.0;     // no return sludge flow
    m.Data.L[4].Flags = 0;   // load case 4 no longer active
    ASSERT_TRUE(m.DataToSet().ok);
    for (const char* f : {"HE", "CTYP", "FTYP", "_QSR"}) EXPECT_TRUE(m.d.isNull(f)) << f;
    EXPECT_TRUE(m.dX.isNull("P1"));
    EXPECT_TRUE(m.dP.isNull("fOVd"));
    EXPECT_TRUE(m.dL.isNullAt(4, fieldOf(m.dL, "QD")));
    // The inactive row still carries Aktiv, now 0, while its inputs are nulled.
    EXPECT_EQ(m.dL.integerAt(4, fieldOf(m.dL, "Aktiv")), 0);
}

TEST(Views, DataToSetThenSetToDataGivesBackTheRecord)
{
    TDataModul m;
    m.InitData("");
    m.Data = slotPatterned();
    TData& d = m.Data;
    // 100 characters against an 80-character view field, to check the cut and the zero bytes after
    // it.
    std::string longName(100, 'B');
    d.F.Bearbeiter.set(longName);
    d.F.Projekt.set("Kl\xc3\xa4ranlage");
    // The fraction of the day is lost through the view: 45000.75 comes back as 45000.0.
    d.F.Datum = 45000.75;
    // 0xFF comes back as 0x5F, because bits 0x20 and 0x80 are carried by no view field.
    d.F.RZ = 0xFF;
    d.A.AT = 3;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        d.L[k].Flags = (k == 0 || k == 2 || k == 3) ? FlagsBits::Aktiv : 0;
        // 0xF2 comes back as 0xC2 for the active cases, losing bits 0x30. The inactive cases are
        // not taken back and keep 0xF2.
        d.L[k].DV = 0xF2;  // cascade, RM, EC and the two bits no view carries
    }
    ASSERT_TRUE(m.DataToSet().ok);
    // Copied after DataToSet, because that call writes the load-case names into the record.
    TData expected = m.Data;  // load-case names as DataToSet wrote them

    ASSERT_TRUE(m.SetToData().ok);
    expected.F.Bearbeiter.set(longName.substr(0, 80));  // cut to the view field, zeros after it
    expected.F.Datum = 45000.0;
    expected.F.RZ = 0x5F;
    expected.A.AT = 0;
    for (int k : {0, 2, 3}) expected.L[k].DV = 0xC2;
    EXPECT_TRUE(sameBytes(m.Data, expected));
    // sameBytes only says whether the records differ. This loop reports the first differing byte
    // offset, to help find the field.
    for (std::size_t i = 0; i < kDataSize; ++i)
        if (reinterpret_cast<const unsigned char*>(&m.Data)[i] != reinterpret_cast<const unsigned char*>(&expected)[i]) {
            ADD_FAILURE() << "first difference at byte " << i;
            break;
        }
}

// Day 0 is a record without a date: the date field stays empty (it prints
// nothing instead of 30.12.1899) and goes back into the record as 0.
TEST(Views, DateZeroIsNoDate)
{
    TDataModul m;
    m.InitData("");
    m.Data.F.Datum = 0;
    ASSERT_TRUE(m.DataToSet().ok);
    m.d.setRecNo(0);
    EXPECT_TRUE(m.d.isNullAt(0, m.d.fieldIndex("Datum")));
    ASSERT_TRUE(m.SetToData().ok);
    EXPECT_EQ(m.Data.F.Datum, 0.0);
    // Only the whole-day part is used, so 0.6 is still day 0 and the field stays null.
    m.Data.F.Datum = 0.6;  // still day 0
    ASSERT_TRUE(m.DataToSet().ok);
    EXPECT_TRUE(m.d.isNullAt(0, m.d.fieldIndex("Datum")));
}

TEST(Views, SetToDataPacksBitsFromTheViews)
{
    TDataModul m;
    initWithViews(m);
    m.d.set("RZ", std::int64_t{3});
    m.d.set("DN", std::int64_t{1});
    m.d.set("FS", std::int64_t{0});
    // 0x123 does not fit the 8-bit VE byte; only 0x23 is kept.
    m.d.set("VE", std::int64_t{0x123});  // low 8 bits
    // Each field is cut to its own bits before packing: DV 0x15 loses 0x10, RM 3 sets one bit and
    // EC 0 sets none, giving 0x45 below.
    m.dL.setAt(1, fieldOf(m.dL, "DV"), std::int64_t{0x15});
    m.dL.setAt(1, fieldOf(m.dL, "RM"), std::int64_t{3});
    m.dL.setAt(1, fieldOf(m.dL, "EC"), std::int64_t{0});
    m.dL.setAt(1, fieldOf(m.dL, "T"), std::monostate{});  // empty gives 0
    // 0x102 is cut to 2 in the same way.
    m.dX.set("AT", std::int64_t{0x102});
    ASSERT_TRUE(m.SetToData().ok);
    EXPECT_EQ(m.Data.F.RZ, 0x13);
    EXPECT_EQ(m.Data.F.VE, 0x23);
    EXPECT_EQ(m.Data.L[1].DV, 0x45);
    EXPECT_EQ(m.Data.L[1].T, 0.0);
    EXPECT_EQ(m.Data.A.AT, 2);
}

// A load case is taken back only when its view record says Aktiv and the
// record holds it as active: an inactive case's view record holds Aktiv alone,
// so taking it back would wipe the inputs it keeps while switched off.
TEST(Views, SetToDataTakesBackActiveLoadCasesOnly)
{
    struct Row {
        bool recordActive;
        int viewAktiv;
        bool takenBack;
    };
    // Only the first row, active in both the record and the view, is taken back.
    const Row rows[] = {
        {true, 1, true},
        {true, 0, false},
        {false, 1, false},  // Aktiv = 1 written into the view (an import) activates nothing
        {false, 0, false},
    };
    for (const Row& r : rows) {
        TDataModul m;
        m.InitData("");
        m.Data.L[4].Flags = r.recordActive ? FlagsBits::Aktiv : 0;
        m.Data.L[4].QD = 300.0;
        m.Data.L[4].VdV = 0.35;
        // VdV and DV are inputs that must survive in a case that is not taken back.
        m.Data.L[4].DV = 0x42;
        ASSERT_TRUE(m.DataToSet().ok);
        const TData filled = m.Data;
        const int aktiv = fieldOf(m.dL, "Aktiv");
        m.dL.setAt(4, aktiv, std::int64_t{r.viewAktiv});
        m.dL.setAt(4, fieldOf(m.dL, "QD"), 500.0);
        ASSERT_TRUE(m.SetToData().ok);
        EXPECT_EQ(m.Data.L[4].QD, r.takenBack ? 500.0 : 300.0) << r.recordActive << r.viewAktiv;
        if (!r.takenBack) {
            // The whole load-case byte range is compared, not just QD, so no other input of the
            // case is wiped either.
            EXPECT_EQ(toBytes(m.Data).substr(loadCaseOffset(4), kLoadCaseSize),
                      toBytes(filled).substr(loadCaseOffset(4), kLoadCaseSize))
                << r.recordActive << r.viewAktiv;
        }
    }
}

TEST(Views, SetToDataNeedsFilledViews)
{
    TDataModul m;
    m.InitData("");
    const std::string before = toBytes(m.Data);
    // No DataToSet before this call, so the views are empty. It must fail with a message and leave
    // the record byte-for-byte unchanged.
    IoResult r = m.SetToData();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(toBytes(m.Data), before);
}

TEST(Views, BlowerCountBeyondTheFieldStaysEmptyAndTheRestIsFilled)
{
    TDataModul m;
    m.InitData("");
    // 1e6 does not fit the VCount view field.
    m.Data.A.VCount = 1e6;
    m.Data.A.dPmax = 55.0;
    IoResult r = m.DataToSet();
    // The fill reports the failure but goes on: VCount stays null and later fields are still
    // written.
    EXPECT_FALSE(r.ok);
    // Named in the user's words, not by the view's field name.
    EXPECT_NE(r.message.find("Belüftung: Anzahl der Gebläse"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("VCount"), std::string::npos) << r.message;
    EXPECT_TRUE(m.dX.isNull("VCount"));
    EXPECT_EQ(m.dX.asFloat("dPmax"), 55.0);  // fields after it are filled
    // 50 is the default rFamb, showing that the rest of dX was filled after the failure.
    EXPECT_EQ(m.dX.asFloat("rFamb"), 50.0);
}

TEST(Views, ValuesAreNamedInTheUsersWords)
{
    TDataModul m;
    m.InitData("");
    m.Data.L[2].Bezeichn.set("Max. Sauerstoffbedarf");
    // A load case with a name is named by it in quotes. Without a name it is named by number, as
    // row 5 is named "Lastfall 6" below.
    EXPECT_EQ(viewValueCaption("dL", "QD", 2, m.Data),
              "Lastfall \u201EMax. Sauerstoffbedarf\u201C: Trockenwetterzufluss, Tagesmittel Qd");
    EXPECT_EQ(viewValueCaption("dX", "VCount", 0, m.Data), "Belüftung: Anzahl der Gebläse");
    EXPECT_EQ(viewValueCaption("d", "_VBB", 0, m.Data), "Anlage: erforderliches Volumen des Belebungsbeckens VBB,erf");
    // The transfer at the minimum loading and the air flow of the minimum
    // demand, each named by what it holds.
    EXPECT_EQ(viewValueCaption("dX", "SOTRmin", 0, m.Data),
              "Belüftung: Sauerstoffzufuhr der Belüfter bei minimaler Beaufschlagung");
    EXPECT_EQ(viewValueCaption("dX", "QLmin", 0, m.Data),
              "Belüftung: Luftmenge bei minimalem Bedarf (mindestens die der minimalen Beaufschlagung)");
    // Without a caption: the group and the field's name.
    EXPECT_EQ(viewValueCaption("dP", "kN", 0, m.Data), "Parameter: Wert kN");
    m.Data.L[5].Bezeichn.set("");
    EXPECT_EQ(viewValueCaption("dL", "tT", 5, m.Data), "Lastfall 6: Wert tT");
    // The sludge age of a tank, or the design sludge age without one.
    m.Data.F.VBB = 5000;
    m.Data.L[0].fVBB = 1;
    m.Data.L[0].TSBB = 3.5;
    EXPECT_EQ(viewValueCaption("dL", "TTS", 0, m.Data), "Lastfall \u201EBemessung\u201C: vorhandenes Schlammalter tTS");
    m.Data.F.VBB = 0;
    EXPECT_EQ(viewValueCaption("dL", "PF", 0, m.Data),
              "Lastfall \u201EBemessung\u201C: Prozessfaktor PF bei Bemessungsschlammalter (kein Becken angegeben)");
}

TEST(Views, TextInputByFieldType)
{
    const NumberFormat de = NumberFormat::german(), c = NumberFormat::c();
    // The String field is 5 characters wide, so longer text is cut rather than refused.
    const FieldDef flt{"X", FieldType::Float, 0}, small{"S", FieldType::SmallInt, 0}, date{"D", FieldType::Date, 0},
        txt{"T", FieldType::String, 5};
    struct Case {
        const FieldDef* field;
        const NumberFormat* nf;
        const char* text;
        bool ok;
        FieldValue want;
    };
    // German format accepts both a comma and a point; C format refuses a comma. Empty float text
    // gives null, 40000 is refused for SmallInt, two-digit years are read as 20xx, and 31.02 is
    // refused.
    const Case cases[] = {
        {&flt, &de, "1,5", true, 1.5},
        {&flt, &de, "1.5", true, 1.5},
        {&flt, &c, " -2.25 ", true, -2.25},
        {&flt, &c, "1,5", false, {}},
        {&flt, &c, "abc", false, {}},
        {&flt, &c, "", true, std::monostate{}},
        {&small, &c, "12", true, std::int64_t{12}},
        {&small, &c, "1.5", false, {}},
        {&small, &c, "40000", false, {}},
        {&date, &de, "01.02.2024", true, encodeDate(2024, 2, 1)},
        {&date, &de, "1.2.24", true, encodeDate(2024, 2, 1)},
        {&date, &c, "2024-02-29", true, encodeDate(2024, 2, 29)},
        {&date, &de, "31.02.2024", false, {}},
        {&date, &de, "heute", false, {}},
        {&txt, &c, "abcdefgh", true, std::string("abcde")},
        {&txt, &c, "", true, std::string()},
    };
    for (const Case& k : cases) {
        FieldValue v;
        std::string err;
        bool ok = fieldValueFromText(*k.field, k.text, *k.nf, v, err);
        EXPECT_EQ(ok, k.ok) << k.text;
        if (ok) {
            EXPECT_EQ(v, k.want) << k.text;
        } else {
            // Each refusal must name the field in its error text.
            EXPECT_NE(err.find(k.field->name), std::string::npos) << err;
        }
    }
}

TEST_F(ViewsTool, PrintsEveryFieldOfTheDefaults)
{
    const std::string file = (dir / "d.qde").string();
    // The defaults command writes the file that views then prints; both must exit with status 0.
    ASSERT_EQ(runTool("defaults " + shellQuote(file), dir).status, 0);
    ToolRun run = runTool("views " + shellQuote(file), dir);
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> lines;
    std::map<std::string, std::string> values;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        std::size_t eq = line.find('=');
        // A line without '=' maps to itself: find gives npos, and npos + 1 wraps to 0 in substr.
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // 110 d fields, 93 dL fields for each of the 7 load cases, 39 dP fields and 45 dX fields.
    ASSERT_EQ(lines.size(), 110u + 7u * 93u + 39u + 45u);
    EXPECT_EQ(lines.front(), "d.Program#0=Velmora");
    EXPECT_EQ(lines[110], "dL.Bezeichn#0=Bemessung");
    EXPECT_EQ(lines[110 + 93], "dL.Bezeichn#1=Tiefste Temperatur");
    EXPECT_EQ(lines[110 + 7 * 93], "dP.ParamBez#0=");
    EXPECT_EQ(lines[lines.size() - 5], "dX.BelAbgebrochen#0=0");
    EXPECT_EQ(lines[lines.size() - 4], "dX.MaxAusserBereich#0=-");
    EXPECT_EQ(lines.back(), "dX.GebAusserBereich#0=-");

    for (int k = 0; k < 7; ++k) {
        const std::string r = "#" + std::to_string(k);
        // Inactive rows print empty values, while Aktiv prints 0.
        EXPECT_EQ(values["dL.LNR" + r], k < 4 ? std::to_string(k + 1) : "") << k;
        EXPECT_EQ(values["dL.Aktiv" + r], k < 4 ? "1" : "0") << k;
        EXPECT_EQ(values["dL.T" + r], k == 0 ? "12" : k == 1 ? "10" : k == 2 ? "20" : k == 3 ? "0" : "") << k;
    }
    EXPECT_EQ(values["d.RZIEL#0"], "Kohlenstoffabbau");
    EXPECT_EQ(values["d.NTYP#0"], "Rundbecken");
    // The date is printed as a day number, here the day the defaults were made.
    EXPECT_EQ(values["d.Datum#0"], std::to_string(static_cast<long>(todayDayNumber())));
    EXPECT_EQ(values["d._QSR#0"], "");
    // Doubles are printed with %.17g, so 4.9 shows every digit it holds.
    EXPECT_EQ(values["dX.hD#0"], "4.9000000000000004");  // %.17g
    EXPECT_EQ(values["dP.fTh#0"], "1.0720000000000001");
    // View names must appear and the record's own names must not.
    for (const char* renamed : {"d._TSBA#0", "d._SF#0", "d.VMB#0", "d.HVNB#0", "dP.fTh#0", "dX.LBel#0"})
        EXPECT_EQ(values.count(renamed), 1u) << renamed;
    for (const char* recordName : {"d._TSAB#0", "d._PF#0", "d.VAB#0"}) EXPECT_EQ(values.count(recordName), 0u);
}

TEST_F(ViewsTool, ShowsRenamedFieldsOfARecord)
{
    TDataModul m;
    m.InitData("");
    m.Data.F._TSAB = 3.25;
    m.Data.F._PF = 1.5;
    m.Data.F.VAB = 250.0;
    m.Data.F.RZ = RZBits::GoalNitrification;
    m.Data.F.Projekt.set("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac");
    m.Data.L[2].TSAB = 0.1;
    const fs::path file = dir / "r.qde";
    // SaveData writes the file that the tool reads back.
    ASSERT_TRUE(m.SaveData(file).ok);

    ToolRun run = runTool("views " + shellQuote(file.string()), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"d._TSBA#0=3.25\n", "d._SF#0=1.5\n", "d.VMB#0=250\n", "d.RZIEL#0=Nitrifikation\n",
                             "d.Projekt#0=Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac\n", "dL.TSAB#2=0.10000000000000001\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;

    // Unreadable and refused files.
    spit(dir / "short.qde", std::string(13000, '\1'));
    for (const fs::path& bad : {dir / "short.qde", dir / "missing.qde", dir})
        EXPECT_EQ(runTool("views " + shellQuote(bad.string()), dir).status, 2) << bad;
    EXPECT_EQ(runTool("views", dir).status, 2);
    EXPECT_EQ(runTool("views a b", dir).status, 2);
}
