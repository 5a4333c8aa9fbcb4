// Builds the blower catalogue table file from its CSV source:
//   make_catalogue <comp1.csv> <comp1.dat>
#include <cstdio>
#include <string>

#include "core/table_store.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_catalogue <catalogue.csv> <catalogue.dat>\n");
        return 2;
    }
    if (const velmora::IoResult r = velmora::importCatalogueCsv(argv[1], argv[2]); !r) {
        std::fprintf(stderr, "make_catalogue: %s\n", r.message.c_str());
        return 1;
    }
    return 0;
}
