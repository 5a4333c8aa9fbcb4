// qdetool calc: the command line recalculation of a calculation data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/calculation.h"
#include "tests/core/io_check.h"
#include "core/design_data.h"
#include "core/load_case_stop.h"
#include "tests/core/data_test_support.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ToolRun;

class QdetoolCalc : public velmora_test::ScratchTest {
protected:
    // Every argument string is passed after the calc command.
    ToolRun run(const std::string& args) { return velmora_test::runTool("calc " + args, dir); }
    std::string path(const char* name) const
    {
        // Quoted so that a scratch path containing spaces stays one argument on the tool's command
        // line.
        std::string quoted = "\"";
        quoted += (dir / name).string();
        quoted += '"';
        return quoted;
    }
};

TEST_F(QdetoolCalc, WritesTheCalculatedRecord)
{
    TData plant = testing::makePlant();
    std::string error;
    ASSERT_TRUE(keepMessage(writeRecordFile(dir / "in.qde", plant), error)) << error;
    ToolRun r = run(path("in.qde") + " " + path("out.qde"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    TData out;
    ASSERT_TRUE(keepMessage(readRecordFile(dir / "out.qde", out), error)) << error;
    TData expected = plant;
    // The expected record is computed in process by CalculateAll, so the tool must produce exactly
    // the bytes the library does.
    CalculateAll(expected);
    EXPECT_TRUE(sameBytes(out, expected));
    // The output file is exactly one record long, with nothing added.
    EXPECT_EQ(fs::file_size(dir / "out.qde"), kDataSize);
}

TEST_F(QdetoolCalc, NamesAStopAndShowsNotCalculatedResultsAsDash)
{
    TData plant = testing::makePlant();
    // No inflow in the mean-demand case stops it at step 11 with the reason kein Zulauf.
    plant.L[LoadCase::MittlSauerstoff].QD = 0;
    std::string error;
    ASSERT_TRUE(keepMessage(writeRecordFile(dir / "in.qde", plant), error)) << error;
    ToolRun r = run(path("in.qde") + " " + path("out.qde"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string stop = "Lastfall Mittl.Sauerstoffbedarf: Berechnung bei Schritt 11 (Schlammalter des "
                             "vorhandenen Beckens) abgebrochen \u2013 kein Zulauf";
    // The minimum-demand case reads the mean-demand case: it stops too.
    const std::string minimum = "Lastfall Min. Sauerstoffbedarf: Berechnung bei Schritt 19 (Minimaler "
                                "Sauerstoffbedarf) abgebrochen \u2013 Sauerstoffbedarf des Lastfalls "
                                "Mittl.Sauerstoffbedarf nicht berechnet";
    // Both stops go to standard error in load-case order, one line each, prefixed with qdetool:,
    // while the exit status is still 0.
    EXPECT_EQ(r.err, "qdetool: " + stop + "\nqdetool: " + minimum + "\n");

    // The views listing prints a result that was not calculated as - and never as nan, and an
    // empty Abbruch for a case that did not stop.
    r = velmora_test::runTool("views " + path("out.qde"), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\ndL.OVh#4=-\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ndL.Abbruch#4=" + stop + "\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ndL.Abbruch#3=\n"), std::string::npos);
    EXPECT_EQ(r.out.find("nan"), std::string::npos);

    r = velmora_test::runTool("messages " + path("out.qde") + " AB 0", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(stop), std::string::npos) << r.out;
}

TEST_F(QdetoolCalc, NamesAStopOfTheDesignCaseWhateverItsActiveFlag)
{
    // The design case is always calculated and always in use, as on the
    // message page.
    TData plant = testing::makePlant();
    // The cast is needed because ~ promotes the flag to int; only the Aktiv bit is cleared.
    plant.L[LoadCase::Bemessung].Flags &= static_cast<std::uint16_t>(~FlagsBits::Aktiv);
    plant.L[LoadCase::Bemessung].QD = 0;
    std::string error;
    ASSERT_TRUE(keepMessage(writeRecordFile(dir / "in.qde", plant), error)) << error;
    ToolRun r = run(path("in.qde") + " " + path("out.qde"));
    ASSERT_EQ(r.status, 0) << r.err;
    TData expected = plant;
    CalculateAll(expected);
    // The expected stop text comes from the library instead of being spelled out, so it follows
    // whichever step the design case stops at.
    const std::string stop = LoadCaseStopText(expected, LoadCase::Bemessung,
                                              LastLoadCaseRun(expected, LoadCase::Bemessung));
    ASSERT_FALSE(stop.empty());
    EXPECT_NE(r.err.find("qdetool: " + stop + "\n"), std::string::npos) << r.err;
}

TEST_F(QdetoolCalc, RefusesBadArgumentsAndFiles)
{
    {
        // short.qde is one byte long, while plant.txt has the full kDataSize, so its refusal does
        // not come from its length.
        std::ofstream(dir / "short.qde") << "x";
        std::ofstream(dir / "plant.txt") << std::string(kDataSize, '\1');
    }
    // No arguments, one argument, a missing input, a short input, the .txt input and three
    // arguments each have to fail.
    const std::string cases[] = {
        "",
        path("in.qde"),
        path("missing.qde") + " " + path("out.qde"),
        path("short.qde") + " " + path("out.qde"),
        path("plant.txt") + " " + path("out.qde"),
        path("a.qde") + " " + path("b.qde") + " " + path("c.qde"),
    };
    for (const std::string& args : cases) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find("qdetool: "), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        // out.qde is checked on every pass, so output left behind by any one case would make this
        // and every later case fail.
        EXPECT_FALSE(fs::exists(dir / "out.qde")) << args;
    }
}

// Asked for help, the tool lists every command on standard output and ends
// well; an unknown word is still refused.
TEST_F(QdetoolCalc, HelpPrintsTheUsage)
{
    for (const char* word : {"--help", "-h", "help"}) {
        ToolRun r = velmora_test::runTool(word, dir);
        EXPECT_EQ(r.status, 0) << word;
        EXPECT_TRUE(r.err.empty()) << word << ": " << r.err;
        // rfind with position 0 checks only that the output begins with usage:.
        EXPECT_EQ(r.out.rfind("usage:\n", 0), 0u) << r.out;
        for (const char* command : {"qdetool defaults ", "qdetool calc ", "qdetool render ", "qdetool plants "})
            EXPECT_NE(r.out.find(command), std::string::npos) << word << " lacks " << command;
    }
    // An unknown word gets status 2 and exactly one error line.
    ToolRun r = velmora_test::runTool("--hilfe", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "qdetool: unknown command --hilfe\n");
}

}  // namespace
}  // namespace velmora
