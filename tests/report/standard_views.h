// Test fixture: the four tabular views and the selected-blower table with
// their complete field lists, filled with the values of a worked example (a
// plant of about 50,000 population equivalents with pre-denitrification, a
// circular secondary clarifier and fine-bubble aeration).  Used to render the
// default templates and by the benchmark.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/mem_table.h"
#include "core/number_format.h"

namespace velmora::testviews {

// Schema of the plant view. Position in this list is the field index that fillDefaults uses, so
// moving an entry changes the default float it gets. In all five lists, only String fields carry a
// nonzero third value; every other type passes 0.
inline std::vector<FieldDef> plantFields()
{
    // Returns a fresh vector on each call, so every MemTable built from it gets its own copy of
    // the field list.
    return {
        {"Program", FieldType::String, 20},
        {"Version", FieldType::String, 20},
        {"File", FieldType::String, 20},
        {"Projekt", FieldType::String, 255},
        {"Bearbeiter", FieldType::String, 80},
        {"Datum", FieldType::Date, 0},
        {"ID", FieldType::Integer, 0},
        {"PATH", FieldType::String, 20},
        {"Modus", FieldType::Integer, 0},
        {"BM", FieldType::Integer, 0},
        {"RZ", FieldType::Integer, 0},
        {"RZIEL", FieldType::String, 40},
        {"BDCCSBZ", FieldType::Float, 0},
        {"GE", FieldType::Integer, 0},
        {"VE", FieldType::Integer, 0},
        {"DN", FieldType::SmallInt, 0},
        {"FS", FieldType::SmallInt, 0},
        {"VK", FieldType::SmallInt, 0},
        {"MB", FieldType::SmallInt, 0},
        {"AS", FieldType::SmallInt, 0},
        {"NS", FieldType::SmallInt, 0},
        {"FT", FieldType::Integer, 0},
        {"FTYP", FieldType::String, 40},
        {"CT", FieldType::Integer, 0},
        {"CTYP", FieldType::String, 20},
        {"NT", FieldType::Integer, 0},
        {"NTYP", FieldType::String, 40},
        {"RT", FieldType::Integer, 0},
        {"RTYP", FieldType::String, 40},
        {"ST", FieldType::Integer, 0},
        {"STYP", FieldType::String, 40},
        {"Qsr", FieldType::Float, 0},
        {"_QSR", FieldType::Float, 0},
        {"_TSBB", FieldType::Float, 0},
        {"_TSBA", FieldType::Float, 0},
        {"_TTS", FieldType::Float, 0},
        {"_TTSa", FieldType::Float, 0},
        {"_SF", FieldType::Float, 0},
        {"VBB", FieldType::Float, 0},
        {"_VBB", FieldType::Float, 0},
        {"nKask", FieldType::Float, 0},
        {"VMB", FieldType::Float, 0},
        {"VAS", FieldType::Float, 0},
        {"HE", FieldType::Float, 0},
        {"QM", FieldType::Float, 0},
        {"QZN", FieldType::Float, 0},
        {"a", FieldType::Float, 0},
        {"ANB", FieldType::Float, 0},
        {"ANBEFF", FieldType::Float, 0},
        {"_ANB", FieldType::Float, 0},
        {"VNB", FieldType::Float, 0},
        {"qA", FieldType::Float, 0},
        {"_qA", FieldType::Float, 0},
        {"qSV", FieldType::Float, 0},
        {"_qSV", FieldType::Float, 0},
        {"ISV", FieldType::Float, 0},
        {"tE", FieldType::Float, 0},
        {"RV", FieldType::Float, 0},
        {"_RV", FieldType::Float, 0},
        {"TSRS", FieldType::Float, 0},
        {"TSBS", FieldType::Float, 0},
        {"R2B", FieldType::Float, 0},
        {"TSZN", FieldType::Float, 0},
        {"_TSZN", FieldType::Float, 0},
        {"Qk", FieldType::Float, 0},
        {"QRS", FieldType::Float, 0},
        {"H1", FieldType::Float, 0},
        {"H2", FieldType::Float, 0},
        {"H23", FieldType::Float, 0},
        {"H3", FieldType::Float, 0},
        {"H4", FieldType::Float, 0},
        {"HNB", FieldType::Float, 0},
        {"_HNB", FieldType::Float, 0},
        {"HVNB", FieldType::Float, 0},
        {"HEinl", FieldType::Float, 0},
        {"dNB", FieldType::Float, 0},
        {"_dNB", FieldType::Float, 0},
        {"dMB", FieldType::Float, 0},
        {"bNB", FieldType::Float, 0},
        {"lNB", FieldType::Float, 0},
        {"_lNB", FieldType::Float, 0},
        {"dSNB", FieldType::Float, 0},
        {"xNB", FieldType::Float, 0},
        {"aR", FieldType::Float, 0},
        {"fSR", FieldType::Float, 0},
        {"bSR", FieldType::Float, 0},
        {"hSR", FieldType::Float, 0},
        {"tSR", FieldType::Float, 0},
        {"tS", FieldType::Float, 0},
        {"lB", FieldType::Float, 0},
        {"lW", FieldType::Float, 0},
        {"lSR", FieldType::Float, 0},
        {"vSR", FieldType::Float, 0},
        {"vF", FieldType::Float, 0},
        {"nTr", FieldType::Float, 0},
        {"VEB", FieldType::Float, 0},
        {"hsEB", FieldType::Float, 0},
        {"AZD", FieldType::Float, 0},
        {"vZD", FieldType::Float, 0},
        {"tAEB", FieldType::Float, 0},
        {"PEB", FieldType::Float, 0},
        {"GEB", FieldType::Float, 0},
        {"FrD", FieldType::Float, 0},
        {"NBAbbruch", FieldType::String, 255},
        {"NBAbgebrochen", FieldType::SmallInt, 0},
        {"KeinBecken", FieldType::SmallInt, 0},
        {"TEB", FieldType::Float, 0},
        {"lSEB", FieldType::Float, 0},
        {"NBGeoGrund", FieldType::SmallInt, 0},
        {"NBGeoText", FieldType::String, 80}
    };
}

// Schema of the load-case view. Unlike the plant view, its records come only from fillLoadCases,
// one per load case, and fillDefaults never touches it.
inline std::vector<FieldDef> loadCaseFields()
{
    // Field positions matter to fillLoadCases: its baseline float is 1.0 + 0.1·k + 0.25·(i % 5)
    // for field index i. PambAnlage sits at index 90 and no later step overwrites it, so it keeps
    // 1.0 in load case 0 and 1.5 in load case 5.
    return {
        {"Bezeichn", FieldType::String, 80},
        {"Text", FieldType::String, 80},
        {"Status", FieldType::SmallInt, 0},
        {"Aktiv", FieldType::Integer, 0},
        {"LNR", FieldType::SmallInt, 0},
        {"ID", FieldType::Integer, 0},
        {"QD", FieldType::Float, 0},
        {"QT", FieldType::Float, 0},
        {"CCSBzb", FieldType::Float, 0},
        {"SCSBzb", FieldType::Float, 0},
        {"SCSBizb", FieldType::Float, 0},
        {"XCSBzb", FieldType::Float, 0},
        {"XCSBizb", FieldType::Float, 0},
        {"SCSBazb", FieldType::Float, 0},
        {"XCSBazb", FieldType::Float, 0},
        {"SCSBdos", FieldType::Float, 0},
        {"CBSBzb", FieldType::Float, 0},
        {"XTSzb", FieldType::Float, 0},
        {"XTSizb", FieldType::Float, 0},
        {"CTKNzb", FieldType::Float, 0},
        {"SNH4zb", FieldType::Float, 0},
        {"SNO3zb", FieldType::Float, 0},
        {"CPzb", FieldType::Float, 0},
        {"SKSzb", FieldType::Float, 0},
        {"SNH4an", FieldType::Float, 0},
        {"SNO3an", FieldType::Float, 0},
        {"_SNO3an", FieldType::Float, 0},
        {"SorgNan", FieldType::Float, 0},
        {"SPO4an", FieldType::Float, 0},
        {"_SPO4an", FieldType::Float, 0},
        {"SKSan", FieldType::Float, 0},
        {"XNBM", FieldType::Float, 0},
        {"SNH4n0", FieldType::Float, 0},
        {"SNH4n", FieldType::Float, 0},
        {"SNO3d0", FieldType::Float, 0},
        {"SNO3dmax", FieldType::Float, 0},
        {"SNO3d", FieldType::Float, 0},
        {"EC", FieldType::SmallInt, 0},
        {"RM", FieldType::SmallInt, 0},
        {"XCSBBM", FieldType::Float, 0},
        {"XCSBIBM", FieldType::Float, 0},
        {"XPBM", FieldType::Float, 0},
        {"XPBIOP", FieldType::Float, 0},
        {"XPF", FieldType::Float, 0},
        {"FM", FieldType::Float, 0},
        {"Beta", FieldType::Float, 0},
        {"TSBB", FieldType::Float, 0},
        {"TSAB", FieldType::Float, 0},
        {"T", FieldType::Float, 0},
        {"TTS", FieldType::Float, 0},
        {"TTSa", FieldType::Float, 0},
        {"PF", FieldType::Float, 0},
        {"MH", FieldType::Float, 0},
        {"MX", FieldType::Float, 0},
        {"MI", FieldType::Float, 0},
        {"MP", FieldType::Float, 0},
        {"MF", FieldType::Float, 0},
        {"VBBges", FieldType::Float, 0},
        {"VdV", FieldType::Float, 0},
        {"DV", FieldType::Integer, 0},
        {"DVERF", FieldType::String, 40},
        {"RF", FieldType::Float, 0},
        {"_RF", FieldType::Float, 0},
        {"tT", FieldType::Float, 0},
        {"_tT", FieldType::Float, 0},
        {"QKask", FieldType::Float, 0},
        {"_QKask", FieldType::Float, 0},
        {"_RFGrund", FieldType::SmallInt, 0},
        {"_QKaskGrund", FieldType::SmallInt, 0},
        {"_tTGrund", FieldType::SmallInt, 0},
        {"fC", FieldType::Float, 0},
        {"fN", FieldType::Float, 0},
        {"cs", FieldType::Float, 0},
        {"cx", FieldType::Float, 0},
        {"OVc", FieldType::Float, 0},
        {"OVn", FieldType::Float, 0},
        {"OVd", FieldType::Float, 0},
        {"OVh", FieldType::Float, 0},
        {"fZ", FieldType::Float, 0},
        {"fVBB", FieldType::Float, 0},
        {"Alpha", FieldType::Float, 0},
        {"TDS", FieldType::Float, 0},
        {"SOTR", FieldType::Float, 0},
        {"_SOTR", FieldType::Float, 0},
        {"SSOTR", FieldType::Float, 0},
        {"SAE", FieldType::Float, 0},
        {"QL", FieldType::Float, 0},
        {"Tamb", FieldType::Float, 0},
        {"Pamb", FieldType::Float, 0},
        {"rFamb", FieldType::Float, 0},
        {"PambAnlage", FieldType::Float, 0},
        {"Abbruch", FieldType::String, 255},
        {"AbbruchSchritt", FieldType::SmallInt, 0}
    };
}

// Schema of the parameter view. It holds a single record: fillDefaults appends it and
// fillParameters overwrites it.
inline std::vector<FieldDef> parameterFields()
{
    // Every field here is named once in fillParameters, either with a number or with an empty
    // FieldValue, so none keeps its placeholder.
    return {
        {"ParamBez", FieldType::String, 40},
        {"fTh", FieldType::Float, 0},
        {"fTa", FieldType::Float, 0},
        {"fTd", FieldType::Float, 0},
        {"Yh", FieldType::Float, 0},
        {"Bh", FieldType::Float, 0},
        {"Ya", FieldType::Float, 0},
        {"Ba", FieldType::Float, 0},
        {"Mueamax", FieldType::Float, 0},
        {"kN", FieldType::Float, 0},
        {"fOVd", FieldType::Float, 0},
        {"fP", FieldType::Float, 0},
        {"fI", FieldType::Float, 0},
        {"fdP", FieldType::Float, 0},
        {"fbP", FieldType::Float, 0},
        {"fKS", FieldType::Float, 0},
        {"fSI", FieldType::Float, 0},
        {"fCT", FieldType::Float, 0},
        {"fOT", FieldType::Float, 0},
        {"fA", FieldType::Float, 0},
        {"iB", FieldType::Float, 0},
        {"iI", FieldType::Float, 0},
        {"PB", FieldType::Float, 0},
        {"fXNBM", FieldType::Float, 0},
        {"fXNi", FieldType::Float, 0},
        {"fXPBM", FieldType::Float, 0},
        {"fXPBIOP", FieldType::Float, 0},
        {"fXPBIOPD", FieldType::Float, 0},
        {"fXPBIOPT", FieldType::Float, 0},
        {"fCSB", FieldType::Float, 0},
        {"fCSBA", FieldType::Float, 0},
        {"fCSBB", FieldType::Float, 0},
        {"fCSBBVK", FieldType::Float, 0},
        {"fCSBi", FieldType::Float, 0},
        {"fCSBoTS", FieldType::Float, 0},
        {"fTheta", FieldType::Float, 0},
        {"fBeta", FieldType::Float, 0},
        {"fhd", FieldType::Float, 0},
        {"Yhx", FieldType::Float, 0}
    };
}

// Schema of the aeration view, which also holds one record filled first by fillDefaults and then
// by fillAeration.
inline std::vector<FieldDef> aerationFields()
{
    // The last four fields, MaxAusserBereich to GebAusserBereich, are never named in fillAeration.
    // They keep the defaults 1.0 + 0.25·(i % 7): indices 41, 42, 43 and 44 give 2.5, 1.0, 1.25 and
    // 1.5.
    return {
        {"ID", FieldType::Integer, 0},
        {"Lastfall", FieldType::String, 20},
        {"Path", FieldType::String, 20},
        {"AT", FieldType::Integer, 0},
        {"ATYP", FieldType::String, 80},
        {"BNAME", FieldType::String, 80},
        {"BF", FieldType::Integer, 0},
        {"BFORM", FieldType::String, 20},
        {"BM", FieldType::Integer, 0},
        {"BMAT", FieldType::String, 20},
        {"qBelMin", FieldType::Float, 0},
        {"qBelMax", FieldType::Float, 0},
        {"LBel", FieldType::Float, 0},
        {"LBelEinh", FieldType::String, 20},
        {"qBelEinh", FieldType::String, 20},
        {"nBel", FieldType::Float, 0},
        {"_SOTRmax", FieldType::Float, 0},
        {"SOTRmax", FieldType::Float, 0},
        {"SSOTRmax", FieldType::Float, 0},
        {"_SOTRavg", FieldType::Float, 0},
        {"SSOTRavg", FieldType::Float, 0},
        {"_SOTRmin", FieldType::Float, 0},
        {"SOTRmin", FieldType::Float, 0},
        {"SSOTRmin", FieldType::Float, 0},
        {"QLmax", FieldType::Float, 0},
        {"_QLMAX", FieldType::Float, 0},
        {"QLavg", FieldType::Float, 0},
        {"QLmin", FieldType::Float, 0},
        {"_QLmin", FieldType::Float, 0},
        {"hD", FieldType::Float, 0},
        {"VCount", FieldType::SmallInt, 0},
        {"HGEO", FieldType::Float, 0},
        {"Pamb", FieldType::Float, 0},
        {"Tamb", FieldType::Float, 0},
        {"rFamb", FieldType::Float, 0},
        {"P1", FieldType::Float, 0},
        {"dPmax", FieldType::Float, 0},
        {"Pk", FieldType::Float, 0},
        {"nBelMin", FieldType::Float, 0},
        {"BelAbbruch", FieldType::String, 255},
        {"BelAbgebrochen", FieldType::SmallInt, 0},
        {"MaxAusserBereich", FieldType::Float, 0},
        {"AvgAusserBereich", FieldType::Float, 0},
        {"MinAusserBereich", FieldType::Float, 0},
        {"GebAusserBereich", FieldType::Float, 0}
    };
}

// Schema of the selected-blower table: seventeen fields, all of which fillBlowers writes for each
// row.
inline std::vector<FieldDef> blowerFields()
{
    // Three entries per source line only for compactness; the order is still the field order.
    return {
        {"ID", FieldType::Integer, 0},       {"Hersteller", FieldType::String, 20}, {"Typ", FieldType::String, 20},
        {"Spez", FieldType::String, 20},     {"GrpCode", FieldType::Integer, 0},    {"nmin", FieldType::Integer, 0},
        {"nmax", FieldType::Integer, 0},     {"n", FieldType::Integer, 0},          {"pmin", FieldType::Integer, 0},
        {"pmax", FieldType::Integer, 0},     {"pv", FieldType::Integer, 0},         {"Q", FieldType::Float, 0},
        {"DefCode", FieldType::SmallInt, 0}, {"QLV", FieldType::Float, 0},          {"PkV", FieldType::Float, 0},
        {"EtaMot", FieldType::Float, 0},     {"EtaFU", FieldType::Float, 0},
    };
}

// The five tables in the main window's order dG, dX, dP, dL, d.
struct StandardViews {
    // Members are built in declaration order, each from its own field list, before the constructor
    // body runs; the fill steps rely on all five existing by then.
    MemTable dG{"dG", blowerFields()};
    // Built from aerationFields; one record after construction.
    MemTable dX{"dX", aerationFields()};
    // Built from parameterFields; one record after construction.
    MemTable dP{"dP", parameterFields()};
    // Built from loadCaseFields; it stays empty until fillLoadCases appends its seven records.
    MemTable dL{"dL", loadCaseFields()};
    // The plant view comes last in tables(), but it is the first table fillDefaults gives a record
    // to.
    MemTable d{"d", plantFields()};

