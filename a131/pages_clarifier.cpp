// Pages 3-5 of the design dialog: the secondary clarifier (return sludge and
// solids, basin geometry, inlet structure).  Every refresher first runs the
// clarifier calculation on the working copy.

#include "a131/design_dialog.h"

#include "a131/depth_diagram.h"
#include "a131/input_rows.h"
#include "a131/page_build.h"
#include "a131/page_look.h"
#include "core/clarifier.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/value_label.h"
#include "shell/var_frame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// TR only marks a string for translation in the TA131Dlg context. The tables therefore hold the
// German source text, and the code translates it at use with TA131Dlg::tr.
#define TR(s) QT_TRANSLATE_NOOP("velmora::TA131Dlg", s)

// nNum and eNum bind a number row to a member of the record's N and E parts.
template <auto M>
constexpr NumField nNum = recNum<&TData::N, M>;
template <auto M>
constexpr NumField eNum = recNum<&TData::E, M>;

// The cubic-metre unit of the program's texts.
const char* const kM3 = "m<font face=\"Small Fonts\" style=\"font-size:6pt\"><sup>3</sup></font>";

// --- Page 3 --------------------------------------------------------------------------

const char* const kScrapers[] = {TR("Saugräumer"), TR("Schildräumer"), TR("Bandräumer")};

// Number of scrapers offered for a tank type (round 2, funnel none, rectangular 3).
int scraperCount(int tankType) { return tankType == 1 ? 2 : tankType == 3 ? 3 : 0; }

// The combo is found by its object name on every call, because bindCombo creates it and no field
// holds it.
QComboBox* scraperCombo(TA131Dlg& dlg) { return controlNamed<QComboBox>(&dlg, QStringLiteral("cbxRT")); }

void fillScrapers(QComboBox* combo, int tankType)
{
    // Signals are blocked so that clearing and refilling the list do not reach the scraper row's
    // handler. A funnel, or any type other than 1 or 3, leaves the list empty.
    const QSignalBlocker block(combo);
    combo->clear();
    for (int i = 0; i < scraperCount(tankType); ++i) combo->addItem(TA131Dlg::tr(kScrapers[i]));
}

// The items map to NT 1..3: round, funnel, rectangular. index reads the low two bits of NT minus
// one, so NT 0 gives -1 and nothing is selected.
const ComboRow kTankType = {
    .name = "cbxNT",
    .items = TR("Rundbecken\nTrichterbecken\nRechteckbecken"),
    .caption = TR("Beckentyp"),
    .index = [](const TA131Dlg& dlg) { return (dlg.DlgData.N.NT & 3) - 1; },
    .changed =
        [](TA131Dlg& dlg, QComboBox*, int item) {
            TData& d = dlg.DlgData;
            // Item 0 stores NT 1.
            d.N.NT = static_cast<std::uint8_t>(item + 1);
            // Depth and inlet depth are results of the funnel-shaped basin
            // and inputs of the others: one the funnel could not calculate
            // becomes an empty input (0), never a non-number.
            if (d.N.NT != 2) {
                if (std::isnan(d.N.HNB)) d.N.HNB = 0;
                if (std::isnan(d.N.HEinl)) d.N.HEinl = 0;
            }
            // The scraper list is rebuilt for the new type before the stored RT is judged against
            // it.
            QComboBox* rt = scraperCombo(dlg);
            fillScrapers(rt, d.N.NT);
            // The funnel has no scraper, so RT becomes 0 and kFlow 1.0; the other types get kFlow
            // 0.
            if (d.N.NT == 2) {
                d.R.RT = 0;
                d.N.kFlow = 1.0;
            } else {
                d.N.kFlow = 0;
            }
            // The stored scraper stays where the new list offers it.
            const int n = rt->count();
            // RT 3 on a round tank, which offers 2 scrapers, is out of range and falls back to the
            // first scraper. On a rectangular tank, which offers 3, it stays at index 2. An empty
            // list gives -1.
            int sel = (d.R.RT >= 1 && d.R.RT <= n) ? d.R.RT - 1 : (n > 0 ? 0 : -1);
            {
                const QSignalBlocker block(rt);
                rt->setCurrentIndex(sel);
            }
            // The index was set with signals blocked and is handed to comboChosen here, so the
            // scraper row's handler stores RT from the new index and then runs its follow-up.
            comboChosen(dlg, *comboRowOf(rt), rt, rt->currentIndex());
        },
    .then = Then::Nothing,
};

// The row has no fixed items, because fillScrapers fills the list by tank type. index reads the
// combo's own selection rather than RT.
const ComboRow kScraperType = {
    .name = "cbxRT",
    .items = nullptr,
    .caption = TR("Räumertyp"),
    .index = [](const TA131Dlg& dlg) {
        // Gives -1 while the combo does not exist yet.
        const auto* rt = controlNamed<QComboBox>(&dlg, QStringLiteral("cbxRT"));
        return rt ? rt->currentIndex() : -1;
    },
    .changed = [](TA131Dlg& dlg, QComboBox*, int item) { dlg.DlgData.R.RT = static_cast<std::uint8_t>(item >= 0 ? item + 1 : 0); },
    .then = Then::EnablePages,
};

