// The data module of the worksheet module: the current design record `Data`,
// the record of defaults `DataTpl`, the four tabular views (core/views.h), the
// place of the blower catalogue, and the operations on them: building the
// defaults, reading and writing the calculation data file and the default
// design data file, memory snapshots, the field map with aliases, the import
// of field values from a text file and the field-name list.
//
// The module does not calculate.  Every operation runs on the caller's
// thread.  File operations never throw: they report failure as an IoResult
// whose message the caller can show; a failed operation leaves the record and
// the views as they were.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_data.h"
#include "core/io_result.h"
#include "core/mem_table.h"
#include "core/number_format.h"
#include "core/views.h"

namespace velmora {

// Names of the seven load-case slots as the language gives them (UTF-8).
// `german()` are the base texts; a translated program sets its own.
struct LoadCaseNameTexts {
    std::array<std::string, kLoadCaseCount> shortNames;
    std::array<std::string, kLoadCaseCount> longNames;
    static LoadCaseNameTexts german();
};

// One entry of the field map: the name (or alias) under which a view field
// is found, and the field.
struct FieldMapEntry {
    std::string name;
    MemTable* dataSet = nullptr;
    int field = -1;
};

class TDataModul {
public:
    // Creates the module: views closed and empty, `DataSets` in the order
    // dX, d, dL, dP, records zero, `DataChanges` false.
    TDataModul();
    TDataModul(const TDataModul&) = delete;
    TDataModul& operator=(const TDataModul&) = delete;

    // --- the views (core/views.h) ------------------------------------------
    MemTable d;   // plant, one record
    MemTable dL;  // load cases, seven records
    MemTable dP;  // parameters, one record
    MemTable dX;  // aeration, one record
    // Blower catalogue (table "All_Blowers").  Its place only: the table store
    // fills it, with its own field list, when the design dialog loads the
    // catalogue; until then it has no fields and no records.
    MemTable g;

    // The module's views, in the order dX, d, dL, dP (not owned here: the
    // entries point at the members above).
    std::vector<MemTable*> DataSets;
    // Field map: one entry per view field, found by name or alias.
    std::vector<FieldMapEntry> LMap;
    bool Mapped = false;  // an alias file has been read into LMap

    TData Data;     // the current design record
    TData DataTpl;  // the record of defaults
    // Data changed since it was last read, saved or reset; set by ImportData.
    bool DataChanges = false;
    std::string DataTplFile;  // the default design data file given to InitData
    TAData AData{};           // kept for the module's interface; no operation uses it
    std::string HomePath;     // kept for the module's interface; no operation uses it
    std::string DataPath;     // data folder, set by the design dialog
    std::string TemplPath;    // template folder, set by the design dialog; shown in d.PATH
    std::string FileId;       // kept for the module's interface; no operation uses it
    // The load-case names InitData and SetLoadCaseNames write.
    LoadCaseNameTexts CaseNames = LoadCaseNameTexts::german();
    // Looks up the record's chosen aerator in the aerator catalogue for the
    // views (its type and units); set by the module that owns the catalogue.
    // Unset, the views carry no aerator units.
    std::function<AeratorKindTexts(const TAData&)> AeratorKind;
    // The line that names where the last aeration calculation of the record
    // stopped ("" when it did not), for the views; set by the module that
    // owns the selected blowers and the blower catalogue.  Unset, the views
    // name no stop.
    std::function<std::string(const TData&)> AerationStopLine;

    // Inserts a dataset at the front of DataSets.
    void RegisterDataSet(MemTable* aDataSet);

    // Builds the defaults into DataTpl and Data: zero fill, built-in values,
    // then the default design data file Template when it exists (its record
    // replaces the whole of DataTpl), then _SOTRmax = 325 and hE = 4.9 of the
    // aeration record, Data := DataTpl with today's date; DataChanges := false.
    // An empty or missing Template gives the built-in values.  A Template that
    // exists but cannot be read or is no record is ignored; the result is ok
    // with a notice naming the problem.  The views are not refilled.
    IoResult InitData(const std::filesystem::path& Template);

