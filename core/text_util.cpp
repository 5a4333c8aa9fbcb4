/*
 * Provides text helpers for the program: ASCII-only case folding, line splitting, HTML escaping,
 * stripping of control characters, German error phrases for errno values and SQLite result codes,
 * conversion between UTF-8 and Windows-1252, and locale-independent parsing and formatting of
 * numbers. The private table kCp1252High is shared by cp1252ToUtf8, utf8ToCp1252 and fitsCp1252,
 * so all three agree on which characters Windows-1252 can hold. decodeUtf8 is the one strict UTF-8
 * reader behind isValidUtf8 and utf8ToCp1252. decodeTextFile uses isValidUtf8 to choose between
 * keeping the bytes and converting them from Windows-1252.
 */
#include "core/text_util.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace velmora {

namespace {
// Letters a-z only, whatever the process locale says (a Turkish locale would
// otherwise map 'i' to a dotted capital).
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// Compares byte by byte after ASCII upper-casing, so non-ASCII bytes such as UTF-8 umlauts must
// match exactly. Strings of different lengths fail before any byte is looked at.
bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

std::string toUpperAscii(std::string_view s)
{
    std::string r(s);
    for (auto& c : r) c = asciiUpper(c);
    return r;
}

// Returns views into `text`, so `text` must outlive the result. A trailing '\r' is dropped so CRLF
// and LF files give the same lines. A final newline adds no empty line: "a\nb\n" gives {"a","b"},
// while "a\n\nb" keeps the empty middle line, and empty text gives no lines.
std::vector<std::string_view> textLines(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string inQuotes(std::string_view s)
{
    std::string r;
    r.reserve(s.size() + 2);
    r += '"';
    r += s;
    r += '"';
    return r;
}

// Only the five characters that are special in HTML text and attribute values are replaced. Every
// other byte, including UTF-8 sequences, is appended unchanged.
void appendHtmlEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
}

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendHtmlEscaped(out, text);
    return out;
}

std::string withoutControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tab, newline and carriage return become a space, so words from separate lines stay
        // apart. Other C0 controls and DEL are dropped.
        if (c == '\t' || c == '\n' || c == '\r') {
            out += ' ';
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // In UTF-8 these controls are 0xC2 followed by 0x80..0x9F. Skipping the second byte
            // here, after not appending the first, drops the whole pair.
            ++i;  // U+0080..U+009F
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string cannotReadFileMessage(std::string_view path, std::string_view reason)
{
    std::string r = "Die Datei " + inQuotes(path) + " kann nicht gelesen werden";
    if (!reason.empty()) {
        r += ": ";
        r += reason;
    }
    // A reason that already ends in '.' gets no second period.
    if (r.back() != '.') r += '.';
    return r;
}

// Maps an errno value to a German phrase for messages, with 0 meaning no cause is known. Any
// unlisted value falls back to strerror's text.
std::string systemErrorText(int err)
{
    switch (err) {
    case ENOENT: return "Datei oder Ordner nicht vorhanden";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "es ist ein Ordner";
    case ENOTDIR: return "ein Teil des Pfads ist kein Ordner";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "der zugeteilte Speicherplatz auf dem Datenträger ist erschöpft";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG: return "der Dateiname ist zu lang";
    case EMFILE:
    case ENFILE: return "zu viele Dateien gleichzeitig geöffnet";
    case EIO: return "Lese- oder Schreibfehler des Datenträgers";
    case EEXIST: return "die Datei ist bereits vorhanden";
    case EBUSY:
    case ETXTBSY: return "die Datei wird gerade von einem anderen Programm benutzt";
    case EFBIG: return "die Datei ist zu groß";
    case ELOOP: return "zu viele symbolische Verknüpfungen im Pfad";
    case EXDEV: return "das Ziel liegt auf einem anderen Datenträger";
    case ENOMEM: return "nicht genug Arbeitsspeicher";
    case 0: return "Ursache unbekannt";
    default: break;
    }
    return std::string("unerwarteter Fehler (Systemmeldung: ") + std::strerror(err) + ")";
}

std::string sqliteErrorText(int rc, std::string_view sqliteText, int systemErrno)
{
    // Masking reduces an extended result code to its primary code, so SQLITE_IOERR_NOMEM lands in
    // the SQLITE_IOERR case. That is why the full rc is compared there.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return "beschädigt oder keine Tabellendatei";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "von einem anderen Programm gesperrt";
    case SQLITE_CANTOPEN:
        // When the system errno is known, the user sees the operating system's cause; for example,
        // ENOENT gives "Datei oder Ordner nicht vorhanden".
        return systemErrno != 0 ? systemErrorText(systemErrno) : "die Datei lässt sich nicht öffnen";
    case SQLITE_IOERR:
        if (rc == SQLITE_IOERR_NOMEM) return systemErrorText(ENOMEM);
        return systemErrno != 0 ? systemErrorText(systemErrno) : systemErrorText(EIO);
    case SQLITE_FULL: return systemErrorText(ENOSPC);
    case SQLITE_READONLY: return "die Datei oder der Datenträger ist schreibgeschützt";
    case SQLITE_PERM:
    case SQLITE_AUTH: return systemErrorText(EACCES);
    case SQLITE_NOMEM: return systemErrorText(ENOMEM);
    case SQLITE_TOOBIG: return "ein Wert ist zu groß";
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return "der Vorgang wurde abgebrochen";
    default: break;
    }
    // For any other code, SQLite's own message is used, or sqlite3_errstr(rc) when that message is
    // empty, inside a generic sentence.
    std::string text(sqliteText);
    if (text.empty()) text = sqlite3_errstr(rc);
    return "unerwarteter Fehler der Tabellendatei (Systemmeldung: " + text + ")";
}

