#include "core/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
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

// The start of the temporary names of a target: ".NAME.~", then the id of
// the saving process, "_" and a counter.  The name is kept short: the
// target's own name may already use the whole length a file name may have.
std::string tempPrefix(const fs::path& target)
{
    std::string prefix = ".";
    prefix += target.filename().string().substr(0, 32);
    prefix += ".~";
    return prefix;
}

// A name for a new temporary beside target: the prefix, this process's id,
// "_" and a counter.
fs::path nextTempName(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    return dir / (tempPrefix(target) + std::to_string(::getpid()) + "_" + std::to_string(counter++));
}

// Removes the temporary files that saves of `target` by processes that no
// longer run left behind (a save killed midway).  Files of running
// processes, and names that are not ours, stay.
void removeStaleTemps(const fs::path& dir, const fs::path& target)
{
    const std::string prefix = tempPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        // PID "_" N, optionally "-journal" of the table store.
        if (rest.size() > 8 && rest.substr(rest.size() - 8) == "-journal") rest.remove_suffix(8);
        const std::size_t sep = rest.find('_');
        if (sep == 0 || sep == std::string_view::npos || sep > 9 || sep + 1 >= rest.size()) continue;
        bool digits = true;
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (i != sep && (rest[i] < '0' || rest[i] > '9')) digits = false;
        if (!digits) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, sep))));
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // running, or not ours to judge
        std::error_code rm;
        if (it->is_regular_file(rm) && !it->is_symlink(rm)) fs::remove(it->path(), rm);
    }
}

// A file that may not be written is not replaced behind its owner's back:
// an editor refuses such a save too.
IoResult checkWritable(const fs::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const bool noWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (noWriteBit || (::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS)))
        return IoResult::failure("Die Datei " + inQuotes(target.string()) +
                                 " ist schreibgeschützt; sie wurde nicht gespeichert.");
    return {};
}

// Opens a new temporary file beside target exclusively.
IoResult openTempBeside(const fs::path& target, fs::path& tmp, int& fd)
{
    fd = -1;
    std::error_code ec;
    if (fs::is_directory(target, ec)) return IoResult::failure(cannotSaveMessage(target, "es ist ein Ordner"));
    if (IoResult r = checkWritable(target); !r) return r;
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    removeStaleTemps(dir, target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = nextTempName(target);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st {};
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                (void)::fchmod(fd, st.st_mode & 07777);
            return {};
        }
        if (errno != EEXIST) break;
    }
    // The temporary lies in the target's folder: a name that is missing is
    // the folder's.
    const int err = errno;
    std::error_code dirEc;
    if (err == ENOENT && !fs::is_directory(dir, dirEc))
        return IoResult::failure(
            cannotSaveMessage(target, "der Ordner " + inQuotes(dir.string()) + " ist nicht vorhanden"));
    return IoResult::failure(cannotSaveMessage(target, systemErrorText(err)));
}

// After a rename the new name lives in the folder: the folder is flushed too,
// or a power loss may bring back the previous file.  File systems that cannot
// flush a folder are taken at their word.  Returns the error of the flush, 0
// when it succeeded.
int syncFolder(const fs::path& target)
{
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) err = errno;
    ::close(fd);
    return err;
}

}  // namespace

IoResult readFileBytes(const fs::path& path, std::string& bytes, std::size_t maxBytes)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) return IoResult::failure(cannotReadFileMessage(path.string(), "Es ist ein Ordner"));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return IoResult::failure("Die Datei " + inQuotes(path.string()) + " ist nicht vorhanden.");
        return IoResult::failure("Die Datei " + inQuotes(path.string()) + " kann nicht ge\xc3\xb6" "ffnet werden (" +
                                 systemErrorText(err) + ").");
    }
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
    if (readErr != 0) return IoResult::failure(cannotReadFileMessage(path.string(), systemErrorText(readErr)));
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
    int fd = -1;
    if (IoResult r = openTempBeside(target, tmp, fd); !r) return r;
    ::close(fd);
    return {};
}

IoResult writeFileAtomic(const fs::path& path, std::string_view bytes)
{
    SaveSet set;
    if (IoResult r = set.addBytes(path, bytes); !r) return r;
    return set.commit();
}

namespace {

// Removes a temporary and the journal a database may have left beside it.
void removeTempFiles(const fs::path& tmp)
{
    ::unlink(tmp.c_str());
    ::unlink((tmp.string() + "-journal").c_str());
}

}  // namespace

SaveSet::~SaveSet() { discard(); }

void SaveSet::discard()
{
    for (const Entry& e : entries_) removeTempFiles(e.tmp);
    entries_.clear();
}

IoResult SaveSet::addBytes(const fs::path& path, std::string_view bytes)
{
    const fs::path target = saveTarget(path);
    fs::path tmp;
    int fd = -1;
    if (IoResult r = openTempBeside(target, tmp, fd); !r) return r;
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    int err = errno;
    if (ok && ::fsync(fd) != 0) { ok = false; err = errno; }
    if (::close(fd) != 0 && ok) { ok = false; err = errno; }
    if (!ok) {
        ::unlink(tmp.c_str());
        return IoResult::failure(cannotSaveMessage(target, systemErrorText(err)));
    }
    entries_.push_back({tmp, target});
    return {};
}

