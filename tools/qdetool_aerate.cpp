// qdetool aerate IN.qde OUT.qde [--catalogue comp1.dat]: runs the aeration
// calculation as the program does (the oxygen and aeration pages and OK of
// the design dialog: required oxygen transfer, then air flows and blower
// operating points, when the plant's calculation includes aeration) on the
// record IN as it stands, with the selected blowers of IN's companion file
// IN.vda (none when it does not exist) and the blower catalogue given
// (default: the catalogue of the build or installation).  Writes OUT.qde and
// OUT.vda (the selected blowers with the air delivery QLV and coupling power
// PkV of each row).
//
// Notes of the calculation go to standard output, one per line.  Exit 0 on
// success; 2 with one line on standard error for a bad argument or file; 3
// when the calculation stopped (an arithmetic fault or an input for which
// its formulas give nothing): the line names the step and the cause, and the
// files are written with every aeration result not calculated.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "a131/calc/aeration.h"
#include "core/design_data.h"
#include "core/table_store.h"
#include "core/text_util.h"
#include "tools/qdetool.h"

namespace {

namespace fs = std::filesystem;

fs::path companion(fs::path p)
{
    return p.replace_extension(".vda");
}

}  // namespace

int qdetoolAerate(int argc, char** argv)
{
    const char* usage = "usage: qdetool aerate IN.qde OUT.qde [--catalogue comp1.dat]";
    std::string inArg, outArg, catalogueArg;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--catalogue" && i + 1 < argc && argv[i + 1][0] != '\0') catalogueArg = argv[++i];
        else if (!a.empty() && a[0] != '-' && inArg.empty()) inArg = a;
        else if (!a.empty() && a[0] != '-' && outArg.empty()) outArg = a;
        else return qdetoolFail(usage);
    }
    if (inArg.empty() || outArg.empty()) return qdetoolFail(usage);
    const fs::path in = inArg, out = outArg;
    if (!velmora::equalsIgnoreCase(in.extension().string(), ".qde"))
        return qdetoolFail(inArg + " is not a calculation data file (.qde)");
    if (!velmora::equalsIgnoreCase(out.extension().string(), ".qde"))
        return qdetoolFail(outArg + " is not a calculation data file name (.qde)");

    velmora::TData data;
    velmora::zeroFill(data);
    if (const velmora::IoResult r = velmora::readRecordFile(in, data); !r) return qdetoolFail(r.message);

    velmora::MemTable selected, catalogue;
    if (const std::string e = qdetoolReadBlowerFiles(in, catalogueArg, selected, catalogue); !e.empty())
        return qdetoolFail(e);

    velmora::AerationNotes notes;
    const std::string stop = velmora::AerationStopText(velmora::CalculateAeration(data, selected, catalogue, &notes));
    for (const velmora::AerationNote& n : notes) std::printf("%s\n", n.text.c_str());

    if (const velmora::IoResult r = velmora::writeRecordFile(out, data); !r) return qdetoolFail(r.message);
    if (const velmora::IoResult r = velmora::saveSelectedBlowers(companion(out).string(), selected); !r)
        return qdetoolFail(companion(out).string() + ": " + r.message);
    if (!stop.empty()) {
        qdetoolFail(stop);
        return 3;
    }
    return 0;
}
