// How the calculation-files test and its helper process save a calculation:
// the version stands in all three files (the record's VBB, the text of the
// notes and the ID of the one selected blower), so a reader can tell which
// save each file comes from.
#pragma once

#include <string>

#include "core/calculation_files.h"
#include "core/table_store.h"
#include "tests/core/plant_fixture.h"

namespace velmora::testing {

// Saves version v of the test plant as the set `paths`.
inline IoResult saveVersion(const CalculationPaths& paths, long long v)
{
    TData record = makePlant();
    record.F.VBB = static_cast<double>(v);
    MemTable blowers(kSelectedBlowersTable, selectedBlowerFields());
    blowers.open();
    blowers.append();
    blowers.setInteger("ID", v);
    CalculationFile failed;
    return saveCalculationFiles(paths, record, notesFromPlainText("Version " + std::to_string(v)), blowers, failed);
}

}  // namespace velmora::testing
