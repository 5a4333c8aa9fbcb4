// Reading files whole, and saving without ever leaving a half-written file:
// everything is written to a temporary file beside the target, flushed to
// disk and renamed over it.  A failure leaves the previous file as it was.
// Every operation reports its outcome as an IoResult with the user's message.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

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

// Renames `tmp` over `target`; on failure removes `tmp`.
IoResult replaceWithTemp(const std::filesystem::path& tmp, const std::filesystem::path& target);

// Writes `bytes` to `path` through a temporary file as described above.
IoResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmora
