#include "core/rtf_notes.h"

#include "core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "core/text_util.h"

namespace velmora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at s[i] and advances i; a malformed sequence gives
// U+FFFD and advances by one byte.
char32_t nextCodePoint(std::string_view s, size_t& i)
{
    // The caller must ensure i < s.size().
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    // The lead byte fixes the sequence length. Continuation bytes and bytes from 0xF8 up as a lead
    // leave len at 0 and give U+FFFD.
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    // A sequence cut off at the end of the input is also malformed and advances one byte.
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values beyond U+10FFFF and surrogates. C0 80 decodes to 0, which is
    // below the minimum for two bytes, so it yields U+FFFD, and the next byte is then decoded on
    // its own.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Code point of a Windows-1252 byte (U+FFFD for the five undefined ones).
char32_t fromCp1252(unsigned char b)
{
    // Below 0x80 and from 0xA0 upward the byte is its own code point; only 0x80..0x9F go through
    // cp1252ToUtf8.
    if (b < 0x80 || b >= 0xA0) return b;
    const std::string u = cp1252ToUtf8(std::string(1, static_cast<char>(b)));
    size_t i = 0;
    return nextCodePoint(u, i);
}

// Windows-1252 byte of a code point, or -1 when the code page has none.
int toCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    // The reverse table for 0x80..0x9F is built once, on first use, from fromCp1252.
    static const std::vector<char32_t> high = [] {
        std::vector<char32_t> v(32);
        for (int b = 0; b < 32; ++b) v[static_cast<size_t>(b)] = fromCp1252(static_cast<unsigned char>(0x80 + b));
        return v;
    }();
    for (int b = 0; b < 32; ++b)
        if (high[static_cast<size_t>(b)] == cp && cp != kReplacement) return 0x80 + b;
    return -1;
}

// Lets callers write `return setError(...)`; error may be null.
bool setError(std::string* error, const std::string& msg)
{
    if (error) *error = msg;
    return false;
}

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---------------------------------------------------------------------------
// Model

std::string NoteParagraph::text() const
{
    std::string r;
    for (const NoteRun& run : runs) r += run.text;
    return r;
}

std::string Notes::plainText() const
{
    std::string r;
    // Paragraphs are joined by '\n' with none after the last, so an empty Notes gives "".
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i) r += '\n';
        r += paragraphs[i].text();
    }
    return r;
}

void Notes::addParagraph(std::string text, std::string url)
{
    NoteParagraph p;
    // Empty text adds a paragraph with no runs, which stands for an empty line.
    if (!text.empty()) p.runs.push_back({std::move(text), std::move(url)});
    paragraphs.push_back(std::move(p));
}

namespace {

// Empty runs go first, then neighbours with the same url merge: ("a", no url), ("", "x"), ("b", no
// url) become one plain run "ab".
void normalizeParagraph(NoteParagraph& p)
{
    std::vector<NoteRun> runs;
    for (NoteRun& r : p.runs) {
        if (r.text.empty()) continue;
        if (!runs.empty() && runs.back().url == r.url)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    }
    p.runs = std::move(runs);
}

}  // namespace

void normalizeNotes(Notes& notes)
{
    for (NoteParagraph& p : notes.paragraphs) normalizeParagraph(p);
}

