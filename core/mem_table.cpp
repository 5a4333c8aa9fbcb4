/*
 * Keeps an in-memory table as rows of FieldValue variants, a field list and a cursor (recNo_,
 * eof_). The TableReader readers address cells by row and field and convert leniently, giving zero
 * or empty text for null or bad values. MemTable adds cursor moves, inserting and deleting
 * records, and writes that pass through convert so a stored value matches its field's type.
 * Out-of-range reads through valueAt give a shared null value, while reads of the current record
 * through value and all writes throw instead.
 */
#include "core/mem_table.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/text_util.h"

namespace velmora {

namespace {
// Static, so valueAt can return a reference to it for any out-of-range cell.
const FieldValue kNull{};
}

// Case-insensitive; the first match wins, and -1 means no such field.
int TableReader::fieldIndex(const std::string& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (equalsIgnoreCase(field(i).name, name))
            return i;
    return -1;
}

bool TableReader::isNullAt(int row, int fieldIndex) const
{
    return std::holds_alternative<std::monostate>(valueAt(row, fieldIndex));
}

double valueAsDouble(const FieldValue& v)
{
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto s = std::get_if<std::string>(&v)) {
        double r = 0;
        // Unparsable text counts as 0 instead of failing.
        return parseNumberC(*s, r) ? r : 0.0;
    }
    return 0.0;
}

std::int64_t valueAsInteger(const FieldValue& v)
{
    if (auto i = std::get_if<std::int64_t>(&v)) return *i;
    double d = valueAsDouble(v);
    // Guards the cast: NaN, infinities and magnitudes above 9e18 give 0. Under the default
    // rounding mode 2.5 gives 2.
    if (!std::isfinite(d) || std::fabs(d) > 9e18) return 0;
    return static_cast<std::int64_t>(std::nearbyint(d));
}

std::string valueAsText(const FieldValue& v)
{
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) return formatGeneral(*d);
    return {};
}

std::string TableReader::textAt(int row, int fieldIndex) const { return valueAsText(valueAt(row, fieldIndex)); }
double TableReader::floatAt(int row, int fieldIndex) const { return valueAsDouble(valueAt(row, fieldIndex)); }
std::int64_t TableReader::integerAt(int row, int fieldIndex) const { return valueAsInteger(valueAt(row, fieldIndex)); }

MemTable::MemTable(std::string name, std::vector<FieldDef> fields)
    : name_(std::move(name)), fields_(std::move(fields))
{
}

void MemTable::setFields(std::vector<FieldDef> fields)
{
    // Each row holds one cell per field, so the field list may only change while there are no
    // rows.
    if (!rows_.empty())
        throw std::logic_error("MemTable::setFields on a filled table " + name_);
    fields_ = std::move(fields);
}

const FieldValue& MemTable::valueAt(int row, int fieldIndex) const
{
    // Out-of-range reads return the null value instead of throwing.
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return kNull;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(fieldIndex)];
}

void MemTable::next()
{
    if (recNo_ + 1 < recordCount()) {
        ++recNo_;
        eof_ = false;
    } else {
        // At the last record the cursor stays put and only eof_ is set.
        eof_ = true;
    }
}

void MemTable::prior()
{
    if (recNo_ > 0) --recNo_;
    // prior always clears eof_ unless the table is empty.
    eof_ = rows_.empty();
}

void MemTable::moveBy(int n)
{
    if (rows_.empty()) return;
    long target = static_cast<long>(recNo_) + n;
    // eof_ marks a move past the end before clamping; recNo 2 of 4 rows, n = 5 gives target 7,
    // eof_ true, recNo_ 3.
    eof_ = target >= recordCount();
    if (target < 0) target = 0;
    if (target >= recordCount()) target = recordCount() - 1;
    recNo_ = static_cast<int>(target);
}

void MemTable::setRecNo(int row)
{
    if (row < 0 || row >= recordCount())
        throw std::out_of_range("record " + std::to_string(row) + " not in table " + name_);
    recNo_ = row;
    eof_ = false;
}

void MemTable::append()
{
    // The new row has one null cell per field and becomes the current record.
    rows_.emplace_back(fields_.size());
    recNo_ = recordCount() - 1;
    eof_ = false;
    active_ = true;
}

void MemTable::insertAt(int row)
{
    // A row outside 0..count appends at the end.
    if (row < 0 || row > recordCount()) row = recordCount();
    rows_.insert(rows_.begin() + row, std::vector<FieldValue>(fields_.size()));
    recNo_ = row;
    eof_ = false;
    active_ = true;
}

