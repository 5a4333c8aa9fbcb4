// Scales of the value axes of the charts of the design dialog.
#include "a131/chart_scale.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Values beyond this magnitude are drawn at it: the axes keep finite ends
// whose difference is finite as well.
constexpr double kLargestShown = 1e300;

double Clamped(double v) { return std::clamp(v, -kLargestShown, kLargestShown); }

}  // namespace

// The scale of the values lo..hi (both finite); the ends are rounded out to
// whole steps unless kept (a kept end stays as given).
AxisScale NiceScale(double lo, double hi, bool keepLo, bool keepHi)
{
    lo = Clamped(lo);
    hi = Clamped(hi);
    if (hi < lo) {
        if (keepLo) hi = lo;
        else if (keepHi) lo = hi;
        else std::swap(lo, hi);
    }
    // A single value, values that differ in their last digits only or by
    // less than anything the pages show get a range of their own, so that
    // the ticks stay apart in double precision.
    const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
    if (!(hi - lo > std::max(magnitude * 1e-9, 1e-6))) {
        const double d = std::max(1.0, magnitude * 1e-6);
        if (keepLo) {
            hi = lo + d;
        } else if (keepHi) {
            lo = hi - d;
        } else {
            const bool positive = lo >= 0;
            lo -= d;
            hi += d;
            if (positive) lo = std::max(lo, 0.0);
        }
    }
    AxisScale s;
    const double raw = (hi - lo) / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    s.step = (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * mag;
    s.min = keepLo ? lo : std::floor(lo / s.step) * s.step;
    s.max = keepHi ? hi : std::ceil(hi / s.step) * s.step;
    return s;
}

// Gives the axis its scale.  The chart lays the ticks of an axis out again
// at once when its range changes, with the tick interval it has then; an
// interval meant for a narrower range would give millions of ticks.  So the
// axis counts a fixed number of ticks while its interval changes, and the
// new range comes last, when the interval already belongs to it.
void ApplyScale(QValueAxis* ax, const AxisScale& s)
{
    ax->setTickType(QValueAxis::TicksFixed);
    ax->setTickAnchor(0);
    ax->setTickInterval(s.step);
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(s.step))), 0, 6);
    // Plain notation as the edits write numbers (the chart's locale gives the
    // decimal comma): never an exponent, as many decimals as the step has.
    ax->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    ax->setTickType(QValueAxis::TicksDynamic);
    ax->setRange(s.min, s.max);
}

QValueAxis* AxisX(QChartView* v) { return qobject_cast<QValueAxis*>(v->chart()->axes(Qt::Horizontal).value(0)); }
QValueAxis* AxisY(QChartView* v) { return qobject_cast<QValueAxis*>(v->chart()->axes(Qt::Vertical).value(0)); }

// The value ranges of the shown series (markers left out), with rounded
// ends; xMin and xMax (when finite) fix the ends of the horizontal axis.
// Values that are not finite are left out.
void FitAxes(QChartView* v, const QList<QLineSeries*>& markers, bool yFromZero, double xMin, double xMax)
{
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    auto take = [&](const QList<QPointF>& pts) {
        for (const QPointF& p : pts) {
            if (std::isfinite(p.x())) {
                x0 = std::min(x0, p.x());
                x1 = std::max(x1, p.x());
            }
            if (std::isfinite(p.y())) {
                y0 = std::min(y0, p.y());
                y1 = std::max(y1, p.y());
            }
        }
    };
    for (QAbstractSeries* s : v->chart()->series()) {
        if (!s->isVisible() || markers.contains(s)) continue;
        if (auto* l = qobject_cast<QLineSeries*>(s)) take(l->points());
        if (auto* a = qobject_cast<QAreaSeries*>(s)) take(a->upperSeries()->points());
    }
    const bool keepX0 = std::isfinite(xMin), keepX1 = std::isfinite(xMax);
    if (keepX0) x0 = xMin;
    if (keepX1) x1 = xMax;
    // Nothing to show: an empty chart from zero (a transfer is never negative).
    if (!std::isfinite(x0)) x0 = keepX1 ? std::min(0.0, x1) : 0;
    if (!std::isfinite(x1)) x1 = std::max(x0, 0.0) + 1;
    if (!std::isfinite(y0) || !std::isfinite(y1)) {
        y0 = 0;
        y1 = 1;
    }
    if (yFromZero) y0 = std::min(0.0, y0);
    ApplyScale(AxisX(v), NiceScale(x0, x1, keepX0, keepX1));
    ApplyScale(AxisY(v), NiceScale(y0, y1, yFromZero && y0 == 0, false));
}

}  // namespace velmora