constexpr auto kGE = recInt<&TData::F, &TFData::GE>;

// Both radio buttons share the GU mask: the first stands for the bit clear, the second for the bit
// set.
const ButtonRow kInfluence[] = {
    {.name = "rbGG", .field = kGE, .mask = GEBits::GU, .value = 0, .radio = true, .caption = TR("&günstig")},
    {.name = "rbGU", .field = kGE, .mask = GEBits::GU, .value = GEBits::GU, .radio = true, .caption = TR("&ungünstig")},
};

const NumRow kInflowRows[] = {
    // The clarifier inflow (the same handler serves the load-case inputs).
    {.name = "VarQZN", .field = nNum<&TNData::QNB>, .help = 1922, .kind = NumKind::Frame2,
     .caption = TR("Zuflussmenge Q<SUB>NB</SUB>"), .unit = "m<SUP>3</SUP>/h"},
};
// The thickening time carries a guide range of 1.5-2.5 h, shown with one decimal.
const NumRow kThickeningRows[] = {
    {.name = "VarISV", .field = nNum<&TNData::ISV>, .help = 1811, .kind = NumKind::Frame3,
     .caption = TR("Schlammindex I<SUB>SV</SUB>"), .unit = "l/kg"},
    {.name = "VarTE", .field = nNum<&TNData::tE>,
     .guide = {.min = 0, .lo = 1.5, .hi = 2.5, .max = 0, .decimals = 1, .hint = TR("Richtwert: 2,0 h")}, .help = 1812,
     .kind = NumKind::Frame3, .caption = TR("Eindickzeit t<SUB>E</SUB>"), .unit = "h"},
};
// VarTSZN edits TSAB of load case 0 and not a field of N.
const NumRow kReturnRows[] = {
    {.name = "VarRV", .field = nNum<&TNData::RV>, .help = 1821, .kind = NumKind::Frame3,
     .caption = TR("Rücklaufverhältnis RV")},
    {.name = "VarR2B", .field = nNum<&TNData::R2B>, .help = 1822, .kind = NumKind::Frame3,
     .caption = TR("Verhältnis TS<SUB>RS</SUB>/TS<SUB>BS</SUB>")},
    {.name = "VarTSZN", .field = caseNum<&TLData::TSAB, 0>, .help = 1832, .kind = NumKind::Frame3,
     .caption = TR("Schlammtrockensubstanz TS<SUB>AB</SUB>"), .unit = "kg/m<SUP>3</SUP>"},
};

// Guide range of the return/bottom sludge ratio by scraper type.
struct R2BGuide {
    const char* hint;
    double lo, hi;
};
// The table is indexed by R.RT: 0 for no scraper (funnel), then the scrapers in kScrapers order.
// Only RT 1 has a numeric range, 0.5-0.7; the others give 0..0 and show just their hint.
const R2BGuide kR2BGuides[] = {
    {TR("Richtwert: 1"), 0, 0},
    {TR("Richtwert: 0,5 - 0,7"), 0.5, 0.7},
    {TR("Richtwert: 0,7"), 0, 0},
    {TR("Richtwert: 0,7"), 0, 0},
};

// Guide range of the sludge volume index: [stabilisation][unfavourable].
struct ISVGuide {
    const char* hint;
    double lo, hi;
};
// The first index is stabilisation and the second is unfavourable influence. Stabilisation with
// unfavourable influence, for example, gives 100..150 l/kg.
const ISVGuide kISVGuides[2][2] = {
    {{TR("Richtwert: 100..150 l/kg"), 100, 150}, {TR("Richtwert: 120..180 l/kg"), 120, 180}},
    {{TR("Richtwert: 75..120 l/kg"), 75, 120}, {TR("Richtwert: 100..150 l/kg"), 100, 150}},
};

// --- Page 4 --------------------------------------------------------------------------