std::string toLowerAscii(std::string_view s)
{
    std::string r(s);
    for (auto& c : r) c = asciiLower(c);
    return r;
}

// Every byte up to 0x20 counts as space, control characters included. Bytes from 0x80 up are kept,
// so multi-byte UTF-8 spaces are not trimmed.
std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F (0 = undefined).
const char32_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    // The lead byte gives the sequence length and its payload bits. Each continuation byte must
    // have the form 10xxxxxx and adds six bits. Lead bytes from 0xF8 up and stray continuation
    // bytes fail.
    auto c = static_cast<unsigned char>(s[i]);
    size_t len;
    if (c < 0x80) { cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0 with length 2), values above U+10FFFF and
    // surrogates, so every accepted sequence is the one shortest encoding of a valid code point.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

// Surrogates and values beyond U+10FFFF become U+FFFD, so the output is always valid UTF-8. For
// example, 0xE9 gives 0xC0|3 = C3 and then 0x80|0x29 = A9.
void appendUtf8(std::string& out, char32_t cp)
{
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Bytes below 0x80 are copied, and 0xA0..0xFF map to the same code point. 0x80..0x9F go through
// the table, where a zero entry gives U+FFFD. The output can be up to three times the input, so
// the reserve is only a start.
std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c < 0xA0) appendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD);
        else appendUtf8(out, c);
    }
    return out;
}

// A byte where no valid sequence starts becomes '?' and the scan moves one byte on. A broken
// three-byte sequence therefore yields one '?' per byte, while a valid code point outside
// Windows-1252 yields a single '?'.
std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        size_t n = decodeUtf8(utf8, i, cp);
        if (n == 0) { out += '?'; ++i; continue; }
        i += n;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
        out += mapped;
    }
    return out;
}

// Applies the same test as utf8ToCp1252, so a true result means that code point converts without
// '?'.
bool fitsCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
    for (char32_t c : kCp1252High)
        if (c == cp) return true;
    return false;
}

