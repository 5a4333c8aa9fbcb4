// qdetool messages IN.qde TOPICS [CASE] [--comma] [--catalogue comp1.dat]
//
// Prints the message lines that the ";"-separated topic keys produce for load
// case CASE (0 to 6, default 0) of the record in IN, one per line as produced.
// With --comma the decimal separator is ','.  When the keys ask for the
// oxygen messages ("OV"), the first line names where the record's aeration
// calculation stopped, as on the program's message page: found with the
// selected blowers of the ".vda" beside IN and the blower catalogue given
// (default: the one of the build or installation).  Exit status: 0 when messages
// were produced, 1 when none, 2 for bad arguments or an unreadable file.
#include <cstdio>
#include <string>
#include <vector>

#include "a131/calc/aeration.h"
#include "core/design_data.h"
#include "core/number_format.h"
#include "core/topic_messages.h"
#include "tools/qdetool.h"

int qdetoolMessages(int argc, char** argv)
{
    std::vector<std::string> args;
    bool comma = false;
    std::string catalogueArg;
    const char* usage = "usage: qdetool messages IN.qde TOPICS [CASE] [--comma] [--catalogue comp1.dat]";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--comma") comma = true;
        else if (a == "--catalogue" && i + 1 < argc && argv[i + 1][0] != '\0') catalogueArg = argv[++i];
        else if (a == "--catalogue") return qdetoolFail(usage);
        else args.push_back(a);
    }
    if (args.size() < 2 || args.size() > 3 || args[0].empty()) return qdetoolFail(usage);
    int k = 0;
    if (args.size() == 3) {
        const std::string& c = args[2];
        if (c.size() != 1 || c[0] < '0' || c[0] > '6')
            return qdetoolFail("messages: the load case must be 0 to 6, not \"" + c + "\"");
        k = c[0] - '0';
    }

    velmora::TData data;
    velmora::zeroFill(data);
    if (const velmora::IoResult r = velmora::readRecordFile(args[0], data); !r) return qdetoolFail(r.message);

    velmora::MemTable selected, catalogue;
    if (const std::string e = qdetoolReadBlowerFiles(args[0], catalogueArg, selected, catalogue); !e.empty())
        return qdetoolFail(e);

    velmora::NumberFormat nf = comma ? velmora::NumberFormat::german() : velmora::NumberFormat::c();
    std::vector<std::string> lines;
    bool any = velmora::CheckTopics(args[1], data, k, nf, lines);
    const std::string stop = velmora::AerationStopMessage(args[1], data, selected, catalogue);
    if (!stop.empty()) {
        lines.insert(lines.begin(), stop);
        any = true;
    }
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return any ? 0 : 1;
}
