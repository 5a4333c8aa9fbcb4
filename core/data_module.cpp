/*
 * Keeps the current design record Data and the defaults DataTpl, and moves them between files,
 * byte snapshots and the four views d, dL, dP, dX. InitData builds DataTpl from built-in values,
 * lets the default design data file replace it, then copies it into Data. ReadData replaces Data
 * and refills the views through DataToSet; ImportData writes into the views and reads them back
 * through SetToData. The field map LMap, built by InitMapping, points into the views listed in
 * DataSets, so ImportData finds no field until InitMapping has run.
 */
#include "core/data_module.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/import_file.h"
#include "core/safe_file.h"
#include "core/text_util.h"

namespace velmora {

namespace fs = std::filesystem;

// Short names come from the built-in kLoadCaseNames; long names are given for all seven slots,
// although SetLoadCaseNames keeps only the first four in the record.
LoadCaseNameTexts LoadCaseNameTexts::german()
{
    LoadCaseNameTexts t;
    for (int k = 0; k < kLoadCaseCount; ++k) t.shortNames[static_cast<std::size_t>(k)] = kLoadCaseNames[k];
    t.longNames = {
        "Bemessung",
        "Nachweis der Nitrifikation bei tiefster Temperatur",
        "Maximaler Sauerstoffbedarf",
        "Sonderlastfall für Prozess",
        "Mittlerer Sauerstoffbedarf",
        "Geringster Sauerstoffbedarf",
        "Sonderlastfall für Belüftung",
    };
    return t;
}

// ---------------------------------------------------------------------------
// Creation.
// ---------------------------------------------------------------------------
TDataModul::TDataModul()
    : d("d", viewFieldDefs(plantViewFields())),
      dL("dL", viewFieldDefs(loadCaseViewFields())),
      dP("dP", viewFieldDefs(parameterViewFields())),
      dX("dX", viewFieldDefs(aerationViewFields())),
      g("All_Blowers", {})
{
    // Data and DataTpl are declared without an initializer, so their bytes, gaps and reserved
    // ranges included, are indeterminate until this zero fill.
    zeroFill(Data);
    zeroFill(DataTpl);
    // Each goes to the front: the list reads dX, d, dL, dP.
    RegisterDataSet(&dP);
    RegisterDataSet(&dL);
    RegisterDataSet(&d);
    RegisterDataSet(&dX);
}

void TDataModul::RegisterDataSet(MemTable* aDataSet)
{
    // No check for duplicates: registering the same table twice lists it twice, and InitMapping
    // then maps its fields twice.
    DataSets.insert(DataSets.begin(), aDataSet);
}

// ---------------------------------------------------------------------------
// Defaults.
// ---------------------------------------------------------------------------
IoResult TDataModul::InitData(const fs::path& Template)
{
    // Stored before anything is read, so SaveDataTemplate later writes to this path even when
    // reading it failed here.
    DataTplFile = Template.string();

    TData& t = DataTpl;
    // Zero fill first so that every field not set below, and every gap, is 0 in the defaults.
    zeroFill(t);
    t.Magic = kMagic;

    // Secondary clarifier: one circular basin; suction scraper.
    t.N.NT = ClarifierType::Rundbecken;
    t.N.a = 1.0;
    t.N.nTR = 1.0;
    t.R.RT = ScraperType::Saugraeumer;
    t.R.aR = 1.0;

    // Load cases: flags, names, pre-denitrification everywhere, temperatures.
    static const std::uint16_t flags[kLoadCaseCount] = {
        FlagsBits::Aktiv,
        FlagsBits::Aktiv | FlagsBits::Default1 | FlagsBits::Default2,
        FlagsBits::Aktiv | FlagsBits::Default1,
        FlagsBits::Aktiv | FlagsBits::Default1,
        0, 0, 0,
    };
    // Only slots 0 to 2 get a temperature (12, 10, 20 degC); the others stay 0.
    static const double temperature[kLoadCaseCount] = {12.0, 10.0, 20.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < kLoadCaseCount; ++k) {
        TLData& l = t.L[k];
        l.Flags = flags[k];
        // The names come from CaseNames, so a translated program puts its own texts into the
        // defaults; set() converts them to Windows-1252 and cuts them to 255 bytes.
        l.Bezeichn.set(CaseNames.shortNames[static_cast<std::size_t>(k)]);
        l.Text.set(CaseNames.longNames[static_cast<std::size_t>(k)]);
        l.DV = DVBits::Vorgeschaltet;
        l.T = temperature[k];
    }

    // Aeration.
    t.A.lBel = 1.0;
    t.A.Ta = 20.0;       // degC
    t.A.rF = 50.0;       // %
    t.A.Pa = 1013.25;    // hPa
    t.A.DPLmax = 20.0;   // hPa
    t.A.DPL100 = 20.0;   // hPa

    // Kinetic and stoichiometric parameters.
    TParam& p = t.P;
    p.aTh = 1.072;
    p.aTa = 1.103;
    p.aTd = 1.072;
    p.fOVd = 0.75;
    p.Yh = 0.75;
    p.Yhc = 0.67;
    p.Bh = 0.17;
    p.Ya = 0.15;
    p.Ba = 0.17;
    p.MUEamax = 0.47;
    p.kS = 0.0;
    p.kN = 1.0;
    p.kO = 0.2;
    p.fP = 0.6;
    p.fI = 0.2;
    p.fXNBM = 0.07;
    p.fXNi = 0.03;
    p.fXPBM = 0.005;
    p.fXPBioP = 0.007;
    p.fXPBioP_D = 0.002;
    p.fXPBioP_T = 0.005;
    p.fCSB_A = 0.3;
    p.fCSB_B = 0.3;
    p.fCSB_B_VK = 0.2;
    p.fCSB_i = 0.05;
    p.fCSB_oTS = 1.6;
    p.fCSB = 0.2;
    p.fCSBi_oTS = 0.12;
    p.fTheta = 1.024;
    p.fBeta = 1.0;
    p.fhD = 0.5;

    // The default design data file replaces all of it.
    std::string notice;
    // Success for an empty or missing Template. On failure DataTpl keeps the built-in values
    // above, because ReadDataTpl assigns only a whole record that was read.
    IoResult tpl = ReadDataTpl(Template);
    if (!tpl.ok) notice = tpl.message + " Es werden die eingebauten Vorgabewerte verwendet.";

    // Fixed whatever the file holds.
    t.A._SOTRmax = 325.0;  // kg/h
    t.A.hE = 4.9;          // m

    // Data starts as an exact copy of the defaults; only the date differs.
    Data = DataTpl;
    Data.F.Datum = todayDayNumber();
    DataChanges = false;
    // Always a success; a problem with the template reaches the caller only as the notice text.
    return IoResult::success(notice);
}

// ---------------------------------------------------------------------------
// Calculation data file.
// ---------------------------------------------------------------------------
IoResult TDataModul::ReadData(const fs::path& FileName, bool fillViews)
{
    if (FileName.empty()) return IoResult::failure("Es wurde kein Dateiname angegeben.");
    TData tmp;
    // Read into tmp, so a failed read leaves Data untouched.
    if (IoResult r = readRecordFile(FileName, tmp); !r) return r;

    // The input mode (loads or concentrations) is one setting held by load case 0.
    const bool fracht = hasBit(tmp.L[0].Flags, FlagsBits::Fracht);
    for (int k = 1; k < kLoadCaseCount; ++k) {
        if (fracht) tmp.L[k].Flags = static_cast<std::uint16_t>(tmp.L[k].Flags | FlagsBits::Fracht);
        else tmp.L[k].Flags = static_cast<std::uint16_t>(tmp.L[k].Flags & 0x7F);
    }

    Data = tmp;
    DataChanges = false;
    // With fillViews false the views still show the previous record until the caller runs
    // DataToSet.
    if (!fillViews) return IoResult::success();
    const IoResult views = DataToSet();
    // Data is already replaced here, so a view problem comes back as the notice of a success, not
    // as a failure.
    return IoResult::success(views.ok ? std::string() : views.message);
}

IoResult TDataModul::SaveData(const fs::path& FileName)
{
    if (FileName.empty()) return IoResult::failure("Es wurde kein Dateiname angegeben.");
    // DataChanges is cleared only after the write succeeded.
    if (IoResult r = writeRecordFile(FileName, Data); !r) return r;
    DataChanges = false;
    return IoResult::success();
}

// ---------------------------------------------------------------------------
// Snapshots.
// ---------------------------------------------------------------------------
void TDataModul::PushData(std::string& aStream) const
{
    // The stream only grows; a longer stream keeps its bytes after the record.
    if (aStream.size() < kDataSize) aStream.resize(kDataSize);
    std::memcpy(aStream.data(), &Data, kDataSize);
}

IoResult TDataModul::PopData(std::string_view aStream)
{
    // fromBytes refuses a stream shorter than a record; from a longer one only the first kDataSize
    // bytes are taken.
    if (!fromBytes(aStream, Data))
        return IoResult::failure("Der Datenstand ist unvollständig (" + std::to_string(aStream.size()) +
                                   " Bytes statt " + std::to_string(kDataSize) +
                                   " Bytes) und wurde nicht übernommen.");
    return IoResult::success();
}

// ---------------------------------------------------------------------------
// Default design data file.
// ---------------------------------------------------------------------------
IoResult TDataModul::SaveDataTpl(const fs::path& FileName)
{
    if (FileName.empty())
        return IoResult::failure("Für die Vorgabewerte ist keine Datei angegeben; sie wurden nicht gespeichert.");
    // Writes the defaults only; Data and DataChanges are not involved.
    if (IoResult r = writeRecordFile(FileName, DataTpl); !r) return r;
    return IoResult::success();
}

IoResult TDataModul::ReadDataTpl(const fs::path& FileName)
{
    if (FileName.empty()) return IoResult::success();
    std::error_code ec;
    // fs::exists with an error code returns false when the check itself fails, so an inaccessible
    // path is treated like a missing one: success, DataTpl unchanged.
    if (!fs::exists(FileName, ec)) return IoResult::success();
    TData tmp;
    if (IoResult r = readRecordFile(FileName, tmp); !r) return r;
    DataTpl = tmp;
    return IoResult::success();
}

// Before InitData, DataTplFile is empty, and SaveDataTpl then fails without writing.
IoResult TDataModul::SaveDataTemplate() { return SaveDataTpl(DataTplFile); }

// ---------------------------------------------------------------------------
// Views.
// ---------------------------------------------------------------------------
void TDataModul::SetLoadCaseNames()
{
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Data.L[k].Bezeichn.set(CaseNames.shortNames[i]);
        // Slots 0 to SonderProzess (3) get the long name; slots 4 to 6 get an empty text.
        Data.L[k].Text.set(k <= LoadCase::SonderProzess ? CaseNames.longNames[i] : std::string());
    }
}

