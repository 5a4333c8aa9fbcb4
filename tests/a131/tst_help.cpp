// The help: the map covers every help context of the program and points at
// existing pages and anchors, F1 opens the page of the control, its page or
// its window, the help actions, links inside the help and the search.

#include "../shell/main_form_support.h"

#include "a131/design_dialog.h"
#include "shell/frame_viewer.h"
#include "shell/help_context.h"
#include "shell/help_window.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <set>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString kSource = QStringLiteral(VELMORA_SOURCE_DIR);
const QString kHelp = kSource + QStringLiteral("/help/");

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

THelpMap helpMap()
{
    THelpMap map;
    map.Load(kHelp + QStringLiteral("helpmap.txt"));
    return map;
}

// The help-context numbers the source code gives: the last argument of every
// setHelpContext call with a number, the numbers handed to the main window's
// action and button helpers, the page table and the page control's constant.
std::set<int> contextsInSource()
{
    std::set<int> numbers;
    static const QRegularExpression statementCall(
        QStringLiteral("(setHelpContext|MakeAction|helpOfButton)\\s*\\(([^;]*)\\)\\s*;"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression argNumber(QStringLiteral("[,(]\\s*(\\d{3,4})\\s*(?=[,)])"));
    static const QRegularExpression pageRow(QStringLiteral("\\{\\s*\\d+\\s*,\\s*PageRule::\\w+\\s*,\\s*(\\d+)\\s*,"));
    static const QRegularExpression constant(QStringLiteral("HelpContext\\s*=\\s*(\\d+)"));
    for (const char* dir : {"shell", "a131", "app"}) {
        QDirIterator it(kSource + QLatin1Char('/') + QLatin1String(dir), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString text = readFile(it.next());
            for (auto m = statementCall.globalMatch(text); m.hasNext();) {
                const QString args = QLatin1Char('(') + m.next().captured(2) + QLatin1Char(')');
                for (auto n = argNumber.globalMatch(args); n.hasNext();) numbers.insert(n.next().captured(1).toInt());
            }
            for (auto m = pageRow.globalMatch(text); m.hasNext();) numbers.insert(m.next().captured(1).toInt());
            for (auto m = constant.globalMatch(text); m.hasNext();) numbers.insert(m.next().captured(1).toInt());
        }
    }
    numbers.erase(0);
    return numbers;
}

// Object names and class names from o outwards, nearest first, as the map's scopes.
QStringList scopesOf(const QObject* o)
{
    QStringList scopes;
    for (const QObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        if (!p->objectName().isEmpty()) scopes << p->objectName();
    }
    return scopes;
}

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;

    // Presses F1 on w and returns the topic the help window shows.
    static QString pressF1(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_F1);
        THelpWindow* help = CurrentHelpWindow();
        return help ? help->CurrentTopic() : QString();
    }

private slots:
    void initTestCase()
    {
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
    }
    void init()
    {
        fx = std::make_unique<TMainFormFixture>();
        HelpPath = kHelp;
        InstallContextHelp();
    }
    void cleanup()
    {
        delete CurrentHelpWindow();
        fx.reset();
    }

    void mapFileIsWellFormed()
    {
        const THelpMap map = helpMap();
        QVERIFY(!map.Entries().isEmpty());
        QCOMPARE(map.BadLines(), 0);
    }

    // Every entry names an existing page of the help folder and, where it
    // has one, an anchor of that page.
    void everyEntryPointsAtAnExistingPage()
    {
        const THelpMap map = helpMap();
        for (auto it = map.Entries().cbegin(); it != map.Entries().cend(); ++it) {
            const QString target = it.value();
            const QString page = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            const QString html = readFile(kHelp + page);
            QVERIFY2(!html.isEmpty(), qPrintable(it.key() + QStringLiteral(" -> missing page ") + page));
            if (!anchor.isEmpty())
                QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
                             html.contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                         qPrintable(it.key() + QStringLiteral(" -> missing anchor ") + target));
        }
    }

    // Every help context that the source code assigns has an entry.
    void everyContextInTheSourceHasAnEntry()
    {
        const THelpMap map = helpMap();
        const std::set<int> numbers = contextsInSource();
        QCOMPARE_GE(numbers.size(), 20);  // the scan found the main window's and the pages' numbers
        for (int n : numbers) QVERIFY2(!map.Target(QString::number(n)).isEmpty(), qPrintable(QString::number(n)));
    }

    // The contexts of the windows as built (whatever way a control got its
    // number) resolve through the map, with the scope they stand in.
    void everyContextOfTheBuiltWindowsResolves()
    {
        const THelpMap map = helpMap();
        TMainForm& form = fx->Create();
        TA131Dlg dlg;
        int checked = 0;
        for (QObject* root : std::initializer_list<QObject*>{&form, &dlg}) {
            QList<QObject*> objects = root->findChildren<QObject*>();
            objects.prepend(root);
            for (QObject* o : std::as_const(objects)) {
                const int n = ownHelpContext(o);
                if (!n) continue;
                ++checked;
                QVERIFY2(!map.TargetForContext(n, scopesOf(o)).isEmpty(),
                         qPrintable(o->objectName() + QLatin1Char(' ') + QString::number(n)));
            }
        }
        QCOMPARE_GE(checked, 20);
    }

    // The numbers of the program's windows and pages as documented for its
    // help: each has an entry (a lost line of the map shows here).
    void documentedContextsHaveEntries()
    {
        const THelpMap map = helpMap();
        const QList<int> documented = {
            500,  510,  511,  512,  513,  514,  515,  516,  517,  518,  519,  520,  600,  611,  612,  613,  614,
            615,  700,  710,  800,  1100, 1111, 1112, 1113, 1120, 1200, 1210, 1211, 1214, 1215, 1220, 1300, 1311,
            1312, 1321, 1322, 1323, 1324, 1330, 1400, 1410, 1411, 1412, 1420, 1421, 1422, 1424, 1425, 1426, 1427,
            1428, 1429, 1430, 1431, 1432, 1441, 1500, 1540, 1541, 1600, 1640, 1641, 1700, 1740, 1741, 1800, 1811,
            1812, 1821, 1822, 1832, 1900, 1901, 1902, 1903, 1904, 1911, 1912, 1921, 1922, 1923, 1924, 1925, 1926,
            1931, 1932, 1933, 1934, 2100, 2111, 2122, 2300, 2311, 2321, 2322, 2331, 2332, 2334, 2400, 2411, 2421,
            2500, 2510, 2511, 2520, 2521, 2600, 2610, 2613, 2615, 2700, 2711, 2712, 2714, 2716, 2800, 2811, 2812,
            2814, 2816, 2900, 3000};
        for (int n : documented) QVERIFY2(!map.Target(QString::number(n)).isEmpty(), qPrintable(QString::number(n)));
        for (int k = 0; k < 27; ++k)
            QCOMPARE(map.Target(QStringLiteral("Page%1").arg(k, 2, 10, QLatin1Char('0'))),
                     QStringLiteral("seite%1.htm").arg(k, 2, 10, QLatin1Char('0')));
    }

    // Links between help pages lead to existing pages and anchors, and every
    // page is listed in the contents.
    void linksBetweenPagesResolveAndEveryPageIsInTheContents()
    {
        static const QRegularExpression href(QStringLiteral("<a\\s[^>]*href=\"([^\"]+)\""));
        const QString contents = readFile(kHelp + QStringLiteral("index.htm"));
        const QStringList pages = QDir(kHelp).entryList({QStringLiteral("*.htm")}, QDir::Files);
        QCOMPARE_GE(pages.size(), 40);
        for (const QString& page : pages) {
            const QString html = readFile(kHelp + page);
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(page));
            QVERIFY2(html.contains(QStringLiteral("charset=utf-8")), qPrintable(page));
            if (page != QLatin1String("index.htm"))
                QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
            for (auto m = href.globalMatch(html); m.hasNext();) {
                const QString link = m.next().captured(1);
                if (link.startsWith(QLatin1String("http")) || link.startsWith(QLatin1String("mailto:"))) continue;
                if (link.endsWith(QLatin1String(".css"))) continue;
                const QString file = link.section(QLatin1Char('#'), 0, 0);
                const QString anchor = link.section(QLatin1Char('#'), 1);
                const QString target = file.isEmpty() ? html : readFile(kHelp + file);
                QVERIFY2(!target.isEmpty(), qPrintable(page + QStringLiteral(": ") + link));
                if (!anchor.isEmpty())
                    QVERIFY2(target.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
                                 target.contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                             qPrintable(page + QStringLiteral(": ") + link));
            }
        }
    }

    // F1 on controls with their own contexts, on a page without one, on the
    // windows, and on a number that means different things on two pages.
    void f1OpensThePageOfTheControlItsPageOrItsWindow()
    {
        TMainForm& form = fx->Create();
        form.show();
        QCOMPARE(pressF1(&form), QStringLiteral("hauptfenster.htm"));
        QCOMPARE(pressF1(form.FileToolbar->widgetForAction(form.FileNew)), QStringLiteral("hauptfenster.htm#neu"));
        QCOMPARE(pressF1(form.ScreenViewer), QStringLiteral("ergebnis.htm"));

        TA131Dlg dlg;
        dlg.show();
        auto* memo = dlg.findChild<QWidget*>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        QCOMPARE(pressF1(memo), QStringLiteral("seite00.htm#notizen"));
        // Page 10 carries no context of its own: its name leads to its page.
        auto* page10 = dlg.findChild<QWidget*>(QStringLiteral("Page10"));
        QVERIFY(page10 && ownHelpContext(page10) == 0);
        auto* title10 = dlg.findChild<QWidget*>(QStringLiteral("PageTitle10"));
        QCOMPARE(pressF1(title10 ? title10 : page10), QStringLiteral("seite10.htm"));
        // A control of page 7 without a number of its own gets its page's.
        auto* page07 = dlg.findChild<QWidget*>(QStringLiteral("Page07"));
        auto* plain = new QLineEdit(page07);
        QCOMPARE(pressF1(plain), QStringLiteral("seite07.htm"));
        // 1211 is the COD load on page 1 and the per-case inputs on page 23.
        auto* onPage01 = new QLineEdit(dlg.findChild<QWidget*>(QStringLiteral("Page01")));
        auto* onPage23 = new QLineEdit(dlg.findChild<QWidget*>(QStringLiteral("Page23")));
        setHelpContext(onPage01, 1211);
        setHelpContext(onPage23, 1211);
        QCOMPARE(pressF1(onPage01), QStringLiteral("seite01.htm#groessenklasse"));
        QCOMPARE(pressF1(onPage23), QStringLiteral("seite23.htm#lastfaelle"));
        // Page 12 gives the temperature and the return load the same numbers:
        // the control's name tells them apart, for the edit and its group.
        auto* page12 = dlg.findChild<QWidget*>(QStringLiteral("Page12"));
        QVERIFY(page12);
        auto* rx3 = page12->findChild<QWidget*>(QStringLiteral("edfRx3"));
        auto* t3 = page12->findChild<QWidget*>(QStringLiteral("edT3"));
        QVERIFY(rx3 && t3);
        QCOMPARE(ownHelpContext(rx3), ownHelpContext(t3));
        QCOMPARE(pressF1(rx3), QStringLiteral("zulauf.htm#rueckbelastung"));
        QCOMPARE(pressF1(rx3->parentWidget()), QStringLiteral("zulauf.htm#rueckbelastung"));
        QCOMPARE(pressF1(t3), QStringLiteral("zulauf.htm#temperatur"));
        // A dialog known by its class; a window the map does not know gets the contents.
        QDialog unknown;
        QCOMPARE(pressF1(&unknown), QStringLiteral("index.htm"));
        // F1 in the help window explains the help.
        QCOMPARE(pressF1(CurrentHelpWindow()->Browser()), QStringLiteral("hilfe.htm"));
        // The control that receives F1 counts, not a focus left in another window.
        QApplication::setActiveWindow(CurrentHelpWindow());
        CurrentHelpWindow()->Browser()->setFocus();
        QCOMPARE(pressF1(form.ScreenViewer), QStringLiteral("ergebnis.htm"));
    }

    // While a modal dialog runs, the help window opened from it belongs to
    // it, so that it takes input; later help from the main window frees it again.
    void helpFromAModalDialogBelongsToIt()
    {
        auto* modal = new QDialog;
        modal->setObjectName(QStringLiteral("TDlgVerd"));
        auto* edit = new QLineEdit(modal);
        QString topic;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, modal, [&] {
            topic = pressF1(edit);
            owner = CurrentHelpWindow()->parentWidget();
            QVERIFY(CurrentHelpWindow()->isWindow());
            modal->reject();
        });
        modal->exec();
        QCOMPARE(topic, QStringLiteral("geblaese.htm"));
        QCOMPARE(owner, modal);
        // Closing and deleting the dialog leaves the help window open.
        delete modal;
        QVERIFY(CurrentHelpWindow());
        QCOMPARE(CurrentHelpWindow()->parentWidget(), nullptr);
        QVERIFY(CurrentHelpWindow()->isVisible());
        QCOMPARE(CurrentHelpWindow()->CurrentTopic(), QStringLiteral("geblaese.htm"));
    }

    // Where the help window covers least of its caller: beside it, else
    // below or above it, else at a far side of the screen - never over the
    // field the user is in.
    void helpWindowStandsBesideItsCaller_data()
    {
        QTest::addColumn<QRect>("caller");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QRect>("expected");
        const QSize help(1020, 700);
        const QRect none;
        // Screen 1600 x 1000 at (0, 0).
        QTest::newRow("room on the right") << QRect(100, 100, 400, 400) << help << none << QRect(508, 100, 1020, 700);
        QTest::newRow("room on the left") << QRect(1100, 50, 450, 300) << help << none << QRect(72, 50, 1020, 700);
        QTest::newRow("narrowed on the wider side") << QRect(300, 100, 700, 600) << help << none << QRect(1008, 100, 592, 700);
        QTest::newRow("kept on the screen below") << QRect(50, 600, 300, 300) << help << none << QRect(358, 300, 1020, 700);
        QTest::newRow("below when no side is wide enough") << QRect(300, 50, 1000, 400) << help << none << QRect(300, 458, 1020, 542);
        QTest::newRow("above when below is too low") << QRect(300, 550, 1000, 400) << help << none << QRect(300, 0, 1020, 542);
        QTest::newRow("no room: narrowed at the far side") << QRect(200, 100, 1200, 800) << help << none << QRect(1200, 100, 400, 700);
        QTest::newRow("field on the right: the left side") << QRect(200, 100, 1200, 800) << help << QRect(1100, 300, 150, 24)
                                                           << QRect(0, 100, 400, 700);
        QTest::newRow("field on both sides' strips: bottom")
            << QRect(200, 100, 1200, 800) << help << QRect(400, 300, 800, 24) << QRect(200, 640, 1020, 360);
        QTest::newRow("field everywhere: beside the field") << QRect(0, 0, 1600, 1000) << help << QRect(400, 200, 800, 600)
                                                            << QRect(1208, 0, 392, 700);
        QTest::newRow("never larger than the screen") << QRect(0, 0, 1600, 1000) << QSize(2000, 1200) << none
                                                      << QRect(1200, 0, 400, 1000);
    }
    void helpWindowStandsBesideItsCaller()
    {
        QFETCH(QRect, caller);
        QFETCH(QSize, size);
        QFETCH(QRect, field);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1600, 1000);
        const QRect place = PlaceBesideCaller(caller, size, screen, field);
        QCOMPARE(place, expected);
        QVERIFY(screen.contains(place));
        if (!field.isEmpty()) QVERIFY(!place.intersects(field));
    }

    // F1 in a dialog that leaves no room beside or below it on the screen:
    // the help window stands at a far side of the screen, over as little of
    // the dialog as it can, never over the field the user is in.
    void helpFromAFieldOfALargeDialogLeavesTheFieldFree()
    {
        QDialog caller;
        caller.setObjectName(QStringLiteral("TDlgVerd"));
        const QRect screen = caller.screen()->availableGeometry();
        caller.setGeometry(screen.adjusted(40, 40, -40, -40));
        auto* left = new QLineEdit(&caller);
        left->setGeometry(20, 20, 160, 24);
        auto* right = new QLineEdit(&caller);
        right->setGeometry(caller.width() - 180, caller.height() - 60, 160, 24);
        caller.show();
        QApplication::setActiveWindow(&caller);
        QVERIFY(QTest::qWaitForWindowExposed(&caller));
        for (QLineEdit* field : {left, right}) {
            if (CurrentHelpWindow()) CurrentHelpWindow()->close();
            field->setFocus();
            pressF1(field);
            THelpWindow* help = CurrentHelpWindow();
            QVERIFY(help && help->isVisible());
            const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
            QVERIFY2(!help->frameGeometry().intersects(fieldRect), qPrintable(field == left ? "left" : "right"));
            QVERIFY(screen.contains(help->frameGeometry()));
            // Narrowed or lowered: it leaves most of the dialog free.
            const QRect over = help->frameGeometry().intersected(caller.frameGeometry());
            QVERIFY(qint64(over.width()) * over.height() <= qint64(caller.width()) * caller.height() / 2);
        }
        // Opened again beside a small dialog, the window has its own size
        // again, not the one the large dialog squeezed it to.
        CurrentHelpWindow()->close();
        caller.setGeometry(screen.x() + 10, screen.y() + 20, 200, 150);
        left->setFocus();
        pressF1(left);
        const QSize frame = caller.frameGeometry().size() - caller.geometry().size();
        const QRect expected = PlaceBesideCaller(caller.frameGeometry(), QSize(1020, 700) + frame, screen);
        QCOMPARE(CurrentHelpWindow()->frameGeometry().size(), expected.size());
    }

    // Opened from a window, the help stands beside it on its screen, not over
    // it; Escape closes it from any of its controls.
    void helpWindowOpensBesideAndClosesWithEscape()
    {
        QDialog caller;
        caller.setObjectName(QStringLiteral("TDlgVerd"));
        caller.setGeometry(10, 20, 200, 150);
        caller.show();
        QApplication::setActiveWindow(&caller);
        QVERIFY(QTest::qWaitForWindowExposed(&caller));
        THelpWindow* help = ShowHelp(QStringLiteral("geblaese.htm"));
        const QRect screen = caller.screen()->availableGeometry();
        QVERIFY2(!help->frameGeometry().intersects(caller.frameGeometry()), "over its caller");
        QVERIFY(screen.contains(help->frameGeometry()));
        QVERIFY(help->width() >= 500);

        const QList<QWidget*> controls = {help->Browser(), help->ContentsTree(),
                                          help->findChild<QLineEdit*>(QStringLiteral("HelpSearchEdit"))};
        for (QWidget* focus : controls) {
            QVERIFY(focus);
            ShowHelp(QStringLiteral("geblaese.htm"));
            QVERIFY(help->isVisible());
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(!help->isVisible(), qPrintable(focus->objectName()));
            QVERIFY(caller.isVisible());  // the caller stays
        }
    }

    void helpActionsOpenContentsAndHelpOnHelp()
    {
        TMainForm& form = fx->Create();
        form.UpdateActions();
        QVERIFY(form.HelpContents1->isEnabled() && form.HelpOnHelp->isEnabled() && form.HelpTopicSearch->isEnabled());
        form.HelpOnHelp->trigger();
        QVERIFY(CurrentHelpWindow());
        QCOMPARE(CurrentHelpWindow()->CurrentTopic(), QStringLiteral("hilfe.htm"));
        form.HelpContents1->trigger();
        QCOMPARE(CurrentHelpWindow()->CurrentTopic(), QStringLiteral("index.htm"));
        QCOMPARE_GE(CurrentHelpWindow()->ContentsTree()->topLevelItemCount(), 5);
        QVERIFY(fx->dialogs.Urls.isEmpty());  // the help stays in its own window

        // Help opened before its pages were there fills its contents once they are.
        delete CurrentHelpWindow();
        QTemporaryDir later;
        HelpPath = later.path() + QLatin1Char('/');
        QCOMPARE(ShowHelpContents()->ContentsTree()->topLevelItemCount(), 0);
        for (const QString& page : QDir(kHelp).entryList({QStringLiteral("*.htm"), QStringLiteral("*.css")}, QDir::Files))
            QVERIFY(QFile::copy(kHelp + page, later.filePath(page)));
        QCOMPARE_GE(ShowHelpContents()->ContentsTree()->topLevelItemCount(), 5);
        QCOMPARE(CurrentHelpWindow()->CurrentTopic(), QStringLiteral("index.htm"));
        HelpPath = kHelp;

        // Without help pages the actions are disabled.
        delete CurrentHelpWindow();
        fx.reset();
        fx = std::make_unique<TMainFormFixture>();
        TMainForm& bare = fx->Create();
        bare.UpdateActions();
        QVERIFY(!bare.HelpContents1->isEnabled() && !bare.HelpOnHelp->isEnabled());
    }

    // Pages of the help folder open in the help window, web and mail
    // addresses in the desktop's handler, nothing else is followed.
    void linksFollowTheRules()
    {
        TMainForm& form = fx->Create();
        Q_UNUSED(form);
        THelpWindow* help = ShowHelp(QStringLiteral("seite03.htm"));
        QTextBrowser* b = help->Browser();
        // The contents mark the page shown.
        QVERIFY(help->ContentsTree()->currentItem());
        QVERIFY(help->ContentsTree()->currentItem()->text(0).startsWith(QLatin1String("Seite 4:")));
        emit b->anchorClicked(QUrl(QStringLiteral("seite01.htm#elemente")));
        QCOMPARE(help->CurrentTopic(), QStringLiteral("seite01.htm#elemente"));
        emit b->anchorClicked(QUrl(QStringLiteral("#ziele")));
        QCOMPARE(help->CurrentTopic(), QStringLiteral("seite01.htm#ziele"));
        emit b->anchorClicked(QUrl(QStringLiteral("https://example.org/a131")));
        emit b->anchorClicked(QUrl(QStringLiteral("mailto:info@example.org")));
        QCOMPARE(fx->dialogs.Urls, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/a131")),
                                                QUrl(QStringLiteral("mailto:info@example.org"))}));
        for (const char* refused : {"EDITDLG 7", "../templates/DE/Standard.qst", "/bin/sh", "helpmap.txt",
                                    "file:///etc/passwd", "ftp://example.org/x"}) {
            emit b->anchorClicked(QUrl(QString::fromLatin1(refused)));
            QCOMPARE(help->CurrentTopic(), QStringLiteral("seite01.htm#ziele"));
        }
        QCOMPARE(fx->dialogs.Urls.size(), 2);
        // Without a browser the status line names the address.
        fx->dialogs.DesktopOpensUrls = false;
        emit b->anchorClicked(QUrl(QStringLiteral("https://example.org/a131")));
        const QString status = help->findChild<QLabel*>(QStringLiteral("HelpStatus"))->text();
        QVERIFY2(status.contains(QStringLiteral("kein Browser")) && status.contains(QStringLiteral("https://example.org/a131")),
                 qPrintable(status));
        fx->dialogs.DesktopOpensUrls = true;
        // Back returns to the page shown before.
        b->backward();
        b->backward();
        QCOMPARE(help->CurrentTopic(), QStringLiteral("seite03.htm"));
        // An unknown target shows the contents.
        help->ShowTopic(QStringLiteral("fehlt.htm#x"));
        QCOMPARE(help->CurrentTopic(), QStringLiteral("index.htm"));
    }

    void searchFindsThePagesHoldingAllWords()
    {
        THelpWindow* help = ShowHelpContents();
        QCOMPARE_GE(help->Search(QStringLiteral("Schlammindex")), 1);
        bool clarifier = false;
        for (int i = 0; i < help->SearchResults()->count(); ++i)
            clarifier |= help->SearchResults()->item(i)->data(Qt::UserRole).toString() == QLatin1String("seite03.htm");
        QVERIFY(clarifier);
        QCOMPARE(help->Search(QStringLiteral("Schlammindex Xylophon")), 0);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