const NumRow kRoundRows[] = {
    {.name = "VarDNB", .field = nNum<&TNData::dNB>, .help = 1912, .kind = NumKind::Frame3,
     .caption = TR("Beckendurchmesser d<SUB>NB</SUB>"), .unit = "m"},
    {.name = "VarHGESrund", .field = nNum<&TNData::HNB>, .kind = NumKind::Frame3,
     .caption = TR("Beckentiefe auf 2/3 des<br>Fliesswegs h<SUB>ges</SUB>"), .unit = "m"},
    {.name = "VarDEB", .field = nNum<&TNData::dEB>, .help = 1912, .kind = NumKind::Frame3,
     .caption = TR("Durchmesser des<br>Einlaufbauwerks d<SUB>EB</SUB>"), .unit = "m"},
};
// The funnel's slope has a lower guide of 1.6 and no upper bound. Its depth and inlet depth are
// not inputs here, because the calculation gives them.
const NumRow kFunnelRows[] = {
    {.name = "VarDNBtr", .field = nNum<&TNData::dNB>, .help = 1922, .kind = NumKind::Frame2,
     .caption = TR("Beckendurchmesser d<SUB>NB</SUB>"), .unit = "m"},
    {.name = "VarDEBtr", .field = nNum<&TNData::dEB>, .help = 1923, .kind = NumKind::Frame2,
     .caption = TR("Durchm. des Mittelbauwerks d<SUB>MB</SUB>"), .unit = "m"},
    {.name = "VarHV", .field = nNum<&TNData::hvNB>, .help = 1924, .kind = NumKind::Frame2,
     .caption = TR("Vertikale Wandhöhe u. WSP. h<SUB>v</SUB>"), .unit = "m"},
    {.name = "VarXtrichter", .field = nNum<&TNData::xNB>,
     .guide = {.min = 0, .lo = 1.6, .hi = kNoUpperLimit, .max = 0, .decimals = 1, .hint = TR("Richtwert: 1,7")}, .help = 1925,
     .kind = NumKind::Frame3, .caption = TR("Trichterneigung x")},
    {.name = "VarDS", .field = nNum<&TNData::dSNB>, .guide = {.lo = 0.5, .hi = 1, .hint = TR("Richtwert: 0,5 - 1 m")}, .help = 1926,
     .kind = NumKind::Frame3, .caption = TR("Durchmesser an der Sohle d<SUB>S</SUB>"), .unit = "m"},
};
const NumRow kRectRows[] = {
    {.name = "VarHGESrect", .field = nNum<&TNData::HNB>, .help = 1934, .kind = NumKind::Frame3,
     .caption = TR("Beckentiefe h<SUB>ges</SUB>"), .unit = "m"},
    {.name = "VarLNB", .field = nNum<&TNData::lNB>, .help = 1933, .kind = NumKind::Frame3,
     .caption = TR("Beckenlänge l<SUB>NB</SUB>"), .unit = "m"},
    {.name = "VarBNB", .field = nNum<&TNData::bNB>, .help = 1932, .kind = NumKind::Frame2,
     .caption = TR("Beckenbreite<br>an der Einlaufseite"), .unit = "m"},
};

// One sheet of the geometry page per tank type.
struct SheetDef {
    // Sheets are in NT order, so NT - 1 indexes kSheets, the stack's sheet and page 4's message
    // panel alike.
    const char* sheet;     // tab sheet
    const char* heading;   // section heading
    const char* count;     // spin edit of the number of basins
    int countHelp;
    // The sheet's number rows, which are placed three to a grid row after the count cell.
    std::span<const NumRow> rows;
    TDepthDiagram::Shape shape;
    // A zone with a null value, as in the unused entries of the round and rectangular sheets, is
    // skipped when the diagram is built.
    struct Zone {
        const char* caption;
        const char* value;
        int help;
    } zones[5];
};

// The round and rectangular sheets define three zones each. The funnel adds its total depth and
// inlet depth as two more, all with help context 0, which means none.
const SheetDef kSheets[] = {
    {"tsRundB", TR(" Rundbecken"), "edARund", 1911, kRoundRows, TDepthDiagram::Round,
     {{TR("Klarwasserzone (h1)"), "stH1Rund", 1901},
      {TR("Übergangs- und<br>Pufferzone (h23)"), "stH23Rund", 1903},
      {TR("Eindick- u. Räumzone (h4)"), "stH4Rund", 1904}}},
    {"tsTrichtB", TR(" Trichterbecken"), "edATricht", 1921, kFunnelRows, TDepthDiagram::Funnel,
     {{TR("Klarw.zone (h1)"), "stH1Trichter", 0},
      {TR("Übergangs- und<br>Pufferzone (h23)"), "stH23Trichter", 0},
      {TR("Eindickzone (h4)"), "stH4Trichter", 0},
      {TR("Gesamt-Tiefe (h<SUB>ges</SUB>) m"), "stHgesTr", 0},
      {TR("Einlauf-Tiefe (h<SUB>e</SUB>) m"), "stHeinlTr", 0}}},
    {"tsRectB", TR(" Rechteckbecken"), "edARect", 1931, kRectRows, TDepthDiagram::Rectangular,
     {{TR("Klarwasserzone (h1)"), "stH1Rect", 1901},
      {TR("Übergangs- und<br>Pufferzone (h23)"), "stH23Rect", 1902},
      {TR("Eindick- u. Räumzone (h4)"), "stH4Rect", 1904}}},
};

// --- Page 5 --------------------------------------------------------------------------