IoResult SaveSet::addFile(const fs::path& path, const std::function<IoResult(const fs::path& tmp)>& write)
{
    const fs::path target = saveTarget(path);
    fs::path tmp;
    if (IoResult r = createTempBeside(target, tmp); !r) return r;
    if (IoResult r = write(tmp); !r) {
        removeTempFiles(tmp);
        return r;
    }
    ::unlink((tmp.string() + "-journal").c_str());
    entries_.push_back({tmp, target});
    return {};
}

namespace {

// The file names joined for a message: "„a"", "„a" und „b"", "„a", „b" und „c"".
std::string quotedList(const std::vector<fs::path>& files)
{
    std::string out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) out += i + 1 == files.size() ? " und " : ", ";
        out += inQuotes(files[i].string());
    }
    return out;
}

// The previous version of target, still under the second name `keep`, gets
// a name beside target that no later save takes for a temporary of its own:
// "NAME.bak", else "NAME.bak2" ... "NAME.bak9" (an existing file is never
// replaced).  Returns the name it carries now (`keep` when none was free).
fs::path keepPreviousVersion(const fs::path& keep, const fs::path& target)
{
    for (int n = 1; n <= 9; ++n) {
        fs::path lasting = target;
        lasting += n == 1 ? ".bak" : ".bak" + std::to_string(n);
        if (::link(keep.c_str(), lasting.c_str()) == 0) {
            ::unlink(keep.c_str());
            return lasting;
        }
        if (errno != EEXIST) break;
    }
    return keep;
}

}  // namespace

IoResult SaveSet::commit()
{
    // A second name for each previous file, so that a rename failing halfway
    // can put the earlier ones back.  Made before the first rename: the
    // renames themselves follow one another without other work between them.
    std::vector<fs::path> previous(entries_.size());
    std::vector<bool> wasAbsent(entries_.size(), false);
    for (std::size_t i = 0; i < entries_.size() && entries_.size() > 1; ++i) {
        const fs::path keep = nextTempName(entries_[i].target);
        if (::link(entries_[i].target.c_str(), keep.c_str()) == 0) previous[i] = keep;
        else if (errno == ENOENT) wasAbsent[i] = true;
    }
    IoResult result;
    std::size_t done = 0;
    for (; done < entries_.size(); ++done) {
        if (std::rename(entries_[done].tmp.c_str(), entries_[done].target.c_str()) != 0) {
            result = IoResult::failure(cannotSaveMessage(entries_[done].target, systemErrorText(errno)));
            break;
        }
    }
    if (!result) {
        // Back to the previous set: what was replaced gets its old file
        // again, a file that did not exist before goes.  A previous version
        // that cannot be put back is kept, and the message says where.
        for (std::size_t i = 0; i < done; ++i) {
            const fs::path& target = entries_[i].target;
            if (wasAbsent[i]) {
                ::unlink(target.c_str());
            } else if (previous[i].empty()) {
                result.message += ' ';
                result.message += inQuotes(target.string());
                result.message += " enth\xc3\xa4lt bereits die neue Fassung; die vorige konnte nicht aufbewahrt werden.";
            } else if (std::rename(previous[i].c_str(), target.c_str()) == 0) {
                previous[i].clear();
            } else {
                const std::string reason = systemErrorText(errno);
                const fs::path kept = keepPreviousVersion(previous[i], target);
                previous[i].clear();
                result.message += " Die vorige Fassung von " + inQuotes(target.string()) +
                                  " konnte nicht zur\xc3\xbc" "ckgelegt werden (" + reason + "): die Datei enth\xc3\xa4lt die "
                                  "neue Fassung, die vorige liegt unter " + inQuotes(kept.string()) + ".";
            }
        }
        for (std::size_t i = done; i < entries_.size(); ++i) removeTempFiles(entries_[i].tmp);
    }
    for (const fs::path& keep : previous)
        if (!keep.empty()) ::unlink(keep.c_str());
    const std::vector<Entry> renamed(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(done));
    entries_.clear();
    if (!result) return result;
    // The new names live in the folders: flush each folder once.  The files
    // are saved by now whatever the flush says: a failing flush is a notice
    // about how safely they are saved, not a failed save.
    std::vector<fs::path> synced;
    std::string notice;
    for (const Entry& e : renamed) {
        const fs::path dir = e.target.parent_path();
        if (std::find(synced.begin(), synced.end(), dir) != synced.end()) continue;
        synced.push_back(dir);
        const int err = syncFolder(e.target);
        if (err == 0) continue;
        std::vector<fs::path> files;
        for (const Entry& f : renamed)
            if (f.target.parent_path() == dir) files.push_back(f.target);
        if (!notice.empty()) notice += ' ';
        notice += (files.size() == 1 ? "Die Datei " + quotedList(files) + " wurde gespeichert"
                                     : "Die Dateien " + quotedList(files) + " wurden gespeichert") +
                  ", aber der Ordner " + inQuotes((dir.empty() ? fs::path(".") : dir).string()) +
                  " konnte danach nicht auf den Datentr\xc3\xa4ger geschrieben werden (" + systemErrorText(err) +
                  "). Bis das System ihn schreibt, kann ein Stromausfall die vorige Fassung zur\xc3\xbc" "ckbringen.";
    }
    return IoResult::success(notice);
}

}  // namespace velmora
