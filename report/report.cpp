/*
 * Runs report templates: Execute decodes the text and settles the include root and HTML escaping,
 * runText cuts it into lines, and processLine sends each $ directive to doDirective and each |...|
 * placeholder to expandPlaceholder. A placeholder assigns a variable, formats a field or variable
 * by name, or parses and evaluates an expression whose names come back through GetNameValue.
 * Output switching and open blocks live in a RunState per file, while include depth and count, the
 * output limit and notices are shared by the whole run. Names resolve only after Init has built
 * the field map and its index.
 */
#include "report/report.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/text_util.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Longest placeholder text that is looked at; a longer one is cut.
constexpr std::size_t kMaxPlaceholder = 255;

// Texts whose presence makes a placeholder an expression (case matters).
constexpr std::string_view kExpressionTriggers[] = {
    "+", "-", "*", "/", "^", "_", "ABS(", "EXP(", "INT(", "LN(", "SQR(", "SQRT(", "SQRT3(",
};

// '#' counts as a name character so a record suffix such as #2 stays part of the name until
// lookupField splits it off.
bool isNameChar(char c)
{
    return c == '!' || c == '#' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

bool isExpressionChar(char c)
{
    return isNameChar(c) || c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' ||
           c == '^';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A part that is a whole number (digits only, within 32 bits).
bool wholeNumber(const std::string& s, int& value)
{
    if (s.empty()) return false;
    long long v = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
        // Checked after every digit, so v never grows past ten times INT_MAX and a long digit
        // string fails instead of wrapping; 007 gives 7.
        if (v > INT_MAX) return false;
    }
    value = static_cast<int>(v);
    return true;
}

// The number the leading digits of a part form, 0 when there are none.
int leadingNumber(const std::string& s)
{
    long long v = 0;
    for (char c : s) {
        if (!isDigit(c)) break;
        v = std::min<long long>(v * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(v);
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters (code points) from the 1-based character number `from` on, at
// most count of them.
std::string utf8Mid(std::string_view s, int from, int count)
{
    if (count <= 0) return {};
    if (from < 1) from = 1;
    std::size_t i = 0;
    // Each step passes one lead byte with its continuation bytes, so from and count are code
    // points: for a, ä, b with from 2 and count 1 the result is ä; a start beyond the end gives
    // empty text.
    for (int skipped = 1; skipped < from && i < s.size(); ++skipped) {
        ++i;
        while (i < s.size() && isContinuationByte(s[i])) ++i;
    }
    std::size_t j = i;
    for (int taken = 0; taken < count && j < s.size(); ++taken) {
        ++j;
        while (j < s.size() && isContinuationByte(s[j])) ++j;
    }
    return std::string(s.substr(i, j - i));
}

// The text without its last character (a whole UTF-8 sequence).
std::string_view dropLastChar(std::string_view s)
{
    if (s.empty()) return s;
    std::size_t n = s.size() - 1;
    while (n > 0 && isContinuationByte(s[n])) --n;
    return s.substr(0, n);
}

bool isNumericType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word || t == FieldType::Float;
}

bool isInside(const fs::path& p, const fs::path& root)
{
    const fs::path rel = p.lexically_relative(root);
    // lexically_relative gives an empty path when the two cannot be related and one starting with
    // .. when p lies above or beside root; p equal to root gives . and counts as inside.
    return !rel.empty() && *rel.begin() != "..";
}

fs::path canonicalFolder(const fs::path& p)
{
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    fs::path c = fs::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : c;
}

}  // namespace

// ---------------------------------------------------------------------------

TReportError::TReportError(std::string file, int line, const std::string& message)
    : std::runtime_error([&] {
          std::string w;
          if (!file.empty()) w += file;
          if (line > 0) w += (w.empty() ? "Zeile " : ", Zeile ") + std::to_string(line);
          if (!w.empty()) w += ": ";
          return w + message;
      }()),
      file_(std::move(file)), line_(line), message_(message)
{
}

// Each runText call, and so each included file, gets its own state, so blocks opened in an include
// end with it; out is the single output string of the whole run.
struct TReport::RunState {
    std::string& out;
    std::string file;    // the template being run
    fs::path folder;     // its folder: includes resolve relative to it
    int line = 0;        // line of the template being processed (as an editor counts)
    bool output = true;  // output on or off
    int counter = 0;     // blocks opened while output was off
    bool mark = false;   // the line held a directive or an assignment
};

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::SetTables(std::vector<const TableReader*> tables)
{
    tables_ = std::move(tables);
    tablesAssigned_ = true;
    map_.clear();
    index_.clear();
}

void TReport::ClearTables()
{
    tables_.clear();
    tablesAssigned_ = false;
    map_.clear();
    index_.clear();
}

void TReport::SetDefaultIndex(std::uint8_t Value)
{
    if (Value != FDefaultIndex) FDefaultIndex = Value;
}

// ---------------------------------------------------------------------------
// Field map and translation file

void TReport::Init(const std::string& aFileName)
{
    if (!tablesAssigned_) return;
    map_.clear();
    for (const TableReader* t : tables_) {
        if (!t) continue;
        for (int i = 0; i < t->fieldCount(); ++i) map_.push_back({t->field(i).name, t, i});
    }
    rebuildIndex();
    SetTranslation(aFileName);
}

void TReport::SetTranslation(const std::string& aFileName)
{
    if (aFileName.empty()) return;
    std::error_code ec;
    // A missing name or a path that is no regular file leaves the map unchanged; a file that
    // exists but cannot be read throws from ReadTemplateFile.
    if (!fs::is_regular_file(aFileName, ec)) return;
    const std::string text = ReadTemplateFile(aFileName);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string name = trim(line.substr(0, eq));
        const std::string alias = trim(line.substr(eq + 1));
        const std::string key = toUpperAscii(name);
        // Names compare case-insensitively with the names as renamed so far, and only the first
        // matching entry changes: the lines A=B and then B=C leave that field named C.
        auto it = std::find_if(map_.begin(), map_.end(), [&](const MapEntry& e) { return toUpperAscii(e.name) == key; });
        if (it != map_.end()) it->name = alias;
    }
    rebuildIndex();
}

void TReport::rebuildIndex()
{
    index_.clear();
    index_.reserve(map_.size());
    // emplace keeps an existing key, so of two entries with the same name in any case the first in
    // map order wins and the later one cannot be reached by name.
    for (std::size_t i = 0; i < map_.size(); ++i) index_.emplace(toUpperAscii(map_[i].name), i);
}

// Finds the field of a name in capitals, with its record: "#k" names record k
// (one digit), otherwise DefaultIndex; a record at or beyond the table's end
// reads the first.  A "#" that no digit follows throws BadRecordIndex.
bool TReport::lookupField(const std::string& name, Located& out) const
{
    std::string_view base = name;
    int k = FDefaultIndex;
    if (const std::size_t hash = name.find('#'); hash != std::string::npos) {
        base = std::string_view(name).substr(0, hash);
        if (hash + 1 >= name.size() || !isDigit(name[hash + 1])) throw BadRecordIndex{};
        k = name[hash + 1] - '0';
    }
    const auto it = index_.find(std::string(base));
    if (it == index_.end()) return false;
    const MapEntry& e = map_[it->second];
    const int n = e.table->recordCount();
    out.entry = &e;
    // Example: with 3 records #2 reads row 2, while #0, #5 and every k on a one-record table read
    // row 0; the default index is bounded the same way.
    out.row = (n > 1 && k > 0 && k < n) ? k : 0;
    return true;
}

// Fields come before numeric variables, and a # without a digit makes the name valueless rather
// than falling through to the variables.
bool TReport::GetNameValue(const std::string& name, double& value)
{
    try {
        Located loc{};
        if (lookupField(name, loc)) {
            const FieldDef& f = loc.entry->table->field(loc.entry->field);
            value = isNumericType(f.type) ? loc.entry->table->floatAt(loc.row, loc.entry->field) : 0.0;
            return true;
        }
    } catch (const BadRecordIndex&) {
        return false;
    }
    if (const int i = FindVar(name); i >= 0) {
        value = varTab_[static_cast<std::size_t>(i)].Wert;
        return true;
    }
    return false;
}

bool TReport::QueryValue(const std::string& name, double& value)
{
    try {
        Located loc{};
        if (!lookupField(toUpperAscii(name), loc)) return false;
        const FieldDef& f = loc.entry->table->field(loc.entry->field);
        value = isNumericType(f.type) ? loc.entry->table->floatAt(loc.row, loc.entry->field) : 0.0;
        return true;
    } catch (const BadRecordIndex&) {
        return false;
    }
}

int TReport::FindVar(const std::string& upperName) const
{
    const auto it = varIndex_.find(upperName);
    return it == varIndex_.end() ? -1 : static_cast<int>(it->second);
}

int TReport::FindStr(const std::string& upperName) const
{
    const auto it = strIndex_.find(upperName);
    return it == strIndex_.end() ? -1 : static_cast<int>(it->second);
}

// ---------------------------------------------------------------------------
// Running a template

std::string TReport::ReadTemplateFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw TReportError(fileName, 0, "Die Datei kann nicht gelesen werden.");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw TReportError(fileName, 0, "Die Datei kann nicht gelesen werden.");
    return decodeTextFile(bytes);
}