const NumRow kInletRows[] = {
    {.name = "VarTAEB", .field = eNum<&TEData::taEB>, .guide = {.min = 60, .max = kNoUpperLimit, .hint = TR("Minimum: 60 s")}, .help = 2111,
     .kind = NumKind::Frame3, .caption = TR("Aufenthaltszeit tA"), .unit = TR("Sek.")},
    {.name = "VarHSNB", .field = eNum<&TEData::hsEB>, .guide = {.lo = 0.3, .hi = 0.6, .hint = TR("Richtwert: 0,3 - 0,6 m")}, .help = 2122,
     .kind = NumKind::Frame3, .caption = TR("Höhe des Einlaufschlitzes h"), .unit = "m"},
    {.name = "VarHENB", .field = nNum<&TNData::HEinl>, .kind = NumKind::Frame3, .caption = TR("Tiefe des Einlaufs hE"),
     .unit = "m"},
    {.name = "VarTNB", .field = eNum<&TEData::TEB>, .kind = NumKind::Frame2, .caption = TR("Wassertemperatur"),
     .unit = TR("Grad C")},
    {.name = "VarAZD", .field = eNum<&TEData::Azd>, .kind = NumKind::Frame2,
     .caption = TR("Querschnittsfläche des<br>Zulaufdükers A<sub>ZD</sub>"), .unit = "m<sup>2</sup>"},
    {.name = "VarLSNB", .field = nNum<&TNData::lSEB>, .kind = NumKind::Frame2,
     .caption = TR("Nutzbare Länge des<br>Einlaufschlitzes"), .unit = "%"},
};

// One result line of page 5 names its label, value label and unit label; a null unit leaves the
// unit label empty.
struct ResultDef {
    const char* label;
    const char* labelText;  // null: set by the refresher
    const char* value;
    const char* unit;
};
// lb_LDE has no fixed text, because RefreshPage05 names it as either a diameter or a length by
// tank type.
const ResultDef kInletResults[] = {
    {"lb_VE", TR("Volumen des Einlaufbauwerks"), "st_VEB", "m<sup>3</sup>"},
    {"lb_LDE", nullptr, "st_DEB", "m"},
    {"lb_PE", TR("In das Einlaufbauwerk eingetragene Leistung P<sub>E</sub>"), "st_PEB", "Nm/s"},
    {"lb_G", TR("Turbulente Scherbeanspruchung (G-Wert)"), "st_GEB", "1/s"},
    {"lb_FrD", TR("Densimetrische Froude-Zahl Fr<sub>D</sub>"), "st_Frd", nullptr},
};

// --- Shared ----------------------------------------------------------------------------

TGroupPanel* addPanel(QBoxLayout* body, QWidget* parent, const QString& caption, const char* name)
{
    auto* panel = new TGroupPanel(caption, parent);
    panel->setObjectName(QString::fromLatin1(name));
    body->addWidget(panel);
    return panel;
}

// The grid is installed on the panel's Body, which owns it.
QGridLayout* gridOf(TGroupPanel* panel)
{
    auto* grid = new QGridLayout(panel->Body);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    return grid;
}

// A name that is not found, or that is not a QLabel, is skipped without notice.
void setText(TA131Dlg& dlg, const char* name, const QString& text)
{
    if (auto* l = controlNamed<QLabel>(&dlg, QString::fromLatin1(name))) l->setText(text);
}

TVarFrame3* frame3(TA131Dlg& dlg, const char* name) { return controlNamed<TVarFrame3>(&dlg, QString::fromLatin1(name)); }

// SetLimits with a hint "Erforderlich:" and the required value as the
// minimum, which colours the edit below it.
void required(TA131Dlg& dlg, const char* name, double value, int width, int limitDecimals = 2)
{
    // The required value goes into SetLimits as the minimum, so an entry below it is coloured.
    // width sets the field width of the number in the hint, and limitDecimals sets the decimals of
    // the limit.
    if (TVarFrame3* f = frame3(dlg, name))
        f->SetLimits(TA131Dlg::tr("Erforderlich:") + fixedText(value, width, 2) + QStringLiteral(" m"), value, 0, 0,
                     kNoUpperLimit, limitDecimals);
}

// The guide range of the return/bottom sludge ratio follows the scraper type.
void showR2BGuide(TA131Dlg& dlg)
{
    // An RT of 4 or more lies outside the table and leaves the guide that was last shown.
    if (dlg.DlgData.R.RT < std::size(kR2BGuides)) {
        const R2BGuide& g = kR2BGuides[dlg.DlgData.R.RT];
        frame3(dlg, "VarR2B")->SetLimits(TA131Dlg::tr(g.hint), 0, g.lo, g.hi, 0, 2);
    }
}

// A result of the basin's geometry as the page shows it: not calculated when
// the geometry gives no surface or no funnel (the record keeps the number
// the formulas give).
double geometryValue(const TData& d, double v)
{
    // NaN is what the page shows as not calculated. The record keeps the value the formulas gave.
    return ClarifierGeometryFaultOf(d) == ClarifierGeometryFault::None ? v : std::numeric_limits<double>::quiet_NaN();
}

