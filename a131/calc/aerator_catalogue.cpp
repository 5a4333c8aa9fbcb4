/*
 * Holds the aerator catalogue: its table layout, how a type name (BAUFORM) sets the unit an
 * aerator is sized in, power-law fits of the transfer and pressure-loss curves from three
 * catalogue points, checks of the values a row may hold, and reading and writing the catalogue as
 * ";"-separated text. A file's bytes pass through aeratorCatalogueFromCsv into a MemTable that
 * AeratorCatalogue keeps as dB. init writes pending changes before it reads again, and remembers a
 * file it could not read so that save never writes over it. readAeratorChoice turns one row into
 * fitted curve values, and applyAeratorChoice copies them into the design record.
 */
#include "a131/calc/aerator_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

#include "core/number_format.h"
#include "core/safe_file.h"
#include "core/text_util.h"

namespace velmora {

// ---------------------------------------------------------------------------
// Table

const std::vector<FieldDef>& aeratorCatalogueFields()
{
    // Built once; this order is the column order aeratorCatalogueToCsv writes. Strings carry their
    // width, other fields 0.
    static const std::vector<FieldDef> fields = {
        {"ID", FieldType::Word, 0},          {"HID", FieldType::Word, 0},
        {"BEZ", FieldType::String, 255},     {"BAUFORM", FieldType::String, 40},
        {"MATERIAL", FieldType::String, 40}, {"Lbel", FieldType::Float, 0},
        {"Bbel", FieldType::Float, 0},       {"Dbel", FieldType::Float, 0},
        {"qMAX", FieldType::Float, 0},       {"ssotrMAX", FieldType::Float, 0},
        {"dpMAX", FieldType::Float, 0},      {"qMITTEL", FieldType::Float, 0},
        {"ssotrMITTEL", FieldType::Float, 0}, {"dpMITTEL", FieldType::Float, 0},
        {"qMIN", FieldType::Float, 0},       {"ssotrMIN", FieldType::Float, 0},
        {"dpMIN", FieldType::Float, 0},
    };
    return fields;
}

// typeIndex is a position in aeratorTypeNames. Positions 0 and 5 are sized by length, 3 and 4 by
// area, and 1, 2 and the unknown -1 by piece. For example "Teller" (1) gives Piece, so fBel
// becomes 1.
AeratorMeasure aeratorMeasure(int typeIndex)
{
    switch (typeIndex) {
    case 0:  // pipe
    case 5:  // hose
        return AeratorMeasure::Length;
    case 3:  // area
    case 4:  // strip
        return AeratorMeasure::Area;
    default: return AeratorMeasure::Piece;
    }
}

const AeratorTypeNames& aeratorTypeNames()
{
    // The order must match the positions aeratorMeasure switches on.
    static const AeratorTypeNames names = {"Rohr", "Teller", "Platte", "Fläche", "Streifen", "Schlauch"};
    return names;
}

// Exact, case-sensitive match; -1 for an unknown name, which aeratorMeasure treats as Piece.
int aeratorTypeIndex(std::string_view bauform, const AeratorTypeNames& names)
{
    for (int i = 0; i < kAeratorTypeCount; ++i)
        if (names[static_cast<size_t>(i)] == bauform) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Fit and calculated fields

std::optional<PowerLaw> fitPowerLaw(std::span<const CurvePoint> points)
{
    // Each point becomes u = ln q, v = ln y and weight w = y²; the weight lets a log-scale
    // residual count about as an absolute residual of y would.
    struct P {
        double u, v, w;
    };
    std::vector<P> used;
    // Logs need positive finite values, so a point with a zero, negative, missing or non-finite
    // value is left out.
    for (const CurvePoint& p : points)
        if (p.q > 0 && p.y > 0 && std::isfinite(p.q) && std::isfinite(p.y))
            used.push_back({std::log(p.q), std::log(p.y), p.y * p.y});
    // A slope needs two different flows; with no used points the loop does not run, front() is
    // never read, and the result is nullopt.
    bool twoFlows = false;
    for (const P& p : used) twoFlows = twoFlows || p.u != used.front().u;
    if (!twoFlows) return std::nullopt;

    // The weighted normal equations of v = a + b u, taken about the weighted
    // means: b = Σw(u-ū)(v-v̄) / Σw(u-ū)², a = v̄ - b ū.
    double S = 0, Su = 0, Sv = 0;
    for (const P& p : used) {
        S += p.w;
        Su += p.w * p.u;
        Sv += p.w * p.v;
    }
    // S is positive here, because every weight is positive and at least two points remain.
    const double um = Su / S, vm = Sv / S;
    double Suu = 0, Suv = 0;
    for (const P& p : used) {
        Suu += p.w * (p.u - um) * (p.u - um);
        Suv += p.w * (p.u - um) * (p.v - vm);
    }
    // Also refuses NaN, which the comparison with 0 does not pass.
    if (!(Suu > 0)) return std::nullopt;
    const double b = Suv / Suu;
    // The fit is y = factor * q^b. Example: points (1, 2) and (2, 4) give b = (ln4 − ln2)/ln2 = 1
    // and factor = exp(ln2) = 2, so y = 2q.
    const double factor = std::exp(vm - b * um);
    // Catches an exp that overflows or a NaN slope from extreme inputs.
    if (!std::isfinite(b) || !std::isfinite(factor) || !(factor > 0)) return std::nullopt;
    return PowerLaw{factor, b};
}

AeratorFields CalcAeratorFields(const TableReader& t, int row, const AeratorTypeNames& names)
{
    // A field the table lacks reads as 0, so its point drops out of the fit.
    auto f = [&](const char* name) {
        const int i = t.fieldIndex(name);
        return i < 0 ? 0.0 : t.floatAt(row, i);
    };
    AeratorFields r;
    const int bf = t.fieldIndex("BAUFORM");
    // A table without BAUFORM gives an empty name, index -1, and so Piece.
    switch (aeratorMeasure(aeratorTypeIndex(bf < 0 ? std::string() : t.textAt(row, bf), names))) {
    // Sizes are divided by 1000: Lbel 2000 gives fBel 2; Bbel 500 with Lbel 1000 gives 0.5 for an
    // area aerator.
    case AeratorMeasure::Length: r.fBel = f("Lbel") / 1000.0; break;
    case AeratorMeasure::Area: r.fBel = (f("Bbel") / 1000.0) * (f("Lbel") / 1000.0); break;
    case AeratorMeasure::Piece: r.fBel = 1; break;
    }
    // The transfer and pressure curves share the same three flows: minimum, mean and maximum.
    const CurvePoint transfer[] = {{f("qMIN"), f("ssotrMIN")}, {f("qMITTEL"), f("ssotrMITTEL")}, {f("qMAX"), f("ssotrMAX")}};
    const CurvePoint pressure[] = {{f("qMIN"), f("dpMIN")}, {f("qMITTEL"), f("dpMITTEL")}, {f("qMAX"), f("dpMAX")}};
    r.transfer = fitPowerLaw(transfer);
    r.pressure = fitPowerLaw(pressure);
    return r;
}

const std::vector<std::string>& aeratorCalculatedFieldNames()
{
    // Lists d3 and e3, though aeratorCalculatedField gives them no value.
    static const std::vector<std::string> names = {"fBel", "d0", "d1", "d2", "d3", "e0", "e1", "e2", "e3"};
    return names;
}

// "d" names read the transfer curve and "e" names the pressure curve: digit 0 gives the factor, 1
// the exponent, 2 always 0.0, and anything else an empty value. fBel is matched in any case.
FieldValue aeratorCalculatedField(const AeratorFields& f, std::string_view name)
{
    if (equalsIgnoreCase(name, "fBel")) return f.fBel;
    const bool d = !name.empty() && (name[0] == 'd' || name[0] == 'D');
    const bool e = !name.empty() && (name[0] == 'e' || name[0] == 'E');
    // Any other name, or one of another length such as "d10", gives an empty value.
    if ((!d && !e) || name.size() != 2) return {};
    const std::optional<PowerLaw>& curve = d ? f.transfer : f.pressure;
    // An empty value also comes back when the fit refused the points.
    if (!curve) return {};
    switch (name[1]) {
    case '0': return curve->factor;
    case '1': return curve->exponent;
    case '2': return 0.0;
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// Values the catalogue refuses

std::vector<std::string> aeratorSizeFields(int typeIndex)
{
    // The size fields the row's measure is computed from; a piece needs none.
    switch (aeratorMeasure(typeIndex)) {
    case AeratorMeasure::Length: return {"Lbel"};
    case AeratorMeasure::Area: return {"Lbel", "Bbel"};
    case AeratorMeasure::Piece: break;
    }
    return {};
}

// Checks only Lbel and Bbel, and only where the type uses them. A missing value and a value not
// above 0 get different messages; any other field gives "".
std::string aeratorSizeProblem(int typeIndex, std::string_view field, const FieldValue& value)
{
    static const struct {
        const char* field;
        const char* name;
    } sizes[] = {{"Lbel", "Die Länge"}, {"Bbel", "Die Breite"}};
    const std::vector<std::string> used = aeratorSizeFields(typeIndex);
    for (const auto& s : sizes) {
        if (!equalsIgnoreCase(field, s.field)) continue;
        if (std::find(used.begin(), used.end(), s.field) == used.end()) return {};
        if (std::holds_alternative<std::monostate>(value))
            return std::string(s.name) + " eines Belüfters fehlt; sie muss größer als 0 sein.";
        if (!(valueAsDouble(value) > 0)) return std::string(s.name) + " eines Belüfters muss größer als 0 sein.";
    }
    return {};
}

// An empty bound passes. Equal bounds are refused too: qMIN 5 with qMAX 5 gives the message.
std::string aeratorLoadingProblem(const FieldValue& qMin, const FieldValue& qMax, char decimalSep)
{
    if (std::holds_alternative<std::monostate>(qMin) || std::holds_alternative<std::monostate>(qMax)) return {};
    const double lo = valueAsDouble(qMin), hi = valueAsDouble(qMax);
    if (lo < hi) return {};
    return "Der Luftvolumenstrom bei minimaler Beaufschlagung (" + formatGeneral(lo, decimalSep) +
           ") muss kleiner sein als bei maximaler Beaufschlagung (" + formatGeneral(hi, decimalSep) + ").";
}

// ---------------------------------------------------------------------------
// CSV

namespace {

// Always false, so callers can write return setError(...).
bool setError(std::string* error, const std::string& msg)
{
    if (error) *error = msg;
    return false;
}

// quoted tells an empty quoted cell ("") from an empty cell, which matters for strings.
struct Cell {
    std::string text;
    bool quoted = false;
};

// Splits the text into records of cells.  Line numbers count CR, LF and CR LF
// as one line end each, also inside quoted fields.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : s_(text) {}

    bool atEnd() const { return pos_ >= s_.size(); }
    int line() const { return line_; }

    // Reads one record; false with *error on a damaged record.
    bool record(std::vector<Cell>& cells, std::string* error)
    {
        cells.clear();
        for (;;) {
            Cell cell;
            if (pos_ < s_.size() && s_[pos_] == '"') {
                cell.quoted = true;
                ++pos_;
                // A line end inside the quotes moves line_ on, so the error names the line where
                // the quote opened.
                const int opened = line_;
                for (;;) {
                    if (pos_ >= s_.size())
                        return setError(error, "Zeile " + std::to_string(opened) +
                                                   ": Anführungszeichen nicht geschlossen.");
                    const char c = s_[pos_];
                    if (c == '%') {
                        if (!escaped(cell.text, error)) return false;
                    } else if (c == '"') {
                        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
                            cell.text += '"';
                            pos_ += 2;
                        } else {
                            ++pos_;
                            break;
                        }
                    } else {
                        take(cell.text);
                    }
                }
                // After a closing quote only ';', a line end or the end of the text may follow.
                if (pos_ < s_.size() && s_[pos_] != ';' && s_[pos_] != '\r' && s_[pos_] != '\n')
                    return setError(error, "Zeile " + std::to_string(line_) +
                                               ": Nach dem schließenden Anführungszeichen folgt kein Trennzeichen.");
            } else {
                // Unquoted text stops at any line end, so it takes no line counting; only an
                // escaped line end goes through take.
                while (pos_ < s_.size() && s_[pos_] != ';' && s_[pos_] != '\r' && s_[pos_] != '\n') {
                    if (s_[pos_] == '%') {
                        if (!escaped(cell.text, error)) return false;
                    } else {
                        cell.text += s_[pos_++];
                    }
                }
            }
            cells.push_back(std::move(cell));
            // A trailing ';' goes round once more and gives an empty last cell.
            if (pos_ < s_.size() && s_[pos_] == ';') {
                ++pos_;
                continue;
            }
            // Consumes one CR, LF or CR LF, so the next record starts on the next line.
            lineEnd();
            return true;
        }
    }

private:
    // A character, counting a line end.
    void take(std::string& out)
    {
        // A CR is counted only when no LF follows, so CR LF counts as one line.
        const char c = s_[pos_++];
        out += c;
        if (c == '\n' || (c == '\r' && (pos_ >= s_.size() || s_[pos_] != '\n'))) ++line_;
    }
    // '%' and the character it stands for.
    bool escaped(std::string& out, std::string* error)
    {
        // A '%' as the last character has nothing to stand for. Otherwise the '%' is skipped and
        // the next character is kept as it is, through take.
        if (pos_ + 1 >= s_.size())
            return setError(error, "Zeile " + std::to_string(line_) + ": Die Datei endet nach dem Zeichen '%'.");
        ++pos_;
        take(out);
        return true;
    }
    void lineEnd()
    {
        // At the end of the text there is no line end to consume, and line_ stays.
        if (pos_ >= s_.size()) return;
        if (s_[pos_] == '\r') {
            ++pos_;
            if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        } else {
            ++pos_;  // '\n'
        }
        ++line_;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
};

// Up to count digits; fewer are accepted, so "1/2/2020" reads. Fails only when no digit is found.
bool parseDigits(std::string_view s, size_t& pos, size_t count, int& out)
{
    out = 0;
    size_t n = 0;
    while (pos < s.size() && n < count && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos++] - '0');
        ++n;
    }
    return n > 0;
}

// "dd/mm/yyyy" as a day number.
bool parseDate(std::string_view s, size_t& pos, double& out)
{
    // Year, month and day are read in order, each ended by its separator.
    int d = 0, m = 0, y = 0;
    if (!parseDigits(s, pos, 2, d) || pos >= s.size() || s[pos++] != '/') return false;
    if (!parseDigits(s, pos, 2, m) || pos >= s.size() || s[pos++] != '/') return false;
    if (!parseDigits(s, pos, 4, y)) return false;
    // The table allows 29 February; the leap rule below then refuses it in other years, e.g.
    // 29/02/2021.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > days[m - 1] || y < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return false;
    out = encodeDate(y, m, d);
    return true;
}

// "HH:nn:ss" as a fraction of a day.
bool parseTime(std::string_view s, size_t& pos, double& out)
{
    // Seconds are optional: "12:30" reads as 12:30:00.
    int h = 0, n = 0, sec = 0;
    if (!parseDigits(s, pos, 2, h) || pos >= s.size() || s[pos++] != ':') return false;
    if (!parseDigits(s, pos, 2, n)) return false;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!parseDigits(s, pos, 2, sec)) return false;
    }
    if (h > 23 || n > 59 || sec > 59) return false;
    // Example: 12:00:00 gives 43200 / 86400 = 0.5.
    out = (h * 3600.0 + n * 60.0 + sec) / 86400.0;
    return true;
}