// Each line becomes one paragraph, whether it ends in CR, LF or CRLF: "a\r\n\r\nb" gives "a", ""
// and "b". "a\n" gives only "a", and empty input gives no paragraphs.
Notes notesFromPlainText(std::string_view utf8)
{
    Notes notes;
    if (utf8.empty()) return notes;
    size_t pos = 0;
    while (true) {
        size_t end = utf8.find_first_of("\r\n", pos);
        std::string_view line = utf8.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        notes.addParagraph(std::string(line));
        if (end == std::string_view::npos) break;
        pos = end + 1;
        // A CR directly followed by LF counts as one line break.
        if (utf8[end] == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
        if (pos == utf8.size()) break;  // a final line break ends the last line
    }
    return notes;
}

// Splits each unlinked run at text that starts with a listed scheme. The detected link becomes its
// own run whose url is its text. Runs that are already links are kept as they are.
void detectLinks(Notes& notes)
{
    static const char* const kSchemes[] = {"http://", "https://", "mailto:", "file://"};
    for (NoteParagraph& p : notes.paragraphs) {
        std::vector<NoteRun> out;
        for (NoteRun& run : p.runs) {
            if (!run.url.empty()) {
                out.push_back(std::move(run));
                continue;
            }
            const std::string& t = run.text;
            size_t plainStart = 0;
            size_t i = 0;
            while (i < t.size()) {
                size_t schemeLen = 0;
                const bool boundary = i == 0 || !(isAsciiAlpha(t[i - 1]) || isAsciiDigit(t[i - 1]));
                if (boundary)
                    for (const char* s : kSchemes) {
                        const size_t n = std::strlen(s);
                        if (t.size() - i >= n && equalsIgnoreCase(std::string_view(t).substr(i, n), s)) {
                            schemeLen = n;
                            break;
                        }
                    }
                if (schemeLen == 0) {
                    ++i;
                    continue;
                }
                size_t end = i;
                while (end < t.size() && t[end] != ' ' && t[end] != '\t' && t[end] != '\n') ++end;
                while (end > i + schemeLen && std::strchr(".,;:!?)]}>'\"", t[end - 1])) --end;
                if (end == i + schemeLen) {
                    i += schemeLen;
                    continue;
                }
                // Plain text before the link is flushed first; plainStart then moves past the
                // link.
                if (i > plainStart) out.push_back({t.substr(plainStart, i - plainStart), {}});
                out.push_back({t.substr(i, end - i), t.substr(i, end - i)});
                plainStart = i = end;
            }
            if (plainStart < t.size()) out.push_back({t.substr(plainStart), {}});
        }
        p.runs = std::move(out);
        // Merges pieces that splitting left next to each other with the same url.
        normalizeParagraph(p);
    }
}

// ---------------------------------------------------------------------------
// RTF writer

namespace {

void writeRtfChar(std::string& out, char32_t cp)
{
    char buf[16];
    switch (cp) {
    case '\\': out += "\\\\"; return;
    case '{': out += "\\{"; return;
    case '}': out += "\\}"; return;
    case '\n': out += "\\line "; return;
    case '\t': out += "\\tab "; return;
    default: break;
    }
    if (cp < 0x20 || cp == 0x7F) return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    const int b = toCp1252(cp);
    if (b >= 0) {
        std::snprintf(buf, sizeof buf, "\\'%02x", b);
        out += buf;
        return;
    }
    // \u takes a signed 16-bit number; characters beyond the BMP go as a
    // surrogate pair.  '?' is what a reader without Unicode shows.
    auto unit = [&](unsigned u) {
        std::snprintf(buf, sizeof buf, "\\u%d?", u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u));
        out += buf;
    };
    if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        unit(0xD800 + static_cast<unsigned>(v >> 10));
        unit(0xDC00 + static_cast<unsigned>(v & 0x3FF));
    } else {
        unit(static_cast<unsigned>(cp));
    }
}

void writeRtfText(std::string& out, std::string_view utf8)
{
    size_t i = 0;
    while (i < utf8.size()) writeRtfChar(out, nextCodePoint(utf8, i));
}

}  // namespace

std::string writeRtf(const Notes& notes)
{
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue255;}\n"
        "{\\*\\generator Velmora;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    for (const NoteParagraph& p : notes.paragraphs) {
        for (const NoteRun& run : p.runs) {
            if (run.text.empty()) continue;
            if (run.url.empty()) {
                writeRtfText(out, run.text);
                continue;
            }
            // Inside the quoted field argument '\' and '"' are escaped by '\'.
            std::string arg;
            // Characters below 0x20 are dropped, and backslash and quote get a backslash inside
            // the instruction argument. writeRtfText then escapes those backslashes again for RTF,
            // and hyperlinkTarget undoes the inner escaping.
            for (char c : run.url) {
                if (c == '\\' || c == '"') arg += '\\';
                if (static_cast<unsigned char>(c) >= 0x20) arg += c;
            }
            out += "{\\field{\\*\\fldinst{HYPERLINK \"";
            writeRtfText(out, arg);
            out += "\"}}{\\fldrslt{\\ul\\cf1 ";
            writeRtfText(out, run.text);
            out += "}}}";
        }
        // Every paragraph, the last one included, ends with \par, which the reader turns back into
        // a paragraph break.
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

// ---------------------------------------------------------------------------
// RTF reader

