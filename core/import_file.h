// The import of field values from a text file into tabular views: one
// assignment a line, NAME[#k];value.  Every line is checked first (plan);
// then the values go into the views all or nothing (apply).  The data module
// and the main window run the same import; they differ only in where a name
// is looked up and in how the views go back into the record.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/io_result.h"
#include "core/mem_table.h"
#include "core/number_format.h"

namespace velmora {

// Where a name of the import file leads: not found (the line is skipped),
// found in a view that can take values (table and field), or found in a view
// that cannot be changed (table null: the line is an error).
struct ImportField {
    bool found = false;
    MemTable* table = nullptr;
    int field = -1;
};
// Looks up a name, given in capitals without the record index.
using ImportLookup = std::function<ImportField(const std::string& name)>;

// Looks a name up in the views in their order and takes the first that has
// the field; a view that is no table of its own cannot take values.
ImportLookup lookupInViews(std::vector<TableReader*> views);

struct ImportAssignment {
    int line = 0;
    MemTable* table = nullptr;
    int index = 0;  // record index of the line (0 without "#k")
    int field = -1;
    FieldValue value;
};

struct ImportPlan {
    std::vector<ImportAssignment> assignments;
    std::vector<std::string> errors;  // "Zeile n: ..." for each refused line
    std::vector<int> unknown;         // lines whose name was not found
};

// Checks every line of the text (already decoded to UTF-8): lines without
// ";" are skipped; a missing or non-digit record index after "#", a view that
// cannot be changed or a value the field cannot take is an error of that
// line.  Numbers take '.' and nf's decimal separator, dates nf's short date
// or ISO.
ImportPlan planImport(std::string_view text, const ImportLookup& lookup, const NumberFormat& nf);

// Puts the values of a plan without errors into their views: a view of
// several records takes record k when 0 < k < its count, else the first; a
// view of one record its current record.  Then takeBack carries the views
// into the record.  When a value or takeBack fails, every view is restored
// as it was and the failure is returned.
IoResult applyImport(const ImportPlan& plan, const std::function<IoResult()>& takeBack);

// The views an import writes into, as their owner gives them.
struct ImportTarget {
    ImportLookup lookup;
    // Runs before the first value goes into a view (may be empty).
    std::function<void()> prepare;
    // Carries the views back into the record; a failure undoes the import.
    std::function<IoResult()> takeBack;
};

// Reads the file (UTF-8 or Windows-1252), plans and applies the import.  A
// refused import names the file and the lines and changes nothing; a done
// one carries a notice naming the lines of unknown names.  `applied` tells
// whether any value went into the views (a file without a known name
// applies nothing and leaves views and record as they were).
IoResult importFile(const std::filesystem::path& file, const ImportTarget& target, const NumberFormat& nf,
                    bool* applied = nullptr);

}  // namespace velmora