// A number in the file's fixed notation ('.' decimals, optional sign and
// exponent), independent of the process locale.
bool parseFileNumber(std::string_view s, double& out)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars takes no '+', so it is dropped first. The first-character test refuses text such
    // as "inf" or "nan", and isfinite below catches "-inf".
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '-' || s.front() == '.'))
        return false;
    double v = 0;
    // Trailing text such as the ",5" of "1,5" leaves ptr short of the end, which refuses the cell.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The value of a cell for a field; false with the reason when it holds none.
bool cellValue(const Cell& cell, const FieldDef& f, FieldValue& v, std::string& why)
{
    // An empty cell is null for every type, except an empty quoted cell in a string field, which
    // is the empty string.
    if (cell.text.empty() && (!cell.quoted || f.type != FieldType::String)) {
        v = std::monostate{};
        return true;
    }
    // Parsing uses the trimmed text, but strings below keep the cell exactly.
    const std::string t = trim(cell.text);
    switch (f.type) {
    case FieldType::String:
    case FieldType::Other:
        v = cell.text;
        return true;
    case FieldType::Boolean:
        if (equalsIgnoreCase(t, "True")) v = std::int64_t{1};
        else if (equalsIgnoreCase(t, "False")) v = std::int64_t{0};
        else {
            why = "\"" + cell.text + "\" ist weder True noch False";
            return false;
        }
        return true;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        size_t pos = 0;
        double day = 0, time = 0;
        bool ok = true;
        // A Time field skips the date and a Date field skips the time.
        if (f.type != FieldType::Time) ok = parseDate(t, pos, day);
        if (ok && f.type != FieldType::Date) {
            if (f.type == FieldType::DateTime) {
                // In a DateTime the time is optional and read only after one space; a date alone
                // gives time 0.
                if (pos < t.size() && t[pos] == ' ') ok = parseTime(t, ++pos, time);
            } else {
                ok = parseTime(t, pos, time);
            }
        }
        // Anything left after the parsed part, e.g. "01/02/2020x", is refused.
        if (!ok || pos != t.size()) {
            why = "\"" + cell.text + "\" ist kein Datum oder keine Uhrzeit der Form dd/mm/yyyy HH:nn:ss";
            return false;
        }
        v = day + time;
        return true;
    }
    // Covers Float, Word and the remaining numeric types, all read as double; setAt then stores
    // the value or throws.
    default: {
        double d = 0;
        if (!parseFileNumber(t, d)) {
            why = "\"" + cell.text + "\" ist keine Zahl";
            return false;
        }
        v = d;
        return true;
    }
    }
}

}  // namespace

