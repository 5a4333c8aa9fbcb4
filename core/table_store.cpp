/*
 * Reads and writes SQLite files that each hold one table of blower data, and builds the blower
 * catalogue from semicolon-separated CSV. TableStore holds one open database. Files from outside
 * are opened read-only as immutable URIs, with defensive settings and size limits, and are probed
 * before use. Reading maps the file's declared columns to FieldDefs, refuses virtual tables and
 * generated columns, and copies rows into a MemTable by column name, within caps on rows and
 * bytes. Writing needs a ReadWrite store and is used only on a fresh temporary from
 * SaveSet::addFile, so a target is replaced only when SaveSet::commit renames it.
 */
#include "core/table_store.h"

#include "core/safe_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/text_util.h"

namespace velmora {

// ---------------------------------------------------------------------------
// Fixed schemas

const std::vector<FieldDef>& selectedBlowerFields()
{
    // Built once on first call and returned by reference, so the pointer fixedSchema hands out
    // stays valid. String sizes of 20 become VARCHAR(20) when written, and text read back is cut
    // to 20 characters.
    static const std::vector<FieldDef> fields = {
        {"ID", FieldType::Integer, 0},     {"Hersteller", FieldType::String, 20},
        {"Typ", FieldType::String, 20},    {"Spez", FieldType::String, 20},
        {"GrpCode", FieldType::Integer, 0}, {"nmin", FieldType::Integer, 0},
        {"nmax", FieldType::Integer, 0},   {"n", FieldType::Integer, 0},
        {"pmin", FieldType::Integer, 0},   {"pmax", FieldType::Integer, 0},
        {"pv", FieldType::Integer, 0},     {"Q", FieldType::Float, 0},
        {"DefCode", FieldType::SmallInt, 0}, {"QLV", FieldType::Float, 0},
        {"PkV", FieldType::Float, 0},      {"EtaMot", FieldType::Float, 0},
        {"EtaFU", FieldType::Float, 0},
    };
    return fields;
}

// Hersteller and Typ have size 0, so they are declared TEXT and read without a cut. ID, nmax, Q0
// and Qv100 are the columns loadBlowerCatalogue insists on.
const std::vector<FieldDef>& blowerCatalogueFields()
{
    static const std::vector<FieldDef> fields = {
        {"ID", FieldType::Integer, 0},     {"Hersteller", FieldType::String, 0},
        {"Typ", FieldType::String, 0},     {"Spez", FieldType::String, 20},
        {"GrpCode", FieldType::Integer, 0}, {"nmin", FieldType::Integer, 0},
        {"nmax", FieldType::Integer, 0},   {"pmin", FieldType::Integer, 0},
        {"pmax", FieldType::Integer, 0},   {"pv", FieldType::Integer, 0},
        {"Q0", FieldType::Float, 0},       {"Qv100", FieldType::Float, 0},
        {"DefCode", FieldType::SmallInt, 0}, {"Q", FieldType::Float, 0},
    };
    return fields;
}

// The names are compared without regard to case. Any other table gets nullptr, and writeTable
// refuses to store it.
const std::vector<FieldDef>* fixedSchema(std::string_view table)
{
    if (equalsIgnoreCase(table, kSelectedBlowersTable)) return &selectedBlowerFields();
    if (equalsIgnoreCase(table, kBlowerCatalogueTable)) return &blowerCatalogueFields();
    return nullptr;
}

// Gives the declared type for CREATE TABLE, chosen so that fieldFromDeclaration reads it back as
// the same FieldDef. For example, String of size 20 gives "VARCHAR(20)", which reads back as
// String 20, and Word gives "UNSIGNED SMALLINT", which reads back as Word. The last return covers
// a value outside the listed enumerators.
std::string declaredType(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::String: return f.size > 0 ? "VARCHAR(" + std::to_string(f.size) + ")" : "TEXT";
    case FieldType::SmallInt: return "SMALLINT";
    case FieldType::Integer: return "INTEGER";
    case FieldType::Word: return "UNSIGNED SMALLINT";
    case FieldType::Float: return "DOUBLE";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::DateTime: return "DATETIME";
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::Other: return "BLOB";
    }
    return "BLOB";
}

