#include "core/calculation_files.h"

#include "core/safe_file.h"
#include "core/table_store.h"

namespace velmora {

IoResult saveCalculationFiles(const CalculationPaths& paths, const TData& record, const Notes& notes,
                              const TableReader& blowers, CalculationFile& failed)
{
    if (paths.record.empty()) {
        failed = CalculationFile::Record;
        return IoResult::failure("Es wurde kein Dateiname angegeben.");
    }
    SaveSet set;
    failed = CalculationFile::Record;
    if (IoResult r = stageRecordFile(set, paths.record, record); !r) return r;
    failed = CalculationFile::Notes;
    if (IoResult r = stageNotesFile(set, paths.notes.string(), notes); !r) return r;
    failed = CalculationFile::Blowers;
    if (IoResult r = stageSelectedBlowers(set, paths.blowers.string(), blowers); !r) return r;
    // A rename that fails names its own file in the message.
    failed = CalculationFile::Record;
    return set.commit();
}

}  // namespace velmora
