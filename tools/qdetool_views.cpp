// qdetool views IN.qde [--catalogue comp1.dat]: reads a calculation data file
// as the program does (which fills the tabular views) and prints every field
// of the views d, dL (all seven records), dP and dX, one line each:
//     dataset.FIELD#k=value
// k the record number from 0; text as stored, numbers in the C locale with
// %.17g (a result that is not calculated as "-"), dates as the stored day
// number, an empty field as an empty value.  As in the program, dX names
// where the record's aeration calculation stopped (BelAbbruch,
// BelAbgebrochen), found with the selected blowers of the ".vda" beside IN
// and the blower catalogue given (default: the one of the build or
// installation).
#include <cinttypes>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <string>
#include <variant>

#include "a131/calc/aeration.h"
#include "core/data_module.h"
#include "core/number_format.h"
#include "core/text_util.h"
#include "tools/qdetool.h"

namespace {

std::string valueText(const velmora::FieldValue& v)
{
    if (auto s = std::get_if<std::string>(&v)) return *s;
    char buf[64];
    if (auto i = std::get_if<std::int64_t>(&v)) {
        std::snprintf(buf, sizeof buf, "%" PRId64, *i);
        return buf;
    }
    if (auto d = std::get_if<double>(&v)) {
        if (std::isnan(*d)) return velmora::kNotCalculatedText;
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    return {};
}

}  // namespace

int qdetoolViews(int argc, char** argv)
{
    const char* usage = "usage: qdetool views IN.qde [--catalogue comp1.dat]";
    std::string dataFile, catalogueArg;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--catalogue" && i + 1 < argc && argv[i + 1][0] != '\0') catalogueArg = argv[++i];
        else if (!a.empty() && a[0] != '-' && dataFile.empty()) dataFile = a;
        else return qdetoolFail(usage);
    }
    if (dataFile.empty()) return qdetoolFail(usage);

    velmora::MemTable selected, catalogue;
    if (const std::string e = qdetoolReadBlowerFiles(dataFile, catalogueArg, selected, catalogue); !e.empty())
        return qdetoolFail(e);
    velmora::TDataModul m;
    m.AerationStopLine = velmora::AerationStopLineOf(selected, catalogue);
    velmora::IoResult r = m.ReadData(dataFile);
    if (!r) return qdetoolFail(r.message);
    if (!r.message.empty()) std::fprintf(stderr, "qdetool: warning: %s\n", r.message.c_str());

    std::string out;
    for (const velmora::MemTable* t : {&m.d, &m.dL, &m.dP, &m.dX}) {
        for (int row = 0; row < t->recordCount(); ++row) {
            for (int f = 0; f < t->fieldCount(); ++f) {
                out += t->tableName();
                out += '.';
                out += t->field(f).name;
                out += '#';
                out += std::to_string(row);
                out += '=';
                out += valueText(t->valueAt(row, f));
                out += '\n';
            }
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        return qdetoolFail("Die Ausgabe kann nicht geschrieben werden (" + velmora::systemErrorText(errno) + ").");
    return 0;
}
