// Page 25 of the design dialog: the selected blowers, their intake
// conditions, the overview of transfer and air flow and the staging chart.
#include "a131/aeration_pages.h"

#include "a131/aeration_page_parts.h"
#include "a131/calc/aeration.h"
#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "a131/load_case_blocks.h"
#include "a131/page_look.h"
#include "core/calculation.h"
#include "core/number_format.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/grid_delegate.h"
#include "shell/html_label.h"
#include "shell/value_label.h"
#include "shell/var_frame.h"

#include <QAreaSeries>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace velmora {

using namespace aeration_page;

namespace {

// Colour of the staging bands (Windows colour number 15855576).
const QColor kBandColor(0xD8, 0xEF, 0xF1);

// Rows of the selected-blower list shown without scrolling.
constexpr int kBlowerRowsShown = 6;

// Page 25: intake conditions of the blowers.
const NumRow kIntakeRows[] = {
    {.name = "edTa", .field = recNum<&TData::A, &TAData::Ta>, .help = 1311,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Ansaugtemperatur"), .unit = "°C"},
    {.name = "edHum", .field = recNum<&TData::A, &TAData::rF>, .help = 1312,
     .caption = QT_TRANSLATE_NOOP("velmora::TA131Dlg", "Rel. Luftfeuchte"), .unit = "%"},
};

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

// The legend beside the staging chart cannot scroll, so it must never hold
// more entries than its height shows: with many blowers its font gets smaller
// until every entry fits; where not even the smallest font holds them all,
// the bands are told apart by their order (that of the blower list) and the
// legend names the required air flow alone.
void FitStagingLegend(QChartView* view)
{
    QLegend* legend = view->chart()->legend();
    static const char* const kBaseSize = "velmoraLegendPointSize";
    if (!legend->property(kBaseSize).isValid()) legend->setProperty(kBaseSize, legend->font().pointSizeF());
    const qreal base = legend->property(kBaseSize).toReal();
    QList<QLegendMarker*> bands;
    int entries = 0;
    // The marker line (ChartTool3) has no entry; a legend not yet shown
    // reports every entry hidden, so its own visibility tells nothing here.
    for (QLegendMarker* m : legend->markers()) {
        if (m->series()->objectName().startsWith(QLatin1String("ChartTool"))) continue;
        if (m->type() == QLegendMarker::LegendMarkerTypeArea) bands << m;
        ++entries;
    }
    // The height the chart gives its legend, less its margins (a chart not
    // yet shown is laid out at its smallest height); an entry takes about one
    // and four fifths lines of its font.
    const qreal room = (view->isVisible() ? std::max(view->height(), view->minimumHeight()) : view->minimumHeight()) - 50;
    constexpr qreal kSmallest = 6.5;
    QFont f = legend->font();
    qreal size = base;
    auto entryHeight = [&f](qreal points) {
        f.setPointSizeF(points);
        return QFontMetricsF(f).height() * 1.8;
    };
    while (size > kSmallest && entries * entryHeight(size) > room) size -= 0.5;
    size = std::max(size, kSmallest);
    if (entries * entryHeight(size) > room) {
        for (QLegendMarker* m : bands) m->setVisible(false);
        size = base;
    }
    f.setPointSizeF(size);
    legend->setFont(f);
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

void SetFontColor(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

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
        if (dG.isNullAt(row, fQLV) || std::isnan(dG.floatAt(row, fQLV))) continue;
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

void TA131Dlg::LoadPage25()
{
    TAerationPages* a = Aeration;
    const TAData& A = DlgData.A;
    ActiveMsgBox = MsgBoxQL;
    ActiveMsg = MsgQL;
    loadInputs(*this, a->PanelVerd);
    // Shown with two decimals, or the more they hold (20.123 shows as
    // "20,123"): the edits hold the numbers of the working copy.
    a->edTa->SetValueFixed(A.Ta, 2);
    a->edHum->SetValueFixed(A.rF, 2);
    a->stOCerf->setText(Picture("####0", A._SOTRmax));
    a->stQLerf->setText(Picture("####0", A._QLmax));
}

void TA131Dlg::RefreshPage25()
{
    TAerationPages* a = Aeration;
    const TAData& A = DlgData.A;
    UpdateBlowerButtons();

    AerationNotes notes;
    const QString stop = CalcDialogWorkingCopyWithAeration(&notes);
    Staging staging;
    if (stop.isEmpty()) {
        try {
            staging = ComputeStaging(A, dG);
        } catch (const ArithmeticError& e) {
            // The chart only draws the results: it is left empty, the results stand.
            staging = {};
            notes.push_back({AerationNote::Kind::NoTransferCurve, -1, 0,
                             tr("Die Stufung kann nicht gezeichnet werden: %1")
                                 .arg(arithmeticFaultText(e.kind()))
                                 .toStdString()});
        }
    }

    // The list of the selected blowers; a flow that is not calculated (a
    // calculation that stopped, a blower the catalogue lacks) shows "-".
    const int current = dG.recNo();
    a->DBGrid2->setRowCount(dG.recordCount());
    const int fMaker = dG.fieldIndex("Hersteller"), fType = dG.fieldIndex("Typ"), fQLV = dG.fieldIndex("QLV");
    for (int row = 0; row < dG.recordCount(); ++row) {
        const double flow = dG.isNullAt(row, fQLV) ? std::nan("") : dG.floatAt(row, fQLV);
        const QString cells[3] = {QString::fromStdString(dG.textAt(row, fMaker)),
                                  QString::fromStdString(dG.textAt(row, fType)),
                                  Picture("#0.0", flow)};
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

    // Overview.  The required values are shown again as this refresh
    // computed them, so all rows of the overview belong together.  A value
    // that is not calculated shows "-"; a difference of such a value is no
    // check: it keeps the text colour.
    const auto difference = [&](QLabel* l, double available, double required) {
        const double diff = available - required;
        l->setText(Picture("####0", diff));
        // No check: the colour of the other results.
        if (!std::isfinite(diff)) l->setPalette(QPalette());
        else SetFontColor(l, available < required ? QColor(Qt::red) : QColor(Qt::darkGreen));
    };
    a->stOCerf->setText(Picture("####0", A._SOTRmax));
    a->stQLerf->setText(Picture("####0", A._QLmax));
    a->stOCvorh->setText(Picture("####0", A.SOTRmax));
    a->stQLvorh->setText(Picture("####0", A.QL));
    difference(a->stOCDiff, A.SOTRmax, A._SOTRmax);
    difference(a->stQLDiff, A.QL, A._QLmax);
    a->st_PKges->setText(Picture("###0.0", A.Pk));
    a->st_dPmax->setText(Picture("####0", A.dPmax));
    a->stOCmin->setText(Picture("###0.0", A.SOTRmin));
    // The air flow the transfer beside it belongs to (not QLmin, the air
    // flow of the minimum demand).
    a->stQLmin->setText(Picture("####0", MinimumLoadingAirFlow(A)));

    // Staging chart: every blower a band of its own air flow, stacked on
    // the earlier ones, from the transfer at which it is needed.
    QChart* chart = a->Chart2->chart();
    chart->removeAllSeries();
    // Without a maximum demand the bands have no right end: the chart shows
    // none rather than empty legend entries.
    const std::size_t bandCount = IsCalculated(A._SOTRmax) ? staging.bands.size() : 0;
    for (std::size_t j = 0; j < bandCount; ++j) {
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
    FitStagingLegend(a->Chart2);

    // Topic messages after the notes of the calculation, which name the
    // load cases whose required transfer is missing first.
    const bool topics = ShowPageTopicMessages();
    QStringList lines = NoteLines(notes, stop, AerationCaseStops(DlgData, WorkingCopyRuns));
    if (topics) lines += MsgQL->Lines();
    MsgQL->SetHTMLText(lines.join(QLatin1Char('\n')));
    MsgBoxQL->setVisible(!lines.isEmpty());
    MsgQL->setVisible(!lines.isEmpty());
}

}  // namespace velmora
