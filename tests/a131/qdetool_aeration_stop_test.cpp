// qdetool views and qdetool messages name where a record's aeration
// calculation stopped as the program's views and message page do: the same
// routine on the record, the selected blowers of its ".vda" and the blower
// catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "a131/calc/aeration.h"
#include "core/calculation.h"
#include "core/data_module.h"
#include "core/design_data.h"
#include "core/table_store.h"
#include "core/text_util.h"
#include "tests/a131/aeration_fixture.h"
#include "tests/core/data_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ToolRun;

class QdetoolAerationStop : public velmora_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        write(0);  // no aerators: the calculation stops
        ASSERT_FALSE(IsCalculated(plant.A.nBelMin));
        ASSERT_TRUE(saveSelectedBlowers((dir / "in.vda").string(), blowers));
        ASSERT_TRUE(saveTableFile((dir / "comp1.dat").string(), catalogue));
    }
    void write(double aerators)
    {
        plant = testing::makeAerationPlant();
        plant.A.nBel = aerators;
        // Saved as the program saves it: with the results of its aeration.
        MemTable selected = blowers;
        CalculateAeration(plant, selected, catalogue);
        ASSERT_TRUE(writeRecordFile(dir / "in.qde", plant));
    }
    ToolRun run(const std::string& args) { return velmora_test::runTool(args, dir); }
    std::string path(const char* name) const { return velmora_test::shellQuote((dir / name).string()); }
    std::string catalogueArg() const { return " --catalogue " + path("comp1.dat"); }

    // The program's views of the file: its data module with the routine
    // the module hands it.
    std::string programStop()
    {
        TDataModul m;
        m.AerationStopLine = AerationStopLineOf(blowers, catalogue);
        EXPECT_TRUE(m.ReadData(dir / "in.qde"));
        const FieldValue v = m.dX.valueAt(0, m.dX.fieldIndex("BelAbbruch"));
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string("?");
    }
    // The message page's first line for the keys.
    std::string programMessage(const std::string& keys)
    {
        return AerationStopMessage(keys, plant, blowers, catalogue);
    }

    TData plant;
    MemTable blowers = testing::makeGoldenBlowers();
    MemTable catalogue = testing::makeBlowerCatalogue();
};

TEST_F(QdetoolAerationStop, ViewsNameTheStopAsTheProgram)
{
    const std::string stop = programStop();
    ASSERT_NE(stop.find("keine Belüfter"), std::string::npos) << stop;
    // With the catalogue given and with the one of the build (the same rows).
    for (const std::string& catalogue : {catalogueArg(), std::string()}) {
        const ToolRun r = run("views " + path("in.qde") + catalogue);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\ndX.BelAbbruch#0=" + stop + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\ndX.BelAbgebrochen#0=1\n"), std::string::npos);
        // No aeration result after the stop.
        EXPECT_NE(r.out.find("\ndX.nBelMin#0=-\n"), std::string::npos);
    }

    // Run to its end: nothing named.
    write(800);
    ASSERT_EQ(programStop(), "");
    const ToolRun r = run("views " + path("in.qde") + catalogueArg());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\ndX.BelAbbruch#0=\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ndX.BelAbgebrochen#0=0\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ndX.nBelMin#0=568\n"), std::string::npos);
}

TEST_F(QdetoolAerationStop, MessagesNameTheStopFirstWithTheOxygenMessages)
{
    const std::string stop = programMessage("OV");
    ASSERT_NE(stop.find(htmlEscaped(AerationStopText(LastAerationRun(plant, blowers, catalogue)))), std::string::npos);
    ASSERT_NE(stop.find("keine Belüfter"), std::string::npos) << stop;
    // The keys are compared as the topic messages compare them: without regard to case.
    for (const std::string keys : {"OV", "AB;OV", "OV;SOTR", "ab;ov"}) {
        const ToolRun r = run("messages " + path("in.qde") + " '" + keys + "' 2" + catalogueArg());
        EXPECT_EQ(r.status, 0) << keys << ": " << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), stop) << keys;
        EXPECT_EQ(programMessage(keys), stop) << keys;
    }
    // Other topics do not name it; a run to its end names nothing.
    ToolRun r = run("messages " + path("in.qde") + " 'AB;SOTR' 2" + catalogueArg());
    EXPECT_EQ(r.out.find("Belüfter"), std::string::npos) << r.out;
    write(800);
    ASSERT_EQ(programMessage("OV"), "");
    r = run("messages " + path("in.qde") + " OV 2" + catalogueArg());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, "");
}

TEST_F(QdetoolAerationStop, RefusesBadBlowerFiles)
{
    std::ofstream(dir / "bad.vda") << "not a table file";
    fs::copy_file(dir / "in.qde", dir / "bad.qde");
    for (const std::string cmd : {"views ", "messages "}) {
        const std::string keys = cmd == "messages " ? " OV" : "";
        for (const std::string& args : {path("bad.qde") + keys + catalogueArg(),
                                        path("in.qde") + keys + " --catalogue " + path("missing.dat"),
                                        path("in.qde") + keys + " --catalogue " + path("in.qde"),
                                        path("in.qde") + keys + " --catalogue"}) {
            const ToolRun r = run(cmd + args);
            EXPECT_EQ(r.status, 2) << cmd << args;
            EXPECT_EQ(r.err.find("qdetool: "), 0u) << cmd << args << ": " << r.err;
        }
    }
}

}  // namespace
}  // namespace velmora
