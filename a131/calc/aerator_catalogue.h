// The aerator catalogue: its table, its CSV file "diffair.csv", the unit
// factor and the two power-law curves of each aerator, and the choice of one
// catalogue aerator for the aeration record.
//
// File format ("diffair.csv" in the templates' language folder):
//   - ';' between fields, records end with CR (CR, LF and CR LF are read);
//   - the first record names the fields; columns are matched by these names
//     (case-insensitive), unknown columns are ignored, fields without a column
//     stay empty;
//   - a field may be enclosed in '"'; '%' followed by any character stands for
//     that character (inside and outside quotes); inside quotes "" is a quote;
//   - numbers with '.' whatever the locale, "True"/"False", dates
//     "dd/mm/yyyy", times "HH:nn:ss"; an empty field is empty (null);
//   - read as UTF-8 when the bytes are valid UTF-8, else as Windows-1252;
//     written as UTF-8 with every text field quoted and '"', '%', CR and LF
//     inside it escaped with '%'.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_data.h"
#include "core/io_result.h"
#include "core/mem_table.h"
#include "core/views.h"

namespace velmora {

inline constexpr const char* kAeratorCatalogueTable = "dB";
inline constexpr int kAeratorTypeCount = 6;

// The data fields of the catalogue table, in table order.
const std::vector<FieldDef>& aeratorCatalogueFields();

// The type names in list order: "Rohr", "Teller", "Platte", "Fläche",
// "Streifen", "Schlauch".
using AeratorTypeNames = std::array<std::string, kAeratorTypeCount>;
const AeratorTypeNames& aeratorTypeNames();
// Position of a BAUFORM text among the names (exact comparison), -1 when none.
int aeratorTypeIndex(std::string_view bauform, const AeratorTypeNames& names = aeratorTypeNames());

// How the size of an aerator of a type (its position among the names, -1
// for none) is measured (AeratorMeasure, core/views.h).
AeratorMeasure aeratorMeasure(int typeIndex);

// y = factor * q ^ exponent
struct PowerLaw {
    double factor = 0;
    double exponent = 0;
};
struct CurvePoint {
    double q = 0;
    double y = 0;
};
// Weighted least-squares fit of ln y on ln q (weight y²) over the points with
// q > 0 and y > 0; none when fewer than two of them have different q.
std::optional<PowerLaw> fitPowerLaw(std::span<const CurvePoint> points);

// The calculated fields of one catalogue row.
struct AeratorFields {
    double fBel = 1;                    // m (pipe, hose), m² (area, strip) or 1 (per piece)
    std::optional<PowerLaw> transfer;   // ssotr = d0 * q ^ d1
    std::optional<PowerLaw> pressure;   // dp = e0 * q ^ e1
};
AeratorFields CalcAeratorFields(const TableReader& table, int row,
                                const AeratorTypeNames& names = aeratorTypeNames());
// The names of the calculated fields, in order: fBel, d0..d3, e0..e3.
const std::vector<std::string>& aeratorCalculatedFieldNames();
// A calculated field by name: d2 and e2 are 0 with a curve, d3 and e3 always
// empty; the curve fields are empty without a fit.  Null for any other name.
FieldValue aeratorCalculatedField(const AeratorFields& f, std::string_view name);

// The sizes (mm) the unit factor fBel of a type is computed from: Lbel for a
// length (pipe, hose), Lbel and Bbel for an area (area, strip), none for a
// type counted by the piece.
std::vector<std::string> aeratorSizeFields(int typeIndex);
// Why a value cannot stand in a field of a catalogue row of the type, empty
// when it can: a size fBel is computed from must be given and greater than
// 0.  Any other size (a disc's or panel's length and width, a pipe's width,
// a diameter) may hold any number or nothing, as may every other field.
std::string aeratorSizeProblem(int typeIndex, std::string_view field, const FieldValue& value);
// Why a row cannot stand with these air flows at minimum and maximum
// loading (qMIN, qMAX), empty when it can: the minimum must lie below the
// maximum.  Nothing is said while one of them is empty.  The numbers are
// written with decimalSep.
std::string aeratorLoadingProblem(const FieldValue& qMin, const FieldValue& qMax, char decimalSep = '.');

// Reads CSV bytes onto the catalogue's fields.  `out` is replaced only on
// success; a failure (a damaged record, a value that is no number, a value
// the catalogue refuses) names the line ("Zeile n: ...") and *errorLine
// holds it.
IoResult aeratorCatalogueFromCsv(std::string_view bytes, MemTable& out, int* errorLine = nullptr);
// The table as CSV (field-name record first, every row, data fields only).
std::string aeratorCatalogueToCsv(const TableReader& table);

// The catalogue with the file it came from.  The table is replaced only by a
// whole, successful load; it is written back through a temporary file and
// only when it changed since it was loaded or saved.
class AeratorCatalogue {
public:
    AeratorCatalogue();

    MemTable dB;

    // The file the catalogue was loaded from; empty until a load succeeded.
    const std::string& fileName() const { return FFileName; }
    bool changed() const { return FChanged; }
    // Every change of the table goes with this call.
    void setChanged() { FChanged = true; }

    // Loads the catalogue from `path` when that file exists; unsaved changes
    // are written first (when that fails nothing is loaded).  A missing file
    // changes nothing; a damaged one keeps the table and is never written over.
    IoResult init(const std::string& path);
    // Writes the table to fileName() when it changed (nothing without a file
    // name).  Changes to a catalogue whose file could not be read are not
    // written: the failure names that file and why it was refused.
    IoResult save();

private:
    // The file changes would go to is the one that could not be read.
    bool WriteRefused() const;

    std::string FFileName;
    std::string FDamagedFile;    // last load of this file failed: never written over
    std::string FDamagedReason;  // why it failed
    bool FChanged = false;
};

// The values the aeration record takes over from one catalogue aerator.
struct AeratorChoice {
    int index = -1;           // catalogue position
    std::string BelName;      // BEZ
    double lBel = 1;          // fBel, 1 where fBel <= 0
    double A0 = 0, A1 = 0, A2 = 0;
    double B0 = 0, B1 = 0, B2 = 0;
    double qBelMin = 0, SSOTR0 = 0, qBelMax = 0, SSOTR100 = 0, SSOTR50 = 0;
};
// Reads the whole row `index` of the catalogue.  False (and *why) for a
// position outside the catalogue, a row without both curves or without one of
// the flows and transfers taken over.
bool readAeratorChoice(const TableReader& dB, int index, AeratorChoice& out, std::string* why = nullptr,
                       const AeratorTypeNames& names = aeratorTypeNames());
// Writes the choice into the aeration record (BelForm: the position, at most 255).
void applyAeratorChoice(const AeratorChoice& c, TAData& a);
// The type and units of the record's chosen aerator as the catalogue row
// aeratorRowOfRecord finds gives them (a type not among the names: no form,
// counted by the piece as its unit factor is); without such a row those
// BelForm names as a form code (aeratorKindOfFormCode).
AeratorKindTexts aeratorKindOfRecord(const TableReader& dB, const TAData& a,
                                     const AeratorTypeNames& names = aeratorTypeNames());
// The designations (BEZ) of all rows in table order.
std::vector<std::string> aeratorNames(const TableReader& dB);
// The row shown as chosen for the record: the first whose BEZ equals BelName;
// without a BelName the row BelForm when the catalogue has it; else -1.
int aeratorRowOfRecord(const TableReader& dB, const TAData& a);

}  // namespace velmora