    // Reads a calculation data file (at least 13,168 bytes, first byte 1 or 2;
    // bytes after the record are ignored), copies the Fracht bit of load case
    // 0 into load cases 1..6 (clear: bits 7..15 of their Flags are cleared),
    // refills the views and clears DataChanges.  On failure nothing changes.
    // A notice is given when a view field could not hold its value.  A caller
    // that reads what the views show from further files (the selected
    // blowers behind AerationStopLine) passes fillViews false and calls
    // DataToSet once those are read.
    IoResult ReadData(const std::filesystem::path& FileName, bool fillViews = true);
    // Writes Data (temporary file beside the target, renamed over it); clears
    // DataChanges only on success.  On failure the previous file is intact.
    IoResult SaveData(const std::filesystem::path& FileName);

    // Snapshot: writes the 13,168 bytes of Data at position 0 of the stream
    // (it grows as needed; bytes after the record stay).
    void PushData(std::string& aStream) const;
    // Restores Data from position 0; a stream shorter than a record is refused
    // and Data stays as it was.  Neither touches DataChanges or the views.
    IoResult PopData(std::string_view aStream);

    // Default design data file.  SaveDataTpl writes DataTpl (an empty name is
    // a failure: nothing is written).  ReadDataTpl reads DataTpl from the file
    // when the name is not empty and the file exists (otherwise nothing
    // happens, ok); an unreadable file or one that is no record fails and
    // DataTpl stays.  SaveDataTemplate = SaveDataTpl(DataTplFile).
    IoResult SaveDataTpl(const std::filesystem::path& FileName);
    IoResult ReadDataTpl(const std::filesystem::path& FileName);
    IoResult SaveDataTemplate();

    // Record -> views (load-case names first, see SetLoadCaseNames).  Fails
    // only for a view field that cannot hold its value (left empty, named).
    IoResult DataToSet();
    // Views -> record (active load cases only, no recalculation, DataChanges
    // untouched).  Fails, with Data unchanged, when the views were never filled.
    IoResult SetToData();
    // Overwrites the names of the seven load cases in Data with CaseNames:
    // short and long names for slots 0..3, short names and an empty long
    // name for slots 4..6.
    void SetLoadCaseNames();
    // The views have been filled at least once.
    bool ViewsFilled() const;

    // Appends one map entry per field of every dataset in DataSets (in list
    // and field order; a second call appends a second set), then applies the
    // alias file MapFile when the name is not empty and the file exists:
    // lines "name=alias" give the first entry called name (any case) the
    // alias; other lines change nothing.  Mapped := true after a line read.
    // The file is read as UTF-8, or as Windows-1252 when it is not UTF-8.
    IoResult InitMapping(const std::filesystem::path& MapFile);
    // The first map entry with this name or alias (any case), or nullptr.
    const FieldMapEntry* FindField(std::string_view name) const;

    // Imports field values from a text file (core/import_file.h), one
    // assignment per line: NAME[#k];value, the name looked up in the field
    // map (empty until InitMapping).  Lines without ";" and unknown names are
    // skipped (the notice names the latter); any other bad line refuses the
    // whole import with the line numbers, and nothing changes.  Otherwise the
    // values go into the views (filled from Data first when they never were),
    // then SetToData, and DataChanges := true.  A file that names no known
    // field changes nothing.
    IoResult ImportData(const std::filesystem::path& FileName, const NumberFormat& nf = NumberFormat::c());
    // Does nothing (the export runs through the export template).
    IoResult ExportData(const std::filesystem::path& FileName);

    // Writes the component names of the view fields ("dProgram", "dL_RF" ...)
    // to "VM_FNam.txt" in `folder` (empty: the current working folder), one
    // per line under a header line per view, views in the order d, dX, dL,
    // dP.  The file is overwritten.
    IoResult PrintFieldNames(const std::filesystem::path& folder = {}) const;
    static constexpr const char* kFieldNameFile = "VM_FNam.txt";
};

}  // namespace velmora
