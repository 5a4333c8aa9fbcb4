// Table store: table files on disk, each an SQLite 3 database with one table.
//
//   comp1.dat  blower catalogue, table "All_Blowers", read only
//   <calc>.vda selected blowers of a calculation, table "SelectedBlowers"
//
// Tables are read whole into a MemTable and written whole in one transaction.
// A file opened for reading comes from outside and may be hostile: it is
// opened immutable (no lock, no journal or log files beside it), a value may
// hold at most 1 MiB, a table at most 100,000 rows and 64 MiB; virtual
// tables, generated columns and views are refused, and text is read up to
// its field's size.
// Only bound values ever reach SQL; table and column names are quoted as
// identifiers and must belong to the fixed schema of a table the program
// knows.  Every operation reports its outcome as an IoResult with the
// user's message; none throws, and a file opened for reading is never
// changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/io_result.h"
#include "core/mem_table.h"
#include "core/safe_file.h"

struct sqlite3;

namespace velmora {

inline constexpr const char* kSelectedBlowersTable = "SelectedBlowers";
inline constexpr const char* kBlowerCatalogueTable = "All_Blowers";

// The blowers chosen for a calculation (dataset dG), in table order.
const std::vector<FieldDef>& selectedBlowerFields();
// The blower catalogue.  `Q` is computed in memory by the selection dialog;
// a file may hold the column, its content is not used.
const std::vector<FieldDef>& blowerCatalogueFields();
// The fixed schema of a table the program writes (case-insensitive name),
// or nullptr for any other name.
const std::vector<FieldDef>* fixedSchema(std::string_view table);

// Declared column type <-> field type ("VARCHAR(20)", "INTEGER", "DOUBLE" ...).
std::string declaredType(const FieldDef& f);
FieldDef fieldFromDeclaration(const std::string& name, std::string_view declaredType);

class TableStore {
public:
    enum class Mode { ReadOnly, ReadWrite };

    TableStore() = default;
    ~TableStore();
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;
    TableStore(TableStore&& other) noexcept;
    TableStore& operator=(TableStore&& other) noexcept;

    // ReadOnly never creates or changes the file; ReadWrite creates a new,
    // empty database when the file does not exist.  A file that is not a
    // table file is refused.  Messages name the file by what `table` holds
    // ("die gewählten Gebläse", "der Gebläsekatalog"), never by a table's
    // name, and by `shownPath` when given (the file a temporary becomes).
    IoResult open(const std::string& path, Mode mode, std::string_view table = {}, std::string_view shownPath = {});
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Case-insensitive, like SQL names.
    bool hasTable(const std::string& table) const;
    // The table's columns in table order with their declared types.
    IoResult tableFields(const std::string& table, std::vector<FieldDef>& fields) const;

    // Reads all rows of `table` with the table's own columns as fields.
    IoResult readTable(const std::string& table, MemTable& out) const;
    // Reads all rows of `table` onto the given fields: columns are matched by
    // name (case-insensitive), columns without a field are ignored, fields
    // without a column stay null.  A value the field cannot hold fails the
    // read.  `out` is replaced only on success (named `table`, open, on its
    // first row).
    IoResult readTable(const std::string& table, const std::vector<FieldDef>& fields, MemTable& out) const;

    // Replaces the table named table.tableName() with the fields and rows of
    // `table`, in one transaction (drop, create, insert).  The name and the
    // fields must be those of fixedSchema(table.tableName()).
    IoResult writeTable(const TableReader& table);

private:
    // The sentence `what` with the reason of SQLite's last error in German words.
    IoResult fail(const std::string& what) const;
    // The file as messages name it, by what `table` holds.
    std::string shownFor(std::string_view table) const;
    // Refuses a virtual table and one with generated columns.
    IoResult plainTable(const std::string& stored, const std::string& table) const;
    std::string storedTableName(const std::string& table) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string table_;
    std::string shownPath_;
    Mode mode_ = Mode::ReadOnly;
};

// Reads `table` of the file at path onto `fields` (the file's own columns
// when `fields` is empty).  `out` is replaced only on success.
IoResult loadTableFile(const std::string& path, const std::string& table, const std::vector<FieldDef>& fields,
                   MemTable& out);

// Writes `table` as the only table of a new table file beside `path` and
// renames it over `path`: the previous file stays intact when anything fails.
IoResult saveTableFile(const std::string& path, const TableReader& table);
// The same, as one file of a set saved together (core/safe_file.h).
IoResult stageTableFile(SaveSet& set, const std::string& path, const TableReader& table);

// The ".vda" file: always the fixed fields of SelectedBlowers, also without rows.
// An operating point (QLV, PkV) that was not calculated (NaN) is stored as
// NULL and read back as NaN.
IoResult loadSelectedBlowers(const std::string& path, MemTable& out);
IoResult saveSelectedBlowers(const std::string& path, const TableReader& table);
IoResult stageSelectedBlowers(SaveSet& set, const std::string& path, const TableReader& table);

// "comp1.dat": All_Blowers mapped onto blowerCatalogueFields().  A catalogue
// without the columns ID, nmax, Q0 or Qv100 cannot give a delivery and is
// refused.
IoResult loadBlowerCatalogue(const std::string& path, MemTable& out);

// First row whose `ID` equals id, or -1 (also when the table has no ID field).
int locateId(const TableReader& table, std::int64_t id);
// Moves the cursor to that row; false (cursor unchanged) when there is none.
bool locateId(MemTable& table, std::int64_t id);

// A blower catalogue from CSV text: a header line of catalogue field names,
// then one blower per line; ';' separates, '"' quotes, a decimal separator
// may be '.' or ','; empty values are null; blank lines and lines starting
// with '#' are skipped.  Every row needs a unique ID.
IoResult catalogueFromCsv(std::string_view text, MemTable& out);
// Reads the CSV file (UTF-8 or Windows-1252) and writes it as a table file.
IoResult importCatalogueCsv(const std::string& csvPath, const std::string& datPath);

}  // namespace velmora
