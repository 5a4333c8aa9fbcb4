// libFuzzer target for the notes reader: any bytes read as RTF, plain text or
// HTML must neither crash nor hang, and notes read from RTF must survive a
// write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/rtf_notes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    velmora::Notes notes;
    if (velmora::readRtf(input, notes)) {
        velmora::Notes again;
        if (!velmora::readRtf(velmora::writeRtf(notes), again) || !(again == notes)) std::abort();
        velmora::notesFromHtml(velmora::notesToHtml(notes));
    }
    velmora::Notes any;
    velmora::parseNotes(input, any);
    velmora::detectLinks(any);
    velmora::notesFromHtml(input);
    return 0;
}