void TReport::Execute(std::string_view input, std::string& output, const std::string& templateFile)
{
    notices_.clear();
    runRoot_.clear();
    if (!templateFile.empty()) {
        const fs::path folder = canonicalFolder(fs::path(templateFile).parent_path().empty()
                                                    ? fs::path(".")
                                                    : fs::path(templateFile).parent_path());
        fs::path root = folder;
        if (!templateRoot_.empty()) {
            const fs::path r = canonicalFolder(templateRoot_);
            if (isInside(folder, r)) root = r;
        }
        runRoot_ = root.string();
    }
    LInclude = 0;
    includesRun_ = 0;
    outputStart_ = output.size();
    outputFull_ = false;
    // Decoded before escapeRun_ is chosen because the <html test reads the text: with ByTemplate a
    // .qxt template without <html (in any case) gets record text as is, a .htm template gets it
    // escaped.
    const std::string text = decodeTextFile(input);
    // Screen and print templates are HTML; an export template writes record
    // text as it is unless it writes an HTML document itself.
    escapeRun_ = recordText_ == RecordText::HtmlEscaped ||
                 (recordText_ == RecordText::ByTemplate &&
                  (!equalsIgnoreCase(fs::path(templateFile).extension().string(), ".qxt") ||
                   toLowerAscii(text).find("<html") != std::string::npos));
    runText(text, output, templateFile);
}

