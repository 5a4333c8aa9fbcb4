#include "shell/print_pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// A piece of the laid-out document that a page break may not cut: a line of
// a paragraph, a table row, a frame.
struct Atom {
    qreal top = 0;
    qreal bottom = 0;
    bool keepWithNext = false;  // on the page of the next piece
    bool breakBefore = false;   // the template asks for a new page before it
    int table = -1;             // index into the bands repeated above a continued table
    bool headerRow = false;     // a header row of that table
    bool blank = false;         // an empty paragraph
    bool row = false;           // a table row
    qreal line = 0;             // the width of the line below a table row
};

// What a page shows above the rest of a table that began on an earlier
// page: the table's header rows, or, for a table without header rows, the
// heading right above the table.
struct HeaderBand {
    qreal top = 0;
    qreal bottom = 0;  // the top of the first row below it
};

// A table broken across pages leaves at least this many of its rows (below
// the header rows) on each page; a shorter table is kept whole on one page.
constexpr int kMinRowsPerPage = 10;

constexpr QChar kZeroWidthSpace(0x200B);
constexpr QChar kWordJoiner(0x2060);

// Where the lines of a table's cells may break: in header rows a word joined
// to the next by a dot ("Mittl.Sauerstoffbedarf") may break after the dot;
// a unit such as "[Nm³/h]" or "l/(m²·h)" never breaks after its slash.
void setBreakPoints(QTextTable* table, int headerRows)
{
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            QTextCursor cursor = cell.firstCursorPosition();
            int end = cell.lastCursorPosition().position();
            QTextDocument* doc = cursor.document();
            for (int pos = cursor.position(); pos + 1 < end; ++pos) {
                const QChar here = doc->characterAt(pos);
                const QChar next = doc->characterAt(pos + 1);
                QChar mark;
                if (r < headerRows && here == QLatin1Char('.') && next.isLetter()) mark = kZeroWidthSpace;
                else if (here == QLatin1Char('/') && !next.isSpace() && next != QChar::ParagraphSeparator)
                    mark = kWordJoiner;
                if (mark.isNull()) continue;
                cursor.setPosition(pos + 1);
                cursor.insertText(QString(mark));
                ++pos;
                ++end;
            }
        }
    }
}

void prepareTables(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            const int headerRows = qMin(format.headerRowCount(), table->rows() - 1);
            setBreakPoints(table, qMax(0, headerRows));
            // Collapsed borders are drawn one device pixel wide: on a printer
            // of 600 or 1200 dpi they vanish, or only some of them show at
            // the resolution a viewer draws the page in.  Every cell draws
            // its own border (scaled to the device) instead.
            if (format.borderCollapse() && format.border() > 0) {
                format.setBorderCollapse(false);
                table->setFormat(format);
            }
        }
        prepareTables(child);
    }
}

class AtomCollector {
public:
    AtomCollector(QTextDocument& doc, qreal pageHeight) : FLayout(doc.documentLayout()), FHeight(pageHeight) {}

    void Frame(QTextFrame* frame)
    {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child)) Table(table);
                else Other(child);
            } else {
                Block(it.currentBlock());
            }
        }
    }

    std::vector<Atom> atoms;
    std::vector<HeaderBand> bands;