    // Pointers into this object, converted to the TableReader base. They are valid only while this
    // StandardViews lives and must not be kept past it.
    std::vector<const TableReader*> tables() const { return {&dG, &dX, &dP, &dL, &d}; }

    // Fills every table in a fixed order, so that a freshly built object is ready to render
    // without further calls.
    StandardViews()
    {
        // d, dP and dX each get their single record here. The fill functions below call set
        // without appending, so they write into these records and must run after them.
        fillDefaults(d);
        fillDefaults(dP);
        fillDefaults(dX);
        // Overwrites the placeholders of d with the worked example.
        fillPlant();
        fillParameters();
        fillAeration();
        // dL and dG get no fillDefaults. They append their own records in the next two calls, one
        // per load case and one per blower.
        fillLoadCases();
        fillBlowers();
    }

private:
    // Every field gets a value, so that no template line can depend on a
    // field the example forgot; the worked example overwrites them.
    static void fillDefaults(MemTable& t)
    {
        // Appends the one record that the later set calls by name write into.
        t.append();
        // Visits fields by index, so every field of the table gets a value whatever its type.
        for (int i = 0; i < t.fieldCount(); ++i) {
            switch (t.field(i).type) {
            // A readable placeholder such as "Text Projekt" makes an unfilled string visible in a
            // rendered page.
            case FieldType::String: t.set(i, std::string("Text ") + t.field(i).name); break;
            // Floats cycle through seven values by field index. Index 9 gives 1.0 + 0.25·2 = 1.5,
            // and index 13 gives 1.0 + 0.25·6 = 2.5.
            case FieldType::Float: t.set(i, 1.0 + 0.25 * (i % 7)); break;
            case FieldType::Date: t.set(i, encodeDate(2024, 3, 15)); break;
            // Integer, SmallInt and any other non-String, non-Float, non-Date type get the integer
            // 1.
            default: t.set(i, std::int64_t{1}); break;
            }
        }
    }

