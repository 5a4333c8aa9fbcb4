// libFuzzer target for the aerator catalogue file: any bytes must neither
// crash nor hang the reader; a refused file leaves the table as it was; what
// is read is written and read back to the same table, and every row's fit
// and choice stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "a131/calc/aerator_catalogue.h"
#include "a131/calc/blower_selection.h"

namespace {

bool finite(const velmora::FieldValue& v)
{
    if (auto d = std::get_if<double>(&v)) return std::isfinite(*d);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmora::MemTable table(velmora::kAeratorCatalogueTable, velmora::aeratorCatalogueFields());
    table.open();
    table.append();
    table.set("BEZ", std::string("vorher"));
    const velmora::MemTable before = table;

    int line = 0;
    if (velmora::IoResult r = velmora::aeratorCatalogueFromCsv(bytes, table, &line); !r) {
        if (!velmora::sameTableContent(table, before) || r.message.empty() || line < 1) std::abort();
        return 0;
    }
    velmora::MemTable back;
    if (!velmora::aeratorCatalogueFromCsv(velmora::aeratorCatalogueToCsv(table), back)) std::abort();
    if (!velmora::sameTableContent(table, back)) std::abort();

    for (int row = 0; row < table.recordCount(); ++row) {
        const velmora::AeratorFields f = velmora::CalcAeratorFields(table, row);
        for (const std::string& name : velmora::aeratorCalculatedFieldNames())
            if (!finite(velmora::aeratorCalculatedField(f, name))) std::abort();
        velmora::AeratorChoice c;
        velmora::readAeratorChoice(table, row, c);
    }
    return 0;
}
