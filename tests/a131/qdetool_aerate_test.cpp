// qdetool aerate: the aeration calculation of the oxygen and aeration pages
// from the command line, on a record and its selected blowers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/calculation.h"
#include "core/design_data.h"
#include "core/table_store.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/core/data_test_support.h"
#include "tests/core/golden_check.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ToolRun;

// Each test starts from three files in the scratch folder: the aeration sample record as in.qde,
// the golden selected blowers as its companion in.vda, and the blower catalogue as comp1.dat.
class QdetoolAerate : public velmora_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        std::string error;
        ASSERT_TRUE(writeRecordFile(dir / "in.qde", testing::makeAerationPlant())) << error;
        ASSERT_TRUE(saveSelectedBlowers((dir / "in.vda").string(), testing::makeGoldenBlowers())) << error;
        ASSERT_TRUE(saveTableFile((dir / "comp1.dat").string(), testing::makeBlowerCatalogue())) << error;
    }
    // Runs qdetool's aerate command with the scratch folder as working folder and returns its
    // status, standard output and standard error.
    ToolRun run(const std::string& args) { return velmora_test::runTool("aerate " + args, dir); }
    std::string path(const char* name) const { return velmora_test::shellQuote((dir / name).string()); }
    // Uses EXPECT rather than ASSERT, so a failed read still returns a default TData and the
    // caller's checks go on to report on it.
    TData readOut()
    {
        TData out;
        std::string error;
        EXPECT_TRUE(readRecordFile(dir / "out.qde", out)) << error;
        return out;
    }
    // The tool writes the blowers' operating points to out.vda, the companion of out.qde.
    MemTable readOutBlowers()
    {
        MemTable t;
        std::string error;
        EXPECT_TRUE(loadSelectedBlowers((dir / "out.vda").string(), t)) << error;
        return t;
    }
};

// The golden values of aeration_test.cpp, with the given catalogue and with
// the catalogue of the build (the same rows 104 and 202).
TEST_F(QdetoolAerate, GivesTheGoldenNumbers)
{
    // The first pass names comp1.dat; the second passes no --catalogue, so the tool falls back to
    // the build's catalogue. out.qde is removed first so that the second pass cannot read what the
    // first pass wrote.
    for (const std::string& catalogue : {" --catalogue " + path("comp1.dat"), std::string()}) {
        fs::remove(dir / "out.qde");
        ToolRun r = run(path("in.qde") + " " + path("out.qde") + catalogue);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        const TData out = readOut();
        GOLDEN(out.L[2]._SOTR, 278.89835288630127);
        GOLDEN(out.L[5].cs, 12.992912892904759);
        EXPECT_EQ(out.A.nBelMin, 568);
        GOLDEN(out.A.QLmin, 1337.854143156995);
        GOLDEN(out.A._QLmax, 3744.476536017806);
        GOLDEN(out.A.QLmax, 4829.820688218229);
        GOLDEN(out.A.dPmax, 514.1955770883446);
        GOLDEN(out.A.SOTRmax, 347.15802698453706);
        GOLDEN(out.A.Pk, 85.88632233957728);
        EXPECT_EQ(out.A.VCount, 3);
        const MemTable blowers = readOutBlowers();
        ASSERT_EQ(blowers.recordCount(), 3);
        GOLDEN(blowers.floatAt(2, blowers.fieldIndex("QLV")), 1615.8697742574702);
        GOLDEN(blowers.floatAt(0, blowers.fieldIndex("PkV")), 28.32193212507181);
    }
}