void TReport::runText(std::string_view text, std::string& output, const std::string& file)
{
    RunState st{output, file, {}};
    if (!file.empty()) {
        const fs::path parent = fs::path(file).parent_path();
        st.folder = parent.empty() ? fs::path(".") : parent;
    }
    int nextLine = 1;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos < n && !outputFull_) {
        // A line ends at CR or LF; a second CR or LF right behind belongs to
        // the same line end (so CR LF, LF CR, CR CR and LF LF end one line).
        const std::size_t start = pos;
        while (pos < n && text[pos] != '\r' && text[pos] != '\n') ++pos;
        const std::string_view line = text.substr(start, pos - start);
        st.line = nextLine;
        if (pos < n) {
            const char first = text[pos++];
            ++nextLine;
            if (pos < n && (text[pos] == '\r' || text[pos] == '\n')) {
                // Example: a LF LF b gives the lines a and b numbered 1 and 3, since the second LF
                // joins the first line end: that empty line is counted but never written, whereas
                // CR LF CR LF keeps it.
                if (!(first == '\r' && text[pos] == '\n')) ++nextLine;
                ++pos;
            }
        }
        st.mark = false;
        std::string result = processLine(line, st);
        if (outputFull_) break;
        // A line that held a directive or assignment and came out empty is left out, so lines of
        // only $ directives leave no blank line; text around them keeps the line.
        if (st.output && !(result.empty() && st.mark)) {
            // The 2 is the CR LF; checking before appending keeps the output within kMaxOutput,
            // and the line that would pass it is dropped whole.
            if (output.size() - outputStart_ + result.size() + 2 > kMaxOutput) {
                outputFull_ = true;
                notice(TReportNotice::OutputLimit, st, std::to_string(kMaxOutput / (1024 * 1024)) + " MB");
                break;
            }
            output += result;
            output += "\r\n";
        }
    }
}

