/*
 * Implements the print preview window and the arithmetic that places its sheets. Render asks the
 * page source for a TPagePrinter bound to the printer, records every page as a picture through the
 * status form and hands them to SetPages with the page size and printer resolution.
 * ScrollBox1Resize turns the zoom box, the two-page toggle and the viewport size into sheet sizes
 * and positions through PreviewLayout, and the paint boxes scale a recorded picture into each
 * sheet. The toolbar actions move between pages, change zoom and tool, and print through a fresh
 * TPagePrinter after the print dialog. InLayout guards ScrollBox1Resize against re-entry from the
 * viewport resizes it causes.
 */
#include "shell/preview_form.h"

#include "shell/print_status.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

// --- layout arithmetic ----------------------------------------------------------

double PreviewZoomOf(int zoomItem, double currentZoom, const TPreviewGeometry& g)
{
    // Zoom factors of the fixed combo items in their order: item 3 is 25 %, item 11 is 400 %.
    static const double kSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    switch (zoomItem) {
    case zoomFitPage:
        // Screen inches available (client height less a 10-pixel border on each side) over the
        // paper's height in inches. With 1000 client pixels at 96 dpi and a 3508-pixel sheet at
        // 300 dpi: 980 / 96 = 10.21 in over 11.69 in gives about 0.87.
        return (g.Client.height() - 20) / g.ScreenDpi / (g.Paper.height() / g.PrinterDpi.height());
    case zoomFitWidth:
        return (g.Client.width() - 20) / g.ScreenDpi / (g.Paper.width() / g.PrinterDpi.width());
    case zoomCustom:
        // Custom keeps the zoom last set by clicking with the zoom tool.
        return currentZoom;
    default:
        if (zoomItem >= 3 && zoomItem < 3 + static_cast<int>(std::size(kSteps))) return kSteps[zoomItem - 3];
        // Any other index falls back to 100 %.
        return 1.0;
    }
}

TPreviewLayout PreviewLayout(int zoomItem, double currentZoom, bool twoPages, const TPreviewGeometry& g)
{
    TPreviewLayout l;
    const double z = PreviewZoomOf(zoomItem, currentZoom, g);
    // Whole parts of the sheet's size on screen.
    l.Page.setHeight(static_cast<int>(g.ScreenDpi * z * g.Paper.height() / g.PrinterDpi.height()));
    l.Page.setWidth(static_cast<int>(z * g.ScreenDpi * g.Paper.width() / g.PrinterDpi.width()));
    l.SecondPage = twoPages;
    // Each sheet claims a 20-pixel gutter, 10 on each side.
    int w = l.Page.width() + 20;
    if (twoPages) w += l.Page.width() + 20;
    int h = l.Page.height() + 20;
    // A container smaller than the client area grows to the client's size less one pixel, so that
    // the sheets can be centred in it.
    if (h < g.Client.height()) h = g.Client.height() - 1;
    l.Contain.setHeight(h);
    l.Contain.setWidth(w < g.Client.width() ? g.Client.width() - 1 : w);
    // Centred when there is room, otherwise 10 pixels from the edge: a 900-pixel-high container
    // with a 500-pixel sheet puts its top at 450 - 250 = 200.
    const int top = l.Contain.height() > l.Page.height() + 20 ? l.Contain.height() / 2 - l.Page.height() / 2 : 10;
    const int left = w < l.Contain.width() ? l.Contain.width() / 2 - (w - 20) / 2 : 10;
    l.Page1 = QPoint(left, top);
    // The second sheet lies one sheet width plus 20 pixels to the right; its place is computed
    // even when it is hidden.
    l.Page2 = QPoint(left + l.Page.width() + 20, top);
    // Scroll bars as soon as the sheets do not fit; with two sheets their
    // whole width counts, or the second could not be reached.
    l.ScrollBars = !(w <= g.Box.width() && l.Page.height() + 20 <= g.Box.height());
    l.Zoom = z;
    return l;
}

// --- sheets -----------------------------------------------------------------------

