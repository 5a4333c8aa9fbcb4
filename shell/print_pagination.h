// TPrintPages: breaks a print document into pages the way a printed report
// is expected to look:
//   - a table row is never split between two pages;
//   - the header rows of a table (the rows the template puts in <thead>) are
//     repeated at the top of every page the table continues on; a table
//     without header rows shows the heading right above it there instead;
//   - a heading stays on the page of what follows it; a table leaves no page
//     with only a few of its rows (a short table stays whole), and a table
//     right below another one stays with it;
//   - a page break asked for by the template ("page-break-before/after") is kept;
//   - words are not broken inside (unless one is wider than the page); in
//     header rows a word joined to the next by a dot ("Mittl.Sauerstoff")
//     may break after the dot, and a unit never breaks after its slash;
//   - every cell of a table with a border draws its own border, so that the
//     grid shows in a PDF at any resolution.
//
// The document is laid out once as one long page of the body's width; each
// page shows a slice of it (and, for a continued table, its header rows
// above the slice).  Only what does not fit on a page at all (a row taller
// than a page) is cut.
#pragma once

#include <QList>
#include <QRectF>

class QPainter;
class QTextDocument;

namespace velmora {

class TPrintPages {
public:
    // One page: the slice [Top, Bottom) of the document, and the header rows
    // [HeaderTop, HeaderBottom) shown above it (empty when none).
    struct Page {
        qreal Top = 0;
        qreal Bottom = 0;
        qreal HeaderTop = 0;
        qreal HeaderBottom = 0;
        // Drawn beyond Bottom where the page ends between two table rows, so
        // that the line below the last row shows whole.
        qreal Bleed = 0;
        qreal HeaderHeight() const { return HeaderBottom - HeaderTop; }
    };

    // Lays doc out at bodyWidth (device pixels of the document's paint
    // device) and breaks it into pages of bodyHeight.  The document is changed
    // (page size, break points in header rows); pass a copy.
    TPrintPages(QTextDocument& doc, qreal bodyWidth, qreal bodyHeight);

    int Count() const { return static_cast<int>(FPages.size()); }
    const Page& At(int index) const { return FPages.at(index); }
    // The page (from 0) that shows the document position y (the last page for
    // y beyond the end).
    int PageAt(qreal y) const;
    // Paints page index (from 0) with the painter's origin at the top-left
    // corner of the page body.
    void Paint(QPainter& painter, int index) const;

private:
    QTextDocument& FDoc;
    qreal FWidth = 0;
    qreal FHeight = 0;
    QList<Page> FPages;
};

}  // namespace velmora
