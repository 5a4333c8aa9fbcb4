/*
 * Saves the record, notes and blowers of a calculation as one set. Each part is staged into a
 * SaveSet, either written from what the program holds or, for a companion that could not be read,
 * copied byte for byte from its unread file. Only commit puts the staged files over their targets.
 * `failed` is set before each stage so that a failing stage names its own part.
 */
#include "core/calculation_files.h"

#include "core/safe_file.h"
#include "core/table_store.h"

namespace velmora {

namespace {

// The unread file `from` as the part saved to `target`: left alone when it
// is that file, else its bytes go into the set unchanged.
IoResult stageUnreadCopy(SaveSet& set, const std::filesystem::path& from, const std::filesystem::path& target)
{
    // When the target is the unread file itself, its bytes are already in place, so nothing is
    // staged and that file stays untouched.
    if (sameFile(from, target)) return {};
    std::string bytes;
    if (IoResult r = readFileBytes(from, bytes); !r) return r;
    return set.addBytes(target, bytes);
}

}  // namespace

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    // equivalent reports false when either path does not exist yet; the canonical forms then
    // compare such a path.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec);
    // When a canonical form cannot be built, the normalised spellings decide.
    if (ec) return a.lexically_normal() == b.lexically_normal();
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec);
    if (ec) return a.lexically_normal() == b.lexically_normal();
    return ca == cb;
}

IoResult saveCalculationFiles(const CalculationPaths& paths, const TData& record, const Notes& notes,
                              const TableReader& blowers, CalculationFile& failed, const UnreadCompanions& unread)
{
    // An empty record path fails before anything is staged.
    if (paths.record.empty()) {
        failed = CalculationFile::Record;
        return IoResult::failure("Es wurde kein Dateiname angegeben.");
    }
    SaveSet set;
    failed = CalculationFile::Record;
    if (IoResult r = stageRecordFile(set, paths.record, record); !r) return r;
    failed = CalculationFile::Notes;
    // With no unread notes file the notes are written from memory; otherwise that file's bytes are
    // staged unchanged.
    if (IoResult r = unread.notes.empty() ? stageNotesFile(set, paths.notes.string(), notes)
                                          : stageUnreadCopy(set, unread.notes, paths.notes);
        !r)
        return r;
    failed = CalculationFile::Blowers;
    if (IoResult r = unread.blowers.empty() ? stageSelectedBlowers(set, paths.blowers.string(), blowers)
                                            : stageUnreadCopy(set, unread.blowers, paths.blowers);
        !r)
        return r;
    // A rename that fails names its own file in the message.
    failed = CalculationFile::Record;
    return set.commit();
}

}  // namespace velmora