namespace {

// Text goes into paragraphs, Skip discards content, and FieldInst collects a field's instruction
// text.
enum class Dest { Text, Skip, FieldInst };

struct Group {
    Dest dest = Dest::Text;
    int uc = 1;         // characters that stand in for each \uN
    // Index into fields_; -1 outside any field.
    int field = -1;     // innermost field this group belongs to
    bool result = false;  // inside that field's result
};

struct Field {
    std::string inst;
    std::string url;
};

// Destinations whose content is no text of the document.
bool isSkippedDestination(std::string_view w)
{
    // Compared exactly, since RTF control words are case-sensitive.
    static const char* const kWords[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr",
        "headerf", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "rsidtbl",
        "revtbl", "filetbl", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
        "pgdsctbl", "generator", "author", "operator", "title", "subject", "keywords", "comment", "doccomm",
        "company", "creatim", "revtim", "printim", "buptim", "nonshppict", "shp", "pntext", "pntxta", "pntxtb",
        "listtext", "xe", "tc", "txe", "atnid", "atnauthor", "annotation", "ftnsep", "ftnsepc", "ftncn",
        "aftnsep", "aftnsepc", "aftncn", "bkmkstart", "bkmkend", "template", "userprops", "mmathPr", "fldtype",
        "panose", "falt", "docvar", "wgrffmtfilter", "passwordhash"};
    for (const char* k : kWords)
        if (w == k) return true;
    return false;
}

// The target of a HYPERLINK field instruction: its first argument, with
// "#anchor" for a \l switch; empty for any other field.
std::string hyperlinkTarget(std::string_view inst)
{
    size_t i = 0;
    // Blanks here are any byte up to and including ' '.
    auto skipBlanks = [&] { while (i < inst.size() && static_cast<unsigned char>(inst[i]) <= ' ') ++i; };
    auto readArg = [&]() {
        std::string a;
        if (i < inst.size() && inst[i] == '"') {
            ++i;
            while (i < inst.size() && inst[i] != '"') {
                if (inst[i] == '\\' && i + 1 < inst.size() && (inst[i + 1] == '\\' || inst[i + 1] == '"')) ++i;
                a += inst[i++];
            }
            if (i < inst.size()) ++i;
        } else {
            while (i < inst.size() && static_cast<unsigned char>(inst[i]) > ' ') a += inst[i++];
        }
        return a;
    };
    skipBlanks();
    // Leading blanks are skipped before the keyword test. It is case-insensitive, and any other
    // field type gives an empty target.
    if (!equalsIgnoreCase(inst.substr(i, 9), "HYPERLINK")) return {};
    i += 9;
    // The keyword must be followed by a blank, a quote or the end, so "HYPERLINKX" is refused.
    if (i < inst.size() && static_cast<unsigned char>(inst[i]) > ' ' && inst[i] != '"') return {};
    std::string url, anchor;
    while (true) {
        skipBlanks();
        if (i >= inst.size()) break;
        if (inst[i] == '\\' && i + 1 < inst.size() && isAsciiAlpha(inst[i + 1])) {
            // OR-ing 0x20 lowercases an ASCII letter. \l, \o and \t consume an argument; only \l
            // keeps it.
            const char sw = static_cast<char>(inst[i + 1] | 0x20);
            i += 2;
            if (sw == 'l' || sw == 'o' || sw == 't') {
                skipBlanks();
                std::string a = readArg();
                if (sw == 'l') anchor = a;
            }
            continue;
        }
        std::string a = readArg();
        if (url.empty()) url = a;
    }
    if (!anchor.empty()) url += "#" + anchor;
    std::string clean;
    // Control characters are removed from the final target.
    for (char c : url)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    return clean;
}

class RtfReader {
public:
    // The whole input is checked once. If it is valid UTF-8, bytes from 0x80 up in plain text are
    // read as UTF-8, and otherwise as Windows-1252.
    explicit RtfReader(std::string_view data) : s_(data), rawUtf8_(isValidUtf8(data)) {}

    bool run(Notes& out, std::string* error);

private:
    bool openGroup(std::string* error);
    void closeGroup();
    void controlWord(std::string_view word, bool hasParam, long param);
    void controlSymbol(char c);
    void emit(char32_t cp);
    void emitUnicode(long param);
    void paragraph();
    void skipBinary(long n);
    // Reads a control word after the backslash at pos_; returns false for a
    // control symbol (pos_ then at the symbol).
    bool lexWord(std::string& word, bool& hasParam, long& param);