private:
    void Add(Atom a)
    {
        if (FBreakNext) a.breakBefore = true;
        FBreakNext = false;
        atoms.push_back(a);
        FHeadingTop = -1;
        FOwnHeadingTop = -1;
    }

    void Block(const QTextBlock& block)
    {
        if (!block.isValid() || !block.isVisible() || !block.layout()) return;
        const QTextLayout* layout = block.layout();
        const QTextBlockFormat format = block.blockFormat();
        if (layout->lineCount() == 0) return;
        const QRectF rect = FLayout->blockBoundingRect(block);
        const qreal origin = rect.top() - layout->boundingRect().top();
        const bool heading = format.headingLevel() > 0;
        // An empty paragraph between a heading and what follows it keeps
        // the heading with its text.
        const bool empty = block.text().trimmed().isEmpty();
        const bool afterHeading = !atoms.empty() && atoms.back().keepWithNext && FHeadingTop >= 0;
        const bool keepsHeading = heading || (empty && afterHeading);
        // The top of the heading the lines keep with what follows them (the
        // first of headings that follow each other), and of the one nearest
        // above what follows.
        const qreal keepTop = !keepsHeading ? -1 : FHeadingTop >= 0 ? FHeadingTop : rect.top();
        const qreal ownTop = heading ? rect.top() : keepsHeading ? FOwnHeadingTop : -1;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            Atom a;
            a.top = origin + line.y();
            a.bottom = a.top + line.height();
            if (i == 0) a.top = qMin(a.top, rect.top());
            if (i == layout->lineCount() - 1) a.bottom = qMax(a.bottom, rect.bottom());
            a.keepWithNext = keepsHeading;
            a.blank = empty;
            if (i == 0 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) a.breakBefore = true;
            Add(a);
            FHeadingTop = keepTop;
            FOwnHeadingTop = ownTop;
        }
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) FBreakNext = true;
    }

    void Other(QTextFrame* frame)
    {
        const QRectF rect = FLayout->frameBoundingRect(frame);
        Atom a;
        a.top = rect.top();
        a.bottom = rect.bottom();
        a.breakBefore = frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        Add(a);
        if (frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) FBreakNext = true;
    }

    void Table(QTextTable* table)
    {
        const QTextTableFormat format = table->format();
        const int rows = table->rows();
        if (rows == 0) return;
        const int headerRows = qMax(0, qMin(format.headerRowCount(), rows - 1));
        // Padding and border are laid out in pixels of the paint device
        // (1/96 inch each); a row reaches to the middle of the line between
        // it and its neighbour, so each page shows whole cell borders.
        const QPaintDevice* device = FLayout->paintDevice();
        const qreal scale = device && device->logicalDpiY() > 0 ? device->logicalDpiY() / 96.0 : 1.0;
        const qreal border = format.border() * scale;
        std::vector<Atom> rowAtoms(rows);
        std::vector<int> spanEnd(rows, 0);  // last row a cell starting in this row reaches
        for (int r = 0; r < rows; ++r) {
            qreal top = 0, bottom = 0;
            bool any = false;
            bool wholeWidth = false;  // one cell across the table: a group heading
            spanEnd[r] = r;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                const qreal padTop =
                    scale * (cf.hasProperty(QTextFormat::TableCellTopPadding) ? cf.topPadding() : format.cellPadding());
                const qreal padBottom =
                    scale * (cf.hasProperty(QTextFormat::TableCellBottomPadding) ? cf.bottomPadding() : format.cellPadding());
                const QRectF first = FLayout->blockBoundingRect(cell.firstCursorPosition().block());
                const QRectF last = FLayout->blockBoundingRect(cell.lastCursorPosition().block());
                const qreal cellTop = first.top() - padTop - border;
                const qreal cellBottom = last.bottom() + padBottom + border;
                top = any ? qMin(top, cellTop) : cellTop;
                bottom = any ? qMax(bottom, cellBottom) : cellBottom;
                any = true;
                wholeWidth = cell.columnSpan() == table->columns() && table->columns() > 1;
                spanEnd[r] = qMax(spanEnd[r], r + cell.rowSpan() - 1);
            }
            if (!any && r > 0) top = bottom = rowAtoms[r - 1].bottom;
            rowAtoms[r].top = top;
            rowAtoms[r].bottom = bottom;
            rowAtoms[r].keepWithNext = wholeWidth;
        }
        // Rows joined by a cell that spans them stay together.
        for (int r = 0, reach = 0; r < rows; ++r) {
            reach = qMax(reach, spanEnd[r]);
            if (r < reach) rowAtoms[r].keepWithNext = true;
        }
        int band = -1;
        if (headerRows > 0) {
            bands.push_back(HeaderBand{rowAtoms[0].top, rowAtoms[headerRows].top});
            band = static_cast<int>(bands.size()) - 1;
        } else if (FOwnHeadingTop >= 0) {
            // The table's own heading, not one above it (the report's title
            // right above a section's heading).
            bands.push_back(HeaderBand{FOwnHeadingTop, rowAtoms[0].top});
            band = static_cast<int>(bands.size()) - 1;
        }
        for (int r = 0; r < rows; ++r) {
            rowAtoms[r].table = band;
            if (r < headerRows) {
                rowAtoms[r].headerRow = true;
                rowAtoms[r].keepWithNext = true;  // the header with the first row
            }
        }
        // No page with only a few rows of the table: the first and the last
        // rows keep together (a short table thus stays whole).
        // Where that many rows would fill more than half a page, fewer do,
        // but never a single one.
        const int bodyRows = rows - headerRows;
        int keep = kMinRowsPerPage;
        if (rowAtoms[rows - 1].bottom - rowAtoms[0].top > FHeight) keep = qMin(keep, bodyRows / 2);
        auto height = [&](int from, int to) { return rowAtoms[to].bottom - rowAtoms[from].top; };
        while (keep > 2 && keep <= bodyRows &&
               (height(0, headerRows + keep - 1) > FHeight / 2 || height(rows - keep, rows - 1) > FHeight / 2))
            --keep;
        keep = qMax(keep, 2);
        for (int b = 0; b < bodyRows - 1; ++b)
            if (b < keep - 1 || b >= bodyRows - keep) rowAtoms[headerRows + b].keepWithNext = true;
        rowAtoms[0].breakBefore = table->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        for (Atom& a : rowAtoms) {
            a.row = true;
            a.line = border;
        }
        // A table right below another one (a sum below its list) stays on
        // the page of that table's last row.
        for (auto it = atoms.rbegin(); it != atoms.rend(); ++it) {
            if (it->blank) continue;
            if (it->row) {
                for (auto a = atoms.rbegin(); a != it + 1; ++a) a->keepWithNext = true;
            }
            break;
        }
        for (const Atom& a : rowAtoms) Add(a);
        if (table->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) FBreakNext = true;
    }

    QAbstractTextDocumentLayout* FLayout;
    qreal FHeight;
    bool FBreakNext = false;
    qreal FHeadingTop = -1;     // top of the headings right before the next piece
    qreal FOwnHeadingTop = -1;  // top of the last of them
};

}  // namespace

