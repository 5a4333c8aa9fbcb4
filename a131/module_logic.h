// Window-free pieces of the A 131 module's commands: the value query by name,
// the splitting of topic-key lists, where a link of a message panel leads,
// which note links may be opened, and the check of the selected blowers
// against the catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/mem_table.h"
#include "core/number_format.h"

namespace velmora {

// "name" or "name#k": the field name before the first '#' and the record
// digit after it (-1 when there is no '#' or no digit follows it).
struct ValueQuery {
    std::string name;
    int record = -1;
};
ValueQuery parseValueQuery(std::string_view text);

// The record a value query reads in a table of `count` records: with a digit,
// the first record moved k records forward when 0 < k < count (else the
// first); without one, the current record (the first when there is none).
// -1 when the table has no records.
int valueQueryRow(int record, int count, int currentRow);

// A field value in the field's own text form: numbers in the general format
// with the locale's decimal separator, dates and times in the locale's
// formats, booleans "True"/"False", null as "".
std::string fieldText(const TableReader& table, int row, int field, const NumberFormat& nf);

// The input frame a message link names ("TSZN" -> "VarTSZN", "QZN" ->
// "VarQZN", "VBB" -> "VarVBB", "VDV" -> "VarVDV"; exact comparison), or "".
std::string frameNameOfLink(std::string_view link);

// Where a link of a message panel leads, given the active page.
enum class AnchorAction {
    None,          // nothing happens
    GoTo,          // activate the frame's page, PageChanged, focus the frame's edit, select its text
    Focus,         // focus the frame's edit and select its text (same page)
    GoToNitriDeni, // page 7, notebook nbNBilanz to its third page, PageChanged, focus the frame
};
struct AnchorTarget {
    AnchorAction action = AnchorAction::None;
    std::string frame;  // object name of the input frame
};
AnchorTarget anchorTarget(std::string_view link, int activePage);

// How a link in the notes may be opened.  Programs are never started: web and
// mail addresses go to the desktop's handlers; a "file://" link opens an
// existing document only (no folder, nothing executable, no program or script
// by its extension).
enum class NoteLinkKind { Web, Mail, Document, Refused };
struct NoteLinkDecision {
    NoteLinkKind kind = NoteLinkKind::Refused;
    std::string path;    // Document: the local file
    std::string reason;  // Refused: why (German, for the user)
};
NoteLinkDecision classifyNoteLink(std::string_view url);

// IDs of the selected blowers (rows of `selected`) that the catalogue does not
// hold, in row order without repeats.  Rows without an ID are skipped.
std::vector<std::int64_t> blowersMissingFromCatalogue(const TableReader& selected, const TableReader& catalogue);

}  // namespace velmora
