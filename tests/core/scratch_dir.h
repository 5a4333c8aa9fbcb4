// A scratch folder of a test's own below the system's temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmora_test {

// Makes a new, empty folder named `prefix` and six random characters (mkdtemp),
// so runs side by side (ctest -j, two checkouts) never share one. Throws when
// no folder can be made.
inline std::filesystem::path makeScratchDir(const std::string& prefix)
{
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch folder " + name);
    return name;
}

}  // namespace velmora_test
