/*
 * Turns the TData record into its raw byte image and back, and reads and writes it as a file that
 * holds exactly that image. Reading checks the length and the first-byte format mark in a buffer
 * before anything reaches the caller's record. Writing stages the record in a SaveSet and commits
 * it, the same path a set of files saved together takes.
 */
#include "core/design_data.h"

#include "core/safe_file.h"

#include <cstring>

#include "core/text_util.h"

namespace velmora {

namespace fs = std::filesystem;

void zeroFill(TData& d)
{
    // TData is trivially copyable, so setting every byte to zero also zeroes gaps and reserved
    // ranges.
    std::memset(static_cast<void*>(&d), 0, sizeof(TData));
}

std::string toBytes(const TData& d)
{
    return std::string(reinterpret_cast<const char*>(&d), sizeof(TData));
}

bool fromBytes(std::string_view bytes, TData& d)
{
    if (bytes.size() < sizeof(TData)) return false;
    // Only the first sizeof(TData) bytes are copied; anything after them is ignored.
    std::memcpy(static_cast<void*>(&d), bytes.data(), sizeof(TData));
    return true;
}

bool sameBytes(const TData& a, const TData& b)
{
    // Compares gap bytes as well, and compares doubles by their bits: 0.0 and -0.0 differ here,
    // two identical NaN patterns match.
    return std::memcmp(&a, &b, sizeof(TData)) == 0;
}

IoResult readRecordFile(const fs::path& path, TData& d)
{
    std::string buf;
    if (IoResult r = readFileBytes(path, buf, sizeof(TData)); !r) return r;
    if (buf.size() < sizeof(TData))
        return IoResult::failure("Die Datei " + inQuotes(path.string()) +
                                 " ist keine g\xc3\xbcltige Berechnungsdatei: Sie ist zu kurz (" +
                                 std::to_string(buf.size()) + " Bytes statt mindestens " + std::to_string(kDataSize) +
                                 " Bytes).");
    auto mark = static_cast<std::uint8_t>(buf[0]);
    if (!isAcceptedMagic(mark))
        return IoResult::failure("Die Datei " + inQuotes(path.string()) +
                                 " ist keine g\xc3\xbcltige Berechnungsdatei (unbekannte Formatkennung " +
                                 std::to_string(mark) + ").");
    TData tmp;
    // Cannot fail here, since the length was checked above.
    fromBytes(buf, tmp);
    d = tmp;
    return {};
}

IoResult stageRecordFile(SaveSet& set, const fs::path& path, const TData& d)
{
    return set.addBytes(path, std::string_view(reinterpret_cast<const char*>(&d), sizeof(TData)));
}

IoResult writeRecordFile(const fs::path& path, const TData& d)
{
    SaveSet set;
    if (IoResult r = stageRecordFile(set, path, d); !r) return r;
    // Nothing reaches the target until commit.
    return set.commit();
}

}  // namespace velmora
