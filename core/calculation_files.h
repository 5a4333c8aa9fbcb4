// A calculation on disk is three files: the record (".qde"), its notes
// (".qdx") and its selected blowers (".vda").  They are saved as one set.
#pragma once

#include <filesystem>

#include "core/design_data.h"
#include "core/io_result.h"
#include "core/mem_table.h"
#include "core/rtf_notes.h"

namespace velmora {

enum class CalculationFile { Record, Notes, Blowers };

struct CalculationPaths {
    std::filesystem::path record;
    std::filesystem::path notes;
    std::filesystem::path blowers;
};

// Companion files of a calculation that could not be read when it was
// opened.  Their bytes, not the empty notes or blowers the program then
// holds, are that part of the calculation: a save to the same file leaves it
// as it is, a save under another name copies its bytes there unchanged.
// Empty: the part is written from what the program holds.
struct UnreadCompanions {
    std::filesystem::path notes;
    std::filesystem::path blowers;
};

// The two paths name the same file (also through a link or another spelling
// of the folder); a file that does not exist yet is compared by its path.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes the three files of a calculation: each whole into a temporary
// first, then all three renamed over their targets one right after the
// other.  On failure every previous file stays as it was (one that cannot
// be put back after a failed rename stays beside its target, and the message
// names it), `failed` names the file the message is about and no temporary
// is left behind.  A success may carry a notice (the folder could not be
// flushed after the files were saved).  A part named in `unread` is left
// or copied as described there; a copy that fails fails the save.
IoResult saveCalculationFiles(const CalculationPaths& paths, const TData& record, const Notes& notes,
                              const TableReader& blowers, CalculationFile& failed,
                              const UnreadCompanions& unread = {});

}  // namespace velmora
