// Pieces the oxygen and aeration pages of the design dialog share.
#include "a131/aeration_page_parts.h"

#include "a131/aeration_pages.h"
#include "a131/design_dialog.h"
#include "a131/load_case_blocks.h"
#include "a131/page_look.h"
#include "core/number_format.h"

#include <cmath>
#include "shell/help_context.h"
#include "shell/html_label.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <iterator>
#include <string>

namespace velmora::aeration_page {

bool active(const TLData& L) { return (L.Flags & FlagsBits::Aktiv) != 0; }

// A number of a grid cell or result text; a value that is no number (a
// result not calculated) shows as "-".
QString Fixed(double v, int width, int decimals)
{
    if (!std::isfinite(v)) return QStringLiteral("-");
    return QString::fromStdString(formatFixed(v, width, decimals, TA131Dlg::LocaleFormat())).trimmed();
}

QString FixedHeld(double v, int decimals)
{
    if (!std::isfinite(v)) return QStringLiteral("-");
    return QString::fromStdString(formatFixedHeld(v, 0, decimals, TA131Dlg::LocaleFormat()));
}

int HourlyDemandStep(int k)
{
    return k == LoadCase::MinSauerstoff ? CalcStep::MinimumOxygenDemand : CalcStep::OxygenDemand;
}

QString RequiredTransferText(int k, const TLData& L, const TLoadCaseRun& run)
{
    return run.Reached(HourlyDemandStep(k)) && std::isfinite(L.OVh) ? Fixed(L._SOTR, 6, 1) : QStringLiteral("-");
}

QStringList AerationCaseStops(const TData& d, const std::array<TLoadCaseRun, kLoadCaseCount>& runs)
{
    QStringList stops;
    for (int k : kAerationCases) {
        const TLoadCaseRun& run = runs[static_cast<std::size_t>(k)];
        if (LoadCaseInUse(d, k) && run.Stopped()) stops << loadCaseStopLine(d, k, run);
    }
    return stops;
}

QString Picture(const char* picture, double v)
{
    if (!std::isfinite(v)) return QStringLiteral("-");
    return QString::fromStdString(formatFloatPicture(picture, v, TA131Dlg::LocaleFormat()));
}

QString Hint(const QString& title, const QString& text)
{
    return QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

// The hint of the input panels of pages 23 and 24.
QString InputGroupHint()
{
    return Hint(TAerationPages::tr("Spezifikation"),
                TAerationPages::tr("Dieser Bereich beinhaltet Angaben zu den Belüftern und zum Rohrleitungssystem."));
}

QChartView* CreateChart(QWidget* parent, const char* name)
{
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Axis numbers as the pages write theirs: decimal comma, no thousands dots.
    QLocale numbers;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(numbers);
    chart->setLocalizeNumbers(true);
    auto* axX = new QValueAxis;
    auto* axY = new QValueAxis;
    chart->addAxis(axX, Qt::AlignBottom);
    chart->addAxis(axY, Qt::AlignLeft);
    // An empty chart from zero until its page is refreshed.
    ApplyScale(axX, AxisScale{});
    ApplyScale(axY, AxisScale{});
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(260);
    return view;
}

void SetAxisTitles(QChartView* v, const QString& x, const QString& y)
{
    AxisX(v)->setTitleText(x);
    AxisY(v)->setTitleText(y);
}

QLineSeries* AddLine(QChartView* v, const char* name, const QColor& color, int width)
{
    auto* s = new QLineSeries;
    s->setObjectName(QLatin1String(name));
    QPen pen(color);
    pen.setWidth(width);
    s->setPen(pen);
    return Attach(v, s);
}

// A vertical marker line, not listed in the legend.
QLineSeries* AddMarker(QChartView* v, const char* name)
{
    QLineSeries* s = AddLine(v, name, kMarkerColor, 1);
    QPen pen = s->pen();
    pen.setStyle(Qt::DashLine);
    s->setPen(pen);
    for (QLegendMarker* m : v->chart()->legend()->markers(s)) m->setVisible(false);
    return s;
}

// Marker line at x over the whole height of the chart (hidden when x is no demand).
void PlaceMarker(QChartView* v, QLineSeries* marker, double x)
{
    marker->clear();
    const QValueAxis* ay = AxisY(v);
    if (std::isfinite(x) && x > 0) marker->replace({QPointF(x, ay->min()), QPointF(x, ay->max())});
}

QStringList NoteLines(const AerationNotes& notes, const QString& stop, const QStringList& caseStops)
{
    QStringList lines;
    const auto red = [](const QString& text) {
        return QStringLiteral("<font color=\"#FF0000\">%1</font><br>").arg(text.toHtmlEscaped());
    };
    for (const QString& line : caseStops) lines << red(line);
    if (!stop.isEmpty()) lines << red(stop);
    for (const AerationNote& n : notes) lines << red(QString::fromStdString(n.text));
    return lines;
}

bool ShowNotes(THtmlLabel* label, const AerationNotes& notes, const QString& stop, const QStringList& caseStops)
{
    const QStringList lines = NoteLines(notes, stop, caseStops);
    label->SetHTMLText(lines.join(QLatin1Char('\n')));
    label->setVisible(!lines.isEmpty());
    return !lines.isEmpty();
}

THtmlLabel* CreateNotesLabel(QWidget* parent, const char* name)
{
    auto* l = new THtmlLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->hide();
    return l;
}

// The column of a page body, without margins.
QVBoxLayout* PageColumn(QWidget* body)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A group panel of plant-specific aeration inputs, with the help context and
// the hint these input groups share.
TGroupPanel* InputPanel(QWidget* body, const QString& title, const char* name)
{
    auto* panel = new TGroupPanel(title, body);
    panel->setObjectName(QLatin1String(name));
    setHelpContext(panel, 1210);
    panel->setToolTip(InputGroupHint());
    return panel;
}

}  // namespace velmora::aeration_page
