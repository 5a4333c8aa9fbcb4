// Helpers shared by the data tests: a scratch folder per test, whole-file
// read and write, a patterned record, a folder lock, and running qdetool.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/design_data.h"
#include "tests/core/scratch_dir.h"

namespace velmora_test {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spit(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline double doubleAt(const std::string& image, std::size_t offset)
{
    double v;
    std::memcpy(&v, image.data() + offset, sizeof v);
    return v;
}

// A record whose every 8-byte slot holds a distinct whole number, first byte 1.
inline velmora::TData slotPatterned()
{
    velmora::TData d;
    std::string img(velmora::kDataSize, '\0');
    for (std::size_t off = 0; off < velmora::kDataSize; off += 8) {
        double v = 1000.0 + static_cast<double>(off / 8);
        std::memcpy(img.data() + off, &v, 8);
    }
    img[0] = 1;
    velmora::fromBytes(img, d);
    return d;
}

// Makes a folder unwritable: permissions, or the immutable flag when running
// as root (where permissions do not bind).  false when neither is possible.
inline bool lockFolder(const fs::path& p, bool lock)
{
    if (::geteuid() != 0) {
        fs::permissions(p, lock ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
        return true;
    }
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = lock ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

inline std::string shellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs qdetool with the given (already quoted) arguments.
inline ToolRun runTool(const std::string& args, const fs::path& scratch)
{
    ToolRun r;
    const fs::path errFile = scratch / "qdetool.stderr";
    std::string cmd = shellQuote(VELMORA_QDETOOL) + " " + args + " 2>" + shellQuote(errFile.string());
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = slurp(errFile);
    return r;
}

// A scratch folder per test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = makeScratchDir("velmora_data_" + std::string(info->test_suite_name()) + "_" + info->name() + "_");
    }
    void TearDown() override
    {
        lockFolder(dir, false);
        fs::remove_all(dir);
    }

    fs::path dir;
};

}  // namespace velmora_test