IoResult aeratorCatalogueFromCsv(std::string_view bytes, MemTable& out, int* errorLine)
{
    // Each failure below returns before out is touched, so the caller's table stays as it was.
    const std::string text = decodeTextFile(bytes);
    CsvScanner scan(text);
    MemTable result(kAeratorCatalogueTable, aeratorCatalogueFields());
    // One entry per header column: the field it fills, or -1 when it is ignored.
    std::vector<int> columns;  // field per column, -1 ignored
    bool haveHeader = false;
    std::vector<Cell> cells;
    auto fail = [&](int line, const std::string& msg) {
        if (errorLine) *errorLine = line;
        return IoResult::failure("Zeile " + std::to_string(line) + ": " + msg);
    };
    while (!scan.atEnd()) {
        // Taken before reading, so a message names the line where the record begins.
        const int line = scan.line();
        std::string problem;
        if (!scan.record(cells, &problem)) {
            if (errorLine) *errorLine = line;
            return IoResult::failure(problem);
        }
        // A line holding only one unquoted empty cell is skipped, before the header as well.
        if (cells.size() == 1 && cells[0].text.empty() && !cells[0].quoted) continue;  // blank line
        if (!haveHeader) {
            haveHeader = true;
            for (const Cell& c : cells) {
                // A name the table does not know gives -1, as does a repeat, so only the first
                // column of a name is filled.
                int fi = result.fieldIndex(trim(c.text));
                for (int taken : columns)
                    if (taken == fi) fi = -1;  // a field named twice takes its first column
                columns.push_back(fi);
            }
            bool known = false;
            for (int fi : columns) known = known || fi >= 0;
            // A header naming no known field is refused rather than read as a file of empty rows.
            if (!known) return fail(line, "Die Zeile mit den Feldnamen nennt kein Feld des Belüfterkatalogs.");
            continue;
        }
        // Each data record must have exactly as many cells as the header.
        if (cells.size() != columns.size())
            return fail(line, std::to_string(cells.size()) + " statt " + std::to_string(columns.size()) + " Werte.");
        // The row is added before its values; a failure further on drops the whole result.
        result.append();
        const int row = result.recordCount() - 1;
        for (size_t c = 0; c < cells.size(); ++c) {
            const int fi = columns[c];
            if (fi < 0) continue;
            const FieldDef& f = result.field(fi);
            FieldValue v;
            std::string why;
            if (!cellValue(cells[c], f, v, why)) return fail(line, "Feld " + f.name + ": " + why + ".");
            // Any exception from setAt becomes a message for this line and field.
            try {
                result.setAt(row, fi, std::move(v));
            } catch (const std::exception&) {
                return fail(line, "Feld " + f.name + ": Der Wert \"" + cells[c].text + "\" passt nicht in das Feld.");
            }
        }
        // The sizes the unit factor of the row's type is computed from.
        const int type = aeratorTypeIndex(result.textAt(row, result.fieldIndex("BAUFORM")));
        for (const std::string& size : aeratorSizeFields(type)) {
            const std::string problem = aeratorSizeProblem(type, size, result.valueAt(row, result.fieldIndex(size)));
            if (!problem.empty()) return fail(line, "Feld " + size + ": " + problem);
        }
        const std::string loading =
            aeratorLoadingProblem(result.valueAt(row, result.fieldIndex("qMIN")), result.valueAt(row, result.fieldIndex("qMAX")));
        if (!loading.empty()) return fail(line, loading);
    }
    if (!haveHeader) return fail(1, "Die Datei enthält keine Zeile mit den Feldnamen.");
    result.open();
    result.first();
    // out is replaced only after the whole text was read.
    out = std::move(result);
    return IoResult::success();
}

