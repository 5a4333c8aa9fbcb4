// qdetool aerators and blowers: the catalogues as the program reads them,
// from the command line.
#include <gtest/gtest.h>

#include <string>

#include "a131/calc/blower_selection.h"
#include "core/table_store.h"
#include "tests/core/data_test_support.h"

namespace velmora {
namespace {

using velmora_test::ToolRun;

// The fixture writes no files; each test writes its own input into the scratch folder.
class QdetoolCatalogues : public velmora_test::ScratchTest {
protected:
    ToolRun run(const std::string& args) { return velmora_test::runTool(args, dir); }
    std::string path(const char* name) const { return velmora_test::shellQuote((dir / name).string()); }
};

TEST_F(QdetoolCatalogues, AeratorsPrintTheUnitFactorAndTheCurves)
{
    // Pipe of 1.5 m on 20 q^-0.2 and 4 q^0.4 (no mean point); a disc with one usable point.
    velmora_test::spit(dir / "a.csv",
                       "BEZ;BAUFORM;Lbel;qMIN;ssotrMIN;dpMIN;qMITTEL;ssotrMITTEL;dpMITTEL;qMAX;ssotrMAX;dpMAX\r"
                       "\"Rohr; 1\";\"Rohr\";1500;1;20;4;;;;32;10;16\r"
                       "\"Teller\";\"Teller\";;0;;;0;;;5;16;30\r");
    const ToolRun r = run("aerators " + path("a.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "0.BEZ=Rohr; 1\n0.BAUFORM=Rohr\n0.fBel=1.5\n0.d0=20\n0.d1=-0.2\n0.d2=0\n0.e0=4\n0.e1=0.4\n0.e2=0\n"
              "1.BEZ=Teller\n1.BAUFORM=Teller\n1.fBel=1\n1.d0=\n1.d1=\n1.d2=\n1.e0=\n1.e1=\n1.e2=\n");
}

// Sizes a type does not use (a disc's length and width, a pipe's width) load,
// 0 or empty; a size the unit factor is computed from stops the run, named
// with its line and field.  The supplied catalogue loads.
TEST_F(QdetoolCatalogues, AeratorsRefuseOnlyTheSizesTheUnitFactorNeeds)
{
    // The disc loads with Lbel and Bbel set to 0, and gets fBel 1. The pipe's Lbel of 750 gives
    // fBel 0.75.
    velmora_test::spit(dir / "a.csv",
                       "BEZ;BAUFORM;Lbel;Bbel;Dbel;qMIN;ssotrMIN;dpMIN;qMAX;ssotrMAX;dpMAX\r"
                       "\"Teller 230\";\"Teller\";0;0;230;1.5;19.5;30;7;15.6;48\r"
                       "\"Rohr 750\";\"Rohr\";750;0;;2;19;26;12;15.5;44\r");
    ToolRun r = run("aerators " + path("a.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0.BEZ=Teller 230\n0.BAUFORM=Teller\n0.fBel=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1.BEZ=Rohr 750\n1.BAUFORM=Rohr\n1.fBel=0.75\n"), std::string::npos) << r.out;

    velmora_test::spit(dir / "b.csv", "BEZ;BAUFORM;Lbel;Bbel;Dbel\r\"Test L0\";\"Rohr\";;;65\r");
    r = run("aerators " + path("b.csv"));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Zeile 2: Feld Lbel: Die Länge eines Belüfters fehlt; sie muss größer als 0 sein."),
              std::string::npos)
        << r.err;

    // The German template catalogue from the source tree must load as well.
    r = run("aerators " + velmora_test::shellQuote(std::string(VELMORA_SOURCE_DIR) + "/templates/DE/diffair.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1.BAUFORM=Teller\n1.fBel=1\n"), std::string::npos) << r.out;
}

TEST_F(QdetoolCatalogues, BlowersPrintTheDeliveryUnderTheIntakeConditions)
{
    // Converts the template CSV into comp1.dat, then loads that table here so the expected text is
    // built from the same rows the tool reads.
    const IoResult made = importCatalogueCsv(std::string(VELMORA_SOURCE_DIR) + "/templates/DE/comp1.csv",
                                             (dir / "comp1.dat").string());
    ASSERT_TRUE(made) << made.message;
    MemTable g;
    ASSERT_TRUE(loadBlowerCatalogue((dir / "comp1.dat").string(), g));
    // Two runs: default intake conditions with no options, then Ta 30, Pa 950, rF 80 and dP 600
    // given as options. A Ta of 20 is taken to mean the defaults.
    for (const IntakeConditions& c : {IntakeConditions{}, IntakeConditions{30, 950, 80, 600, 0}}) {
        const bool defaults = c.Ta == 20;
        const ToolRun r = run("blowers " + path("comp1.dat") +
                              (defaults ? std::string() : " --Ta 30 --Pa 950 --rF 80 --dP 600"));
        ASSERT_EQ(r.status, 0) << r.err;
        std::string expected;
        for (int row = 0; row < g.recordCount(); ++row) {
            char q[64];
            // The expected delivery is printed with %.9g, the same format the tool's output is
            // compared in.
            std::snprintf(q, sizeof q, "%.9g",
                          blowerDelivery(g.floatAt(row, g.fieldIndex("Q0")), g.floatAt(row, g.fieldIndex("Qv100")),
                                         g.floatAt(row, g.fieldIndex("nmax")), c));
            // The ID is the integer in column 0 of each row.
            expected += std::to_string(row) + ".ID=" + std::to_string(g.integerAt(row, 0)) + "\n";
            expected += std::to_string(row) + ".Q=" + q + "\n";
        }
        EXPECT_EQ(r.out, expected);
    }
}

TEST_F(QdetoolCatalogues, BadFilesExitWithOneLine)
{
    // The quote in the second line is never closed, so the CSV cannot be parsed.
    velmora_test::spit(dir / "bad.csv", "BEZ;qMIN\r\"offen;1\r");
    velmora_test::spit(dir / "bad.dat", "kein Katalog");
    // The cases are: a malformed CSV, a missing CSV, a .dat that is no catalogue, a Ta that is no
    // number, and aerators with no file.
    for (const std::string& args : {"aerators " + path("bad.csv"), "aerators " + path("missing.csv"),
                                    "blowers " + path("bad.dat"), "blowers " + path("comp1.dat") + " --Ta x",
                                    std::string("aerators")}) {
        SCOPED_TRACE(args);
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        ASSERT_FALSE(r.err.empty());
        // Every failure leaves standard output empty and gives exactly one error line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace
}  // namespace velmora
