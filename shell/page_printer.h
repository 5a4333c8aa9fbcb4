// TPagePrinter: lays an HTML document out on the pages of a printer (or any
// paged device) and paints them one by one, with a header in the top margin
// and a footer in the bottom margin drawn by the caller.
//
// The document is laid out once for the device's resolution and broken into
// pages by TPrintPages (rows kept whole, table headers repeated, headings kept
// with what follows).  The header hook paints with the origin at
// the page's top-left corner, the footer hook with the origin at the top-left
// corner of the bottom margin; both get the page number (from 1) and the page
// width in device pixels.
#pragma once

#include <QList>
#include <QMarginsF>
#include <QPicture>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

namespace velmora {

class TPrintPages;

class TPagePrinter {
public:
    using PaintHook = std::function<void(QPainter& painter, int page, int pageWidth)>;
    // Called by the page loop: once with 0 before the first page (the
    // document is being formatted), then with each page number before that
    // page is painted.  The abort flag is read before each call, so a flag
    // set during the call for page n stops the loop before page n + 1.
    using PageEvent = std::function<void(int page)>;

    // Margins in centimetres (left, top, right, bottom).
    TPagePrinter(const QTextDocument& source, QPagedPaintDevice& device, const QMarginsF& marginsCm);
    ~TPagePrinter();

    int PageCount() const;
    // The laid-out copy of the document and its pages (for the preview and tests).
    const QTextDocument& Document() const { return *doc_; }
    const TPrintPages& Pages() const { return *pages_; }
    // Paints page (from 1) with the painter open on the device.
    void PaintPage(QPainter& painter, int page) const;
    // Prints the pages from..to (cut to the document's pages) on the device;
    // stops before the next page once *abort is true (the pages painted so
    // far are finished).  False with a message when the device could not be
    // opened or there is nothing to print.
    bool Print(int from, int to, const bool* abort, const PageEvent& onPage, QString* error);
    // Records every page as a picture in device pixels through the same page
    // loop as Print (what the preview shows is what printing paints).  Stops
    // like Print; false with a message when there is nothing to record.
    bool Record(QList<QPicture>& pages, const bool* abort, const PageEvent& onPage, QString* error);
    // Page size in device pixels.
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }

    PaintHook Header;
    PaintHook Footer;

private:
    // The page loop of Print and Record: paintOne paints page p (false: stop
    // with the error it set).
    bool RunPages(int from, int to, const bool* abort, const PageEvent& onPage,
                  const std::function<bool(int page)>& paintOne);

    std::unique_ptr<QTextDocument> doc_;
    std::unique_ptr<TPrintPages> pages_;
    QPagedPaintDevice& device_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int left_ = 0, top_ = 0, bottom_ = 0;
    int bodyWidth_ = 0, bodyHeight_ = 0;
};

}  // namespace velmora
