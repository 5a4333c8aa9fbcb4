/*
 * Reads a text file of NAME[#k];value lines and writes the values into in-memory tables all or
 * nothing. planImport turns each line into an assignment, an error or an unknown line without
 * touching any table. applyImport writes the assignments, keeping a copy of each table before its
 * first write so that any failure can put every table back. importFile chains reading, decoding,
 * planning, error reporting and applying, and calls prepare only when at least one assignment will
 * be written.
 */
#include "core/import_file.h"

#include <exception>
#include <utility>

#include "core/safe_file.h"
#include "core/text_util.h"
#include "core/views.h"

namespace velmora {

namespace {

// Joins line numbers with ", " and stops after 20 of them; with 25 lines the text ends "…, 19, 20,
// …".
std::string lineList(const std::vector<int>& lines)
{
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) s += ", ";
        if (i == 20) {
            s += "…";
            break;
        }
        s += std::to_string(lines[i]);
    }
    return s;
}

std::string lineError(int line, const std::string& text) { return "Zeile " + std::to_string(line) + ": " + text; }

}  // namespace

// The views are moved into the closure. The first view having the field wins; a view that is not a
// MemTable gives found with a null table, which planImport reports as an error.
ImportLookup lookupInViews(std::vector<TableReader*> views)
{
    return [views = std::move(views)](const std::string& name) {
        for (TableReader* view : views) {
            const int fi = view->fieldIndex(name);
            if (fi >= 0) return ImportField{true, dynamic_cast<MemTable*>(view), fi};
        }
        return ImportField{};
    };
}

ImportPlan planImport(std::string_view text, const ImportLookup& lookup, const NumberFormat& nf)
{
    ImportPlan plan;
    const std::vector<std::string_view> lines = textLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Line numbers count from 1 for the messages.
        const int lineNo = static_cast<int>(n) + 1;
        const std::string_view line = lines[n];
        const std::size_t semi = line.find(';');
        // A line without ';' is neither an error nor an unknown name; it is skipped silently.
        if (semi == std::string_view::npos) continue;
        // Only the first ';' splits the line, so the value may itself contain ';'. The name is
        // upper-cased here, before '#' is searched for.
        std::string name = toUpperAscii(trim(line.substr(0, semi)));
        const std::string value = trim(line.substr(semi + 1));

        int index = 0;
        const std::size_t hash = name.find('#');
        if (hash != std::string::npos) {
            if (hash + 1 >= name.size() || name[hash + 1] < '0' || name[hash + 1] > '9') {
                plan.errors.push_back(lineError(lineNo, "Nach \"#\" muss die Satznummer als eine Ziffer (0 bis 9) folgen."));
                continue;
            }
            // Only the one character after '#' is read; "csb#2 ; 120" gives name "CSB", index 2,
            // value "120".
            index = name[hash + 1] - '0';
            name = trim(std::string_view(name).substr(0, hash));
        }

        // The lookup receives the name without its "#k" part.
        const ImportField target = lookup(name);
        if (!target.found) {
            plan.unknown.push_back(lineNo);
            continue;
        }
        if (!target.table) {
            plan.errors.push_back(lineError(lineNo, "Das Feld " + name + " kann nicht geändert werden."));
            continue;
        }
        FieldValue v;
        std::string why;
        if (!fieldValueFromText(target.table->field(target.field), value, nf, v, why)) {
            plan.errors.push_back(lineError(lineNo, why));
            continue;
        }
        // Planning goes on after errors, so the caller can list every refused line at once.
        plan.assignments.push_back(ImportAssignment{lineNo, target.table, index, target.field, std::move(v)});
    }
    return plan;
}

IoResult applyImport(const ImportPlan& plan, const std::function<IoResult()>& takeBack)
{
    // Keep the views so that a failure leaves them as they were.
    std::vector<std::pair<MemTable*, MemTable>> saved;
    // Copies a whole table only once, before its first write, so restore brings back its state
    // from before the import.
    auto keep = [&](MemTable* t) {
        for (const auto& s : saved)
            if (s.first == t) return;
        saved.emplace_back(t, *t);
    };
    auto restore = [&] {
        for (auto& s : saved) *s.first = s.second;
    };

    for (const ImportAssignment& a : plan.assignments) {
        keep(a.table);
        MemTable& t = *a.table;
        try {
            t.open();
            // An empty table gets one record so that the value has a place to go.
            if (t.recordCount() == 0) t.append();
            int row = t.recNo() < 0 ? 0 : t.recNo();
            // With 3 records, index 2 writes row 2 while index 5 or 0 writes row 0. With a single
            // record, the current record is written, or row 0 when there is none.
            if (t.recordCount() > 1) row = (a.index > 0 && a.index < t.recordCount()) ? a.index : 0;
            t.setAt(row, a.field, a.value);
        } catch (const std::exception& ex) {
            // Catches a failed conversion in setAt or a failing open(); the tables already written
            // are put back before the line is reported.
            restore();
            return IoResult::failure(lineError(a.line, ex.what()));
        }
    }
    // takeBack runs only after every value is in place; if it fails, the tables are restored too.
    if (IoResult back = takeBack(); !back) {
        restore();
        return back;
    }
    return {};
}

IoResult importFile(const std::filesystem::path& file, const ImportTarget& target, const NumberFormat& nf,
                    bool* applied)
{
    // Set false first so every early return reports that nothing was applied.
    if (applied) *applied = false;
    const std::string shown = "Die Datei " + inQuotes(file.string());
    std::string bytes;
    if (IoResult r = readFileBytes(file, bytes); !r) return r;
    const ImportPlan plan = planImport(decodeTextFile(bytes), target.lookup, nf);

    // Any error refuses the whole file before prepare or a write. At most 20 errors are listed, so
    // 23 errors give 20 lines plus "… (3 weitere Fehler)".
    if (!plan.errors.empty()) {
        std::string msg = shown + " wurde nicht importiert; es wurde nichts geändert.";
        for (std::size_t i = 0; i < plan.errors.size() && i < 20; ++i) msg += "\n" + plan.errors[i];
        if (plan.errors.size() > 20) msg += "\n… (" + std::to_string(plan.errors.size() - 20) + " weitere Fehler)";
        return IoResult::failure(msg);
    }
    std::string notice;
    if (!plan.unknown.empty()) notice = "Unbekannte Feldnamen, übersprungen in Zeile " + lineList(plan.unknown) + ".";
    // Without assignments neither prepare nor takeBack is called; only the notice about unknown
    // names is returned.
    if (plan.assignments.empty()) return IoResult::success(notice);

    if (target.prepare) target.prepare();
    if (IoResult r = applyImport(plan, target.takeBack); !r)
        return IoResult::failure(shown + " wurde nicht importiert; es wurde nichts geändert. " + r.message);
    if (applied) *applied = true;
    return IoResult::success(notice);
}

}  // namespace velmora
