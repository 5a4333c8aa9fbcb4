#include "core/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text_util.h"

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

// Reads up to n bytes; returns the count read or -1 on error.
ssize_t readUpTo(int fd, char* buf, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, buf + got, n - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

std::string cannotSaveMessage(const fs::path& path, const std::string& reason)
{
    return "Die Datei " + inQuotes(path.string()) + " kann nicht gespeichert werden (" + reason + ").";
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

IoResult readFileBytes(const fs::path& path, std::string& bytes, std::size_t maxBytes)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) return IoResult::failure(cannotReadFileMessage(path.string(), "Es ist ein Ordner"));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return IoResult::failure("Die Datei " + inQuotes(path.string()) + " kann nicht ge\xc3\xb6" "ffnet werden (" +
                                 std::strerror(errno) + ").");
    std::string buf;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        buf.reserve(std::min<std::size_t>(maxBytes, static_cast<std::size_t>(st.st_size)));
    constexpr std::size_t kChunk = 64 * 1024;
    int readErr = 0;
    while (buf.size() < maxBytes) {
        const std::size_t want = std::min(kChunk, maxBytes - buf.size());
        const std::size_t old = buf.size();
        buf.resize(old + want);
        const ssize_t got = readUpTo(fd, buf.data() + old, want);
        if (got < 0) {
            readErr = errno;
            buf.resize(old);
            break;
        }
        buf.resize(old + static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < want) break;
    }
    ::close(fd);
    if (readErr != 0) return IoResult::failure(cannotReadFileMessage(path.string(), std::strerror(readErr)));
    bytes = std::move(buf);
    return {};
}

fs::path saveTarget(const fs::path& path)
{
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

IoResult createTempBeside(const fs::path& target, fs::path& tmp)
{
    std::string reason;
    int fd = openTempBeside(target, tmp, reason);
    if (fd < 0) return IoResult::failure(cannotSaveMessage(target, reason));
    ::close(fd);
    return {};
}

IoResult replaceWithTemp(const fs::path& tmp, const fs::path& target)
{
    if (std::rename(tmp.c_str(), target.c_str()) == 0) return {};
    const std::string reason = std::strerror(errno);
    ::unlink(tmp.c_str());
    return IoResult::failure(cannotSaveMessage(target, reason));
}

IoResult writeFileAtomic(const fs::path& path, std::string_view bytes)
{
    const fs::path target = saveTarget(path);
    fs::path tmp;
    std::string reason;
    int fd = openTempBeside(target, tmp, reason);
    if (fd < 0) return IoResult::failure(cannotSaveMessage(target, reason));
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    int err = errno;
    if (ok && ::fsync(fd) != 0) { ok = false; err = errno; }
    if (::close(fd) != 0 && ok) { ok = false; err = errno; }
    if (!ok) {
        ::unlink(tmp.c_str());
        return IoResult::failure(cannotSaveMessage(target, std::strerror(err)));
    }
    return replaceWithTemp(tmp, target);
}

}  // namespace velmora