namespace {

// Always quoted; '"', '%', CR and LF get a '%' before them, which escaped() in the reader takes
// back. Example: a"b is written "a%"b".
std::string quoted(const std::string& s)
{
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '%' || c == '\r' || c == '\n') r += '%';
        r += c;
    }
    return r + '"';
}

// The shortest text that reads back as the same double.
std::string shortestNumber(double d)
{
    // to_chars without a format gives the shortest text that reads back as the same double; 64
    // characters hold any double.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

std::string csvValue(const FieldValue& v, const FieldDef& f)
{
    // A null becomes an empty cell, which the reader reads back as null; an empty string is
    // written "" and stays a string.
    if (std::holds_alternative<std::monostate>(v)) return {};
    // '.' decimals and dd/MM/yyyy hh:nn:ss, the forms parseFileNumber, parseDate and parseTime
    // read.
    static const NumberFormat fixed{'.', ',', "dd/MM/yyyy", "hh:nn:ss"};
    switch (f.type) {
    case FieldType::String:
    case FieldType::Other:
        return quoted(valueAsText(v));
    case FieldType::Boolean:
        return valueAsInteger(v) != 0 ? "True" : "False";
    case FieldType::Date:
        return formatDate(valueAsDouble(v), fixed);
    case FieldType::Time:
        return formatTime(valueAsDouble(v), fixed);
    case FieldType::DateTime:
        return formatDate(valueAsDouble(v), fixed) + " " + formatTime(valueAsDouble(v), fixed);
    case FieldType::Float:
        return shortestNumber(valueAsDouble(v));
    default:
        // Word and the remaining types are written as whole numbers.
        return std::to_string(valueAsInteger(v));
    }
}

}  // namespace

