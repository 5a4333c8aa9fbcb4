// Fault injection for the file-system calls of a save: a test arms a failure
// of the n-th rename onto a given path, or of flushing a given folder to
// disk; every other call goes through to the C library unchanged.
//
// The definitions below take the place of the C library's rename() and
// fsync() in the executable that includes this header, so include it in
// exactly one source file of a test executable.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <map>
#include <string>
#include <unistd.h>

namespace velmora_test::faults {

struct Plan {
    std::map<std::string, int> renameFailsAt;  // destination -> the rename onto it that fails (1 = first)
    std::map<std::string, int> renamesSeen;    // destination -> renames onto it so far
    std::string folderFlushFails;               // a folder whose flush fails
    int error = EIO;
};

inline Plan& plan()
{
    static Plan p;
    return p;
}

// Clears every armed failure.
inline void reset()
{
    plan() = Plan{};
}

// The `nth` rename onto `destination` (counted from now) fails with EIO.
inline void failRename(const std::string& destination, int nth)
{
    plan().renameFailsAt[destination] = nth;
    plan().renamesSeen[destination] = 0;
}

// Flushing `folder` to disk fails with EIO.
inline void failFolderFlush(const std::string& folder)
{
    plan().folderFlushFails = folder;
}

// The path a file descriptor refers to.
inline std::string pathOf(int fd)
{
    char buf[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace velmora_test::faults

extern "C" int rename(const char* from, const char* to) noexcept
{
    using namespace velmora_test::faults;
    auto armed = plan().renameFailsAt.find(to);
    if (armed != plan().renameFailsAt.end() && ++plan().renamesSeen[to] == armed->second) {
        errno = plan().error;
        return -1;
    }
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

extern "C" int fsync(int fd)
{
    using namespace velmora_test::faults;
    if (!plan().folderFlushFails.empty() && pathOf(fd) == plan().folderFlushFails) {
        errno = plan().error;
        return -1;
    }
    static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
