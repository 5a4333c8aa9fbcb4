// Pages 22 to 26 of the design dialog: oxygen demand, oxygen transfer,
// aeration system, air flow and blowers, acid capacity.
#include "a131/aeration_pages.h"

#include "a131/calc/aeration.h"
#include "a131/aerator_dialog.h"
#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "a131/load_case_blocks.h"
#include "a131/page_look.h"
#include "core/calculation.h"
#include "core/number_format.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/value_label.h"
#include "shell/var_frame.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace velmora {

namespace {

// "<step>: <fault>" of a stopped aeration calculation, in the user's words.
QString StopText(const AerationStop& e)
{
    return QString::fromStdString(e.step()) + QStringLiteral(": ") + arithmeticFaultText(e.kind());
}

// Column of a load case in the grids of pages 22 and 26 (design case,
// lowest temperature, special process case, maximum, mean and minimum oxygen
// demand, special aeration case).
constexpr int kCaseColumn[kLoadCaseCount] = {1, 2, 4, 3, 5, 6, 7};
// Load case of the columns 1 to 4 of the grid of page 23.
constexpr int kOCColumnCase[5] = {-1, 2, 4, 5, 6};

// Colours of the charts (Windows colour numbers are blue-green-red).
const QColor kChosenCountColor(0, 128, 64);    // 4227072
const QColor kLargestCountColor(255, 0, 128);  // 8388863
const QColor kBandColor(0xD8, 0xEF, 0xF1);     // 15855576
const QColor kMarkerColor(128, 128, 128);

// Rows of the selected-blower list shown without scrolling.
constexpr int kBlowerRowsShown = 6;

// Marks the entry of the aerator list that shows the calculation's own
// aerator when the catalogue does not hold it.
constexpr int kOwnAeratorRole = Qt::UserRole + 1;

bool active(const TLData& L) { return (L.Flags & FlagsBits::Aktiv) != 0; }

// A number of a grid cell or result text; a value that is no number (a
// result not calculated) shows as "-".
QString Fixed(double v, int width, int decimals)
{
    if (!std::isfinite(v)) return QStringLiteral("-");
    return QString::fromStdString(formatFixed(v, width, decimals, TA131Dlg::LocaleFormat())).trimmed();
}

// The step after which the hourly oxygen demand of load case k is final.
int HourlyDemandStep(int k)
{
    return k == LoadCase::MinSauerstoff ? CalcStep::MinimumOxygenDemand : CalcStep::OxygenDemand;
}

// The required transfer of an aeration load case, "-" when the calculation
// of the case stops before its hourly oxygen demand (the transfer would be
// that of an earlier input).
QString RequiredTransferText(int k, const TLData& L, const TLoadCaseRun& run)
{
    return run.Reached(HourlyDemandStep(k)) && std::isfinite(L.OVh) ? Fixed(L._SOTR, 6, 1) : QStringLiteral("-");
}

QString Picture(const char* picture, double v)
{
    return QString::fromStdString(formatFloatPicture(picture, v, TA131Dlg::LocaleFormat()));
}

// A value shown with a picture format and read back, as an edit does.
double Shown(const char* picture, double v)
{
    return std::stod(formatFloatPicture(picture, v, NumberFormat::c()));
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

// An input frame whose caption has two lines.
class TVarFrame3TwoLines : public TVarFrame3 {
public:
    using TVarFrame3::TVarFrame3;

protected:
    void LayoutLines() override
    {
        constexpr int kExtra = 14;
        FBezeichnung->setGeometry(0, 0, width(), 17 + kExtra);
        FHinweis->setGeometry(0, 17 + kExtra, width(), 17);
        for (QWidget* w : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(FPrompt), static_cast<QWidget*>(FEinheit)})
            w->move(w->x(), 35 + kExtra);
    }
};

// --- Inputs ------------------------------------------------------------------------

// A salt content applies to the whole plant: the value entered for load case 0
// goes into all seven.
void CopySaltContent(TA131Dlg& dlg, TEditFloat*)
{
    for (TLData& L : dlg.DlgData.L) L.TDS = dlg.DlgData.L[0].TDS;
}

const char* const kChosen = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Gewählt");

// Page 23.
const NumRow kTransferRows[] = {
    {.name = "VarhD", .field = recNum<&TData::A, &TAData::hE>, .kind = NumKind::Frame2,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Einblastiefe h<sub>D</sub>"), .unit = "m", .prompt = kChosen},
    {.name = "VarhGeo", .field = recNum<&TData::F, &TFData::hGeo>, .kind = NumKind::Frame2,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Geodätische Höhe"), .unit = "m", .prompt = kChosen},
    {.name = "VarSTDS", .field = caseNum<&TLData::TDS, 0>, .kind = NumKind::Frame2,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Salzgehalt S<sub>TDS</sub>"), .unit = "mg/l",
     .prompt = kChosen, .hook = &CopySaltContent},
};
// Page 24.
const NumRow kSystemRows[] = {
    {.name = "VarAnzBel", .field = recNum<&TData::A, &TAData::nBel>, .help = 1215, .kind = NumKind::Frame3,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Anzahl Belüfter"),
     .unit = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Stück"), .prompt = kChosen},
    {.name = "VarDPLmax", .field = recNum<&TData::A, &TAData::DPL100>, .help = 1214, .kind = NumKind::Frame3,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Rohrleitungsverlust<br>bei max. Beaufschlagung "),
     .unit = "hPa", .prompt = kChosen},
};
// Page 25: intake conditions of the blowers.
const NumRow kIntakeRows[] = {
    {.name = "edTa", .field = recNum<&TData::A, &TAData::Ta>, .help = 1311,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Ansaugtemperatur"), .unit = "°C"},
    {.name = "edHum", .field = recNum<&TData::A, &TAData::rF>, .help = 1312,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Rel. Luftfeuchte"), .unit = "%"},
};

// --- Grids -------------------------------------------------------------------------

struct GridShape {
    int rows, cols, width, height, colWidth, firstColWidth;
};

QTableWidget* CreateGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setFrameShape(QFrame::Box);
    // A small, narrow font: the column widths are those of the grid's layout.
    QFont f = g->font();
    f.setPointSizeF(7.5);
    f.setStretch(QFont::SemiCondensed);
    g->setFont(f);
    g->setTextElideMode(Qt::ElideNone);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A number too wide for its cell shows as the overflow mark, never cut.
    gridDelegate(g);
    return g;
}

// Size, row heights (20, first row 35), column widths and the fixed texts:
// row 0 and column 0 are headers; every cell is read-only until a page
// allows editing.
void SetupGrid(QTableWidget* g, const GridShape& s, const QStringList& rowTitles, const QStringList& colTitles)
{
    g->setRowCount(s.rows);
    g->setColumnCount(s.cols);
    // At least the rows and the frame (a thicker frame than the grid was laid out for).
    g->setFixedSize(s.width, std::max(s.height, 35 + 20 * (s.rows - 1) + 2 * g->frameWidth()));
    for (int r = 0; r < s.rows; ++r) g->setRowHeight(r, r == 0 ? 35 : 20);
    // The first column also takes what the other columns leave of the width.
    const int rest = s.width - 2 * g->frameWidth() - (s.cols - 1) * s.colWidth;
    for (int c = 0; c < s.cols; ++c) g->setColumnWidth(c, c == 0 ? std::max(s.firstColWidth, rest) : s.colWidth);
    QFont bold = g->font();
    bold.setBold(true);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (r == 0 || c == 0) {
                item->setBackground(kResultBackground);
                if (r == 0) item->setFont(bold);
            }
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : (r == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter));
            g->setItem(r, c, item);
        }
    for (int r = 0; r < rowTitles.size() && r < s.rows; ++r) g->item(r, 0)->setText(rowTitles[r]);
    // Column titles are written with "<br>" line breaks.
    for (int c = 0; c < colTitles.size() && c + 1 < s.cols; ++c)
        g->item(0, c + 1)->setText(QString(colTitles[c]).replace(QLatin1String("<br>"), QLatin1String("\n")));
}

void SetCell(QTableWidget* g, int r, int c, const QString& text)
{
    if (QTableWidgetItem* item = g->item(r, c)) item->setText(text);
}

QStringList LoadCaseTitles()
{
    return {TAerationPages::tr("Bemes-<br>sung"), TAerationPages::tr("Tiefste<br>Temp."),
            TAerationPages::tr("Sonder-<br>lastf. 1"), TAerationPages::tr("Max.<br>OV"),
            TAerationPages::tr("Mittl.<br>OV"), TAerationPages::tr("Min.<br>OV"),
            TAerationPages::tr("Sonder-<br>lastf. 2")};
}

QWidget* PanelAround(QWidget* parent, const char* name, QWidget* content)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    content->setParent(panel);
    l->addWidget(content);
    panel->setFixedSize(content->size());
    return panel;
}

// --- Charts ------------------------------------------------------------------------

// The scale of a value axis: its ends and a tick step of 1, 2 or 5 times a
// power of ten, so that an axis carries about five ticks (never more than a
// dozen) whatever the values.
struct AxisScale {
    double min = 0, max = 1, step = 0.2;
};

// Values beyond this magnitude are drawn at it: the axes keep finite ends
// whose difference is finite as well.
constexpr double kLargestShown = 1e300;

double Clamped(double v) { return std::clamp(v, -kLargestShown, kLargestShown); }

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
    const double largest = std::max(std::fabs(s.min), std::fabs(s.max));
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(s.step))), 0, 6);
    ax->setLabelFormat(largest >= 1e7 ? QStringLiteral("%.3g") : QStringLiteral("%.%1f").arg(decimals));
    ax->setTickType(QValueAxis::TicksDynamic);
    ax->setRange(s.min, s.max);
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