namespace {

// Marked for translation here and translated when the tooltips are set, under the form's context.
const char* const kSheetHint =
    QT_TRANSLATE_NOOP("velmora::TPreviewForm", "Seitenansicht.  Mit dem Zoom-Werkzeug vergrößert ein Klick mit der linken "
                                               "Maustaste, einer mit der rechten verkleinert.  Mit dem Verschiebe-Werkzeug "
                                               "verschiebt Klicken und Ziehen die Ansicht.");

// A paint box: the sheet of paper shows a page of the preview.
class TPaintBox : public QWidget {
public:
    // Offset is 0 for the first sheet and 1 for the second, which shows the page after the current
    // one.
    TPaintBox(TPreviewForm* form, int offset, QWidget* parent) : QWidget(parent), Form(form), Offset(offset)
    {
        // The whole box is filled white on every paint, so Qt need not erase it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int page = Form->CurPage() + Offset;
        // The second box stays blank while its panel is hidden, and either box stays blank past
        // the last page, as the second sheet does on the last page.
        if (Offset == 1 && !Form->PagePanel2->isVisible()) return;
        if (page < Form->PageCount()) Form->PaintSheet(p, page, size());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the first sheet reacts to the mouse; clicks on the second do nothing.
        if (Offset == 0) Form->PB1MouseDown(e->button(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (Offset == 0) Form->PB1MouseMove(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (Offset == 0) Form->PB1MouseUp();
    }

private:
    TPreviewForm* Form;
    int Offset;
};

QFrame* makeSheet(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, Qt::white);
    f->setPalette(pal);
    return f;
}

// Pictures of the tools, drawn once.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    // 24 pixels square, the toolbar's icon size set in the constructor.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

void drawMagnifier(QPainter& p, const QPointF& c, double r)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally down and right from inside the rim: for r = 8 from (5.6, 5.6) to
    // (13.6, 13.6) relative to the centre.
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.7, r * 1.7));
}

void drawHand(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(255, 230, 200));
    QPainterPath hand;
    hand.addRoundedRect(QRectF(6, 11, 13, 10), 3, 3);
    // Four fingers 3.2 pixels apart, the outer two starting 2 pixels lower; simplified merges the
    // overlapping rounded rectangles into one outline so no inner edges are stroked.
    for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(6.5 + i * 3.2, 4 + (i == 0 || i == 3 ? 2 : 0), 3, 9), 1.5, 1.5);
    p.drawPath(hand.simplified());
}

void drawSheet(QPainter& p, bool wide)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    // A narrow sheet with a vertical line for fit page, a wide sheet with a horizontal line for
    // fit width.
    p.drawRect(QRectF(wide ? 2 : 6, 3, wide ? 20 : 12, 18));
    p.setPen(QPen(QColor(30, 90, 200), 2));
    if (wide) {
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
    } else {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
    }
}

QCursor zoomCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawMagnifier(p, QPointF(12, 12), 8);
    p.end();
    // The hot spot is the centre of the lens, so a zoom click aims with the middle of the glass.
    return QCursor(pm, 12, 12);
}

}  // namespace

// --- the window -------------------------------------------------------------------

QAction* TPreviewForm::MakeAction(const char* name, const QString& caption, const QString& hint, const QIcon& icon,
                                  void (TPreviewForm::*handler)())
{
    auto* a = new QAction(icon, caption, this);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    // An action without a caption takes its hint as text, while its icon text stays empty so the
    // toolbar shows only the icon.
    if (caption.isEmpty()) a->setText(hint);
    a->setIconText(caption.isEmpty() ? QString() : caption);
    // The member pointer is captured, so one helper connects every action to its own handler.
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
}

