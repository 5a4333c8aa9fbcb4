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

#include <QMarginsF>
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

    // Margins in centimetres (left, top, right, bottom).
    TPagePrinter(const QTextDocument& source, QPagedPaintDevice& device, const QMarginsF& marginsCm);
    ~TPagePrinter();

    int PageCount() const;
    // The laid-out copy of the document and its pages (for the preview and tests).
    const QTextDocument& Document() const { return *doc_; }
    const TPrintPages& Pages() const { return *pages_; }
    // Paints page (from 1) with the painter open on the device.
    void PaintPage(QPainter& painter, int page) const;
    // Prints the pages from..to (cut to the document's pages); stops when
    // *abort becomes true.  False with a message when the device could not be
    // opened or there is nothing to print.
    bool Print(int from, int to, const bool* abort, QString* error);

    PaintHook Header;
    PaintHook Footer;

private:
    std::unique_ptr<QTextDocument> doc_;
    std::unique_ptr<TPrintPages> pages_;
    QPagedPaintDevice& device_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int left_ = 0, top_ = 0, bottom_ = 0;
    int bodyWidth_ = 0, bodyHeight_ = 0;
};

}  // namespace velmora