TPrintPages::TPrintPages(QTextDocument& doc, qreal bodyWidth, qreal bodyHeight)
    : FDoc(doc), FWidth(bodyWidth), FHeight(qMax<qreal>(1, bodyHeight))
{
    prepareTables(doc.rootFrame());
    // One long page of the body's width: the breaks are chosen below.
    // Words are not broken inside, so that a table column is at least as
    // wide as its longest word (with a narrow font the columns of a table
    // with many load cases would otherwise cut "Sauerstoffbedarf" in two).
    // Only when a word is wider than the page does the layout break inside
    // words again, so that nothing runs off the paper.
    const QTextOption wrapAnywhere = doc.defaultTextOption();
    QTextOption wordsWhole = wrapAnywhere;
    wordsWhole.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(wordsWhole);
    doc.setPageSize(QSizeF(bodyWidth, -1));
    if (doc.documentLayout()->documentSize().width() > bodyWidth * 1.01) {  // beyond a table's border
        doc.setDefaultTextOption(wrapAnywhere);
        doc.setPageSize(QSizeF(bodyWidth, -1));
    }
    const qreal end = doc.documentLayout()->documentSize().height();

    AtomCollector collect(doc, FHeight);
    collect.Frame(doc.rootFrame());
    std::vector<Atom>& atoms = collect.atoms;
    const std::vector<HeaderBand>& bands = collect.bands;
    // A heading (or a header row) at the very end keeps with nothing.
    if (!atoms.empty()) atoms.back().keepWithNext = false;
    // The empty paragraph the document keeps between two tables reaches
    // into the second table: it ends where that table begins, so that a page
    // ending after it does not take the table's first row along.
    for (std::size_t k = 0; k + 1 < atoms.size(); ++k)
        if (atoms[k].blank && atoms[k].bottom > atoms[k + 1].top)
            atoms[k].bottom = qMax(atoms[k].top, atoms[k + 1].top);

    const std::size_t n = atoms.size();
    std::size_t i = 0;
    qreal top = 0;  // the first page shows the document from its very top
    while (i < n) {
        // Empty paragraphs left over at the foot of a page start no new one.
        if (i > 0 && atoms[i].blank && !atoms[i].breakBefore) {
            top = qMax(top, atoms[i].bottom);
            ++i;
            continue;
        }
        Page page;
        page.Top = top;
        // A table continued from the page before shows its header rows first.
        const Atom& first = atoms[i];
        if (i > 0 && first.table >= 0 && !first.headerRow && atoms[i - 1].table == first.table) {
            const HeaderBand& band = bands[static_cast<std::size_t>(first.table)];
            if (band.bottom - band.top < FHeight / 2) {
                page.HeaderTop = band.top;
                page.HeaderBottom = band.bottom;
            }
        }
        const qreal room = FHeight - page.HeaderHeight();
        std::size_t j = i;
        while (j < n) {
            if (j > i && atoms[j].breakBefore) break;
            std::size_t last = j;  // the pieces that keep together
            while (last + 1 < n && atoms[last].keepWithNext) ++last;
            if (atoms[last].bottom - page.Top <= room) {
                j = last + 1;
                continue;
            }
            if (j == i) {
                // Too tall for a page as a whole: as many of its pieces as fit.
                while (j <= last && atoms[j].bottom - page.Top <= room) ++j;
            }
            break;
        }
        if (j == i) {
            // One piece taller than a page: it is cut.
            page.Bottom = page.Top + room;
            atoms[i].top = page.Bottom;
            top = page.Bottom;
        } else {
            page.Bottom = j < n ? qMin(atoms[j].top, page.Top + room) : qMax(end, atoms[j - 1].bottom);
            page.Bottom = qMax(page.Bottom, atoms[j - 1].bottom);
            if (j < n) top = qMax(atoms[j].top, page.Bottom);
            if (j < n && atoms[j - 1].row && atoms[j].row) page.Bleed = atoms[j - 1].line;
            i = j;
        }
        FPages.push_back(page);
    }
    if (FPages.isEmpty()) FPages.push_back(Page{0, qMax<qreal>(end, 1), 0, 0});
}