void MemTable::deleteRecord()
{
    if (recNo_ < 0 || recNo_ >= recordCount()) return;
    rows_.erase(rows_.begin() + recNo_);
    // Deleting the last row moves the cursor back one; deleting the only row leaves recNo_ at -1
    // with eof_ set.
    if (recNo_ >= recordCount()) recNo_ = recordCount() - 1;
    eof_ = rows_.empty();
}

int MemTable::requireField(const std::string& name) const
{
    int i = fieldIndex(name);
    if (i < 0) throw std::out_of_range("table " + name_ + " has no field " + name);
    return i;
}

const FieldValue& MemTable::value(int fieldIndex) const
{
    if (recNo_ < 0 || recNo_ >= recordCount())
        throw std::out_of_range("table " + name_ + " has no current record");
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        throw std::out_of_range("table " + name_ + ": field index out of range");
    return rows_[static_cast<size_t>(recNo_)][static_cast<size_t>(fieldIndex)];
}

const FieldValue& MemTable::value(const std::string& name) const { return value(requireField(name)); }
// These go through valueAt, so with no current record they give "" or 0 rather than throwing; only
// an unknown name throws.
std::string MemTable::asString(const std::string& name) const { return textAt(recNo_, requireField(name)); }
double MemTable::asFloat(const std::string& name) const { return floatAt(recNo_, requireField(name)); }
std::int64_t MemTable::asInteger(const std::string& name) const { return integerAt(recNo_, requireField(name)); }
bool MemTable::isNull(const std::string& name) const { return isNullAt(recNo_, requireField(name)); }

FieldValue MemTable::convert(const FieldDef& f, FieldValue v) const
{
    // Null is stored as null whatever the field type.
    if (std::holds_alternative<std::monostate>(v)) return v;
    auto asDouble = [&](const FieldValue& x) -> double {
        if (auto d = std::get_if<double>(&x)) return *d;
        if (auto i = std::get_if<std::int64_t>(&x)) return static_cast<double>(*i);
        double r = 0;
        // Text that is not a number throws invalid_argument naming the field.
        if (!parseNumberC(std::get<std::string>(x), r))
            throw std::invalid_argument("'" + std::get<std::string>(x) + "' is not a valid number for field " + f.name);
        return r;
    };
    auto narrow = [&](double d, double lo, double hi) -> std::int64_t {
        if (!std::isfinite(d)) throw std::out_of_range("value out of range for field " + f.name);
        double r = std::nearbyint(d);
        // Rounds, then checks the range; "12.6" into a SmallInt stores 13, while 40000 throws
        // out_of_range.
        if (r < lo || r > hi) throw std::out_of_range("value out of range for field " + f.name);
        return static_cast<std::int64_t>(r);
    };
    switch (f.type) {
    case FieldType::String: {
        std::string s;
        if (auto p = std::get_if<std::string>(&v)) s = *p;
        else if (auto i = std::get_if<std::int64_t>(&v)) s = std::to_string(*i);
        else s = formatGeneral(std::get<double>(v));
        // Text is cut to the field size with utf8Left.
        if (f.size > 0) s = utf8Left(s, static_cast<size_t>(f.size));
        return s;
    }
    case FieldType::SmallInt: return narrow(asDouble(v), -32768.0, 32767.0);
    case FieldType::Word: return narrow(asDouble(v), 0.0, 65535.0);
    case FieldType::Integer: return narrow(asDouble(v), -2147483648.0, 2147483647.0);
    // Any non-zero number stores 1; text that is not a number throws.
    case FieldType::Boolean: return static_cast<std::int64_t>(asDouble(v) != 0.0);
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return asDouble(v);
    // Fields of type Other store the value unconverted.
    case FieldType::Other: return v;
    }
    return v;
}

void MemTable::set(int fieldIndex, FieldValue v)
{
    if (recNo_ < 0 || recNo_ >= recordCount())
        throw std::out_of_range("table " + name_ + " has no current record");
    setAt(recNo_, fieldIndex, std::move(v));
}

void MemTable::set(const std::string& name, FieldValue v) { set(requireField(name), std::move(v)); }

void MemTable::setAt(int row, int fieldIndex, FieldValue v)
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        throw std::out_of_range("table " + name_ + ": cell out of range");
    const FieldDef& f = fields_[static_cast<size_t>(fieldIndex)];
    // convert runs before the assignment, so a value that fails to convert leaves the cell as it
    // was.
    rows_[static_cast<size_t>(row)][static_cast<size_t>(fieldIndex)] = convert(f, std::move(v));
}

}  // namespace velmora
