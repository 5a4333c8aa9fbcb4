// The report builder: fills screen, print and export templates (HTML or any
// text) line by line with values of the tabular views, with variables the
// template assigns itself and with arithmetic expressions, and obeys the
// directives for comments ($#...:), conditional blocks ($?cond: ... $) and
// includes (${file:).
//
// Typical use by the main window:
//     TReport rep;                                  // once
//     rep.SetTables({&dG, &dX, &dP, &dL, &d});      // when a module becomes active
//     rep.Init(folderOf(template) + "/VarNames.tra"); // on every template load
//     rep.SetDefaultIndex(Idx);                     // before a screen run
//     std::string out;
//     rep.Execute(templateText, out, templateFile); // throws TReportError
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/mem_table.h"
#include "core/number_format.h"
#include "report/expression.h"

namespace velmora {

// A run that had to stop: a record index that is no digit (VBB#x) in a name
// placeholder, an include or translation file that exists but cannot be read.
// The lines written before stay in the output.
class TReportError : public std::runtime_error {
public:
    TReportError(std::string file, int line, const std::string& message);
    const std::string& File() const { return file_; }  // template or translation file; may be empty
    int Line() const { return line_; }                 // 1-based; 0 when no line applies
    const std::string& Message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

// Something a run could not resolve but went past (the output shows it as the
// name itself, "*" fill, a false condition or a skipped include).
struct TReportNotice {
    enum Kind { UnresolvedName, BadExpression, BadCondition, BadAssignment, IncludeSkipped, IncludeLimit, OutputLimit };
    Kind kind;
    std::string file;  // template the line came from (empty for text without a file)
    int line;          // 1-based line in that template
    std::string text;  // the name, expression, condition or include file concerned
};

// The numeric variable of a template.
struct TVarEntry {
    std::string Bez;  // name in capitals
    double Wert = 0;
};

// The string variable of a template.
struct TStrEntry {
    std::string Bez;  // name in capitals
    std::string Wert;
};

class TReport : private NameResolver {
public:
    // Includes nest up to this many levels below the top template.
    static constexpr int kMaxIncludeDepth = 3;
    // Widths of placeholders are kept to this many characters.
    static constexpr int kMaxWidth = 1024;
    // One run includes at most this many files and writes at most this many
    // bytes; what goes beyond is left out with a notice.
    static constexpr int kMaxIncludes = 1000;
    static constexpr std::size_t kMaxOutput = 64u << 20;

    // How text of the records is written into the output: HTML-escaped, so
    // that a name or title shows as the text it is and never becomes markup
    // (screen and print templates), or as it is (export templates).  By
    // default an export template (".qxt") gets the text as it is and every
    // other template HTML-escaped.  The template's own text, its string
    // variables and numbers are written as they are.
    enum class RecordText { ByTemplate, HtmlEscaped, AsIs };
    void SetRecordText(RecordText mode) { recordText_ = mode; }
    RecordText GetRecordText() const { return recordText_; }

    TReport();
    ~TReport() override;
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // The tables the builder reads, in the caller's order (the main window
    // hands dG, dX, dP, dL, d); owned by the caller, read by explicit record,
    // never moved.  Init does nothing until tables were assigned.  Assigning
    // or clearing the tables empties the field map (no entry may outlive its
    // table): call Init afterwards.
    void SetTables(std::vector<const TableReader*> tables);
    void ClearTables();
    const std::vector<const TableReader*>& Tables() const { return tables_; }
    bool TablesAssigned() const { return tablesAssigned_; }

    // Rebuilds the field map from the tables (tables in order, fields in
    // field order) and applies the translation file aFileName ("VarNames.tra"
    // of the template's folder; a missing file changes nothing).  Throws
    // TReportError when the file exists but cannot be read.
    void Init(const std::string& aFileName);
    // Applies a translation file (lines "name=alias") to the field map as it is.
    void SetTranslation(const std::string& aFileName);

    // The record used for every field named without "#k".
    std::uint8_t DefaultIndex() const { return FDefaultIndex; }
    void SetDefaultIndex(std::uint8_t Value);

