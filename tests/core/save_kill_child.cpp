// Helper of the calculation-files test: saves one calculation again and
// again, each time as the next version, until it is killed.  The version
// stands in all three files: the record's VBB, the text of the notes and the
// ID of the one selected blower.  After each complete save the helper writes
// one byte to its standard output.
//
//   save_kill_child DIR FIRSTVERSION

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/calculation_files.h"
#include "tests/core/version_save.h"

using namespace velmora;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_kill_child DIR FIRSTVERSION\n");
        return 2;
    }
    const std::string dir = argv[1];
    const CalculationPaths paths{dir + "/anlage.qde", dir + "/anlage.qdx", dir + "/anlage.vda"};
    for (long long version = std::atoll(argv[2]);; ++version) {
        if (IoResult r = testing::saveVersion(paths, version); !r) {
            std::fprintf(stderr, "save_kill_child: %s\n", r.message.c_str());
            return 1;
        }
        if (::write(STDOUT_FILENO, "s", 1) != 1) return 1;
    }
}