    std::string_view s_;
    bool rawUtf8_;
    size_t pos_ = 0;
    std::vector<Group> stack_;
    std::vector<Field> fields_;
    Notes notes_;
    NoteParagraph cur_;
    bool star_ = false;       // "\*" seen: an unknown destination is skipped
    int pendingSkip_ = 0;     // fallback characters after \uN still to skip
    char32_t highSurrogate_ = 0;
};

// Letters are consumed in full, but only 32 are kept. A '-' counts only before a digit. Digits
// stop adding once the value reaches 100000000, so "\bin1234567890" yields 123456789. One space
// after the word is part of the delimiter and is eaten.
bool RtfReader::lexWord(std::string& word, bool& hasParam, long& param)
{
    word.clear();
    hasParam = false;
    param = 0;
    if (pos_ >= s_.size() || !isAsciiAlpha(s_[pos_])) return false;
    while (pos_ < s_.size() && isAsciiAlpha(s_[pos_])) {
        if (word.size() < 32) word += s_[pos_];
        ++pos_;
    }
    bool neg = false;
    if (pos_ + 1 < s_.size() && s_[pos_] == '-' && isAsciiDigit(s_[pos_ + 1])) {
        neg = true;
        ++pos_;
    }
    if (pos_ < s_.size() && isAsciiDigit(s_[pos_])) {
        hasParam = true;
        long v = 0;
        while (pos_ < s_.size() && isAsciiDigit(s_[pos_])) {
            if (v < 100000000L) v = v * 10 + (s_[pos_] - '0');
            ++pos_;
        }
        param = neg ? -v : v;
    }
    if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    return true;
}

bool RtfReader::openGroup(std::string* error)
{
    // Too deep a nesting fails the whole read with a message.
    if (static_cast<int>(stack_.size()) > kRtfMaxDepth)
        return setError(error, "Die Notizen sind zu tief verschachtelt (mehr als " + std::to_string(kRtfMaxDepth) +
                                   " Gruppen).");
    // run pushes the base group first, so back() exists. The copy is taken before push_back
    // because growing the vector would invalidate a reference into it.
    Group g = stack_.back();
    stack_.push_back(g);
    // \* applies only to the word right after it, so any group boundary cancels it.
    star_ = false;
    return true;
}

void RtfReader::closeGroup()
{
    // run stops when only the base group remains, so the stack does not empty here.
    stack_.pop_back();
    star_ = false;
}

void RtfReader::paragraph()
{
    // Merges runs before storing the paragraph, and cur_ starts fresh.
    normalizeParagraph(cur_);
    notes_.paragraphs.push_back(std::move(cur_));
    cur_ = {};
}

void RtfReader::emit(char32_t cp)
{
    Group& g = stack_.back();
    if (g.dest == Dest::Skip) return;
    // NUL, DEL and control characters other than tab and newline never reach the text.
    if (cp == 0 || cp == 0x7F || (cp < 0x20 && cp != '\t' && cp != '\n')) return;
    // Anything other than a low half after a pending high surrogate first yields U+FFFD. The flag
    // is cleared before the recursive call, so the recursion ends there.
    if (highSurrogate_) {
        // A lone high surrogate is no character.
        highSurrogate_ = 0;
        emit(kReplacement);
    }
    if (g.dest == Dest::FieldInst) {
        // Instruction text is collected as UTF-8 and only for a group that belongs to a field.
        if (g.field >= 0) appendUtf8(fields_[static_cast<size_t>(g.field)].inst, cp);
        return;
    }
    // Text carries the field's url only inside its result; a change of url starts a new run.
    const std::string& url = g.field >= 0 && g.result ? fields_[static_cast<size_t>(g.field)].url : std::string();
    if (cur_.runs.empty() || cur_.runs.back().url != url) cur_.runs.push_back({{}, url});
    appendUtf8(cur_.runs.back().text, cp);
}

void RtfReader::emitUnicode(long param)
{
    pendingSkip_ = stack_.back().uc;
    // The parameter is a signed 16-bit value: -3 becomes 65533.
    if (param < 0) param += 65536;
    const auto u = static_cast<char32_t>(param);
    if (u >= 0xD800 && u <= 0xDBFF) {
        if (highSurrogate_) emit(kReplacement);
        highSurrogate_ = u;
        return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
        if (highSurrogate_) {
            // 0xD83D followed by 0xDE00 combine to 0x1F600.
            const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (u - 0xDC00);
            highSurrogate_ = 0;
            emit(cp);
        } else {
            emit(kReplacement);
        }
        return;
    }
    emit(u);
}

void RtfReader::skipBinary(long n)
{
    if (n <= 0) return;
    const auto left = s_.size() - pos_;
    // Skips n raw bytes, at most up to the end of the input.
    pos_ += static_cast<size_t>(n) < left ? static_cast<size_t>(n) : left;
}

void RtfReader::controlWord(std::string_view w, bool hasParam, long param)
{
    Group& g = stack_.back();
    const bool star = star_;
    star_ = false;
    // \bin is honoured even in skipped groups, because its bytes may contain braces that would
    // otherwise be read as structure.
    if (w == "bin") {
        skipBinary(hasParam ? param : 0);
        return;
    }
    if (g.dest == Dest::Skip) return;

    // \fldinst outside a field is discarded. It is tested before the \* check because it normally
    // follows \*.
    if (w == "fldinst") {
        g.dest = g.field >= 0 ? Dest::FieldInst : Dest::Skip;
        return;
    }
    if (w == "fldrslt") {
        g.dest = Dest::Text;
        // The url is resolved from the instruction collected so far. A field that is not a
        // HYPERLINK gets an empty url, so its result is plain text. Groups nested in the result
        // inherit result = true.
        if (g.field >= 0) {
            Field& f = fields_[static_cast<size_t>(g.field)];
            f.url = hyperlinkTarget(f.inst);
            g.result = true;
        }
        return;
    }
    // Any \*-marked destination other than the two above, and any listed destination, is skipped
    // together with everything nested in it.
    if (star || isSkippedDestination(w)) {
        g.dest = Dest::Skip;
        return;
    }
    if (w == "field") {
        fields_.push_back({});
        // Nested groups inherit the index, so their \fldinst and \fldrslt find this field.
        g.field = static_cast<int>(fields_.size()) - 1;
        g.result = false;
        return;
    }
    if (w == "uc") {
        // The fallback count is clamped to 0..10; without a parameter it is 1.
        g.uc = hasParam ? static_cast<int>(param < 0 ? 0 : (param > 10 ? 10 : param)) : 1;
        return;
    }
    if (w == "u") {
        if (hasParam) emitUnicode(param);
        return;
    }
    // Inside an instruction, words such as \par and \tab add nothing.
    if (g.dest == Dest::FieldInst) return;  // formatting inside an instruction
    // \row and \sect also end a paragraph, and \cell becomes a tab.
    if (w == "par" || w == "sect" || w == "row") {
        paragraph();
        return;
    }
    struct Mapped { const char* word; char32_t cp; };
    static const Mapped kChars[] = {
        {"line", '\n'},        {"tab", '\t'},          {"cell", '\t'},         {"emdash", 0x2014},
        {"endash", 0x2013},    {"emspace", 0x2003},    {"enspace", 0x2002},    {"qmspace", 0x2005},
        {"bullet", 0x2022},    {"lquote", 0x2018},     {"rquote", 0x2019},     {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"zwj", 0x200D},        {"zwnj", 0x200C},
    };
    for (const Mapped& m : kChars)
        if (w == m.word) {
            emit(m.cp);
            return;
        }
    // Any other control word only formats.
}

void RtfReader::controlSymbol(char c)
{
    // Only \* sets the flag; any other symbol clears it.
    star_ = c == '*';
    switch (c) {
    case '\\': case '{': case '}': emit(static_cast<unsigned char>(c)); break;
    case '~': emit(0x00A0); break;
    case '_': emit(0x2011); break;
    // A backslash before a line break counts as a paragraph end, but only in text.
    case '\r': case '\n': if (stack_.back().dest == Dest::Text) paragraph(); break;
    default: break;  // "\-" optional hyphen, "\|", "\:" and the like
    }
}

bool RtfReader::run(Notes& out, std::string* error)
{
    size_t start = 0;
    // A UTF-8 byte order mark and leading whitespace are allowed before "{\rtf".
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
    while (start < s_.size() && static_cast<unsigned char>(s_[start]) <= ' ') ++start;
    if (s_.substr(start, 5) != "{\\rtf") return setError(error, "Die Daten sind kein RTF.");
    pos_ = start;
    stack_.push_back({});
    std::string word;
    bool hasParam = false;
    long param = 0;
    while (pos_ < s_.size()) {
        const char c = s_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            // Fallback skipping never crosses a group boundary.
            pendingSkip_ = 0;
            if (c == '{') {
                if (!openGroup(error)) return false;
            } else {
                closeGroup();
                // Anything after the document's closing brace is ignored.
                if (stack_.size() == 1) break;  // end of the document
            }
            continue;
        }
        // Raw line breaks in RTF source are not text.
        if (c == '\r' || c == '\n') {
            ++pos_;
            continue;
        }
        if (c == '\\') {
            ++pos_;
            if (pos_ >= s_.size()) break;
            if (s_[pos_] == '\'') {
                ++pos_;
                int v = -1;
                // \'hh needs two hex digits; otherwise nothing is emitted and reading resumes
                // after the quote.
                if (pos_ + 2 <= s_.size()) {
                    char hex[3] = {s_[pos_], s_[pos_ + 1], 0};
                    char* endp = nullptr;
                    long x = std::strtol(hex, &endp, 16);
                    if (endp == hex + 2) {
                        v = static_cast<int>(x);
                        pos_ += 2;
                    }
                }
                star_ = false;
                // A \'hh escape counts as a single fallback character.
                if (pendingSkip_ > 0) {
                    --pendingSkip_;
                    continue;
                }
                if (v >= 0) emit(fromCp1252(static_cast<unsigned char>(v)));
                continue;
            }
            if (lexWord(word, hasParam, param)) {
                if (pendingSkip_ > 0) {
                    --pendingSkip_;
                    // A skipped \bin still skips its binary bytes.
                    if (word == "bin") skipBinary(hasParam ? param : 0);
                    continue;
                }
                controlWord(word, hasParam, param);
            } else {
                const char sym = s_[pos_++];
                // A backslash line break is never taken as fallback.
                if (pendingSkip_ > 0 && sym != '\r' && sym != '\n') {
                    --pendingSkip_;
                    continue;
                }
                controlSymbol(sym);
            }
            continue;
        }
        // Plain text.
        star_ = false;
        char32_t cp;
        if (static_cast<unsigned char>(c) < 0x80) {
            cp = static_cast<unsigned char>(c);
            ++pos_;
        } else if (rawUtf8_) {
            cp = nextCodePoint(s_, pos_);
        } else {
            cp = fromCp1252(static_cast<unsigned char>(c));
            ++pos_;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            continue;
        }
        // Tab is the only control character kept from plain text. Line breaks were already
        // consumed above.
        if (cp == 0) continue;
        if (cp < 0x20 && cp != '\t') continue;
        emit(cp);
    }
    // Text after the last \par is kept. No empty trailing paragraph is added, so a final \par
    // written by writeRtf does not create one.
    if (!cur_.runs.empty()) paragraph();
    // Paragraphs were already normalized one by one; this runs the same merge over all of them
    // again.
    normalizeNotes(notes_);
    out = std::move(notes_);
    return true;
}

}  // namespace

