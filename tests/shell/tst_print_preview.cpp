// Printing and preview: the shared page loop with its page events and abort
// flag, the print status window (cancel, failures), the preview's layout
// arithmetic, zoom, views and page stepping, and the preview of the main
// window's print result with printing a page range from it.

#include "main_form_support.h"

#include "shell/frame_viewer.h"
#include "shell/page_printer.h"
#include "shell/preview_form.h"
#include "shell/print_status.h"
#include "tests/core/plant_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include <stdexcept>

using namespace velmora;
using namespace velmora::testing;

// Registers QSize and QPoint as metatypes for the data-table columns that layout_data declares and
// layout reads back with QTEST.
Q_DECLARE_METATYPE(QSize)
Q_DECLARE_METATYPE(QPoint)

namespace {

// Counts page objects in a PDF by reading the whole file as Latin-1 and matching "/Type /Page"
// entries. Returns -1 when the file cannot be opened and 0 when no page object is found.
int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    // The lookahead leaves out "/Type /Pages" tree nodes, so only leaf pages are counted. Being
    // static, the expression is compiled once for all calls.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++n;
    return n;
}

// A document of four pages, one heading each.
std::unique_ptr<QTextDocument> fourPages()
{
    auto doc = std::make_unique<QTextDocument>();
    QString html;
    // The first heading uses "auto" so no blank page comes before it, and each later one forces a
    // break, which gives exactly the four pages that cancelAtPageTwo checks with PageCount().
    for (int i = 1; i <= 4; ++i)
        html += QStringLiteral("<h1 style=\"page-break-before:%1\">Seite %2</h1><p>Text</p>")
                    .arg(i == 1 ? QStringLiteral("auto") : QStringLiteral("always"))
                    .arg(i);
    doc->setHtml(html);
    return doc;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& file)
{
    // PDF output lets the tests count the written pages afterwards. Full-page mode puts the
    // painter origin at the paper corner instead of the printable area.
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setFullPage(true);
    return printer;
}

// The preview of a few blank pages, without rendering.
std::unique_ptr<TPreviewForm> previewOf(int pages, TUserDialogs& dialogs)
{
    // The paper of 2400 x 3600 device pixels at 300 dpi is 8 x 12 inches, the same paper as in
    // layout_data. The blank pictures let the form step through pages without rendering a
    // document.
    auto form = std::make_unique<TPreviewForm>(nullptr, TPageSource(), nullptr, dialogs);
    QList<QPicture> list;
    for (int i = 0; i < pages; ++i) list << QPicture();
    form->resize(900, 700);
    form->SetPages(list, QSize(2400, 3600), QSizeF(300, 300));
    return form;
}

// The dialogs of a test that also look at the preview when it is shown.
class TPreviewDialogs : public TScriptedDialogs {
public:
    // Runs before the scripted handling of every executed dialog, so a test can inspect and drive
    // the preview while it counts as shown.
    std::function<void(QDialog*)> OnDialog;
    int ExecDialog(QDialog* d) override
    {
        if (OnDialog) OnDialog(d);
        return TScriptedDialogs::ExecDialog(d);
    }
    // A RangeFrom above zero makes ExecPrintDialog switch the printer to a page range. Zero leaves
    // whatever range the scripted dialog set.
    int RangeFrom = 0, RangeTo = 0;
    bool ExecPrintDialog(QWidget* parent, QPrinter& printer, int maxPage) override
    {
        // The base dialog runs first so its settings, such as the PDF file, are in place. The
        // range is then written over them whether or not the dialog was accepted.
        const bool ok = TScriptedDialogs::ExecPrintDialog(parent, printer, maxPage);
        if (RangeFrom > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(RangeFrom, RangeTo);
        }
        return ok;
    }
};

}  // namespace