// The order of the tests decides the type. "DATETIME" and "TIMESTAMP" are tested before the DATE
// and TIME prefixes. SMALLINT is tested before INT, so "UNSIGNED SMALLINT" gives Word and not
// Integer. "BIGINT" and "TINYINT" fall through to Integer. A declaration that matches nothing
// stays Other.
FieldDef fieldFromDeclaration(const std::string& name, std::string_view decl)
{
    FieldDef f{name, FieldType::Other, 0};
    const std::string t = toUpperAscii(trim(decl));
    auto has = [&](const char* s) { return t.find(s) != std::string::npos; };
    // BLOB wins over every other keyword. An empty declaration (no type at all) is read as Other.
    if (t.empty() || has("BLOB")) {
        f.type = FieldType::Other;
    } else if (has("CHAR") || has("TEXT") || has("CLOB") || has("STRING")) {
        f.type = FieldType::String;
        // The size is the run of digits right after the first '('. "VARCHAR(20)" gives 20.
        // "VARCHAR( 20)" stops at the space and gives 0, which declaredType writes as TEXT.
        size_t open = t.find('(');
        if (open != std::string::npos) {
            int n = 0;
            // Digits stop being added once n reaches 1000000, so n cannot overflow:
            // "CHAR(12345678)" gives 1234567.
            for (size_t i = open + 1; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 1000000; ++i)
                n = n * 10 + (t[i] - '0');
            f.size = n;
        }
    } else if (has("BOOL")) {
        f.type = FieldType::Boolean;
    } else if (has("DATETIME") || has("TIMESTAMP")) {
        f.type = FieldType::DateTime;
    } else if (t.rfind("DATE", 0) == 0) {
        f.type = FieldType::Date;
    } else if (t.rfind("TIME", 0) == 0) {
        f.type = FieldType::Time;
    } else if (has("SMALLINT")) {
        f.type = has("UNSIGNED") ? FieldType::Word : FieldType::SmallInt;
    } else if (t == "WORD") {
        f.type = FieldType::Word;
    } else if (has("INT")) {
        f.type = FieldType::Integer;
    } else if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC") || has("CURRENCY") ||
               has("MONEY")) {
        f.type = FieldType::Float;
    }
    return f;
}

// ---------------------------------------------------------------------------
// Helpers

