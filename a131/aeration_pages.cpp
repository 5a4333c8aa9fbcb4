// Pages 22, 23 and 26 of the design dialog (oxygen demand, oxygen transfer,
// acid capacity), the controls and grids of the oxygen and aeration pages
// and the creation steps they share.  Pages 24 and 25 are built in
// a131/aeration_page24.cpp and a131/aeration_page25.cpp.
#include "a131/aeration_pages.h"

#include "a131/aeration_page_parts.h"
#include "a131/aerator_dialog.h"
#include "a131/calc/aeration.h"
#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "a131/load_case_blocks.h"
#include "a131/load_case_inputs.h"
#include "a131/page_look.h"
#include "core/calculation.h"
#include "core/number_format.h"
#include "core/physics.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/grid_delegate.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

using namespace aeration_page;

namespace {

// Column of a load case in the grids of pages 22 and 26 (design case,
// lowest temperature, special process case, maximum, mean and minimum oxygen
// demand, special aeration case).
constexpr int kCaseColumn[kLoadCaseCount] = {1, 2, 4, 3, 5, 6, 7};
// Load case of the columns 1 to 4 of the grid of page 23.
constexpr int kOCColumnCase[5] = {-1, 2, 4, 5, 6};
// Width of its case columns as the grid is laid out, and the most they
// widen to (the four together then still fit the page).
constexpr int kOCColumnWidth = 49;
constexpr int kOCColumnMaxWidth = 120;

// --- Inputs ------------------------------------------------------------------------

// A salt content applies to the whole plant: the value entered for load case 0
// goes into all seven.
void CopySaltContent(TA131Dlg& dlg, TEditFloat*)
{
    for (TLData& L : dlg.DlgData.L) L.TDS = dlg.DlgData.L[0].TDS;
}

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

// Columns first to last as wide as their widest text needs, from minWidth
// to maxWidth; the grid grows or shrinks by what they change, so an input
// that needs more digits than the layout planned for shows them whole.  A
// number wider still shows as the overflow mark.
void FitColumns(QTableWidget* g, int first, int last, int minWidth, int maxWidth)
{
    int change = 0;
    for (int c = first; c <= last; ++c) {
        int need = minWidth;
        for (int r = 1; r < g->rowCount(); ++r)
            if (const QTableWidgetItem* item = g->item(r, c))
                need = std::max(need, TGridDelegate::NeededWidth(g, item->text()));
        need = std::min(need, maxWidth);
        change += need - g->columnWidth(c);
        g->setColumnWidth(c, need);
    }
    if (change != 0) g->setFixedWidth(g->width() + change);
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

std::optional<double> TAerationPages::gridOCHeld(int ARow, int ACol) const
{
    if (ACol < 1 || ACol > 4 || ARow < 1 || ARow > 3) return std::nullopt;
    const TLData& L = Dlg->DlgData.L[kOCColumnCase[ACol]];
    if (!active(L)) return std::nullopt;
    return ARow == 1 ? L.Alpha : ARow == 2 ? L.cx : L.Pamb;
}

QColor TAerationPages::gridOCGetCellColor(int ARow, int ACol) const
{
    if (ACol < 1 || ACol > 4 || ARow < 1 || ARow > 3) return {};
    const TLData& L = Dlg->DlgData.L[kOCColumnCase[ACol]];
    if (!active(L)) return {};
    struct Range { double lo, hi; };
    const Range ranges[4] = {{0, 0}, {0.1, 1}, {0.5, 5}, {900, 1100}};
    // The pressure is judged as the calculation uses it: 0 stands for the
    // standard pressure at sea level.
    const double v = ARow == 1 ? L.Alpha : ARow == 2 ? L.cx : AerationBasePressure(L.Pamb);
    return (v < ranges[ARow].lo || v > ranges[ARow].hi) ? QColor(Qt::yellow) : QColor(Qt::white);
}

// --- The aeration calculation ---------------------------------------------------------

QString TA131Dlg::CalcAerationOfWorkingCopy(AerationNotes* notes)
{
    return QString::fromStdString(AerationStopText(CalculateAeration(DlgData, dG, DataModul->g, notes)));
}

const std::array<TLoadCaseRun, kLoadCaseCount>& TA131Dlg::CalcDialogWorkingCopy()
{
    WorkingCopyRuns = CalcWorkingCopy(DlgData).Runs;
    return WorkingCopyRuns;
}

QString TA131Dlg::CalcDialogWorkingCopyWithAeration(AerationNotes* notes)
{
    CalcDialogWorkingCopy();
    return CalcAerationOfWorkingCopy(notes);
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
    SetupGrid(g, {5, 7, 601, 132, kOCColumnWidth, 110},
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
    // Columns 1 to 4 are editable in rows 1 to 3 while their case is active
    // (set when the page is shown); row 4 is read-only.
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
    a->gridOCDelegate->Held = [a](int r, int c) { return a->gridOCHeld(r, c); };
    // Every text a cell gets, from the page or typed, is shown whole: the
    // loader and the refresher fit the case columns once they have set their
    // texts (with the grid's signals blocked), a typed text its own column.
    QObject::connect(a->gridOC, &QTableWidget::itemChanged, a->gridOC, [g = a->gridOC](QTableWidgetItem* item) {
        const int c = item->column();
        if (c >= 1 && c <= 4) FitColumns(g, c, c, kOCColumnWidth, kOCColumnMaxWidth);
    });
    layout->addWidget(oc, 0, Qt::AlignLeft);

    a->MsgAeration23 = CreateNotesLabel(body, "MsgAeration23");
    layout->addWidget(a->MsgAeration23);
    layout->addStretch(1);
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
}

void TA131Dlg::RefreshPage22()
{
    // However the page is reached (Next from the last load-case page, or a
    // link past the pages between), it shows the oxygen demand of the inputs
    // as they stand, as OK calculates it: each load case takes over from the
    // design case as its inflow page would, then all are calculated, then
    // the aeration.  Where the calculation of a case stopped, its run tells.
    CalcDialogWorkingCopyWithAeration();
    QTableWidget* g = Aeration->gridOV;
    QStringList notes;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const TLData& L = DlgData.L[k];
        const TLoadCaseRun& run = WorkingCopyRuns[static_cast<std::size_t>(k)];
        const int c = kCaseColumn[k];
        // A case the design does not use (the aeration cases without the
        // aeration) stays empty, as an inactive one.
        const bool on = active(L) && LoadCaseInUse(DlgData, k);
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
    g->viewport()->update();
    if (!notes.isEmpty()) ShowPageNotesAndTopics(notes);
}

// --- Page 23: oxygen transfer ---------------------------------------------------------

void TA131Dlg::LoadPage23()
{
    loadInputs(*this, Aeration->Panel119);
    QTableWidget* g = Aeration->gridOC;
    const QSignalBlocker quiet(g);
    for (int c = 1; c <= 4; ++c) {
        const int k = kOCColumnCase[c];
        const TLData& L = DlgData.L[k];
        const bool on = active(L);
        // Inputs in their formats, with the decimals they need beyond: a
        // pressure of 0,4 is no "0", which would read as the standard pressure.
        SetCell(g, 1, c, on ? FixedHeld(L.Alpha, 2) : QStringLiteral("-"));
        SetCell(g, 2, c, on ? FixedHeld(L.cx, 1) : QStringLiteral("-"));
        SetCell(g, 3, c, on ? FixedHeld(L.Pamb, 0) : QStringLiteral("-"));
        // The required transfer is the refresher's, which calculates it.
        SetCell(g, 4, c, QStringLiteral("-"));
        // An inactive case shows "-": its inputs cannot be changed here.
        for (int r = 1; r <= 3; ++r) {
            QTableWidgetItem* item = g->item(r, c);
            item->setFlags(on ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        }
    }
    FitColumns(g, 1, 4, kOCColumnWidth, kOCColumnMaxWidth);
}

void TA131Dlg::RefreshPage23()
{
    // The whole calculation, load cases and aeration, as OK runs it: what
    // the page shows is what the record will hold.  Its notes concern the aerators and blowers
    // of the next pages; a stop is named here too, as it leaves the
    // required transfer not calculated ("-").
    const QString stop = CalcDialogWorkingCopyWithAeration();
    // That calculation of the load cases serves the cells and the stop lines.
    const auto& runs = WorkingCopyRuns;
    QTableWidget* g = Aeration->gridOC;
    {
        const QSignalBlocker quiet(g);
        for (int c = 1; c <= 4; ++c) {
            const int k = kOCColumnCase[c];
            const TLData& L = DlgData.L[k];
            if (active(L)) SetCell(g, 4, c, RequiredTransferText(k, L, runs[static_cast<std::size_t>(k)]));
        }
    }
    FitColumns(g, 1, 4, kOCColumnWidth, kOCColumnMaxWidth);
    g->viewport()->update();
    ShowNotes(Aeration->MsgAeration23, {}, stop, AerationCaseStops(DlgData, runs));
}

// --- Page 26: acid capacity --------------------------------------------------------------

void TA131Dlg::LoadPage26()
{
    ActiveMsgBox = MsgBoxKS;
    ActiveMsg = MsgKS;
}

void TA131Dlg::RefreshPage26()
{
    // Every case as OK stores it: the whole working copy is calculated.
    CalcDialogWorkingCopyWithAeration();
    QTableWidget* g = Aeration->gridKS;
    // Each case in use whose calculation stopped is named once, above the
    // messages of the topic "PH".
    QStringList stops;
    for (int k = 0; k < kLoadCaseCount; ++k) {
        const int c = kCaseColumn[k];
        // A case the design does not use stays empty, as an inactive one.
        if (!active(DlgData.L[k]) || !LoadCaseInUse(DlgData, k)) {
            for (int r = 1; r <= 7; ++r) SetCell(g, r, c, QString());
            continue;
        }
        const TLoadCaseRun& run = WorkingCopyRuns[static_cast<size_t>(k)];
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
                                // Nothing precipitated consumes nothing, also
                                // with a precipitant whose factor is unknown.
                                L.XPF == 0 ? 0.0 : 0.03 * L.XPF - DlgData.P.fKS * L.Beta * L.XPF,
                                L.SKSan};
        for (int r = 0; r < 7; ++r)
            SetCell(g, r + 1, c,
                    steps[r] == 0 || run.Reached(steps[r]) ? Fixed(rows[r], 5, 2) : QStringLiteral("-"));
        if (run.Stopped()) stops << loadCaseStopLine(DlgData, k, run);
    }
    g->viewport()->update();
    ShowPageNotesAndTopics(stops);
}

}  // namespace velmora
