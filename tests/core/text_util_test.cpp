/*
 * Checks the text and number helpers, the in-memory table and the failure texts against fixed
 * expected strings. The areas covered are code page 1252 and UTF-8 conversion, removal of control
 * characters, general, fixed and picture number formats with a chosen separator, and date serials.
 * The table tests cover typed fields and the cursor of MemTable. The failure tests cover the
 * German reasons built from errno values and SQLite result codes.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "core/mem_table.h"
#include "core/number_format.h"
#include "core/text_util.h"
#include "tests/core/german_message.h"

using namespace velmora;

TEST(TextUtil, Cp1252RoundTrip)
{
    std::string bytes = "M\xfc" "ller \x80 \x96";
    std::string u = cp1252ToUtf8(bytes);
    EXPECT_EQ(u, "M\xc3\xbcller \xe2\x82\xac \xe2\x80\x93");
    EXPECT_EQ(utf8ToCp1252(u), bytes);
    EXPECT_EQ(utf8ToCp1252("\xe4\xb8\xad"), "?");  // a CJK character has no place in 1252
    // The split literal keeps the e out of the hex escape, which would otherwise take it as one
    // more hex digit.
    EXPECT_EQ(decodeTextFile("Stra\xdf" "e"), "Stra\xc3\x9f" "e");
    // utf8Left counts characters, not bytes: two characters of two bytes each give four bytes of
    // the six.
    EXPECT_EQ(utf8Left("\xc3\xa4\xc3\xb6\xc3\xbc", 2), "\xc3\xa4\xc3\xb6");
}

// Control characters of a text never reach a page: line breaks and tabs
// become blanks, the others go; letters of every script stay.
TEST(TextUtil, ControlCharactersAreDropped)
{
    // The NUL case needs std::string with an explicit length of 3, since a plain literal would end
    // at the NUL. A CR LF pair turns into two blanks and a tab into one, as the fourth case shows.
    const struct { std::string in, out; } cases[] = {
        {"Kläranlage", "Kläranlage"},
        {std::string("a\0b", 3), "ab"},
        {"a\a\v\x1b\x7f" "b", "ab"},
        {"Zeile 1\r\nZeile 2\tEnde", "Zeile 1  Zeile 2 Ende"},
        {"x\xc2\x85y\xc2\x9f", "xy"},          // C1 controls in UTF-8
        {"\xc2\xa0\xc2\xb5m \xe2\x82\xac", "\xc2\xa0\xc2\xb5m \xe2\x82\xac"},  // no-break space, micro, euro
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutControlCharacters(c.in), c.out) << c.in;
}

TEST(TextUtil, GeneralFormat)
{
    // Very large and very small magnitudes switch to an exponent with a capital E and no plus sign
    // or leading zeros, while 123456.789 stays positional.
    struct { double v; const char* s; } cases[] = {
        {0, "0"}, {12.5, "12.5"}, {0.1, "0.1"}, {-3, "-3"}, {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {123456.789, "123456.789"},
    };
    for (auto& c : cases) EXPECT_EQ(formatGeneral(c.v), c.s) << c.v;
    EXPECT_EQ(formatGeneral(12.5, ','), "12,5");
}

TEST(NumberFormat, FixedAndPicture)
{
    auto de = NumberFormat::german();
    // formatFixed pads on the left to the width. 3.14159 at two decimals is 3,14 in the German
    // format, four characters, so two blanks fill the width of six. -0.001 rounds to zero at one
    // decimal and loses its sign.
    EXPECT_EQ(formatFixed(3.14159, 6, 2, de), "  3,14");
    EXPECT_EQ(formatFixed(-0.001, 5, 1, NumberFormat::c()), "  0.0");
    // Pictures round at their last digit place: 2.345 gives 2.35 and 1234.5 gives 1235. The 0
    // before the point forces a leading digit in 0,0, and the comma in a picture groups thousands
    // with the format's separator, a dot for German.
    EXPECT_EQ(formatFloatPicture("#0.00", 2.345, NumberFormat::c()), "2.35");
    EXPECT_EQ(formatFloatPicture("#####0", 1234.5, de), "1235");
    EXPECT_EQ(formatFloatPicture("###0.0", 0.04, de), "0,0");
    EXPECT_EQ(formatFloatPicture("#,##0", 1234567, de), "1.234.567");
    EXPECT_EQ(formatFloatPicture("0.0#", -1.5, NumberFormat::c()), "-1.5");
    EXPECT_EQ(formatDate(encodeDate(2026, 12, 14), de), "14.12.2026");
    int y, m, d;
    // Serial day 2 decodes to 1 January 1900; packing year, month and day as yyyymmdd lets one
    // comparison check all three.
    decodeDate(2.0, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 19000101);
}

TEST(MemTable, TypedFieldsAndCursor)
{
    // Field names match without regard to case, so "name" reaches Name. The String field of size 4
    // keeps four characters, setFloat on the SmallInt rounds 12.6 to 13, and an unset Float reads
    // as null and as 0.0.
    MemTable t("t", {{"Name", FieldType::String, 4}, {"N", FieldType::SmallInt}, {"X", FieldType::Float}});
    t.open();
    t.append();
    t.setString("name", "abcdef");
    t.setFloat("N", 12.6);
    EXPECT_EQ(t.asString("Name"), "abcd");
    EXPECT_EQ(t.asInteger("N"), 13);
    EXPECT_TRUE(t.isNull("X"));
    EXPECT_EQ(t.asFloat("X"), 0.0);
    // A value beyond what SmallInt holds throws out_of_range, a string into a Float field throws
    // invalid_argument, and an unknown field name throws out_of_range.
    EXPECT_THROW(t.setInteger("N", 70000), std::out_of_range);
    EXPECT_THROW(t.setString("X", "abc"), std::invalid_argument);
    t.append();
    t.first();
    t.moveBy(1);
    // After first and moveBy(1) recNo is 1, so record numbers count from zero; textAt(0, 0) reads
    // the first field of the first record.
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(t.textAt(0, 0), "abcd");
    EXPECT_THROW(t.asFloat("nope"), std::out_of_range);
}

// The reasons of failed file and table operations read German; only a cause
// without German words keeps the system's text, after the German phrase.
TEST(TextUtil, ReasonsOfFailuresInGermanWords)
{
    const struct {
        std::string reason;
        const char* expect;
    } cases[] = {
        {systemErrorText(ENOENT), "Datei oder Ordner nicht vorhanden"},
        {systemErrorText(EACCES), "keine Berechtigung"},
        {systemErrorText(EPERM), "keine Berechtigung"},
        {systemErrorText(EISDIR), "es ist ein Ordner"},
        {systemErrorText(ENOTDIR), "kein Ordner"},
        {systemErrorText(ENOSPC), "kein Platz mehr auf dem Datenträger"},
        {systemErrorText(EDQUOT), "Speicherplatz"},
        {systemErrorText(EROFS), "schreibgeschützt"},
        {systemErrorText(ENAMETOOLONG), "Dateiname ist zu lang"},
        {systemErrorText(EMFILE), "zu viele Dateien"},
        {systemErrorText(EIO), "Lese- oder Schreibfehler"},
        {sqliteErrorText(SQLITE_CORRUPT), "beschädigt oder keine Tabellendatei"},
        {sqliteErrorText(SQLITE_NOTADB), "beschädigt oder keine Tabellendatei"},
        {sqliteErrorText(SQLITE_BUSY), "von einem anderen Programm gesperrt"},
        {sqliteErrorText(SQLITE_LOCKED), "von einem anderen Programm gesperrt"},
        {sqliteErrorText(SQLITE_FULL), "kein Platz mehr"},
        {sqliteErrorText(SQLITE_READONLY), "schreibgeschützt"},
        {sqliteErrorText(SQLITE_PERM), "keine Berechtigung"},
        {sqliteErrorText(SQLITE_NOMEM), "Arbeitsspeicher"},
        {sqliteErrorText(SQLITE_IOERR_READ), "Lese- oder Schreibfehler"},
        // A failed open or read is explained by the system's error behind it.
        {sqliteErrorText(SQLITE_CANTOPEN, "unable to open database file", EACCES), "keine Berechtigung"},
        {sqliteErrorText(SQLITE_IOERR_WRITE, "disk I/O error", ENOSPC), "kein Platz mehr"},
    };
    // A reason passes if it contains its German phrase anywhere and foreignWordIn finds no word in
    // it.
    for (const auto& c : cases) {
        EXPECT_NE(c.reason.find(c.expect), std::string::npos) << c.reason;
        EXPECT_EQ(velmora_test::foreignWordIn(c.reason), "") << c.reason;
    }
    // An errno without a German phrase gets the fixed German prefix with the strerror text in
    // brackets. For SQLite the message passed in takes the place of the system text.
    EXPECT_EQ(systemErrorText(EINVAL), std::string("unerwarteter Fehler (Systemmeldung: ") + std::strerror(EINVAL) + ")");
    EXPECT_EQ(sqliteErrorText(SQLITE_MISMATCH, "datatype mismatch"),
              "unerwarteter Fehler der Tabellendatei (Systemmeldung: datatype mismatch)");
}
