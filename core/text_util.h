// Text helpers shared by the plain C++ layers: case-insensitive comparison,
// Windows-1252 <-> UTF-8 conversion for the design record's short strings and
// for legacy template files, UTF-8 aware cutting, number parsing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Capitals of the letters a to z only, whatever the C locale of the process:
// names of fields, variables, keys and commands are compared in this form.
std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);
std::string trim(std::string_view s);

// The text in double quotes, as messages name files and values.
std::string inQuotes(std::string_view s);
// Appends the text with the characters HTML gives a meaning escaped
// (& < > " '), so that it shows as the text it is.
void appendHtmlEscaped(std::string& out, std::string_view text);
std::string htmlEscaped(std::string_view text);
// The text without control characters (C0, DEL and the C1 range of UTF-8):
// tab, line feed and carriage return become a blank, the others are dropped,
// so that a record text cannot break the line or markup it is written into.
std::string withoutControlCharacters(std::string_view text);
// The message of a file that cannot be read: Die Datei "path" kann nicht
// gelesen werden, followed by ": reason" when one is given.
std::string cannotReadFileMessage(std::string_view path, std::string_view reason = {});

// Why a file operation failed, in the German words a message gives after
// the sentence that names the file: "Datei oder Ordner nicht vorhanden",
// "keine Berechtigung", "kein Platz mehr auf dem Datenträger" ...  `err` is
// the errno of the failing call.  A cause without German words here gives a
// German phrase followed by the system's own text ("Systemmeldung: ...").
std::string systemErrorText(int err);
// The same for an SQLite result code (primary or extended): "beschädigt oder
// keine Tabellendatei", "von einem anderen Programm gesperrt" ...  When
// `systemErrno` is set, a failed open or read is explained by it; SQLite's own
// `sqliteText` (else its text for the code) is kept only for a code without
// German words.
std::string sqliteErrorText(int rc, std::string_view sqliteText = {}, int systemErrno = 0);

// Appends the UTF-8 form of a code point (surrogates and values beyond
// U+10FFFF become U+FFFD).
void appendUtf8(std::string& out, char32_t cp);

// Windows-1252 bytes -> UTF-8.  Undefined code points map to U+FFFD.
std::string cp1252ToUtf8(std::string_view bytes);
// UTF-8 -> Windows-1252 bytes.  A character Windows-1252 cannot hold becomes '?'.
std::string utf8ToCp1252(std::string_view utf8);
// Whether Windows-1252 holds the character (its defined code points).
bool fitsCp1252(char32_t cp);
bool isValidUtf8(std::string_view s);
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252 converted to UTF-8.
std::string decodeTextFile(std::string_view bytes);

// The lines of a text without their line ends (LF or CR LF) and without a
// leading UTF-8 byte-order mark; the views point into `text`.
std::vector<std::string_view> textLines(std::string_view text);

// Number of characters (code points) in a UTF-8 string.
std::size_t utf8Length(std::string_view s);
// The first n characters of a UTF-8 string.
std::string utf8Left(std::string_view s, std::size_t n);

// Parses a whole decimal number in C notation (surrounding blanks allowed).
bool parseNumberC(std::string_view s, double& out);
// Parses with the given decimal separator; '.' is accepted too when acceptDot.
bool parseNumber(std::string_view s, char decimalSep, double& out, bool acceptDot = true);

// Shortest general form with up to 15 significant digits, like the classic
// FloatToStr: "12.5", "0.1", "1E20", "1.5E-7".
std::string formatGeneral(double v, char decimalSep = '.');

}  // namespace velmora
