// qdetool aerators FILE.csv
//   Reads an aerator catalogue as the program does and prints, for each row in
//   table order (k from 0), the lines k.BEZ, k.BAUFORM, k.fBel, k.d0, k.d1,
//   k.d2, k.e0, k.e1, k.e2 as "k.FIELD=value"; numbers with '.' and 9
//   significant digits, nothing after '=' where a curve has no fit.
//
// qdetool blowers comp1.dat [--Ta T] [--Pa P] [--rF R] [--dP D]
//   Reads a blower catalogue, computes the delivery Q of every blower under
//   the intake conditions (defaults 20 degC, 1013 hPa, 50 %, 500 hPa) and
//   prints k.ID and k.Q for each row.
//
// Exit status 0, or 2 with one line on standard error for bad arguments or a
// file that cannot be read.
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <variant>

#include "a131/calc/aerator_catalogue.h"
#include "a131/calc/blower_selection.h"
#include "core/safe_file.h"
#include "core/table_store.h"
#include "core/text_util.h"
#include "tools/qdetool.h"

namespace {

std::string numberText(const velmora::FieldValue& v)
{
    if (std::holds_alternative<std::monostate>(v)) return {};
    char buf[64];
    if (auto i = std::get_if<std::int64_t>(&v)) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(*i));
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", velmora::valueAsDouble(v));
    return buf;
}

std::string oneLine(std::string s)
{
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

int flushOut(const std::string& out)
{
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        return qdetoolFail("Die Ausgabe kann nicht geschrieben werden (" + velmora::systemErrorText(errno) + ").");
    return 0;
}

}  // namespace

int qdetoolAerators(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') return qdetoolFail("usage: qdetool aerators FILE.csv");
    std::string bytes;
    if (velmora::IoResult r = velmora::readFileBytes(argv[1], bytes); !r) return qdetoolFail(r.message);
    velmora::MemTable dB;
    if (velmora::IoResult r = velmora::aeratorCatalogueFromCsv(bytes, dB); !r)
        return qdetoolFail(std::string(argv[1]) + ": " + r.message);

    std::string out;
    const int bez = dB.fieldIndex("BEZ");
    const int bauform = dB.fieldIndex("BAUFORM");
    for (int row = 0; row < dB.recordCount(); ++row) {
        const std::string k = std::to_string(row) + ".";
        out += k + "BEZ=" + oneLine(dB.textAt(row, bez)) + "\n";
        out += k + "BAUFORM=" + oneLine(dB.textAt(row, bauform)) + "\n";
        const velmora::AeratorFields f = velmora::CalcAeratorFields(dB, row);
        for (const char* name : {"fBel", "d0", "d1", "d2", "e0", "e1", "e2"})
            out += k + name + "=" + numberText(velmora::aeratorCalculatedField(f, name)) + "\n";
    }
    return flushOut(out);
}

int qdetoolBlowers(int argc, char** argv)
{
    const char* usage = "usage: qdetool blowers comp1.dat [--Ta T] [--Pa P] [--rF R] [--dP D]";
    std::string file;
    velmora::IntakeConditions c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        double* target = a == "--Ta" ? &c.Ta : a == "--Pa" ? &c.Pa : a == "--rF" ? &c.rF : a == "--dP" ? &c.dP : nullptr;
        if (target) {
            if (i + 1 >= argc || !velmora::parseNumberC(argv[i + 1], *target))
                return qdetoolFail("blowers: " + a + " needs a number");
            ++i;
        } else if (file.empty() && !a.empty() && a[0] != '-') {
            file = a;
        } else {
            return qdetoolFail(usage);
        }
    }
    if (file.empty()) return qdetoolFail(usage);

    velmora::MemTable g;
    if (velmora::IoResult r = velmora::loadBlowerCatalogue(file, g); !r) return qdetoolFail(r.message);
    try {
        velmora::refreshBlowerDeliveries(g, c);
    } catch (const std::exception& e) {
        return qdetoolFail(file + ": " + e.what());
    }
    std::string out;
    const int id = g.fieldIndex("ID");
    const int q = g.fieldIndex("Q");
    for (int row = 0; row < g.recordCount(); ++row) {
        const std::string k = std::to_string(row) + ".";
        out += k + "ID=" + numberText(g.valueAt(row, id)) + "\n";
        out += k + "Q=" + numberText(g.valueAt(row, q)) + "\n";
    }
    return flushOut(out);
}