    // Writes an explicit FieldValue. The fill functions use FieldValue{} to replace a placeholder
    // with a default-constructed value.
    static void put(MemTable& t, const char* name, FieldValue v) { t.set(name, std::move(v)); }
    // Chosen for floating-point arguments, including the doubles taken from the name/value pair
    // tables.
    static void put(MemTable& t, const char* name, double v) { t.set(name, v); }
    // int literals are widened to std::int64_t, the integer form the tables are given throughout
    // this header.
    static void put(MemTable& t, const char* name, int v) { t.set(name, std::int64_t{v}); }
    // Makes a string literal, even an empty one, arrive as std::string rather than matching
    // another overload.
    static void put(MemTable& t, const char* name, const char* v) { t.set(name, std::string(v)); }

    // Each field of d is named once in this function, so no placeholder from fillDefaults survives
    // in the plant record.
    void fillPlant()
    {
        put(d, "Program", "Velmora");
        put(d, "Version", "Version 3.03");
        // The fields given FieldValue{} here (File, ID, BM, CT, CTYP) replace their placeholders
        // with default-constructed values.
        put(d, "File", FieldValue{});
        put(d, "Projekt", "Kläranlage Musterstadt, Erweiterung der biologischen Stufe");
        put(d, "Bearbeiter", "Dipl.-Ing. M. Beispiel");
        put(d, "Datum", encodeDate(2024, 3, 15));
        put(d, "ID", FieldValue{});
        put(d, "PATH", "templates/DE/");
        put(d, "Modus", 28);
        put(d, "BM", FieldValue{});
        put(d, "RZ", 3);
        put(d, "RZIEL", "Nitrifikation");
        put(d, "BDCCSBZ", 6000.0);
        put(d, "GE", 0);
        put(d, "VE", 1);
        put(d, "DN", 1);
        put(d, "FS", 1);
        put(d, "VK", 1);
        put(d, "MB", 0);
        put(d, "AS", 0);
        put(d, "NS", 0);
        put(d, "FT", 1);
        put(d, "FTYP", "Dreiwertiges Eisen");
        put(d, "CT", FieldValue{});
        put(d, "CTYP", FieldValue{});
        put(d, "NT", 1);
        put(d, "NTYP", "Rundbecken");
        put(d, "RT", 2);
        put(d, "RTYP", "Schildräumer");
        put(d, "ST", 3);
        put(d, "STYP", "Übergangsbereich horiz./vertikal");
        put(d, "NBAbbruch", "");
        put(d, "NBAbgebrochen", 0);
        put(d, "KeinBecken", 0);
        put(d, "NBGeoGrund", 0);
        put(d, "NBGeoText", "");
        // The pair's second member is a double, so integer literals such as 1020 become 1020.0 and
        // go through the double overload; every name in this table is a Float field.
        const std::pair<const char*, double> values[] = {
            {"Qsr", 0},      {"_QSR", 1020},  {"_TSBB", 0},   {"_TSBA", 0},    {"_TTS", 13.1},  {"_TTSa", 8.2},
            {"_SF", 1.6},    {"VBB", 12000},  {"_VBB", 11650.4}, {"nKask", 2}, {"VMB", 0},      {"VAS", 0},
            {"QM", 1300},    {"QZN", 1300},   {"a", 2},       {"ANB", 2268.2}, {"ANBEFF", 2200.5}, {"_ANB", 2105.3},
            {"VNB", 9526.4}, {"qA", 0.57},    {"_qA", 0.66},  {"qSV", 412.5},  {"_qSV", 500},   {"ISV", 120},
            {"tE", 2.0},     {"RV", 0.75},    {"TSRS", 8.86}, {"TSBS", 11.07}, {"R2B", 0.8},    {"TSZN", 3.8},
            {"_TSZN", 3.79}, {"Qk", 0},       {"QRS", 975},   {"H1", 0.5},     {"H2", 1.87},    {"H23", 1.87},
            {"H4", 1.21},    {"HNB", 4.2},    {"_HNB", 3.58}, {"HVNB", 3.0},   {"HEinl", 2.1},  {"dNB", 38},
            {"_dNB", 36.6},  {"dMB", 8},      {"bNB", 0},     {"lNB", 0},      {"_lNB", 0},     {"dSNB", 0},
            {"xNB", 0},      {"aR", 1},       {"nTr", 1},     {"VEB", 151.2},  {"hsEB", 0.6},   {"AZD", 1.2},
            {"vZD", 0.3},    {"tAEB", 300},   {"PEB", 118.4}, {"GEB", 41.3},   {"FrD", 1.12},   {"TEB", 12},
            {"lSEB", 80},
        };
        // Applies the pairs in table order; a name listed twice would end with its later value.
        for (const auto& [name, v] : values) put(d, name, v);
        // These thirteen Float fields are cleared rather than given numbers; each of them appears
        // in neither table above.
        for (const char* name : {"HE", "_RV", "H3", "fSR", "bSR", "hSR", "tSR", "tS", "lB", "lW", "lSR", "vSR", "vF"})
            put(d, name, FieldValue{});
    }