// The guide depth of the inlet: for a round tank (dNB/3 - dEB/2)/15 + HNB - 1.5,
// else HNB - H4.
double inletGuideDepth(const TData& d)
{
    // For a round tank with dNB 30, dEB 4 and HNB 4: (10 - 2)/15 + 4 - 1.5 = 3.03 m. This case
    // does not pass through geometryValue, while the others show NaN when the geometry has a
    // fault.
    if (d.N.NT == 1) return (d.N.dNB / 3 - d.N.dEB / 2) / 15 + d.N.HNB - 1.5;
    return geometryValue(d, d.N.HNB - d.N.H4);
}

}  // namespace

// --- Page 3 --------------------------------------------------------------------------

void TA131Dlg::CreatePage03()
{
    // The page is three panels stacked top to bottom: general, thickening and return sludge, with
    // a stretch under them.
    auto* body = new QVBoxLayout(PageBody(3));
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);

    TGroupPanel* general = addPanel(body, PageBody(3), tr(" Allgemeine Vorgaben"), "pnlAllgemein");
    QGridLayout* g = gridOf(general);
    int col = 0;
    // Tank type and scraper type fill columns 0 and 1, each with its caption above, and the inflow
    // fills column 2. The column after them stretches so the inputs stay on the left.
    for (const ComboRow* row : {&kTankType, &kScraperType}) {
        QComboBox* combo = bindCombo(*this, *row, general->Body);
        combo->setMinimumWidth(160);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(captionFor(combo, tr(row->caption), general->Body));
        cell->addWidget(combo);
        cell->addStretch(1);
        g->addLayout(cell, 0, col++);
    }
    g->addWidget(bindNumber(*this, kInflowRows[0], general->Body), 0, col++);
    g->setColumnStretch(col, 1);

    TGroupPanel* thick = addPanel(body, PageBody(3), tr(" Schlammeindickung"), "pnlEindickung");
    QGridLayout* t = gridOf(thick);
    auto* influence = new QVBoxLayout;
    influence->setSpacing(2);
    auto* lbGE = new QLabel(tr("Gewerblicher Einfluss"), thick->Body);
    lbGE->setObjectName(QStringLiteral("lbGE"));
    influence->addWidget(lbGE);
    for (const ButtonRow& row : kInfluence) influence->addWidget(bindButton(*this, row, thick->Body));
    influence->addStretch(1);
    t->addLayout(influence, 0, 0);
    col = 1;
    // The thickening numbers follow the influence buttons in columns 1 and 2.
    for (const NumRow& row : kThickeningRows) t->addWidget(bindNumber(*this, row, thick->Body), 0, col++);
    t->setColumnStretch(col, 1);

    TGroupPanel* ret = addPanel(body, PageBody(3), tr(" Rücklaufschlamm"), "pnlRuecklauf");
    QGridLayout* r = gridOf(ret);
    col = 0;
    for (const NumRow& row : kReturnRows) r->addWidget(bindNumber(*this, row, ret->Body), 0, col++);
    r->setColumnStretch(col, 1);
    body->addStretch(1);
}

void TA131Dlg::LoadPage03()
{
    // Page 3 replaces the panel that LoadPage chose with the RSTS panel, and it always works on
    // load case 0.
    ActiveMsgBox = MsgBoxRSTS;
    ActiveMsg = MsgRSTS;
    AIndex = 0;
    // The scraper combo is visible only for round (1) and rectangular (3) tanks.
    showControl(this, QStringLiteral("cbxRT"), DlgData.N.NT == 1 || DlgData.N.NT == 3);
    // Tank type, influence (a changed radio button stores its bit back), the frames.
    loadInputs(*this, PageBody(3));
    // The R2B guide depends on RT, so it is set after the inputs are loaded.
    showR2BGuide(*this);
}