// The header of field names comes first, then one line per row; every line ends in CR alone, which
// the reader counts as a line end.
std::string aeratorCatalogueToCsv(const TableReader& t)
{
    std::string out;
    for (int i = 0; i < t.fieldCount(); ++i) {
        if (i) out += ';';
        out += t.field(i).name;
    }
    out += '\r';
    for (int row = 0; row < t.recordCount(); ++row) {
        for (int i = 0; i < t.fieldCount(); ++i) {
            if (i) out += ';';
            out += csvValue(t.valueAt(row, i), t.field(i));
        }
        out += '\r';
    }
    return out;
}

// ---------------------------------------------------------------------------
// Catalogue with its file

AeratorCatalogue::AeratorCatalogue() : dB(kAeratorCatalogueTable, aeratorCatalogueFields()) { dB.open(); }

// Order matters: pending changes are saved first. The changes are dropped only when saving was
// refused because they belong to a damaged file, and that same path is read again now.
IoResult AeratorCatalogue::init(const std::string& path)
{
    // Changes are written before the file is read again.  Only where they
    // belong to a file that could not be read last time, and that file is
    // read again now, does a whole, successful read of it take precedence.
    bool dropping = false;
    if (FChanged) {
        IoResult saved = save();
        // Example: P failed to read before, changes were made and FFileName is P or empty. init(P)
        // then has dropping true; if P now reads whole the changes are lost with a notice, and if
        // it fails they stay in memory.
        dropping = !saved && WriteRefused() && path == FDamagedFile;
        if (!saved && !dropping) {
            saved.message += " Der Belüfterkatalog wurde deshalb nicht neu geladen.";
            return saved;
        }
    }
    std::error_code ec;
    // An empty path or a missing file changes nothing and returns success.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    // What is in use when the file is refused: the catalogue read before, or none at all.
    const std::string inUse = dB.recordCount() > 0 ? "Es gilt weiter der bisherige Katalog"
                                                   : "Bis die Datei berichtigt ist, stehen keine Belüfter zur Auswahl";
    std::string bytes;
    if (IoResult read = readFileBytes(path, bytes); !read) {
        // A file that could not be read is not written over either.
        FDamagedFile = path;
        FDamagedReason = read.message;
        return IoResult::failure(read.message + " " + inUse + "; die Datei wird nicht überschrieben.");
    }
    MemTable table;
    if (IoResult parsed = aeratorCatalogueFromCsv(bytes, table); !parsed) {
        FDamagedFile = path;
        FDamagedReason = parsed.message;
        return IoResult::failure("Der Belüfterkatalog \"" + path + "\" ist beschädigt und wurde nicht geladen (" +
                                 parsed.message + "). " + inUse + "; die Datei wird nicht überschrieben.");
    }
    // The table in use is replaced only after a complete read.
    dB = std::move(table);
    FFileName = path;
    FChanged = false;
    // Clears the damaged mark only for this path; a mark for another file stays.
    if (FDamagedFile == path) {
        FDamagedFile.clear();
        FDamagedReason.clear();
    }
    if (dropping)
        return IoResult::success("Der Belüfterkatalog \"" + path +
                                 "\" ist wieder lesbar und wurde neu geladen; die seither nicht gespeicherten "
                                 "Änderungen am bisherigen Katalog wurden verworfen.");
    return {};
}