namespace {

// A plain SQL identifier: letters, digits and '_' not starting with a digit.
bool isPlainIdentifier(std::string_view s)
{
    // Names longer than 64 characters are refused. writeTable requires this for the table name and
    // every column name before they go into SQL, and quotes them there as well.
    if (s.empty() || s.size() > 64) return false;
    if (s[0] >= '0' && s[0] <= '9') return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Wraps the name in double quotes and doubles each quote inside it: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view s)
{
    std::string r = "\"";
    for (char c : s) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// SQLite may read a name beginning with "file:" as a URI; a relative path is
// kept a plain path by a leading "./".
std::string sqlitePath(const std::string& path)
{
    // Only a path that starts with "file:" is changed: "file:x.dat" becomes "./file:x.dat". It is
    // used for writable opens, which do not pass SQLITE_OPEN_URI.
    if (path.rfind("file:", 0) == 0) return "./" + path;
    return path;
}

// A file read as immutable: SQLite takes no locks, and never writes a journal,
// a write-ahead log or its shared-memory index beside the file.
std::string immutableUri(const std::string& path)
{
    // If the absolute path cannot be formed, the path is used as given. After normalizing, '%',
    // '?' and '#' are percent-escaped, because in a URI they would start an escape, the query or a
    // fragment. For example, /d/a?b.dat gives file:/d/a%3fb.dat?immutable=1.
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    if (ec) abs = path;
    std::string uri = "file:";
    for (char c : abs.lexically_normal().string()) {
        switch (c) {
        case '%': uri += "%25"; break;
        case '?': uri += "%3f"; break;
        case '#': uri += "%23"; break;
        default: uri += c;
        }
    }
    // "file://" would name a host.
    if (uri.rfind("file://", 0) == 0) uri.insert(5, "/.");
    return uri + "?immutable=1";
}

// What a table holds, as a message names it: never by the table's name.
std::string tableContent(std::string_view table)
{
    // Used only inside sameFieldsProblem's message. Any table other than the two fixed ones gets
    // the generic phrase.
    if (equalsIgnoreCase(table, kSelectedBlowersTable)) return "die gewählten Gebläse";
    if (equalsIgnoreCase(table, kBlowerCatalogueTable)) return "der Gebläsekatalog";
    return "eine Tabelle";
}

// The subject of a message about a table file: the file by what it holds.
std::string fileShown(std::string_view table, const std::string& path)
{
    // TableStore::shownFor and open build every file-related message subject from this.
    if (equalsIgnoreCase(table, kSelectedBlowersTable)) return "Die Datei der gewählten Gebläse " + inQuotes(path);
    if (equalsIgnoreCase(table, kBlowerCatalogueTable)) return "Der Gebläsekatalog " + inQuotes(path);
    return "Die Tabellendatei " + inQuotes(path);
}

// What a file from outside may make a read cost: one value, one row and a
// table of a catalogue.
constexpr int kMaxValueBytes = 1 << 20;
constexpr int kMaxColumns = 200;
constexpr int kMaxRows = 100000;
constexpr std::size_t kMaxTableBytes = 64u << 20;

// The first `chars` characters of a text column, decoding at most what they
// can take (4 bytes a character) rather than the whole value.
std::string textUpTo(const char* p, std::size_t n, int chars)
{
    // A null pointer is read as empty text. A chars of 0 or less means no cut is made.
    std::string_view bytes(p ? p : "", p ? n : 0);
    if (chars > 0 && bytes.size() > static_cast<std::size_t>(chars) * 4) {
        bytes = bytes.substr(0, static_cast<std::size_t>(chars) * 4);
        // Do not end inside a UTF-8 sequence: the cut text would no longer
        // read as UTF-8.
        std::size_t end = bytes.size();
        std::size_t lead = end;
        while (lead > 0 && end - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(bytes[lead - 1]);
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (end - (lead - 1) < need) bytes = bytes.substr(0, lead - 1);
        }
    }
    // The shortened bytes are decoded, then cut to `chars` with utf8Left. The 4-byte-per-character
    // budget keeps enough bytes for any `chars` characters.
    std::string text = decodeTextFile(bytes);
    if (chars > 0) text = utf8Left(text, static_cast<std::size_t>(chars));
    return text;
}

// Owns one prepared statement and finalizes it on destruction, including when preparing failed and
// st_ is null. ok() is also false when the SQL compiles to no statement, so callers check ok()
// before using get().
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr);
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Binds by the variant alternative held. Text is bound with SQLITE_TRANSIENT, so SQLite copies it
// and the string need not outlive the step. Any other alternative binds NULL. A false return makes
// writeTable roll back.
bool bindValue(sqlite3_stmt* st, int index, const FieldValue& v)
{
    if (auto s = std::get_if<std::string>(&v))
        return sqlite3_bind_text(st, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT) == SQLITE_OK;
    if (auto i = std::get_if<std::int64_t>(&v)) return sqlite3_bind_int64(st, index, *i) == SQLITE_OK;
    if (auto d = std::get_if<double>(&v)) return sqlite3_bind_double(st, index, *d) == SQLITE_OK;
    return sqlite3_bind_null(st, index) == SQLITE_OK;
}

// Returns an empty string only when count, order, names (compared with case), types and sizes all
// match the schema. Otherwise it returns a message for the first difference, with columns numbered
// from 1.
std::string sameFieldsProblem(const TableReader& table, const std::vector<FieldDef>& schema)
{
    const std::string what = "Die zu speichernden Daten (" + tableContent(table.tableName()) + ")";
    if (table.fieldCount() != static_cast<int>(schema.size()))
        return what + " haben " + std::to_string(table.fieldCount()) + " statt " + std::to_string(schema.size()) +
               " Spalten.";
    for (int i = 0; i < table.fieldCount(); ++i) {
        const FieldDef& a = table.field(i);
        const FieldDef& b = schema[static_cast<size_t>(i)];
        if (a.name != b.name || a.type != b.type || a.size != b.size)
            return what + " weichen in der Spalte " + std::to_string(i + 1) + " vom festen Aufbau ab.";
    }
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// TableStore

TableStore::~TableStore() { close(); }

// The handle moves over and other.db_ is cleared, so only one object closes the database.
TableStore::TableStore(TableStore&& other) noexcept
    : db_(other.db_), path_(std::move(other.path_)), table_(std::move(other.table_)),
      shownPath_(std::move(other.shownPath_)), mode_(other.mode_)
{
    other.db_ = nullptr;
}

// The handle already held is closed first, so it is not leaked. A self-move changes nothing.
TableStore& TableStore::operator=(TableStore&& other) noexcept
{
    if (this != &other) {
        close();
        db_ = other.db_;
        path_ = std::move(other.path_);
        table_ = std::move(other.table_);
        shownPath_ = std::move(other.shownPath_);
        mode_ = other.mode_;
        other.db_ = nullptr;
    }
    return *this;
}

// Appends SQLite's extended code, message and OS error for the last failure on db_. It must run
// before close(), which drops db_ and with it the text. The closing period is added here.
IoResult TableStore::fail(const std::string& what) const
{
    std::string msg = what;
    if (db_) {
        msg += " (";
        msg += sqliteErrorText(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), sqlite3_system_errno(db_));
        msg += ")";
    }
    // A whole sentence: the callers' texts go on after it.
    return IoResult::failure(msg + ".");
}

// An empty table argument falls back to the table given to open. shownPath_ is preferred over
// path_, so a store opened on a temporary names the user's target file instead.
std::string TableStore::shownFor(std::string_view table) const
{
    return fileShown(table.empty() ? std::string_view(table_) : table, shownPath_.empty() ? path_ : shownPath_);
}

IoResult TableStore::open(const std::string& path, Mode mode, std::string_view table, std::string_view shownPath)
{
    // Any previous database is closed, and its names replaced, before anything can fail.
    close();
    table_ = table;
    shownPath_ = shownPath;
    const std::string shown = fileShown(table, shownPath.empty() ? path : std::string(shownPath));
    if (path.empty()) return IoResult::failure("Kein Dateiname für die Tabellendatei angegeben.");
    // For a read, stat gives a precise message for a missing file, a folder, or something that is
    // not a regular file, such as a pipe or device. A ReadWrite open creates the file when it is
    // missing.
    if (mode == Mode::ReadOnly) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            const int err = errno;
            if (err == ENOENT) return IoResult::failure(shown + " ist nicht vorhanden.");
            return IoResult::failure(shown + " kann nicht geöffnet werden (" + systemErrorText(err) + ").");
        }
        if (S_ISDIR(st.st_mode)) return IoResult::failure(shown + " ist ein Ordner, keine Datei.");
        if (!S_ISREG(st.st_mode)) return IoResult::failure(shown + " ist keine Datei.");
    }
    // A file read is a file from outside (a catalogue, the blowers of a
    // calculation someone sent): opened immutable, so that reading never
    // writes beside it.  Only the program's own new files are written.
    const bool foreign = mode == Mode::ReadOnly;
    // Only the immutable URI needs SQLITE_OPEN_URI. Writable opens pass a plain path through
    // sqlitePath.
    const int flags = foreign ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    // The temporary string from immutableUri or sqlitePath lives to the end of the full
    // expression, so c_str() stays valid during the call.
    int rc = sqlite3_open_v2(foreign ? immutableUri(path).c_str() : sqlitePath(path).c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails; that handle carries the
        // detailed error and must still be closed. A null handle leaves only the return code to
        // report.
        const std::string reason = db ? sqliteErrorText(sqlite3_extended_errcode(db), sqlite3_errmsg(db),
                                                        sqlite3_system_errno(db))
                                      : sqliteErrorText(rc);
        sqlite3_close(db);
        return IoResult::failure(shown + " kann nicht geöffnet werden (" + reason + ").");
    }
    // Files come from outside: no triggers, views or schema functions run,
    // and the schema cannot be corrupted through SQL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // Extended result codes give fail() finer causes. The length and column limits cap what one
    // value and one statement's result may hold.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(db, SQLITE_LIMIT_COLUMN, kMaxColumns);
    // The members are set before the probe so that fail() can report from db_ and close() can
    // clear them.
    db_ = db;
    path_ = path;
    mode_ = mode;

    // Reading the schema is the first access to the file's content: a file
    // that is no database (or a damaged header) is found here.
    Statement st(db_, "SELECT count(*) FROM sqlite_master");
    // The message is built before close(), because close() drops the connection that holds the
    // error.
    if (!st.ok() || sqlite3_step(st.get()) != SQLITE_ROW) {
        IoResult r = fail(shown + " kann nicht gelesen werden");
        close();
        return r;
    }
    return {};
}

