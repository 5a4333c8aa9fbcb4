// Breaking a print document into pages: rows whole, table headers repeated,
// headings with what follows, page breaks of the template, oversized rows,
// no few rows of a table alone on a page, grid lines that show at the
// resolutions a PDF is viewed in, words kept whole in narrow columns, and
// no text painted where the page does not show it (a reader's search and
// copy in a PDF would find it).

#include "shell/page_printer.h"
#include "shell/print_pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QSet>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTemporaryDir>
#include <QTextTable>
#include <QtTest>

#include <algorithm>

#include "a131/calc/aeration.h"
#include "core/data_module.h"
#include "report/report.h"
#include "tests/report/report_plants.h"

using namespace velmora;

namespace {

constexpr qreal kWidth = 420;
constexpr qreal kHeight = 260;

// A report of headings and tables: a long table with a header row, rows of
// one and of two lines and group rows across the table.
QString report(bool tallRow = false)
{
    QString html = QStringLiteral("<h1>Bericht</h1><p>Einleitung</p>");
    for (int t = 0; t < 3; ++t) {
        html += QStringLiteral("<h2>Tabelle %1</h2>").arg(t);
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                               "<thead><tr><th>Größe</th><th>Wert</th></tr></thead>");
        for (int r = 0; r < 25; ++r) {
            if (r % 9 == 4)
                html += QStringLiteral("<tr><td colspan=\"2\"><b>Gruppe %1</b></td></tr>").arg(r);
            const QString label = r % 3 == 0 ? QStringLiteral("Zeile %1<br>zweite Zeile").arg(r)
                                             : QStringLiteral("Zeile %1").arg(r);
            html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(label).arg(r * 1.5);
        }
        if (tallRow && t == 1) html += QStringLiteral("<tr><td>hoch") + QStringLiteral("<br>x").repeated(40) +
                                       QStringLiteral("</td><td>1</td></tr>");
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("<p style=\"page-break-before: always\">Anhang</p><p>Ende</p>");
    return html;
}

qreal rowTop(QTextDocument& doc, QTextTable* t, int r)
{
    qreal top = 1e12;
    for (int c = 0; c < t->columns(); ++c) {
        const QTextTableCell cell = t->cellAt(r, c);
        if (cell.row() == r && cell.column() == c)
            top = qMin(top, doc.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).top());
    }
    return top;
}

qreal rowBottom(QTextDocument& doc, QTextTable* t, int r)
{
    qreal bottom = -1e12;
    for (int c = 0; c < t->columns(); ++c) {
        const QTextTableCell cell = t->cellAt(r, c);
        if (cell.row() == r && cell.column() == c)
            bottom = qMax(bottom, doc.documentLayout()->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return bottom;
}

// The rows of a table as [top, bottom] of their cells' text.
struct RowSpan {
    qreal top, bottom;
};

QList<RowSpan> rowSpans(QTextDocument& doc, QTextTable* t)
{
    QList<RowSpan> rows;
    for (int r = 0; r < t->rows(); ++r) rows.append({rowTop(doc, t, r), rowBottom(doc, t, r)});
    return rows;
}

// A report as the print templates write it: sections with a heading and a
// table of label, value and unit (without header rows), one table with a
// header row, a sum table right below a list, and empty paragraphs the
// template leaves between them.
QString sectionsReport(int rowsA, int rowsB, int rowsC)
{
    const QString open = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                        "style=\"border-collapse: collapse; border-color: #B0B8C4;\">");
    auto rows = [](int n, const QString& name) {
        QString html;
        for (int r = 0; r < n; ++r)
            html += QStringLiteral("<tr><td>%1 %2</td><td align=\"right\">%3</td><td>m</td></tr>").arg(name).arg(r).arg(r * 0.5);
        return html;
    };
    QString html = QStringLiteral("<h1>Bericht</h1><p>Einleitung</p>");
    html += QStringLiteral("<h2>Erster Abschnitt</h2>") + open + rows(rowsA, QStringLiteral("Wert")) + QStringLiteral("</table>\n");
    html += QStringLiteral("<h2>Liste</h2>\n<p></p>") + open +
            QStringLiteral("<thead><tr><th>Nr.</th><th>Menge</th><th>Einheit</th></tr></thead>") +
            rows(rowsB, QStringLiteral("Posten")) + QStringLiteral("</table>\n") + open +
            rows(3, QStringLiteral("Summe")) + QStringLiteral("</table>\n");
    html += QStringLiteral("<h2>Parameter</h2>\n") + open + rows(rowsC, QStringLiteral("Parameter")) + QStringLiteral("</table>\n<p></p>");
    return html;
}

// A paint device that keeps the text painted on it: each line of text with
// its baseline and whether any of it lies inside the painter's clip (what
// a PDF shows; a reader's search and copy find the text either way).
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        qreal baseline = 0;
        qreal x = 0;
        qreal height = 0;
        bool visible = false;
    };
    explicit TextRecorder(int dpi = 96) : engine_(this), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
    QList<Text> texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 100000;
        case PdmHeight: return 100000;
        case PdmWidthMM:
        case PdmHeightMM: return static_cast<int>(100000 * 25.4 / dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // Logical coordinates, as the clip's.  A line counts as shown
            // when more than half of its height lies inside the clip.
            const QRectF box(p.x(), p.y() - item.ascent(), qMax<qreal>(1, item.width()), item.ascent() + item.descent());
            const bool visible = !painter()->hasClipping() ||
                                 (painter()->clipBoundingRect() & box).height() > box.height() / 2;
            const QTransform t = painter()->transform();
            const QPointF at = t.map(p);
            owner_->texts.append({item.text(), at.y(), at.x(), t.map(QLineF(0, 0, 0, box.height())).length(), visible});
        }

    private:
        TextRecorder* owner_;
    };
    Engine engine_;
    int dpi_;
};