// With no in.vda there are no selected blowers. The blower results stay 0, but the aerator count
// is the same 568 as in the golden run.
TEST_F(QdetoolAerate, WithoutCompanionFileThereAreNoBlowers)
{
    fs::remove(dir / "in.vda");
    ToolRun r = run(path("in.qde") + " " + path("out.qde") + " --catalogue " + path("comp1.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    const TData out = readOut();
    EXPECT_EQ(out.A.QLmax, 0);
    EXPECT_EQ(out.A.Pk, 0);
    EXPECT_EQ(out.A.nBelMin, 568);
    EXPECT_EQ(readOutBlowers().recordCount(), 0);
}

// Blower 999 has no row in the catalogue. The tool still exits with 0 and names it on standard
// output, not in the error text.
TEST_F(QdetoolAerate, NotesGoToStandardOutput)
{
    std::string error;
    ASSERT_TRUE(saveSelectedBlowers((dir / "in.vda").string(),
                                    testing::makeSelectedBlowers({{104, 3300, 3300}, {999, 3000, 3000}})));
    ToolRun r = run(path("in.qde") + " " + path("out.qde") + " --catalogue " + path("comp1.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("999"), std::string::npos) << r.out;
    // Both are counted; the one not in the catalogue adds nothing.
    EXPECT_EQ(readOut().A.VCount, 2);
}

TEST_F(QdetoolAerate, StopWritesNoResults)
{
    TData plant = testing::makeAerationPlant();
    plant.A.Ta = -273.15;  // intake air at absolute zero: the blowers have no air density
    std::string error;
    ASSERT_TRUE(writeRecordFile(dir / "in.qde", plant)) << error;
    ToolRun r = run(path("in.qde") + " " + path("out.qde") + " --catalogue " + path("comp1.dat"));
    // A stop inside the calculation exits with 3, which tells it apart from the 2 given for
    // refused arguments or files.
    EXPECT_EQ(r.status, 3);
    // find(...) == 0 checks that the text starts with this prefix.
    EXPECT_EQ(r.err.find("qdetool: Belüftung: Berechnung bei Schritt 7.2"), 0u) << r.err;
    // The first newline being the last character means the error is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    // Nothing of the steps before the stop: every result is not calculated,
    // also the blowers' operating points read back from their file.
    const TData out = readOut();
    for (double v : {out.A.nBelMin, out.A._QLmax, out.A.QLmin, out.L[2]._SOTR, out.L[5].cs})
        EXPECT_FALSE(IsCalculated(v)) << v;
    const MemTable blowers = readOutBlowers();
    ASSERT_EQ(blowers.recordCount(), 3);
    // The blowers file is still written, but each operating point is NaN.
    for (int row = 0; row < 3; ++row)
        for (const char* f : {"QLV", "PkV"}) EXPECT_TRUE(std::isnan(blowers.floatAt(row, blowers.fieldIndex(f)))) << f;
}

// Each case must exit with 2, give a one-line error and write no out.qde. The cases are: no
// arguments, no output path, a missing record, a one-byte record, a catalogue given as the record,
// a bad companion, a missing catalogue, a record given as the catalogue, --catalogue with no
// value, and an unknown option.
TEST_F(QdetoolAerate, RefusesBadArgumentsAndFiles)
{
    std::ofstream(dir / "bad.vda") << "not a table file";
    std::ofstream(dir / "short.qde") << "x";
    // bad.qde is a good record, so only its companion bad.vda can cause the refusal.
    fs::copy_file(dir / "in.qde", dir / "bad.qde");
    const std::string out = std::string(" ").append(path("out.qde"));
    const std::string cases[] = {
        "",
        path("in.qde"),
        path("missing.qde") + out,
        path("short.qde") + out,
        path("comp1.dat") + out,
        path("bad.qde") + out,  // its companion bad.vda is no table file
        path("in.qde") + out + " --catalogue " + path("missing.dat"),
        path("in.qde") + out + " --catalogue " + path("in.qde"),
        path("in.qde") + out + " --catalogue",
        path("in.qde") + out + " --speed 3",
    };
    for (const std::string& args : cases) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find("qdetool: "), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        // SetUp writes no out.qde, so finding the file would mean the tool wrote it.
        EXPECT_FALSE(fs::exists(dir / "out.qde")) << args;
    }
}

}  // namespace
}  // namespace velmora