// Empty text counts as valid.
bool isValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        size_t n = decodeUtf8(s, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string decodeTextFile(std::string_view bytes)
{
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.remove_prefix(3);
    // Text is kept only when all of it is valid UTF-8. A file that mixes both encodings is read
    // entirely as Windows-1252, so each of its UTF-8 sequences becomes two or three characters.
    if (isValidUtf8(bytes)) return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

// Counts bytes that are not continuation bytes. This equals the code point count for valid UTF-8,
// and the input is not checked.
std::size_t utf8Length(std::string_view s)
{
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Left(std::string_view s, std::size_t n)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut falls at the start of code point n+1, so a multi-byte character is never
            // split. For "äb" (C3 A4 62) and n = 1 the result is the two bytes of "ä". An n beyond
            // the length returns all of `s`.
            if (count == n) return std::string(s.substr(0, i));
            ++count;
        }
    }
    return std::string(s);
}

bool parseNumber(std::string_view s, char decimalSep, double& out, bool acceptDot)
{
    std::string t = trim(s);
    if (t.empty()) return false;
    // The decimal separator becomes '.', a '.' is refused unless accepted, and any other ',' is
    // refused. With ',' and acceptDot false, "1,5" reads 1.5 and "1.5" fails. With '.' as
    // separator, acceptDot has no effect.
    for (auto& c : t) {
        if (c == decimalSep) c = '.';
        else if (c == '.' && !acceptDot) return false;
        else if (c == ',' ) return false;
    }
    // Digits, point, sign and exponent only: no hex, inf or nan spellings.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    // Read in C notation whatever LC_NUMERIC says (from_chars ignores the
    // locale); a leading '+' is allowed, as the classic reader allows it.
    const char* b = t.c_str();
    const char* end = b + t.size();
    // from_chars does not accept a leading '+', so it is skipped here. "+", "++1" and "+-1" are
    // refused.
    if (*b == '+') {
        ++b;
        if (b == end || *b == '+' || *b == '-') return false;
    }
    double v = 0;
    std::from_chars_result read = std::from_chars(b, end, v, std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond double: a tiny value reads as 0 (or its nearest double),
        // a huge one is no number.
        long double wide = 0;
        read = std::from_chars(b, end, wide, std::chars_format::general);
        v = static_cast<double>(wide);
    }
    // All of the trimmed text must be consumed, so "1.5.2" (from_chars stops after 1.5) and "1e"
    // fail.
    if (read.ec != std::errc() || read.ptr != end) return false;
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseNumberC(std::string_view s, double& out) { return parseNumber(s, '.', out, true); }

std::string formatGeneral(double v, char decimalSep)
{
    // Negative zero also prints as "0".
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    // Written with to_chars, which ignores LC_NUMERIC: "1.5" under any locale,
    // the separator is applied below.
    char buf[64];
    const auto write = [&buf](double x, std::chars_format fmt, int precision) {
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, x, fmt, precision).ptr);
    };
    double a = std::fabs(v);
    // Fixed notation unless the integer part has more than 15 digits or the value is tiny.
    std::string s = write(v, std::chars_format::general, 15);
    // Fifteen significant digits are used. Scientific notation is chosen when the general form
    // already has an exponent or |v| is at least 1e15 or below 1e-5, so 1234.5 gives "1234.5" and
    // 0.000002 goes scientific.
    bool sci = s.find('e') != std::string::npos || a >= 1e15 || a < 1e-5;
    if (sci) {
        // The mantissa loses trailing zeros and a bare point, and the exponent is written as a
        // plain integer after 'E'. For example, "1.50000000000000e+20" becomes "1.5E20" and 2e-6
        // becomes "2E-6".
        std::string m = write(v, std::chars_format::scientific, 14);
        size_t epos = m.find('e');
        std::string mant = m.substr(0, epos);
        int ex = std::atoi(m.c_str() + epos + 1);
        if (mant.find('.') != std::string::npos) {
            while (!mant.empty() && mant.back() == '0') mant.pop_back();
            if (!mant.empty() && mant.back() == '.') mant.pop_back();
        }
        s = mant + "E" + std::to_string(ex);
    }
    // The separator is applied last, also inside a mantissa: ',' gives "1234,5" or "1,5E20".
    if (decimalSep != '.')
        for (auto& c : s)
            if (c == '.') c = decimalSep;
    return s;
}

}  // namespace velmora
