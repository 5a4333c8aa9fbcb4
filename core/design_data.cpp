#include "core/design_data.h"

#include "core/safe_file.h"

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
    std::string reason;
    if (!writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(&d), sizeof(TData)), reason)) {
        error = "Die Datei " + quoted(path) + " kann nicht gespeichert werden (" + reason + ").";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace velmora