QValueAxis* AxisX(QChartView* v) { return qobject_cast<QValueAxis*>(v->chart()->axes(Qt::Horizontal).value(0)); }
QValueAxis* AxisY(QChartView* v) { return qobject_cast<QValueAxis*>(v->chart()->axes(Qt::Vertical).value(0)); }

void SetAxisTitles(QChartView* v, const QString& x, const QString& y)
{
    AxisX(v)->setTitleText(x);
    AxisY(v)->setTitleText(y);
}

template <typename S>
S* Attach(QChartView* v, S* s)
{
    v->chart()->addSeries(s);
    s->attachAxis(AxisX(v));
    s->attachAxis(AxisY(v));
    return s;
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

// The value ranges of the shown series (markers left out), with rounded
// ends; xMin and xMax (when finite) fix the ends of the horizontal axis.
// Values that are not finite are left out.
void FitAxes(QChartView* v, const QList<QLineSeries*>& markers, bool yFromZero, double xMin = NAN, double xMax = NAN)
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

// Marker line at x over the whole height of the chart (hidden when x is no demand).
void PlaceMarker(QChartView* v, QLineSeries* marker, double x)
{
    marker->clear();
    const QValueAxis* ay = AxisY(v);
    if (std::isfinite(x) && x > 0) marker->replace({QPointF(x, ay->min()), QPointF(x, ay->max())});
}

// A light band brush with diagonal hatching (forward or backward).
QBrush HatchBrush(const QColor& color, bool forward)
{
    QPixmap tile(10, 10);
    tile.fill(color);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(170), 1));
    if (forward) {
        p.drawLine(0, 10, 10, 0);
        p.drawLine(-5, 5, 5, -5);
        p.drawLine(5, 15, 15, 5);
    } else {
        p.drawLine(0, 0, 10, 10);
        p.drawLine(-5, 5, 5, 15);
        p.drawLine(5, -5, 15, 5);
    }
    return QBrush(tile);
}

// The notes and the stop of a calculation as red lines of a message label.
// The message lines of an aeration calculation: its stop first, then its
// notes in the order of the calculation, each a red line.
QStringList NoteLines(const AerationNotes& notes, const QString& stop, const QStringList& caseStops = {})
{
    QStringList lines;
    const auto red = [](const QString& text) {
        return QStringLiteral("<font color=\"#FF0000\">%1</font><br>").arg(text.toHtmlEscaped());
    };
    for (const QString& line : caseStops) lines << red(line);
    if (!stop.isEmpty()) lines << red(TAerationPages::tr("Die Berechnung wurde abgebrochen: %1").arg(stop));
    for (const AerationNote& n : notes) lines << red(QString::fromStdString(n.text));
    return lines;
}

void ShowNotes(THtmlLabel* label, const AerationNotes& notes, const QString& stop, const QStringList& caseStops = {})
{
    const QStringList lines = NoteLines(notes, stop, caseStops);
    label->SetHTMLText(lines.join(QLatin1Char('\n')));
    label->setVisible(!lines.isEmpty());
}

THtmlLabel* CreateNotesLabel(QWidget* parent, const char* name)
{
    auto* l = new THtmlLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->hide();
    return l;
}