IoResult readRtf(std::string_view data, Notes& out)
{
    RtfReader reader(data);
    std::string error;
    // run assigns out only on success, so on failure out keeps its previous content.
    if (!reader.run(out, &error)) return IoResult::failure(error);
    return {};
}

IoResult parseNotes(std::string_view data, Notes& out)
{
    std::string_view d = data;
    // A byte order mark and leading whitespace are ignored when choosing the format. Data that
    // does not start with "{\rtf" is read as plain text through decodeTextFile.
    if (d.substr(0, 3) == "\xEF\xBB\xBF") d.remove_prefix(3);
    size_t i = 0;
    while (i < d.size() && static_cast<unsigned char>(d[i]) <= ' ') ++i;
    if (d.substr(i, 5) == "{\\rtf") return readRtf(d, out);
    out = notesFromPlainText(decodeTextFile(d));
    return {};
}

// ---------------------------------------------------------------------------
// Files

namespace {

constexpr std::size_t kMaxNotesFile = 64 * 1024 * 1024;

}  // namespace

IoResult loadNotesFile(const std::string& path, Notes& out)
{
    const std::string shown = "Die Notizdatei " + inQuotes(path);
    struct stat st {};
    // stat runs first so that a missing file, an unreadable one, something that is not a regular
    // file, and a file that is too large each get their own message.
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT) return IoResult::failure(shown + " ist nicht vorhanden.");
        return IoResult::failure(shown + " kann nicht gelesen werden (" + systemErrorText(err) + ").");
    }
    if (!S_ISREG(st.st_mode)) return IoResult::failure(shown + " ist keine Datei.");
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxNotesFile) return IoResult::failure(shown + " ist zu groß.");
    std::string data;
    if (IoResult r = readFileBytes(path, data, kMaxNotesFile + 1); !r) return r;
    // The size is checked again after reading because the file may change between stat and the
    // read.
    if (data.size() > kMaxNotesFile) return IoResult::failure(shown + " ist zu groß.");
    // Parser messages are prefixed with the file name.
    if (IoResult r = parseNotes(data, out); !r) return IoResult::failure(shown + " ist unlesbar. " + r.message);
    return {};
}