    // Overwrites the parameter record fillDefaults appended.
    void fillParameters()
    {
        put(dP, "ParamBez", "");
        // All numeric parameters go through the double overload; integer-looking values such as
        // kN's 1.0 stay floats.
        const std::pair<const char*, double> values[] = {
            {"fTh", 1.072},    {"fTa", 1.103},    {"fTd", 1.072},     {"Yh", 0.67},       {"Bh", 0.17},
            {"Ya", 0.24},      {"Ba", 0.05},      {"Mueamax", 0.47},  {"kN", 1.0},        {"fP", 0.0},
            {"fI", 0.2},       {"fdP", 0.0},      {"fbP", 1.42},      {"fKS", 0.06},      {"fXNBM", 0.07},
            {"fXNi", 0.03},    {"fXPBM", 0.005},  {"fXPBIOP", 0.006}, {"fXPBIOPD", 0.005}, {"fXPBIOPT", 0.003},
            {"fCSB", 0.15},    {"fCSBA", 0.3},    {"fCSBB", 0.3},     {"fCSBBVK", 0.2},   {"fCSBi", 0.05},
            {"fCSBoTS", 1.45}, {"fTheta", 1.024}, {"fBeta", 0.95},    {"fhd", 0.5},       {"Yhx", 0.45},
        };
        // With the clear list below, every one of the 39 parameter fields is named once.
        for (const auto& [name, v] : values) put(dP, name, v);
        // These eight Float fields end with a default-constructed FieldValue instead of a number.
        for (const char* name : {"fOVd", "fSI", "fCT", "fOT", "fA", "iB", "iI", "PB"}) put(dP, name, FieldValue{});
    }