TPreviewForm::TPreviewForm(QWidget* AOwner, TPageSource AViewer, std::unique_ptr<QPrinter> printer,
                           TUserDialogs& dialogs)
    : QDialog(AOwner), Viewer(std::move(AViewer)), FPrinter(std::move(printer)), Dialogs(dialogs)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(tr("Druckvorschau"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    QFont tahoma(QStringLiteral("Tahoma"), 8);
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    setFont(tahoma);
    // Without a printer from the caller a high-resolution default printer is made, so rendering
    // always has a device.
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);

    PreviewClose = MakeAction("PreviewClose", tr("&Schliessen"), tr("Druckvorschau schließen"),
                              style()->standardIcon(QStyle::SP_DialogCloseButton), &TPreviewForm::PreviewCloseExecute);
    const QString printIcon = QStringLiteral(":/icons/print.png");
    // The print icon is used only when its resource exists; otherwise the action has no icon.
    PreviewPrint = MakeAction("PreviewPrint", tr("&Drucken..."), tr("Aktuelles Dokument drucken"),
                              QFileInfo::exists(printIcon) ? QIcon(printIcon) : QIcon(),
                              &TPreviewForm::PreviewPrintExecute);
    PreviewBack = MakeAction("PreviewBack", tr("&Zurück"), tr("Eine Seite zurück"),
                             style()->standardIcon(QStyle::SP_ArrowLeft), &TPreviewForm::PreviewBackExecute);
    PreviewNext = MakeAction("PreviewNext", tr("&Weiter"), tr("Eine Seite vor"),
                             style()->standardIcon(QStyle::SP_ArrowRight), &TPreviewForm::PreviewNextExecute);
    PreviewFitPage = MakeAction("PreviewFitPage", QString(), tr("Ganze Seite anzeigen"),
                                drawnIcon([](QPainter& p) { drawSheet(p, false); }), &TPreviewForm::PreviewFitPageExecute);
    PreviewFitWidth = MakeAction("PreviewFitWidth", QString(), tr("An Seitenbreite anpassen"),
                                 drawnIcon([](QPainter& p) { drawSheet(p, true); }), &TPreviewForm::PreviewFitWidthExecute);
    PreviewZoom = MakeAction("PreviewZoom", QString(), tr("Zoom-Modus"),
                             drawnIcon([](QPainter& p) { drawMagnifier(p, QPointF(10, 10), 6); }),
                             &TPreviewForm::PreviewZoomExecute);
    PreviewPan = MakeAction("PreviewPan", QString(), tr("Verschiebe-Modus"), drawnIcon(drawHand),
                            &TPreviewForm::PreviewPanExecute);
    PreviewOnePage = MakeAction("PreviewOnePage", tr("&1"), tr("Eine Seite anzeigen"), QIcon(),
                                &TPreviewForm::PreviewOnePageExecute);
    PreviewTwoPages = MakeAction("PreviewTwoPages", tr("&2"), tr("Zwei Seiten anzeigen"), QIcon(),
                                 &TPreviewForm::PreviewTwoPagesExecute);
    // Fit width carries no check mark of its own: it only chooses its zoom.
    for (QAction* a : {PreviewFitPage, PreviewZoom, PreviewPan, PreviewOnePage, PreviewTwoPages})
        a->setCheckable(true);
    // One page is the starting view, matching PagePanel2 being hidden below.
    PreviewOnePage->setChecked(true);

    TBToolbar1 = new QToolBar(this);
    TBToolbar1->setObjectName(QStringLiteral("TBToolbar1"));
    TBToolbar1->setMovable(false);
    TBToolbar1->setFloatable(false);
    TBToolbar1->setIconSize(QSize(24, 24));
    auto addWithCaption = [this](QAction* a) {
        TBToolbar1->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(TBToolbar1->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    addWithCaption(PreviewBack);
    addWithCaption(PreviewNext);
    TBToolbar1->addSeparator();
    cbxZoom = new QComboBox;
    cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
    cbxZoom->setFixedWidth(111);
    cbxZoom->addItems({tr("Ganze Seite"), tr("Seitenbreite"), tr("Individuell"), QStringLiteral(" 25 % "),
                       QStringLiteral(" 50 %"), QStringLiteral(" 75 %"), QStringLiteral("100 %"),
                       QStringLiteral("125 %"), QStringLiteral("150 %"), QStringLiteral("200 %"),
                       QStringLiteral("300 %"), QStringLiteral("400 %")});
    cbxZoom->setCurrentIndex(zoomFitPage);
    // currentIndexChanged fires on any change of item, activated also when the same item is chosen
    // again; both recompute the layout, so a choice by the user can run it twice.
    connect(cbxZoom, &QComboBox::currentIndexChanged, this, &TPreviewForm::ZoomBoxChange);
    connect(cbxZoom, &QComboBox::activated, this, &TPreviewForm::ZoomBoxChange);
    TBToolbar1->addWidget(cbxZoom);
    TBToolbar1->addAction(PreviewFitPage);
    TBToolbar1->addAction(PreviewFitWidth);
    TBToolbar1->addSeparator();
    TBToolbar1->addAction(PreviewZoom);
    TBToolbar1->addAction(PreviewPan);
    TBToolbar1->addSeparator();
    addWithCaption(PreviewOnePage);
    addWithCaption(PreviewTwoPages);
    TBToolbar1->addSeparator();
    addWithCaption(PreviewPrint);
    addWithCaption(PreviewClose);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The container keeps the size ScrollBox1Resize gives it instead of following the scroll area.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Button);
    ContainPanel = new QWidget;
    ContainPanel->setObjectName(QStringLiteral("ContainPanel"));
    PagePanel = makeSheet(ContainPanel, "PagePanel");
    PB1 = new TPaintBox(this, 0, PagePanel);
    PB1->setObjectName(QStringLiteral("PB1"));
    PagePanel2 = makeSheet(ContainPanel, "PagePanel2");
    PagePanel2->hide();
    PB2 = new TPaintBox(this, 1, PagePanel2);
    PB2->setObjectName(QStringLiteral("PB2"));
    for (QWidget* pb : {PB1, PB2}) pb->setToolTip(tr(kSheetHint));
    ScrollBox1->setWidget(ContainPanel);
    // The sheets lie on a shadow-grey desk.
    ContainPanel->setAttribute(Qt::WA_StyledBackground, true);
    ContainPanel->setStyleSheet(QStringLiteral("#ContainPanel { background-color: rgb(128, 128, 128); }"));

    // Watching the viewport's resizes catches changes of the client area that the form's own
    // resize misses, such as scroll bars appearing.
    ScrollBox1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TBToolbar1);
    layout->addWidget(ScrollBox1, 1);

    // The preview starts with the zoom tool and the magnifier cursor on both sheets.
    PreviewZoomExecute();
}

