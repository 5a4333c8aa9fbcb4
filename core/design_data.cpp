#include "core/design_data.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace fs = std::filesystem;

void zeroFill(TData& d)
{
    std::memset(static_cast<void*>(&d), 0, sizeof(TData));
}

std::string toBytes(const TData& d)
{
    return std::string(reinterpret_cast<const char*>(&d), sizeof(TData));
}

bool fromBytes(std::string_view bytes, TData& d)
{
    if (bytes.size() < sizeof(TData)) return false;
    std::memcpy(static_cast<void*>(&d), bytes.data(), sizeof(TData));
    return true;
}

bool sameBytes(const TData& a, const TData& b)
{
    return std::memcmp(&a, &b, sizeof(TData)) == 0;
}

namespace {

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

std::string systemReason(int err) { return std::strerror(err); }

// Writes all of buf to fd, retrying on short writes and interrupts.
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

}  // namespace

bool readRecordFile(const fs::path& path, TData& d, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "Die Datei " + quoted(path) + " kann nicht gelesen werden: Es ist ein Ordner.";
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "Die Datei " + quoted(path) + " kann nicht ge\xc3\xb6" "ffnet werden (" +
                systemReason(errno) + ").";
        return false;
    }
    std::string buf(sizeof(TData), '\0');
    ssize_t got = readUpTo(fd, buf.data(), buf.size());
    int readErr = errno;
    ::close(fd);
    if (got < 0) {
        error = "Die Datei " + quoted(path) + " kann nicht gelesen werden (" +
                systemReason(readErr) + ").";
        return false;
    }
    if (static_cast<std::size_t>(got) < sizeof(TData)) {
        error = "Die Datei " + quoted(path) + " ist keine g\xc3\xbcltige Berechnungsdatei: Sie ist zu kurz (" +
                std::to_string(got) + " Bytes statt mindestens " + std::to_string(kDataSize) +
                " Bytes).";
        return false;
    }
    auto mark = static_cast<std::uint8_t>(buf[0]);
    if (!isAcceptedMagic(mark)) {
        error = "Die Datei " + quoted(path) +
                " ist keine g\xc3\xbcltige Berechnungsdatei (unbekannte Formatkennung " +
                std::to_string(mark) + ").";
        return false;
    }
    TData tmp;
    fromBytes(buf, tmp);
    d = tmp;
    error.clear();
    return true;
}

bool writeRecordFile(const fs::path& path, const TData& d, std::string& error)
{
    auto fail = [&](const std::string& why) {
        error = "Die Datei " + quoted(path) + " kann nicht gespeichert werden (" + why + ").";
        return false;
    };

    // Write through a symbolic link to the file it names, keeping the link.
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec) target = resolved;
    }
    if (fs::is_directory(target, ec)) return fail("Es ist ein Ordner");

    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // Keep the temporary name short: the target's own name may already use
    // the whole length a file name may have.
    std::string base = target.filename().string().substr(0, 32);

    // Temporary file beside the target, created exclusively.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    fs::path tmp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = dir / ("." + base + ".~" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(systemReason(errno));
    }
    if (fd < 0) return fail(systemReason(EEXIST));

    // An existing file keeps its permissions.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        (void)::fchmod(fd, st.st_mode & 07777);

    bool ok = writeAll(fd, reinterpret_cast<const char*>(&d), sizeof(TData));
    int err = errno;
    if (ok && ::fsync(fd) != 0) { ok = false; err = errno; }
    if (::close(fd) != 0 && ok) { ok = false; err = errno; }
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) { ok = false; err = errno; }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail(systemReason(err));
    }
    error.clear();
    return true;
}

}  // namespace velmora
