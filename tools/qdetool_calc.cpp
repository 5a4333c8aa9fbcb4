// qdetool calc IN.qde OUT.qde: reads a calculation data file, calculates all
// load cases and the secondary clarifier, and writes the result to OUT.  A
// load case in use (the design case and the active ones) whose calculation
// stopped is named on stderr, one line each; the result is written all the
// same.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/calculation.h"
#include "core/design_data.h"
#include "core/load_case_stop.h"
#include "core/text_util.h"
#include "tools/qdetool.h"

int qdetoolCalc(int argc, char** argv)
{
    if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0' || argv[1][0] == '-' || argv[2][0] == '-')
        return qdetoolFail("usage: qdetool calc IN.qde OUT.qde");
    const std::filesystem::path in = argv[1];
    const std::filesystem::path out = argv[2];
    if (!velmora::equalsIgnoreCase(in.extension().string(), ".qde"))
        return qdetoolFail(std::string(argv[1]) + " is not a calculation data file (.qde)");

    velmora::TData data;
    velmora::zeroFill(data);
    if (const velmora::IoResult r = velmora::readRecordFile(in, data); !r) return qdetoolFail(r.message);
    const velmora::TCalcNotices notices = velmora::CalculateAll(data);
    for (int k : notices.Unsettled)
        std::fprintf(stderr, "qdetool: load case %d did not settle after three passes\n", k);
    for (int k = 0; k < velmora::kLoadCaseCount; ++k) {
        if (!velmora::LoadCaseInUse(data, k)) continue;
        const std::string stop =
            velmora::LoadCaseStopText(data, k, notices.Runs[static_cast<std::size_t>(k)]);
        if (!stop.empty()) std::fprintf(stderr, "qdetool: %s\n", stop.c_str());
    }
    if (const velmora::IoResult r = velmora::writeRecordFile(out, data); !r) return qdetoolFail(r.message);
    return 0;
}
