// The blower files of a calculation as the program reads them, shared by the
// subcommands that calculate the aeration or name where it stopped.
#include <filesystem>
#include <string>
#include <system_error>

#include "core/table_store.h"
#include "tools/qdetool.h"

namespace fs = std::filesystem;

// Looks for comp1.dat two folders above the executable (for example /opt/x/bin/qdetool gives
// /opt/x), first under templates/DE, then under share/velmora3/templates/DE; returns an empty path
// when the executable's link cannot be read or neither file exists.
fs::path qdetoolDefaultCatalogue()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path base = exe.parent_path().parent_path();
    for (const fs::path& p : {base / "templates" / "DE" / "comp1.dat",
                              base / "share" / "velmora3" / "templates" / "DE" / "comp1.dat"})
        if (fs::is_regular_file(p, ec)) return p;
    return {};
}

// Returns an empty string on success, else the message to show; both tables are first replaced by
// empty open ones, so they are usable on every return.
std::string qdetoolReadBlowerFiles(const fs::path& dataFile, const std::string& catalogueArg,
                                   velmora::MemTable& selected, velmora::MemTable& catalogue)
{
    selected = velmora::MemTable(velmora::kSelectedBlowersTable, velmora::selectedBlowerFields());
    selected.open();
    catalogue = velmora::MemTable(velmora::kBlowerCatalogueTable, velmora::blowerCatalogueFields());
    catalogue.open();
    fs::path vda = dataFile;
    vda.replace_extension(".vda");
    std::error_code ec;
    // A missing or unreadable ".vda" leaves no selected blowers.
    if (fs::exists(vda, ec))
        if (const velmora::IoResult r = velmora::loadSelectedBlowers(vda.string(), selected); !r)
            return r.message;  // it names the file
    const fs::path comp = catalogueArg.empty() ? qdetoolDefaultCatalogue() : fs::path(catalogueArg);
    // Only reached without --catalogue: lacking a catalogue is an error only when blowers are
    // selected.
    if (comp.empty())
        return selected.recordCount() > 0 ? "Kein Gebläsekatalog comp1.dat gefunden; nennen Sie einen mit --catalogue."
                                          : "";
    if (const velmora::IoResult r = velmora::loadBlowerCatalogue(comp.string(), catalogue); !r)
        return r.message;
    return {};
}