// The lines of text of a recorded page, from top to bottom: the items of one
// line joined from left to right.  A subscript or superscript lies a little
// below or above its line's baseline and belongs to that line.
QStringList recordedLines(const TextRecorder& rec)
{
    QList<TextRecorder::Text> items = rec.texts;
    std::stable_sort(items.begin(), items.end(),
                     [](const TextRecorder::Text& a, const TextRecorder::Text& b) { return a.baseline < b.baseline; });
    QStringList out;
    for (qsizetype i = 0; i < items.size();) {
        qsizetype j = i + 1;
        while (j < items.size() && items.at(j).baseline - items.at(i).baseline < items.at(i).height / 2) ++j;
        QList<TextRecorder::Text> line = items.mid(i, j - i);
        std::stable_sort(line.begin(), line.end(),
                         [](const TextRecorder::Text& a, const TextRecorder::Text& b) { return a.x < b.x; });
        QString text;
        for (const TextRecorder::Text& t : std::as_const(line)) text += t.text;
        out << text.trimmed();
        i = j;
    }
    return out;
}

// A line of the laid-out document: its text and the middle of its height.
struct DocumentLine {
    QString text;
    qreal middle = 0;
    QTextBlock block;
};

QList<DocumentLine> documentLines(const QTextDocument& doc)
{
    QList<DocumentLine> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const qreal top = doc.documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({b.text().mid(line.textStart(), line.textLength()).trimmed(), top + line.y() + line.height() / 2, b});
        }
    }
    return lines;
}

bool within(qreal y, qreal top, qreal bottom) { return y >= top && y < bottom; }

// How often each heading line of the document is painted on a page must be
// how often the page shows it: once where the page's slice holds it, once
// more where the page repeats it above a continued table.  Another line of
// the same text (a group row across a table) counts as well.  Empty when
// they agree, else what differs.
QString headingPaintsMatch(const QList<DocumentLine>& lines, const TPrintPages::Page& page, const QStringList& painted)
{
    QStringList shown;
    for (const DocumentLine& l : lines)
        if (within(l.middle, page.Top, page.Bottom) || within(l.middle, page.HeaderTop, page.HeaderBottom)) shown << l.text;
    QStringList wrong;
    QSet<QString> seen;
    for (const DocumentLine& l : lines) {
        if (l.block.blockFormat().headingLevel() == 0 || l.text.isEmpty() || seen.contains(l.text)) continue;
        seen.insert(l.text);
        if (painted.count(l.text) != shown.count(l.text))
            wrong << QStringLiteral("\"%1\" painted %2 times, shown %3 times")
                         .arg(l.text).arg(painted.count(l.text)).arg(shown.count(l.text));
    }
    return wrong.join(QStringLiteral("; "));
}

// The pagination's rule for a heading above a page: it is the heading right
// above a table without header rows that began on an earlier page and
// continues on this one.  Empty when the heading line keeps the rule.
QString repeatedHeadingKeepsTheRule(QTextDocument& doc, const DocumentLine& heading, const TPrintPages::Page& page)
{
    QTextBlock next = heading.block.next();
    while (next.isValid() && next.text().trimmed().isEmpty() && !QTextCursor(next).currentTable()) next = next.next();
    QTextTable* table = next.isValid() ? QTextCursor(next).currentTable() : nullptr;
    if (!table) return QStringLiteral("\"%1\" repeated without a table below it").arg(heading.text);
    if (table->format().headerRowCount() > 0)
        return QStringLiteral("\"%1\" repeated above a table with header rows").arg(heading.text);
    if (!(rowTop(doc, table, 0) < page.Top && page.Top < rowBottom(doc, table, table->rows() - 1)))
        return QStringLiteral("\"%1\" repeated on a page its table does not continue on").arg(heading.text);
    return {};
}

// The invisible texts of a recorded page, for a failure message.
QString invisibleTexts(const TextRecorder& rec)
{
    QStringList out;
    for (const TextRecorder::Text& t : rec.texts)
        if (!t.visible) out << t.text;
    return out.join(QStringLiteral(" | "));
}

struct HeadingCount {
    int pages = 0;
    int headings = 0;        // heading blocks of the document
    int repeated = 0;        // headings shown again above a continued table
    int markupRepeated = 0;  // of those, headings with markup inside
};