    // Decimal separator, short date and long time format of the user.
    void SetNumberFormat(const NumberFormat& nf) { nf_ = nf; }
    const NumberFormat& GetNumberFormat() const { return nf_; }

    // Folder that includes may not leave.  Empty (the default): the folder of
    // the template that Execute runs.  A template outside this folder is
    // confined to its own folder.
    void SetTemplateRoot(const std::string& folder) { templateRoot_ = folder; }
    const std::string& TemplateRoot() const { return templateRoot_; }

    // Runs the template text (UTF-8, or Windows-1252 when it is no valid
    // UTF-8) and appends the result to output, each line ended by CR LF.
    // templateFile names the file the text came from: includes resolve
    // relative to its folder, errors and notices name it; without it the
    // template cannot include files.  Throws TReportError (see above).
    void Execute(std::string_view input, std::string& output, const std::string& templateFile = {});

    // Reads a template or include file as text; throws TReportError when the
    // file cannot be read.
    static std::string ReadTemplateFile(const std::string& fileName);

    // What the last Execute went past (at most kMaxNotices entries).
    static constexpr std::size_t kMaxNotices = 500;
    const std::vector<TReportNotice>& Notices() const { return notices_; }

    // Field map: the names under which templates reach the fields, in map order.
    std::size_t FieldCount() const { return map_.size(); }
    const std::string& FieldName(std::size_t i) const { return map_.at(i).name; }

    // Variables: they live as long as the builder, across runs and templates.
    const std::vector<TVarEntry>& VarTab() const { return varTab_; }
    const std::vector<TStrEntry>& StrTab() const { return strTab_; }
    int FindVar(const std::string& upperName) const;
    int FindStr(const std::string& upperName) const;

    // Value query by name (optionally "#k"): the field's value as the
    // templates read it in an expression; false when the name has no field or
    // the record index is no digit.
    bool QueryValue(const std::string& name, double& value);

private:
    struct MapEntry {
        std::string name;
        const TableReader* table;
        int field;
    };
    struct Located {
        const MapEntry* entry;
        int row;
    };
    struct RunState;
    class BadRecordIndex {};

    void rebuildIndex();
    bool lookupField(const std::string& name, Located& out) const;  // throws BadRecordIndex
    bool GetNameValue(const std::string& name, double& value) override;

    void runText(std::string_view text, std::string& output, const std::string& file);
    std::string processLine(std::string_view line, RunState& st);
    std::size_t doDirective(std::string_view rest, RunState& st);
    void include(const std::string& name, RunState& st);
    std::string expandPlaceholder(std::string_view text, RunState& st);
    void assignVariable(std::string_view text, RunState& st);
    std::string formatName(const std::string& name, int width, int decimals, RunState& st);
    std::string formatExpression(const std::string& text, int width, int decimals, RunState& st);
    std::string formatNumber(int width, int decimals, double x) const;
    void notice(TReportNotice::Kind kind, const RunState& st, std::string text);

    std::vector<const TableReader*> tables_;
    bool tablesAssigned_ = false;
    std::vector<MapEntry> map_;
    std::unordered_map<std::string, std::size_t> index_;  // name in capitals -> first entry
    std::vector<TVarEntry> varTab_;
    std::vector<TStrEntry> strTab_;
    std::unordered_map<std::string, std::size_t> varIndex_;  // name in capitals -> varTab_ entry
    std::unordered_map<std::string, std::size_t> strIndex_;  // name in capitals -> strTab_ entry
    ExprTree Fkt;  // the tree parsed last
    std::uint8_t FDefaultIndex = 0;
    int LInclude = 0;
    NumberFormat nf_ = NumberFormat::c();
    std::string templateRoot_;
    std::string runRoot_;  // folder includes may not leave, for the run under way
    std::vector<TReportNotice> notices_;
    RecordText recordText_ = RecordText::ByTemplate;
    bool escapeRun_ = false;        // record text of the run under way is HTML-escaped
    int includesRun_ = 0;           // files included by the run under way
    std::size_t outputStart_ = 0;   // size of the output when the run began
    bool outputFull_ = false;       // the run reached kMaxOutput: nothing more is written
};

}  // namespace velmora