QLabel* ResultText(QWidget* parent, const char* name)
{
    auto* l = new TValueLabel(QStringLiteral("-"), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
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

void SetFontColor(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

}  // namespace

// --- Controls and handlers -----------------------------------------------------------

TAerationPages::TAerationPages(TA131Dlg* dlg) : QObject(dlg), Dlg(dlg) {}

bool TAerationPages::gridOCCellValidate(int ARow, int ACol, const QString& text)
{
    // Read as the numeric edits read: the locale's decimal separator, no
    // thousands separators ("1.013" is no number under a German locale rather
    // than 1013), finite numbers in the range of a double only ("nan", "inf"
    // and "1e400" are refused).
    long double value = 0;
    if (!TEditFloat::TextToFloat(text, value)) {
        Dlg->ShowMessage(tr("\"%1\" ist kein gültiger Zahlenwert.").arg(text));
        return false;
    }
    if (ACol < 1 || ACol > 4) return true;
    const double v = static_cast<double>(value);
    TLData& L = Dlg->DlgData.L[kOCColumnCase[ACol]];
    switch (ARow) {
    case 1: L.Alpha = v; break;
    case 2: L.cx = v; break;
    case 3: L.Pamb = v; break;
    default: return true;
    }
    Dlg->InputChanged();
    return true;
}

QColor TAerationPages::gridOCGetCellColor(int ARow, int ACol) const
{
    if (ACol < 1 || ACol > 4 || ARow < 1 || ARow > 3) return {};
    const TLData& L = Dlg->DlgData.L[kOCColumnCase[ACol]];
    if (!active(L)) return {};
    struct Range { double lo, hi; };
    const Range ranges[4] = {{0, 0}, {0.1, 1}, {0.5, 5}, {900, 1100}};
    const double v = ARow == 1 ? L.Alpha : ARow == 2 ? L.cx : L.Pamb;
    return (v < ranges[ARow].lo || v > ranges[ARow].hi) ? QColor(Qt::yellow) : QColor(Qt::white);
}

// --- Creation steps -----------------------------------------------------------------

void TA131Dlg::FormCreateGridOV()
{
    SetupGrid(Aeration->gridOV, {6, 9, 600, 136, 55, 140},
              {tr("Lastfall"), tr("Org.C-Abbau (OVd,C)"), tr("Nitrifikation (OVd,N)"), tr("Denitrifikation (OVd,D)"),
               tr("Gesamt (OVd)"), tr("Erf.Sauerstoffzufuhr (alpha*OCh)")},
              LoadCaseTitles());
    for (int r = 1; r <= 4; ++r) SetCell(Aeration->gridOV, r, 8, QStringLiteral("kg/d"));
    SetCell(Aeration->gridOV, 5, 8, QStringLiteral("kg/h"));
    Aeration->PanelOV->setFixedSize(Aeration->gridOV->size());
}

void TA131Dlg::FormCreateGridOC()
{
    QTableWidget* g = Aeration->gridOC;
    SetupGrid(g, {5, 7, 601, 132, 49, 110},
              {tr("Lastfall"), tr("Alpha-Wert"), tr("O2 Betrieb(cx)"), tr("Atm. Luftdruck"), tr("SOTR erforderl.")},
              {tr("Max.<br>OV"), tr("Mittl.<br>OV"), tr("Min.<br>OV"), tr("Sonder-<br>lastf. 2")});
    g->setColumnWidth(0, 110);
    g->setColumnWidth(5, 34);
    g->setColumnWidth(6, 260);
    const QString units[4] = {QStringLiteral("-"), QStringLiteral("mg/l"), QStringLiteral("hPa"), QStringLiteral("kg/h")};
    const QString notes[4] = {tr("Richtwert f. kommunales Abwasser: 0,5..0,7"), QStringLiteral(" "),
                              tr("bezogen auf NN"), QStringLiteral(" ")};
    for (int r = 1; r <= 4; ++r) {
        SetCell(g, r, 5, units[r - 1]);
        SetCell(g, r, 6, notes[r - 1]);
        g->item(r, 5)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g->item(r, 6)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Columns 1 to 4 are editable in rows 1 to 3; row 4 is read-only.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) g->item(r, c)->setFlags(g->item(r, c)->flags() | Qt::ItemIsEditable);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

void TA131Dlg::FormCreateCharts()
{
    SetAxisTitles(Aeration->chartSSOTR, tr("Sauerstoffeintrag SOTR [kg/h]"), tr("Druckdifferenz [hPa]"));
    SetAxisTitles(Aeration->chartDruck, tr("Sauerstoffeintrag SOTR [kg/h]"),
                  tr("Spez. Sauerstoffeintrag [g/(m³*m)]"));
    const QString legend[3] = {tr("Min. Belüfterzahl"), tr("Gewählte Belüfterzahl"), tr("Max. Belüfterzahl")};
    QLineSeries* const pressure[3] = {Aeration->LineSeries1, Aeration->LineSeries2, Aeration->LineSeries3};
    QLineSeries* const specific[3] = {Aeration->Series1, Aeration->Series2, Aeration->Series3};
    for (int i = 0; i < 3; ++i) {
        pressure[i]->setName(legend[i]);
        specific[i]->setName(legend[i]);
    }
    SetAxisTitles(Aeration->Chart2, tr("Sauerstoffeintrag SOTR [kg/h]"), tr("Luftvolumenstrom [m³N/h]"));

    // Page 25: the blower buttons run the dialog's actions, which exist from
    // the creation of the catalogue dialogs on.
    QWidget* buttons = CreateBlowerButtons(Aeration->BlowerButtonPlace);
    // One above the other, beside the list.
    if (auto* row = qobject_cast<QBoxLayout*>(buttons->layout())) row->setDirection(QBoxLayout::TopToBottom);
    Aeration->BlowerButtonPlace->layout()->addWidget(buttons);
    for (QToolButton* b : {BtnAddVerd, BtnEditVerd, BtnDelVerd}) b->setProperty("Tag", helpContextOf(b));

    // Page 24: the aerator list follows the catalogue, which its dialog may
    // change while the design dialog is closed (filling chooses nothing).
    connect(DlgBel, &TDlgBel::CatalogueChanged, this, [this] { FillAeratorCombo(AeratorRowOfRecord()); });
}

void TA131Dlg::FormCreateGridKS()
{
    SetupGrid(Aeration->gridKS, {8, 9, 600, 176, 50, 175},
              {tr("Lastfall"), tr("Säurekapazität im Zulauf"), tr("Gewinn durch Ammonifikation"),
               tr("Verlust durch org. N-Bildung"), tr("Verlust durch Nitrifikation"), tr("Gewinn durch Denitrifikation"),
               tr("Verlust durch Fällung"), tr("Säurekapazität im Ablauf")},
              LoadCaseTitles());
    for (int r = 1; r <= 7; ++r) SetCell(Aeration->gridKS, r, 8, QStringLiteral("mmol/l"));
    Aeration->PanelKS->setFixedSize(Aeration->gridKS->size());
}

void TA131Dlg::FillAeratorCombo(int index)
{
    QComboBox* cbx = Aeration->cbxBel;
    // Filling the list is no choice of the user: no change handler runs.
    const QSignalBlocker block(cbx);
    cbx->clear();
    cbx->addItems(AeratorNames());
    if (index >= 0 && index < cbx->count()) {
        cbx->setCurrentIndex(index);
        return;
    }
    // An aerator of the calculation that the catalogue does not hold is
    // shown as chosen below the catalogue's; its values stay as they are.
    const QString own = QString::fromStdString(DlgData.A.BelName.get());
    if (own.isEmpty()) {
        cbx->setCurrentIndex(-1);
        return;
    }
    cbx->addItem(own);
    const int at = cbx->count() - 1;
    cbx->setItemData(at, true, kOwnAeratorRole);
    cbx->setItemData(at, tr("Dieser Belüfter steht nicht im Belüfterkatalog; seine Werte bleiben unverändert."),
                     Qt::ToolTipRole);
    QFont italic = cbx->font();
    italic.setItalic(true);
    cbx->setItemData(at, italic, Qt::FontRole);
    cbx->setCurrentIndex(at);
}

// --- Page creation ------------------------------------------------------------------

void TA131Dlg::CreatePage22()
{
    Aeration = new TAerationPages(this);
    // The page titles keep the names the pages give them.
    const std::pair<int, const char*> titles[] = {
        {22, "lbPTitle22"}, {23, "PageTitle1"}, {24, "lbPTitle23"}, {25, "lbPTitle24"}, {26, "lbPTitle25"}};
    for (const auto& [k, name] : titles) PageTitle(k)->setObjectName(QLatin1String(name));
    QWidget* body = PageBody(22);
    QVBoxLayout* layout = PageColumn(body);
    Aeration->gridOV = CreateGrid(body, "gridOV");
    Aeration->PanelOV = PanelAround(body, "PanelOV", Aeration->gridOV);
    layout->addWidget(Aeration->PanelOV);
    layout->addStretch(1);
}

void TA131Dlg::CreatePage23()
{
    TAerationPages* a = Aeration;
    QWidget* body = PageBody(23);
    QVBoxLayout* layout = PageColumn(body);
    auto* inputs = InputPanel(body, tr(" Anlagenspezifische Vorgaben"), "Panel119");
    a->Panel119 = inputs;
    auto* row = new QHBoxLayout(inputs->Body);
    TVarFrame2** const frames[] = {&a->VarhD, &a->VarhGeo, &a->VarSTDS};
    for (int i = 0; i < 3; ++i) {
        auto* frame = static_cast<TVarFrame2*>(bindNumber(*this, kTransferRows[i], inputs->Body));
        frame->setFixedSize(200, 36);
        *frames[i] = frame;
        row->addWidget(frame);
    }
    row->addStretch(1);
    layout->addWidget(inputs);

    auto* oc = new TGroupPanel(tr("  Lastfallspezifische Vorgaben"), body);
    oc->setObjectName(QStringLiteral("PanelOC"));
    oc->Header->setObjectName(QStringLiteral("Panel67"));
    a->PanelOC = oc;
    a->Panel67 = oc->Header;
    setHelpContext(oc, 1210);
    setHelpContext(oc->Header, 1211);
    oc->setToolTip(InputGroupHint());
    a->gridOC = CreateGrid(oc->Body, "gridOC");
    auto* ocLayout = new QVBoxLayout(oc->Body);
    ocLayout->setContentsMargins(0, 0, 0, 0);
    ocLayout->addWidget(a->gridOC);
    a->gridOCDelegate = gridDelegate(a->gridOC);
    a->gridOCDelegate->Color = [a](int r, int c, const QString&) { return a->gridOCGetCellColor(r, c); };
    a->gridOCDelegate->Validate = [a](int r, int c, const QString& text) { return a->gridOCCellValidate(r, c, text); };
    layout->addWidget(oc, 0, Qt::AlignLeft);

    a->MsgAeration23 = CreateNotesLabel(body, "MsgAeration23");
    layout->addWidget(a->MsgAeration23);
    layout->addStretch(1);
}

void TA131Dlg::CreatePage24()
{
    TAerationPages* a = Aeration;
    QWidget* body = PageBody(24);
    QVBoxLayout* layout = PageColumn(body);
    auto* inputs = InputPanel(body, tr(" Belüfter und Rohrleitungssystem"), "Panel117");
    a->Panel117 = inputs;
    auto* grid = new QGridLayout(inputs->Body);
    auto* typeLabel = new QLabel(tr("Belüftertyp"), inputs->Body);
    a->cbxBel = new QComboBox(inputs->Body);
    a->cbxBel->setObjectName(QStringLiteral("cbxBel"));
    a->cbxBel->setMinimumWidth(260);
    typeLabel->setBuddy(a->cbxBel);
    // Only a choice of the user runs the change handler; filling the list
    // and selecting an entry by program do not.  A choice that cannot be
    // taken over leaves the list on the aerator of the record.
    connect(a->cbxBel, &QComboBox::activated, this, [this](int index) {
        // The calculation's own aerator is already chosen: nothing changes.
        if (Aeration->cbxBel->itemData(index, kOwnAeratorRole).toBool()) return;
        // The list then shows the aerator of the record: the row taken
        // over, or the one it had when the row could not be taken over.
        cbxBelChange(index);
        FillAeratorCombo(AeratorRowOfRecord());
    });
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(a->cbxBel, 1, 0, Qt::AlignTop);

    // The pipe loss has a caption of two lines: its frame is made for it
    // before the row binds it.
    (new TVarFrame3TwoLines(inputs->Body))->setObjectName(QLatin1String(kSystemRows[1].name));
    a->VarAnzBel = static_cast<TVarFrame3*>(bindNumber(*this, kSystemRows[0], inputs->Body));
    a->VarDPLmax = static_cast<TVarFrame3*>(bindNumber(*this, kSystemRows[1], inputs->Body));
    a->VarAnzBel->setToolTip(Hint(tr("Anzahl Belüfter"),
                                  tr("Geben Sie hier die Anzahl der zu installierenden Belüfterelemente (Teller, Rohre "
                                     "usw.) an.")));
    a->VarDPLmax->setToolTip(Hint(tr("Rohrleitungsverlust bei max. Beaufschlagung"),
                                  tr("Druckdifferenz, die sich bei maximalem Luftdurchsatz (max. Sauerstoffeintrag) im "
                                     "Rohrleitungssystem einstellt.")));
    a->VarDPLmax->SetBezeichnung(tr(kSystemRows[1].caption));  // both lines, as its frame allows
    a->VarAnzBel->setFixedSize(220, 55);
    a->VarDPLmax->setFixedSize(220, 69);
    grid->addWidget(a->VarAnzBel, 0, 1, 2, 1);
    grid->addWidget(a->VarDPLmax, 0, 2, 2, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(inputs);

    a->MsgAeration24 = CreateNotesLabel(body, "MsgAeration24");
    layout->addWidget(a->MsgAeration24);

    a->tabsAeration = new QTabWidget(body);
    a->tabsAeration->setObjectName(QStringLiteral("tabsAeration"));
    a->chartSSOTR = CreateChart(a->tabsAeration, "chartSSOTR");
    a->chartDruck = CreateChart(a->tabsAeration, "chartDruck");
    // The legends beside the plots leave the height to the value axes and
    // their titles.
    for (QChartView* v : {a->chartSSOTR, a->chartDruck}) v->chart()->legend()->setAlignment(Qt::AlignRight);
    a->LineSeries1 = AddLine(a->chartSSOTR, "LineSeries1", Qt::blue, 2);
    a->LineSeries2 = AddLine(a->chartSSOTR, "LineSeries2", kChosenCountColor, 2);
    a->LineSeries3 = AddLine(a->chartSSOTR, "LineSeries3", kLargestCountColor, 2);
    a->ChartTool1 = AddMarker(a->chartSSOTR, "ChartTool1");
    a->Series1 = AddLine(a->chartDruck, "Series1", Qt::blue, 2);
    a->Series2 = AddLine(a->chartDruck, "Series2", kChosenCountColor, 2);
    a->Series3 = AddLine(a->chartDruck, "Series3", kLargestCountColor, 2);
    a->ChartTool2 = AddMarker(a->chartDruck, "ChartTool2");
    a->tabsAeration->addTab(a->chartSSOTR, tr("Druck"));
    a->tabsAeration->addTab(a->chartDruck, tr("Spezif. Eintrag"));
    layout->addWidget(a->tabsAeration, 1);
}

void TA131Dlg::CreatePage25()
{
    TAerationPages* a = Aeration;
    QWidget* body = PageBody(25);
    QVBoxLayout* layout = PageColumn(body);

    auto* top = new QHBoxLayout;
    // Selected blowers with their buttons.
    auto* blowers = new TGroupPanel(tr(" Verdichter"), body);
    blowers->setObjectName(QStringLiteral("PanelVerd"));
    a->PanelVerd = blowers;
    auto* bl = new QGridLayout(blowers->Body);
    bl->setContentsMargins(2, 2, 2, 2);
    // The blower buttons are placed here once the dialog's actions exist
    // (FormCreateCharts): a column beside the list, which keeps the height
    // of the panel for the list's rows.
    auto* buttons = new QWidget(blowers->Body);
    buttons->setObjectName(QStringLiteral("pnlBlowerButtonPlace"));
    (new QVBoxLayout(buttons))->setContentsMargins(0, 0, 0, 0);
    a->BlowerButtonPlace = buttons;
    a->DBGrid2 = new QTableWidget(blowers->Body);
    a->DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    a->DBGrid2->setColumnCount(3);
    a->DBGrid2->setHorizontalHeaderLabels({tr("Hersteller"), tr("Typ"), tr("Q [m3/h]")});
    a->DBGrid2->verticalHeader()->hide();
    gridDelegate(a->DBGrid2);
    a->DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    a->DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    a->DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The maker's name takes what the other columns leave, so the scroll bar
    // of a long list narrows the name rather than cutting off the flow.
    a->DBGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    a->DBGrid2->setColumnWidth(1, 60);
    a->DBGrid2->setColumnWidth(2, 75);
    a->DBGrid2->setToolTip(tr("Liste der ausgewählten Verdichter"));
    a->DBGrid2->horizontalHeader()->setFixedHeight(20);
    // Room for six blowers; a longer list scrolls.
    a->DBGrid2->setMinimumWidth(260);
    a->DBGrid2->setFixedHeight(20 + kBlowerRowsShown * 20 + 2 * a->DBGrid2->frameWidth());
    a->DBGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHelpContext(a->DBGrid2, 1321);
    // The row chosen in the list is the current selected blower.
    connect(a->DBGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && row < dG.recordCount()) dG.setRecNo(row);
    });
    bl->addWidget(a->DBGrid2, 0, 0);
    bl->addWidget(buttons, 0, 1, Qt::AlignTop);

    // Intake conditions.
    auto* intake = new QGridLayout;
    layoutNumbers(*this, kIntakeRows, intake, blowers->Body);
    a->edTa = editNamed(this, QLatin1String(kIntakeRows[0].name));
    a->edHum = editNamed(this, QLatin1String(kIntakeRows[1].name));
    a->edTa->setToolTip(Hint(tr("Ansaugtemperatur"),
                             tr("Temperatur der von den Verdichtern angesaugten Luft. Der Auslegung sollte der zu "
                                "erwartende Höchstwert zugrunde gelegt werden.")));
    a->edHum->setToolTip(Hint(tr("Relative Luftfeuchte"),
                              tr("Relative Feuchte der von den Verdichtern angesaugten Luft. Der Auslegung sollte der "
                                 "zu erwartende Höchstwert zugrunde gelegt werden.")));
    for (TEditFloat* e : {a->edTa, a->edHum}) {
        e->SetHideMissing(false);
        e->setFixedWidth(70);
    }
    intake->setColumnStretch(3, 1);
    bl->addLayout(intake, 1, 0, 1, 2);
    top->addWidget(blowers, 1);

    // Results beside the blowers, the staging chart under both (the two
    // areas are shown together: the chart is what the overview sums up).
    auto* overviewPanel = new TGroupPanel(tr(" Ergebnisübersicht"), body);
    overviewPanel->setObjectName(QStringLiteral("PanelOverview"));
    QWidget* overview = overviewPanel->Body;
    overview->setAutoFillBackground(true);
    QPalette pal = overview->palette();
    pal.setColor(QPalette::Window, kResultBackground);
    overview->setPalette(pal);
    auto* og = new QGridLayout(overview);
    og->setVerticalSpacing(3);
    a->st_dPmax = ResultText(overview, "st_dPmax");
    a->stOCmin = ResultText(overview, "stOCmin");
    a->stQLmin = ResultText(overview, "stQLmin");
    a->stOCerf = ResultText(overview, "stOCerf");
    a->stQLerf = ResultText(overview, "stQLerf");
    a->stOCvorh = ResultText(overview, "stOCvorh");
    a->stQLvorh = ResultText(overview, "stQLvorh");
    a->stOCDiff = ResultText(overview, "stOCDiff");
    a->stQLDiff = ResultText(overview, "stQLDiff");
    a->st_PKges = ResultText(overview, "st_PKges");
    auto label = [overview](const QString& t) { return new QLabel(t, overview); };
    int row = 0;
    // Required, available and difference of transfer and air flow.
    og->addWidget(label(tr("Sauerstoffeintrag")), row, 1, Qt::AlignRight);
    og->addWidget(label(QStringLiteral("kg/h")), row, 2);
    og->addWidget(label(tr("Luftmenge")), row, 3, Qt::AlignRight);
    og->addWidget(label(QStringLiteral("m³N/h")), row, 4);
    ++row;
    const std::pair<const char*, std::pair<QLabel*, QLabel*>> pairs[] = {
        {QT_TR_NOOP("erforderlich"), {a->stOCerf, a->stQLerf}},
        {QT_TR_NOOP("vorhanden"), {a->stOCvorh, a->stQLvorh}},
        {QT_TR_NOOP("Differenz"), {a->stOCDiff, a->stQLDiff}},
    };
    for (const auto& [text, labels] : pairs) {
        og->addWidget(label(tr(text)), row, 0);
        og->addWidget(labels.first, row, 1);
        og->addWidget(labels.second, row, 3);
        ++row;
    }
    const std::tuple<const char*, QLabel*, const char*> singles[] = {
        {QT_TR_NOOP("Druckdifferenz bei max. Luftdurchsatz"), a->st_dPmax, "hPa"},
        {QT_TR_NOOP("Sauerstoffeintrag bei min. Belüfterbeaufschlagung"), a->stOCmin, "kg/h"},
        {QT_TR_NOOP("Luftvolumenstrom bei min. Belüfterbeaufschlagung"), a->stQLmin, "m³N/h"},
        {QT_TR_NOOP("Gesamt-Kupplungsleistung"), a->st_PKges, "kW"},
    };
    for (const auto& [text, value, unit] : singles) {
        og->addWidget(label(tr(text)), row, 0, 1, 1);
        og->addWidget(value, row, 1);
        og->addWidget(label(QString::fromUtf8(unit)), row, 2);
        ++row;
    }
    og->setColumnStretch(5, 1);
    og->setRowStretch(row, 1);
    top->addWidget(overviewPanel);
    // The inputs and the overview keep their height, so nothing in them
    // moves when the messages below come and go.
    auto* topRow = new QWidget(body);
    topRow->setObjectName(QStringLiteral("pnlTop25"));
    topRow->setLayout(top);
    top->setContentsMargins(0, 0, 0, 0);
    topRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(topRow);

    auto* staging = new TGroupPanel(tr(" Stufung"), body);
    staging->setObjectName(QStringLiteral("PanelStufung"));
    auto* sl = new QVBoxLayout(staging->Body);
    sl->setContentsMargins(0, 0, 0, 0);
    a->Chart2 = CreateChart(staging->Body, "Chart2");
    // The legend beside the plot leaves the height to the air-flow axis.
    a->Chart2->chart()->legend()->setAlignment(Qt::AlignRight);
    a->Chart2->setMinimumHeight(262);
    sl->addWidget(a->Chart2);
    layout->addWidget(staging, 1);

    // The messages of the calculation and of the topic at the foot of the
    // page, where their place stays free while there are none.
    MsgBoxQL->setParent(body);
    layout->addWidget(MsgBoxQL);
    MsgBoxQL->hide();
}

void TA131Dlg::CreatePage26()
{
    QWidget* body = PageBody(26);
    QVBoxLayout* layout = PageColumn(body);
    Aeration->gridKS = CreateGrid(body, "gridKS");
    TGridDelegate* delegate = gridDelegate(Aeration->gridKS);
    delegate->Color = [this](int r, int c, const QString& text) {
        return gridKSGetCellColor(r, c, text) ? QColor(Qt::yellow) : QColor();
    };
    Aeration->PanelKS = PanelAround(body, "PanelKS", Aeration->gridKS);
    layout->addWidget(Aeration->PanelKS);
    layout->addStretch(1);
}

// --- Page 22: oxygen demand -----------------------------------------------------------

void TA131Dlg::LoadPage22()
{
    ActiveMsgBox = MsgBoxOV;
    ActiveMsg = MsgOV;
    MsgBoxOV->hide();
    QTableWidget* g = Aeration->gridOV;
    // The page calculates nothing: where the last calculation of a case
    // stopped, the record tells.
    QStringList notes;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLData& L = DlgData.L[k];
        const TLoadCaseRun run = LastLoadCaseRun(DlgData, k);
        const int c = kCaseColumn[k];
        const bool on = active(L);
        auto cell = [&](int step, double v, int decimals) {
            return on ? (run.Reached(step) ? Fixed(v, 6, decimals) : QStringLiteral("-")) : QString();
        };
        const int demand = CalcStep::OxygenDemand;
        SetCell(g, 1, c, cell(demand, L.OVc, 0));
        SetCell(g, 2, c, cell(demand, L.OVn, 0));
        SetCell(g, 3, c, cell(demand, L.OVd, 0));
        SetCell(g, 4, c, cell(demand, L.OVges, 0));
        SetCell(g, 5, c, cell(HourlyDemandStep(k), L.OVh, 1));
        if (on && run.Stopped()) notes << loadCaseStopLine(DlgData, k, run);
    }
    if (!notes.isEmpty()) ShowPageNotesAndTopics(notes);
}

// The page shows the values of the last calculation.
void TA131Dlg::RefreshPage22() {}

// --- Page 23: oxygen transfer ---------------------------------------------------------

void TA131Dlg::LoadPage23()
{
    loadInputs(*this, Aeration->Panel119);
    QTableWidget* g = Aeration->gridOC;
    for (int c = 1; c <= 4; ++c) {
        const int k = kOCColumnCase[c];
        const TLData& L = DlgData.L[k];
        const bool on = active(L);
        SetCell(g, 1, c, on ? Fixed(L.Alpha, 6, 2) : QStringLiteral("-"));
        SetCell(g, 2, c, on ? Fixed(L.cx, 6, 1) : QStringLiteral("-"));
        SetCell(g, 3, c, on ? Fixed(L.Pamb, 6, 0) : QStringLiteral("-"));
        SetCell(g, 4, c, on ? RequiredTransferText(k, L, LastLoadCaseRun(DlgData, k)) : QStringLiteral("-"));
    }
}

void TA131Dlg::RefreshPage23()
{
    AerationNotes notes;
    QString stop;
    try {
        CalcRequiredSOTR(DlgData, &notes);
    } catch (const AerationStop& e) {
        stop = StopText(e);
    }
    // A case whose calculation stops before its oxygen demand has no
    // required transfer: it shows "-" and the stop is named above the notes.
    QStringList caseStops;
    for (int c = 1; c <= 4; ++c) {
        const int k = kOCColumnCase[c];
        const TLData& L = DlgData.L[k];
        if (!active(L)) continue;
        const TLoadCaseRun run = LastLoadCaseRun(DlgData, k);
        SetCell(Aeration->gridOC, 4, c, RequiredTransferText(k, L, run));
        if (run.Stopped()) caseStops << loadCaseStopLine(DlgData, k, run);
    }
    Aeration->gridOC->viewport()->update();
    ShowNotes(Aeration->MsgAeration23, notes, stop, caseStops);
}

// --- Page 24: aeration system ---------------------------------------------------------

void TA131Dlg::LoadPage24()
{
    TAerationPages* a = Aeration;
    // The list follows the catalogue, which may have been edited since it
    // was filled; the record's aerator is selected and copied into the record
    // (its refresh request is ignored while the page loads).
    const int row = AeratorRowOfRecord();
    FillAeratorCombo(row);
    if (row >= 0) cbxBelChange(row);
    loadInputs(*this, a->Panel117);
    // The count and the pipe loss show whole numbers (stored so at the next confirmation).
    a->VarAnzBel->SetValueAsDouble(Shown("####0", DlgData.A.nBel));
    a->VarDPLmax->SetHinweis(tr("Richtwert:") + QStringLiteral(" 20 mbar"));
    a->VarDPLmax->SetValueAsDouble(Shown("##0", DlgData.A.DPL100));
}

void TA131Dlg::RefreshPage24()
{
    TAerationPages* a = Aeration;
    TAData& A = DlgData.A;
    AerationNotes notes;
    QString stop;
    try {
        CalcAeration(DlgData, dG, DataModul->g, &notes);
    } catch (const AerationStop& e) {
        stop = StopText(e);
    }

    // The curves of the smallest and of the chosen aerator count, computed
    // whole before anything is drawn.
    struct Curves {
        double count;
        QList<QPointF> specific, pressure;
    };
    Curves curves[2] = {{A.nBelMin, {}, {}}, {A.nBel, {}, {}}};
    bool noCurve = false;
    if (stop.isEmpty() && A.SOTRmin > 0 && A._SOTRmax > A.SOTRmin) {
        try {
            for (int i = 0; i <= 20; ++i) {
                const double sotr = A.SOTRmin + i * 0.05 * (A._SOTRmax - A.SOTRmin);
                for (Curves& c : curves) {
                    if (!(c.count > 0)) continue;
                    // The curve's air flow is the page's own: the record keeps its QL.
                    double QL = A.QL;
                    const double size = Checked(c.count * A.lBel);
                    const double s = AirFlowForSOTR(A, QL, sotr, A.hE, size);
                    if (!(s > 0)) {
                        noCurve = true;
                        continue;
                    }
                    if (s < 50) c.specific.append(QPointF(sotr, s));
                    const double q = Div(QL, size);
                    c.pressure.append(
                        QPointF(sotr, Checked(AeratorPressureLoss(A, q) + 98.1 * A.hE + PipePressureLoss(A, q))));
                }
            }
        } catch (const ArithmeticError& e) {
            stop = tr("Kennlinien: %1").arg(arithmeticFaultText(e.kind()));
        }
    }
    if (noCurve && std::none_of(notes.begin(), notes.end(), [](const AerationNote& n) {
            return n.kind == AerationNote::Kind::NoTransferCurve;
        }))
        notes.push_back({AerationNote::Kind::NoTransferCurve, -1, -1, 0,
                         tr("Der gewählte Belüfter hat keine Sauerstoffeintragskurve.").toStdString()});
    ShowNotes(a->MsgAeration24, notes, stop);
    // A calculation that stopped leaves the smallest count and the curves
    // as they were: they never mix values of this input with earlier ones.
    if (!stop.isEmpty()) return;

    a->VarAnzBel->SetLimits(tr("Minimum:") + Fixed(A.nBelMin, 5, 0).rightJustified(5), 0, A.nBelMin, 999999, 0, 0);
    a->Series1->replace(curves[0].specific);
    a->LineSeries1->replace(curves[0].pressure);
    a->Series2->replace(curves[1].specific);
    a->LineSeries2->replace(curves[1].pressure);
    a->Series3->clear();
    a->LineSeries3->clear();
    a->Series1->setVisible(A.nBelMin > 0);
    a->LineSeries1->setVisible(A.nBelMin > 0);
    a->Series2->setVisible(A.nBel > 0);
    a->LineSeries2->setVisible(A.nBel > 0);
    a->Series3->setVisible(false);
    a->LineSeries3->setVisible(false);
    // The legends list the shown curves; the marker lines never.
    for (QChartView* v : {a->chartSSOTR, a->chartDruck})
        for (QLegendMarker* m : v->chart()->legend()->markers())
            m->setVisible(m->series()->isVisible() && m->series() != a->ChartTool1 && m->series() != a->ChartTool2);
    FitAxes(a->chartSSOTR, {a->ChartTool1}, false);
    FitAxes(a->chartDruck, {a->ChartTool2}, false);
    PlaceMarker(a->chartSSOTR, a->ChartTool1, A._SOTRavg);
    PlaceMarker(a->chartDruck, a->ChartTool2, A._SOTRavg);
}

// --- Page 25: air flow and blowers ------------------------------------------------------

void TA131Dlg::LoadPage25()
{
    TAerationPages* a = Aeration;
    const TAData& A = DlgData.A;
    ActiveMsgBox = MsgBoxQL;
    ActiveMsg = MsgQL;
    loadInputs(*this, a->PanelVerd);
    a->edTa->setText(Picture("##0.00", A.Ta));
    a->edHum->setText(Picture("#0.00", A.rF));
    a->stOCerf->setText(Picture("####0", A._SOTRmax));
    a->stQLerf->setText(Picture("####0", A._QLmax));
}

namespace {

// One band of the staging chart: a blower's air flow stacked on the earlier
// ones, from the transfer at which it is needed.
struct StagingBand {
    QString name;
    double x0, from, to;
};

// The content of the staging chart, computed before anything is drawn.
struct Staging {
    std::vector<StagingBand> bands;
    QList<QPointF> required;
};

// The bands of the computed blowers in table order (a blower the
// calculation skipped has no flow and no band) and the required air flow
// over the transfer range.  An arithmetic fault leaves it as an
// ArithmeticError.
Staging ComputeStaging(const TAData& A, const MemTable& dG)
{
    Staging st;
    const int fType = dG.fieldIndex("Typ"), fQLV = dG.fieldIndex("QLV");
    double x0 = A.SOTRmin;
    double Qs = 0;
    const double size = Checked(A.nBel * A.lBel);
    for (int row = 0; row < dG.recordCount(); ++row) {
        if (dG.isNullAt(row, fQLV)) continue;
        const double from = Qs;
        Qs = Checked(Qs + dG.floatAt(row, fQLV));
        double s = x0;
        if (size > 0) s = Checked(AeratorSSOTR(A, Div(Qs, size)) * Qs * A.hE / 1000);
        const QString type = QString::fromStdString(dG.textAt(row, fType)).trimmed();
        st.bands.push_back({QStringLiteral("%1: %2").arg(row + 1).arg(type.isEmpty() ? TAerationPages::tr("Verdichter") : type),
                            x0, from, Qs});
        x0 = std::max(x0, s);
    }
    // Required air flow over the transfer range (also without blowers); the
    // sum of the blowers is the work variable of the fixed point.
    if (A._SOTRmax > A.SOTRmin) {
        for (int i = 0; i <= 20; ++i) {
            const double sotr = A.SOTRmin + i * 0.05 * (A._SOTRmax - A.SOTRmin);
            if (AirFlowForSOTR(A, Qs, sotr, A.hE, size) > 0) st.required.append(QPointF(sotr, Qs));
        }
    }
    return st;
}

}  // namespace

void TA131Dlg::RefreshPage25()
{
    TAerationPages* a = Aeration;
    const TAData& A = DlgData.A;
    UpdateBlowerButtons();

    AerationNotes notes;
    QString stop;
    try {
        CalcAeration(DlgData, dG, DataModul->g, &notes);
    } catch (const AerationStop& e) {
        stop = StopText(e);
    }
    Staging staging;
    if (stop.isEmpty()) {
        try {
            staging = ComputeStaging(A, dG);
        } catch (const ArithmeticError& e) {
            stop = tr("Stufung: %1").arg(arithmeticFaultText(e.kind()));
        }
    }
    // A calculation that stopped leaves the results of the page as they
    // were: the flows of the list, the overview and the staging chart never
    // mix values of this input with those of an earlier one.
    const bool computed = stop.isEmpty();

    // The list of the selected blowers.
    const int current = dG.recNo();
    a->DBGrid2->setRowCount(dG.recordCount());
    const int fMaker = dG.fieldIndex("Hersteller"), fType = dG.fieldIndex("Typ"), fQLV = dG.fieldIndex("QLV");
    for (int row = 0; row < dG.recordCount(); ++row) {
        QString flow = QStringLiteral("-");
        if (computed) flow = dG.isNullAt(row, fQLV) ? QString() : Picture("#0.0", dG.floatAt(row, fQLV));
        const QString cells[3] = {QString::fromStdString(dG.textAt(row, fMaker)),
                                  QString::fromStdString(dG.textAt(row, fType)), flow};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            a->DBGrid2->setItem(row, c, item);
        }
        a->DBGrid2->setRowHeight(row, 20);
    }
    if (current >= 0 && current < dG.recordCount()) {
        const QSignalBlocker block(a->DBGrid2);
        a->DBGrid2->setCurrentCell(current, 0);
    }

    if (computed) {
        // Overview.  The required values are shown again as this refresh
        // computed them, so all rows of the overview belong together.
        a->stOCerf->setText(Picture("####0", A._SOTRmax));
        a->stQLerf->setText(Picture("####0", A._QLmax));
        a->stOCvorh->setText(Picture("####0", A.SOTRmax));
        a->stQLvorh->setText(Picture("####0", A.QL));
        a->stOCDiff->setText(Picture("####0", A.SOTRmax - A._SOTRmax));
        SetFontColor(a->stOCDiff, A.SOTRmax < A._SOTRmax ? QColor(Qt::red) : QColor(Qt::darkGreen));
        a->stQLDiff->setText(Picture("####0", A.QL - A._QLmax));
        SetFontColor(a->stQLDiff, A.QL < A._QLmax ? QColor(Qt::red) : QColor(Qt::darkGreen));
        a->st_PKges->setText(Picture("###0.0", A.Pk));
        a->st_dPmax->setText(Picture("####0", A.dPmax));
        a->stOCmin->setText(Picture("###0.0", A.SOTRmin));
        a->stQLmin->setText(Picture("####0", A.QLmin));

        // Staging chart: every blower a band of its own air flow, stacked on
        // the earlier ones, from the transfer at which it is needed.
        QChart* chart = a->Chart2->chart();
        chart->removeAllSeries();
        for (std::size_t j = 0; j < staging.bands.size(); ++j) {
            const StagingBand& b = staging.bands[j];
            // The band owns its two lines from the start.
            auto band = std::make_unique<QAreaSeries>();
            auto* upper = new QLineSeries(band.get());
            auto* lower = new QLineSeries(band.get());
            lower->append(b.x0, b.from);
            lower->append(A._SOTRmax, b.from);
            upper->append(b.x0, b.to);
            upper->append(A._SOTRmax, b.to);
            band->setUpperSeries(upper);
            band->setLowerSeries(lower);
            band->setName(b.name);
            band->setBrush(HatchBrush(kBandColor, j % 2 == 0));
            band->setPen(QPen(kBandColor.darker(150), 1));
            Attach(a->Chart2, band.release());
        }
        auto* required = new QLineSeries;
        required->setObjectName(QStringLiteral("RequiredAir"));
        required->setName(tr("Erforderlicher Luftvolumenstrom"));
        QPen pen(Qt::blue);
        pen.setWidth(3);
        required->setPen(pen);
        required->replace(staging.required);
        Attach(a->Chart2, required);
        QLineSeries* marker = AddMarker(a->Chart2, "ChartTool3");
        FitAxes(a->Chart2, {marker}, true, A.SOTRmin, A._SOTRmax > A.SOTRmin ? A._SOTRmax : NAN);
        PlaceMarker(a->Chart2, marker, A._SOTRavg);
    }

    // Topic messages after the notes of the calculation.
    const bool topics = ShowPageTopicMessages();
    QStringList lines = NoteLines(notes, stop);
    if (topics) lines += MsgQL->Lines();
    MsgQL->SetHTMLText(lines.join(QLatin1Char('\n')));
    MsgBoxQL->setVisible(!lines.isEmpty());
    MsgQL->setVisible(!lines.isEmpty());
}