void TableStore::close()
{
    // Every Statement here is scoped to the function that made it, so none is still alive when the
    // connection is closed. mode_ is kept and replaced by the next open.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    table_.clear();
    shownPath_.clear();
}

// Finds a table of this name regardless of case and returns the name as the file stores it: asking
// for "abc" finds a table stored as "ABC" and returns "ABC". An empty result means no database, a
// failed query, or no such table, and every caller reads it as a missing table.
std::string TableStore::storedTableName(const std::string& table) const
{
    if (!db_) return {};
    Statement st(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    if (!st.ok()) return {};
    sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return {};
    const unsigned char* name = sqlite3_column_text(st.get(), 0);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool TableStore::hasTable(const std::string& table) const { return !storedTableName(table).empty(); }

IoResult TableStore::tableFields(const std::string& table, std::vector<FieldDef>& fields) const
{
    if (!db_) return IoResult::failure("Keine Tabellendatei geöffnet.");
    const std::string name = storedTableName(table);
    if (name.empty()) return IoResult::failure(shownFor(table) + " enthält nicht die erwartete Tabelle.");
    if (IoResult plain = plainTable(name, table); !plain) return plain;
    Statement st(db_, "SELECT name, type FROM pragma_table_info(?1)");
    const std::string what = shownFor(table) + " kann nicht gelesen werden";
    if (!st.ok()) return fail(what);
    sqlite3_bind_text(st.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    std::vector<FieldDef> result;
    int rc;
    // rc keeps the last step result, so an error partway through fails the call instead of
    // returning a short list.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        auto text = [&](int col) {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), col));
            return textUpTo(p, static_cast<std::size_t>(sqlite3_column_bytes(st.get(), col)), 255);
        };
        result.push_back(fieldFromDeclaration(text(0), text(1)));
    }
    if (rc != SQLITE_DONE) return fail(what);
    fields = std::move(result);
    return {};
}

// Reads the table with the columns its file declares. Callers that need a fixed layout use the
// overload below with their own fields.
IoResult TableStore::readTable(const std::string& table, MemTable& out) const
{
    std::vector<FieldDef> fields;
    if (IoResult r = tableFields(table, fields); !r) return r;
    return readTable(table, fields, out);
}

IoResult TableStore::plainTable(const std::string& stored, const std::string& table) const
{
    // A virtual table runs a module's code for every row, a generated column
    // an expression of the file's author: what such a file makes a read cost
    // is not ours to know.  Only plain stored columns are read.
    const std::string refused = shownFor(table);
    // The stored name found case-insensitively is matched exactly here. If no row comes back, the
    // check on the statement text is skipped.
    Statement st(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (!st.ok()) return fail(refused + " kann nicht gelesen werden");
    sqlite3_bind_text(st.get(), 1, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) == SQLITE_ROW) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        // Only the first 64 bytes, trimmed and uppercased, are checked for the CREATE VIRTUAL
        // prefix.
        const std::string head = toUpperAscii(trim(std::string_view(p ? p : "").substr(0, 64)));
        if (head.rfind("CREATE VIRTUAL", 0) == 0)
            return IoResult::failure(refused + " enthält keine gewöhnliche Tabelle und wird nicht gelesen.");
    }
    Statement cols(db_, "SELECT count(*) FROM pragma_table_xinfo(?1) WHERE hidden <> 0");
    if (!cols.ok()) return fail(refused + " kann nicht gelesen werden");
    sqlite3_bind_text(cols.get(), 1, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(cols.get()) != SQLITE_ROW) return fail(refused + " kann nicht gelesen werden");
    if (sqlite3_column_int(cols.get(), 0) != 0)
        return IoResult::failure(refused + " hat berechnete Spalten und wird nicht gelesen.");
    return {};
}

