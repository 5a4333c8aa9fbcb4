// In-memory tables: a fixed list of typed fields, rows of nullable values and a
// cursor.  These back the tabular views of a calculation, the selected-blower
// table and the aerator catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velmora {

enum class FieldType {
    String,    // text(n), n = FieldDef::size characters
    SmallInt,  // signed 16 bit
    Integer,   // signed 32 bit
    Word,      // unsigned 16 bit
    Float,     // double
    Date,      // calendar date, stored as a day number (days since 1899-12-30)
    Time,      // time of day, stored as a fraction of a day
    DateTime,  // day number with fraction
    Boolean,
    Other,
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Float;
    int size = 0;  // characters for String, 0 otherwise
};

// A stored value: null, text, a whole number or a floating-point number.
// Dates and times are floating-point day numbers; booleans are 0/1 integers.
using FieldValue = std::variant<std::monostate, std::string, std::int64_t, double>;

// Conversions of a stored value: null reads as 0 / "", text that is no number
// as 0, a float outside the 64-bit range as 0.
double valueAsDouble(const FieldValue& v);
std::int64_t valueAsInteger(const FieldValue& v);
std::string valueAsText(const FieldValue& v);

// Read-only access to a table by explicit record number: readers (the report
// builder, value queries) never move the owner's cursor.
class TableReader {
public:
    virtual ~TableReader() = default;
    virtual const std::string& tableName() const = 0;
    virtual int fieldCount() const = 0;
    virtual const FieldDef& field(int i) const = 0;
    virtual int recordCount() const = 0;
    virtual const FieldValue& valueAt(int row, int fieldIndex) const = 0;

    // Case-insensitive lookup; -1 when the table has no such field.
    int fieldIndex(const std::string& name) const;
    bool isNullAt(int row, int fieldIndex) const;
    // Null reads as "" / 0.  Text that is no number reads as 0.
    std::string textAt(int row, int fieldIndex) const;
    double floatAt(int row, int fieldIndex) const;
    std::int64_t integerAt(int row, int fieldIndex) const;
};

class MemTable : public TableReader {
public:
    MemTable() = default;
    MemTable(std::string name, std::vector<FieldDef> fields);

    // TableReader
    const std::string& tableName() const override { return name_; }
    int fieldCount() const override { return static_cast<int>(fields_.size()); }
    const FieldDef& field(int i) const override { return fields_.at(static_cast<size_t>(i)); }
    int recordCount() const override { return static_cast<int>(rows_.size()); }
    const FieldValue& valueAt(int row, int fieldIndex) const override;

    const std::vector<FieldDef>& fields() const { return fields_; }
    void setFields(std::vector<FieldDef> fields);  // only while the table is empty

    // State
    bool active() const { return active_; }
    void open() { active_ = true; }
    void close() { active_ = false; rows_.clear(); recNo_ = -1; }
    void emptyTable() { rows_.clear(); recNo_ = -1; }

    // Cursor
    int recNo() const { return recNo_; }  // 0-based, -1 when empty
    void first() { recNo_ = rows_.empty() ? -1 : 0; eof_ = rows_.empty(); }
    void last() { recNo_ = static_cast<int>(rows_.size()) - 1; eof_ = rows_.empty(); }
    void next();
    void prior();
    void moveBy(int n);
    void setRecNo(int row);
    bool eof() const { return eof_ || rows_.empty(); }
    void append();               // appends an all-null row and moves the cursor to it
    void insertAt(int row);      // inserts an all-null row at row and moves the cursor to it
    void deleteRecord();         // deletes the current row

    // Current-record access (throws std::out_of_range without a current row)
    const FieldValue& value(int fieldIndex) const;
    const FieldValue& value(const std::string& name) const;
    std::string asString(const std::string& name) const;
    double asFloat(const std::string& name) const;
    std::int64_t asInteger(const std::string& name) const;
    bool isNull(const std::string& name) const;

    // Setters store into the current record, converting to the field's type:
    // text is cut to the field size, whole numbers are narrowed to the field's
    // width, floats stored into whole-number fields are rounded.
    void set(int fieldIndex, FieldValue v);
    void set(const std::string& name, FieldValue v);
    void setString(const std::string& name, const std::string& v) { set(name, v); }
    void setFloat(const std::string& name, double v) { set(name, v); }
    void setInteger(const std::string& name, std::int64_t v) { set(name, v); }
    void setNull(const std::string& name) { set(name, std::monostate{}); }

    // Direct row access for bulk fill and readers that keep their own position.
    void setAt(int row, int fieldIndex, FieldValue v);

    // Throws std::out_of_range naming the field when it does not exist.
    int requireField(const std::string& name) const;

private:
    FieldValue convert(const FieldDef& f, FieldValue v) const;

    std::string name_;
    std::vector<FieldDef> fields_;
    std::vector<std::vector<FieldValue>> rows_;
    int recNo_ = -1;
    bool eof_ = true;
    bool active_ = false;
};

}  // namespace velmora