IoResult TDataModul::DataToSet()
{
    // Writes the names into Data itself, so the names a file held are replaced without setting
    // DataChanges.
    SetLoadCaseNames();
    std::optional<AeratorKindTexts> aerator;
    // Both callbacks are optional: without AeratorKind no aerator texts are passed; without
    // AerationStopLine the stop line is empty.
    if (AeratorKind) aerator = AeratorKind(Data.A);
    const std::string stop = AerationStopLine ? AerationStopLine(Data) : std::string();
    std::string problems =
        fillViews(Data, TemplPath, ViewRefs{d, dL, dP, dX}, aerator ? &*aerator : nullptr, &stop);
    // fillViews returns the collected problems as text; empty means every field took its value.
    return problems.empty() ? IoResult::success() : IoResult::failure(problems);
}

IoResult TDataModul::SetToData()
{
    // The result goes straight into Data; ImportData is the caller that sets DataChanges
    // afterwards.
    return takeBackViews(ConstViewRefs{d, dL, dP, dX}, Data);
}

// All four views must be active; one view that was never opened makes the whole set count as
// unfilled.
bool TDataModul::ViewsFilled() const { return d.active() && dL.active() && dP.active() && dX.active(); }

// ---------------------------------------------------------------------------
// Field map.
// ---------------------------------------------------------------------------
IoResult TDataModul::InitMapping(const fs::path& MapFile)
{
    // Appends without clearing, so a second call adds a second set of entries; FindField finds the
    // first set first.
    for (MemTable* t : DataSets)
        for (int i = 0; i < t->fieldCount(); ++i) LMap.push_back(FieldMapEntry{t->field(i).name, t, i});

    if (MapFile.empty()) return IoResult::success();
    std::error_code ec;
    // Without an alias file the map holds only the fields' own names.
    if (!fs::exists(MapFile, ec)) return IoResult::success();

    std::string bytes;
    if (IoResult r = readFileBytes(MapFile, bytes); !r) return r;
    const std::string text = decodeTextFile(bytes);
    for (const std::string_view line : textLines(text)) {
        // The line is split at its first '=', so the alias itself may contain '='.
        std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string name = trim(std::string_view(line).substr(0, eq));
            std::string alias = trim(std::string_view(line).substr(eq + 1));
            for (FieldMapEntry& e : LMap) {
                // Only the first entry with this name gets the alias; it no longer answers to its
                // old name, so a second line with the same name renames the next match, if there
                // is one.
                if (equalsIgnoreCase(e.name, name)) {
                    e.name = alias;
                    break;
                }
            }
        }
        // Set for every line read, with or without '=' and whether or not a name matched.
        Mapped = true;
    }
    return IoResult::success();
}

