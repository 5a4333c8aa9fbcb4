// qdetool: developer command line tool that works on calculation data files
// without a window (used by golden tests).  Each subcommand lives in its own
// file tools/qdetool_<cmd>.cpp and is listed in the dispatch table of
// tools/qdetool.cpp.
//
// A subcommand receives the arguments after the program name: argv[0] is the
// subcommand word itself.  It returns the exit status: 0 on success, 2 with a
// one-line message on standard error for a bad argument or an unreadable or
// refused file.
#pragma once

#include <filesystem>
#include <string>

#include "core/mem_table.h"

// qdetool defaults OUT.qde [--template FILE.qdv]
int qdetoolDefaults(int argc, char** argv);
// qdetool views IN.qde [--catalogue comp1.dat]
int qdetoolViews(int argc, char** argv);
// qdetool calc IN.qde OUT.qde
int qdetoolCalc(int argc, char** argv);
// qdetool messages IN.qde TOPICS [CASE] [--comma] [--catalogue comp1.dat]
int qdetoolMessages(int argc, char** argv);
// qdetool render TEMPLATE IN.qde [--index N] [--comma]
int qdetoolRender(int argc, char** argv);
// qdetool aerate IN.qde OUT.qde [--catalogue comp1.dat] (exit 3: arithmetic stop)
int qdetoolAerate(int argc, char** argv);
// qdetool aerators FILE.csv
int qdetoolAerators(int argc, char** argv);
// qdetool blowers comp1.dat [--Ta T] [--Pa P] [--rF R] [--dP D]
int qdetoolBlowers(int argc, char** argv);
// qdetool plants OUTDIR
int qdetoolPlants(int argc, char** argv);

// Shared by the subcommands: prints "qdetool: <message>" as one line on
// standard error (line breaks in the message become blanks) and returns 2.
int qdetoolFail(const std::string& message);

// The blower catalogue beside the tool: the build tree's templates/DE, or an
// installation's share/velmora3/templates/DE; empty when there is none.
std::filesystem::path qdetoolDefaultCatalogue();
// The blower files of the calculation dataFile as the program reads them:
// the selected blowers of the ".vda" beside it (none when it does not exist)
// into `selected`, and the blower catalogue catalogueArg (the one beside the
// tool when empty) into `catalogue`.  Returns the message of a file that
// could not be read, or of a missing catalogue while blowers are selected;
// "" when all is read.
std::string qdetoolReadBlowerFiles(const std::filesystem::path& dataFile, const std::string& catalogueArg,
                                   velmora::MemTable& selected, velmora::MemTable& catalogue);