// File columns are matched to `fields` by name through MemTable::fieldIndex. File columns that are
// not in `fields` are skipped. Fields that the file lacks stay as append() leaves them. `out` is
// replaced only when the whole table has been read.
IoResult TableStore::readTable(const std::string& table, const std::vector<FieldDef>& fields, MemTable& out) const
{
    if (!db_) return IoResult::failure("Keine Tabellendatei geöffnet.");
    const std::string name = storedTableName(table);
    if (name.empty()) return IoResult::failure(shownFor(table) + " enthält nicht die erwartete Tabelle.");
    if (IoResult plain = plainTable(name, table); !plain) return plain;

    // The table name comes from the file's own schema and is quoted; no
    // column name enters the statement.
    const std::string file = shownFor(table);
    Statement st(db_, "SELECT * FROM " + quoteIdentifier(name));
    if (!st.ok()) return fail(file + " kann nicht gelesen werden");

    MemTable result(table, fields);
    const int columns = sqlite3_column_count(st.get());
    // For each result column, the index of its field, or -1 for a column that is skipped.
    std::vector<int> target(static_cast<size_t>(columns), -1);
    for (int c = 0; c < columns; ++c) {
        const char* cn = sqlite3_column_name(st.get(), c);
        if (cn) target[static_cast<size_t>(c)] = result.fieldIndex(decodeTextFile(cn));
    }

    int rc;
    int row = 0;
    std::size_t bytesRead = 0;
    try {
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            // The limit is checked before append(), so a file with exactly kMaxRows rows is read
            // and the row after that fails.
            if (row >= kMaxRows)
                return IoResult::failure(file + " hat mehr als " + std::to_string(kMaxRows) +
                                         " Zeilen und wird nicht gelesen.");
            result.append();
            for (int c = 0; c < columns; ++c) {
                const int fi = target[static_cast<size_t>(c)];
                if (fi < 0) continue;
                const FieldDef& f = result.field(fi);
                // The place by row and column of the file: a column's name is the file's, not the user's.
                const std::string where =
                    file + ", Zeile " + std::to_string(row + 1) + ", Spalte " + std::to_string(c + 1);
                FieldValue v;
                switch (sqlite3_column_type(st.get(), c)) {
                case SQLITE_INTEGER: v = static_cast<std::int64_t>(sqlite3_column_int64(st.get(), c)); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(st.get(), c); break;
                case SQLITE_TEXT: {
                    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), c));
                    const int n = sqlite3_column_bytes(st.get(), c);
                    // bytesRead counts the stored length before any cut, so the size limit
                    // measures what the file holds and not what is kept.
                    bytesRead += static_cast<std::size_t>(n);
                    // Only String fields with a size have text cut. Text that goes into other
                    // fields is passed whole, and setAt converts it.
                    v = textUpTo(p, static_cast<std::size_t>(n), f.type == FieldType::String ? f.size : 0);
                    break;
                }
                case SQLITE_BLOB: {
                    // Binary data is accepted only into Other fields; in any other field it fails
                    // with the place of the value.
                    if (f.type != FieldType::Other)
                        return IoResult::failure(where + ": Binärdaten statt eines Werts.");
                    const char* p = static_cast<const char*>(sqlite3_column_blob(st.get(), c));
                    const int n = sqlite3_column_bytes(st.get(), c);
                    bytesRead += static_cast<std::size_t>(n);
                    v = std::string(p ? p : "", p ? static_cast<size_t>(n) : 0);
                    break;
                }
                // A NULL leaves v as a default-constructed FieldValue.
                default: break;
                }
                // Checked after each value. With values of 1 MiB each, 64 of them reach exactly 64
                // MiB and pass, and the 65th fails.
                if (bytesRead > kMaxTableBytes)
                    return IoResult::failure(file + " ist zu groß und wird nicht gelesen.");
                // setAt converts the value to the field's type. Its invalid_argument and
                // out_of_range exceptions are turned into messages that give the row and column.
                try {
                    result.setAt(row, fi, std::move(v));
                } catch (const std::invalid_argument&) {
                    return IoResult::failure(where + ": keine Zahl, wo eine Zahl stehen muss.");
                } catch (const std::out_of_range&) {
                    return IoResult::failure(where + ": Der Wert liegt außerhalb des zulässigen Bereichs.");
                }
            }
            ++row;
        }
    } catch (const std::exception&) {
        // Out of memory while reading: the file is refused, the program goes on.
        return IoResult::failure(file + " kann nicht gelesen werden: Sie ist zu groß.");
    }
    // A step that ends in an error instead of SQLITE_DONE, such as a damaged page, fails the read
    // instead of returning the rows read so far.
    if (rc != SQLITE_DONE) return fail(file + " kann nicht gelesen werden");
    result.open();
    result.first();
    out = std::move(result);
    return {};
}

