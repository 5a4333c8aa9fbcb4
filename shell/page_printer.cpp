/*
 * Lays a copy of a text document out for a paged device and paints its pages, either onto the
 * device itself (Print) or into pictures with the device's resolution (Record). The constructor
 * converts the margins from centimetres to device pixels, copies the source's image resources into
 * the clone, binds the clone's layout to the device and hands the body size to TPrintPages.
 * PaintPage paints the body through TPrintPages, shifted into the margins and clipped, then the
 * optional Header and Footer hooks. Print and Record both run RunPages as their loop, so abort
 * handling and progress events behave alike in both.
 */
#include "shell/page_printer.h"

#include "shell/print_pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>
#include <QVariant>

namespace velmora {

namespace {

// Rounds to the nearest pixel: 2.0 cm at 300 dpi is 2.0 / 2.54 * 300 = 236.2, plus 0.5 gives 236
// after truncation.
int cmToPixels(double cm, int dpi)
{
    return static_cast<int>(cm / 2.54 * dpi + 0.5);
}

// A page picture with the resolution of the printer it stands for, so that
// what paints into it (fonts, the header and footer) measures as on paper.
class TPagePicture : public QPicture {
public:
    TPagePicture(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

protected:
    // Only the four resolution metrics are overridden; the size metrics still come from QPicture,
    // which measures what was recorded into it.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmPhysicalDpiX: return dpiX_;
        case PdmDpiY:
        case PdmPhysicalDpiY: return dpiY_;
        default: return QPicture::metric(m);
        }
    }

private:
    int dpiX_, dpiY_;
};

}  // namespace

TPagePrinter::TPagePrinter(const QTextDocument& source, QPagedPaintDevice& device, const QMarginsF& marginsCm)
    : doc_(source.clone()), device_(device)
{
    // A device that reports no resolution falls back to 96 dpi, so that the page and margin sizes
    // are not computed as zero.
    const int dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    const int dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    // The whole sheet in device pixels, margins included; the margins are subtracted below to get
    // the body.
    const QRect page = device.pageLayout().fullRectPixels(dpiX);
    pageWidth_ = page.width();
    pageHeight_ = page.height();
    left_ = cmToPixels(marginsCm.left(), dpiX);
    const int right = cmToPixels(marginsCm.right(), dpiX);
    top_ = cmToPixels(marginsCm.top(), dpiY);
    bottom_ = cmToPixels(marginsCm.bottom(), dpiY);
    // Clamped to at least one pixel, so margins wider than the page still leave TPrintPages a
    // non-empty body: a 21 cm page with 11 cm left and right margins gives 1, not a negative
    // width.
    bodyWidth_ = qMax(1, pageWidth_ - left_ - right);
    bodyHeight_ = qMax(1, pageHeight_ - top_ - bottom_);

    // A copy of a document knows none of the pictures its viewer loaded:
    // hand every picture over before the copy is laid out.
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QUrl name(format.toImageFormat().name());
            // Only images the source can hand out are copied; a name it cannot resolve yields an
            // invalid variant and is skipped.
            const QVariant picture = source.resource(QTextDocument::ImageResource, name);
            if (picture.isValid()) doc_->addResource(QTextDocument::ImageResource, name, picture);
        }
    }

    // Must come before TPrintPages is built below, so that the pages are measured with the
    // device's font metrics rather than the screen's.
    doc_->documentLayout()->setPaintDevice(&device_);
    pages_ = std::make_unique<TPrintPages>(*doc_, bodyWidth_, bodyHeight_);
}

TPagePrinter::~TPagePrinter() = default;

int TPagePrinter::PageCount() const
{
    return pages_->Count();
}

