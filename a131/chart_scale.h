// Value axes of the charts of the design dialog: each axis gets ends rounded
// to whole steps and a tick step of 1, 2 or 5 times a power of ten, so that
// it carries about five ticks whatever the values, and finite ends however
// large or odd the values are.
#pragma once

#include <QList>

#include <cmath>

class QChartView;
class QLineSeries;
class QValueAxis;

namespace velmora {

// The scale of a value axis: its ends and its tick step.
struct AxisScale {
    double min = 0, max = 1, step = 0.2;
};

// The scale of the values lo..hi (both finite); the ends are rounded out to
// whole steps unless kept (a kept end stays as given).
AxisScale NiceScale(double lo, double hi, bool keepLo, bool keepHi);

// Gives the axis its scale.
void ApplyScale(QValueAxis* ax, const AxisScale& s);

// The value axes of a chart made by the aeration pages.
QValueAxis* AxisX(QChartView* v);
QValueAxis* AxisY(QChartView* v);

// The value ranges of the shown series (markers left out), with rounded
// ends; xMin and xMax (when finite) fix the ends of the horizontal axis.
// Values that are not finite are left out.
void FitAxes(QChartView* v, const QList<QLineSeries*>& markers, bool yFromZero, double xMin = NAN, double xMax = NAN);

}  // namespace velmora
