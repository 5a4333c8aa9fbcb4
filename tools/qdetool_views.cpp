// qdetool views IN.qde: reads a calculation data file as the program does
// (which fills the tabular views) and prints every field of the views d, dL
// (all seven records), dP and dX, one line each:
//     dataset.FIELD#k=value
// k the record number from 0; text as stored, numbers in the C locale with
// %.17g (a result that is not calculated as "-"), dates as the stored day
// number, an empty field as an empty value.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "core/data_module.h"
#include "core/number_format.h"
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
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') return qdetoolFail("usage: qdetool views IN.qde");

    velmora::TDataModul m;
    velmora::IoResult r = m.ReadData(argv[1]);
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
    if (std::fflush(stdout) != 0) return qdetoolFail("cannot write to standard output");
    return 0;
}