IoResult stageNotesFile(SaveSet& set, const std::string& path, const Notes& notes)
{
    // An empty path is refused. Otherwise the RTF bytes are staged in the SaveSet and written only
    // when the set is committed; saveNotesFile does both steps for one file.
    if (path.empty()) return IoResult::failure("Kein Dateiname für die Notizdatei angegeben.");
    return set.addBytes(path, writeRtf(notes));
}

IoResult saveNotesFile(const std::string& path, const Notes& notes)
{
    SaveSet set;
    if (IoResult r = stageNotesFile(set, path, notes); !r) return r;
    return set.commit();
}

// ---------------------------------------------------------------------------
// HTML

namespace {

void appendHtmlEscaped(std::string& out, std::string_view text, bool lineBreaks)
{
    std::size_t start = 0;
    // With `<=` the loop runs once even for empty text. Each '\n' becomes <br /> in text and a
    // space in an attribute, while '\r' adds nothing, so CRLF gives a single break.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        // The qualified call escapes one segment that contains no line breaks.
        velmora::appendHtmlEscaped(out, text.substr(start, end - start));
        if (end == text.size()) break;
        if (text[end] == '\n') out += lineBreaks ? "<br />" : " ";
        start = end + 1;
    }
}

}  // namespace

std::string notesToHtml(const Notes& notes)
{
    // Zero margins make each <p> one line, and pre-wrap keeps runs of spaces.
    std::string out =
        "<html><head><style type=\"text/css\">p { margin-top:0px; margin-bottom:0px; white-space:pre-wrap; }"
        "</style></head><body>\n";
    for (const NoteParagraph& p : notes.paragraphs) {
        out += "<p>";
        for (const NoteRun& run : p.runs) {
            if (run.text.empty()) continue;
            if (!run.url.empty()) {
                out += "<a href=\"";
                // The url is escaped without line breaks so it stays a single attribute value.
                appendHtmlEscaped(out, run.url, false);
                out += "\">";
            }
            appendHtmlEscaped(out, run.text, true);
            if (!run.url.empty()) out += "</a>";
        }
        // A paragraph that is empty or ends with a line break needs one more
        // break to keep its (last) empty line.
        const std::string t = p.text();
        if (t.empty() || t.back() == '\n') out += "<br />";
        out += "</p>\n";
    }
    out += "</body></html>\n";
    return out;
}