// Requires a store opened ReadWrite and a table that is one of the fixed schemas with a plain name
// and exactly that schema's fields. For columns A INTEGER and B of size 20 in table T, it builds
// CREATE TABLE "T" ("A" INTEGER, "B" VARCHAR(20)) and INSERT INTO "T" ("A", "B") VALUES (?1, ?2).
IoResult TableStore::writeTable(const TableReader& table)
{
    if (!db_) return IoResult::failure("Keine Tabellendatei geöffnet.");
    const std::string file = shownFor(table.tableName());
    if (mode_ != Mode::ReadWrite) return IoResult::failure(file + " ist nur zum Lesen geöffnet.");
    const std::vector<FieldDef>* schema = fixedSchema(table.tableName());
    if (!schema || !isPlainIdentifier(table.tableName()))
        return IoResult::failure("Diese Daten können nicht als Tabellendatei gespeichert werden.");
    if (std::string problem = sameFieldsProblem(table, *schema); !problem.empty()) return IoResult::failure(problem);

    const std::string qname = quoteIdentifier(table.tableName());
    std::string create = "CREATE TABLE " + qname + " (";
    std::string insert = "INSERT INTO " + qname + " (";
    std::string params;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const FieldDef& f = table.field(i);
        if (!isPlainIdentifier(f.name))
            return IoResult::failure("Die Spalte " + std::to_string(i + 1) +
                                     " der zu speichernden Daten hat einen ungültigen Namen.");
        if (i) {
            create += ", ";
            insert += ", ";
            params += ", ";
        }
        create += quoteIdentifier(f.name) + " " + declaredType(f);
        insert += quoteIdentifier(f.name);
        params += "?" + std::to_string(i + 1);
    }
    create += ")";
    insert += ") VALUES (" + params + ")";

    const std::string what = file + " kann nicht geschrieben werden";
    // BEGIN IMMEDIATE takes the write lock at once. The drop, create and every insert form one
    // transaction, so the file holds either the old table or the complete new one.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(what);
    // The message is taken before ROLLBACK, which would replace the error that caused the failure.
    auto rollback = [&]() {
        IoResult r = fail(what);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    };
    {
        // Drop whatever table carries the name now, in the case it is stored with.
        const std::string old = storedTableName(table.tableName());
        // SQLite treats table names without regard to case, so a table stored as "ABC" would make
        // creating "abc" fail. It is dropped first.
        if (!old.empty() && sqlite3_exec(db_, ("DROP TABLE " + quoteIdentifier(old)).c_str(), nullptr, nullptr,
                                         nullptr) != SQLITE_OK)
            return rollback();
    }
    if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return rollback();
    {
        Statement st(db_, insert);
        if (!st.ok()) return rollback();
        for (int row = 0; row < table.recordCount(); ++row) {
            // The statement is reset and its bindings cleared for each row. Every field of the row
            // is bound again by position ?1 to ?N.
            sqlite3_reset(st.get());
            sqlite3_clear_bindings(st.get());
            for (int i = 0; i < table.fieldCount(); ++i)
                if (!bindValue(st.get(), i + 1, table.valueAt(row, i))) return rollback();
            if (sqlite3_step(st.get()) != SQLITE_DONE) return rollback();
        }
    }
    // If COMMIT fails, the transaction is rolled back and the error is reported.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return rollback();
    return {};
}

// ---------------------------------------------------------------------------
// Files

IoResult loadTableFile(const std::string& path, const std::string& table, const std::vector<FieldDef>& fields,
                       MemTable& out)
{
    // Empty `fields` reads the columns the file declares. Otherwise the given layout is used and
    // other columns are ignored.
    TableStore store;
    if (IoResult r = store.open(path, TableStore::Mode::ReadOnly, table); !r) return r;
    return fields.empty() ? store.readTable(table, out) : store.readTable(table, fields, out);
}

