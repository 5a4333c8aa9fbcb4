/*
 * Tests the table store, which saves and loads tables through SQLite files. It covers round trips
 * of the selected-blowers table, mapping foreign columns onto the fixed fields, refusing damaged,
 * hostile or oversized files without touching them, and building a blower catalogue from CSV and
 * finding rows in it by ID. Each test works in its own scratch folder `dir` from ScratchTest.
 * keepMessage turns each result into a bool and copies any failure text into `err`, so assertions
 * can print it. Listing the folder afterwards shows that no temporary, journal or WAL file was
 * left beside the data.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>

#include "core/table_store.h"
#include "tests/core/io_check.h"
#include "tests/core/data_test_support.h"

using namespace velmora;
using velmora_test::slurp;
using velmora_test::spit;
namespace fs = std::filesystem;

namespace {

// The fixture adds helpers to ScratchTest: paths in the scratch folder, raw SQL, a sorted folder
// listing and a known two-row table.
class TableStoreTest : public velmora_test::ScratchTest {
protected:
    // Gives the full path of a name inside this test's scratch folder as a string, which is the
    // form the store's functions take.
    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Builds a file with plain SQL, the way another program might.
    static void execSql(const std::string& path, const char* sql)
    {
        // The ASSERT in this static helper returns only from execSql and not from the calling
        // test, so a failed open shows as a failure while the test goes on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        // On failure sqlite3_exec hands back an allocated message; it is printed, then released
        // with sqlite3_free, which also accepts the null left on success.
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
    }
    // Sorted so that comparisons with expected lists do not depend on the order directory_iterator
    // returns.
    std::vector<std::string> dirEntries() const
    {
        std::vector<std::string> r;
        for (auto& e : fs::directory_iterator(dir)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    // Known contents for round trips and for "left unchanged" checks. Row one sets every field.
    // Row two leaves most fields null and puts NaN in the two operating-point floats.
    static MemTable twoBlowers()
    {
        MemTable t(kSelectedBlowersTable, selectedBlowerFields());
        t.append();
        t.setInteger("ID", 103);
        t.setString("Hersteller", "Gebläsebau Müller");
        t.setString("Typ", "DK 40");
        t.setString("Spez", "Drehkolben");
        t.setInteger("GrpCode", 1);
        t.setInteger("nmin", 1000);
        t.setInteger("nmax", 4500);
        t.setInteger("n", 3000);
        t.setInteger("pmin", 100);
        t.setInteger("pmax", 1000);
        t.setInteger("pv", 37);
        t.setFloat("Q", 912.25);
        t.setInteger("DefCode", -2);
        t.setFloat("QLV", 1234.5678);
        t.setFloat("PkV", 21.125);
        t.setFloat("EtaMot", 0.95);
        t.setFloat("EtaFU", 1.0);
        t.append();  // a second row with most fields null
        t.setInteger("ID", 201);
        t.setString("Typ", "SG 35");
        t.setFloat("EtaMot", 0.93);
        // Its operating point is not calculated: NaN, stored as NULL and
        // read back as NaN (never as 0).
        t.setFloat("QLV", std::numeric_limits<double>::quiet_NaN());
        t.setFloat("PkV", std::numeric_limits<double>::quiet_NaN());
        return t;
    }

    // Compares cell by cell through the variant values. Variant equality checks the held type
    // before the value, so an integer read back as a double would fail. NaN never equals itself,
    // so a pair of NaN doubles counts as equal and is skipped.
    static void expectSameRows(const TableReader& a, const TableReader& b)
    {
        ASSERT_EQ(a.recordCount(), b.recordCount());
        ASSERT_EQ(a.fieldCount(), b.fieldCount());
        for (int r = 0; r < a.recordCount(); ++r)
            for (int f = 0; f < a.fieldCount(); ++f) {
                const auto* x = std::get_if<double>(&a.valueAt(r, f));
                const auto* y = std::get_if<double>(&b.valueAt(r, f));
                if (x && y && std::isnan(*x) && std::isnan(*y)) continue;
                EXPECT_EQ(a.valueAt(r, f), b.valueAt(r, f)) << "row " << r << " field " << a.field(f).name;
            }
    }

};

}  // namespace

// Pins the seventeen fixed field names in order, then saves a two-row table and an empty one to
// the same path, checking each time both the schema stored in the file and the rows read back.
TEST_F(TableStoreTest, SelectedBlowersRoundTripWithAndWithoutRows)
{
    const std::vector<std::string> names = {"ID",   "Hersteller", "Typ", "Spez", "GrpCode", "nmin",
                                            "nmax", "n",          "pmin", "pmax", "pv",     "Q",
                                            "DefCode", "QLV",     "PkV", "EtaMot", "EtaFU"};
    ASSERT_EQ(selectedBlowerFields().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(selectedBlowerFields()[i].name, names[i]);

    const MemTable two = twoBlowers();
    const MemTable none(kSelectedBlowersTable, selectedBlowerFields());
    for (const MemTable* t : {&two, &none}) {
        const std::string vda = file("calc.vda");
        std::string err;
        // The second pass overwrites the file the first pass wrote, so the empty table must
        // replace the two rows, not merge with them.
        ASSERT_TRUE(keepMessage(saveSelectedBlowers(vda, *t), err)) << err;

        // The file carries the field definitions, also without rows.
        TableStore store;
        ASSERT_TRUE(keepMessage(store.open(vda, TableStore::Mode::ReadOnly), err)) << err;
        std::vector<FieldDef> stored;
        ASSERT_TRUE(keepMessage(store.tableFields(kSelectedBlowersTable, stored), err)) << err;
        // 17 is names.size(); the schema stays in the file even when the table has no rows.
        ASSERT_EQ(stored.size(), 17u);
        for (size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].name, selectedBlowerFields()[i].name);
            EXPECT_EQ(stored[i].type, selectedBlowerFields()[i].type) << stored[i].name;
            EXPECT_EQ(stored[i].size, selectedBlowerFields()[i].size) << stored[i].name;
        }
        store.close();

        MemTable back;
        ASSERT_TRUE(keepMessage(loadSelectedBlowers(vda, back), err)) << err;
        EXPECT_EQ(back.tableName(), kSelectedBlowersTable);
        EXPECT_TRUE(back.active());
        expectSameRows(*t, back);
        // Only calc.vda must remain after each save, because both passes write the same path.
        EXPECT_EQ(dirEntries(), std::vector<std::string>{"calc.vda"});  // no temporary left behind
    }
}

// The foreign file has six columns: lowercase "typ", an extra "Bemerkung", no EtaFU, and nmax
// declared TEXT. The load still gives all 17 fixed fields, matched by name regardless of case.
TEST_F(TableStoreTest, ReadingMapsColumnsByNameOntoTheFixedFields)
{
    // Another order, an unknown column, no EtaFU, a whole number stored as text.
    const std::string vda = file("foreign.vda");
    execSql(vda,
            "CREATE TABLE SelectedBlowers (Bemerkung TEXT, typ VARCHAR(20), ID INTEGER, n INTEGER, "
            "EtaMot DOUBLE, nmax TEXT);"
            "INSERT INTO SelectedBlowers VALUES ('alt', 'DK 12', 101, 4800, 0.9, '6000');");
    MemTable t;
    std::string err;
    ASSERT_TRUE(keepMessage(loadSelectedBlowers(vda, t), err)) << err;
    ASSERT_EQ(t.fieldCount(), 17);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.asInteger("ID"), 101);
    EXPECT_EQ(t.asString("Typ"), "DK 12");
    EXPECT_EQ(t.asInteger("n"), 4800);
    EXPECT_EQ(t.asInteger("nmax"), 6000);
    // std::get throws if the variant holds another type, so this checks that the text '6000'
    // became an integer and not just that it prints as one.
    EXPECT_EQ(std::get<std::int64_t>(t.value("nmax")), 6000);  // converted to the field's type
    EXPECT_DOUBLE_EQ(t.asFloat("EtaMot"), 0.9);
    EXPECT_TRUE(t.isNull("EtaFU"));
    EXPECT_TRUE(t.isNull("Hersteller"));
    EXPECT_EQ(t.fieldIndex("Bemerkung"), -1);

    // The file's own columns when no fields are given.
    TableStore store;
    ASSERT_TRUE(keepMessage(store.open(vda, TableStore::Mode::ReadOnly), err)) << err;
    MemTable own;
    // With no fields given, the file's own columns come back as declared, and the lowercase table
    // name still finds SelectedBlowers.
    ASSERT_TRUE(keepMessage(store.readTable("selectedblowers", own), err)) << err;
    ASSERT_EQ(own.fieldCount(), 6);
    EXPECT_EQ(own.field(0).name, "Bemerkung");
    // Field 5 is nmax, declared TEXT in the file, so without the fixed schema it stays a string.
    EXPECT_EQ(own.field(5).type, FieldType::String);
    EXPECT_EQ(own.asString("Bemerkung"), "alt");

    // A value the fixed field cannot hold fails the read and names its place in the file.
    const std::string bad = file("bad.vda");
    // 'viel' in nmax cannot become an integer. nmax is the second column of the first row, so the
    // message must say "Zeile 1, Spalte 2", counted from one.
    execSql(bad, "CREATE TABLE SelectedBlowers (ID INTEGER, nmax TEXT); INSERT INTO SelectedBlowers VALUES (1, 'viel');");
    MemTable keep = twoBlowers();
    EXPECT_FALSE(keepMessage(loadSelectedBlowers(bad, keep), err));
    EXPECT_NE(err.find("Zeile 1, Spalte 2: keine Zahl"), std::string::npos) << err;
    // The failed load must not clear or partly fill the table it was given: both known rows stay.
    EXPECT_EQ(keep.recordCount(), 2);  // untouched
}

// Values full of quotes, semicolons, SQL and format or parameter markers must come back byte for
// byte in the same row order. Building SQL by pasting text would break or change them.
TEST_F(TableStoreTest, SqlLookingValuesAreStoredVerbatim)
{
    MemTable t(kSelectedBlowersTable, selectedBlowerFields());
    const std::vector<std::string> hostile = {"'); DROP TABLE x;--", "\"SelectedBlowers\"", "a'b\"c;d", "%s %n ?1 :x"};
    for (const std::string& v : hostile) {
        t.append();
        t.setString("Hersteller", v);
        t.setString("Typ", v);
    }
    const std::string vda = file("q.vda");
    std::string err;
    ASSERT_TRUE(keepMessage(saveSelectedBlowers(vda, t), err)) << err;
    MemTable back;
    ASSERT_TRUE(keepMessage(loadSelectedBlowers(vda, back), err)) << err;
    ASSERT_EQ(back.recordCount(), static_cast<int>(hostile.size()));
    for (int r = 0; r < back.recordCount(); ++r) {
        EXPECT_EQ(back.textAt(r, back.fieldIndex("Hersteller")), hostile[static_cast<size_t>(r)]);
        EXPECT_EQ(back.textAt(r, back.fieldIndex("Typ")), hostile[static_cast<size_t>(r)]);
    }
}

// Each damaged copy must fail to load with a message naming the file. The target table keeps its
// rows, the file keeps its bytes, and nothing appears beside it.
TEST_F(TableStoreTest, DamagedFilesAreRefusedAndLeftUnchanged)
{
    // A valid file of many rows to damage in different ways.
    MemTable many(kSelectedBlowersTable, selectedBlowerFields());
    // 400 rows make the file larger than three 4096-byte blocks (checked at 361), so the third
    // block exists to be overwritten.
    for (int i = 0; i < 400; ++i) {
        many.append();
        many.setInteger("ID", i);
        many.setString("Hersteller", "Hersteller Nummer " + std::to_string(i));
    }
    std::string err;
    ASSERT_TRUE(keepMessage(saveSelectedBlowers(file("good.vda"), many), err)) << err;
    const std::string good = slurp(file("good.vda"));
    ASSERT_GT(good.size(), 3 * 4096u);

    std::string badHeader = good;
    // Overwrites SQLite's 16-byte header string at the start of the file, so the file no longer
    // opens as a database.
    badHeader.replace(0, 16, "Kein SQLite!!!!!");
    std::string badPage = good;
    // Fills bytes 8192 to 12287, the third 4096-byte block (a page at SQLite's default page size),
    // with 0xA5, keeping the header but breaking data inside.
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) badPage[i] = static_cast<char>(0xA5);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.vda", "Dies ist keine Tabellendatei.\r\n"},
        {"header.vda", badHeader},
        {"page.vda", badPage},
        {"cut.vda", good.substr(0, 5000)},
        {"empty.vda", ""},  // a database without the table
    };
    for (const Case& c : cases) {
        spit(file(c.name), c.bytes);
        MemTable keep = twoBlowers();
        err.clear();
        EXPECT_FALSE(keepMessage(loadSelectedBlowers(file(c.name), keep), err)) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
        EXPECT_NE(err.find(c.name), std::string::npos) << c.name << ": " << err;  // the message names the file
        EXPECT_EQ(keep.recordCount(), 2) << c.name;
        // The read must not rewrite a damaged file, for instance by recovering or rolling back a
        // journal.
        EXPECT_EQ(slurp(file(c.name)), c.bytes) << c.name;
    }
    // Nothing beside the files appeared (no journal, no temporary).
    EXPECT_EQ(dirEntries().size(), std::size(cases) + 1);

    MemTable keep;
    // A missing file must fail and must not be created. A plain sqlite3_open would create an empty
    // database there.
    EXPECT_FALSE(keepMessage(loadSelectedBlowers(file("missing.vda"), keep), err));
    EXPECT_FALSE(fs::exists(file("missing.vda")));
    EXPECT_FALSE(keepMessage(loadSelectedBlowers(dir.string(), keep), err));  // a folder
}

// Bad fields, an unknown table name, a missing folder and an empty path must all fail without
// touching the calc.vda saved first or leaving any temporary.
TEST_F(TableStoreTest, FailedSaveKeepsThePreviousFile)
{
    const std::string vda = file("calc.vda");
    std::string err;
    ASSERT_TRUE(keepMessage(saveSelectedBlowers(vda, twoBlowers()), err)) << err;
    const std::string before = slurp(vda);

    // Fields that are not the fixed schema, a table the store does not know,
    // and a folder that does not exist.
    MemTable wrong(kSelectedBlowersTable, {{"ID", FieldType::Integer, 0}, {"x\"y", FieldType::String, 0}});
    // The name holds "; DROP" and is not a table the store knows, so saveTableFile must refuse it
    // rather than build SQL from it.
    MemTable unknown("Blowers; DROP", selectedBlowerFields());
    EXPECT_FALSE(keepMessage(saveSelectedBlowers(vda, wrong), err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(keepMessage(saveTableFile(vda, unknown), err));
    // The subfolder "nix" does not exist; the message must name it.
    EXPECT_FALSE(keepMessage(saveSelectedBlowers(file("nix/calc.vda"), twoBlowers()), err));
    EXPECT_NE(err.find("nix"), std::string::npos) << err;
    EXPECT_FALSE(keepMessage(saveSelectedBlowers("", twoBlowers()), err));

    // Every failure above left the earlier save byte for byte intact.
    EXPECT_EQ(slurp(vda), before);
    EXPECT_EQ(dirEntries(), std::vector<std::string>{"calc.vda"});

    // Writing in place replaces the table whole; a read-only store refuses.
    TableStore store;
    // Writing through an open store: after writeTable the file holds only row ID 7, not the two
    // earlier rows plus one.
    ASSERT_TRUE(keepMessage(store.open(vda, TableStore::Mode::ReadWrite), err)) << err;
    MemTable one(kSelectedBlowersTable, selectedBlowerFields());
    one.append();
    one.setInteger("ID", 7);
    ASSERT_TRUE(keepMessage(store.writeTable(one), err)) << err;
    MemTable back;
    ASSERT_TRUE(keepMessage(store.readTable(kSelectedBlowersTable, selectedBlowerFields(), back), err)) << err;
    expectSameRows(one, back);
    store.close();
    ASSERT_TRUE(keepMessage(store.open(vda, TableStore::Mode::ReadOnly), err)) << err;
    // The same store reopened read-only must refuse to write.
    EXPECT_FALSE(keepMessage(store.writeTable(twoBlowers()), err));
}

// The CSV exercises a UTF-8 byte order mark, a comment line, CRLF and LF endings, ';' separators,
// a quoted field with an inner ';' and doubled quotes, a blank line, a decimal comma ("1,2")
// beside a decimal point, and an empty last field.
TEST_F(TableStoreTest, CatalogueFromCsvLocatedById)
{
    const char* csv =
        "\xEF\xBB\xBF# Testkatalog\n"
        "ID;Hersteller;Typ;nmin;nmax;Q0;Qv100;pv\r\n"
        "7;\"Gebläse; \"\"Nord\"\"\";DK 5;1500;6000;1,2;0.25;15\r\n"
        "\n"
        "9;Süd;SG 8;1000;4000;8;0.7;\n";
    MemTable cat;
    std::string err;
    ASSERT_TRUE(keepMessage(catalogueFromCsv(csv, cat), err)) << err;
    // Two records: the comment line and the blank line are not rows.
    ASSERT_EQ(cat.recordCount(), 2);
    const std::string dat = file("comp1.dat");
    ASSERT_TRUE(keepMessage(saveTableFile(dat, cat), err)) << err;

    MemTable loaded;
    ASSERT_TRUE(keepMessage(loadBlowerCatalogue(dat, loaded), err)) << err;
    EXPECT_EQ(loaded.tableName(), kBlowerCatalogueTable);
    EXPECT_EQ(loaded.fieldCount(), static_cast<int>(blowerCatalogueFields().size()));
    // locateId moves the cursor to the matching row; ID 9 is the second row, recNo 1 counted from
    // zero.
    ASSERT_TRUE(locateId(loaded, 9));
    EXPECT_EQ(loaded.recNo(), 1);
    EXPECT_EQ(loaded.asString("Hersteller"), "Süd");
    EXPECT_DOUBLE_EQ(loaded.asFloat("Q0"), 8.0);
    // pv is empty on the row for ID 9, and Q is not a CSV column at all; both read as null.
    EXPECT_TRUE(loaded.isNull("pv"));
    EXPECT_TRUE(loaded.isNull("Q"));
    ASSERT_TRUE(locateId(loaded, 7));
    EXPECT_EQ(loaded.asString("Hersteller"), "Gebläse; \"Nord\"");
    EXPECT_DOUBLE_EQ(loaded.asFloat("Q0"), 1.2);
    // ID 8 is not there. The cursor left on row 0 by locating ID 7 stays there.
    EXPECT_FALSE(locateId(loaded, 8));
    EXPECT_EQ(loaded.recNo(), 0);  // cursor stays
    // The const reader overload returns the row index (1 for ID 9) instead of moving a cursor.
    EXPECT_EQ(locateId(static_cast<const TableReader&>(loaded), 9), 1);
}

TEST_F(TableStoreTest, BadCataloguesAreRefused)
{
    struct {
        const char* csv;
        const char* expect;  // part of the message
    } cases[] = {
        {"ID;Hersteller;Farbe\n1;A;rot\n", "Farbe"},
        {"Hersteller;Typ\nA;B\n", "ID"},
        {"ID;Q0\n1;1.5\n1;2.5\n", "Zeile 3"},
        {"ID;Q0\n1;viel\n", "viel"},
        {"ID;Q0\n1;2;3\n", "Zeile 2"},
        {"ID;Q0\n;2\n", "keine ID"},
        {"ID;Hersteller\n1;\"offen\n", "Zeile 2"},
        {"# nur Kommentar\n", "Kopfzeile"},
    };
    for (auto& c : cases) {
        MemTable keep;
        std::string err;
        EXPECT_FALSE(keepMessage(catalogueFromCsv(c.csv, keep), err)) << c.csv;
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.csv << " -> " << err;
        EXPECT_EQ(keep.fieldCount(), 0);
    }

    // A table file whose catalogue lacks a delivery coefficient.
    const std::string dat = file("comp1.dat");
    // The table has Qv100 but no Q0 column, so loading must fail naming the missing delivery per
    // 1000 revolutions.
    execSql(dat, "CREATE TABLE All_Blowers (ID INTEGER, Hersteller TEXT, nmax INTEGER, Qv100 DOUBLE);");
    MemTable cat;
    std::string err;
    EXPECT_FALSE(keepMessage(loadBlowerCatalogue(dat, cat), err));
    EXPECT_NE(err.find("Fördermengen je 1000 Umdrehungen"), std::string::npos) << err;
}

TEST_F(TableStoreTest, ShippedCatalogueBuildsFromItsCsv)
{
    const std::string dat = file("comp1.dat");
    std::string err;
    // VELMORA_SOURCE_DIR points the test at the catalogue CSV kept in the source tree, so the
    // shipped data itself is checked.
    ASSERT_TRUE(keepMessage(importCatalogueCsv(VELMORA_SOURCE_DIR "/templates/DE/comp1.csv", dat), err)) << err;
    MemTable cat;
    ASSERT_TRUE(keepMessage(loadBlowerCatalogue(dat, cat), err)) << err;
    ASSERT_GE(cat.recordCount(), 6);
    for (cat.first(); !cat.eof(); cat.next()) {
        SCOPED_TRACE(cat.asString("Typ"));
        EXPECT_FALSE(cat.asString("Hersteller").empty());
        EXPECT_LT(cat.asInteger("nmin"), cat.asInteger("nmax"));
        EXPECT_GT(cat.asFloat("Q0"), 0.0);
        EXPECT_GT(cat.asFloat("Qv100"), 0.0);
        // Leakage at 500 hPa stays well below the delivery at top speed.
        EXPECT_LT(cat.asFloat("Qv100") * 2.5, 0.5 * cat.asFloat("Q0") * cat.asInteger("nmax") / 1000.0);
    }
    // A failed import from a missing CSV must not leave an output file behind.
    EXPECT_FALSE(keepMessage(importCatalogueCsv(file("fehlt.csv"), file("x.dat")), err));
    EXPECT_FALSE(fs::exists(file("x.dat")));
}

namespace {

// Files someone may send: the reads must stay cheap, refuse what they cannot
// read cheaply, and never write beside the file. "Cheap" is judged by what
// SQLite allocated at its peak: computing one hostile value would take
// a hundred megabytes and more, a refusal before any row is read a few kilobytes.
TEST_F(TableStoreTest, HostileTablesAreRefusedQuickly)
{
    // 16 MiB of peak SQLite memory: well above a refusal's few kilobytes, far below the hundred
    // megabytes a computed value would take.
    constexpr sqlite3_int64 kPeakLimit = 16 * 1024 * 1024;
    {
        // An open database holds memory: a SQLite that counts none keeps no
        // statistics, and the check below could not fail.
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        const bool counted = sqlite3_memory_used() > 0;
        sqlite3_close(db);
        if (!counted) GTEST_SKIP() << "this SQLite keeps no memory statistics, so the cost of a read cannot be seen";
    }
    struct Case {
        const char* name;
        const char* sql;
        const char* expect;
    } cases[] = {
        // Each row would compute a value of 100 million characters (writing the rows computes them once).
        {"generated.vda",
         "CREATE TABLE SelectedBlowers (ID INTEGER, Hersteller TEXT AS (hex(zeroblob(50000000))) VIRTUAL);"
         "INSERT INTO SelectedBlowers (ID) VALUES (1), (2), (3);",
         "berechnete Spalten"},
        {"stored.vda",
         "CREATE TABLE SelectedBlowers (ID INTEGER, Typ TEXT AS ('x' || ID) STORED);"
         "INSERT INTO SelectedBlowers (ID) VALUES (1);",
         "berechnete Spalten"},
        {"view.vda", "CREATE TABLE t (ID INTEGER); CREATE VIEW SelectedBlowers AS SELECT ID FROM t;", "nicht die erwartete Tabelle"},
        {"virtual.vda", "CREATE VIRTUAL TABLE SelectedBlowers USING fts4(Hersteller);", "keine gewöhnliche Tabelle"},
    };
    for (const Case& c : cases) {
        execSql(file(c.name), c.sql);
        MemTable keep = twoBlowers();
        std::string err;
        // sqlite3_memory_highwater(1) returns the peak and resets it, so this first call drops
        // what execSql used and the next one measures only the load.
        sqlite3_memory_highwater(1);
        EXPECT_FALSE(keepMessage(loadSelectedBlowers(file(c.name), keep), err)) << c.name;
        const sqlite3_int64 peak = sqlite3_memory_highwater(1);
        // A peak under the limit shows the refusal came before SQLite computed any generated
        // value.
        EXPECT_LT(peak, kPeakLimit) << c.name << ": SQLite held " << peak << " bytes at its peak, limit "
                                    << kPeakLimit;
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.name << ": " << err;
        EXPECT_NE(err.find(c.name), std::string::npos) << c.name << ": " << err;
        // The refused load keeps the two known rows.
        EXPECT_EQ(keep.recordCount(), 2) << c.name;
    }
    // The same refusal for the catalogue.
    execSql(file("comp1.dat"),
            "CREATE TABLE All_Blowers (ID INTEGER, nmax INTEGER, Q0 DOUBLE, Qv100 DOUBLE,"
            " Typ TEXT AS (hex(zeroblob(50000000))) VIRTUAL); INSERT INTO All_Blowers (ID) VALUES (1);");
    MemTable cat;
    std::string err;
    sqlite3_memory_highwater(1);
    EXPECT_FALSE(keepMessage(loadBlowerCatalogue(file("comp1.dat"), cat), err));
    const sqlite3_int64 peak = sqlite3_memory_highwater(1);
    EXPECT_LT(peak, kPeakLimit) << "comp1.dat: SQLite held " << peak << " bytes at its peak, limit " << kPeakLimit;
    EXPECT_NE(err.find("berechnete Spalten"), std::string::npos) << err;
}

// Hersteller has a field size of 20 characters. 'Ä' followed by the 300,000 hex characters of
// 150,000 zero bytes reads back as 'Ä' plus 19 zeros, so the size counts characters, not UTF-8
// bytes.
TEST_F(TableStoreTest, LongTextIsReadUpToTheFieldSize)
{
    // 300,000 characters for a field of 20; a value beyond the length a
    // table file may hold fails the read with a message.
    execSql(file("long.vda"),
            "CREATE TABLE SelectedBlowers (ID INTEGER, Hersteller TEXT, Typ TEXT);"
            "INSERT INTO SelectedBlowers VALUES (1, 'Ä' || substr(hex(zeroblob(150000)), 1), 'kurz');");
    MemTable t;
    std::string err;
    ASSERT_TRUE(keepMessage(loadSelectedBlowers(file("long.vda"), t), err)) << err;
    EXPECT_EQ(t.asString("Hersteller"), "Ä0000000000000000000");
    EXPECT_EQ(t.asString("Typ"), "kurz");

    // hex of 600,000 zero bytes is 1,200,000 characters. That is refused, while the 300,001
    // characters above were accepted and cut.
    execSql(file("huge.vda"),
            "CREATE TABLE SelectedBlowers (ID INTEGER, Hersteller TEXT);"
            "INSERT INTO SelectedBlowers VALUES (1, hex(zeroblob(600000)));");
    MemTable keep = twoBlowers();
    EXPECT_FALSE(keepMessage(loadSelectedBlowers(file("huge.vda"), keep), err));
    EXPECT_NE(err.find("huge.vda"), std::string::npos) << err;
    EXPECT_EQ(keep.recordCount(), 2);
}

// A catalogue left in WAL mode must be readable without the read creating -wal or -shm files
// beside it or changing its bytes.
TEST_F(TableStoreTest, ReadingAWalCatalogueWritesNothingBesideIt)
{
    const std::string dat = file("comp1.dat");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dat.c_str(), &db), SQLITE_OK);
        // The journal mode is set before the table exists, so the file is a WAL database from its
        // first write.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL;"
                               "CREATE TABLE All_Blowers (ID INTEGER, nmax INTEGER, Q0 DOUBLE, Qv100 DOUBLE, Typ TEXT);"
                               "INSERT INTO All_Blowers VALUES (7, 3000, 12.5, 0.4, 'Drehkolben');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::vector<std::string> before = dirEntries();
    // Closing the last connection removes SQLite's WAL side files, so the folder starts with only
    // the catalogue.
    ASSERT_EQ(before, std::vector<std::string>{"comp1.dat"});
    const std::string bytes = slurp(dat);

    MemTable cat;
    std::string err;
    ASSERT_TRUE(keepMessage(loadBlowerCatalogue(dat, cat), err)) << err;
    EXPECT_EQ(cat.asInteger("ID"), 7);
    EXPECT_EQ(cat.asString("Typ"), "Drehkolben");
    TableStore store;
    ASSERT_TRUE(keepMessage(store.open(dat, TableStore::Mode::ReadOnly), err)) << err;
    // Table names are matched without regard to case here too.
    EXPECT_TRUE(store.hasTable("all_blowers"));
    EXPECT_EQ(dirEntries(), before);  // also while the file is open
    store.close();
    EXPECT_EQ(dirEntries(), before);
    EXPECT_EQ(slurp(dat), bytes);

    // Names that mean something in a URI are read as the names they are.
    const std::string odd = file("Katalog #1 ?%20&x=y.dat");
    fs::copy_file(dat, odd);
    MemTable again;
    ASSERT_TRUE(keepMessage(loadBlowerCatalogue(odd, again), err)) << err;
    EXPECT_EQ(again.asInteger("ID"), 7);
}

}  // namespace