int TPrintPages::PageAt(qreal y) const
{
    for (int p = 0; p < FPages.size(); ++p)
        if (y < FPages.at(p).Bottom) return p;
    return static_cast<int>(FPages.size()) - 1;
}

void TPrintPages::Paint(QPainter& painter, int index) const
{
    if (index < 0 || index >= FPages.size()) return;
    const Page& page = FPages.at(index);
    QAbstractTextDocumentLayout* layout = FDoc.documentLayout();
    // Pages are cut across only: the right border of a table as wide as the
    // body lies just beyond the body's width and is drawn.
    const qreal left = -FWidth;
    const qreal width = 3 * FWidth;
    // The layout draws every line that touches its clip, also one that
    // merely begins where the slice ends (a heading moved to the next page)
    // or ends where it begins; the painter's clip hides such a line, but its
    // text would still be on the page, found by a reader's search and copy.
    // The layout's clip therefore leaves out what only touches the slice.
    const qreal touch = 0.5;
    auto draw = [&](qreal from, qreal to, qreal at) {
        painter.save();
        painter.setClipRect(QRectF(left, at, width, to - from), Qt::IntersectClip);
        painter.translate(0, at - from);
        QAbstractTextDocumentLayout::PaintContext ctx;
        const qreal inset = qMin(touch, (to - from) / 4);
        ctx.clip = QRectF(left, from + inset, width, to - from - 2 * inset);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, ctx);
        painter.restore();
    };
    if (page.HeaderHeight() > 0) draw(page.HeaderTop, page.HeaderBottom, 0);
    draw(page.Top, page.Bottom + page.Bleed, page.HeaderHeight());
}

}  // namespace velmora