const FieldMapEntry* TDataModul::FindField(std::string_view name) const
{
    // Linear search ignoring case; the earliest entry in LMap wins.
    for (const FieldMapEntry& e : LMap)
        if (equalsIgnoreCase(e.name, name)) return &e;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Import.
// ---------------------------------------------------------------------------
IoResult TDataModul::ImportData(const fs::path& FileName, const NumberFormat& nf)
{
    ImportTarget target;
    target.lookup = [this](const std::string& name) {
        const FieldMapEntry* e = FindField(name);
        // Unknown names give a default ImportField, which importFile treats as not found.
        return e ? ImportField{true, e->dataSet, e->field} : ImportField{};
    };
    // An import into views that were never filled would otherwise write zeros
    // for every field it does not name.
    target.prepare = [this] {
        // Fills the views from Data only when they were never filled, so views that already hold
        // values are not overwritten before the import.
        if (!ViewsFilled()) DataToSet();
    };
    target.takeBack = [this] { return SetToData(); };
    bool applied = false;
    IoResult r = importFile(FileName, target, nf, &applied);
    // DataChanges follows whether values were applied, not whether r reports success.
    if (applied) DataChanges = true;
    return r;
}

IoResult TDataModul::ExportData(const fs::path&) { return IoResult::success(); }

// ---------------------------------------------------------------------------
// Field-name list.
// ---------------------------------------------------------------------------
IoResult TDataModul::PrintFieldNames(const fs::path& folder) const
{
    // An empty folder gives a relative name, resolved against the current working folder.
    const fs::path file = folder.empty() ? fs::path(kFieldNameFile) : folder / kFieldNameFile;
    std::string out;
    auto section = [&](const char* header, const MemTable& t) {
        out += header;
        out += '\n';
        // Each line is tableName() directly followed by the field name; no separator is added
        // here.
        for (int i = 0; i < t.fieldCount(); ++i) out += t.tableName() + t.field(i).name + '\n';
    };
    // Sections run d, dX, dL, dP, not in the DataSets order.
    section("---------- d ----------", d);
    section("---------- dX ---------", dX);
    section("---------- dL ---------", dL);
    section("---------- dP ---------", dP);

    // Binary mode writes the newlines without conversion; trunc replaces an existing file.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (f) f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (f) f.close();
    // A failure at open, write or close ends in the same message.
    if (!f)
        return IoResult::failure("Die Datei " + inQuotes(file.string()) + " kann nicht geschrieben werden (" +
                                   systemErrorText(errno) + ").");
    return IoResult::success();
}

}  // namespace velmora
