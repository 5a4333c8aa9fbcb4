// Saving without ever leaving a half-written file: everything is written to a
// temporary file beside the target, flushed to disk and renamed over it.  A
// failure leaves the previous file as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// The file a save to `path` really replaces: a symbolic link is followed so
// that the link itself stays in place.
std::filesystem::path saveTarget(const std::filesystem::path& path);

// Creates a new, empty temporary file beside `target`.  A file that is
// replaced later keeps its permissions.  On failure `reason` holds the
// system's explanation.
bool createTempBeside(const std::filesystem::path& target, std::filesystem::path& tmp, std::string& reason);

// Renames `tmp` over `target`; on failure removes `tmp` and explains why.
bool replaceWithTemp(const std::filesystem::path& tmp, const std::filesystem::path& target, std::string& reason);

// Writes `bytes` to `path` through a temporary file as described above.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

}  // namespace velmora