IoResult stageTableFile(SaveSet& set, const std::string& path, const TableReader& table)
{
    // Refused before a temporary is created.
    if (path.empty()) return IoResult::failure("Kein Dateiname für die Tabellendatei angegeben.");
    // The temporary becomes a complete database file, closed, before any
    // target is replaced.
    return set.addFile(path, [&table, &path](const std::filesystem::path& tmp) {
        TableStore store;
        // The target path is passed as shownPath, so messages name the file the user chose and not
        // the temporary.
        IoResult r = store.open(tmp.string(), TableStore::Mode::ReadWrite, table.tableName(), path);
        if (r) r = store.writeTable(table);
        store.close();
        return r;
    });
}

IoResult saveTableFile(const std::string& path, const TableReader& table)
{
    // A set of one file. On failure, SaveSet's destructor removes the uncommitted temporary and
    // the target is left as it was.
    SaveSet set;
    if (IoResult r = stageTableFile(set, path, table); !r) return r;
    return set.commit();
}

IoResult loadSelectedBlowers(const std::string& path, MemTable& out)
{
    MemTable read;
    if (IoResult r = loadTableFile(path, kSelectedBlowersTable, selectedBlowerFields(), read); !r) return r;
    // A blower's operating point that was not calculated is stored as NULL
    // (the store has no NaN): it is read back as not calculated, never as 0.
    for (const char* name : {"QLV", "PkV"}) {
        // Both names belong to selectedBlowerFields, the layout the table was read with, so f is a
        // valid index.
        const int f = read.fieldIndex(name);
        for (int row = 0; row < read.recordCount(); ++row)
            if (read.isNullAt(row, f)) read.setAt(row, f, std::numeric_limits<double>::quiet_NaN());
    }
    out = std::move(read);
    return {};
}

IoResult stageSelectedBlowers(SaveSet& set, const std::string& path, const TableReader& table)
{
    // Compared without regard to case. Any other table is refused before a temporary exists.
    if (!equalsIgnoreCase(table.tableName(), kSelectedBlowersTable))
        return IoResult::failure("Die zu speichernden Daten sind nicht die gewählten Gebläse.");
    return stageTableFile(set, path, table);
}

IoResult saveSelectedBlowers(const std::string& path, const TableReader& table)
{
    SaveSet set;
    if (IoResult r = stageSelectedBlowers(set, path, table); !r) return r;
    return set.commit();
}

// The declared columns are checked first, so a catalogue missing one of the four required columns
// fails with a message saying what it lacks. The read then uses the fixed catalogue layout,
// ignoring extra columns and leaving optional ones that are absent empty.
IoResult loadBlowerCatalogue(const std::string& path, MemTable& out)
{
    TableStore store;
    if (IoResult r = store.open(path, TableStore::Mode::ReadOnly, kBlowerCatalogueTable); !r) return r;
    std::vector<FieldDef> stored;
    if (IoResult r = store.tableFields(kBlowerCatalogueTable, stored); !r) return r;
    // What each column gives, as the message names it.
    static const struct {
        const char* field;
        const char* meaning;
    } required[] = {{"ID", "die Nummern der Gebläse"},
                    {"nmax", "ihre Höchstdrehzahlen"},
                    {"Q0", "ihre Fördermengen je 1000 Umdrehungen"},
                    {"Qv100", "ihre Leckverluste bei 100 hPa"}};
    for (const auto& r : required) {
        bool found = false;
        // Column names are compared without regard to case.
        for (const FieldDef& f : stored) found = found || equalsIgnoreCase(f.name, r.field);
        if (!found)
            return IoResult::failure("Der Gebläsekatalog " + inQuotes(path) + " enthält nicht " + r.meaning +
                                     "; ohne sie lässt sich kein Förderstrom berechnen.");
    }
    return store.readTable(kBlowerCatalogueTable, blowerCatalogueFields(), out);
}

int locateId(const TableReader& table, std::int64_t id)
{
    // Returns the first row, in a linear search, whose ID is not null and equals `id`. Returns -1
    // when there is no ID field or no match.
    const int fi = table.fieldIndex("ID");
    if (fi < 0) return -1;
    for (int row = 0; row < table.recordCount(); ++row)
        if (!table.isNullAt(row, fi) && table.integerAt(row, fi) == id) return row;
    return -1;
}

bool locateId(MemTable& table, std::int64_t id)
{
    // The cast selects the TableReader overload, so this does not call itself. On a miss the
    // current record is left unchanged.
    const int row = locateId(static_cast<const TableReader&>(table), id);
    if (row < 0) return false;
    table.setRecNo(row);
    return true;
}

// ---------------------------------------------------------------------------
// Catalogue from CSV