// --- Page 26: acid capacity --------------------------------------------------------------

void TA131Dlg::LoadPage26()
{
    ActiveMsgBox = MsgBoxKS;
    ActiveMsg = MsgKS;
    QTableWidget* g = Aeration->gridKS;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const int c = kCaseColumn[k];
        if (!active(DlgData.L[k])) {
            for (int r = 1; r <= 7; ++r) SetCell(g, r, c, QString());
            continue;
        }
        const TLoadCaseRun run = CalcLoadCase(DlgData, k);
        Aeration->KSRuns[static_cast<size_t>(k)] = run;
        const TLData& L = DlgData.L[k];
        // The step after which the value of a row is a result of this
        // calculation (0: inputs only); rows of steps not reached show "-".
        const int steps[7] = {0,
                              CalcStep::Control,
                              CalcStep::NitrogenBalance,
                              CalcStep::NitrogenBalance,
                              CalcStep::Denitrification,
                              CalcStep::Precipitation,
                              CalcStep::AcidCapacity};
        const double rows[7] = {L.SKSzb,
                                0.07 * (L.CTKNzb - L.SNH4zb),
                                -0.07 * (L.XNBM + L.SorgNan),
                                -0.14 * L.SNH4n,
                                0.07 * (L.SNO3d - L.SCSBdos / 5),
                                0.03 * L.XPF - DlgData.P.fKS * L.Beta * L.XPF,
                                L.SKSan};
        for (int r = 0; r < 7; ++r)
            SetCell(g, r + 1, c,
                    steps[r] == 0 || run.Reached(steps[r]) ? Fixed(rows[r], 5, 2) : QStringLiteral("-"));
    }
    g->viewport()->update();
}

void TA131Dlg::RefreshPage26()
{
    for (int k = 0; k <= 3; ++k) Aeration->KSRuns[static_cast<size_t>(k)] = CalcLoadCase(DlgData, k);
    // Each active case whose calculation stopped is named once, above the
    // messages of the topic "PH".
    QStringList stops;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLoadCaseRun& run = Aeration->KSRuns[static_cast<size_t>(k)];
        if (active(DlgData.L[k]) && run.Stopped()) stops << loadCaseStopLine(DlgData, k, run);
    }
    ShowPageNotesAndTopics(stops);
}

}  // namespace velmora