namespace {

// Decodes character references; an unknown one stays as it stands.
std::string decodeEntities(std::string_view s)
{
    // Named references are matched exactly, so "Auml" and "auml" are different entries.
    struct Named { const char* name; char32_t cp; };
    static const Named kNamed[] = {
        {"amp", '&'},        {"lt", '<'},          {"gt", '>'},           {"quot", '"'},        {"apos", '\''},
        {"nbsp", 0xA0},      {"auml", 0xE4},       {"ouml", 0xF6},        {"uuml", 0xFC},       {"Auml", 0xC4},
        {"Ouml", 0xD6},      {"Uuml", 0xDC},       {"szlig", 0xDF},       {"euro", 0x20AC},     {"copy", 0xA9},
        {"reg", 0xAE},       {"deg", 0xB0},        {"sup2", 0xB2},        {"sup3", 0xB3},       {"micro", 0xB5},
        {"middot", 0xB7},    {"para", 0xB6},       {"sect", 0xA7},        {"plusmn", 0xB1},     {"times", 0xD7},
        {"ndash", 0x2013},   {"mdash", 0x2014},    {"hellip", 0x2026},    {"laquo", 0xAB},      {"raquo", 0xBB},
        {"bdquo", 0x201E},   {"ldquo", 0x201C},    {"rdquo", 0x201D},     {"lsquo", 0x2018},    {"rsquo", 0x2019},
        {"sbquo", 0x201A},   {"bull", 0x2022},     {"eacute", 0xE9},      {"egrave", 0xE8},     {"agrave", 0xE0},
        {"aacute", 0xE1},    {"ccedil", 0xE7},     {"shy", 0xAD},
    };
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        const size_t semi = s.find(';', i + 1);
        // A reference longer than 12 characters from '&' to ';', or one without ';', keeps its '&'
        // as text.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += s[i++];
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        char32_t cp = 0;
        bool ok = false;
        if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            if (!digits.empty() && digits.size() <= 8) {
                char* endp = nullptr;
                const unsigned long v = std::strtoul(digits.c_str(), &endp, hex ? 16 : 10);
                // The first-digit check rejects signs and blanks that strtoul would accept, so
                // "&#-5;" stays as written.
                if (*endp == 0 && std::isxdigit(static_cast<unsigned char>(digits[0]))) {
                    ok = true;
                    // &#0; and values beyond U+10FFFF become U+FFFD.
                    cp = v == 0 || v > 0x10FFFF ? kReplacement : static_cast<char32_t>(v);
                }
            }
        } else {
            for (const Named& n : kNamed)
                if (name == n.name) {
                    ok = true;
                    cp = n.cp;
                    break;
                }
        }
        if (!ok) {
            out += s[i++];
            continue;
        }
        appendUtf8(out, cp);
        i = semi + 1;
    }
    return out;
}

bool isBlockTag(std::string_view t)
{
    static const char* const kBlocks[] = {"p",  "div", "h1", "h2", "h3", "h4",         "h5",    "h6",
                                          "li", "ul",  "ol", "dl", "dt", "dd",         "table", "tr",
                                          "pre", "blockquote", "center", "address", "hr"};
    for (const char* b : kBlocks)
        if (t == b) return true;
    return false;
}

// open_ tracks whether a paragraph has started; links_ holds the hrefs of the <a> elements
// currently open, innermost last.
class HtmlReader {
public:
    explicit HtmlReader(std::string_view html) : s_(html) {}
    Notes run();

private:
    void openParagraph() { open_ = true; }
    void closeParagraph();
    void text(std::string_view raw);
    void append(const std::string& t);
    void tag(std::string_view body);

    std::string_view s_;
    Notes notes_;
    NoteParagraph cur_;
    bool open_ = false;
    std::vector<std::string> links_;
};

void HtmlReader::closeParagraph()
{
    // Does nothing when no paragraph is open, so repeated closing tags add nothing.
    if (!open_) return;
    normalizeParagraph(cur_);
    if (!cur_.runs.empty()) {
        std::string& last = cur_.runs.back().text;
        // One trailing newline is removed to undo the extra <br /> notesToHtml adds: "<p>a<br
        // /><br /></p>" reads back as "a\n", and "<p><br /></p>" as an empty paragraph. The second
        // normalize drops a run that became empty.
        if (!last.empty() && last.back() == '\n') last.pop_back();
        normalizeParagraph(cur_);
    }
    notes_.paragraphs.push_back(std::move(cur_));
    cur_ = {};
    open_ = false;
}

void HtmlReader::append(const std::string& t)
{
    if (t.empty()) return;
    openParagraph();
    // Text gets the innermost href, and an <a> without href gives plain text.
    const std::string url = links_.empty() ? std::string() : links_.back();
    if (cur_.runs.empty() || cur_.runs.back().url != url) cur_.runs.push_back({{}, url});
    cur_.runs.back().text += t;
}

void HtmlReader::text(std::string_view raw)
{
    // Line breaks in source text are only whitespace, since only <br> makes a line. Spaces are not
    // collapsed, matching the pre-wrap style of notesToHtml.
    std::string t = decodeEntities(raw);
    std::string clean;
    for (char c : t) {
        if (c == '\r') continue;
        clean += c == '\n' ? ' ' : c;
    }
    // Whitespace between blocks does not open a paragraph.
    if (!open_) {
        bool blank = true;
        for (char c : clean) blank = blank && (c == ' ' || c == '\t');
        if (blank) return;
    }
    append(clean);
}

