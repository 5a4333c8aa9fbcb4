// qdetool calc: the command line recalculation of a calculation data file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/calculation.h"
#include "core/design_data.h"
#include "tests/core/plant_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string err;
};

class QdetoolCalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("velmora_calc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    ToolRun run(const std::string& args)
    {
        const fs::path errFile = dir_ / "stderr.txt";
        const std::string cmd = "\"" + std::string(VELMORA_QDETOOL) + "\" calc " + args + " 2>\"" +
                                errFile.string() + "\"";
        ToolRun r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }
    std::string path(const char* name) const { return "\"" + (dir_ / name).string() + "\""; }

    fs::path dir_;
};

TEST_F(QdetoolCalc, WritesTheCalculatedRecord)
{
    TData plant = testing::makePlant();
    std::string error;
    ASSERT_TRUE(writeRecordFile(dir_ / "in.qde", plant, error)) << error;
    ToolRun r = run(path("in.qde") + " " + path("out.qde"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    TData out;
    ASSERT_TRUE(readRecordFile(dir_ / "out.qde", out, error)) << error;
    TData expected = plant;
    CalculateAll(expected);
    EXPECT_TRUE(sameBytes(out, expected));
    EXPECT_EQ(fs::file_size(dir_ / "out.qde"), kDataSize);
}

TEST_F(QdetoolCalc, RefusesBadArgumentsAndFiles)
{
    {
        std::ofstream(dir_ / "short.qde") << "x";
        std::ofstream(dir_ / "plant.txt") << std::string(kDataSize, '\1');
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
        EXPECT_FALSE(fs::exists(dir_ / "out.qde")) << args;
    }
}

}  // namespace
}  // namespace velmora