// Qt Test object for the printing tests. dir is a temporary directory for the PDF files the tests
// write, and it is removed together with the object.
class TestPrintPreview : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void statusTexts()
    {
        // Status 0 means the formatting phase, and any other number is shown as that page.
        QCOMPARE(TPrnStatusForm::StatusText(0), QStringLiteral("Formatieren"));
        QCOMPARE(TPrnStatusForm::StatusText(3), QStringLiteral("Seite 3"));
        TPrnStatusForm status;
        QCOMPARE(status.windowTitle(), QStringLiteral("Druckerstatus"));
        QCOMPARE(status.size(), QSize(255, 123));
        QCOMPARE(status.CancelButton->text(), QStringLiteral("Abbruch"));
    }

    // The page loop reports 0 (formatting) and every page; "Abbruch" clicked
    // while page 2 is reported ends the job after page 2.
    void cancelAtPageTwo()
    {
        const auto doc = fourPages();
        const QString whole = dir.filePath(QStringLiteral("ganz.pdf"));
        const QString cut = dir.filePath(QStringLiteral("abgebrochen.pdf"));
        {
            auto printer = pdfPrinter(whole);
            TPagePrinter pages(*doc, *printer, QMarginsF(2, 2, 1.5, 3));
            QCOMPARE(pages.PageCount(), 4);
            TPrnStatusForm status;
            QList<int> events;
            connect(&status, &TPrnStatusForm::PageShown, &status, [&](int p) { events << p; });
            // abort starts out true to show that a completed job resets it to false.
            bool abort = true;
            QString error;
            // A last page of 99999 beyond the document still prints only the four existing pages.
            // The events show the formatting report 0 followed by each page.
            QVERIFY2(status.DoPrint(pages, 1, 99999, abort, &error), qPrintable(error));
            QVERIFY(!abort);
            QCOMPARE(events, (QList<int>{0, 1, 2, 3, 4}));
            QCOMPARE(status.StatusLabel->text(), QStringLiteral("Seite 4"));
            QVERIFY(!status.isVisible());
        }
        // The printer is destroyed when the block above ends, which closes the PDF so its pages
        // can be counted.
        QCOMPARE(pdfPages(whole), 4);

        auto printer = pdfPrinter(cut);
        TPagePrinter pages(*doc, *printer, QMarginsF(2, 2, 1.5, 3));
        TPrnStatusForm status;
        connect(&status, &TPrnStatusForm::PageShown, &status, [&](int p) {
            // Clicking cancel while page 2 is being reported sets the abort flag. The loop stops
            // before page 3.
            if (p == 2) status.CancelButton->click();
        });
        bool abort = false;
        QString error;
        // A cancelled job still returns true, because cancelling is not treated as a failure. Only
        // the abort flag reports it.
        QVERIFY2(status.DoPrint(pages, 1, 4, abort, &error), qPrintable(error));
        QVERIFY(abort);
        QVERIFY(!status.isVisible());
        // Destroying the printer finishes the PDF before it is counted. Only the two pages printed
        // before the cancel are in it.
        printer.reset();
        QCOMPARE(pdfPages(cut), 2);
    }

    // A failing job closes the window and hands its message back.
    void failuresCloseTheWindow()
    {
        const auto doc = fourPages();
        {
            // The target directory does not exist, so the printer cannot be opened. DoPrint fails
            // with a fixed message and resets abort to false.
            const auto printer = pdfPrinter(dir.filePath(QStringLiteral("kein/ordner/x.pdf")));
            TPagePrinter pages(*doc, *printer, QMarginsF(2, 2, 1.5, 3));
            TPrnStatusForm status;
            bool abort = true;
            QString error;
            QVERIFY(!status.DoPrint(pages, 1, 4, abort, &error));
            QVERIFY(!abort);
            QCOMPARE(error, QStringLiteral("Der Drucker kann nicht geöffnet werden."));
            QVERIFY(!status.isVisible());
        }
        const auto printer = pdfPrinter(dir.filePath(QStringLiteral("fehler.pdf")));
        TPagePrinter pages(*doc, *printer, QMarginsF(2, 2, 1.5, 3));
        // The header callback throws on page 2. DoPrint catches the exception and passes its text
        // back as the error.
        pages.Header = [](QPainter&, int page, int) {
            if (page == 2) throw std::runtime_error("Papierstau");
        };
        TPrnStatusForm status;
        bool abort = true;
        QString error;
        QVERIFY(!status.DoPrint(pages, 1, 4, abort, &error));
        QCOMPARE(error, QStringLiteral("Papierstau"));
        QVERIFY(!status.isVisible());
        // The preview of the same job fails the same way.
        QList<QPicture> recorded;
        // DoPreview runs the same page loop while recording pictures, so the same header exception
        // makes it fail as well.
        QVERIFY(!status.DoPreview(pages, recorded, abort, &error));
        QCOMPARE(error, QStringLiteral("Papierstau"));
    }

    // Preview layout for a paper of 8 x 12 inches at 300 dpi on a screen of
    // 100 dpi in a client area of 820 x 620.
    void layout_data()
    {
        // item is the zoom combo index, current is the zoom in effect, and two selects the
        // two-page view. The remaining columns are the expected results.
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("current");
        QTest::addColumn<bool>("two");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("contain");
        QTest::addColumn<QPoint>("page1");
        QTest::addColumn<QPoint>("page2");
        QTest::addColumn<bool>("bars");
        // At 100 dpi the paper is 800 x 1200 pixels at zoom 1. Fit page picks 0.5, so 600 + 2 * 10
        // = 620 fills the client height. x = (819 - 400) / 2 = 209.5 is truncated to 209. The
        // second page starts a page width plus 20 further along: 209 + 420 = 629.
        QTest::newRow("fit page") << 0 << 1.0 << false << 0.5 << QSize(400, 600) << QSize(819, 620) << QPoint(209, 10)
                                  << QPoint(629, 10) << false;
        // Fit width: 800 + 2 * 10 = 820 fills the client width at zoom 1. The height of 1220
        // exceeds 620, so scroll bars appear.
        QTest::newRow("fit width") << 1 << 1.0 << false << 1.0 << QSize(800, 1200) << QSize(820, 1220)
                                   << QPoint(10, 10) << QPoint(830, 10) << true;
        // Custom keeps the current zoom of 0.75: 600 x 900, x = (819 - 600) / 2 = 109.
        QTest::newRow("custom keeps zoom") << 2 << 0.75 << false << 0.75 << QSize(600, 900) << QSize(819, 920)
                                           << QPoint(109, 10) << QPoint(729, 10) << true;
        // At 25 % the page is 200 x 300 and centred both ways: (819 - 200) / 2 = 309 and (619 -
        // 300) / 2 = 159.
        QTest::newRow("25 %") << 3 << 1.0 << false << 0.25 << QSize(200, 300) << QSize(819, 619) << QPoint(309, 159)
                              << QPoint(529, 159) << false;
        // A fixed percentage item ignores the current zoom of 3.0.
        QTest::newRow("100 %") << 6 << 3.0 << false << 1.0 << QSize(800, 1200) << QSize(820, 1220) << QPoint(10, 10)
                               << QPoint(830, 10) << true;
        QTest::newRow("400 %") << 11 << 1.0 << false << 4.0 << QSize(3200, 4800) << QSize(3220, 4820)
                               << QPoint(10, 10) << QPoint(3230, 10) << true;
        // An index past the last item falls back to zoom 1.0 and ignores the current 3.0.
        QTest::newRow("unknown item") << 12 << 3.0 << false << 1.0 << QSize(800, 1200) << QSize(820, 1220)
                                      << QPoint(10, 10) << QPoint(830, 10) << true;
        // Two pages at 0.5 need 10 + 400 + 20 + 400 + 10 = 840 pixels, wider than the 820 client,
        // so scroll bars appear and nothing is centred.
        QTest::newRow("two pages fit page") << 0 << 1.0 << true << 0.5 << QSize(400, 600) << QSize(840, 620)
                                            << QPoint(10, 10) << QPoint(430, 10) << true;
        // Both small pages are centred as one block: (819 - (200 + 20 + 200)) / 2 = 199, and the
        // second starts at 199 + 220 = 419.
        QTest::newRow("two small pages centred") << 3 << 1.0 << true << 0.25 << QSize(200, 300) << QSize(819, 619)
                                                 << QPoint(199, 159) << QPoint(419, 159) << false;
    }
    void layout()
    {
        QFETCH(int, item);
        QFETCH(double, current);
        QFETCH(bool, two);
        TPreviewGeometry g;
        // The client and the box have the same size in every row.
        g.Client = QSize(820, 620);
        g.Box = QSize(820, 620);
        g.ScreenDpi = 100;
        g.Paper = QSize(2400, 3600);
        g.PrinterDpi = QSizeF(300, 300);
        const TPreviewLayout l = PreviewLayout(item, current, two, g);
        QTEST(l.Zoom, "zoom");
        QTEST(l.Page, "page");
        QTEST(l.Contain, "contain");
        QTEST(l.Page1, "page1");
        QTEST(l.Page2, "page2");
        QTEST(l.ScrollBars, "bars");
        // The second-page flag follows the two-page input in every row.
        QCOMPARE(l.SecondPage, two);
    }

    void navigationAndViews()
    {
        TScriptedDialogs dialogs;
        // One page: nothing to step to; the second sheet stays blank.
        auto one = previewOf(1, dialogs);
        QVERIFY(!one->PreviewBack->isEnabled());
        QVERIFY(!one->PreviewNext->isEnabled());
        // The two-page view shows the second panel even when there is no second page to put in it.
        one->PreviewTwoPages->trigger();
        QVERIFY(one->PagePanel2->isVisibleTo(one.get()));

        auto form = previewOf(3, dialogs);
        QCOMPARE(form->windowTitle(), QStringLiteral("Druckvorschau"));
        // The zoom combo has twelve entries. Index 3 is the 25 % entry, written with padding
        // spaces.
        QCOMPARE(form->cbxZoom->count(), 12);
        QCOMPARE(form->cbxZoom->itemText(3), QStringLiteral(" 25 % "));
        QVERIFY(form->PreviewZoom->isChecked() && !form->PreviewPan->isChecked());
        QVERIFY(form->PreviewOnePage->isChecked());
        QVERIFY(!form->PreviewBack->isEnabled() && form->PreviewNext->isEnabled());
        // CurPage counts from zero, so two steps on three pages reach index 2, the last page, and
        // Next is disabled there.
        form->PreviewNext->trigger();
        form->PreviewNext->trigger();
        QCOMPARE(form->CurPage(), 2);
        QVERIFY(form->PreviewBack->isEnabled() && !form->PreviewNext->isEnabled());
        form->PreviewNext->trigger();  // already at the last page
        QCOMPARE(form->CurPage(), 2);
        form->PreviewBack->trigger();
        QCOMPARE(form->CurPage(), 1);

        // " 25 % " is exactly 0.25; two-page view returns to "Ganze Seite";
        // one-page view keeps the zoom.
        form->cbxZoom->setCurrentIndex(3);
        QCOMPARE(form->ZoomFactor(), 0.25);
        // Switching to the two-page view resets the combo to index 0, "Ganze Seite".
        form->PreviewTwoPages->trigger();
        QCOMPARE(form->cbxZoom->currentIndex(), 0);
        QVERIFY(form->PagePanel2->isVisibleTo(form.get()));
        form->PreviewNext->trigger();  // a step of one page also in two-page view
        QCOMPARE(form->CurPage(), 2);
        // Index 4 is 50 %. Switching back to the one-page view keeps it, and the second panel is
        // hidden.
        form->cbxZoom->setCurrentIndex(4);
        form->PreviewOnePage->trigger();
        QCOMPARE(form->cbxZoom->currentIndex(), 4);
        QCOMPARE(form->ZoomFactor(), 0.5);
        QVERIFY(!form->PagePanel2->isVisibleTo(form.get()));

        // Fit page keeps its check mark, also after fit width.
        form->PreviewFitPage->trigger();
        QVERIFY(form->PreviewFitPage->isChecked());
        QCOMPARE(form->cbxZoom->currentIndex(), 0);
        // Fit width selects combo index 1, yet the fit-page action keeps its check mark.
        form->PreviewFitWidth->trigger();
        QCOMPARE(form->cbxZoom->currentIndex(), 1);
        QVERIFY(form->PreviewFitPage->isChecked());

        form->PreviewPan->trigger();
        QVERIFY(form->PreviewPan->isChecked() && !form->PreviewZoom->isChecked());
        // In pan mode the page panel shows an open hand cursor.
        QCOMPARE(form->PB1->cursor().shape(), Qt::OpenHandCursor);
        form->PreviewZoom->trigger();
        QVERIFY(form->PreviewZoom->isChecked() && !form->PreviewPan->isChecked());
    }

    // The zoom tool: the limits are tested before the step.
    void zoomClicks()
    {
        TScriptedDialogs dialogs;
        auto form = previewOf(2, dialogs);
        // From 4 up: 6, 9, 13.5, 20.25 (13.5 is below 20), then no further step.
        form->cbxZoom->setCurrentIndex(11);  // 400 %
        // A left click with the zoom tool multiplies the zoom by 1.5 and switches the combo to
        // index 2, "Individuell": 4 becomes 6.
        form->PB1MouseDown(Qt::LeftButton, QPoint(10, 10));
        QCOMPARE(form->cbxZoom->currentIndex(), 2);
        QCOMPARE(form->ZoomFactor(), 6.0);
        form->PB1MouseDown(Qt::LeftButton, QPoint(10, 10));
        form->PB1MouseDown(Qt::LeftButton, QPoint(10, 10));
        QCOMPARE(form->ZoomFactor(), 13.5);
        form->PB1MouseDown(Qt::LeftButton, QPoint(10, 10));
        QCOMPARE(form->ZoomFactor(), 20.25);
        // 20.25 is not below the upper limit, so this click changes nothing; 13.5 was still below
        // it, so the step before went through.
        form->PB1MouseDown(Qt::LeftButton, QPoint(10, 10));
        QCOMPARE(form->ZoomFactor(), 20.25);
        // From 0.25 down: 0.1667, 0.1111, 0.0741, then no further step.
        form->cbxZoom->setCurrentIndex(3);
        // Each right click divides the zoom by 1.5: 0.25 / 1.5, then 0.25 / 2.25.
        form->PB1MouseDown(Qt::RightButton, QPoint(1, 1));
        form->PB1MouseDown(Qt::RightButton, QPoint(1, 1));
        QVERIFY(qAbs(form->ZoomFactor() - 0.25 / 2.25) < 1e-12);
        form->PB1MouseDown(Qt::RightButton, QPoint(1, 1));
        QVERIFY(qAbs(form->ZoomFactor() - 0.25 / 3.375) < 1e-12);
        // At 0.25 / 3.375, about 0.0741, the lower limit stops any further step.
        form->PB1MouseDown(Qt::RightButton, QPoint(1, 1));
        QVERIFY(qAbs(form->ZoomFactor() - 0.25 / 3.375) < 1e-12);
        // "Individuell" keeps the zoom reached by clicking, and takes over a zoom step.
        form->cbxZoom->setCurrentIndex(0);
        form->cbxZoom->setCurrentIndex(2);
        QVERIFY(form->ZoomFactor() != 0.25 / 3.375);
        form->cbxZoom->setCurrentIndex(5);
        form->cbxZoom->setCurrentIndex(2);
        QCOMPARE(form->ZoomFactor(), 0.75);
        // The hand tool pans by the mouse's way.
        form->PreviewPanExecute();
        form->cbxZoom->setCurrentIndex(11);
        form->show();
        QScrollBar* h = form->ScrollBox1->horizontalScrollBar();
        h->setValue(100);
        form->PB1MouseDown(Qt::LeftButton, QPoint(300, 300));
        // Dragging 40 pixels to the left scrolls 40 to the right: 100 + 40 = 140.
        form->PB1MouseMove(QPoint(260, 300));
        QCOMPARE(h->value(), 140);
        form->PB1MouseUp();
        // After the mouse button is released, moves no longer pan.
        form->PB1MouseMove(QPoint(0, 0));
        QCOMPARE(h->value(), 140);
    }

    // The main window's preview renders the print result through the page
    // loop; printing from it prints the whole document or a page range.
    void previewOfThePrintResult()
    {
        TMainFormFixture fx;
        TPreviewDialogs dialogs;
        // The scripted dialogs are installed for the whole program and switched back to the
        // fixture's dialogs at the end of the test.
        SetDefaultUserDialogs(&dialogs);
        TMainForm& form = fx.Create();
        QVERIFY(form.OpenDataFile(fx.MakeDataFile(QStringLiteral("anlage.qde"))));
        // Loads the plant test data into the data module and pushes it to the data set, so the
        // print has content spanning at least two pages.
        fx.module->dm.Data = testing::makePlant();
        fx.module->dm.DataToSet();
        int shown = 0, pages = 0;
        const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        // Runs when the main window executes its preview dialog. Dialogs that are not the preview
        // pass through untouched.
        dialogs.OnDialog = [&](QDialog* d) {
            auto* preview = qobject_cast<TPreviewForm*>(d);
            if (!preview) return;
            ++shown;
            pages = preview->PageCount();
            QCOMPARE_GE(preview->PageCount(), 2);
            // The first recorded page covers exactly the printer's page size in device pixels.
            QCOMPARE(preview->Pages().constFirst().boundingRect().size(),
                     QSize(preview->Printer().width(), preview->Printer().height()));
            // Screenshots are taken only when the environment variable names a directory.
            if (!shots.isEmpty()) {
                preview->resize(1100, 800);
                preview->show();
                QCoreApplication::processEvents();
                preview->grab().save(shots + QStringLiteral("/preview_one.png"));
                preview->PreviewTwoPagesExecute();
                QCoreApplication::processEvents();
                preview->grab().save(shots + QStringLiteral("/preview_two.png"));
                preview->PreviewOnePageExecute();
                preview->cbxZoom->setCurrentIndex(6);
                QCoreApplication::processEvents();
                preview->grab().save(shots + QStringLiteral("/preview_100.png"));
            }
            // Print all, then pages 2 to 2.
            dialogs.PdfFile = fx.root->filePath(QStringLiteral("alle.pdf"));
            preview->PreviewPrint->trigger();
            // The print dialog receives the preview's page count as the highest page it can
            // select.
            QCOMPARE(dialogs.PrintMaxPage, preview->PageCount());
            dialogs.PdfFile = fx.root->filePath(QStringLiteral("seite2.pdf"));
            // A range of 2 to 2 makes the second print write a single page.
            dialogs.RangeFrom = dialogs.RangeTo = 2;
            preview->PreviewPrint->trigger();
            preview->hide();
        };
        // The preview runs through the scripted dialogs, so the handler above fires once during
        // this call.
        form.FilePrintPreviewExecute();
        QCOMPARE(shown, 1);
        QCOMPARE(dialogs.PrintDialogs, 2);
        // No messages means neither print job reported an error.
        QVERIFY(dialogs.Messages.isEmpty());
        QCOMPARE(pdfPages(fx.root->filePath(QStringLiteral("alle.pdf"))), pages);
        QCOMPARE(pdfPages(fx.root->filePath(QStringLiteral("seite2.pdf"))), 1);
        SetDefaultUserDialogs(&fx.dialogs);
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"
