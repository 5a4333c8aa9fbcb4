/*
 * Computes blower deliveries under the plant's intake conditions, fills them into the blower
 * catalogue, copies a catalogue row into the selected blowers and compares two tables.
 * blowerDelivery is the single formula: refreshBlowerDeliveries applies it to every catalogue row
 * and keeps the cursor on the same blower. appendSelectedBlower reads from the catalogue table and
 * writes to the selected-blower table. sameTableContent tells whether the selected blowers differ
 * from an earlier copy.
 */
#include "a131/calc/blower_selection.h"

#include <cmath>
#include <exception>
#include <vector>

#include "core/checked_math.h"
#include "core/physics.h"
#include "core/table_store.h"

namespace velmora {

double blowerDelivery(double Q0, double Qv100, double nmax, const IntakeConditions& c)
{
    // Intake delivery per hour; the blower works against the pressure
    // difference plus 10 hPa of intake losses.
    const double Qa = BlowerAirFlow(Q0, Qv100, c.dP + 10.0, c.Pa, c.Ta, c.rF / 100.0, nmax) * 60.0;
    // Worked number: at Ta 20, Pa 1013 and rF 0 the factor is 293.15/273.15 · 1013.25/1013 ≈
    // 1.0735, so 1000 m³/h of intake air give about 931.5 m³/h.
    const double psat = VapourPressure(c.Ta);
    // To 0 degC, 1013.25 hPa and dry air.
    const double toStandard = Div((c.Ta + 273.15) / 273.15 * 1013.25, c.Pa - psat * c.rF / 100.0);
    return Checked(Div(Qa, toStandard));
}

void refreshBlowerDeliveries(MemTable& g, const IntakeConditions& c)
{
    // The required fields are looked up before any row is written, so a missing field throws while
    // the table is still unchanged.
    const int fQ0 = g.requireField("Q0");
    const int fQv100 = g.requireField("Qv100");
    const int fNmax = g.requireField("nmax");
    const int fQ = g.requireField("Q");
    const int fId = g.fieldIndex("ID");
    // The current row is remembered by its ID, because the cursor is put back by ID after the
    // loop.
    const bool hadRow = g.recNo() >= 0 && fId >= 0 && !g.isNullAt(g.recNo(), fId);
    const std::int64_t id = hadRow ? g.integerAt(g.recNo(), fId) : 0;
    const int before = g.recNo();
    for (int row = 0; row < g.recordCount(); ++row) {
        FieldValue q;
        try {
            q = blowerDelivery(g.floatAt(row, fQ0), g.floatAt(row, fQv100), g.floatAt(row, fNmax), c);
        } catch (const std::exception&) {
            // Only the delivery calculation is guarded: a row whose formulas fail gets an empty Q,
            // and the loop goes on.
            q = std::monostate{};
        }
        g.setAt(row, fQ, q);
    }
    // When the ID cannot be found again, the cursor returns to its old position, provided that
    // position still exists.
    if (!(hadRow && locateId(g, id)) && before >= 0 && before < g.recordCount()) g.setRecNo(before);
}

bool appendSelectedBlower(MemTable& dG, const TableReader& g, int row, std::string* error)
{
    // Values are collected by field name before the append; a field the catalogue lacks stays
    // empty.
    std::vector<FieldValue> values(static_cast<size_t>(dG.fieldCount()));
    for (int i = 0; i < dG.fieldCount(); ++i) {
        const int src = g.fieldIndex(dG.field(i).name);
        if (src >= 0) values[static_cast<size_t>(i)] = g.valueAt(row, src);
    }
    const int before = dG.recNo();
    dG.open();
    dG.append();
    try {
        for (int i = 0; i < dG.fieldCount(); ++i) dG.set(i, values[static_cast<size_t>(i)]);
        // This comes after the copy, so the speed is always nmax, whatever n the catalogue row
        // held.
        dG.set("n", dG.value("nmax"));
        dG.set("EtaMot", 0.95);
        dG.set("EtaFU", 1.0);
    } catch (const std::exception&) {
        // A value that does not fit removes the half-filled record again, so nothing is appended.
        dG.deleteRecord();
        if (before >= 0 && before < dG.recordCount()) dG.setRecNo(before);
        if (error) *error = "Ein Wert des Gebläses im Katalog liegt außerhalb des zulässigen Bereichs.";
        return false;
    }
    return true;
}

bool sameTableContent(const TableReader& a, const TableReader& b)
{
    if (a.fieldCount() != b.fieldCount() || a.recordCount() != b.recordCount()) return false;
    for (int i = 0; i < a.fieldCount(); ++i)
        if (a.field(i).name != b.field(i).name || a.field(i).type != b.field(i).type) return false;
    for (int row = 0; row < a.recordCount(); ++row)
        for (int i = 0; i < a.fieldCount(); ++i) {
            // An operating point that is not calculated (NaN) is the same as
            // another one not calculated.
            const auto* x = std::get_if<double>(&a.valueAt(row, i));
            const auto* y = std::get_if<double>(&b.valueAt(row, i));
            // NaN never equals NaN, so without this check two copies with an uncalculated point
            // would always count as different.
            if (x && y && std::isnan(*x) && std::isnan(*y)) continue;
            if (a.valueAt(row, i) != b.valueAt(row, i)) return false;
        }
    return true;
}

}  // namespace velmora
