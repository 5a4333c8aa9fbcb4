// Saving through a temporary file: what a save must not do to a file that
// may not be written, and what it cleans up of saves killed midway.
#include "core/safe_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/design_data.h"
#include "tests/core/data_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::slurp;
using velmora_test::spit;

class SafeFile : public velmora_test::ScratchTest {
protected:
    std::vector<std::string> entries() const
    {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dir)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

// The id of a process that has ended.
pid_t deadPid()
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

TEST_F(SafeFile, WriteProtectedTargetIsRefusedAndKept)
{
    const fs::path file = dir / "fest.qde";
    spit(file, "alter Inhalt");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    const IoResult r = writeFileAtomic(file, "neuer Inhalt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("ist schreibgeschützt"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("fest.qde"), std::string::npos) << r.message;
    EXPECT_EQ(slurp(file), "alter Inhalt");
    EXPECT_EQ(entries(), std::vector<std::string>{"fest.qde"});  // no temporary left

    // Every save goes through the same check: a calculation data file too.
    TData d;
    zeroFill(d);
    d.Magic = kMagic;
    EXPECT_FALSE(writeRecordFile(file, d).ok);
    EXPECT_EQ(slurp(file), "alter Inhalt");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_TRUE(writeFileAtomic(file, "neuer Inhalt").ok);
    EXPECT_EQ(slurp(file), "neuer Inhalt");
}

TEST_F(SafeFile, StaleTemporariesOfEndedProcessesAreRemoved)
{
    const fs::path file = dir / "calc.qde";
    spit(file, "alt");
    const std::string dead = std::to_string(deadPid());
    const std::string stale = ".calc.qde.~" + dead + "_0";
    const std::string staleJournal = ".calc.qde.~" + dead + "_3-journal";
    // A save under way in a running process, a temporary of another file
    // and a name that only looks alike stay.
    const std::string running = ".calc.qde.~1_0";
    const std::string other = ".other.qde.~" + dead + "_0";
    const std::string alike = ".calc.qde.~" + dead + "_x";
    for (const std::string& name : {stale, staleJournal, running, other, alike}) spit(dir / name, "Rest");

    ASSERT_TRUE(writeFileAtomic(file, "neu").ok);
    EXPECT_EQ(slurp(file), "neu");
    std::vector<std::string> expected = {alike, other, running, "calc.qde"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
}

}  // namespace
}  // namespace velmora
