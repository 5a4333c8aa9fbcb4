// qdetool render TEMPLATE IN.qde [--index N] [--comma]: reads a calculation
// data file as the program does (which fills the tabular views), takes the
// selected blowers from the ".vda" beside it when there is one, runs the
// template with the translation file "VarNames.tra" of the template's folder
// and writes the result to standard output.  The aerator catalogue
// "diffair.csv" and the blower catalogue "comp1.dat" of the template's folder
// name the chosen aerator's units and where the record's aeration
// calculation stopped, as in the program.
//
//   --index N   the result index: record of the load-case view (and of the
//               selected-blower table) for names without "#k"; 0 to 255, 0
//               when not given
//   --comma     decimal comma and German dates (default: decimal point)
//
// Names, expressions, conditions and includes the run could not resolve are
// listed on standard error ("qdetool: note: FILE:LINE: ...").  A run that had
// to stop (a record index that is no digit, an unreadable include) fails
// with status 2 after the output produced so far.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "a131/calc/aeration.h"
#include "a131/calc/aerator_catalogue.h"
#include "core/data_module.h"
#include "core/table_store.h"
#include "core/text_util.h"
#include "report/report.h"

int qdetoolFail(const std::string& message);

namespace {

const char* noticeText(velmora::TReportNotice::Kind kind)
{
    switch (kind) {
    case velmora::TReportNotice::UnresolvedName: return "unresolved name";
    case velmora::TReportNotice::BadExpression: return "expression does not parse";
    case velmora::TReportNotice::BadCondition: return "condition does not parse";
    case velmora::TReportNotice::BadAssignment: return "assignment does not parse";
    case velmora::TReportNotice::IncludeSkipped: return "include skipped";
    case velmora::TReportNotice::IncludeLimit: return "too many includes, the rest left out";
    case velmora::TReportNotice::OutputLimit: return "output too large, the rest left out";
    }
    return "note";
}

bool writeAll(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int qdetoolRender(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const char* usage = "usage: qdetool render TEMPLATE IN.qde [--index N] [--comma]";
    std::string templateFile, dataFile;
    int index = 0;
    bool comma = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--comma") {
            comma = true;
        } else if (a == "--index") {
            if (i + 1 >= argc) return qdetoolFail(usage);
            const std::string n = argv[++i];
            char* end = nullptr;
            const long v = std::strtol(n.c_str(), &end, 10);
            if (n.empty() || *end != '\0' || v < 0 || v > 255)
                return qdetoolFail("--index needs a whole number from 0 to 255, not \"" + n + "\"");
            index = static_cast<int>(v);
        } else if (!a.empty() && a[0] == '-') {
            return qdetoolFail(usage);
        } else if (templateFile.empty()) {
            templateFile = a;
        } else if (dataFile.empty()) {
            dataFile = a;
        } else {
            return qdetoolFail(usage);
        }
    }
    if (templateFile.empty() || dataFile.empty()) return qdetoolFail(usage);

    const fs::path templatePath(templateFile);
    fs::path folder = templatePath.parent_path();
    if (folder.empty()) folder = ".";

    velmora::TDataModul module;
    module.TemplPath = (folder / "").string();
    // The aerator catalogue beside the template names the chosen aerator's
    // type and units, as in the program.
    velmora::AeratorCatalogue aerators;
    if (const velmora::IoResult r = aerators.init((folder / "diffair.csv").string()); !r)
        std::fprintf(stderr, "qdetool: warning: %s\n", r.message.c_str());
    module.AeratorKind = [&aerators](const velmora::TAData& a) { return velmora::aeratorKindOfRecord(aerators.dB, a); };

    // The selected blowers: the ".vda" beside the data file, else none.
    velmora::MemTable dG(velmora::kSelectedBlowersTable, velmora::selectedBlowerFields());
    const fs::path vda = fs::path(dataFile).replace_extension(".vda");
    std::error_code ec;
    if (fs::exists(vda, ec)) {
        if (const velmora::IoResult r = velmora::loadSelectedBlowers(vda.string(), dG); !r)
            std::fprintf(stderr, "qdetool: warning: %s\n", r.message.c_str());
    }
    // The blower catalogue of the template folder, as the program loads it.
    velmora::MemTable blowers(velmora::kBlowerCatalogueTable, velmora::blowerCatalogueFields());
    if (const fs::path comp = folder / "comp1.dat"; fs::is_regular_file(comp, ec)) {
        if (const velmora::IoResult r = velmora::loadBlowerCatalogue(comp.string(), blowers); !r)
            std::fprintf(stderr, "qdetool: warning: %s\n", r.message.c_str());
    }
    module.AerationStopLine = velmora::AerationStopLineOf(dG, blowers);
    const velmora::IoResult read = module.ReadData(dataFile);
    if (!read) return qdetoolFail(read.message);
    if (!read.message.empty()) std::fprintf(stderr, "qdetool: warning: %s\n", read.message.c_str());

    velmora::TReport report;
    report.SetTables({&dG, &module.dX, &module.dP, &module.dL, &module.d});
    std::string text;
    try {
        report.Init((folder / "VarNames.tra").string());
        text = velmora::TReport::ReadTemplateFile(templateFile);
    } catch (const velmora::TReportError& e) {
        return qdetoolFail(e.what());
    }
    report.SetNumberFormat(comma ? velmora::NumberFormat::german() : velmora::NumberFormat::c());
    report.SetDefaultIndex(static_cast<std::uint8_t>(index));

    std::string out;
    int status = 0;
    std::string failure;
    try {
        report.Execute(text, out, templateFile);
    } catch (const velmora::TReportError& e) {
        failure = e.what();
        status = 2;
    }
    for (const auto& n : report.Notices())
        std::fprintf(stderr, "qdetool: note: %s:%d: %s: %s\n", n.file.c_str(), n.line, noticeText(n.kind),
                     n.text.c_str());
    if (!writeAll(out))
        return qdetoolFail("Die Ausgabe kann nicht geschrieben werden (" + velmora::systemErrorText(errno) + ").");
    if (status != 0) return qdetoolFail(failure);
    return 0;
}
