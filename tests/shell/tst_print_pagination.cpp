// Breaking a print document into pages: rows whole, table headers repeated,
// headings with what follows, page breaks of the template, oversized rows.

#include "shell/print_pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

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

    void emptyDocument()
    {
        QTextDocument doc;
        const TPrintPages pages(doc, kWidth, kHeight);
        QCOMPARE(pages.Count(), 1);
    }
};

QTEST_MAIN(TestPrintPagination)
#include "tst_print_pagination.moc"
