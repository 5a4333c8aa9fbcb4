/*
 * Widget-free helpers of the design module. They parse a value query of the form name#digit and
 * choose its table row, write a table field as text by its field type, and map the link names of
 * the reports to frames and page actions. They also decide whether a note's link opens as web,
 * mail or document, and list the selected blower IDs that the catalogue lacks. The functions share
 * no state. classifyNoteLink runs its checks in a fixed order and returns the first refusal with
 * its reason.
 */
#include "a131/module_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/table_store.h"
#include "core/text_util.h"

namespace velmora {

namespace fs = std::filesystem;

// Only the one digit after '#' is read: "O2#12" gives record 1. "O2#" or "O2#x" leave record as
// ValueQuery initialises it.
ValueQuery parseValueQuery(std::string_view text)
{
    ValueQuery q;
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) {
        q.name = std::string(text);
        return q;
    }
    q.name = std::string(text.substr(0, hash));
    if (hash + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[hash + 1])))
        q.record = text[hash + 1] - '0';
    return q;
}

// Returns -1 for an empty table. A record of 0 or more is used when it lies in range, else row 0.
// A negative record takes the current row if valid, else row 0. With count 3: record 5 gives 0,
// record 2 gives 2, and record -1 with current row 7 gives 0.
int valueQueryRow(int record, int count, int currentRow)
{
    if (count <= 0) return -1;
    if (record >= 0) return (record > 0 && record < count) ? record : 0;
    return (currentRow >= 0 && currentRow < count) ? currentRow : 0;
}

// A null field gives an empty string and a string field is returned as stored. Numbers, whether
// double or integer, are formatted by the field's declared type.
std::string fieldText(const TableReader& table, int row, int field, const NumberFormat& nf)
{
    const FieldValue& v = table.valueAt(row, field);
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (auto s = std::get_if<std::string>(&v)) return *s;
    const FieldType type = table.field(field).type;
    const double x = std::holds_alternative<double>(v) ? std::get<double>(v)
                                                       : static_cast<double>(std::get<std::int64_t>(v));
    switch (type) {
    case FieldType::Boolean:
        return x != 0 ? "True" : "False";
    case FieldType::Date:
        return formatDate(x, nf);
    case FieldType::Time:
        return formatTime(x, nf);
    // The time part is added only when the value has a fraction: 45000.5 gives date and time,
    // 45000.0 the date alone.
    case FieldType::DateTime: {
        std::string s = formatDate(x, nf);
        if (x != std::floor(x)) {
            s += ' ';
            s += formatTime(x, nf);
        }
        return s;
    }
    case FieldType::Float:
        return formatGeneralNf(x, nf);
    // Other types print an integer exactly with to_string and a double in the general format.
    default:
        if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
        return formatGeneralNf(x, nf);
    }
}

// Four link names map to their frames; any other name gives an empty string.
std::string frameNameOfLink(std::string_view link)
{
    if (link == "TSZN") return "VarTSZN";
    if (link == "QZN") return "VarQZN";
    if (link == "VBB") return "VarVBB";
    if (link == "VDV") return "VarVDV";
    return {};
}

