// Reading files whole, and saving without ever leaving a half-written file:
// everything is written to a temporary file beside the target, flushed to
// disk and renamed over it.  A failure leaves the previous file as it was.
// Every operation reports its outcome as an IoResult with the user's message.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/io_result.h"

namespace velmora {

// Reads the file at `path` (at most maxBytes of it) into `bytes`.  A folder,
// a file that cannot be opened or read fails with a message naming the file;
// `bytes` is changed only on success.
IoResult readFileBytes(const std::filesystem::path& path, std::string& bytes,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The file a save to `path` really replaces: a symbolic link is followed so
// that the link itself stays in place.
std::filesystem::path saveTarget(const std::filesystem::path& path);

// Creates a new, empty temporary file beside `target`.  A file that is
// replaced later keeps its permissions.
IoResult createTempBeside(const std::filesystem::path& target, std::filesystem::path& tmp);

// Writes `bytes` to `path` through a temporary file as described above.
IoResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Files that belong together and are saved together.  Each file is first
// written whole to its own temporary beside its target; only when every one
// is written are the temporaries renamed over their targets, one right after
// the other, so that a crash can mix old and new files only in the moment of
// the renames.  A failure before the renames leaves every target as it was;
// a rename that fails puts back the targets already replaced (where the
// folder keeps a second name of the previous file).  A previous file that
// cannot be put back stays beside its target ("NAME.bak") and the message
// names it.  Once every rename is done the files are saved: a folder that
// then cannot be flushed to disk gives a success with a notice saying so.
// Temporaries that are not committed are removed when the set is destroyed.
class SaveSet {
public:
    SaveSet() = default;
    SaveSet(const SaveSet&) = delete;
    SaveSet& operator=(const SaveSet&) = delete;
    ~SaveSet();

    // Writes `bytes` to a temporary for `path` and flushes it to disk.
    IoResult addBytes(const std::filesystem::path& path, std::string_view bytes);
    // Lets `write` fill a new, empty temporary for `path` (a database file,
    // say); what it writes must be complete and on disk when it returns.
    // A journal `write` leaves beside the temporary is removed with it.
    IoResult addFile(const std::filesystem::path& path,
                     const std::function<IoResult(const std::filesystem::path& tmp)>& write);
    // Renames every temporary over its target, in the order they were added.
    IoResult commit();

private:
    struct Entry {
        std::filesystem::path tmp;
        std::filesystem::path target;
    };
    void discard();
    std::vector<Entry> entries_;
};

}  // namespace velmora