void TA131Dlg::RefreshPage03()
{
    // The clarifier calculation on load case 0 runs first, because the limits below read its
    // results _RV and _TSZN.
    CalcSecondaryClarifier(DlgData, 0);
    const TData& d = DlgData;
    if (auto* nt = controlNamed<QComboBox>(this, QStringLiteral("cbxNT"))) {
        // The tank combo is resynchronised from NT with signals blocked, so that setting it does
        // not rerun the tank-type handler and change RT or kFlow.
        const QSignalBlocker block(nt);
        nt->setCurrentIndex((d.N.NT & 3) - 1);
    }
    QComboBox* rt = scraperCombo(*this);
    // The combo is hidden first and shown again only for types 1 and 3, whose list is rebuilt.
    showControl(this, QStringLiteral("cbxRT"), false);
    if (d.N.NT == 1 || d.N.NT == 3) {
        showControl(this, QStringLiteral("cbxRT"), true);
        fillScrapers(rt, d.N.NT);
        const QSignalBlocker block(rt);
        // RT 0 clears the selection. RT 3 on a round tank (2 items) gives min(1, 2) = 1, the last
        // scraper.
        rt->setCurrentIndex(d.R.RT == 0 ? -1 : std::min(rt->count() - 1, (d.R.RT & 3) - 1));
    }
    // The guides follow the inputs: a new scraper shows its range at once.
    showR2BGuide(*this);
    // Stabilisation counts as set when the low three bits of RZ are at least 4; it chooses the
    // first index of kISVGuides.
    const bool stabilisation = (d.F.RZ & 0x07) >= 4;
    const bool unfavourable = d.F.GE != 0;
    const ISVGuide& g = kISVGuides[stabilisation][unfavourable];
    frame3(*this, "VarISV")->SetLimits(tr(g.hint), 0, g.lo, g.hi, 0, 0);
    // RV and TSZN get the results just calculated as their maximum, so an entry above it is
    // coloured.
    frame3(*this, "VarRV")->SetLimits(tr("Höchstwert:") + fixedText(d.N._RV, 4, 2), 0, 0, 0, d.N._RV, 2);
    frame3(*this, "VarTSZN")
        ->SetLimits(tr("Höchstwert:") + QLatin1Char(' ') + fixedText(d.N._TSZN, 6, 2) + QStringLiteral(" kg/") +
                        QString::fromLatin1(kM3),
                    0, 0, 0, d.N._TSZN, 2);
    // The page's own topic keys then decide whether the RSTS panel shows.
    ShowPageTopicMessages();
}

// --- Page 4 --------------------------------------------------------------------------

void TA131Dlg::CreatePage04()
{
    auto* body = new QVBoxLayout(PageBody(4));
    body->setContentsMargins(0, 0, 0, 0);
    // The stacked widget holds one sheet per tank type in NT order; LoadPage04 chooses the current
    // one.
    auto* stack = new QStackedWidget(PageBody(4));
    stack->setObjectName(QStringLiteral("pcNBGeometrie"));
    body->addWidget(stack, 1);

    for (int i = 0; i < 3; ++i) {
        const SheetDef& def = kSheets[i];
        auto* sheet = new QWidget(stack);
        sheet->setObjectName(QString::fromLatin1(def.sheet));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        // The panel is created with an empty name and renamed after its sheet, so each of the
        // three panels is unique.
        TGroupPanel* panel = addPanel(v, sheet, tr(def.heading), "");
        panel->setObjectName(QStringLiteral("pnl") + QString::fromLatin1(def.sheet));
        QGridLayout* g = gridOf(panel);

        auto* count = new QSpinBox(panel->Body);
        count->setObjectName(QString::fromLatin1(def.count));
        count->setRange(1, 99);
        count->setMinimumWidth(70);
        setHelpContext(count, def.countHelp);
        auto* countCell = new QVBoxLayout;
        countCell->setSpacing(2);
        countCell->addWidget(captionFor(count, tr("Anzahl Becken a"), panel->Body));
        countCell->addWidget(count, 0, Qt::AlignLeft);
        countCell->addStretch(1);
        g->addLayout(countCell, 0, 0);
        // A changed number, also from the loader, is stored at once.
        connect(count, &QSpinBox::valueChanged, this, [this](int value) {
            DlgData.N.a = value;
            InputChanged();
        });
        int cell = 1;
        for (const NumRow& row : def.rows) {
            QWidget* w = bindNumber(*this, row, panel->Body);
            // Number rows continue after the count cell: cell 1 goes to row 0, column 1, and cell
            // 3 starts row 1.
            g->addWidget(w, cell / 3, cell % 3);
            ++cell;
        }
        g->setColumnStretch(3, 1);

        // The sheet's message panel carries the depth diagram (the funnel's stands on the sheet).
        QScrollArea* box = FPageBoxes[4][i];
        box->hide();
        // The funnel's panel holds only messages and keeps 84. The other two also carry a depth
        // diagram and get 240, which BuildPages later takes as the least height they grow from.
        box->setFixedHeight(i == 1 ? 84 : 240);
        auto* diagram = new TDepthDiagram(def.shape);
        diagram->setObjectName(QStringLiteral("imgTiefe") + QString::number(i));
        for (const SheetDef::Zone& z : def.zones)
            if (z.value) diagram->AddZone(tr(z.caption), QString::fromLatin1(z.value), z.help);
        // The funnel's diagram stands on the sheet itself. The others go to the top of their
        // panel's inner layout, above the message label.
        if (i == 1) {
            diagram->setParent(sheet);
            v->addWidget(diagram);
        } else {
            static_cast<QVBoxLayout*>(box->widget()->layout())->insertWidget(0, diagram);
        }
        // Adding the panel to this layout moves it from the page into the sheet under the inputs.
        // BuildPages therefore sees that its parent is not the page and, for page 4, grows it
        // within the sheet.
        v->addWidget(box);
        v->addStretch(1);
        // The panel is shown once it is placed; the stack then decides which sheet is visible.
        box->show();
        stack->addWidget(sheet);
    }
}