std::string TReport::processLine(std::string_view line, RunState& st)
{
    std::string result;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '$') {
            st.mark = true;
            i += 1 + doDirective(line.substr(i + 1), st);
            continue;
        }
        if (c == '|') {
            // With output off a | is skipped alone, so the placeholder's text is read as plain
            // text and dropped: assignments in it do nothing, but a $ inside still acts as a
            // directive.
            if (!st.output) {
                ++i;
                continue;
            }
            const std::size_t close = line.find('|', i + 1);
            std::string_view placeholder;
            if (close == std::string_view::npos) {
                placeholder = dropLastChar(line.substr(i + 1));
                i = line.size();
            } else {
                placeholder = line.substr(i + 1, close - i - 1);
                i = close + 1;
            }
            result += expandPlaceholder(placeholder, st);
            continue;
        }
        // Plain text up to the next "$" or "|".
        std::size_t next = line.find_first_of("$|", i);
        if (next == std::string_view::npos) next = line.size();
        if (st.output) result.append(line.substr(i, next - i));
        i = next;
    }
    return result;
}

// Acts on the directive behind a "$" and returns how many characters of rest
// it consumed.
std::size_t TReport::doDirective(std::string_view rest, RunState& st)
{
    // A $ at the line end or before any other character ends a block; nothing after it is
    // consumed, so that character is read as text.
    const char kind = rest.empty() ? '\0' : rest.front();
    if (kind == '#' || kind == '?' || kind == '{') {
        const std::size_t colon = rest.find(':', 1);
        if (colon == std::string_view::npos) return 1;  // malformed: no effect
        const std::string argument = trim(rest.substr(1, colon - 1));
        if (kind == '?') {
            // Start of a block.  While output is off the condition does not
            // matter: the block is only counted so that its end is matched.
            if (st.output) {
                bool parsed = false;
                // Only a true condition keeps output on; a false or unparsable one turns it off,
                // and the line below then counts this block as open.
                if (!EvalCondition(argument, this, &parsed)) st.output = false;
                if (!parsed) notice(TReportNotice::BadCondition, st, argument);
            }
            // Example: with A>1 false, $?A>1: x $?B>1: y $ z $ raises counter to 1 then 2, the
            // first $ lowers it to 1 with output still off, the second to 0 and output on again.
            if (!st.output) ++st.counter;
        } else if (kind == '{') {
            include(argument, st);
        }
        return colon + 1;
    }
    // End of a block.
    if (st.counter > 0) --st.counter;
    st.output = st.counter == 0;
    return 0;
}