TPreviewForm::~TPreviewForm() = default;

std::unique_ptr<TPreviewForm> TPreviewForm::CreateIt(QWidget* AOwner, TPageSource AViewer,
                                                     std::unique_ptr<QPrinter> printer, TUserDialogs& dialogs,
                                                     bool& Abort, QString* error)
{
    auto form = std::make_unique<TPreviewForm>(AOwner, std::move(AViewer), std::move(printer), dialogs);
    // A failed or cut-short render yields no form; any message is left in *error.
    if (!form->Render(Abort, error)) return nullptr;
    return form;
}

bool TPreviewForm::Render(bool& Abort, QString* error)
{
    // Cleared first, so a flag left set by an earlier run does not stop this one.
    Abort = false;
    // Full page puts the printer's origin at the paper's corner, so TPagePrinter's margins are
    // measured from the edge of the sheet.
    FPrinter->setFullPage(true);
    std::unique_ptr<TPagePrinter> pages = Viewer(*FPrinter);
    TPrnStatusForm status(this);
    QList<QPicture> recorded;
    if (!status.DoPreview(*pages, recorded, Abort, error)) return false;
    const int dpiX = FPrinter->logicalDpiX() > 0 ? FPrinter->logicalDpiX() : 96;
    const int dpiY = FPrinter->logicalDpiY() > 0 ? FPrinter->logicalDpiY() : 96;
    SetPages(recorded, QSize(pages->PageWidth(), pages->PageHeight()), QSizeF(dpiX, dpiY));
    return true;
}

void TPreviewForm::SetPages(const QList<QPicture>& pages, const QSize& paper, const QSizeF& printerDpi)
{
    FPages = pages;
    // Empty sizes fall back to the same fixed defaults ScrollBox1Resize uses, so the sheet
    // arithmetic never divides by zero.
    FPaper = paper.isEmpty() ? QSize(2480, 3508) : paper;
    FPrinterDpi = printerDpi.isEmpty() ? QSizeF(300, 300) : printerDpi;
    // Every new set of pages starts at the first page.
    SetCurPage(0);
    UpdateNavigation();
    ScrollBox1Resize();
}

double TPreviewForm::ScreenDpi() const
{
    // The vertical logical resolution serves for both directions.
    return logicalDpiY() > 0 ? logicalDpiY() : 96;
}

bool TPreviewForm::event(QEvent* e)
{
    // Hints stay inside the preview.
    if (e->type() == QEvent::StatusTip) return true;
    return QDialog::event(e);
}

void TPreviewForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show resets to page 0; later shows keep the page the user was on.
    if (FirstShow) {
        FirstShow = false;
        SetCurPage(0);
        UpdateNavigation();
    }
    ScrollBox1Resize();
}

void TPreviewForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ScrollBox1Resize();
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* e)
{
    // The scroll box's client area changed (also when its scroll bars came or went).
    if (ScrollBox1 && watched == ScrollBox1->viewport() && e->type() == QEvent::Resize && !InLayout) ScrollBox1Resize();
    return QDialog::eventFilter(watched, e);
}

