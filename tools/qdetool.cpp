// Developer command line tool: works on calculation data files without a window.
#include "tools/qdetool.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One subcommand: the word that selects it, its handler, and its usage line.
struct Command {
    const char* word;
    int (*run)(int argc, char** argv);
    const char* usage;
};

// The order here is the order of both usage outputs; the first exact match of the word wins.
const Command kCommands[] = {
    {"defaults", &qdetoolDefaults, "qdetool defaults OUT.qde [--template FILE.qdv]"},
    {"views", &qdetoolViews, "qdetool views IN.qde [--catalogue comp1.dat]"},
    {"calc", &qdetoolCalc, "qdetool calc IN.qde OUT.qde"},
    {"messages", &qdetoolMessages, "qdetool messages IN.qde TOPICS [CASE] [--comma] [--catalogue comp1.dat]"},
    {"render", &qdetoolRender, "qdetool render TEMPLATE IN.qde [--index N] [--comma]"},
    {"aerate", &qdetoolAerate, "qdetool aerate IN.qde OUT.qde [--catalogue comp1.dat]"},
    {"aerators", &qdetoolAerators, "qdetool aerators FILE.csv"},
    {"blowers", &qdetoolBlowers, "qdetool blowers comp1.dat [--Ta T] [--Pa P] [--rF R] [--dP D]"},
    {"plants", &qdetoolPlants, "qdetool plants OUTDIR"},
};

// The usage in one line, as every refusal of the tool is one line.
void printUsage()
{
    // Joins every usage into one line, "usage: A | B | …", for the error output.
    std::string line = "usage:";
    const char* sep = " ";
    for (const Command& c : kCommands) {
        line += sep;
        line += c.usage;
        sep = " | ";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The usage asked for, one command a line.
void printHelp()
{
    std::printf("usage:\n");
    for (const Command& c : kCommands) std::printf("  %s\n", c.usage);
}

bool asksForHelp(const char* word)
{
    return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0 || std::strcmp(word, "help") == 0;
}

}  // namespace

// Blanks out CR and LF, so the message stays one line on stderr.
int qdetoolFail(const std::string& message)
{
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "qdetool: %s\n", line.c_str());
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage();
        return 2;
    }
    if (asksForHelp(argv[1])) {
        printHelp();
        return 0;
    }
    for (const Command& c : kCommands)
        if (std::strcmp(argv[1], c.word) == 0) return c.run(argc - 1, argv + 1);
    return qdetoolFail(std::string("unknown command ") + argv[1]);
}
