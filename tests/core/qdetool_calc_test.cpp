// qdetool calc: the command line recalculation of a calculation data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/calculation.h"
#include "tests/core/io_check.h"
#include "core/design_data.h"
#include "tests/core/data_test_support.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ToolRun;

class QdetoolCalc : public velmora_test::ScratchTest {
protected:
    ToolRun run(const std::string& args) { return velmora_test::runTool("calc " + args, dir); }
    std::string path(const char* name) const
    {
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
    CalculateAll(expected);
    EXPECT_TRUE(sameBytes(out, expected));
    EXPECT_EQ(fs::file_size(dir / "out.qde"), kDataSize);
}

TEST_F(QdetoolCalc, RefusesBadArgumentsAndFiles)
{
    {
        std::ofstream(dir / "short.qde") << "x";
        std::ofstream(dir / "plant.txt") << std::string(kDataSize, '\1');
    }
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
        EXPECT_FALSE(fs::exists(dir / "out.qde")) << args;
    }
}

}  // namespace
}  // namespace velmora
