/*
 * Tests TDataModul, which holds the plant record Data, its template DataTpl and four table views,
 * against files, byte streams and the command-line tool. InitData builds built-in defaults or
 * reads a template file. ReadData and SaveData move the fixed-size binary record to and from disk,
 * and PushData and PopData copy it into a string. ImportData applies name;value lines through the
 * field map set up by InitMapping. Many checks confirm that a failing call leaves the record, the
 * views and DataChanges as they were. Other checks confirm that texts are stored as Windows-1252
 * with zero bytes after their length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "a131/calc/aerator_catalogue.h"
#include "core/data_module.h"
#include "tests/core/io_check.h"
#include "core/number_format.h"
#include "tests/core/data_test_support.h"

using namespace velmora;
using namespace velmora_test;

namespace {

// The built-in default record as bytes, written from the file layout alone
// (offsets into the 13,168-byte file), with the date left zero.
std::string expectedDefaultImage()
{
    // The image starts as all zero bytes, so every field not written below is expected to be zero
    // in the built-in defaults.
    std::string img(kDataSize, '\0');
    auto u8 = [&](std::size_t off, unsigned v) { img[off] = static_cast<char>(v); };
    // Writes the value little-endian: the low byte at off, the high byte after it.
    auto u16 = [&](std::size_t off, unsigned v) {
        img[off] = static_cast<char>(v & 0xFF);
        img[off + 1] = static_cast<char>(v >> 8);
    };
    // Copies the double's own bytes, so the expected image follows the host's floating-point
    // layout.
    auto f64 = [&](std::size_t off, double v) { std::memcpy(img.data() + off, &v, sizeof v); };
    // A text is stored as a length byte followed by that many Windows-1252 bytes; the rest of its
    // slot stays zero.
    auto str = [&](std::size_t off, const std::string& cp1252) {
        img[off] = static_cast<char>(cp1252.size());
        img.replace(off + 1, cp1252.size(), cp1252);
    };

    u8(0, 1);  // Magic
    struct Case {
        unsigned flags;
        const char* shortName;
        const char* longName;
        double t;
    };
    // The names are given as Windows-1252 bytes, one byte per non-ASCII letter, just as the file
    // holds them.
    const Case cases[7] = {
        {1, "Bemessung", "Bemessung", 12.0},
        {7, "Tiefste Temperatur", "Nachweis der Nitrifikation bei tiefster Temperatur", 10.0},
        {3, "Max. Sauerstoffbedarf", "Maximaler Sauerstoffbedarf", 20.0},
        {3, "Sonderlastfall Prozess", "Sonderlastfall f\xfcr Prozess", 0.0},
        {0, "Mittl.Sauerstoffbedarf", "Mittlerer Sauerstoffbedarf", 0.0},
        {0, "Min. Sauerstoffbedarf", "Geringster Sauerstoffbedarf", 0.0},
        {0, "Sonderlastfall Bel\xfc" "ft.", "Sonderlastfall f\xfcr Bel\xfc" "ftung", 0.0},
    };
    for (int k = 0; k < 7; ++k) {
        // Each load case takes 1472 bytes from offset 760 on, so case 1 starts at 2232 and case 6
        // at 9592. The short name at +0 and the long name at +256 each get 256 bytes: one length
        // byte and up to 255 characters.
        const std::size_t lc = 760 + 1472 * static_cast<std::size_t>(k);
        str(lc + 0, cases[k].shortName);
        str(lc + 256, cases[k].longName);
        u16(lc + 512, cases[k].flags);
        f64(lc + 936, cases[k].t);
        u8(lc + 1144, 1);  // DV: pre-denitrification
    }
    // Secondary clarifier and scraper.
    u8(11064, 1);
    f64(11064 + 16, 1.0);   // a
    f64(11064 + 168, 1.0);  // nTR
    u8(11560, 1);
    f64(11560 + 8, 1.0);    // aR
    // Aeration.
    const std::size_t a = 11656;
    f64(a + 520, 4.9);      // hE (forced)
    f64(a + 592, 325.0);    // _SOTRmax (forced)
    f64(a + 664, 20.0);     // DPL100
    f64(a + 672, 20.0);     // DPLmax
    f64(a + 800, 1.0);      // lBel
    f64(a + 1088, 20.0);    // Ta
    f64(a + 1096, 1013.25); // Pa
    f64(a + 1104, 50.0);    // rF
    // Parameter block.
    const std::size_t p = 12832;
    // Each pair gives an offset within the parameter block and the default written there; offsets
    // not listed stay zero.
    const std::pair<std::size_t, double> params[] = {
        {0, 1.072},   {8, 0.75},    {16, 0.17},   {24, 0.67},   {40, 1.103},  {48, 0.15},  {56, 0.17},
        {64, 0.47},   {72, 1.0},    {80, 1.072},  {88, 0.75},   {96, 0.2},    {104, 0.6},  {112, 0.2},
        {168, 0.07},  {176, 0.03},  {184, 0.005}, {192, 0.007}, {200, 0.002}, {208, 0.005},
        {216, 0.3},   {224, 0.3},   {232, 0.2},   {240, 0.05},  {248, 1.6},   {256, 0.12}, {264, 0.2},
        {272, 1.024}, {280, 0.5},   {288, 1.0},
    };
    for (auto [off, v] : params) f64(p + off, v);
    return img;
}

// The record's date is a double at byte 520. Comparisons blank these 8 bytes because the module
// stamps the current day into the working record.
constexpr std::size_t kDatumOffset = 8 + 512;

// The image is taken by value, so the caller's copy keeps its date.
std::string withoutDate(std::string img)
{
    std::memset(img.data() + kDatumOffset, 0, 8);
    return img;
}

class DataModuleFiles : public ScratchTest {};

// Every text of the record, named.
std::vector<std::pair<std::string, String255*>> recordTexts(TData& d)
{
    std::vector<std::pair<std::string, String255*>> texts = {
        {"Projekt", &d.F.Projekt}, {"Bearbeiter", &d.F.Bearbeiter}, {"BelHerst", &d.A.BelHerst},
        {"BelName", &d.A.BelName}};
    for (int k = 0; k < kLoadCaseCount; ++k) {
        texts.emplace_back("Bezeichn#" + std::to_string(k), &d.L[k].Bezeichn);
        texts.emplace_back("Text#" + std::to_string(k), &d.L[k].Text);
    }
    return texts;
}

// The bytes of a text after its length.
std::string tailOf(const String255& s)
{
    // Skips the length byte and the characters in use. For the four-character "Kurz" this returns
    // the last 251 of the 256 bytes.
    const std::size_t used = 1 + s.length();
    return std::string(reinterpret_cast<const char*>(s.bytes) + used, sizeof s.bytes - used);
}

}  // namespace

TEST(DataModule, CreationGivesEmptyViewsAndDatasetOrder)
{
    TDataModul m;
    std::vector<std::string> names;
    // DataSets lists the views in the order dX, d, dL, dP. The field-name list and the field map
    // rely on this order differently, as the later tests show.
    for (MemTable* t : m.DataSets) names.push_back(t->tableName());
    EXPECT_EQ(names, (std::vector<std::string>{"dX", "d", "dL", "dP"}));
    EXPECT_FALSE(m.ViewsFilled());
    EXPECT_EQ(m.dL.recordCount(), 0);
    // Until InitData runs, both the record and the template are all zero bytes.
    EXPECT_EQ(toBytes(m.Data), std::string(kDataSize, '\0'));
    EXPECT_EQ(toBytes(m.DataTpl), std::string(kDataSize, '\0'));
    EXPECT_FALSE(m.DataChanges);
    EXPECT_EQ(m.g.tableName(), "All_Blowers");
    EXPECT_EQ(m.d.fieldCount(), 110);
    EXPECT_EQ(m.dL.fieldCount(), 93);
    EXPECT_EQ(m.dP.fieldCount(), 39);
    EXPECT_EQ(m.dX.fieldCount(), 45);
}

TEST_F(DataModuleFiles, BuiltInDefaultsByteForByte)
{
    const std::string expected = expectedDefaultImage();
    const double today = todayDayNumber();

    TDataModul m;
    // Set beforehand, so the test shows that InitData clears it.
    m.DataChanges = true;
    // A template path that does not exist is no error: the built-in defaults are taken and the
    // message stays empty.
    IoResult r = m.InitData(dir / "missing.qdv");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.empty());
    EXPECT_FALSE(m.DataChanges);
    EXPECT_EQ(withoutDate(toBytes(m.Data)), expected);
    EXPECT_EQ(toBytes(m.DataTpl), expected);  // the template keeps its (zero) date
    // Only the working record gets today's day number, which is why Data is compared only after
    // withoutDate.
    EXPECT_EQ(m.Data.F.Datum, today);
    EXPECT_FALSE(m.ViewsFilled());  // InitData does not fill the views

    // The same through the tool.
    ToolRun run = runTool("defaults " + shellQuote((dir / "d.qde").string()), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string file = slurp(dir / "d.qde");
    ASSERT_EQ(file.size(), kDataSize);
    EXPECT_EQ(withoutDate(file), expected);
    EXPECT_EQ(doubleAt(file, kDatumOffset), today);
}

TEST_F(DataModuleFiles, DefaultDesignDataFileOverlayThenForcedValues)
{
    TData tpl = slotPatterned();
    tpl.F.Projekt.set("Vorlage");
    std::string err;
    const fs::path tplFile = dir / "Velmora3.qdv";
    ASSERT_TRUE(keepMessage(writeRecordFile(tplFile, tpl), err)) << err;

    TData expected = tpl;
    // After the template is loaded, these two aeration values are overwritten by InitData, so the
    // expected record forces them as well.
    expected.A._SOTRmax = 325.0;
    expected.A.hE = 4.9;

    TDataModul m;
    IoResult r = m.InitData(tplFile);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_EQ(m.DataTplFile, tplFile.string());
    // DataTpl keeps the template's own date; only Data is stamped with today below.
    EXPECT_TRUE(sameBytes(m.DataTpl, expected));  // Datum of the template kept
    TData data = expected;
    data.F.Datum = todayDayNumber();
    EXPECT_TRUE(sameBytes(m.Data, data));

    // The tool with --template.
    ToolRun run = runTool("defaults " + shellQuote((dir / "t.qde").string()) + " --template " +
                              shellQuote(tplFile.string()), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(withoutDate(slurp(dir / "t.qde")), withoutDate(toBytes(expected)));

    // SaveDataTemplate writes DataTpl back to the file it came from.
    m.DataTpl.P.aTh = 1.08;
    ASSERT_TRUE(m.SaveDataTemplate().ok);
    TData back;
    ASSERT_TRUE(keepMessage(readRecordFile(tplFile, back), err)) << err;
    EXPECT_EQ(back.P.aTh, 1.08);

    // A damaged default file is ignored with a notice: the built-in values stay.
    spit(tplFile, std::string(100, '\1'));
    TDataModul m2;
    r = m2.InitData(tplFile);
    EXPECT_TRUE(r.ok);
    EXPECT_NE(r.message.find("Vorgabewerte"), std::string::npos) << r.message;
    EXPECT_EQ(toBytes(m2.DataTpl), expectedDefaultImage());
    // ... and refused by the tool.
    run = runTool("defaults " + shellQuote((dir / "u.qde").string()) + " --template " + shellQuote(tplFile.string()),
                  dir);
    // The tool does not fall back to defaults the way the module does. It exits with status 2 and
    // writes no output file.
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(fs::exists(dir / "u.qde"));

    // No name and an empty name for SaveDataTpl.
    TDataModul m3;
    // With an empty template name there is no file to write DataTpl back to, so the save must
    // fail.
    m3.InitData("");
    EXPECT_FALSE(m3.SaveDataTemplate().ok);
}

TEST_F(DataModuleFiles, ProjectTitleRoundTripsInWindows1252)
{
    TDataModul m;
    m.InitData("");
    m.DataToSet();  // the load-case names a saved record carries
    m.Data.F.Projekt.set("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac");  // "Größe €"
    const fs::path file = dir / "title.qde";
    ASSERT_TRUE(m.SaveData(file).ok);

    std::string bytes = slurp(file);
    ASSERT_EQ(bytes.size(), kDataSize);
    // At offset 8 the project text begins with its length byte, 7, then seven Windows-1252 bytes,
    // one per character. The UTF-8 title is 11 bytes: G, r, two two-byte letters, e, a space and a
    // three-byte euro sign.
    EXPECT_EQ(bytes.substr(8, 8), std::string("\x07Gr\xf6\xdf" "e \x80", 8));

    TDataModul m2;
    IoResult r = m2.ReadData(file);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(sameBytes(m2.Data, m.Data));
    EXPECT_EQ(m2.d.asString("Projekt"), "Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac");

    // 300 characters are stored as 255 bytes; so are 300 umlauts (two UTF-8
    // bytes each, one byte on disk).
    for (const std::string& unit : {std::string("x"), std::string("\xc3\xa4")}) {
        std::string title;
        for (int i = 0; i < 300; ++i) title += unit;
        m.Data.F.Projekt.set(title);
        ASSERT_TRUE(m.SaveData(file).ok);
        bytes = slurp(file);
        // A length byte holds at most 255, so both 300-unit titles are cut to 255 characters on
        // disk.
        EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 255);
        ASSERT_TRUE(m2.ReadData(file).ok);
        std::string shown = m2.d.asString("Projekt");
        // utf8Length counts characters, not bytes, so the 255 umlauts read back as 510 UTF-8 bytes
        // still count 255.
        EXPECT_EQ(utf8Length(shown), 255u);
        EXPECT_EQ(shown.substr(0, unit.size()), unit);
    }
}

TEST_F(DataModuleFiles, ReadDataPropagatesTheLoadInputMode)
{
    struct Row {
        std::uint16_t case0;
        std::uint16_t case3;
        std::uint16_t case5;
        std::uint16_t want3;
        std::uint16_t want5;
    };
    const Row rows[] = {
        // load case 0 enters loads: bit 7 is set everywhere, other bits stay
        {0x0081, 0x0001, 0x0200, 0x0081, 0x0280},
        // load case 0 enters concentrations: only bits 0..6 stay in cases 1..6
        {0x0001, 0x0381, 0xFFFF, 0x0001, 0x007F},
    };
    // Worked through the rows: in the first row load case 0 has bit 7 (0x80), so case 3 goes from
    // 0x0001 to 0x0081 and case 5 from 0x0200 to 0x0280. In the second row bit 7 is clear, so each
    // value is masked to 0x7F: 0x0381 gives 0x0001 and 0xFFFF gives 0x007F.
    for (const Row& row : rows) {
        TDataModul m;
        m.InitData("");
        m.Data.L[0].Flags = row.case0;
        m.Data.L[3].Flags = row.case3;
        m.Data.L[5].Flags = row.case5;
        const fs::path file = dir / "fracht.qde";
        ASSERT_TRUE(m.SaveData(file).ok);
        TDataModul r;
        ASSERT_TRUE(r.ReadData(file).ok);
        // Load case 0 is the source of the mode and is read back unchanged.
        EXPECT_EQ(r.Data.L[0].Flags, row.case0);
        EXPECT_EQ(r.Data.L[3].Flags, row.want3);
        EXPECT_EQ(r.Data.L[5].Flags, row.want5);
        for (int k = 1; k < kLoadCaseCount; ++k)
            EXPECT_EQ(hasBit(r.Data.L[k].Flags, FlagsBits::Fracht), hasBit(row.case0, FlagsBits::Fracht)) << k;
    }
}

TEST_F(DataModuleFiles, ReadDataRefusesShortOrForeignFilesAndChangesNothing)
{
    TDataModul src;
    src.InitData("");
    src.Data.F.VBB = 4321.0;
    src.DataToSet();
    std::string image = toBytes(src.Data);

    // Trailing bytes after the record are ignored.
    spit(dir / "long.qde", image + std::string(32, '\x55'));
    TDataModul m;
    // TemplPath is not stored in the file. The PATH field of the d view shows it after the views
    // are filled.
    m.TemplPath = "/templates/";
    ASSERT_TRUE(m.ReadData(dir / "long.qde").ok);
    EXPECT_TRUE(sameBytes(m.Data, src.Data));
    EXPECT_EQ(m.d.asFloat("VBB"), 4321.0);
    EXPECT_EQ(m.d.asString("PATH"), "/templates/");

    const std::string before = toBytes(m.Data);
    m.DataChanges = true;
    // Byte 0 holds the file mark, 1 in a valid record, so 7 marks a foreign file.
    std::string wrongMark = image;
    wrongMark[0] = 7;
    // 13000 bytes is 168 short of a full record.
    spit(dir / "short.qde", image.substr(0, 13000));
    spit(dir / "mark.qde", wrongMark);
    for (const char* name : {"short.qde", "mark.qde", "missing.qde"}) {
        IoResult r = m.ReadData(dir / name);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(toBytes(m.Data), before) << name;
        EXPECT_EQ(m.d.asFloat("VBB"), 4321.0) << name;
        // A refused read touches neither the record, nor the view values, nor the changed flag.
        EXPECT_TRUE(m.DataChanges) << name;
    }
    // The message reports how many bytes the short file holds.
    EXPECT_NE(m.ReadData(dir / "short.qde").message.find("13000"), std::string::npos);
}

TEST_F(DataModuleFiles, FailedSaveKeepsThePreviousFileAndTheChangedFlag)
{
    TDataModul m;
    m.InitData("");
    m.DataChanges = true;

    // A folder that is a regular file.
    spit(dir / "plain", "x");
    // The parent "folder" is a regular file, so the path cannot be opened for writing.
    IoResult r = m.SaveData(dir / "plain" / "a.qde");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(m.DataChanges);
    EXPECT_FALSE(m.SaveData("").ok);
    EXPECT_TRUE(m.DataChanges);

    // A folder that does not let us write, over an existing file.
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    const fs::path file = locked / "plant.qde";
    m.Data.F.Projekt.set("alt");
    ASSERT_TRUE(m.SaveData(file).ok);
    EXPECT_FALSE(m.DataChanges);
    const std::string previous = slurp(file);

    m.Data.F.Projekt.set("neu");
    m.DataChanges = true;
    if (!lockFolder(locked, true)) GTEST_SKIP() << "cannot make a folder read-only here";
    r = m.SaveData(file);
    // The folder is unlocked before the expectations, so the save at the end of the test can write
    // there again.
    lockFolder(locked, false);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("plant.qde"), std::string::npos) << r.message;
    EXPECT_TRUE(m.DataChanges);
    // A failed save must leave the earlier file byte for byte in place.
    EXPECT_EQ(slurp(file), previous);

    ASSERT_TRUE(m.SaveData(file).ok);
    EXPECT_FALSE(m.DataChanges);
}

TEST(DataModule, PushAndPopRestoreTheRecord)
{
    TDataModul m;
    m.InitData("");
    m.DataToSet();
    m.Data.F.VBB = 1234.5;
    m.Data.L[4].QD = 777.0;
    const std::string original = toBytes(m.Data);

    // An empty stream is grown to exactly one record.
    std::string stream;
    m.PushData(stream);
    EXPECT_EQ(stream, original);

    // A longer stream keeps what lies after the record.
    std::string longer(kDataSize + 100, 'x');
    // Only the first kDataSize bytes are overwritten; the stream is neither shortened nor
    // lengthened.
    m.PushData(longer);
    EXPECT_EQ(longer.substr(0, kDataSize), original);
    EXPECT_EQ(longer.substr(kDataSize), std::string(100, 'x'));

    m.Data.F.VBB = 1.0;
    m.Data.L[4].QD = 2.0;
    m.DataChanges = true;
    ASSERT_TRUE(m.PopData(longer).ok);
    EXPECT_EQ(toBytes(m.Data), original);
    EXPECT_TRUE(m.DataChanges);                 // untouched
    EXPECT_EQ(m.d.asFloat("VBB"), 0.0);         // views untouched

    // A short stream is refused; nothing changes.
    m.Data.F.VBB = 9.0;
    const std::string before = toBytes(m.Data);
    // One byte short of a record is enough for PopData to refuse.
    IoResult r = m.PopData(stream.substr(0, kDataSize - 1));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(toBytes(m.Data), before);
}

TEST_F(DataModuleFiles, ImportChecksEveryLineThenAppliesAll)
{
    TDataModul m;
    m.InitData("");
    m.DataToSet();
    // An empty alias file name still builds the field map, so plain field names resolve. Mapped
    // stays false without an alias file.
    ASSERT_TRUE(m.InitMapping("").ok);
    EXPECT_FALSE(m.Mapped);

    // German locale: ',' and '.' both decimal separators; dates dd.MM.yyyy.
    spit(dir / "ok.txt",
         "QD#2;1500\r\n"
         "VdV#2; 0,4\r\n"
         "t#9;15.5\r\n"            // index beyond the records: first record
         "Projekt;Kl\xc3\xa4r" "anlage Nord\r\n"
         "XYZ;1\r\n"               // unknown: skipped
         "a line without separator\r\n"
         "VdV#5;0.3\r\n"           // load case 5 is inactive: not taken back
         "Aktiv#5;1\r\n"           // ... even when the view says so
         "Datum;01.02.2024\r\n"
         "FT;2\r\n"
         "QZN;99\r\n");            // shown only, never taken back
    m.Data.L[5].VdV = 0.25;  // kept while the load case is switched off
    m.Data.L[5].QD = 640.0;
    const TData before = m.Data;
    // The German format accepts the decimal comma in " 0,4" as well as the point in "15.5" and
    // reads the date as day.month.year.
    IoResult r = m.ImportData(dir / "ok.txt", NumberFormat::german());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NE(r.message.find("Zeile 5"), std::string::npos) << r.message;  // the skipped line
    EXPECT_TRUE(m.DataChanges);
    EXPECT_EQ(m.Data.L[2].QD, 1500.0);
    EXPECT_EQ(m.Data.L[2].VdV, 0.4);
    EXPECT_EQ(m.Data.L[0].T, 15.5);
    EXPECT_EQ(m.Data.L[5].VdV, 0.25);
    EXPECT_EQ(m.Data.L[5].QD, 640.0);
    EXPECT_EQ(m.Data.F.Projekt.get(), "Kl\xc3\xa4r" "anlage Nord");
    EXPECT_EQ(m.Data.F.Datum, encodeDate(2024, 2, 1));
    EXPECT_EQ(m.Data.F.FT, 2);
    EXPECT_EQ(m.Data.N.QNB, before.N.QNB);
    EXPECT_EQ(m.Data.P.aTh, before.P.aTh);
    EXPECT_EQ(m.dL.floatAt(5, m.dL.fieldIndex("VdV")), 0.3);  // stays in the view

    // One bad line: nothing at all is applied, and every bad line is named.
    const std::string dataBefore = toBytes(m.Data);
    const double viewQD = m.dL.floatAt(2, m.dL.fieldIndex("QD"));
    m.DataChanges = false;
    spit(dir / "bad.txt", "QD#2;100\nT;12\nQD#x;5\nT;abc\nFT;1.5\nQD#;1\n");
    r = m.ImportData(dir / "bad.txt", NumberFormat::c());
    EXPECT_FALSE(r.ok);
    for (const char* line : {"Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6"})
        EXPECT_NE(r.message.find(line), std::string::npos) << line << " in " << r.message;
    // The valid first line must not be named among the errors.
    EXPECT_EQ(r.message.find("Zeile 1:"), std::string::npos);
    EXPECT_EQ(toBytes(m.Data), dataBefore);
    // The view is left as it was too, not only the record.
    EXPECT_EQ(m.dL.floatAt(2, m.dL.fieldIndex("QD")), viewQD);
    EXPECT_FALSE(m.DataChanges);

    // In the C locale a decimal comma is no number.
    spit(dir / "comma.txt", "QD;1,5\n");
    EXPECT_FALSE(m.ImportData(dir / "comma.txt", NumberFormat::c()).ok);
    EXPECT_FALSE(m.ImportData(dir / "missing.txt").ok);

    // Windows-1252 import file.
    spit(dir / "ansi.txt", "Bearbeiter;M\xfcller\n");
    // The single-byte letter in this file is not valid UTF-8, so it is read as Windows-1252 and
    // stored in the record as its two-byte UTF-8 form.
    ASSERT_TRUE(m.ImportData(dir / "ansi.txt").ok);
    EXPECT_EQ(m.Data.F.Bearbeiter.get(), "M\xc3\xbcller");
}

TEST_F(DataModuleFiles, ImportNeedsTheFieldMapAndKnowsAliases)
{
    TDataModul m;
    m.InitData("");
    spit(dir / "in.txt", "VBB;123\nZufluss#1;99\n");

    // Without a field map every line is skipped; views that were never
    // filled stay so and the record is untouched.
    const std::string initial = toBytes(m.Data);
    // InitMapping was never called here, so no name resolves and the import succeeds without
    // changing anything.
    ASSERT_TRUE(m.ImportData(dir / "in.txt").ok);
    EXPECT_EQ(toBytes(m.Data), initial);
    EXPECT_FALSE(m.DataChanges);
    EXPECT_FALSE(m.ViewsFilled());

    // Views that were never filled are filled first, so the import changes
    // only what it names.
    spit(dir / "alias.txt", "QD = Zufluss\nno alias here\nUNKNOWN=x\n");
    ASSERT_TRUE(m.InitMapping(dir / "alias.txt").ok);
    EXPECT_TRUE(m.Mapped);
    // 287 entries, one per field of the four views. The alias renames an entry instead of adding
    // one.
    EXPECT_EQ(m.LMap.size(), 45u + 110u + 93u + 39u);
    ASSERT_NE(m.FindField("zufluss"), nullptr);
    EXPECT_EQ(m.FindField("zufluss")->dataSet, &m.dL);
    // After the alias, the field answers only to zufluss, found in lower case though the alias
    // file writes Zufluss; the name QD no longer resolves.
    EXPECT_EQ(m.FindField("QD"), nullptr);
    EXPECT_EQ(m.FindField("tamb")->dataSet, &m.dX);  // dX comes first

    const TData before = m.Data;
    ASSERT_TRUE(m.ImportData(dir / "in.txt").ok);
    EXPECT_EQ(m.Data.F.VBB, 123.0);
    // Zufluss#1 reaches L[1].QD through the alias, with the index selecting the load case.
    EXPECT_EQ(m.Data.L[1].QD, 99.0);
    EXPECT_EQ(m.Data.P.aTh, before.P.aTh);
    EXPECT_EQ(m.Data.N.NT, before.N.NT);
    EXPECT_EQ(m.Data.L[2].T, before.L[2].T);
}

TEST_F(DataModuleFiles, FieldNameList)
{
    TDataModul m;
    ASSERT_TRUE(m.PrintFieldNames(dir).ok);
    std::string text = slurp(dir / "VM_FNam.txt");
    std::vector<std::string> lines;
    for (std::size_t s = 0, e; s < text.size(); s = e + 1) {
        e = text.find('\n', s);
        lines.push_back(text.substr(s, e - s));
    }
    // Four header lines plus one per field: 4 + 110 + 45 + 93 + 39 = 291. The list runs d, dX, dL,
    // dP, unlike the DataSets order.
    ASSERT_EQ(lines.size(), 4u + 110u + 45u + 93u + 39u);
    EXPECT_EQ(lines[0], "---------- d ----------");
    // Each field appears with its view's name as a prefix.
    EXPECT_EQ(lines[1], "dProgram");
    EXPECT_EQ(lines[33], "d_QSR");
    EXPECT_EQ(lines[106], "dKeinBecken");
    EXPECT_EQ(lines[107], "dTEB");
    EXPECT_EQ(lines[108], "dlSEB");
    EXPECT_EQ(lines[109], "dNBGeoGrund");
    EXPECT_EQ(lines[110], "dNBGeoText");
    EXPECT_EQ(lines[111], "---------- dX ---------");
    EXPECT_EQ(lines[112], "dXID");
    EXPECT_EQ(lines[149], "dXPk");
    EXPECT_EQ(lines[150], "dXnBelMin");
    EXPECT_EQ(lines[151], "dXBelAbbruch");
    EXPECT_EQ(lines[152], "dXBelAbgebrochen");
    EXPECT_EQ(lines[153], "dXMaxAusserBereich");
    EXPECT_EQ(lines[156], "dXGebAusserBereich");
    EXPECT_EQ(lines[157], "---------- dL ---------");
    EXPECT_EQ(lines[158], "dLBezeichn");
    EXPECT_EQ(lines[248], "dLPambAnlage");
    EXPECT_EQ(lines[249], "dLAbbruch");
    EXPECT_EQ(lines[250], "dLAbbruchSchritt");
    EXPECT_EQ(lines[251], "---------- dP ---------");
    EXPECT_EQ(lines.back(), "dPYhx");

    EXPECT_FALSE(m.PrintFieldNames(dir / "no" / "such" / "folder").ok);
}

TEST_F(DataModuleFiles, ToolRefusesBadArguments)
{
    spit(dir / "short.qde", std::string(100, '\1'));
    const std::string out = shellQuote((dir / "o.qde").string());
    const std::string cases[] = {
        "",
        "frobnicate",
        "defaults",
        "defaults " + out + " --template",
        "defaults " + out + " --template " + shellQuote((dir / "none.qdv").string()),
        "defaults " + out + " --bogus",
        "defaults " + shellQuote((dir / "plain" / "x.qde").string()),
    };
    // The file "plain" is created before the runs, so the last case asks for an output inside a
    // regular file.
    spit(dir / "plain", "x");
    for (const std::string& args : cases) {
        ToolRun run = runTool(args, dir);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_FALSE(run.err.empty()) << args;
        // The only newline being the last character means the error is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    // No refused run may leave the output file behind.
    EXPECT_FALSE(fs::exists(dir / "o.qde"));
}

// A text replaced by a shorter one leaves nothing of the earlier text in the
// saved file, whichever way it got into the record.
TEST_F(DataModuleFiles, ATextReplacedByAShorterOneLeavesNoneOfItsBytesInTheFile)
{
    const std::string earlier = "Kl\xc3\xa4r" "anlage Oberes Tal, Vertragsnummer 4711-0815 Kunde Zweckverband Nord";
    const std::string marker = "4711-0815";
    TDataModul m;
    m.InitData("");
    ASSERT_TRUE(m.InitMapping("").ok);
    // An ASSERT inside this lambda returns only from the lambda; the test itself carries on.
    auto import = [&](const std::string& line) {
        spit(dir / "in.txt", line + "\n");
        const IoResult r = m.ImportData(dir / "in.txt");
        ASSERT_TRUE(r.ok) << r.message;
    };
    struct Way {
        const char* name;
        std::function<void(const std::string&)> put;
        // The reference is bound to the member of m.Data when ways is built, so it shows what each
        // put wrote.
        const String255& field;
    };
    const Way ways[] = {
        {"set", [&](const std::string& t) { m.Data.F.Projekt.set(t); }, m.Data.F.Projekt},
        {"import", [&](const std::string& t) { import("Bearbeiter;" + t); }, m.Data.F.Bearbeiter},
        {"import of a load case", [&](const std::string& t) { import("Bezeichn#2;" + t); }, m.Data.L[2].Bezeichn},
        {"aerator choice",
         [&](const std::string& t) {
             AeratorChoice c;
             c.BelName = t;
             applyAeratorChoice(c, m.Data.A);
         },
         m.Data.A.BelName},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.put(earlier);
        ASSERT_NE(w.field.get().find(marker), std::string::npos);
        w.put("Kurz");
        EXPECT_EQ(w.field.get(), "Kurz");
        // 256 bytes less the length byte and four characters leaves 251 bytes, all of which must
        // be zero again.
        EXPECT_EQ(tailOf(w.field), std::string(251, '\0'));
    }
    // The built-in long names of the oxygen-demand cases give way to empty
    // ones once the views are filled.
    m.DataToSet();
    ASSERT_TRUE(m.SaveData(dir / "kurz.qde").ok);

    const std::string file = slurp(dir / "kurz.qde");
    // The marker must appear nowhere in the saved file, not even in the bytes after a text's
    // length.
    EXPECT_EQ(file.find(marker), std::string::npos);
    TData saved;
    ASSERT_TRUE(fromBytes(file, saved));
    for (const auto& [name, text] : recordTexts(saved))
        EXPECT_EQ(tailOf(*text), std::string(255 - text->length(), '\0')) << name;
}

// A file read and saved unchanged stays byte for byte as it was, also where
// it holds bytes after a text's length: filling the views, which sets the
// load-case names, and taking them back unchanged set no text anew.
TEST_F(DataModuleFiles, AnUnchangedFileIsSavedByteForByteWithTheBytesAfterItsTexts)
{
    TDataModul m;
    m.InitData("");
    m.DataToSet();  // the load-case names a saved record carries
    m.Data.F.Projekt.set("Kurz");
    m.Data.F.Bearbeiter.set("M\xc3\xbcller");
    m.Data.A.BelName.set("Teller 9");
    const std::string earlier = "fr\xfchere Angaben 4711-0815 ";  // Windows-1252, as a file holds it
    // Fills the bytes after each text's length with a repeating Windows-1252 text, so the saved
    // file holds non-zero bytes that must survive reading and saving again.
    for (auto& [name, text] : recordTexts(m.Data))
        for (std::size_t i = 1 + text->length(), j = 0; i < sizeof text->bytes; ++i, ++j)
            text->bytes[i] = static_cast<std::uint8_t>(earlier[j % earlier.size()]);
    const fs::path file = dir / "alt.qde";
    ASSERT_TRUE(writeRecordFile(file, m.Data).ok);
    const std::string original = slurp(file);

    TDataModul r;
    r.InitData("");
    ASSERT_TRUE(r.ReadData(file).ok);
    ASSERT_TRUE(r.ViewsFilled());
    ASSERT_TRUE(r.SaveData(dir / "again.qde").ok);
    // Reading, filling the views and saving again give back exactly the same bytes, including the
    // filled tails.
    EXPECT_EQ(slurp(dir / "again.qde"), original);
    // Taking the views back into the record sets no text anew, so a second save is still
    // identical.
    ASSERT_TRUE(r.SetToData().ok);
    ASSERT_TRUE(r.SaveData(dir / "again.qde").ok);
    EXPECT_EQ(slurp(dir / "again.qde"), original);
}