void TA131Dlg::LoadPage04()
{
    AIndex = 0;
    const int type = DlgData.N.NT;
    // A type outside 1..3 leaves the panel chosen by LoadPage and the current sheet as they were.
    if (type < 1 || type > 3) return;
    // The panel of the sheet being shown becomes the current one, so messages go to the visible
    // sheet.
    ActiveMsgBox = FPageBoxes[4][type - 1];
    ActiveMsg = FPageLabels[4][type - 1];
    auto* stack = controlNamed<QStackedWidget>(this, QStringLiteral("pcNBGeometrie"));
    QWidget* sheet = stack->widget(type - 1);
    stack->setCurrentWidget(sheet);
    // The number of basins rounded (the spin edit stores a changed number back).
    const double a = DlgData.N.a;
    controlNamed<QSpinBox>(sheet, QString::fromLatin1(kSheets[type - 1].count))
        ->setValue(std::isfinite(a) ? static_cast<int>(std::clamp(std::round(a), 0.0, 100.0)) : 0);
    // Only the current sheet's inputs are loaded; the other two sheets keep what they last showed.
    loadInputs(*this, sheet);
}

void TA131Dlg::RefreshPage04()
{
    CalcSecondaryClarifier(DlgData, 0);
    const TData& d = DlgData;
    // A basin without surface or funnel has no zone depths (and a funnel no
    // depth or inlet depth): "-", and the message panel names why.
    const auto depth = [&](double v) { return geometryValue(d, v); };
    // Every zone depth goes through geometryValue, so a geometry fault shows all three as not
    // calculated.
    const auto zones = [&](const char* h1, const char* h23, const char* h4) {
        setText(*this, h1, fixedText(depth(d.N.H1), 4, 2) + QStringLiteral(" m"));
        setText(*this, h23, fixedText(depth(d.N.H23), 4, 2) + QStringLiteral(" m"));
        setText(*this, h4, fixedText(depth(d.N.H4), 4, 2) + QStringLiteral(" m"));
    };
    switch (d.N.NT) {
    case 1: {
        TVarFrame3* deb = frame3(*this, "VarDEB");
        // The hint of the inlet diameter is shown only when the calculation gave a required
        // diameter above 0.
        deb->FHinweis->setVisible(d.E._dEB > 0);
        // The calculated required diameters and depth become minimums of the round tank's inputs.
        required(*this, "VarDEB", d.E._dEB, 6, 2);
        required(*this, "VarDNB", d.N._dNB, 6, 2);
        required(*this, "VarHGESrund", d.N._HNB, 5, 2);
        zones("stH1Rund", "stH23Rund", "stH4Rund");
        // On the round and rectangular sheets the panel stays shown for its diagram; only the
        // label follows whether there are messages.
        if (ActiveMsgBox) ActiveMsgBox->setVisible(true);
        if (ActiveMsg) ActiveMsg->setVisible(ShowTopicMessages(QStringLiteral("NB;ANB;HNB")));
        break;
    }
    case 2:
        zones("stH1Trichter", "stH23Trichter", "stH4Trichter");
        // The funnel's total depth and inlet depth are shown without a unit, because their zone
        // captions carry it.
        setText(*this, "stHgesTr", fixedText(depth(d.N.HNB), 4, 2));
        setText(*this, "stHeinlTr", fixedText(depth(d.N.HEinl), 4, 2));
        // The funnel's box holds messages only: it shows with them.
        if (ActiveMsgBox) ActiveMsgBox->setVisible(ShowTopicMessages(QStringLiteral("NB;HNB")));
        break;
    case 3:
        // The rectangular tank's required length uses one decimal in its hint and its limit.
        required(*this, "VarLNB", d.N._lNB, 4, 1);
        required(*this, "VarHGESrect", d.N._HNB, 4, 2);
        zones("stH1Rect", "stH23Rect", "stH4Rect");
        if (ActiveMsgBox) ActiveMsgBox->setVisible(true);
        if (ActiveMsg) ActiveMsg->setVisible(ShowTopicMessages(QStringLiteral("NB;ANB;HNB")));
        break;
    // An NT outside 1..3 updates nothing on the page.
    default:
        break;
    }
}

// --- Page 5 --------------------------------------------------------------------------