namespace {

// Splits one CSV line at ';' outside quotes; "" inside quotes is one quote.
bool splitCsvLine(std::string_view line, std::vector<std::string>& cells)
{
    // A quote may start anywhere in a cell. A cell that held any quotes is kept exactly as
    // collected, and other cells are trimmed. The line a ;"b;""c"""; gives the cells a, b;"c" and
    // an empty cell. False means the line ended inside quotes.
    cells.clear();
    std::string cell;
    bool quoted = false;
    bool wasQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
            wasQuoted = true;
        } else if (c == ';') {
            cells.push_back(wasQuoted ? cell : trim(cell));
            cell.clear();
            wasQuoted = false;
        } else {
            cell += c;
        }
    }
    if (quoted) return false;
    cells.push_back(wasQuoted ? cell : trim(cell));
    return true;
}

}  // namespace

// A UTF-8 BOM is skipped. Lines split at '\n' with a trailing '\r' removed, and blank lines and
// lines starting with '#' are skipped but still counted in line numbers. The first other line is
// the header: each name must be a catalogue field, none may repeat, and ID must be there. Every
// later line needs as many cells as the header. IDs must be present and unique.
IoResult catalogueFromCsv(std::string_view text, MemTable& out)
{
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    MemTable result(kBlowerCatalogueTable, blowerCatalogueFields());
    std::vector<int> columns;  // field index per CSV column
    std::set<std::int64_t> ids;
    std::vector<std::string> cells;
    const int idField = result.fieldIndex("ID");
    int lineNo = 0;
    size_t pos = 0;
    // `<=` lets a last line without '\n' be read. For "a\nb", the second pass finds no '\n', takes
    // "b" with end equal to the size, and the break ends the loop. For "a\n", the second pass
    // finds an empty line and stops there.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        const std::string where = "Zeile " + std::to_string(lineNo) + ": ";
        if (!splitCsvLine(line, cells)) return IoResult::failure(where + "Anführungszeichen nicht geschlossen.");
        if (columns.empty()) {
            for (const std::string& name : cells) {
                const int fi = result.fieldIndex(name);
                if (fi < 0) return IoResult::failure(where + inQuotes(name) + " ist kein Feld des Gebläsekatalogs.");
                for (int c : columns)
                    if (c == fi) return IoResult::failure(where + "Das Feld " + name + " steht zweimal in der Kopfzeile.");
                columns.push_back(fi);
            }
            bool hasId = false;
            for (int c : columns) hasId = hasId || c == idField;
            if (!hasId) return IoResult::failure(where + "Die Kopfzeile nennt kein Feld ID.");
        } else {
            if (cells.size() != columns.size())
                return IoResult::failure(where + std::to_string(cells.size()) + " statt " +
                                           std::to_string(columns.size()) + " Werte.");
            result.append();
            const int row = result.recordCount() - 1;
            for (size_t c = 0; c < cells.size(); ++c) {
                const int fi = columns[c];
                const FieldDef& f = result.field(fi);
                // An empty cell leaves the field as append() left it, so an empty ID is caught by
                // the null check below.
                if (cells[c].empty()) continue;
                FieldValue v = cells[c];
                if (f.type != FieldType::String) {
                    double d = 0;
                    // Every non-String field goes through parseNumber with ',' as its separator
                    // argument. A cell it rejects fails with the cell text quoted.
                    if (!parseNumber(cells[c], ',', d, true))
                        return IoResult::failure(where + "\"" + cells[c] + "\" ist keine Zahl für das Feld " + f.name + ".");
                    v = d;
                }
                try {
                    result.setAt(row, fi, std::move(v));
                } catch (const std::exception&) {
                    // The name as the file's header line gives it.
                    return IoResult::failure(where + "Der Wert für " + f.name +
                                             " liegt außerhalb des zulässigen Bereichs.");
                }
            }
            if (result.isNullAt(row, idField)) return IoResult::failure(where + "Die Zeile hat keine ID.");
            // `ids` holds the IDs of the rows accepted so far, so the second row with an ID fails
            // and names it.
            if (!ids.insert(result.integerAt(row, idField)).second)
                return IoResult::failure(where + "Die ID " + std::to_string(result.integerAt(row, idField)) +
                                           " steht mehrfach im Katalog.");
        }
        if (end == text.size()) break;
    }
    // Text made only of blank or comment lines has no header and fails. A header with no data
    // lines gives an empty catalogue.
    if (columns.empty()) return IoResult::failure("Der Katalog hat keine Kopfzeile.");
    result.open();
    result.first();
    out = std::move(result);
    return {};
}

IoResult importCatalogueCsv(const std::string& csvPath, const std::string& datPath)
{
    std::string bytes;
    // The CSV is read whole. A read failure already names the file, and a parse failure gets the
    // CSV path put in front. The table is then saved through a temporary that replaces datPath
    // only when complete.
    if (IoResult r = readFileBytes(csvPath, bytes); !r) return r;
    MemTable table;
    if (IoResult r = catalogueFromCsv(decodeTextFile(bytes), table); !r) return IoResult::failure(csvPath + ", " + r.message);
    return saveTableFile(datPath, table);
}

}  // namespace velmora
