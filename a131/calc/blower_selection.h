// Blower selection: the delivery of each catalogue blower under the plant's
// intake conditions, and a selected-blower row taken from a catalogue row.
#pragma once

#include <string>

#include "core/mem_table.h"

namespace velmora {

// Intake conditions of the blower selection.
struct IntakeConditions {
    double Ta = 20;     // degC intake air temperature
    double Pa = 1013;   // hPa air pressure
    double rF = 50;     // % relative humidity
    double dP = 500;    // hPa pressure difference
    double Hgeo = 0;    // m altitude (not used by the delivery)
};

// Delivery at the speed nmax in m³/h at 0 °C, 1013.25 hPa and dry air: the
// intake delivery at the pressure difference dP + 10 hPa, converted.  Throws
// ArithmeticError where the formulas fail.
double blowerDelivery(double Q0, double Qv100, double nmax, const IntakeConditions& c);

// Recomputes the field Q of every catalogue row (empty where the delivery
// cannot be computed) and puts the cursor back on the row of the same ID.
// Throws std::out_of_range naming the field when the table lacks Q0, Qv100,
// nmax or Q.
void refreshBlowerDeliveries(MemTable& g, const IntakeConditions& c);

// Appends a selected blower to dG (posted, cursor on it) from row `row` of
// the catalogue: every field of dG takes the catalogue field of the same name
// (an empty value too); then n := nmax, EtaMot := 0.95, EtaFU := 1.0.  False
// with *error (nothing appended) when a value does not fit its field.
bool appendSelectedBlower(MemTable& dG, const TableReader& g, int row, std::string* error = nullptr);

// Same fields and the same values in every row (two values not calculated,
// NaN, are the same).
bool sameTableContent(const TableReader& a, const TableReader& b);

}  // namespace velmora
