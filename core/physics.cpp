#include "core/physics.h"

#include "core/checked_math.h"

namespace velmora {

namespace {
using X = long double;

// The extended result as a double; beyond the double range is an overflow.
double toDouble(X x)
{
    return Checked(static_cast<double>(Checked(x)));
}

X vapourPressure(X T)
{
    // Antoine equation in mmHg, converted to hPa.
    return Checked(Exp(18.882836L - Div(4144.548L, Checked(T + 238.7255L))) * 1.33322L);
}
}  // namespace

double OxygenSaturation(double T)
{
    X t = T;
    return toDouble(Div(2234.34L, Power(Checked(t + 45.93L), 1.31403L)));
}

double VapourPressure(double T)
{
    return toDouble(vapourPressure(T));
}

double AltitudePressure(double p0, double h)
{
    // Standard atmosphere: 1013.25 hPa and 288 K at sea level, 0.0065 K/m.
    X ratio = Checked((288.0L - 0.0065L * static_cast<X>(h)) / 288.0L);
    X drop = Checked((1.0L - Power(ratio, 5.255L)) * 1013.25L);
    return toDouble(static_cast<X>(p0) - drop);
}

double AerationBasePressure(double p0)
{
    return p0 == 0 ? kStandardAirPressure : p0;
}

double AerationAirPressure(double p0, double h)
{
    return AltitudePressure(AerationBasePressure(p0), h);
}

double BlowerAirFlow(double Q0, double Qv100, double dp, double p, double T, double rF, double n)
{
    // Density of the dry part of the intake air (kg/m3).
    X dryPressure = Checked(static_cast<X>(p) - vapourPressure(T) * static_cast<X>(rF));
    X rho = Div(Checked(dryPressure * 1.293L * 273.15L),
                Checked((static_cast<X>(T) + 273.15L) * 1013.25L));
    // Leakage grows with the root of the pressure difference over the density.
    X leakage = Checked(Sqrt(Div(Checked(static_cast<X>(dp) * 1.293L), rho) / 100.0L) *
                        static_cast<X>(Qv100));
    X delivery = Checked(static_cast<X>(Q0) * static_cast<X>(n) / 1000.0L - leakage);
    return toDouble(delivery);
}

}  // namespace velmora
