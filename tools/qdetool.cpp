// Developer command line tool: works on calculation data files without a window.
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: qdetool COMMAND ...\n");
        return 2;
    }
    std::fprintf(stderr, "qdetool: unknown command %s\n", argv[1]);
    return 2;
}
