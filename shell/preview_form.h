// TPreviewForm: the print preview.  A maximised window that shows the pages
// of the print result at any zoom, one or two at a time, with a zoom tool
// (left click zooms in, right click out, around the clicked point) and a hand
// tool (drag to pan), and prints a page range.
//
// The pages are rendered once, when the preview is created, through the same
// page loop as printing (TPagePrinter::Record under the print status window)
// and kept as pictures in printer pixels; zooming only rescales them.  Paper
// size and resolution are those of the printer the preview was made for.
//
// The layout arithmetic (PreviewLayout) is a plain function of the zoom
// choice, the view and the paper, so that it can be checked on its own.
#pragma once

#include "shell/page_printer.h"

#include <QDialog>
#include <QList>
#include <QPicture>
#include <QSize>
#include <QSizeF>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QPrinter;
class QScrollArea;
class QToolBar;
class QWidget;

namespace velmora {

class TUserDialogs;

// Builds the page printer of the document for a device (the printer of the
// preview, or the one the print dialog returns).
using TPageSource = std::function<std::unique_ptr<TPagePrinter>(QPagedPaintDevice& device)>;

// Zoom choices of the zoom box, by index.
enum TZoomItem { zoomFitPage = 0, zoomFitWidth = 1, zoomCustom = 2 };

// Input and result of one layout step of the preview.
struct TPreviewGeometry {
    QSize Client;         // client area of the scroll box (without scroll bars)
    QSize Box;            // outer size of the scroll box
    double ScreenDpi = 96;
    QSize Paper;          // paper in printer pixels
    QSizeF PrinterDpi;    // printer resolution (pixels per inch)
};

struct TPreviewLayout {
    double Zoom = 1.0;
    QSize Page;           // size of each sheet on screen
    QSize Contain;        // the panel that holds the sheets
    QPoint Page1, Page2;  // top-left corners of the sheets in that panel
    bool SecondPage = false;
    bool ScrollBars = false;
};

// The zoom factor of a zoom-box item: fit page, fit width, the current zoom
// ("Individuell"), or one of the fixed steps 25 % .. 400 %.
double PreviewZoomOf(int zoomItem, double currentZoom, const TPreviewGeometry& g);
// Places the sheets for a zoom-box item and view.
TPreviewLayout PreviewLayout(int zoomItem, double currentZoom, bool twoPages, const TPreviewGeometry& g);

class TPreviewForm : public QDialog {
    Q_OBJECT

public:
    // The preview of the document for printer (taken over).  Nothing is
    // rendered yet: CreateIt renders at once.
    TPreviewForm(QWidget* AOwner, TPageSource AViewer, std::unique_ptr<QPrinter> printer, TUserDialogs& dialogs);
    ~TPreviewForm() override;

    // Creates the preview and renders all pages under the print status
    // window; Abort is true when the user cancelled.  Null with *error when
    // rendering failed.
    static std::unique_ptr<TPreviewForm> CreateIt(QWidget* AOwner, TPageSource AViewer,
                                                  std::unique_ptr<QPrinter> printer, TUserDialogs& dialogs,
                                                  bool& Abort, QString* error);

    // Renders the pages (used by CreateIt).
    bool Render(bool& Abort, QString* error);
    // Pages as recorded, in printer pixels of the given paper and resolution.
    void SetPages(const QList<QPicture>& pages, const QSize& paper, const QSizeF& printerDpi);
    int PageCount() const { return static_cast<int>(FPages.size()); }
    const QList<QPicture>& Pages() const { return FPages; }
    int CurPage() const { return FCurPage; }
    double ZoomFactor() const { return Zoom; }
    QPrinter& Printer() const { return *FPrinter; }
    // Screen resolution used by the layout (the window's pixels per inch).
    double ScreenDpi() const;

    // Layout step: zoom from the zoom box, sheets sized and placed.
    void ScrollBox1Resize();
    void SetCurPage(int n);
    void UpdateNavigation();
    // Renders a sheet (page index from 0) at the size of its paint box.
    void PaintSheet(QPainter& painter, int pageIndex, const QSize& box) const;

    // Controls.
    QToolBar* TBToolbar1 = nullptr;
    QComboBox* cbxZoom = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* ContainPanel = nullptr;
    QFrame* PagePanel = nullptr;
    QWidget* PB1 = nullptr;
    QFrame* PagePanel2 = nullptr;
    QWidget* PB2 = nullptr;

    QAction* PreviewClose = nullptr;
    QAction* PreviewPrint = nullptr;
    QAction* PreviewBack = nullptr;
    QAction* PreviewNext = nullptr;
    QAction* PreviewFitPage = nullptr;
    QAction* PreviewFitWidth = nullptr;
    QAction* PreviewZoom = nullptr;
    QAction* PreviewPan = nullptr;
    QAction* PreviewOnePage = nullptr;
    QAction* PreviewTwoPages = nullptr;

public slots:
    void PreviewCloseExecute();
    void PreviewPrintExecute();
    void PreviewBackExecute();
    void PreviewNextExecute();
    void PreviewFitPageExecute();
    void PreviewFitWidthExecute();
    void PreviewZoomExecute();
    void PreviewPanExecute();
    void PreviewOnePageExecute();
    void PreviewTwoPagesExecute();
    void ZoomBoxChange();

public:
    // Mouse on the first sheet (x, y in the sheet's pixels).
    void PB1MouseDown(Qt::MouseButton button, const QPoint& pos);
    void PB1MouseMove(const QPoint& pos);
    void PB1MouseUp();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint, const QIcon& icon,
                        void (TPreviewForm::*handler)());

    TPageSource Viewer;
    std::unique_ptr<QPrinter> FPrinter;
    TUserDialogs& Dialogs;
    QList<QPicture> FPages;  // the recorded pages (the metafile printer)
    QSize FPaper;
    QSizeF FPrinterDpi;
    int FCurPage = 0;
    int DownX = 0, DownY = 0;
    bool Moving = false;
    double Zoom = 1.0;
    bool FirstShow = true;
    bool InLayout = false;
};

}  // namespace velmora
