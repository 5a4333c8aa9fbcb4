// A check that a message reads German to its end: none of the words the
// system, SQLite or the program's own table names would bring in.
#pragma once

#include <string>
#include <string_view>

namespace velmora_test {

// The first foreign word or internal name found in `message` outside the
// file names it quotes (compared without regard to case), or "" when there
// is none.
inline std::string foreignWordIn(std::string_view message)
{
    static const char* const words[] = {
        "No such file", "Permission denied", "Is a directory", "Not a directory", "No space", "Read-only",
        "directory",    "database",          "malformed",      "disk image",      "not a",    "unable to",
        "error",        "file is",           "SelectedBlowers", "All_Blowers",    "Blowers",  "table",
        "Systemmeldung",
    };
    auto lower = [](std::string_view s) {
        std::string r(s);
        for (char& c : r)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return r;
    };
    std::string text;
    bool quoted = false;
    for (char c : lower(message)) {
        if (c == '"') quoted = !quoted;
        else if (!quoted) text += c;
    }
    for (const char* w : words)
        if (text.find(lower(w)) != std::string::npos) return w;
    return {};
}

}  // namespace velmora_test