// TSZN and VDV depend on the active page and give an empty target on pages without the frame. QZN
// and VBB always go to their frame.
AnchorTarget anchorTarget(std::string_view link, int activePage)
{
    if (link == "TSZN") {
        if (activePage == 9 || activePage == 13) return {AnchorAction::GoTo, "VarTSZN"};
        if (activePage == 15) return {AnchorAction::Focus, "VarTSBB2"};
        return {};
    }
    if (link == "QZN") return {AnchorAction::GoTo, "VarQZN"};
    if (link == "VBB") return {AnchorAction::GoTo, "VarVBB"};
    if (link == "VDV") {
        if (activePage == 13) return {AnchorAction::GoToNitriDeni, "VarVDV"};
        if (activePage == 15) return {AnchorAction::Focus, "VarVDV2"};
        return {};
    }
    return {};
}

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && equalsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// "%20" becomes a space. A '%' without two hex digits after it is copied unchanged.
std::string percentDecoded(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Extensions of programs, scripts and launchers: never handed to the desktop.
bool isProgramExtension(std::string ext)
{
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* const kPrograms[] = {
        ".exe", ".com", ".bat", ".cmd", ".msi", ".scr", ".pif", ".lnk", ".cpl", ".vbs", ".vbe", ".js",
        ".jse", ".wsf", ".wsh", ".ps1", ".hta", ".jar", ".sh", ".bash", ".csh", ".ksh", ".zsh", ".fish",
        ".py", ".pyw", ".pl", ".rb", ".php", ".desktop", ".appimage", ".run", ".bin", ".out", ".elf",
        ".deb", ".rpm", ".flatpakref", ".snap", ".command", ".app", ".action", ".workflow", ".reg"};
    for (const char* p : kPrograms)
        if (ext == p) return true;
    return false;
}

// A failed status query counts as executable, so the link is refused rather than opened.
bool isExecutableFile(const fs::path& p)
{
    std::error_code ec;
    const fs::perms perms = fs::status(p, ec).permissions();
    if (ec) return true;
    return (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

}  // namespace

// Web and mail links pass at once. Anything else must be a file URL naming an existing absolute
// path to a regular file that is neither a program nor executable.
NoteLinkDecision classifyNoteLink(std::string_view url)
{
    NoteLinkDecision d;
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) {
        d.kind = NoteLinkKind::Web;
        return d;
    }
    if (startsWithNoCase(url, "mailto:")) {
        d.kind = NoteLinkKind::Mail;
        return d;
    }
    if (!startsWithNoCase(url, "file://")) {
        d.reason = "Der Verweis \"" + std::string(url) +
                   "\" wird nicht geöffnet: nur Web- und Mail-Adressen und Dokumente (file://) sind erlaubt.";
        return d;
    }
    std::string path(url.substr(7));
    if (startsWithNoCase(path, "localhost/")) path = path.substr(9);
    std::error_code ec;
    fs::path p(path);
    // The percent-decoded path is tried only when the raw path is not an existing absolute path.
    // It replaces the raw path only if it exists.
    if (!p.is_absolute() || !fs::exists(p, ec)) {
        const std::string decoded = percentDecoded(path);
        if (decoded != path && fs::path(decoded).is_absolute() && fs::exists(fs::path(decoded), ec)) {
            path = decoded;
            p = fs::path(path);
        }
    }
    if (!p.is_absolute() || !fs::exists(p, ec)) {
        d.reason = "Das Dokument \"" + path + "\" wurde nicht gefunden.";
        return d;
    }
    if (!fs::is_regular_file(p, ec)) {
        d.reason = "\"" + path + "\" ist kein Dokument und wird nicht geöffnet.";
        return d;
    }
    // Either the extension list or any execute bit (owner, group or others) refuses the file.
    if (isProgramExtension(p.extension().string()) || isExecutableFile(p)) {
        d.reason = "\"" + path + "\" ist ein Programm oder ausführbar und wird nicht gestartet.";
        return d;
    }
    d.kind = NoteLinkKind::Document;
    d.path = path;
    return d;
}

// Without an ID field the result is empty. Null IDs are skipped. Each ID missing from the
// catalogue appears once, in the order first met.
std::vector<std::int64_t> blowersMissingFromCatalogue(const TableReader& selected, const TableReader& catalogue)
{
    std::vector<std::int64_t> missing;
    const int idField = selected.fieldIndex("ID");
    if (idField < 0) return missing;
    for (int r = 0; r < selected.recordCount(); ++r) {
        if (selected.isNullAt(r, idField)) continue;
        const std::int64_t id = selected.integerAt(r, idField);
        if (locateId(catalogue, id) >= 0) continue;
        if (std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
    }
    return missing;
}

}  // namespace velmora