void TPreviewForm::ScrollBox1Resize()
{
    if (!ScrollBox1 || InLayout) return;
    // InLayout stays true for the whole call and is restored on every exit, so the viewport
    // resizes this call causes return at once.
    const QScopedValueRollback<bool> guard(InLayout, true);
    // A combo with no current item (-1) is put back on fit page; blocking its signals keeps
    // ZoomBoxChange from running for that change.
    if (cbxZoom->currentIndex() < 0) {
        const QSignalBlocker block(cbxZoom);
        cbxZoom->setCurrentIndex(zoomFitPage);
    }
    TPreviewGeometry g;
    g.Client = ScrollBox1->viewport()->size();
    g.Box = ScrollBox1->size();
    g.ScreenDpi = ScreenDpi();
    g.Paper = FPaper.isEmpty() ? QSize(2480, 3508) : FPaper;
    g.PrinterDpi = FPrinterDpi.isEmpty() ? QSizeF(300, 300) : FPrinterDpi;
    // Zoom feeds the custom item and is overwritten below with the factor actually used.
    const TPreviewLayout l = PreviewLayout(cbxZoom->currentIndex(), Zoom, PreviewTwoPages->isChecked(), g);
    PagePanel->resize(l.Page);
    PB1->resize(l.Page);
    PagePanel2->setVisible(l.SecondPage);
    if (l.SecondPage) {
        PagePanel2->resize(l.Page);
        PB2->resize(l.Page);
    }
    ContainPanel->resize(l.Contain);
    PagePanel->move(l.Page1);
    PagePanel2->move(l.Page2);
    // Both bars follow one rule: both shown or both hidden.
    const Qt::ScrollBarPolicy policy = l.ScrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    ScrollBox1->setHorizontalScrollBarPolicy(policy);
    ScrollBox1->setVerticalScrollBarPolicy(policy);
    // Scroll bars that came or went change the client area: once more then.
    if (ScrollBox1->viewport()->size() != g.Client) QTimer::singleShot(0, this, &TPreviewForm::ScrollBox1Resize);
    // Kept so that the zoom tool continues from what is on screen: clicking after fit page
    // multiplies the fit factor.
    Zoom = l.Zoom;
    PB1->update();
    PB2->update();
}