    // Overwrites the aeration record. The six names cleared first are not written again, so they
    // end with a default-constructed FieldValue.
    void fillAeration()
    {
        for (const char* name : {"ID", "Lastfall", "Path", "BM", "_QLmin", "P1"}) put(dX, name, FieldValue{});
        put(dX, "AT", 0);
        put(dX, "ATYP", "Druckbelüftung");
        put(dX, "BNAME", "Rohrbelüfter EPDM 1 m");
        put(dX, "BF", 0);
        put(dX, "BFORM", "Rohr");
        put(dX, "BMAT", "");
        put(dX, "LBelEinh", "m");
        put(dX, "qBelEinh", "m³/(m·h)");
        // An int, so it goes through the std::int64_t overload into the SmallInt field.
        put(dX, "VCount", 2);
        put(dX, "BelAbbruch", "");
        put(dX, "BelAbgebrochen", 0);
        // Float results of the aeration record. The four out-of-range fields at the end of the
        // schema are not in this table and keep their defaults.
        const std::pair<const char*, double> values[] = {
            {"qBelMin", 2},     {"qBelMax", 8},       {"LBel", 1},        {"nBel", 1200},    {"_SOTRmax", 310.4},
            {"SOTRmax", 335.1}, {"SSOTRmax", 17.52},  {"_SOTRavg", 210.7}, {"SSOTRavg", 19.04}, {"_SOTRmin", 120.2},
            {"SOTRmin", 130.6}, {"SSOTRmin", 20.51},  {"QLmax", 4212.8},  {"_QLMAX", 3905.6}, {"QLavg", 2551.3},
            {"QLmin", 2400},    {"hD", 4.9},          {"HGEO", 120},      {"Pamb", 999.1},   {"Tamb", 20},
            {"rFamb", 50},      {"dPmax", 618.7},      {"Pk", 97.9},       {"nBelMin", 1005},
        };
        // Same pattern as in fillPlant: every name here is a Float field.
        for (const auto& [name, v] : values) put(dX, name, v);
    }

