// libFuzzer target for the import file, run as the main window runs it on
// the A 131 module: names looked up in the views dG, dX and dP, the views
// taken back into the record by the data module.  Any bytes as an import
// file must neither crash nor hang; a refused import changes neither the
// record nor the views; one that applied values changed the record through
// the views only.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data_module.h"
#include "core/import_file.h"
#include "core/table_store.h"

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
    velmora::MemTable dG(velmora::kSelectedBlowersTable, velmora::selectedBlowerFields());
    dG.open();
    for (int i = 0; i < 3; ++i) {
        dG.append();
        dG.setInteger("ID", 10 + i);
    }

    velmora::ImportTarget target;
    target.lookup = velmora::lookupInViews({&dG, &m.dX, &m.dP});
    target.takeBack = [&m] { return m.SetToData(); };
    const std::string before = velmora::toBytes(m.Data);
    const velmora::MemTable dPBefore = m.dP;
    bool applied = false;
    const velmora::IoResult r = velmora::importFile(file, target, velmora::NumberFormat::german(), &applied);
    if (!r.ok && (velmora::toBytes(m.Data) != before || applied)) std::abort();
    if (!applied && m.dP.recordCount() != dPBefore.recordCount()) std::abort();

    // The data module's own import (names through the field map) runs the
    // same plan and apply.
    m.InitMapping("");
    const std::string beforeModule = velmora::toBytes(m.Data);
    const velmora::IoResult own = m.ImportData(file, velmora::NumberFormat::german());
    if (!own.ok && velmora::toBytes(m.Data) != beforeModule) std::abort();
    return 0;
}
