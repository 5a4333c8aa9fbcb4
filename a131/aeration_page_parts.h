// Pieces the oxygen and aeration pages of the design dialog share: number
// texts, hints, the message lines of an aeration calculation, the input
// panels and the charts with their lines and markers.
#pragma once

#include "a131/calc/aeration.h"
#include "a131/chart_scale.h"
#include "core/calculation.h"
#include "core/design_data.h"

#include <QChart>
#include <QChartView>
#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QValueAxis>

#include <array>

class QLabel;
class QLineSeries;
class QVBoxLayout;
class QWidget;

namespace velmora {

class THtmlLabel;
class TGroupPanel;

namespace aeration_page {

// Colour of the dashed marker lines of the charts.
inline const QColor kMarkerColor(128, 128, 128);

// Marks the entry of the aerator list that shows the calculation's own
// aerator when the catalogue does not hold it.
constexpr int kOwnAeratorRole = Qt::UserRole + 1;

// Prompt of the input frames of the plant-specific inputs.
inline constexpr const char* kChosen = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gewählt");

bool active(const TLData& L);

QString Fixed(double v, int width, int decimals);
// An input's value with the decimals given, or as many more as it needs to
// show the number it holds (never shown as another number); "-" when it is
// no number.
QString FixedHeld(double v, int decimals);
// The step after which the hourly oxygen demand of load case k is final.
int HourlyDemandStep(int k);
// The required transfer of an aeration load case, "-" when the calculation
// of the case stops before its hourly oxygen demand (the transfer would be
// that of an earlier input).
QString RequiredTransferText(int k, const TLData& L, const TLoadCaseRun& run);
// The stop lines of the aeration load cases in use whose calculation (runs,
// as the dialog's calculation of the working copy gives them) stopped: their
// required transfer is not calculated.
QStringList AerationCaseStops(const TData& d, const std::array<TLoadCaseRun, kLoadCaseCount>& runs);
// A value in a picture format; a value that is no number (not calculated) shows as "-".
QString Picture(const char* picture, double v);

QString Hint(const QString& title, const QString& text);
// The hint of the input panels of pages 23 and 24.
QString InputGroupHint();

// The message lines of an aeration calculation: the stops of the load cases
// it reads (caseStops), the line naming its own stop, then its notes in the
// order of the calculation, each a red line.
QStringList NoteLines(const AerationNotes& notes, const QString& stop, const QStringList& caseStops = {});
// Writes those lines into the label and shows it when there are any; true then.
bool ShowNotes(THtmlLabel* label, const AerationNotes& notes, const QString& stop,
               const QStringList& caseStops = {});
THtmlLabel* CreateNotesLabel(QWidget* parent, const char* name);

// The column of a page body, without margins.
QVBoxLayout* PageColumn(QWidget* body);
// A group panel of plant-specific aeration inputs, with the help context and
// the hint these input groups share.
TGroupPanel* InputPanel(QWidget* body, const QString& title, const char* name);

QChartView* CreateChart(QWidget* parent, const char* name);
void SetAxisTitles(QChartView* v, const QString& x, const QString& y);

template <typename S>
S* Attach(QChartView* v, S* s)
{
    v->chart()->addSeries(s);
    s->attachAxis(AxisX(v));
    s->attachAxis(AxisY(v));
    return s;
}

QLineSeries* AddLine(QChartView* v, const char* name, const QColor& color, int width);
// A vertical marker line, not listed in the legend.
QLineSeries* AddMarker(QChartView* v, const char* name);
// Marker line at x over the whole height of the chart (hidden when x is no demand).
void PlaceMarker(QChartView* v, QLineSeries* marker, double x);

}  // namespace aeration_page
}  // namespace velmora
