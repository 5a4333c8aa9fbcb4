// reportpdf IN.htm OUT.pdf
//
// Developer tool: prints an HTML page (the result of a print template, e.g.
// kept by the template tests with VELMORA_TEMPLATE_OUT) into a PDF through
// the program's own page layout: A4, the report's margins and font, table
// rows kept whole, table headers repeated, the page number at the top.  Runs
// without a window (QT_QPA_PLATFORM=offscreen).  Look at the pages with
// "pdftoppm -r 60 -png OUT.pdf prefix".
#include "shell/page_printer.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: reportpdf IN.htm OUT.pdf\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "reportpdf: %s cannot be read\n", argv[1]);
        return 2;
    }
    QTextDocument doc;
    QFont arial(QStringLiteral("Arial"));
    arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    doc.setDefaultFont(arial);
    doc.setDefaultStyleSheet(QStringLiteral("a { text-decoration: none; }"));
    doc.setHtml(QString::fromUtf8(in.readAll()));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    printer.setFullPage(true);
    velmora::TPagePrinter pages(doc, printer, QMarginsF(2.0, 2.0, 1.5, 3.0));
    pages.Header = [](QPainter& p, int page, int width) {
        QFont font(QStringLiteral("Arial"), 8);
        p.setFont(font);
        const QFontMetrics fm(font, p.device());
        const QString text = QString::asprintf("- %2u -", static_cast<unsigned>(page));
        const int w = fm.horizontalAdvance(text);
        p.drawText(QPoint((width - w) / 2, w + fm.ascent()), text);
    };
    QString error;
    if (!pages.Print(1, 99999, nullptr, {}, &error)) {
        std::fprintf(stderr, "reportpdf: %s\n", qPrintable(error));
        return 2;
    }
    std::printf("%d pages\n", pages.PageCount());
    return 0;
}