void TReport::include(const std::string& name, RunState& st)
{
    // LInclude counts nesting across the recursive runText calls; an include deeper than
    // kMaxIncludeDepth is dropped without a notice.
    if (!st.output || LInclude >= kMaxIncludeDepth || outputFull_) return;
    if (includesRun_ >= kMaxIncludes) {
        // Named once: the run goes on without further includes.
        if (includesRun_ == kMaxIncludes) notice(TReportNotice::IncludeLimit, st, name);
        includesRun_ = kMaxIncludes + 1;
        return;
    }
    if (runRoot_.empty() || name.empty()) {
        notice(TReportNotice::IncludeSkipped, st, name);
        return;
    }
    // Names written on Windows use "\" between folders.
    std::string portable = name;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    fs::path p(portable);
    // A relative name resolves against the folder of the file holding the include, not of the top
    // template.
    if (p.is_relative()) p = st.folder / p;
    p = canonicalFolder(p);
    std::error_code ec;
    if (!isInside(p, fs::path(runRoot_)) || !fs::is_regular_file(p, ec)) {
        notice(TReportNotice::IncludeSkipped, st, name);
        return;
    }
    std::string text;
    try {
        text = ReadTemplateFile(p.string());
    } catch (const TReportError&) {
        // A file that exists but cannot be read stops the run with an error naming the including
        // file and line.
        throw TReportError(st.file, st.line, "Die eingefügte Datei " + p.string() + " kann nicht gelesen werden.");
    }
    // Counted only once the file was read; the depth is restored on both paths so LInclude still
    // matches the nesting when an error passes up.
    ++includesRun_;
    ++LInclude;
    try {
        runText(text, st.out, p.string());
    } catch (...) {
        --LInclude;
        throw;
    }
    --LInclude;
}

std::string TReport::expandPlaceholder(std::string_view rawText, RunState& st)
{
    const std::string text = utf8Left(rawText, kMaxPlaceholder);
    if (text.find('=') != std::string::npos) {
        st.mark = true;
        assignVariable(text, st);
        return {};
    }
    int width = 8;
    int decimals = 2;
    bool isExpression = false;
    // Case matters, so abs( is no trigger, and a - or _ anywhere, even inside a name such as A_B,
    // makes the whole text an expression.
    for (std::string_view t : kExpressionTriggers)
        if (text.find(t) != std::string::npos) {
            isExpression = true;
            break;
        }

    // Split into the expression (or name), width and decimals.
    std::string expression;
    std::string parts[3];
    int part = 0;
    bool expressionMode = isExpression;
    // Example: A+B,10,3 gives the expression A+B, width 10 and decimals 3; Total:12 gives the name
    // Total and width 12; name characters after the third part are ignored.
    for (char c : text) {
        if (c == ',' || c == ':') {
            ++part;
            expressionMode = false;
        } else if (expressionMode) {
            if (isExpressionChar(c)) expression += c;
        } else if (isNameChar(c) && part < 3) {
            parts[part] += c;
        }
    }

    // Read the numbers up to the first faulty part.
    bool faulty = false;
    std::string name = parts[0];
    // A name starting with a digit is not looked up as written: a whole number clears it to an
    // empty name, anything else such as 1A makes the placeholder faulty.
    if (!isExpression && !name.empty() && isDigit(name.front())) {
        int dummy = 0;
        if (!wholeNumber(name, dummy)) faulty = true;
        name.clear();
    }
    auto readPart = [&](const std::string& s, int& target) {
        int v = 0;
        if (wholeNumber(s, v)) {
            target = v;
        } else {
            faulty = true;
            // Reading stops at the first faulty part: A+B,1x,3 gets width 1 and keeps decimals 2,
            // while a faulty name placeholder writes nothing.
            if (isExpression) target = leadingNumber(s);
        }
    };
    if (!faulty && part >= 1) readPart(parts[1], width);
    if (!faulty && part >= 2) readPart(parts[2], decimals);
    if (faulty && !isExpression) return {};
    width = std::min(width, kMaxWidth);

    if (isExpression) return formatExpression(expression, width, decimals, st);
    return formatName(name, width, decimals, st);
}

