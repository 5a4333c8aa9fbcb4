// The tabular views of a calculation: four in-memory tables that give the
// design record's values names.
//
//   d   plant, secondary clarifier, scraper and inlet structure (one record)
//   dL  load cases (seven records, record k = load-case slot k)
//   dP  kinetic and stoichiometric parameters (one record)
//   dX  aeration (one record)
//
// Their field names are the vocabulary of the screen, print and export
// templates, of the translation file, of value queries by name and of the
// import file.  Each view is defined by a table of ViewField rows below (in
// the order the fields appear to readers); a row names how the record fills
// the field and, for the fields an import may change, how the value goes back
// into the record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation.h"
#include "core/design_data.h"
#include "core/mem_table.h"
#include "core/number_format.h"

namespace velmora {

// How the size of an aerator of a type is measured: length in m (pipe,
// hose), area in m² (area, strip) or by the piece (every other type, and a
// type not among the names).
enum class AeratorMeasure { Length, Area, Piece };

// The chosen aerator's type and the units of its size and air loading per
// element.  The record holds the aerator's catalogue position and name; the
// module that owns the catalogue looks the type up there.  An aerator the
// catalogue does not hold has the type the record's BelForm names as a form
// code (aeratorKindOfFormCode).
struct AeratorKindTexts {
    std::string form;         // the type ("Rohr", "Teller", ... "Schlauch"); empty: not among them
    std::string sizeUnit;     // of the size per element: "m", "m²" or "Stck"
    std::string loadingUnit;  // of the air loading per element: "m³/(m·h)", "m³/(m²·h)" or "m³/(Stck·h)"
};
// The texts of a type measured as given.
AeratorKindTexts aeratorKindTexts(std::string form, AeratorMeasure measure);
// The type BelForm names read as a form code (aeratorFormText), with its
// units; a code that names no type is counted by the piece, as the unit
// factor counts a type not among the names.
AeratorKindTexts aeratorKindOfFormCode(int bf);

// What a getter needs besides the record.
struct ViewFillContext {
    int loadCase = 0;           // dL: the slot of the record being filled
    int lnr = 0;                // dL: running number of the active load cases (from 1)
    std::string_view templPath; // d: the template folder shown in PATH
    // dX: the chosen aerator as looked up in the catalogue; nullptr when no
    // catalogue was asked (BFORM and the units then follow BelForm read as a
    // form code).
    const AeratorKindTexts* aerator = nullptr;
    // dL: how the last calculation of the load case ended; nullptr: worked
    // out from the record when asked.
    const TLoadCaseRun* run = nullptr;
    // dX: the line that names where the last aeration calculation stopped
    // ("" or nullptr: it did not stop, or no module asked).
    const std::string* aerationStop = nullptr;
};

// Record -> view value (null: the field stays empty).
using ViewGetter = FieldValue (*)(const TData& data, const ViewFillContext& ctx);
// View value -> record.  A null value gives 0 or an empty text.  The bit-packed
// bytes RZ (plant) and DV (load case) are rebuilt from several fields: the
// take-back clears them first and each of their fields adds its part.
using ViewSetter = void (*)(TData& data, int loadCase, const FieldValue& value);

struct ViewField {
    const char* name;
    FieldType type;
    int size;          // characters for text fields, 0 otherwise
    ViewGetter get;    // nullptr: never filled by the data module
    ViewSetter put;    // nullptr: not taken back into the record
};

// The field tables, in field order.
const std::vector<ViewField>& plantViewFields();      // d,  110 fields
const std::vector<ViewField>& loadCaseViewFields();   // dL,  93 fields
const std::vector<ViewField>& parameterViewFields();  // dP,  39 fields
const std::vector<ViewField>& aerationViewFields();   // dX,  45 fields

// The MemTable field list of a view table.
std::vector<FieldDef> viewFieldDefs(const std::vector<ViewField>& fields);

// The four views of a calculation, as the data module owns them.
struct ViewRefs {
    MemTable& d;
    MemTable& dL;
    MemTable& dP;
    MemTable& dX;
};
struct ConstViewRefs {
    const MemTable& d;
    const MemTable& dL;
    const MemTable& dP;
    const MemTable& dX;
};

// Record -> views.  Every view is first cleared, so no value of an earlier
// fill survives: d, dP and dX are rebuilt as one record, dL as seven records;
// the record of an inactive load case holds only Aktiv (0).  The views are
// opened and left on their first record.  A value a field cannot hold (a
// blower count beyond the small-integer range) leaves that field empty and is
// named in the returned text; everything else is filled.  Empty text: all
// fields filled.  `aerator`: the chosen aerator's type and units (BFORM and
// the unit fields of dX), nullptr when no catalogue is at hand: then those
// of aeratorKindOfFormCode(BelForm).
// `aerationStop`: the line naming where the last aeration calculation
// stopped (BelAbbruch of dX); nullptr or "" when it did not.
std::string fillViews(const TData& data, std::string_view templPath, ViewRefs views,
                      const AeratorKindTexts* aerator = nullptr, const std::string* aerationStop = nullptr);

// Views -> record: the fields the tables mark as taken back, for the load
// cases only those whose dL record has Aktiv not 0 and that are active in the
// record (an inactive load case keeps its values: its view record holds only
// Aktiv, so an imported Aktiv = 1 would otherwise wipe its inputs).  Nothing
// is recalculated.  Fails (record unchanged) when the views were never filled.
IoResult takeBackViews(ConstViewRefs views, TData& data);

// --- computed texts of the views -------------------------------------------
// Treatment goal by the low nibble of RZ (0 and 1 carbon removal, 2 and 3
// nitrification, 4..15 aerobic sludge stabilisation).
std::string treatmentGoalText(std::uint8_t rz);
// Precipitant text; other = true for a code outside 0..3.
std::string precipitantText(int ft, bool* other = nullptr);
std::string clarifierTypeText(int nt, bool* other = nullptr);
std::string scraperTypeText(int rt, bool* other = nullptr);
// Flow-direction class of kFlow: 1 horizontal (< 0.05), 3 transition
// (0.05 .. 0.95), 2 vertical (> 0.95); 0 for a factor that was not calculated.
int flowDirectionClass(double kFlow);
std::string flowDirectionText(int st);
// Denitrification process text by bits 0..3 of DV (6..15: empty).
std::string denitrificationText(std::uint8_t dv);
// Construction form of the aerator (0 "Rohr" .. 4 "Schlauch", other: empty).
std::string aeratorFormText(int bf);

// --- text input into a view field --------------------------------------------
// Converts a text as the field takes it from an import file: text fields cut
// to their size; whole-number fields take a whole number; number fields take
// '.' or the locale's decimal separator; date fields the locale's short date
// or ISO "yyyy-mm-dd".  An empty text gives null for every type but text.
// false with a message when the field cannot take the text.
bool fieldValueFromText(const FieldDef& field, std::string_view text, const NumberFormat& nf, FieldValue& out,
                        std::string& error);

// Parses a date in the given short-date pattern (d, dd, M, MM, yy, yyyy and
// separators) or as ISO "yyyy-mm-dd"; false for anything else or an
// impossible date.
bool parseDateText(std::string_view text, const std::string& shortDateFormat, double& dayNumber);

}  // namespace velmora
