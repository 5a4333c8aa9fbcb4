// qdetool defaults OUT.qde [--template FILE.qdv]: builds the default design
// record (with the given default design data file, or the built-in values
// only) and writes it as a calculation data file.
#include <filesystem>
#include <string>
#include <system_error>

#include "core/data_module.h"
#include "core/text_util.h"
#include "tools/qdetool.h"

int qdetoolDefaults(int argc, char** argv)
{
    std::string out;
    std::string tpl;
    bool haveTpl = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--template") {
            if (i + 1 >= argc) return qdetoolFail("--template needs a file name");
            tpl = argv[++i];
            haveTpl = true;
        } else if (!a.empty() && a[0] == '-') {
            return qdetoolFail("unknown option " + a);
        } else if (out.empty()) {
            out = a;
        } else {
            return qdetoolFail("unexpected argument " + a);
        }
    }
    if (out.empty()) return qdetoolFail("usage: qdetool defaults OUT.qde [--template FILE.qdv]");
    if (haveTpl) {
        std::error_code ec;
        if (tpl.empty() || !std::filesystem::is_regular_file(tpl, ec))
            return qdetoolFail("Die Vorgabedatei " + velmora::inQuotes(tpl) + " ist nicht vorhanden.");
    }

    velmora::TDataModul m;
    velmora::IoResult r = m.InitData(tpl);
    // A default design data file that was named but refused is an error here.
    if (!r.message.empty()) return qdetoolFail(r.message);
    r = m.SaveData(out);
    if (!r) return qdetoolFail(r.message);
    return 0;
}