void TPagePrinter::PaintPage(QPainter& painter, int page) const
{
    // The save/restore pair keeps the body's translation and clip from reaching the header and
    // footer hooks.
    painter.save();
    painter.translate(left_, top_);
    // The body's height (and the line below a table row that ends the
    // page); across, the whole page (a table's right border lies on the
    // body's edge).
    painter.setClipRect(QRectF(-left_, 0, pageWidth_, bodyHeight_ + bottom_ / 4));
    // TPrintPages counts pages from 0, callers of PaintPage from 1.
    pages_->Paint(painter, page - 1);
    painter.restore();

    // Each hook runs inside its own save/restore, so a hook that changes pen, font or transform
    // affects neither the other hook nor the caller.
    if (Header) {
        painter.save();
        Header(painter, page, pageWidth_);
        painter.restore();
    }
    if (Footer) {
        painter.save();
        // With a 3508-pixel page and a 236-pixel bottom margin, the footer paints from y = 3272.
        painter.translate(0, pageHeight_ - bottom_);
        Footer(painter, page, pageWidth_);
        painter.restore();
    }
}

bool TPagePrinter::RunPages(int from, int to, const bool* abort, const PageEvent& onPage,
                            const std::function<bool(int page)>& paintOne)
{
    // Page 0 announces the loop before the abort flag is first read.
    if (onPage) onPage(0);
    for (int p = from; p <= to; ++p) {
        // A set abort flag ends the loop as a success: the pages already painted stand and the
        // result is true.
        if (abort && *abort) break;
        if (onPage) onPage(p);
        // A false from paintOne is a failure; its closure has already set the error text.
        if (!paintOne(p)) return false;
    }
    return true;
}

namespace {

QString noPagesText()
{
    return QCoreApplication::translate("velmora::TPagePrinter", "Es gibt keine Seite zu drucken.");
}

}  // namespace

bool TPagePrinter::Print(int from, int to, const bool* abort, const PageEvent& onPage, QString* error)
{
    const int count = PageCount();
    // The requested range is clipped to the document: 0..99 of a 5-page document prints 1..5; a
    // range wholly outside it, or a document without pages, leaves from > to.
    from = qMax(1, from);
    to = qMin(count, to);
    if (from > to) {
        if (error) *error = noPagesText();
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device_)) {
        if (error) *error = QCoreApplication::translate("velmora::TPagePrinter", "Der Drucker kann nicht geöffnet werden.");
        return false;
    }
    // The device is already on its first page once the painter begins, so newPage is called only
    // between pages, never before the first.
    bool first = true;
    const bool ran = RunPages(from, to, abort, onPage, [&](int p) {
        if (!first && !device_.newPage()) {
            if (error) *error = QCoreApplication::translate("velmora::TPagePrinter", "Der Druck wurde abgebrochen.");
            return false;
        }
        first = false;
        PaintPage(painter, p);
        return true;
    });
    // The painter is still ended so the device is closed, but its result is ignored to keep the
    // message set by the loop.
    if (!ran) {
        painter.end();
        return false;
    }
    if (!painter.end()) {
        if (error) *error = QCoreApplication::translate("velmora::TPagePrinter", "Der Druck konnte nicht abgeschlossen werden.");
        return false;
    }
    return true;
}

bool TPagePrinter::Record(QList<QPicture>& pages, const bool* abort, const PageEvent& onPage, QString* error)
{
    // Earlier contents of pages are discarded even when recording fails.
    pages.clear();
    const int count = PageCount();
    if (count < 1) {
        if (error) *error = noPagesText();
        return false;
    }
    return RunPages(1, count, abort, onPage, [&](int p) {
        // Each page gets a fresh picture, so no page's painting commands carry over into the next.
        TPagePicture picture(device_.logicalDpiX() > 0 ? device_.logicalDpiX() : 96,
                             device_.logicalDpiY() > 0 ? device_.logicalDpiY() : 96);
        QPainter painter(&picture);
        // The picture keeps the page's device pixels: a white sheet of the
        // page's size first, so that its bounds are the whole page.
        painter.fillRect(QRect(0, 0, pageWidth_, pageHeight_), Qt::white);
        PaintPage(painter, p);
        painter.end();
        // Appended only after the painter has ended, when the recording is complete.
        pages.append(picture);
        return true;
    });
}

}  // namespace velmora
