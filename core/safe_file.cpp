#include "core/safe_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const char* buf, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, buf, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        buf += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Opens a new temporary file beside target exclusively; -1 on failure.
int openTempBeside(const fs::path& target, fs::path& tmp, std::string& reason)
{
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        reason = "Es ist ein Ordner";
        return -1;
    }
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // Keep the temporary name short: the target's own name may already use
    // the whole length a file name may have.
    const std::string base = target.filename().string().substr(0, 32);
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = dir / ("." + base + ".~" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st {};
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                (void)::fchmod(fd, st.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) break;
    }
    reason = std::strerror(errno);
    return -1;
}

}  // namespace

fs::path saveTarget(const fs::path& path)
{
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

bool createTempBeside(const fs::path& target, fs::path& tmp, std::string& reason)
{
    int fd = openTempBeside(target, tmp, reason);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool replaceWithTemp(const fs::path& tmp, const fs::path& target, std::string& reason)
{
    if (std::rename(tmp.c_str(), target.c_str()) == 0) return true;
    reason = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string& reason)
{
    const fs::path target = saveTarget(path);
    fs::path tmp;
    int fd = openTempBeside(target, tmp, reason);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    int err = errno;
    if (ok && ::fsync(fd) != 0) { ok = false; err = errno; }
    if (::close(fd) != 0 && ok) { ok = false; err = errno; }
    if (!ok) {
        ::unlink(tmp.c_str());
        reason = std::strerror(err);
        return false;
    }
    return replaceWithTemp(tmp, target, reason);
}

}  // namespace velmora
