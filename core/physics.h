// Physical formulas of water and air shared by the aeration calculation and
// the blower selection.  They compute in extended precision and return a
// double; an arithmetic fault throws ArithmeticError (core/checked_math.h).
#pragma once

namespace velmora {

// Oxygen saturation concentration of clean water at sea level (mg/l) at the
// water temperature T (degC).
double OxygenSaturation(double T);

// Saturation vapour pressure of water (hPa) at the temperature T (degC).
double VapourPressure(double T);

// Air pressure (hPa) at the altitude h (m above sea level): the pressure drop
// of the standard atmosphere up to h, subtracted from the base pressure p0.
double AltitudePressure(double p0, double h);

// Standard air pressure at sea level (hPa).
inline constexpr double kStandardAirPressure = 1013.25;

// The sea-level base pressure (hPa) of an aeration input: 0 stands for the
// standard pressure.
double AerationBasePressure(double p0);

// Air pressure (hPa) at the plant's altitude h for an aeration input p0
// given at sea level (0: the standard pressure), as AltitudePressure
// corrects it, as the blowers' intake pressure is corrected.
double AerationAirPressure(double p0, double h);

// Air delivery (m3/min at intake conditions) of a positive-displacement
// blower: Q0 delivery per 1000 1/min (m3/min), Qv100 leakage flow at 100 hPa
// pressure difference and 1.293 kg/m3 (m3/min), dp pressure difference (hPa),
// p intake pressure (hPa), T intake temperature (degC), rF relative humidity
// as a fraction, n speed (1/min).
double BlowerAirFlow(double Q0, double Qv100, double dp, double p, double T, double rF, double n);

}  // namespace velmora