void HtmlReader::tag(std::string_view body)
{
    // body: the text between '<' and '>'.
    size_t i = 0;
    const bool closing = i < body.size() && body[i] == '/';
    if (closing) ++i;
    std::string name;
    while (i < body.size() && (isAsciiAlpha(body[i]) || isAsciiDigit(body[i]))) name += body[i++];
    name = toLowerAscii(name);
    if (name.empty()) return;

    if (name == "br") {
        // </br> is ignored.
        if (!closing) append("\n");
        return;
    }
    if (name == "a") {
        if (closing) {
            // An unmatched </a> is ignored.
            if (!links_.empty()) links_.pop_back();
            return;
        }
        // Attributes: name, optionally '=' and a quoted or bare value.
        std::string href;
        while (i < body.size()) {
            while (i < body.size() && (static_cast<unsigned char>(body[i]) <= ' ' || body[i] == '/')) ++i;
            std::string attr;
            while (i < body.size() && body[i] != '=' && body[i] != '/' && static_cast<unsigned char>(body[i]) > ' ')
                attr += body[i++];
            while (i < body.size() && static_cast<unsigned char>(body[i]) <= ' ') ++i;
            std::string value;
            if (i < body.size() && body[i] == '=') {
                ++i;
                while (i < body.size() && static_cast<unsigned char>(body[i]) <= ' ') ++i;
                if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                    const char q = body[i++];
                    while (i < body.size() && body[i] != q) value += body[i++];
                    if (i < body.size()) ++i;
                } else {
                    while (i < body.size() && static_cast<unsigned char>(body[i]) > ' ') value += body[i++];
                }
            }
            // The loop ends when no attribute name can be read.
            if (attr.empty()) break;
            // The href is entity-decoded and trimmed; a later href replaces an earlier one.
            if (equalsIgnoreCase(attr, "href")) href = trim(decodeEntities(value));
        }
        links_.push_back(href);
        return;
    }
    if (isBlockTag(name)) {
        if (closing) {
            // A closing block tag ends the open paragraph even when it is empty, so "<p></p>"
            // gives one empty paragraph.
            closeParagraph();
        } else {
            // An open paragraph without runs is reused rather than closed, so
            // "<div><p>x</p></div>" yields one paragraph. <hr> yields an empty paragraph.
            normalizeParagraph(cur_);
            if (open_ && !cur_.runs.empty()) closeParagraph();
            openParagraph();
            if (name == "hr") closeParagraph();
        }
    }
    // Every other element (html, body, span, b, font ...) only formats.
}

Notes HtmlReader::run()
{
    size_t i = 0;
    while (i < s_.size()) {
        if (s_[i] != '<') {
            const size_t lt = s_.find('<', i);
            const size_t end = lt == std::string_view::npos ? s_.size() : lt;
            text(s_.substr(i, end - i));
            i = end;
            continue;
        }
        if (s_.substr(i, 4) == "<!--") {
            const size_t e = s_.find("-->", i + 4);
            i = e == std::string_view::npos ? s_.size() : e + 3;
            continue;
        }
        // Declarations and processing instructions are skipped up to the next '>'.
        if (i + 1 < s_.size() && (s_[i + 1] == '!' || s_[i + 1] == '?')) {
            const size_t e = s_.find('>', i);
            i = e == std::string_view::npos ? s_.size() : e + 1;
            continue;
        }
        // A '<' not followed by a letter or '/' is text, as in "a < b".
        if (i + 1 >= s_.size() || !(isAsciiAlpha(s_[i + 1]) || s_[i + 1] == '/')) {
            text(s_.substr(i, 1));  // a lone '<' is text
            ++i;
            continue;
        }
        // The tag ends at the first '>' outside a quoted attribute value.
        size_t e = i + 1;
        char quote = 0;
        // A '>' inside a quoted attribute value does not end the tag; an unterminated tag runs to
        // the end of the input.
        while (e < s_.size() && (quote || s_[e] != '>')) {
            if (quote) {
                if (s_[e] == quote) quote = 0;
            } else if (s_[e] == '"' || s_[e] == '\'') {
                quote = s_[e];
            }
            ++e;
        }
        const std::string_view body = s_.substr(i + 1, e - i - 1);
        i = e < s_.size() ? e + 1 : s_.size();

        std::string name;
        for (size_t k = 0; k < body.size() && (isAsciiAlpha(body[k]) || isAsciiDigit(body[k])); ++k) name += body[k];
        name = toLowerAscii(name);
        // These elements are skipped with their content up to the matching end tag, found
        // case-insensitively. Without an end tag the rest of the input is skipped.
        if (name == "head" || name == "style" || name == "script" || name == "title") {
            // Skip to the matching end tag.
            const std::string endTag = "</" + name;
            size_t k = i;
            size_t found = std::string_view::npos;
            while (k + endTag.size() <= s_.size()) {
                if (equalsIgnoreCase(s_.substr(k, endTag.size()), endTag)) {
                    found = k;
                    break;
                }
                ++k;
            }
            if (found == std::string_view::npos) {
                i = s_.size();
            } else {
                const size_t gt = s_.find('>', found);
                i = gt == std::string_view::npos ? s_.size() : gt + 1;
            }
            continue;
        }
        tag(body);
    }
    closeParagraph();
    // A result whose only paragraph has no runs becomes no paragraphs at all. This is also how a
    // single empty paragraph written by notesToHtml reads back.
    if (notes_.paragraphs.size() == 1 && notes_.paragraphs[0].runs.empty()) notes_.paragraphs.clear();
    return std::move(notes_);
}

}  // namespace

Notes notesFromHtml(std::string_view html)
{
    HtmlReader reader(html);
    return reader.run();
}

}  // namespace velmora