void TA131Dlg::CreatePage05()
{
    auto* body = new QVBoxLayout(PageBody(5));
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    // The stack holds a single sheet, so the inlet inputs are the same for every tank type.
    auto* stack = new QStackedWidget(PageBody(5));
    stack->setObjectName(QStringLiteral("pcEinlauf"));
    auto* sheet = new QWidget(stack);
    sheet->setObjectName(QStringLiteral("tsEBrund"));
    auto* v = new QVBoxLayout(sheet);
    v->setContentsMargins(0, 0, 0, 0);
    TGroupPanel* panel = addPanel(v, sheet, tr(" Vorgaben"), "pnlVorgaben");
    QGridLayout* g = gridOf(panel);
    int cell = 0;
    // Six inputs in two grid rows of three.
    for (const NumRow& row : kInletRows) {
        QWidget* w = bindNumber(*this, row, panel->Body);
        g->addWidget(w, cell / 3, cell % 3);
        ++cell;
    }
    g->setColumnStretch(3, 1);
    controlNamed(this, QStringLiteral("VarLSNB"))
        ->setToolTip(tr("Nutzbare Gesamt-Länge bzw. Breite nach Abzug von Stützen bzw. Stegen"));
    stack->addWidget(sheet);
    body->addWidget(stack);
    body->addStretch(1);

    // The result rows stand in the message panel above its messages.
    auto* results = new QWidget;
    results->setObjectName(QStringLiteral("pnlErgebnis"));
    auto* rg = new QGridLayout(results);
    rg->setContentsMargins(0, 0, 0, 4);
    rg->setHorizontalSpacing(12);
    rg->setVerticalSpacing(3);
    auto* heading = new QLabel(tr("  Ergebnis:"), results);
    heading->setObjectName(QStringLiteral("lbErgebnis"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    rg->addWidget(heading, 0, 0, 1, 3);
    int line = 1;
    for (const ResultDef& r : kInletResults) {
        auto* label = new THtmlLabel(results);
        label->setObjectName(QString::fromLatin1(r.label));
        // lb_LDE stays empty until the refresher names it.
        if (r.labelText) label->SetHTMLText(tr(r.labelText));
        auto* value = new TValueLabel(QString(), results);
        value->setObjectName(QString::fromLatin1(r.value));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(70);
        auto* unit = new THtmlLabel(results);
        unit->setObjectName(QStringLiteral("unit") + QString::fromLatin1(r.value));
        if (r.unit) unit->SetHTMLText(QString::fromLatin1(r.unit));
        rg->addWidget(label, line, 0);
        rg->addWidget(value, line, 1);
        rg->addWidget(unit, line, 2);
        ++line;
    }
    rg->setColumnStretch(3, 1);
    // The results stand above the message label inside page 5's panel. This is why that panel
    // stays shown and only its label comes and goes.
    static_cast<QVBoxLayout*>(MsgBoxEinlauf->widget()->layout())->insertWidget(0, results);
    // A fixed 200 makes 200 also the minimum height, which BuildPages takes as the least height
    // this panel grows from.
    MsgBoxEinlauf->setFixedHeight(200);
}

void TA131Dlg::LoadPage05()
{
    // AIndex stays as LoadPage set it, which is 0 for page 5.
    ActiveMsgBox = MsgBoxEinlauf;
    ActiveMsg = MsgEinlauf;
    loadInputs(*this, PageBody(5));
}

void TA131Dlg::RefreshPage05()
{
    CalcSecondaryClarifier(DlgData, 0);
    const TData& d = DlgData;
    // The guide depth of the inlet follows the geometry as it is now.
    // The funnel's inlet depth is a result of its geometry: one the geometry
    // cannot give shows empty, as one not calculated (the record keeps it).
    if (d.N.NT == 2 && std::isnan(geometryValue(d, 0))) {
        TEditFloat* he = frame3(*this, "VarHENB")->Edit;
        // The edit's signals are blocked while it is made to show an empty value.
        const QSignalBlocker block(he);
        he->SetValue(std::numeric_limits<double>::quiet_NaN());
    }
    frame3(*this, "VarHENB")
        ->SetHinweis(tr("Richtwert:") + QLatin1Char(' ') + fixedText(inletGuideDepth(d), 5, 2) + QStringLiteral(" m"));
    setText(*this, "st_VEB", fixedText(d.E.VEB, 6, 1));
    auto* lde = controlNamed<THtmlLabel>(this, QStringLiteral("lb_LDE"));
    // Round and funnel tanks need an inlet diameter, and the rectangular tank a length. The
    // funnel's diameter is hidden on a geometry fault, because it depends on the funnel's
    // calculated inlet depth.
    if (d.N.NT == 1 || d.N.NT == 2) {
        lde->SetHTMLText(tr("Erf. Durchmesser des Einlaufbauwerks"));
        // The funnel's inlet depth, which this diameter needs, is a result of its geometry.
        setText(*this, "st_DEB", fixedText(d.N.NT == 2 ? geometryValue(d, d.E._dEB) : d.E._dEB, 6, 2));
    } else {
        lde->SetHTMLText(tr("Erf. Länge des Einlaufbauwerks"));
        setText(*this, "st_DEB", fixedText(d.E._lEB, 6, 2));
    }
    // The power is shown with no decimals, the G-value with one and the Froude number with three.
    setText(*this, "st_PEB", fixedText(d.E.PEB, 6, 0));
    setText(*this, "st_GEB", fixedText(d.E.GEB, 6, 1));
    setText(*this, "st_Frd", fixedText(d.E.FrD, 6, 3));
    ShowPageTopicMessages();
}

}  // namespace velmora