    // Appends one record per load case. Only active cases get values; an inactive case carries
    // just Aktiv = 0, and its other fields are whatever append leaves.
    void fillLoadCases()
    {
        // names, texts, active and temp are parallel arrays indexed by k; each has seven entries
        // to match the loop bound below.
        const char* names[] = {"Bemessung", "Tiefste Temperatur", "Max. Sauerstoffbedarf", "Sonderlastfall Prozess",
                               "Mittl.Sauerstoffbedarf", "Min. Sauerstoffbedarf", "Sonderlastfall Belüft."};
        const char* texts[] = {"Bemessungslastfall", "Lastfall tiefste Temperatur", "Lastfall maximaler Sauerstoffbedarf",
                               "Sonderlastfall Prozess", "Lastfall mittlerer Sauerstoffbedarf",
                               "Lastfall minimaler Sauerstoffbedarf", "Sonderlastfall Belüftung"};
        // Cases 3 and 6 are inactive.
        const bool active[] = {true, true, true, false, true, true, false};
        const double temp[] = {12, 10, 20, 12, 15, 18, 12};
        // Counts only active cases. LNR runs 1, 2, 3 for k = 0..2, then 4 and 5 for k = 4 and 5,
        // skipping the inactive k = 3.
        int lnr = 0;
        for (int k = 0; k < 7; ++k) {
            // Appended even for inactive cases, so record index equals k for all seven cases.
            dL.append();
            put(dL, "Aktiv", active[k] ? 1 : 0);
            // Skips the float baseline and all values, leaving the inactive record almost empty.
            if (!active[k]) continue;
            put(dL, "LNR", ++lnr);
            // Baseline for every Float field, varying with both case and field. For k = 2 and QD
            // at index 6 it gives 1.0 + 0.2 + 0.25 = 1.45, which the table below then overwrites.
            for (int i = 0; i < dL.fieldCount(); ++i)
                if (dL.field(i).type == FieldType::Float) dL.set(i, 1.0 + 0.1 * k + 0.25 * (i % 5));
            put(dL, "Bezeichn", names[k]);
            put(dL, "Text", texts[k]);
            put(dL, "EC", 0);
            put(dL, "RM", 0);
            put(dL, "DV", 1);
            put(dL, "DVERF", "Vorgeschaltete Denitrifikation");
            // Scale factor for the flows. For k = 0, f = 1.0 and QD = 10000; for k = 5, f = 1.25,
            // giving QD = 12500, QT = 812.5 and _SOTR = 310.4 / 1.25 = 248.32.
            const double f = 1.0 + 0.05 * k;
            // Values shared by every active case, apart from the flows scaled by f, T taken from
            // temp[k] and _SOTR divided by f.
            const std::pair<const char*, double> values[] = {
                {"QD", 10000 * f},  {"QT", 650 * f},     {"CCSBzb", 600},    {"SCSBzb", 240},    {"SCSBizb", 30},
                {"XCSBzb", 360},    {"XCSBizb", 90},     {"SCSBazb", 210},   {"XCSBazb", 270},   {"SCSBdos", 0},
                {"CBSBzb", 600},    {"XTSzb", 280},      {"XTSizb", 84},     {"CTKNzb", 55},     {"SNH4zb", 38},
                {"SNO3zb", 0},      {"CPzb", 9},         {"SKSzb", 7.5},     {"SNH4an", 0.8},    {"SNO3an", 8.9},
                {"_SNO3an", 9},     {"SorgNan", 2},      {"SPO4an", 0.5},    {"_SPO4an", 0.5},   {"SKSan", 2.1},
                {"XNBM", 16.2},     {"SNH4n0", 36.8},    {"SNH4n", 36.0},    {"SNO3d0", 27.1},   {"SNO3dmax", 29.3},
                {"SNO3d", 27.1},    {"XCSBBM", 150.2},   {"XCSBIBM", 40.7},  {"XPBM", 3.0},      {"XPBIOP", 2.1},
                {"XPF", 2.4},       {"FM", 10.3},        {"Beta", 1.5},      {"TSBB", 3.8},      {"TSAB", 3.8},
                {"T", temp[k]},     {"TTS", 13.4},       {"TTSa", 8.4},      {"PF", 1.64},       {"MH", 36012},
                {"MX", 0},          {"MI", 0},           {"MP", 2811},       {"MF", 6250},       {"VdV", 0.375},
                {"RF", 0},          {"_RF", 2.9},        {"tT", 0},          {"_tT", 0},         {"QKask", 0},
                {"_QKask", 0},      {"fC", 1.15},        {"fN", 1.9},        {"cs", 9.84},       {"cx", 2},
                {"OVc", 3420.7},    {"OVn", 1918.3},     {"OVd", -1124.6},   {"OVh", 235.1},     {"fZ", 1},
                {"fVBB", 1},        {"Alpha", 0.6},      {"TDS", 1000},      {"SOTR", 0},        {"_SOTR", 310.4 / f},
                {"Tamb", 20},       {"Pamb", 1013.25},   {"rFamb", 50},
            };
            // Overwrites the float baseline for every listed name. PambAnlage is not in the list
            // and keeps its baseline.
            for (const auto& [name, v] : values) put(dL, name, v);
            // Cleared after the values, so these six fields never keep a baseline number. Status
            // and ID are not Float fields and never received one.
            for (const char* name : {"Status", "ID", "VBBges", "SSOTR", "SAE", "QL"}) put(dL, name, FieldValue{});
        }
    }

