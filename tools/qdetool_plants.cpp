// qdetool plants OUTDIR: writes the four sample plants of the report tests
// (tests/report/report_plants.h) into OUTDIR, each as NAME.qde with its
// selected blowers in NAME.vda, and lists the written data files on standard
// output, one per line.  They are meant for looking at the reports
// (qdetool render, tools/reportpdf).
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/text_util.h"
#include "tests/report/report_plants.h"
#include "tools/qdetool.h"

int qdetoolPlants(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') return qdetoolFail("usage: qdetool plants OUTDIR");
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code isFolder;
    if (!fs::is_directory(folder, isFolder))
        return qdetoolFail("Der Ordner " + velmora::inQuotes(folder.string()) + " kann nicht angelegt werden (" +
                           velmora::systemErrorText(ec ? ec.value() : ENOTDIR) + ").");
    for (velmora::testing::ReportPlant& p : velmora::testing::makeReportPlants()) {
        const fs::path qde = folder / (p.name + ".qde");
        const fs::path vda = folder / (p.name + ".vda");
        if (const velmora::IoResult r = velmora::writeRecordFile(qde, p.data); !r) return qdetoolFail(r.message);
        if (const velmora::IoResult r = velmora::saveSelectedBlowers(vda.string(), p.blowers); !r)
            return qdetoolFail(vda.string() + ": " + r.message);
        std::printf("%s\n", qde.string().c_str());
    }
    return 0;
}