// Prints html as the program prints it and checks on every page that each
// heading is painted exactly where the page shows it, a repeated heading
// only above the continued table it belongs to, and no text where the page
// does not show it.
void checkHeadings(const QString& html, HeadingCount& count)
{
    QTextDocument source;
    QFont arial(QStringLiteral("Arial"));
    arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    source.setDefaultFont(arial);
    source.setHtml(html);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    printer.setFullPage(true);
    const TPagePrinter pages(source, printer, QMarginsF(2.0, 2.0, 1.5, 3.0));
    QTextDocument& printed = const_cast<QTextDocument&>(pages.Document());
    const QList<DocumentLine> lines = documentLines(printed);
    count.pages = pages.PageCount();
    for (QTextBlock b = printed.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0) ++count.headings;
    QCOMPARE(count.headings, html.count(QRegularExpression(QStringLiteral("<h[1-6][\\s>]"))));

    for (int p = 1; p <= pages.PageCount(); ++p) {
        TextRecorder rec(printer.logicalDpiY());
        {
            QPainter painter(&rec);
            pages.PaintPage(painter, p);
        }
        QVERIFY2(invisibleTexts(rec).isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(p).arg(invisibleTexts(rec))));
        const TPrintPages::Page& page = pages.Pages().At(p - 1);
        const QString wrong = headingPaintsMatch(lines, page, recordedLines(rec));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(p).arg(wrong)));
        for (const DocumentLine& l : lines) {
            if (l.block.blockFormat().headingLevel() == 0 || !within(l.middle, page.HeaderTop, page.HeaderBottom)) continue;
            const QString rule = repeatedHeadingKeepsTheRule(printed, l, page);
            QVERIFY2(rule.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(p).arg(rule)));
            ++count.repeated;
            QTextBlock::iterator it = l.block.begin();
            if (!it.atEnd() && !(++it).atEnd()) ++count.markupRepeated;  // more than one fragment
        }
    }
}

// A table of a test document and what the document gives it to show above
// its rows where it continues on a new page: its header row, else the
// heading right above it, else nothing.
struct DocTable {
    QChar name;
    int rows = 0;
    QString heading;         // the heading right above the table; empty: none
    bool headerRow = false;  // a header row of its own
    QString before;          // markup between the table above and this one
    QString after;           // markup after the table
    QString shownAbove() const
    {
        // The cells of the header row as a recorded line joins them.
        return headerRow ? QStringLiteral("Kopf %1Wert %1").arg(name) : heading;
    }
};

QString documentOf(const QList<DocTable>& tables, int paragraphs)
{
    QString html = QStringLiteral("<h1>Bericht</h1>");
    for (int i = 0; i < paragraphs; ++i) html += QStringLiteral("<p>Absatz %1.</p>").arg(i);
    for (const DocTable& t : tables) {
        html += t.before;
        if (!t.heading.isEmpty()) html += QStringLiteral("<h2>%1</h2>").arg(t.heading);
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: collapse;\">");
        if (t.headerRow) html += QStringLiteral("<thead><tr><th>Kopf %1</th><th>Wert %1</th></tr></thead>").arg(t.name);
        for (int r = 0; r < t.rows; ++r) html += QStringLiteral("<tr><td>%1-Zeile %2;</td><td>x</td></tr>").arg(t.name).arg(r);
        html += QStringLiteral("</table>") + t.after;
    }
    return html;
}

}  // namespace

class TestPrintPagination : public QObject {
    Q_OBJECT

private slots:
    void pagesOfAReport()
    {
        QTextDocument doc;
        doc.setHtml(report());
        const TPrintPages pages(doc, kWidth, kHeight);
        QCOMPARE_GT(pages.Count(), 4);

        // The pages follow each other and none holds more than a page.
        for (int p = 0; p < pages.Count(); ++p) {
            const TPrintPages::Page& page = pages.At(p);
            QVERIFY(page.Bottom > page.Top);
            QVERIFY(page.Bottom - page.Top + page.HeaderHeight() <= kHeight + 0.01);
            if (p > 0) QVERIFY(page.Top >= pages.At(p - 1).Bottom);
        }

        int continued = 0;
        for (QTextFrame* f : doc.rootFrame()->childFrames()) {
            auto* t = qobject_cast<QTextTable*>(f);
            QVERIFY(t);
            QCOMPARE(t->format().headerRowCount(), 1);
            const int first = pages.PageAt(rowTop(doc, t, 0));
            for (int r = 0; r < t->rows(); ++r) {
                const int p = pages.PageAt(rowTop(doc, t, r));
                // Whole rows only.
                QCOMPARE(pages.PageAt(rowBottom(doc, t, r) - 0.5), p);
                // The header row above every continued part.
                if (p > first) {
                    QVERIFY(pages.At(p).HeaderHeight() > 0);
                    QVERIFY(pages.At(p).HeaderTop <= rowTop(doc, t, 0));
                    QVERIFY(pages.At(p).HeaderBottom <= rowTop(doc, t, 1));
                    ++continued;
                }
                // A group row stays with the row below it.
                if (t->cellAt(r, 0).columnSpan() == 2 && r + 1 < t->rows())
                    QCOMPARE(pages.PageAt(rowTop(doc, t, r + 1)), p);
            }
            // Neither the first nor the last row alone.
            QCOMPARE(pages.PageAt(rowTop(doc, t, 2)), pages.PageAt(rowTop(doc, t, 1)));
            QCOMPARE(pages.PageAt(rowTop(doc, t, t->rows() - 1)), pages.PageAt(rowTop(doc, t, t->rows() - 2)));
        }
        QVERIFY(continued > 0);

        // Headings with what follows; the template's page break kept.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (doc.frameAt(b.position()) != doc.rootFrame()) continue;
            const QRectF rect = doc.documentLayout()->blockBoundingRect(b);
            if (b.blockFormat().headingLevel() > 0) {
                QTextCursor next(b.next());
                const qreal following = next.currentTable() ? rowTop(doc, next.currentTable(), 0)
                                                            : doc.documentLayout()->blockBoundingRect(b.next()).top();
                QCOMPARE(pages.PageAt(following), pages.PageAt(rect.top()));
            }
            if (b.text() == QLatin1String("Anhang")) {
                const int p = pages.PageAt(rect.top() + 0.5);
                QVERIFY(p > pages.PageAt(rect.top() - 1));
                QVERIFY(pages.At(p).Top >= rect.top() - 0.5);
                QCOMPARE(p, pages.Count() - 1);
            }
        }