void TReport::assignVariable(std::string_view text, RunState& st)
{
    const std::size_t eq = text.find('=');
    const std::string name = toUpperAscii(trim(text.substr(0, eq)));
    // A quote anywhere makes a string variable whose value lies between the first and last quote,
    // or runs to the end when there is only one; anything else is parsed as an expression.
    if (const std::size_t q1 = text.find('"'); q1 != std::string_view::npos) {
        const std::size_t q2 = text.rfind('"');
        const std::string value(q2 > q1 ? text.substr(q1 + 1, q2 - q1 - 1) : text.substr(q1 + 1));
        if (const int i = FindStr(name); i >= 0) {
            strTab_[static_cast<std::size_t>(i)].Wert = value;
        } else {
            strIndex_.emplace(name, strTab_.size());
            strTab_.push_back({name, value});
        }
        return;
    }
    Fkt = ParseExpression(text.substr(eq + 1), this);
    if (!Fkt) {
        notice(TReportNotice::BadAssignment, st, std::string(text));
        return;
    }
    const double value = EvalExpression(Fkt.get());
    if (const int i = FindVar(name); i >= 0) {
        varTab_[static_cast<std::size_t>(i)].Wert = value;
    } else {
        varIndex_.emplace(name, varTab_.size());
        varTab_.push_back({name, value});
    }
}

std::string TReport::formatName(const std::string& name, int width, int decimals, RunState& st)
{
    const std::string upper = toUpperAscii(name);
    Located loc{};
    bool found = false;
    try {
        found = lookupField(upper, loc);
    } catch (const BadRecordIndex&) {
        throw TReportError(st.file, st.line,
                           "Im Platzhalter \"" + name + "\" folgt auf \"#\" keine Datensatznummer (0 bis 9).");
    }
    if (found) {
        const TableReader& t = *loc.entry->table;
        const int fi = loc.entry->field;
        switch (t.field(fi).type) {
        case FieldType::String: {
            const std::string v = t.textAt(loc.row, fi);
            // For text fields decimals 0 gives the trimmed text; otherwise decimals is the first
            // character (1-based) and width the count, so Name,10,3 shows characters 3 to 12.
            const std::string shown = decimals == 0 ? trim(v) : utf8Mid(v, decimals, width);
            return escapeRun_ ? htmlEscaped(shown) : shown;
        }
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
            return formatFixed(t.floatAt(loc.row, fi), width, 0, nf_);
        case FieldType::Float:
            return formatNumber(width, decimals, t.floatAt(loc.row, fi));
        case FieldType::Date:
            return t.isNullAt(loc.row, fi) ? std::string() : formatDate(t.floatAt(loc.row, fi), nf_);
        case FieldType::Time:
            return t.isNullAt(loc.row, fi) ? std::string() : formatTime(t.floatAt(loc.row, fi), nf_);
        default:
            return name;
        }
    }
    // After the fields come numeric and then string variables; a string variable ignores width and
    // decimals.
    if (const int i = FindVar(upper); i >= 0)
        return formatFixed(varTab_[static_cast<std::size_t>(i)].Wert, width, decimals, nf_);
    if (const int i = FindStr(upper); i >= 0) return strTab_[static_cast<std::size_t>(i)].Wert;
    if (!name.empty()) notice(TReportNotice::UnresolvedName, st, name);
    return name;
}

std::string TReport::formatExpression(const std::string& text, int width, int decimals, RunState& st)
{
    Fkt = ParseExpression(text, this);
    if (!Fkt) {
        notice(TReportNotice::BadExpression, st, text);
        return std::string(static_cast<std::size_t>(width), '*');
    }
    return formatNumber(width, decimals, EvalExpression(Fkt.get()));
}

std::string TReport::formatNumber(int width, int decimals, double x) const
{
    // A value read from a result that is not calculated shows as "-" (in the
    // field's width); a failed evaluation fills the field with '#'.
    if (std::isnan(x)) return formatFixed(x, width, decimals, nf_);
    // Only the upper side is checked after NaN: infinities and values from 1E30 up get #, while
    // -1E31 is written as a number.
    if (!(x < kErrorValue) || !std::isfinite(x)) return std::string(static_cast<std::size_t>(width), '#');
    return formatFixed(x, width, decimals, nf_);
}

void TReport::notice(TReportNotice::Kind kind, const RunState& st, std::string text)
{
    // Notices beyond kMaxNotices are dropped; the run goes on either way.
    if (notices_.size() < kMaxNotices) notices_.push_back({kind, st.file, st.line, std::move(text)});
}

}  // namespace velmora