    // dG has no placeholder record, so every one of its seventeen fields is set explicitly for
    // each row.
    void fillBlowers()
    {
        // Holds only what may vary per row; the other twelve fields get the same constants in
        // every row.
        const struct {
            int id;
            const char* maker;
            const char* type;
            int n;
            double qlv, pkv;
        } rows[] = {{17, "Aerzen", "GM 35S", 2900, 2106.4, 48.2}, {17, "Aerzen", "GM 35S", 2900, 2106.4, 49.7}};
        for (const auto& r : rows) {
            // Each append starts the record that the following puts write into.
            dG.append();
            put(dG, "ID", r.id);
            put(dG, "Hersteller", r.maker);
            put(dG, "Typ", r.type);
            put(dG, "Spez", "Drehkolben");
            put(dG, "GrpCode", 3);
            put(dG, "nmin", 1450);
            put(dG, "nmax", 2900);
            // Each row's n is equal to the nmax set just above.
            put(dG, "n", r.n);
            put(dG, "pmin", 100);
            put(dG, "pmax", 1000);
            put(dG, "pv", 800);
            put(dG, "Q", 2250.5);
            put(dG, "DefCode", 0);
            // The two per-row values that can differ are written last in each record.
            put(dG, "QLV", r.qlv);
            put(dG, "PkV", r.pkv);
            put(dG, "EtaMot", 0.95);
            put(dG, "EtaFU", 1.0);
        }
    }
};

}  // namespace velmora::testviews