        // Every page paints.
        QImage image(int(kWidth), int(kHeight), QImage::Format_ARGB32);
        for (int p = 0; p < pages.Count(); ++p) {
            image.fill(Qt::white);
            QPainter painter(&image);
            pages.Paint(painter, p);
        }
    }

    // A row taller than a page is cut where the page ends; the rest follows.
    void rowTallerThanAPage()
    {
        QTextDocument doc;
        doc.setHtml(report(true));
        const TPrintPages pages(doc, kWidth, kHeight);
        QCOMPARE_GT(pages.Count(), 5);
        const qreal end = doc.documentLayout()->documentSize().height();
        QVERIFY(pages.At(pages.Count() - 1).Bottom >= end - 1);
        for (int p = 0; p < pages.Count(); ++p)
            QVERIFY(pages.At(p).Bottom - pages.At(p).Top + pages.At(p).HeaderHeight() <= kHeight + 0.01);
    }

    // A header row is given a break point after a dot between two words.
    void headerWordsBreakAfterDots()
    {
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<table><thead><tr><th>Mittl.Sauerstoffbedarf</th></tr></thead>"
                                   "<tr><td>Mittl.Wert</td></tr></table>"));
        const TPrintPages pages(doc, kWidth, kHeight);
        QCOMPARE(pages.Count(), 1);
        auto* t = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().constFirst());
        QCOMPARE(t->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("Mittl.\u200BSauerstoffbedarf"));
        QCOMPARE(t->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("Mittl.Wert"));
    }

    // The rules of a printed report over documents of several lengths (the
    // breaks fall at many places): every row whole on one page, a heading
    // on the page of what follows it, a table continued on a new page shows
    // its header row or its heading there, no page carries only a few rows
    // of a table, a short table stays whole with its heading, a sum table
    // stays with the list above it, no page is left empty.
    void sectionsKeepTogether_data()
    {
        QTest::addColumn<int>("rowsA");
        QTest::addColumn<int>("rowsB");
        QTest::addColumn<int>("rowsC");
        for (int a = 8; a <= 40; a += 4) QTest::addRow("%d-30-16", a) << a << 30 << 16;
        QTest::addRow("short") << 3 << 5 << 4;
        QTest::addRow("long") << 70 << 60 << 19;
    }
    void sectionsKeepTogether()
    {
        QFETCH(int, rowsA);
        QFETCH(int, rowsB);
        QFETCH(int, rowsC);
        constexpr qreal width = 600, height = 700;
        QTextDocument doc;
        doc.setHtml(sectionsReport(rowsA, rowsB, rowsC));
        const TPrintPages pages(doc, width, height);
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        auto pageOf = [&](qreal y) { return pages.PageAt(y); };
        // Whole on one page: inside the slice that page shows.
        auto onOnePage = [&](qreal top, qreal bottom) {
            const TPrintPages::Page& page = pages.At(pageOf(top + 0.5));
            return top >= page.Top - 0.5 && bottom <= page.Bottom + 0.5;
        };

        QList<QTextTable*> tables;
        for (QTextFrame* f : doc.rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f)) tables.append(t);
        QCOMPARE(tables.size(), 4);
        for (int i = 0; i < tables.size(); ++i) {
            QTextTable* t = tables.at(i);
            const QList<RowSpan> rows = rowSpans(doc, t);
            const int headerRows = t->format().headerRowCount();
            const int bodyRows = t->rows() - headerRows;
            const int first = pageOf(rows.first().top);
            const int last = pageOf(rows.last().top);
            QHash<int, int> rowsOnPage;
            for (int r = 0; r < rows.size(); ++r) {
                QVERIFY2(onOnePage(rows[r].top, rows[r].bottom), qPrintable(QStringLiteral("table %1 row %2 cut").arg(i).arg(r)));
                if (r >= headerRows) ++rowsOnPage[pageOf(rows[r].top)];
            }
            if (bodyRows < 20 && rows.last().bottom - rows.first().top < height / 2)
                QCOMPARE(last, first);  // a short table stays whole
            for (int p = first; p <= last; ++p) {
                QVERIFY2(rowsOnPage.value(p) >= qMin(10, bodyRows),
                         qPrintable(QStringLiteral("table %1: %2 rows on page %3").arg(i).arg(rowsOnPage.value(p)).arg(p)));
                if (p == first) continue;
                // The continued part shows the header row, or the heading.
                const TPrintPages::Page& page = pages.At(p);
                QVERIFY(page.HeaderHeight() > 0);
                QCOMPARE(pageOf(page.HeaderTop + 0.5), first);
                if (headerRows > 0) {
                    QVERIFY(page.HeaderTop <= rows.first().top && page.HeaderBottom <= rows[headerRows].top);
                } else {
                    QTextBlock heading = doc.findBlock(t->firstPosition() - 1);
                    while (heading.isValid() && heading.text().isEmpty()) heading = heading.previous();
                    QVERIFY(heading.blockFormat().headingLevel() > 0);
                    QVERIFY(page.HeaderTop <= layout->blockBoundingRect(heading).top() + 0.5);
                }
            }
        }
        // The sum stays with the end of the list above it.
        QCOMPARE(pageOf(rowTop(doc, tables[2], 0)), pageOf(rowTop(doc, tables[1], tables[1]->rows() - 1)));

        // Headings with what follows; no page without a row or a line.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (doc.frameAt(b.position()) != doc.rootFrame() || b.blockFormat().headingLevel() == 0) continue;
            QTextBlock next = b.next();
            while (next.isValid() && next.text().isEmpty() && !QTextCursor(next).currentTable()) next = next.next();
            QTextCursor after(next);
            const qreal following = after.currentTable() ? rowTop(doc, after.currentTable(), 0) : layout->blockBoundingRect(next).top();
            QVERIFY2(pageOf(layout->blockBoundingRect(b).top() + 0.5) == pageOf(following + 0.5), qPrintable(QStringLiteral("heading alone: ") + b.text()));
        }
        for (int p = 0; p < pages.Count(); ++p) {
            bool content = false;
            for (QTextTable* t : tables)
                for (const RowSpan& r : rowSpans(doc, t)) content = content || pageOf(r.top + 0.5) == p;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                if (doc.frameAt(b.position()) == doc.rootFrame() && !b.text().isEmpty())
                    content = content || pageOf(layout->blockBoundingRect(b).top() + 0.5) == p;
            QVERIFY2(content, qPrintable(QStringLiteral("page %1 of %2 empty").arg(p).arg(pages.Count())));
        }
    }

    // The grid of a table printed at 1200 dpi shows every line when the
    // page is viewed at 70, 150 and 300 dpi: around and between all cells.
    // The page is taken as the preview records it and drawn smoothed, as a
    // viewer draws it.  In a PDF, collapsed borders come out one printer
    // pixel wide and vanish in a viewer: the printed tables draw the border
    // of every cell instead.
    void everyGridLineShows()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("raster.pdf")));
        printer.setFullPage(true);
        const int deviceDpi = printer.logicalDpiY();
        QTextDocument source;
        QString html = QStringLiteral("<h2>Tabelle</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                      "style=\"border-collapse: collapse; border-color: #000000;\">");
        for (int r = 0; r < 6; ++r)
            html += QStringLiteral("<tr><td>Zeile %1</td><td align=\"right\">%2</td><td>m³/h</td></tr>").arg(r).arg(r * 12.5);
        source.setHtml(html + QStringLiteral("</table>"));
        constexpr qreal marginCm = 2.0;
        TPagePrinter printed(source, printer, QMarginsF(marginCm, marginCm, marginCm, marginCm));
        QList<QPicture> pictures;
        QVERIFY(printed.Record(pictures, nullptr, {}, nullptr));
        QCOMPARE(pictures.size(), 1);
        const qreal margin = qRound(marginCm / 2.54 * deviceDpi);
        const QTextDocument& doc = printed.Document();
        auto* t = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().constFirst());
        QVERIFY(t);
        QVERIFY(t->format().border() > 0);
        QVERIFY(!t->format().borderCollapse());
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        auto cellRect = [&](int r, int c) {
            return layout->blockBoundingRect(t->cellAt(r, c).firstCursorPosition().block()).translated(margin, margin);
        };
        const qreal reach = 0.08 * deviceDpi;  // the padding and the border lie within this
        const QRectF area = cellRect(0, 0).united(cellRect(t->rows() - 1, t->columns() - 1)).adjusted(-reach, -reach, reach, reach);

        for (int dpi : {70, 150, 300}) {
            const qreal scale = qreal(dpi) / deviceDpi;
            QImage page(qCeil(area.right() * scale) + 2, qCeil(area.bottom() * scale) + 2, QImage::Format_RGB32);
            page.fill(Qt::white);
            {
                QPainter painter(&page);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                painter.scale(scale, scale);
                painter.drawPicture(0, 0, pictures.constFirst());
            }
            // The darkest pixel of a strip (printed coordinates).
            auto darkest = [&](qreal x0, qreal y0, qreal x1, qreal y1) {
                int dark = 255;
                for (int y = qFloor(y0 * scale); y <= qCeil(y1 * scale); ++y)
                    for (int x = qFloor(x0 * scale); x <= qCeil(x1 * scale); ++x)
                        if (page.rect().contains(x, y)) dark = qMin(dark, qGray(page.pixel(x, y)));
                return dark;
            };
            constexpr int visible = 200;
            for (int r = 0; r < t->rows(); ++r) {
                for (int c = 0; c < t->columns(); ++c) {
                    const QRectF cell = cellRect(r, c);
                    const qreal midX = cell.center().x(), midY = cell.center().y();
                    const QString where = QStringLiteral("%1 dpi, row %2, column %3: ").arg(dpi).arg(r).arg(c);
                    // Above the cell: the table's top, or the line to the row above.
                    const qreal above = r == 0 ? cell.top() - reach : cellRect(r - 1, c).bottom();
                    QVERIFY2(darkest(midX, above, midX, cell.top()) < visible, qPrintable(where + QStringLiteral("no line above")));
                    if (r == t->rows() - 1)
                        QVERIFY2(darkest(midX, cell.bottom(), midX, cell.bottom() + reach) < visible,
                                 qPrintable(where + QStringLiteral("no line below")));
                    const qreal left = c == 0 ? cell.left() - reach : cellRect(r, c - 1).right();
                    QVERIFY2(darkest(left, midY, cell.left(), midY) < visible, qPrintable(where + QStringLiteral("no line left")));
                    if (c == t->columns() - 1)
                        QVERIFY2(darkest(cell.right(), midY, cell.right() + reach, midY) < visible,
                                 qPrintable(where + QStringLiteral("no line right")));
                }
            }
        }
    }

    // Narrow columns break between words, never inside one; a word wider
    // than the page is still broken, so that nothing runs off the paper.
    void wordsStayWhole()
    {
        constexpr qreal width = 800, height = 600;
        QString head = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\"><thead><tr><th width=\"34%\">Lastfall</th><th>Einheit</th>");
        QString body = QStringLiteral("<tr><td>Sauerstoffverbrauch für Kohlenstoffabbau</td><td>kg/d</td>");
        for (int k = 0; k < 4; ++k) {
            head += QStringLiteral("<th>Max. Sauerstoffbedarf</th>");
            body += QStringLiteral("<td align=\"right\">1234,5</td>");
        }
        QTextDocument doc;
        QFont font = doc.defaultFont();
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
        doc.setHtml(head + QStringLiteral("</tr></thead>") + body + QStringLiteral("</tr></table>"));
        const TPrintPages pages(doc, width, height);
        QCOMPARE(pages.Count(), 1);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (int l = 1; l < b.layout()->lineCount(); ++l) {
                const int at = b.layout()->lineAt(l).textStart();
                QVERIFY2(!b.text().at(at - 1).isLetter() || !b.text().at(at).isLetter(), qPrintable(QStringLiteral("broken word: ") + b.text()));
            }
        }
        QVERIFY(doc.documentLayout()->documentSize().width() <= width * 1.01);

        QTextDocument wide;
        wide.setHtml(QStringLiteral("<table border=\"1\"><tr><td>Bearbeiter</td><td>") + QStringLiteral("x").repeated(400) +
                     QStringLiteral("</td></tr></table>"));
        const TPrintPages widePages(wide, width, height);
        QVERIFY(wide.documentLayout()->documentSize().width() <= width * 1.01);
    }

    // A page paints only what it shows: a heading moved to the next page
    // leaves no text at the foot of the page before, and a line at the top
    // of a page none at the foot of the page before (or the other way).
    // Every line of the document is painted once, on the page that shows it.
    void nothingPaintedWhereAPageDoesNotShowIt()
    {
        int moved = 0;  // layouts where a heading starts a page
        for (int paragraphs = 0; paragraphs < 30; ++paragraphs) {
            QString html = QStringLiteral("<h1>Bericht:</h1>");
            for (int i = 0; i < paragraphs; ++i) html += QStringLiteral("<p>Absatz %1.</p>").arg(i);
            for (int t = 0; t < 3; ++t) {
                html += QStringLiteral("<h2>Abschnitt %1:</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                       "style=\"border-collapse: collapse;\">").arg(t);
                for (int r = 0; r < 8; ++r)
                    html += QStringLiteral("<tr><td>Wert %1-%2;</td><td>%2</td></tr>").arg(t).arg(r);
                html += QStringLiteral("</table>");
            }
            QTextDocument doc;
            doc.setHtml(html);
            const TPrintPages pages(doc, kWidth, kHeight);
            QString painted;
            for (int p = 0; p < pages.Count(); ++p) {
                TextRecorder rec;
                {
                    QPainter painter(&rec);
                    pages.Paint(painter, p);
                }
                QVERIFY2(invisibleTexts(rec).isEmpty(),
                         qPrintable(QStringLiteral("%1 paragraphs, page %2: %3").arg(paragraphs).arg(p + 1).arg(invisibleTexts(rec))));
                painted += recordedLines(rec).join(QLatin1Char('\n')) + QLatin1Char('\n');
            }
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                const QString text = b.text().trimmed();
                if (text.size() < 3) continue;  // the second cells: digits
                QVERIFY2(painted.count(text) == 1,
                         qPrintable(QStringLiteral("%1 paragraphs: \"%2\" painted %3 times").arg(paragraphs).arg(text).arg(painted.count(text))));
                if (text.startsWith(QLatin1String("Abschnitt")) && pages.Count() > 1) {
                    const qreal top = doc.documentLayout()->blockBoundingRect(b).top();
                    for (int p = 1; p < pages.Count(); ++p)
                        if (qAbs(pages.At(p).Top - top) < 0.01) ++moved;
                }
            }
        }
        QVERIFY(moved > 0);  // the case the test is about
    }

    // The standard print report of the twelve-blower plant, printed as the
    // program prints it: every heading where a page shows it, and no text
    // where a page does not show it (a PDF reader's search and copy find
    // nothing twice).  Whether the clarifier's table continues on a page of
    // its own (and repeats its heading there) depends on the fonts present.
    void twelveBlowerPlantReportHeadingsOnce()
    {
        const std::string folder = std::string(VELMORA_SOURCE_DIR) + "/templates/DE/";
        testing::ReportPlant plant = testing::makeTwelveBlowerPlant();
        TDataModul module;
        module.Data = plant.data;
        const MemTable catalogue = testing::makeBlowerCatalogue();
        module.AerationStopLine = AerationStopLineOf(plant.blowers, catalogue);
        QVERIFY(module.DataToSet().ok);
        TReport rep;
        rep.SetTables({&plant.blowers, &module.dX, &module.dP, &module.dL, &module.d});
        rep.Init(folder + "VarNames.tra");
        rep.SetNumberFormat(NumberFormat::german());
        std::string out;
        rep.Execute(TReport::ReadTemplateFile(folder + "Standard.qpt"), out, folder + "Standard.qpt");
        const QString html = QString::fromStdString(out);
        HeadingCount count;
        checkHeadings(html, count);
        if (QTest::currentTestFailed()) return;
        QCOMPARE_GT(count.pages, 3);
        QCOMPARE_GT(count.headings, 8);
    }

    // Headings with markup inside (a subscript, a link, bold) above tables
    // without header rows that run over several pages: each is painted once
    // where the document holds it and once more at the top of every page its
    // table continues on, and nowhere else.
    void headingsWithMarkupRepeatAboveTheirContinuedTable()
    {
        const QString open = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
        QString html = QStringLiteral("<h1>Bericht <b>A</b></h1><p>Einleitung</p>");
        const QStringList headings = {QStringLiteral("Sauerstoffzufuhr SOTR<sub>max</sub>"),
                                      QStringLiteral("Becken V<sub>BB</sub> und <a href=\"#n\">Nachklärung</a>"),
                                      QStringLiteral("Kurz <i>ohne</i> Fortsetzung")};
        const int rows[] = {70, 45, 4};
        for (int t = 0; t < 3; ++t) {
            html += QStringLiteral("<h2>%1</h2>").arg(headings.at(t)) + open;
            for (int r = 0; r < rows[t]; ++r)
                html += QStringLiteral("<tr><td>Wert %1-%2</td><td align=\"right\">%3</td></tr>").arg(t).arg(r).arg(r * 0.5);
            html += QStringLiteral("</table>");
        }
        HeadingCount count;
        checkHeadings(html, count);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(count.headings, 4);
        QVERIFY2(count.repeated >= 2, "both long tables continue under their heading");
        QVERIFY(count.markupRepeated > 0);
    }

    // Above a table continued on a new page stands what the document gives
    // that table: its header row, else the heading right above it, else
    // nothing.  Which table a page break cuts is read from the rows painted
    // on the two pages, what stands above it from the document.  A page
    // that starts after a table ended (the next section did not fit, or the
    // template asks for a new page) repeats nothing of it; a table without
    // a heading of its own (right below another table, or below a
    // paragraph) takes none from the table before it, and the report's
    // title right above a section's heading is not the section table's.
    // In the document's default font and in the report's (Arial, or what
    // stands in for it: Liberation or Nimbus Sans, else DejaVu Sans).
    void continuedTableShowsWhatTheDocumentGivesIt_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addRow("default font") << QStringList();
        QTest::addRow("Arial") << QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                              QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    }
    void continuedTableShowsWhatTheDocumentGivesIt()
    {
        QFETCH(QStringList, families);
        const QString pageBreak = QStringLiteral(" style=\"page-break-before: always\"");
        const QList<DocTable> tables = {
            {QLatin1Char('A'), 30, QStringLiteral("Abschnitt A"), false, {}, {}},
            // Short and kept whole: where A ends low on a page, E starts the next.
            {QLatin1Char('E'), 6, QStringLiteral("Abschnitt E"), false, {}, {}},
            {QLatin1Char('G'), 30, {}, false, QStringLiteral("<p>Erläuterung zu G.</p>"), {}},
            {QLatin1Char('B'), 30, QStringLiteral("Abschnitt B"), true, {}, {}},
            {QLatin1Char('D'), 30, {}, false, {}, {}},
            {QLatin1Char('K'), 4, QStringLiteral("Abschnitt K"), false, {}, {}},
            {QLatin1Char('C'), 30, {}, false, {}, {}},
            {QLatin1Char('F'), 30, QStringLiteral("Abschnitt F"), false, {},
             QStringLiteral("<h2%1>Anhang F</h2><p>Text nach F.</p>").arg(pageBreak)},
            {QLatin1Char('H'), 30, QStringLiteral("Abschnitt H"), true, {},
             QStringLiteral("<p%1>Text nach H.</p>").arg(pageBreak)},
        };
        QHash<QChar, DocTable> byName;
        for (const DocTable& t : tables) byName.insert(t.name, t);
        constexpr qreal width = 420, height = 400;
        const QRegularExpression rowLine(QStringLiteral("^([A-K])-Zeile (\\d+);"));
        int continuedWithout = 0;    // pages continuing a table without heading or header row
        int afterTableEnded = 0;     // pages after a table ended at the foot of the page before
        int afterTableAndBreak = 0;  // of those, pages the template asks for
        constexpr int variants = 24;
        for (int paragraphs = 0; paragraphs < variants; ++paragraphs) {
            const QString html = documentOf(tables, paragraphs);
            QTextDocument doc;
            if (!families.isEmpty()) {
                QFont font(families.constFirst());
                font.setFamilies(families);
                doc.setDefaultFont(font);
            }
            doc.setHtml(html);
            const TPrintPages pages(doc, width, height);
            struct PageLines {
                QStringList lines;
                QList<QPair<QChar, int>> rows;  // the table rows painted, top to bottom
                QList<int> rowAt;               // the line of each row
            };
            QList<PageLines> painted;
            QHash<QString, int> paintedRows;
            QHash<QString, int> paintedLines;
            for (int p = 0; p < pages.Count(); ++p) {
                TextRecorder rec;
                {
                    QPainter painter(&rec);
                    pages.Paint(painter, p);
                }
                PageLines page;
                page.lines = recordedLines(rec);
                for (int i = 0; i < page.lines.size(); ++i) {
                    ++paintedLines[page.lines.at(i)];
                    const QRegularExpressionMatch m = rowLine.match(page.lines.at(i));
                    if (!m.hasMatch()) continue;
                    page.rows.append({m.captured(1).at(0), m.captured(2).toInt()});
                    page.rowAt.append(i);
                    ++paintedRows[m.captured(0)];
                }
                painted.append(page);
            }
            const QString where = QStringLiteral("%1 paragraphs: ").arg(paragraphs);
            for (const DocTable& t : tables)
                for (int r = 0; r < t.rows; ++r)
                    QVERIFY2(paintedRows.value(QStringLiteral("%1-Zeile %2;").arg(t.name).arg(r)) == 1,
                             qPrintable(where + QStringLiteral("row %1-%2 not painted once").arg(t.name).arg(r)));

            QHash<QChar, int> continued;  // pages each table continues on
            for (int p = 1; p < painted.size(); ++p) {
                const PageLines& before = painted.at(p - 1);
                const PageLines& page = painted.at(p);
                if (before.rows.isEmpty()) continue;
                const QChar last = before.rows.constLast().first;
                const DocTable& t = byName.value(last);
                const QString at = where + QStringLiteral("page %1: ").arg(p + 1);
                if (page.rows.isEmpty() || page.rows.constFirst().first != last) {
                    // The table ended on the page before: nothing of it here
                    // (the counts below).
                    if (before.rows.constLast().second == t.rows - 1 && !t.shownAbove().isEmpty())
                        ++(t.after.contains(pageBreak) ? afterTableAndBreak : afterTableEnded);
                    continue;
                }
                // The page continues the table: above its first row here only
                // what the document gives the table to show.
                ++continued[last];
                if (t.shownAbove().isEmpty()) ++continuedWithout;
                const QStringList above = page.lines.mid(0, page.rowAt.constFirst());
                const QStringList expected = t.shownAbove().isEmpty() ? QStringList() : QStringList{t.shownAbove()};
                QVERIFY2(above == expected, qPrintable(at + QStringLiteral("table %1 continues under \"%2\", expected \"%3\"")
                                                              .arg(last)
                                                              .arg(above.join(QStringLiteral(" | ")), expected.join(QString()))));
            }
            // Each heading and header row is painted where the document holds
            // it and once more on each page its table continues on, nowhere else.
            for (const DocTable& t : tables) {
                const int repeats = continued.value(t.name);
                if (!t.heading.isEmpty())
                    QVERIFY2(paintedLines.value(t.heading) == 1 + (t.headerRow ? 0 : repeats),
                             qPrintable(where + QStringLiteral("\"%1\" painted %2 times, its table continues on %3 pages")
                                                    .arg(t.heading).arg(paintedLines.value(t.heading)).arg(repeats)));
                if (t.headerRow)
                    QVERIFY2(paintedLines.value(t.shownAbove()) == 1 + repeats,
                             qPrintable(where + QStringLiteral("header row of %1 painted %2 times, its table continues on %3 pages")
                                                    .arg(t.name).arg(paintedLines.value(t.shownAbove())).arg(repeats)));
            }
            for (const QString& heading : {QStringLiteral("Bericht"), QStringLiteral("Anhang F")})
                QVERIFY2(paintedLines.value(heading) == 1,
                         qPrintable(where + QStringLiteral("\"%1\" painted %2 times").arg(heading).arg(paintedLines.value(heading))));
        }
        // The cases the test is about: tables without a heading of their own
        // run onto the next page, and pages start right after a table with a
        // heading or a header row ended, where the next section did not fit
        // and where the template asks for a new page.
        QVERIFY(continuedWithout > 0);
        QVERIFY(afterTableEnded > 0);
        QCOMPARE(afterTableAndBreak, 2 * variants);
    }

    void emptyDocument()
    {
        QTextDocument doc;
        const TPrintPages pages(doc, kWidth, kHeight);
        QCOMPARE(pages.Count(), 1);
    }
};

QTEST_MAIN(TestPrintPagination)
#include "tst_print_pagination.moc"