// True when a damaged file is recorded and no file has been read since, or the file in use is that
// damaged one, e.g. P read fine, later failed to read, and FFileName is still P.
bool AeratorCatalogue::WriteRefused() const
{
    // Without a file read whole, the changes belong to the one that was refused.
    return !FDamagedFile.empty() && (FFileName.empty() || FFileName == FDamagedFile);
}

IoResult AeratorCatalogue::save()
{
    // Nothing changed: nothing to write.
    if (!FChanged) return {};
    if (WriteRefused())
        return IoResult::failure("Die Änderungen am Belüfterkatalog können nicht gespeichert werden: Die Datei \"" +
                                 FDamagedFile + "\" konnte beim Laden nicht gelesen werden (" + FDamagedReason +
                                 ") und wird nicht überschrieben. Die Änderungen gelten nur bis zum Programmende.");
    // Without a file name nothing is written and FChanged stays true.
    if (FFileName.empty()) return {};
    IoResult written = writeFileAtomic(FFileName, aeratorCatalogueToCsv(dB));
    if (!written)
        return IoResult::failure("Der Belüfterkatalog \"" + FFileName + "\" konnte nicht gespeichert werden (" +
                                 written.message + "). Die Änderungen bleiben im Speicher.");
    // Cleared only after the write succeeded, so failed changes stay pending.
    FChanged = false;
    return written;  // saved; it may carry a notice that the folder was not flushed
}

