/*
 * Checks how CheckTopic and CheckTopics turn a TData record into coloured HTML message lines for a
 * load case k and a NumberFormat. CheckTopic takes one topic key and CheckTopics a ';'-separated
 * list. The expected lines are rebuilt here from spelled-out font tags and literal message texts
 * rather than taken from the wrappers. Most tests start from quietRecord, change a few fields and
 * compare the full list of lines through run. run also demands that the return flag matches
 * whether lines were added. Further tests cover key spelling, the order of "*", number formatting,
 * damaged values, load cases out of range, the command-line tool and two fully calculated plants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "tests/core/io_check.h"
#include "core/data_module.h"
#include "core/design_data.h"
#include "core/number_format.h"
#include "core/topic_messages.h"
#include "core/topic_texts.h"
#include "tests/core/data_test_support.h"

using namespace velmora;

namespace {

using Lines = std::vector<std::string>;

// Lines spelled out with their font tags, independent of the wrappers.
std::string red(const std::string& t) { return "<font color=\"#FF0000\">" + t + "<br></font>"; }
std::string blue(const std::string& t) { return "<font color=\"#0000FF\">" + t + "<br></font>"; }
std::string green(const std::string& t) { return "<font color=\"#008000\">" + t + "<br></font>"; }
std::string grey(const std::string& t) { return "<font color=\"#808080\">" + t + "<br></font>"; }

// The message texts, byte for byte.
const std::string kAstSize =
    "Simultane aerobe Schlammstabilisierung<BR>wird bei der gegebenen Ausbaugröße nicht empfohlen.";
const std::string kVkAst = "Eine Vorklärung ist bei simultaner aerober<BR>Schlammstabilisierung nicht sinnvoll.";
const std::string kScsb = "S<SUB>CSB</SUB> ist größer als C<SUB>CSB</SUB> !";
const std::string kCcsbReq = "Eingabe für CCSBzb ist<br>für Berechnung auf CSB-Basis<br>erforderlich !";
const std::string kNh4Tkn = "NH4 ist höher als TKN !";
const std::string kTRange = "Die Temperatur liegt außerhalb<br>des A131-Geltungsbereiches<br>(8 bis 20 Grad C)";
const std::string kT1 = "Die Temperatur ist höher<BR>als beim Bemessungslastfall !";
const std::string kT2 = "Die Temperatur ist niedriger<BR>als beim Bemessungslastfall !";
const std::string kNMangel = "Es ist zu wenig Stickstoff vorhanden !";
const std::string kNO3Abort =
    "Der gewählte NO3-Ablauf-Sollwert ist zu gering,<br>Berechnung der Denitrifikation wurde abgebrochen";
const std::string kNO3High = "Die Nitrat-Ablaufkonzentration ist höher als der Sollwert.";
const std::string kVdVUp = "Das anteilige Denitrifikationsvolumen sollte vergrößert werden.";
const std::string kRecirc = "Die interne Rückführung sollte erhöht werden.";
const std::string kExtC = "Es sollte eine externe C-Dosierung vorsehen werden.";
const std::string kPotential = "Das Denitrifikationspotenzial ist größer als erforderlich.";
const std::string kVdVDown = "Das anteilige Denitrifikationsvolumen kann verringert werden.";
// RF shows this when the load case's _RF exceeds 5; 5 itself is accepted.
const std::string kRF = "Erforderliche Rezirkulation sehr hoch !";
const std::string kPMangel = "Es ist zu wenig Phosphor vorhanden !";
const std::string kMB = "Das Volumen des anaeroben Mischbeckens ist nicht ausreichend.";
const std::string kPO4 = "Die Phosphat-Ablaufkonzentration ist höher als der Sollwert.";
// TTS uses kAge for goals 1 and 7 and kPF for goal 3; the PF topic always uses kPF.
const std::string kAge = "Das Schlammalter ist zu gering ! Mögliche Maßnahmen:";
const std::string kPF = "Der Prozessfaktor ist zu gering ! Mögliche Maßnahmen:";
// Where several measures apply, the checks list them in the order S1, S3, S2, S4, as the
// all-measures case shows.
const std::string kS1 = "- <A HREF=\"VBB\">Belebungsbecken</A> vergrössern.";
const std::string kS2 = "- <A HREF=\"TSZN\">Schlammtrockensubstanz</A> im Belebungsbecken erhöhen.";
const std::string kS3 = "- Anteiliges <A HREF=\"VDV\">Denitrifikationsvolumen</A> verringern.";
const std::string kS4 = "- Rezirkulation über das anaerobe Mischbecken.";
const std::string kPH =
    "Die Säurekapazität ist (zeitweise) zu gering,<BR>eine Dosierung von Alkalien sollte vorgesehen werden !";
// bs and rs arrive already formatted; the tests pass five-character fields with two decimals such
// as " 0.00" or "12.60".
std::string teValues(const std::string& bs, const std::string& rs)
{
    return "Schlammtrockensubstanz an der Beckensohle: TS<SUB>BS</SUB>=" + bs +
           " kg/m³<br>Schlammtrockensubstanz im Rücklaufschlamm: TS<SUB>RS</SUB>=" + rs + " kg/m³";
}
const std::string kTEThick = "Die Eindickzeit sollte verringert oder TSAB erhöht werden.<BR>";
// The tests pass a and qsv as five-character whole numbers and qa with two decimals, e.g. " 1000",
// " 1.60", "  500".
std::string anbValues(const std::string& a, const std::string& qa, const std::string& qsv)
{
    return "Mit der gewählten Beckenoberfläche A<SUB>NB</SUB>=" + a + " m² ergibt sich eine<BR>"
           "Oberflächenbeschickung q<SUB>A</SUB>=" + qa + " m/h und eine<BR>"
           "Schlammvolumenbeschickung q<SUB>SV</SUB>=" + qsv + " l/(m²*h)";
}
// v is the limit, not the computed value: the tests pass the formatted _qSV of 500.
std::string qsvKept(const std::string& v)
{
    return "Die zulässige Schlammvolumenbeschickung von q<SUB>SV</SUB>=" + v + " l/(m²*h) wird eingehalten.";
}
std::string qsvOver(const std::string& v)
{
    return "Die zulässige Schlammvolumenbeschickung von q<SUB>SV</SUB>=" + v +
           " l/(m²*h) ist überschritten,<br> <A HREF=\"QZN\">Q<SUB>ZN</SUB></A> und/oder "
           "<A HREF=\"TSZN\">TS<SUB>BB</SUB></A> verringern !";
}
// As with qSV, v is the formatted limit _qA, not qA itself.
std::string qaKept(const std::string& v)
{
    return "Die zulässige Oberflächenbeschickung von q<SUB>A</SUB>=" + v + " m/h wird eingehalten.";
}
std::string qaOver(const std::string& v)
{
    return "Die zulässige Oberflächenbeschickung von q<SUB>A</SUB>=" + v +
           " m/h ist überschritten,<br><A HREF=\"QZN\">Q<SUB>ZN</SUB></A> verringern !";
}
const std::string kSlopeLow = "Geringe Trichterneigung, eventuell Räumer vorsehen !";
const std::string kSlopeTooLow = "Zu geringe Trichterneigung !";
const std::string kFunnelDepth = "Die Beckentiefe ist zu gering, Durchmesser bzw. Beckenzahl vergrößern";
const std::string kDepthLimit =
    "Beckentiefe begrenzend, h<SUB>ges</SUB>vergrößern bzw. <A HREF=\"QZN\">Q<SUB>ZN</SUB></A> oder/und "
    "<A HREF=\"TSZN\">TS<SUB>ZN</SUB></A> verringern !";
const std::string kLimitsLowered =
    "Durch die gewählte Beckengeometrie haben sich Grenzwerte geändert:<br>Es ergeben sich geringere Werte "
    "für die zulässige Oberflächen-<br>und/oder Schlammvolumenbeschickung.<br>Eine Korrektur der "
    "Eingabewerte ist erforderlich !";
const std::string kLimitsRaisable =
    "Die gewählte Beckengeometrie lässt höhere Werte für die Oberflächen-<br>und/oder "
    "Schlammvolumenbeschickung zu.<br>Eine Korrektur der Eingabewerte ist möglich, führt aber zu einer "
    "größeren Beckentiefe.";
const std::string kInlet = "Der erforderliche Durchmesser des Einlaufbauwerks ist größer als der gewählte Durchmesser";
// ENB gives this once FrD exceeds 1; a value of exactly 1 is accepted.
const std::string kFroude = "Die Densimetrische Froude-Zahl ist zu hoch, Höhe des Einlaufschlitzes vergrößern<br>";
// The stop of the quiet record's design case (no temperature coefficients:
// the temperature factors divide by zero; no inflow names the cause).
const std::string kQuietStop =
    "Lastfall : Berechnung bei Schritt 4 (Temperaturfaktoren) abgebrochen \u2013 kein Zulauf";
// SOTR gives this when _SOTRmin lies below SOTRmin; equal values stay quiet.
const std::string kSotr =
    "Der minimale Bedarf unterschreitet den minimal möglichen Eintrag,<br>die Belüftung muss zeitweise "
    "intermittierend betrieben werden.";

// A record on which no check speaks: the tank, the clarifier and the
// aeration are in scope, every value lies within its limits.  (Its design
// case has no treatment goal, so its calculation stops, which "AB" names.)
TData quietRecord()
{
    TData d;
    // zeroFill clears every field before the scope bits are set, so each check sees zeros unless a
    // test sets a value. A temperature of 12 in every case lies inside 8 to 20 and equals the
    // design case, keeping T, T1 and T2 quiet. An acid capacity of 2 in the design case is above
    // the 1.5 the PH cases treat as the limit.
    zeroFill(d);
    d.F.Modus = ModusBits::NK | ModusBits::BB | ModusBits::BL;
    for (auto& l : d.L) l.T = 12;
    d.L[0].SKSan = 2;
    return d;
}

// Every comparison through this helper also checks that CheckTopic reports true exactly when it
// appended something. k defaults to the design case 0 and the format to C notation with a dot.
Lines run(const TData& d, const std::string& key, int k = 0, const NumberFormat& nf = NumberFormat::c())
{
    Lines out;
    bool any = CheckTopic(key, d, k, nf, out);
    EXPECT_EQ(any, !out.empty()) << key;
    return out;
}

}  // namespace

TEST(TopicMessages, WrappersPutTextBetweenColourTagAndLineEnd)
{
    EXPECT_EQ(RedMessage("NH4 ist höher als TKN !"), "<font color=\"#FF0000\">NH4 ist höher als TKN !<br></font>");
    EXPECT_EQ(BlueMessage("x"), "<font color=\"#0000FF\">x<br></font>");
    EXPECT_EQ(GreenMessage("x"), "<font color=\"#008000\">x<br></font>");
    // The <br> is added even when the text already ends in <BR>.
    EXPECT_EQ(GreyMessage("x<BR>"), "<font color=\"#808080\">x<BR><br></font>");
}

TEST(TopicMessages, TextTableIsCompleteAndFollowsTheEnumeration)
{
    // The table is indexed by the enumeration, so entry i must carry id i. No text may be empty,
    // and the inner loop checks each resource id against every earlier one.
    const TopicTextEntry* t = topicTextTable();
    for (std::size_t i = 0; i < kTopicTextCount; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(t[i].id), i);
        EXPECT_NE(std::string(t[i].text), "");
        for (std::size_t j = 0; j < i; ++j) EXPECT_STRNE(t[i].resourceId, t[j].resourceId);
    }
    EXPECT_EQ(topicText(TopicText::ZbNh4AboveTkn), kNh4Tkn);
}

TEST(TopicMessages, QuietRecordGivesOnlyItsStopAndTheClarifierValueLine)
{
    TData d = quietRecord();
    // Only two lines come out: the design case's stop and the TE value line, which is written even
    // when both sludge values are zero.
    Lines all = run(d, "*");
    EXPECT_EQ(all, (Lines{red(kQuietStop), grey(teValues(" 0.00", " 0.00"))}));
}

TEST(TopicMessages, PartsOutsideTheScopeSayNothing)
{
    // A new calculation with the built-in defaults: nothing in scope, so no
    // message speaks of results (no acid capacity, no bottom sludge).
    TDataModul m;
    ASSERT_TRUE(m.InitData({}));
    TData d = m.Data;
    // Asserting that none of the three scope bits is set shows the empty result comes from the
    // scope, not from values that happen to be good.
    ASSERT_EQ(d.F.Modus & (ModusBits::NK | ModusBits::BB | ModusBits::BL), 0);
    CalculateAll(d);
    EXPECT_EQ(run(d, "*"), Lines{});
    // Each part speaks of its own results only.
    TData q = quietRecord();
    q.L[0].SKSan = 1;  // acid capacity too low
    q.E.FrD = 2;       // Froude number too high
    struct Scope {
        std::uint8_t modus;
        Lines expected;
    };
    // With scope 0 even the stop line vanishes. BB brings the stop and the acid capacity of 1,
    // below 1.5, and BL only the stop, since the SOTR values are equal at zero. NK brings the TE
    // value line and the Froude number of 2, above 1, but no stop.
    const Scope scopes[] = {
        {0, {}},
        {ModusBits::BB, {red(kQuietStop), red(kPH)}},
        {ModusBits::BL, {red(kQuietStop)}},
        {ModusBits::NK, {grey(teValues(" 0.00", " 0.00")), red(kFroude)}},
    };
    for (const Scope& sc : scopes) {
        // q is reused for every scope, so only Modus differs between iterations.
        q.F.Modus = sc.modus;
        EXPECT_EQ(run(q, "*"), sc.expected) << int(sc.modus);
    }
}

// Each topic at its limits: just below, at and just above.
TEST(TopicMessages, ThresholdsPerTopic)
{
    // set changes a fresh quietRecord, key and k select what CheckTopic checks, and expected is
    // the complete list of lines in order.
    struct Case {
        const char* name;
        const char* key;
        int k;
        std::function<void(TData&)> set;
        Lines expected;
    };
    // In these helpers a field with a leading underscore takes the limit or target, and the plain
    // field the value compared with it.
    const auto ast = [](TData& d) { d.F.RZ = RZBits::GoalStabilisation; };
    // Without the DN bit, or with the Simultan process instead of Vorgeschaltet, the NV target
    // checks stay quiet, as the "NV no DN" and "other process" cases show.
    const auto dn = [](TData& d, int k, double target, double an) {
        d.F.RZ = RZBits::GoalNitrification | RZBits::DN;
        d.L[k].DV = DVBits::Vorgeschaltet;
        d.L[k]._SNO3an = target;
        d.L[k].SNO3an = an;
    };
    // An x of 1.39 is too low, 1.4 low and 1.6 quiet. HNB equals _HNB here; the depth warns at
    // 2.99 but not at 2.997. The inlet warns when _dEB exceeds dEB by 0.06.
    const auto funnel = [](TData& d, double x) {
        d.N.NT = ClarifierType::Trichterbecken;
        d.N.dNB = 20;  // wider than its inlet structure and its hopper
        d.N.HNB = 3;
        d.N._HNB = 3;
        d.N.xNB = x;
    };
    // Non-zero ANB and QNB let the topic write its value line, and a QNB of 0 silences it. At its
    // limit of 1.6 or 500 a value counts as kept, up to 1 % above it gets no verdict, and beyond 1
    // % it is exceeded. qSV is judged as the whole number shown: 505.4, shown as 505, is silent,
    // while 505.5, shown as 506, exceeds. A qSV of 0 gets no verdict.
    const auto anb = [](TData& d, double qA, double qSV) {
        d.N.ANB = 1000;
        d.N.QNB = 100;
        d.N.qA = qA;
        d.N._qA = 1.6;
        d.N.qSV = qSV;
        d.N._qSV = 500;
    };
    // These heights, diameters and limits keep every HNB check quiet. Above 1.01 of either limit
    // (505.1 against 505, 1.6161 against 1.616) the limits-lowered message appears. With both
    // below 0.9 (1.43 and 449) the raisable one appears, though a qA of exactly 0.9 of its limit
    // or of zero gives nothing. The inlet passes until _dEB exceeds dEB by more than 0.05, and
    // with dEB at zero an _dEB of 1 still warns. A rectangular basin is not checked, and H4 is
    // moved around 1.505 for the depth limit.
    const auto round = [](TData& d, double qA, double qSV) {
        d.N.NT = ClarifierType::Rundbecken;
        d.N.HNB = 4;
        d.N.H23 = 2;
        d.N.H4 = 1.5;
        d.N.qA = qA;
        d.N._qA = 1.6;
        d.N.qSV = qSV;
        d.N._qSV = 500;
        d.N.dNB = 30;
        d.N.dEB = 5;
        d.E._dEB = 5;
    };
    // 1000, 1.6 and 500 as the value line shows them.
    const std::string anbLine = anbValues(" 1000", " 1.60", "  500");

    // RZ warns only above 12000: 12000.5 does, 12000 does not. ZB reads load case k, so values
    // placed in case 2 go unseen with k 0. The COD basis bit needs a non-zero CCSBzb, and the
    // three ZB lines come in the order SCSB, CCSB, NH4. T accepts 8 to 20 inclusive. T1 and T2
    // read cases 1 and 2 whatever k is, against the design case's 12 degrees.
    const Case cases[] = {
        // RZ: size class of aerobic stabilisation.
        {"RZ at 12000", "RZ", 0, [&](TData& d) { ast(d); d.F.BDCCSBZ = 12000; }, {}},
        {"RZ above", "RZ", 0, [&](TData& d) { ast(d); d.F.BDCCSBZ = 12000.5; }, {blue(kAstSize)}},
        {"RZ without AST", "RZ", 0, [](TData& d) { d.F.RZ = RZBits::GoalNitrification; d.F.BDCCSBZ = 50000; }, {}},
        // VE.
        {"VE VK with AST", "VE", 0, [&](TData& d) { ast(d); d.F.VE = VEBits::VK; }, {blue(kVkAst)}},
        {"VE VK without AST", "VE", 0, [](TData& d) { d.F.RZ = 3; d.F.VE = VEBits::VK; }, {}},
        // ZB, of the load case.
        {"ZB SCSB = CCSB", "ZB", 2, [](TData& d) { d.L[2].SCSBzb = d.L[2].CCSBzb = 240; }, {}},
        {"ZB SCSB above", "ZB", 2, [](TData& d) { d.L[2].CCSBzb = 240; d.L[2].SCSBzb = 240.01; }, {red(kScsb)}},
        {"ZB other case", "ZB", 0, [](TData& d) { d.L[2].SCSBzb = 1; }, {}},
        {"ZB COD basis", "ZB", 0, [](TData& d) { d.F.Modus = ModusBits::CB; }, {red(kCcsbReq)}},
        {"ZB COD basis given", "ZB", 0, [](TData& d) { d.F.Modus = ModusBits::CB; d.L[0].CCSBzb = 1; }, {}},
        {"ZB NH4 = TKN", "ZB", 0, [](TData& d) { d.L[0].SNH4zb = d.L[0].CTKNzb = 35; }, {}},
        {"ZB NH4 above", "ZB", 0, [](TData& d) { d.L[0].CTKNzb = 35; d.L[0].SNH4zb = 35.01; }, {red(kNh4Tkn)}},
        {"ZB all three", "ZB", 0, [](TData& d) { d.F.Modus = ModusBits::CB; d.L[0].SCSBzb = 1; d.L[0].SNH4zb = 1; },
         {red(kScsb), red(kCcsbReq), red(kNh4Tkn)}},
        // T of the load case, T1, T2.
        {"T 7.99", "T", 3, [](TData& d) { d.L[3].T = 7.99; }, {red(kTRange)}},
        {"T 8", "T", 3, [](TData& d) { d.L[3].T = 8; }, {}},
        {"T 20", "T", 3, [](TData& d) { d.L[3].T = 20; }, {}},
        {"T 20.01", "T", 3, [](TData& d) { d.L[3].T = 20.01; }, {red(kTRange)}},
        {"T1 equal", "T1", 4, [](TData& d) { d.L[1].T = 12; }, {}},
        {"T1 above", "T1", 4, [](TData& d) { d.L[1].T = 12.01; }, {red(kT1)}},
        {"T2 equal", "T2", 0, [](TData& d) { d.L[2].T = 12; }, {}},
        {"T2 below", "T2", 0, [](TData& d) { d.L[2].T = 11.99; }, {red(kT2)}},
        // NV, a decision list.
        {"NV nitrogen shortage", "NV", 0, [](TData& d) { d.L[0].Status = StatusBits::NMangel; }, {red(kNMangel)}},
        {"NV no DN", "NV", 0, [](TData& d) { d.F.RZ = 3; d.L[0].DV = 1; d.L[0]._SNO3an = 10; d.L[0].SNO3an = 30; }, {}},
        {"NV target 1 aborts", "NV", 0, [&](TData& d) { dn(d, 0, 1, 30); }, {red(kNO3Abort)}},
        {"NV target 1.01 in band", "NV", 0, [&](TData& d) { dn(d, 0, 1.01, 1.01); }, {}},
        {"NV target 1 other process", "NV", 0, [&](TData& d) { dn(d, 0, 1, 1); d.L[0].DV = DVBits::Simultan; }, {}},
        {"NV at 1.1", "NV", 0, [&](TData& d) { dn(d, 0, 10, 1.1 * 10); }, {}},
        {"NV at 0.9", "NV", 0, [&](TData& d) { dn(d, 0, 10, 0.9 * 10); }, {}},
        {"NV below 0.9", "NV", 0, [&](TData& d) { dn(d, 0, 10, 8.99); }, {blue(kPotential), grey(kVdVDown)}},
        {"NV above, capacity, VdV < max", "NV", 5,
         [&](TData& d) { dn(d, 5, 10, 11.01); d.L[5].SNO3d0 = 40; d.L[5].SNO3dmax = 29.99; d.L[5].VdV = 0.3;
                         // NV is quiet from 0.9 to 1.1 times the target, 9 to 11 for a target of
                         // 10, and 8.99 reports surplus potential. A target of 1 aborts the
                         // pre-denitrification, while 1.01 does not. Above the band, an SNO3dmax
                         // below 30 with SNO3d0 at 40 takes the capacity branch. There, a VdV
                         // under VdVmax suggests a larger volume.
                         d.L[5].VdVmax = 0.31; },
         {blue(kNO3High), grey(kVdVUp)}},
        {"NV above, capacity, VdV at max, EC", "NV", 0,
         [&](TData& d) { dn(d, 0, 10, 11.01); d.L[0].DV |= DVBits::EC; d.L[0].SNO3d0 = 40; d.L[0].SNO3dmax = 29;
                         // With VdV at its maximum, the EC bit and an RF below _RF lead to the
                         // recirculation measure.
                         d.L[0].VdV = d.L[0].VdVmax = 0.3; d.L[0].RF = 2; d.L[0]._RF = 3; },
         {blue(kNO3High), grey(kRecirc)}},
        {"NV above, capacity, VdV at max, no EC", "NV", 0,
         [&](TData& d) { dn(d, 0, 10, 11.01); d.L[0].SNO3d0 = 40; d.L[0].SNO3dmax = 29;
                         // The same state without EC adds no measure line after the nitrate
                         // message.
                         d.L[0].VdV = d.L[0].VdVmax = 0.3; d.L[0].RF = 2; d.L[0]._RF = 3; },
         {blue(kNO3High)}},
        {"NV above, nitrate limit, RF low", "NV", 0,
         [&](TData& d) { dn(d, 0, 10, 11.01); d.L[0].SNO3d0 = 40; d.L[0].SNO3dmax = 30; d.L[0].RF = 2;
                         // An SNO3dmax of 30 takes the nitrate-limit branch, where an RF below _RF
                         // asks for more recirculation.
                         d.L[0]._RF = 3; },
         {blue(kNO3High), grey(kRecirc)}},
        {"NV above, nitrate limit, RF enough", "NV", 0,
         [&](TData& d) { dn(d, 0, 10, 11.01); d.L[0].SNO3d0 = 40; d.L[0].SNO3dmax = 30; d.L[0].RF = 3;
                         // In the same branch, an RF equal to _RF asks for an external carbon dose
                         // instead.
                         d.L[0]._RF = 3; },
         {blue(kNO3High), grey(kExtC)}},
        // RF of the load case.
        {"RF 5", "RF", 1, [](TData& d) { d.L[1]._RF = 5; }, {}},
        {"RF 5.01", "RF", 1, [](TData& d) { d.L[1]._RF = 5.01; }, {blue(kRF)}},
        // PV.
        {"PV shortage only", "PV", 0,
         [](TData& d) { d.L[0].Status = StatusBits::PMangel; d.F.VE = VEBits::MB; d.L[0].QT = 100; }, {red(kPMangel)}},
        {"PV mixing tank at QT", "PV", 0, [](TData& d) { d.F.VE = VEBits::MB; d.F.VAB = d.L[0].QT = 100; }, {}},
        {"PV mixing tank below", "PV", 0, [](TData& d) { d.F.VE = VEBits::MB; d.F.VAB = 99.9; d.L[0].QT = 100; },
         {red(kMB)}},
        {"PV phosphate at target", "PV", 0, [](TData& d) { d.F.RZ = RZBits::FS; d.L[0].SPO4an = d.L[0]._SPO4an = 1; },
         {}},
        {"PV phosphate above", "PV", 0,
         [](TData& d) { d.F.RZ = RZBits::FS; d.L[0].SPO4an = 1.01; d.L[0]._SPO4an = 1; }, {blue(kPO4)}},
        {"PV phosphate above without FS", "PV", 0, [](TData& d) { d.L[0].SPO4an = 1.01; d.L[0]._SPO4an = 1; }, {}},
        // TTS, carbon removal: design case only.
        {"TTS goal 1 at 0.99", "TTS", 0, [](TData& d) { d.F.RZ = 1; d.F._TTS = 5; d.L[0].TTS = 0.99 * 5; }, {}},
        {"TTS goal 1 below", "TTS", 0,
         [](TData& d) { d.F.RZ = 1; d.F._TTS = 5; d.L[0].TTS = 4.94; d.L[0].TSBB = 3; d.N._TSZN = 3; },
         {red(kAge), grey(kS1)}},
        {"TTS goal 1 below, solids can rise", "TTS", 0,
         [](TData& d) { d.F.RZ = 1; d.F._TTS = 5; d.L[0].TTS = 4.94; d.L[0].TSBB = 2.99; d.N._TSZN = 3; },
         {red(kAge), grey(kS1), grey(kS2)}},
        {"TTS goal 1 in case 2", "TTS", 2, [](TData& d) { d.F.RZ = 1; d.F._TTS = 5; d.L[0].TTS = d.L[2].TTS = 1; }, {}},
        // TTS, nitrification: process factor, 1.195 fixed in case 1.
        {"TTS goal 3 case 1 at 1.195", "TTS", 1, [](TData& d) { d.F.RZ = 3; d.F._PF = 3; d.L[1].PF = 1.195; }, {}},
        {"TTS goal 3 case 1 below", "TTS", 1,
         [](TData& d) { d.F.RZ = 3; d.F._PF = 1; d.L[1].PF = 1.194; d.L[1].TSBB = 3; d.L[0].TSBB = 3; },
         {red(kPF), grey(kS1)}},
        {"TTS goal 3 case 1, all measures", "TTS", 1,
         [](TData& d) { d.F.RZ = 3 | RZBits::DN; d.F.VE = VEBits::MB; d.L[1].PF = 1; d.L[1].VdV = 0.3;
                        // In PV, a phosphorus shortage suppresses the mixing-tank check, which
                        // otherwise warns when VAB is below QT; the phosphate check needs the FS
                        // bit. TTS for goal 1 checks only the design case and warns below 0.99 of
                        // _TTS, so 4.94 falls under 4.95. For goal 3, case 1 compares PF with a
                        // fixed 1.195 instead of _PF. Here every measure shows: S1 always in TTS,
                        // S3 for a VdV above zero, S2 as case 1's solids of 2.9 lie below the
                        // design case's 3, and S4 for the mixing tank with a DV lacking RM.
                        d.L[1].TSBB = 2.9; d.L[0].TSBB = 3; d.L[1].DV = 1; },
         {red(kPF), grey(kS1), grey(kS3), grey(kS2), grey(kS4)}},
        {"TTS goal 3 case 1, RM set", "TTS", 1,
         [](TData& d) { d.F.RZ = 3; d.F.VE = VEBits::MB; d.L[1].PF = 1; d.L[1].DV = 1 | DVBits::RM; },
         {red(kPF), grey(kS1)}},
        {"TTS goal 3 case 0 at _PF - 0.1", "TTS", 0, [](TData& d) { d.F.RZ = 3; d.F._PF = 2; d.L[0].PF = 2 - 0.1; },
         {}},
        {"TTS goal 3 case 0 below", "TTS", 0,
         [](TData& d) { d.F.RZ = 3; d.F._PF = 2; d.L[0].PF = 1.89; d.L[0].TSBB = 3; d.N._TSZN = 3.5; },
         {red(kPF), grey(kS1), grey(kS2)}},
        {"TTS goal 3 case 4 uses _PF", "TTS", 4, [](TData& d) { d.F.RZ = 3; d.F._PF = 1.2; d.L[4].PF = 1.15; }, {}},
        // TTS, stabilisation: every case, solids against the design case.
        {"TTS goal 7 case 3 below", "TTS", 3,
         [](TData& d) { d.F.RZ = 7; d.F._TTS = 25; d.L[3].TTS = 24.7; d.L[3].TSBB = 3.9; d.L[0].TSBB = 4;
                        // Goal 3 in case 0 warns below _PF minus 0.1 (1.9 quiet, 1.89 warns) and
                        // adds S2 when TSBB is below _TSZN. Case 4 uses the same margin, so 1.15
                        // against 1.2 stays quiet. For goal 7 every case counts, and S2 compares
                        // the case's solids of 3.9 with the design case's 4, not with _TSZN.
                        d.N._TSZN = 1; },
         {red(kAge), grey(kS1), grey(kS2)}},
        {"TTS goal 7 case 3 at 0.99", "TTS", 3, [](TData& d) { d.F.RZ = 7; d.F._TTS = 25; d.L[3].TTS = 0.99 * 25; },
         {}},
        {"TTS goal 2 checks nothing", "TTS", 0, [](TData& d) { d.F.RZ = 2; d.F._TTS = 25; d.F._PF = 9; }, {}},
        // PF, nitrification only.
        {"PF at _PF - 0.01", "PF", 0, [](TData& d) { d.F.RZ = 3; d.F._PF = 1.5; d.L[0].PF = 1.5 - 0.01; }, {}},
        {"PF below, solids enough", "PF", 0,
         [](TData& d) { d.F.RZ = 3; d.F._PF = 1.5; d.L[0].PF = 1.48; d.L[0].TSBB = 3.5; d.N._TSZN = 3.5; },
         {red(kPF), grey(kS1)}},
        {"PF below, VdV, solids low", "PF", 6,
         [](TData& d) { d.F.RZ = 3; d.F._PF = 1.5; d.L[6].PF = 1.48; d.L[6].VdV = 0.2; d.L[6].TSBB = 3;
                        // PF checks goal 3 only and warns below _PF minus 0.01, which is 1.49 for
                        // 1.5. Unlike TTS, it offers S1 only while VdV is zero and S3 instead once
                        // VdV is set. S2 follows when TSBB is below _TSZN, 3 against 3.5, but not
                        // when both are 3.5.
                        d.N._TSZN = 3.5; },
         {red(kPF), grey(kS3), grey(kS2)}},
        {"PF goal 7", "PF", 0, [](TData& d) { d.F.RZ = 7; d.F._PF = 1.5; }, {}},
        // PH: design case always, cases 1 to 3 when active, once.
        {"PH design at 1.5", "PH", 4, [](TData& d) { d.L[0].SKSan = 1.5; }, {}},
        {"PH design below", "PH", 4, [](TData& d) { d.L[0].SKSan = 1.49; }, {red(kPH)}},
        {"PH inactive case 2", "PH", 0,
         [](TData& d) { for (auto& l : d.L) l.SKSan = 1.6; d.L[2].SKSan = 1.2; }, {}},
        {"PH active cases 2 and 3 once", "PH", 0,
         [](TData& d) { for (auto& l : d.L) l.SKSan = 1.6; d.L[2].SKSan = d.L[3].SKSan = 1.2;
                        // PH checks the design case whatever k is, and 1.5 is accepted. Cases 2
                        // and 3 count only with the Aktiv flag and give a single line together,
                        // while case 4 is not checked even when active.
                        d.L[2].Flags = d.L[3].Flags = FlagsBits::Aktiv; },
         {red(kPH)}},
        {"PH active case 4 not checked", "PH", 0,
         [](TData& d) { d.L[4].SKSan = 0; d.L[4].Flags = FlagsBits::Aktiv; }, {}},
        // TE.
        {"TE TSZN at 0.9", "TE", 0, [](TData& d) { d.N._TSZN = 4; d.N.TSZN = 0.9 * 4; },
         {grey(teValues(" 0.00", " 0.00"))}},
        {"TE TSZN below", "TE", 0, [](TData& d) { d.N._TSZN = 4; d.N.TSZN = 3.59; },
         {grey(teValues(" 0.00", " 0.00")), blue(kTEThick)}},
        {"TE TSZN zero", "TE", 0, [](TData& d) { d.N._TSZN = 4; }, {grey(teValues(" 0.00", " 0.00"))}},
        // ANB.
        {"ANB not calculated", "ANB", 0, [&](TData& d) { anb(d, 1, 400); d.N.QNB = 0; }, {}},
        {"ANB both kept", "ANB", 0, [&](TData& d) { anb(d, 1.6, 500); },
         {grey(anbLine), green(qsvKept("  500")), green(qaKept(" 1.60"))}},
        {"ANB qSV 1.005, qA 1.005", "ANB", 0, [&](TData& d) { anb(d, 1.005 * 1.6, 502.5); },
         {grey(anbValues(" 1000", " 1.61", "  503"))}},
        {"ANB qSV 505 (whole at the limit)", "ANB", 0, [&](TData& d) { anb(d, 1, 505.4); },
         {grey(anbValues(" 1000", " 1.00", "  505")), green(qaKept(" 1.60"))}},
        {"ANB qSV whole above", "ANB", 0, [&](TData& d) { anb(d, 1, 505.5); },
         {grey(anbValues(" 1000", " 1.00", "  506")), red(qsvOver("  500")), green(qaKept(" 1.60"))}},
        {"ANB qA above 1.01", "ANB", 0, [&](TData& d) { anb(d, 1.62, 0); },
         {grey(anbValues(" 1000", " 1.62", "    0")), red(qaOver(" 1.60"))}},
        // HNB, funnel basin.
        {"HNB funnel 1.39", "HNB", 0, [&](TData& d) { funnel(d, 1.39); }, {red(kSlopeTooLow)}},
        {"HNB funnel 1.4", "HNB", 0, [&](TData& d) { funnel(d, 1.4); }, {red(kSlopeLow)}},
        {"HNB funnel 1.6", "HNB", 0, [&](TData& d) { funnel(d, 1.6); }, {}},
        {"HNB funnel shallow", "HNB", 0, [&](TData& d) { funnel(d, 1.7); d.N.HNB = 2.99; }, {red(kFunnelDepth)}},
        {"HNB funnel at 0.999", "HNB", 0, [&](TData& d) { funnel(d, 1.7); d.N.HNB = 0.999 * 3; }, {}},
        {"HNB funnel inlet too small", "HNB", 0,
         [&](TData& d) { funnel(d, 1.7); d.N.dEB = 4; d.E._dEB = 4.06; }, {red(kInlet)}},
        // HNB, other basins.
        {"HNB round quiet", "HNB", 0, [&](TData& d) { round(d, 1.5, 480); }, {}},
        {"HNB depth at the limit", "HNB", 0, [&](TData& d) { round(d, 1.5, 480); d.N.H4 = 1.504; }, {}},
        {"HNB depth limiting", "HNB", 0, [&](TData& d) { round(d, 1.5, 480); d.N.H4 = 1.506; }, {red(kDepthLimit)}},
        {"HNB qSV above 1.01", "HNB", 0, [&](TData& d) { round(d, 1.5, 505.1); }, {red(kLimitsLowered)}},
        {"HNB qA above 1.01", "HNB", 0, [&](TData& d) { round(d, 1.6161, 480); }, {red(kLimitsLowered)}},
        {"HNB qA at 1.01", "HNB", 0, [&](TData& d) { round(d, 1.01 * 1.6, 480); }, {}},
        {"HNB both below 0.9", "HNB", 0, [&](TData& d) { round(d, 1.43, 449); }, {blue(kLimitsRaisable)}},
        {"HNB qA at 0.9", "HNB", 0, [&](TData& d) { round(d, 0.9 * 1.6, 449); }, {}},
        {"HNB qA zero", "HNB", 0, [&](TData& d) { round(d, 0, 449); }, {}},
        {"HNB inlet at +0.05", "HNB", 0, [&](TData& d) { round(d, 1.5, 480); d.E._dEB = 5 + 0.05; }, {}},
        {"HNB inlet above", "HNB", 0, [&](TData& d) { round(d, 1.5, 480); d.E._dEB = 5.06; }, {red(kInlet)}},
        {"HNB inlet, not calculated", "HNB", 0,
         [&](TData& d) { d.N.NT = ClarifierType::Rundbecken; d.E._dEB = 1; }, {red(kInlet)}},
        {"HNB rectangular inlet unchecked", "HNB", 0,
         [&](TData& d) { round(d, 1.5, 480); d.N.NT = ClarifierType::Rechteckbecken; d.E._dEB = 9; }, {}},
        // ENB, SOTR.
        {"ENB at 1", "ENB", 0, [](TData& d) { d.E.FrD = 1; }, {}},
        {"ENB above", "ENB", 0, [](TData& d) { d.E.FrD = 1.01; }, {red(kFroude)}},
        {"SOTR equal", "SOTR", 0, [](TData& d) { d.A._SOTRmin = d.A.SOTRmin = 5; }, {}},
        {"SOTR below", "SOTR", 0, [](TData& d) { d.A._SOTRmin = 4.99; d.A.SOTRmin = 5; }, {blue(kSotr)}},
    };
    for (const Case& c : cases) {
        // Each case starts from its own quietRecord, so no setting carries over, and the case name
        // labels a failing comparison.
        TData d = quietRecord();
        c.set(d);
        EXPECT_EQ(run(d, c.key, c.k), c.expected) << c.name;
    }
}

TEST(TopicMessages, KeysAreCapitalisedButNotTrimmed)
{
    TData d = quietRecord();
    d.F.RZ = RZBits::GoalStabilisation;
    // Goal stabilisation at 20000, above the 12000 limit, gives exactly one RZ line to compare the
    // other spellings with.
    d.F.BDCCSBZ = 20000;
    const Lines rz = run(d, "RZ");
    ASSERT_EQ(rz.size(), 1u);
    EXPECT_EQ(run(d, "rz"), rz);
    EXPECT_EQ(run(d, "Rz"), rz);
    // Blanks before or after a key make it unknown. OV, SF, QSR and LF produce nothing although
    // they appear in the message page's groups, just like an empty key or a doubled star.
    for (const char* key : {" RZ", "RZ ", "OV", "SF", "QSR", "LF", "XYZ", "", "**"}) {
        Lines out;
        EXPECT_FALSE(CheckTopic(key, d, 0, NumberFormat::c(), out)) << key;
        EXPECT_TRUE(out.empty()) << key;
    }
}

TEST(TopicMessages, StarRunsEveryTopicInOrder)
{
    // A record on which every topic speaks.
    TData d = quietRecord();
    d.F.RZ = static_cast<std::uint8_t>(RZBits::GoalStabilisation | RZBits::DN | RZBits::FS);
    d.F.BDCCSBZ = 15000;
    d.F.VE = VEBits::VK | VEBits::MB;
    d.F.VAB = 10;
    d.F._TTS = 25;
    // Most values go into load case 2, which the check runs with. The design case supplies the
    // solids of 4 and the acid capacity of 1 that the checks compare against.
    TLData& l = d.L[2];
    // 21 degrees in case 2 breaks the 8 to 20 range, and case 1's 13 exceeds the design case's 12.
    // Nitrate at 5 lies below the band of 9 to 11 for a target of 10, and an RF of 6 exceeds 5. A
    // VAB of 10 under a QT of 100 makes the mixing tank too small. A TTS of 20 under 24.75, with
    // solids of 3 under 4, gives S1 and S2.
    l.T = 21;
    d.L[1].T = 13;
    l.SCSBzb = 1;
    l.SNH4zb = 1;
    l.DV = DVBits::Vorgeschaltet;
    l._SNO3an = 10;
    l.SNO3an = 5;
    l._RF = 6;
    l.QT = 100;
    l.SPO4an = 2;
    l._SPO4an = 1;
    l.TTS = 20;
    l.TSBB = 3;
    d.L[0].TSBB = 4;
    d.L[0].SKSan = 1;
    // These show as " 9.88" and " 6.90". TSZN 3 is below 0.9 of 4, and qA 2 exceeds 1.01 of 1.6
    // while qSV 400 keeps 500. H4 of 1 and a dEB of 4 against 5 trip the depth and inlet checks.
    d.N.TSBS = 9.876;
    d.N.TSRS = 6.9;
    d.N.TSZN = 3;
    d.N._TSZN = 4;
    d.N.ANB = 1234.4;
    d.N.QNB = 500;
    d.N.qA = 2;
    d.N._qA = 1.6;
    d.N.qSV = 400;
    d.N._qSV = 500;
    d.N.NT = ClarifierType::Rundbecken;
    d.N.HNB = 3;
    d.N.H23 = 2;
    d.N.H4 = 1;
    d.N.dNB = 30;
    d.N.dEB = 4;
    d.E._dEB = 5;
    d.E.FrD = 1.3;
    d.A._SOTRmin = 1;
    d.A.SOTRmin = 2;

    const Lines expected = {
        red(kQuietStop),
        blue(kAstSize),
        blue(kVkAst),
        red(kScsb),
        red(kNh4Tkn),
        red(kTRange),
        red(kT1),
        blue(kPotential),
        grey(kVdVDown),
        blue(kRF),
        red(kMB),
        blue(kPO4),
        red(kAge),
        grey(kS1),
        grey(kS2),
        red(kPH),
        grey(teValues(" 9.88", " 6.90")),
        blue(kTEThick),
        grey(anbValues(" 1234", " 2.00", "  400")),
        green(qsvKept("  500")),
        red(qaOver(" 1.60")),
        red(kDepthLimit),
        red(kLimitsLowered),
        red(kInlet),
        red(kFroude),
        blue(kSotr),
    };
    EXPECT_EQ(run(d, "*", 2), expected);

    // "*" is the keys one after another; the list is appended to, never cleared.
    Lines byKeys = {"kept"};
    std::string keys;
    // Each key gets a trailing ';', so the list ends in an empty piece, which adds nothing, as the
    // empty piece in "OV;SF;;LF" below also shows.
    for (const char* key : kTopicKeys) keys += std::string(key) + ";";
    EXPECT_TRUE(CheckTopics(keys, d, 2, NumberFormat::c(), byKeys));
    ASSERT_FALSE(byKeys.empty());
    EXPECT_EQ(byKeys.front(), "kept");
    EXPECT_EQ(Lines(byKeys.begin() + 1, byKeys.end()), expected);

    // The groups of the message page, split at ';' and run in order.
    Lines group;
    EXPECT_TRUE(CheckTopics("TE;ANB;HNB;QSR", d, 2, NumberFormat::c(), group));
    // Entries 16 to 23 are the TE, ANB and HNB lines; QSR adds none.
    EXPECT_EQ(group, Lines(expected.begin() + 16, expected.begin() + 24));
    Lines none;
    // Every piece is unknown or empty, so the call reports false.
    EXPECT_FALSE(CheckTopics("OV;SF;;LF", d, 2, NumberFormat::c(), none));
    EXPECT_TRUE(none.empty());
}

TEST(TopicMessages, NumbersUseTheDecimalSeparatorPassedIn)
{
    TData d = quietRecord();
    // The same clarifier values the calculated plant yields, so both tests compare the same
    // strings.
    d.N.TSBS = 12.5992105;
    d.N.TSRS = 8.819447349;
    d.N.ANB = 1996.482131;
    d.N.QNB = 2500;
    d.N.qA = 1.252202542;
    d.N._qA = 1.6;
    d.N.qSV = 438.2708897;
    d.N._qSV = 500;
    const NumberFormat de = NumberFormat::german();
    // In the German format 12.599 rounds to 12,60, filling all five places, and 8.819 to 8,82 with
    // a leading blank.
    EXPECT_EQ(run(d, "TE", 0, de), Lines{grey(teValues("12,60", " 8,82"))});
    EXPECT_EQ(run(d, "TE", 0, NumberFormat::c()), Lines{grey(teValues("12.60", " 8.82"))});
    EXPECT_EQ(run(d, "ANB", 0, de), (Lines{grey(anbValues(" 1996", " 1,25", "  438")), green(qsvKept("  500")),
                                           green(qaKept(" 1,60"))}));
    // Wider numbers are not cut; a negative zero shows as zero.
    d.N.TSBS = 123456.789;
    d.N.TSRS = -0.001;
    // 123456.79 exceeds five characters and is kept whole; -0.001 rounds to 0,00 and is written
    // without a sign.
    EXPECT_EQ(run(d, "TE", 0, de), Lines{grey(teValues("123456,79", " 0,00"))});
}

TEST(TopicMessages, DamagedValuesNeverShowAsNaN)
{
    TData d = quietRecord();
    d.N.TSBS = std::numeric_limits<double>::quiet_NaN();
    d.N.TSRS = std::numeric_limits<double>::infinity();
    // A value that is not calculated gives no line; one that overflowed
    // shows as "-".
    EXPECT_EQ(run(d, "TE"), Lines{});
    d.N.TSBS = 1;
    // The "-" is padded like a number to the field width of five.
    EXPECT_EQ(run(d, "TE"), Lines{grey(teValues(" 1.00", "    -"))});
    // NaN limits confirm nothing.
    d.N.ANB = 1000;
    d.N.QNB = 1;
    d.N.qA = 1;
    d.N._qA = std::numeric_limits<double>::quiet_NaN();
    d.N.qSV = 400;
    d.N._qSV = std::numeric_limits<double>::quiet_NaN();
    // With NaN limits neither kept nor exceeded is written for qA or qSV, only the value line.
    EXPECT_EQ(run(d, "ANB"), Lines{grey(anbValues(" 1000", " 1.00", "  400"))});
}

TEST(TopicMessages, LoadCaseOutsideTheSlotsAddsNothing)
{
    TData d = quietRecord();
    // The threshold cases use load cases up to 6; -1, 7 and 255 all give false and no lines.
    for (int k : {-1, 7, 255}) {
        Lines out;
        EXPECT_FALSE(CheckTopic("*", d, k, NumberFormat::c(), out)) << k;
        EXPECT_TRUE(out.empty());
    }
}

TEST(TopicMessages, FormatFillsFieldsInTurn)
{
    const NumberFormat de = NumberFormat::german();
    // Fields are filled left to right from the list: 3.14159 becomes " 3,14", 2.5 at no decimals "
    // 3", and %% a single %.
    EXPECT_EQ(formatTopicText("a=%5.2f b=%5.0f c=%%", {3.14159, 2.5}, de), "a= 3,14 b=    3 c=%");  // halves away from zero
    // A field left without a value stays in the text as written.
    EXPECT_EQ(formatTopicText("%5.2f and %5.2f", {1}, de), " 1,00 and %5.2f");
    // A % that starts no field is copied unchanged.
    EXPECT_EQ(formatTopicText("50% mehr", {}, de), "50% mehr");
}

namespace {

using velmora_test::ToolRun;

// Runs the command-line tool with the given argument string in the test's temporary directory.
ToolRun runTool(const std::string& args) { return velmora_test::runTool(args, testing::TempDir()); }

}  // namespace

TEST(TopicMessages, ToolPrintsTheLinesOfTheKeys)
{
    TData d = quietRecord();
    // Unlike the in-memory records of the other tests, this one carries kMagic before it is
    // written for the tool to read.
    d.Magic = kMagic;
    d.L[3].T = 25;
    d.N.TSBS = 12.5992105;
    d.N.TSRS = 8.819447349;
    const std::string file = testing::TempDir() + "/topic_tool.qde";
    std::string error;
    ASSERT_TRUE(keepMessage(writeRecordFile(file, d), error)) << error;

    // The arguments are the file, the keys (lower case accepted, separated by ';'), the load case
    // and --comma for the German separator. Each output line ends in a newline, and case 3's 25
    // degrees trip T.
    ToolRun r = runTool("messages \"" + file + "\" \"te;T\" 3 --comma");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, grey(teValues("12,60", " 8,82")) + "\n" + red(kTRange) + "\n");

    r = runTool("messages \"" + file + "\" T");  // case 0 is in range
    // Exit status 1 means the keys ran but produced no line.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // A load case of 7, missing keys and a missing file each give status 2, with an error text and
    // nothing on standard output.
    for (const std::string& bad : {"messages \"" + file + "\" T 7", "messages \"" + file + "\"",
                                   "messages \"" + file + ".missing\" T"}) {
        r = runTool(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err, "") << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

namespace {

// A plant of 100,000 PE with nitrification, pre-denitrification and
// simultaneous precipitation, and a round secondary clarifier of two basins,
// built on the built-in defaults and calculated.
TData calculatedPlant()
{
    // Load cases 0 and 1 get the same inflow and settings and differ only in temperature, 12
    // against 10 degrees. Only case 0 is flagged Aktiv here. CalculateAll then fills the computed
    // fields the checks read.
    TDataModul m;
    EXPECT_TRUE(m.InitData(""));
    TData d = m.Data;
    d.F.RZ = RZBits::GoalNitrification | RZBits::DN | RZBits::FS;
    d.F.VE = 0;
    d.F.FT = Precipitant::Fe3;
    d.F.CT = CarbonSource::None;
    d.F.BDCCSBZ = 12000;
    d.F.SNH4uew = 10;
    d.F.VBB = 20000;
    d.F.Modus = ModusBits::NK | ModusBits::BB | ModusBits::BL;
    for (int k : {0, 1}) {
        TLData& l = d.L[k];
        l.DV = DVBits::Vorgeschaltet;
        l.QD = 20000;
        l.QT = 1500;
        l.CCSBzb = 600;
        l.SCSBzb = 240;
        l.XTSzb = 350;
        l.CTKNzb = 55;
        l.SNH4zb = 35;
        l.SNO3zb = 0;
        l.CPzb = 9;
        l.SKSzb = 8;
        l.SCSBdos = 0;
        l._SNH4an = 1;
        l._SNO3an = 10;
        l.SorgNan = 2;
        l._SPO4an = 0.8;
        l.TSAB = 3.5;
        l.VdV = 0.3;
        l.fC = 1.15;
        l.fN = 1.9;
        l.fVBB = 1;
        l.fRx = 0.1;
        l.fZ = 0;
    }
    d.L[0].Flags = FlagsBits::Aktiv;
    d.L[0].T = 12;
    d.L[1].T = 10;
    d.N.NT = ClarifierType::Rundbecken;
    d.N.QNB = 2500;
    d.N.a = 2;
    d.N.ISV = 100;
    d.N.tE = 2;
    d.N.RV = 0.75;
    d.N.R2B = 0.7;
    d.N.HNB = 4.5;
    d.N.HEinl = 2.2;
    d.N.dNB = 36;
    d.N.dEB = 5;
    d.N.lSEB = 80;
    d.E.taEB = 60;
    d.E.Azd = 1;
    d.E.TEB = 12;
    d.E.hsEB = 0.5;
    CalculateAll(d);
    return d;
}

}  // namespace

TEST(TopicMessages, CalculatedPlant)
{
    const TData d = calculatedPlant();
    // The clarifier values the lines show.
    ASSERT_NEAR(d.N.TSBS, 12.5992105, 1e-6);
    ASSERT_NEAR(d.N.ANB, 1996.482131, 1e-5);
    ASSERT_NEAR(d.N.qSV, 438.2708897, 1e-6);
    ASSERT_NEAR(d.E.FrD, 1.278074616, 1e-8);

    // Design case: load cases 2 and 3 are active without inflow, so they are
    // not calculated (and have no acid capacity to check); the clarifier keeps
    // its limits with room to spare; the inlet slit is too low.
    const Lines stops = {
        red("Lastfall Max. Sauerstoffbedarf: Berechnung bei Schritt 11 (Schlammalter des vorhandenen Beckens) "
            "abgebrochen \u2013 kein Zulauf"),
        red("Lastfall Sonderlastfall Prozess: Berechnung bei Schritt 11 (Schlammalter des vorhandenen Beckens) "
            "abgebrochen \u2013 kein Zulauf"),
    };
    const Lines clarifier = {
        grey(teValues("12,60", " 8,82")),
        grey(anbValues(" 1996", " 1,25", "  438")),
        green(qsvKept("  500")),
        green(qaKept(" 1,60")),
        blue(kLimitsRaisable),
        red(kFroude),
    };
    // The design case gives the two stop lines first, then the clarifier lines.
    Lines expected0 = stops;
    expected0.insert(expected0.end(), clarifier.begin(), clarifier.end());
    EXPECT_EQ(run(d, "*", 0, NumberFormat::german()), expected0);

    // Lowest temperature: the denitrification capacity leaves far less
    // nitrate than the target, which needs a very high recirculation; the
    // process factor is below the design value.
    Lines expected1 = stops;
    // Case 1 puts NV, RF and PF lines between stops and clarifier. They report nitrate well below
    // target with a volume to reduce, a recirculation above 5, and the process factor with S3 and
    // S2.
    for (const std::string& line : {blue(kPotential), grey(kVdVDown), blue(kRF), red(kPF), grey(kS3), grey(kS2)})
        expected1.push_back(line);
    expected1.insert(expected1.end(), clarifier.begin(), clarifier.end());
    EXPECT_EQ(run(d, "*", 1, NumberFormat::german()), expected1);

    // The message page's groups in C notation.
    Lines groups;
    // Each group fails and leaves the list empty; since the list is only appended to, one check
    // after the third call covers all three.
    EXPECT_FALSE(CheckTopics("RZ;VE", d, 0, NumberFormat::c(), groups));
    EXPECT_FALSE(CheckTopics("ZB;T1;T2", d, 0, NumberFormat::c(), groups));
    EXPECT_FALSE(CheckTopics("TTS;SF;NV;PV;PH;OV", d, 0, NumberFormat::c(), groups));
    EXPECT_TRUE(groups.empty());
    // In C notation the same clarifier lines carry dots; the Froude line is absent because ENB is
    // not in the group.
    EXPECT_TRUE(CheckTopics("TE;ANB;HNB;QSR", d, 0, NumberFormat::c(), groups));
    EXPECT_EQ(groups, (Lines{grey(teValues("12.60", " 8.82")), grey(anbValues(" 1996", " 1.25", "  438")),
                             green(qsvKept("  500")), green(qaKept(" 1.60")), blue(kLimitsRaisable)}));
}

TEST(TopicMessages, CalculatedPlantWithSmallTank)
{
    // The same plant with a tank of 14,000 m3: the sludge age and with it the
    // process factor fall below what nitrification needs.
    TData d = calculatedPlant();
    d.F.VBB = 14000;
    CalculateAll(d);
    // Both process factors fall short: 1.037 in the design case and 0.835 in case 1.
    ASSERT_NEAR(d.L[0].PF, 1.03702851, 1e-8);
    ASSERT_NEAR(d.L[1].PF, 0.8350482311, 1e-8);
    EXPECT_EQ(run(d, "TTS;PF", 0), Lines{});  // one key "TTS;PF" is unknown
    Lines out;
    // Split at ';', TTS and then PF each give the process-factor message with their measures. TTS
    // puts S1 before S3 and S2, while PF drops S1 because VdV is set.
    EXPECT_TRUE(CheckTopics("TTS;PF", d, 0, NumberFormat::c(), out));
    EXPECT_EQ(out, (Lines{red(kPF), grey(kS1), grey(kS3), grey(kS2), red(kPF), grey(kS3), grey(kS2)}));
    out.clear();
    // Load case 1 compares its solids with the design case (equal here).
    EXPECT_TRUE(CheckTopics("TTS;PF", d, 1, NumberFormat::c(), out));
    // In case 1 TTS drops S2 because the solids equal the design case's, while PF keeps S2, which
    // it takes from the comparison with _TSZN.
    EXPECT_EQ(out, (Lines{red(kPF), grey(kS1), grey(kS3), red(kPF), grey(kS3), grey(kS2)}));
}