void TPreviewForm::PaintSheet(QPainter& painter, int pageIndex, const QSize& box) const
{
    // Out-of-range pages and an empty paper size paint nothing, leaving the box's white fill.
    if (pageIndex < 0 || pageIndex >= FPages.size() || FPaper.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole sheet fills the box.
    painter.scale(static_cast<double>(box.width()) / FPaper.width(), static_cast<double>(box.height()) / FPaper.height());
    painter.drawPicture(0, 0, FPages.at(pageIndex));
    painter.restore();
}

void TPreviewForm::SetCurPage(int n)
{
    FCurPage = n;
    PB1->update();
    PB2->update();
}

void TPreviewForm::UpdateNavigation()
{
    // With no pages both stay disabled: 0 + 1 < 0 and 0 > 0 are both false.
    PreviewNext->setEnabled(FCurPage + 1 < PageCount());
    PreviewBack->setEnabled(FCurPage > 0);
}

void TPreviewForm::PreviewBackExecute()
{
    // The guard repeats UpdateNavigation's rule, so a call on the first page changes nothing.
    if (FCurPage <= 0) return;
    SetCurPage(FCurPage - 1);
    UpdateNavigation();
}

void TPreviewForm::PreviewNextExecute()
{
    if (FCurPage + 1 >= PageCount()) return;
    SetCurPage(FCurPage + 1);
    UpdateNavigation();
}

void TPreviewForm::ZoomBoxChange()
{
    ScrollBox1Resize();
}

void TPreviewForm::PreviewZoomExecute()
{
    // Each tool handler sets both check marks itself, keeping exactly one tool checked.
    PreviewZoom->setChecked(true);
    PreviewPan->setChecked(false);
    // Drawn once on first use and shared by every form.
    static const QCursor cursor = zoomCursor();
    PB1->setCursor(cursor);
    PB2->setCursor(cursor);
}

void TPreviewForm::PreviewPanExecute()
{
    PreviewPan->setChecked(true);
    PreviewZoom->setChecked(false);
    PB1->setCursor(Qt::OpenHandCursor);
    PB2->setCursor(Qt::OpenHandCursor);
}

void TPreviewForm::PreviewFitPageExecute()
{
    PreviewFitPage->setChecked(true);
    PreviewFitWidth->setChecked(false);
    // With signals blocked the layout is recomputed only by the direct call below, so it runs
    // once.
    const QSignalBlocker block(cbxZoom);
    cbxZoom->setCurrentIndex(zoomFitPage);
    ZoomBoxChange();
}

void TPreviewForm::PreviewFitWidthExecute()
{
    // The check marks stay as they are (fit page keeps its mark).
    const QSignalBlocker block(cbxZoom);
    cbxZoom->setCurrentIndex(zoomFitWidth);
    ZoomBoxChange();
}

void TPreviewForm::PreviewOnePageExecute()
{
    PreviewOnePage->setChecked(true);
    PreviewTwoPages->setChecked(false);
    ScrollBox1Resize();
}

void TPreviewForm::PreviewTwoPagesExecute()
{
    PreviewTwoPages->setChecked(true);
    PreviewOnePage->setChecked(false);
    // Switching to two pages also resets the zoom to fit page.
    const QSignalBlocker block(cbxZoom);
    cbxZoom->setCurrentIndex(zoomFitPage);
    ScrollBox1Resize();
}

void TPreviewForm::PreviewCloseExecute()
{
    close();
}

void TPreviewForm::PB1MouseDown(Qt::MouseButton button, const QPoint& pos)
{
    if (PreviewZoom->isChecked()) {
        // The click position as a fraction of the sheet, so the same spot can be brought to the
        // centre after the sheet changes size.
        const float fx = static_cast<float>(pos.x()) / qMax(1, PagePanel->width());
        const float fy = static_cast<float>(pos.y()) / qMax(1, PagePanel->height());
        // Each click scales by 1.5 while the zoom stays below 20 or above 0.1: from 1.0 two left
        // clicks give 2.25.
        if (button == Qt::LeftButton && Zoom < 20) Zoom *= 1.5;
        if (button == Qt::RightButton && Zoom > 0.1) Zoom /= 1.5;
        {
            const QSignalBlocker block(cbxZoom);
            // The box moves to custom without signalling; ScrollBox1Resize then reads the new Zoom
            // through that item.
            cbxZoom->setCurrentIndex(zoomCustom);
        }
        ScrollBox1Resize();
        // Scrolls to the clicked point: its fraction times the new sheet width, less half the
        // scroll box's width.
        ScrollBox1->horizontalScrollBar()->setValue(static_cast<int>(PagePanel->width() * fx) -
                                                    ScrollBox1->width() / 2);
        ScrollBox1->verticalScrollBar()->setValue(static_cast<int>(PagePanel->height() * fy) -
                                                  ScrollBox1->height() / 2);
    } else {
        // Pan tool: the drag's start point in sheet coordinates.
        DownX = pos.x();
        DownY = pos.y();
        Moving = true;
    }
}

void TPreviewForm::PB1MouseMove(const QPoint& pos)
{
    if (!Moving) return;
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    // Dragging right by 30 pixels lowers the scroll value by 30, so the sheet follows the hand;
    // the start point stays, since the sheet moves with the scroll and pos is measured on it.
    h->setValue(h->value() + DownX - pos.x());
    v->setValue(v->value() + DownY - pos.y());
}

void TPreviewForm::PB1MouseUp()
{
    Moving = false;
}

void TPreviewForm::PreviewPrintExecute()
{
    const int count = PageCount();
    // The dialog offers 1..count, and at least page 1 even without pages.
    FPrinter->setFromTo(1, qMax(1, count));
    if (!Dialogs.ExecPrintDialog(this, *FPrinter, qMax(1, count))) return;
    int from = 1, to = count;
    // Only an explicit page range narrows the job; any other choice prints every page.
    if (FPrinter->printRange() == QPrinter::PageRange) {
        from = FPrinter->fromPage();
        to = FPrinter->toPage();
    }
    FPrinter->setFullPage(true);
    // A fresh TPagePrinter is laid out for the printer as set up in the dialog, whose paper or
    // resolution may differ from the preview's.
    std::unique_ptr<TPagePrinter> pages = Viewer(*FPrinter);
    TPrnStatusForm status(this);
    bool abort = false;
    QString error;
    // On failure the error text is shown under a general heading in a critical message box.
    if (!status.DoPrint(*pages, from, to, abort, &error))
        Dialogs.Message(this, QMessageBox::Critical, windowTitle(), tr("Fehler beim Drucken") + QStringLiteral("\n\n") + error,
                        QMessageBox::Ok);
}

}  // namespace velmora