// ---------------------------------------------------------------------------
// Aerator choice

bool readAeratorChoice(const TableReader& dB, int index, AeratorChoice& out, std::string* why,
                       const AeratorTypeNames& names)
{
    // Out of range is refused; the message counts entries from 1.
    if (index < 0 || index >= dB.recordCount())
        return setError(why, "Der Belüfterkatalog hat keinen Eintrag " + std::to_string(index + 1) + ".");
    const AeratorFields calc = CalcAeratorFields(dB, index, names);
    const int bez = dB.fieldIndex("BEZ");
    AeratorChoice c;
    c.index = index;
    c.BelName = bez < 0 ? std::string() : dB.textAt(index, bez);
    // Both curves must fit; a row with fewer than two usable points is refused.
    if (!calc.transfer || !calc.pressure)
        return setError(why, "Für den Belüfter \"" + c.BelName +
                                 "\" lassen sich aus den Kenndaten keine Kennlinien bestimmen.");
    // Five values must be present; a null in any of them refuses the row. The mean flow qMITTEL is
    // not needed.
    struct Taken {
        const char* field;
        double* to;
    } taken[] = {{"qMIN", &c.qBelMin}, {"ssotrMIN", &c.SSOTR0}, {"qMAX", &c.qBelMax},
                 {"ssotrMAX", &c.SSOTR100}, {"ssotrMITTEL", &c.SSOTR50}};
    for (const Taken& t : taken) {
        const int fi = dB.fieldIndex(t.field);
        if (fi < 0 || dB.isNullAt(index, fi))
            return setError(why, "Beim Belüfter \"" + c.BelName + "\" fehlt der Wert " + t.field + ".");
        *t.to = dB.floatAt(index, fi);
    }
    // An aerator whose size gives no positive factor, e.g. Lbel 0, is counted with 1.
    c.lBel = calc.fBel > 0 ? calc.fBel : 1.0;
    c.A0 = calc.transfer->factor;
    c.A1 = calc.transfer->exponent;
    c.B0 = calc.pressure->factor;
    c.B1 = calc.pressure->exponent;
    out = c;
    return true;
}

