// libFuzzer target for the import file of the data module: any bytes as an
// import file must neither crash nor hang; a refused import changes neither
// the record nor the changed flag.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora_fuzz_import_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    velmora::TDataModul m;
    m.InitData("");
    m.DataToSet();
    m.InitMapping("");
    const std::string before = velmora::toBytes(m.Data);
    velmora::IoResult r = m.ImportData(file, velmora::NumberFormat::german());
    if (!r.ok && (velmora::toBytes(m.Data) != before || m.DataChanges)) std::abort();
    if (r.ok && !m.DataChanges) std::abort();
    return 0;
}
