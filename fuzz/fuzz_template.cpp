// Fuzz target: any template text runs to its end or stops with TReportError;
// no crash, no hang, no sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/mem_table.h"
#include "report/report.h"

using namespace velmora;

namespace {

// Two small tables every template reads: seven load cases and one plant record, with non-ASCII
// texts, a value of -1e300 and one of 1e300 beside ordinary ones.
struct Views {
    MemTable dL{"dL",
                {{"Bezeichn", FieldType::String, 80}, {"Aktiv", FieldType::Integer}, {"QD", FieldType::Float},
                 {"Zeit", FieldType::Time}, {"Flag", FieldType::Boolean}}};
    MemTable d{"d",
               {{"Projekt", FieldType::String, 255}, {"Datum", FieldType::Date}, {"VBB", FieldType::Float},
                {"_VBB", FieldType::Float}, {"RZ", FieldType::Integer}, {"DN", FieldType::SmallInt},
                {"BIG", FieldType::Float}}};
    Views()
    {
        // Aktiv alternates 0 and 1, so even slots hold 0 and odd slots 1.
        for (int k = 0; k < 7; ++k) {
            dL.append();
            dL.setString("Bezeichn", "Lastfall Ä" + std::to_string(k));
            dL.setInteger("Aktiv", k % 2);
            dL.setFloat("QD", 1000.5 * k);
            dL.setFloat("Zeit", 0.25 * k);
        }
        d.append();
        d.setString("Projekt", "Kläranlage");
        d.setFloat("Datum", 45000);
        d.setFloat("VBB", 1234.5);
        d.setFloat("_VBB", -1e300);
        d.setInteger("RZ", 23);
        d.setFloat("BIG", 1e300);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once per process and shared by every input.
    static Views views;
    TReport rep;  // fresh: variables would otherwise pile up across inputs
    rep.SetTables({&views.dL, &views.d});
    rep.Init("");
    // The input length picks a default index from 0 to 10.
    rep.SetDefaultIndex(size % 11);
    // Odd lengths use the German number format, even ones the C format.
    rep.SetNumberFormat(size % 2 ? NumberFormat::german() : NumberFormat::c());
    std::string out;
    // Only TReportError is caught, so any other exception reaches the fuzzer as a failure.
    try {
        rep.Execute(std::string_view(reinterpret_cast<const char*>(data), size), out);
        rep.Execute(std::string_view(reinterpret_cast<const char*>(data), size), out);  // variables of the first run
    } catch (const TReportError&) {
    }
    return 0;
}