void applyAeratorChoice(const AeratorChoice& c, TAData& a)
{
    // BelForm holds the row index clamped to 0..255. A2 and B2 come from c as they stand, since
    // readAeratorChoice does not set them.
    a.BelForm = static_cast<std::uint8_t>(c.index < 0 ? 0 : (c.index > 255 ? 255 : c.index));
    a.BelName.set(c.BelName);
    a.lBel = c.lBel;
    a.A0 = c.A0;
    a.A1 = c.A1;
    a.A2 = c.A2;
    a.B0 = c.B0;
    a.B1 = c.B1;
    a.B2 = c.B2;
    a.qBelMin = c.qBelMin;
    a.SSOTR0 = c.SSOTR0;
    a.qBelMax = c.qBelMax;
    a.SSOTR100 = c.SSOTR100;
    a.SSOTR50 = c.SSOTR50;
}

std::vector<std::string> aeratorNames(const TableReader& dB)
{
    // One entry per row, an empty name when the table lacks BEZ, so positions match rows.
    std::vector<std::string> names;
    const int bez = dB.fieldIndex("BEZ");
    for (int row = 0; row < dB.recordCount(); ++row) names.push_back(bez < 0 ? std::string() : dB.textAt(row, bez));
    return names;
}

AeratorKindTexts aeratorKindOfRecord(const TableReader& dB, const TAData& a, const AeratorTypeNames& names)
{
    // A record matching no row falls back to its stored form code.
    const int row = aeratorRowOfRecord(dB, a);
    const int bf = dB.fieldIndex("BAUFORM");
    if (row < 0) return aeratorKindOfFormCode(a.BelForm);
    const int type = bf < 0 ? -1 : aeratorTypeIndex(dB.textAt(row, bf), names);
    // An unknown type name gives an empty name and -1, which aeratorMeasure counts as Piece.
    return aeratorKindTexts(type < 0 ? std::string() : names[static_cast<std::size_t>(type)], aeratorMeasure(type));
}

int aeratorRowOfRecord(const TableReader& dB, const TAData& a)
{
    const std::string name = a.BelName.get();
    // Without a name, BelForm is taken as the row index when it lies inside the catalogue.
    if (name.empty()) return a.BelForm < dB.recordCount() ? a.BelForm : -1;
    const int bez = dB.fieldIndex("BEZ");
    if (bez < 0) return -1;
    // BelName holds the designation as the record can store it (Windows-1252, 255 bytes).
    for (int row = 0; row < dB.recordCount(); ++row) {
        // Each catalogue name goes through the same String255 the record stores, so both sides
        // compare as the record holds them; the first match wins.
        String255 stored{};
        stored.set(dB.textAt(row, bez));
        if (stored.get() == name) return row;
    }
    return -1;
}

}  // namespace velmora
