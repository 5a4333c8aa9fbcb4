// libFuzzer target for the tabular views: any record image (damaged texts,
// NaN and huge numbers, any bit pattern) must fill the views and go back into
// the record without a crash, and a second fill of the record taken back must
// give the same views.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/data_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string image(reinterpret_cast<const char*>(data), size);
    if (image.size() < velmora::kDataSize) image.resize(velmora::kDataSize, '\0');

    velmora::TDataModul m;
    if (!m.PopData(image)) std::abort();
    m.DataToSet();
    if (!m.SetToData()) std::abort();
    // Taking the views back is idempotent: the record now holds exactly what
    // the views show, so a second round changes nothing more.
    const std::string once = velmora::toBytes(m.Data);
    m.DataToSet();
    if (!m.SetToData()) std::abort();
    if (velmora::toBytes(m.Data) != once) std::abort();
    return 0;
}
