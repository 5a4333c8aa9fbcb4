// Main window pages and links: the message page, the result index, the link
// commands with and without arguments, links of other kinds, templates.

#include "main_form_support.h"

#include "shell/frame_viewer.h"
#include "shell/page_printer.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>

#include <functional>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds the heading line that the message page is expected to produce for one group, so that it
// can be compared exactly against MessageLines(). For example, heading("Belebungsbecken") gives
// the font and bold markup, then "Belebungsbecken:", then "</font><br>".
QString heading(const QString& text)
{
    return QStringLiteral("<font face=\"Arial\" size=\"14\"><b>") + text + QStringLiteral(":</font><br>");
}

}  // namespace

// Each test function drives a real TMainForm through a fixture that records module calls in a log
// and records dialogs, URLs and messages instead of showing them.
class TestResultPages : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;

    // Every test needs an open calculation, so a failed open ends the whole run with qFatal
    // instead of producing follow-on failures. The log is cleared afterwards so the calls made
    // while opening do not count in later Entries() and Count() checks.
    TMainForm& openForm()
    {
        TMainForm& form = fx->Create();
        const bool opened = form.OpenDataFile(fx->MakeDataFile(QStringLiteral("plant.qde")));
        if (!opened) qFatal("test file not opened");
        fx->module->Log.clear();
        return form;
    }

private slots:
    void init() { fx = std::make_unique<TMainFormFixture>(); }
    void cleanup() { fx.reset(); }

    // Each group with messages: heading, messages, rule (not after the fourth).
    void messagePage_data()
    {
        QTest::addColumn<QStringList>("groupsWithMessages");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("first and third") << QStringList{QStringLiteral("RZ;VE"), QStringLiteral("AB;TTS;SF;NV;PV;PH;OV")};
        QTest::newRow("fourth only") << QStringList{QStringLiteral("TE;ANB;HNB;QSR")};
        QTest::newRow("all") << TMainForm::MessageGroupKeys();
    }
    void messagePage()
    {
        QFETCH(QStringList, groupsWithMessages);
        TMainForm& form = openForm();
        TTestModule& m = *fx->module;
        // Only the groups of the current row get entries in Canned. The other groups have none, so
        // the page is expected to leave them out, with no heading and no rule.
        m.UseCanned = true;
        for (const QString& g : groupsWithMessages)
            m.Canned[g] = {QStringLiteral("<font color=\"#FF0000\">Fehler in %1<br></font>").arg(g),
                           QStringLiteral("<font color=\"#0000FF\">Hinweis<br></font>")};
        form.ViewMessagesExecute();
        QCOMPARE(form.pcResult->currentWidget(), form.tsMessage);
        QVERIFY(form.pcResult->isVisibleTo(&form));
        // The topic check is asked once for each of the four groups, even when no group has
        // messages, as the "none" row shows.
        QCOMPARE(m.Entries(QStringLiteral("CHECKTOPICS")).size(), 4);

        QStringList expected;
        const QStringList keys = TMainForm::MessageGroupKeys();
        const QStringList headings = {QStringLiteral("Reinigungsziele und Verfahrensspezifikation"),
                                      QStringLiteral("Belastungsdaten"), QStringLiteral("Belebungsbecken"),
                                      QStringLiteral("Nachklärung")};
        // Builds the expected lines in group order. For the "first and third" row: the heading of
        // group 0, its two canned lines joined by '\n', a rule, then the heading of group 2, its
        // lines and a rule, because 2 < 3. For "fourth only", i is 3, so no rule follows.
        for (int i = 0; i < 4; ++i) {
            if (!groupsWithMessages.contains(keys.at(i))) continue;
            expected << heading(headings.at(i)) << m.Canned.value(keys.at(i)).join(QLatin1Char('\n'));
            if (i < 3) expected << QStringLiteral("<hr><br>");
        }
        QCOMPARE(form.MessageLines(), expected);
        // The rendered label must hold exactly as many <hr> as rules were expected. With no groups
        // at all, the label must be empty.
        QCOMPARE(form.MsgAll->text().count(QStringLiteral("<hr>")), expected.count(QStringLiteral("<hr><br>")));
        QCOMPARE(form.MsgAll->text().isEmpty(), expected.isEmpty());
    }

    // Here UseCanned stays off, so the messages come from the module's own topic checks rather
    // than from Canned.
    void messagePageFromTopicChecks()
    {
        // The test plant of defaults has nothing in scope: no message
        // speaks of results.
        TMainForm& form = openForm();
        form.ViewMessagesExecute();
        QVERIFY(form.MessageLines().isEmpty());
        // With the tank and the clarifier in scope it produces messages
        // (its design case has no inflow); every line is coloured HTML.
        const QString path = fx->MakeDataFile(QStringLiteral("scoped.qde"));
        TData d;
        std::string error;
        // Rewrites the freshly made data file with the BB and NK mode bits set, then opens it
        // again, so that the same defaults now produce messages.
        QVERIFY(keepMessage(readRecordFile(QFile::encodeName(path).toStdString(), d), error));
        d.F.Modus = ModusBits::BB | ModusBits::NK;
        QVERIFY(keepMessage(writeRecordFile(QFile::encodeName(path).toStdString(), d), error));
        QVERIFY(form.OpenDataFile(path));
        form.ViewMessagesExecute();
        QVERIFY(!form.MessageLines().isEmpty());
        // The first line must be a group heading, in the same font markup that heading() produces.
        QVERIFY(form.MessageLines().at(0).startsWith(QStringLiteral("<font face=\"Arial\" size=\"14\"><b>")));
        QVERIFY(form.MsgAll->text().contains(QStringLiteral("<font color=\"#")));
    }

    // SETINDEX steps or sets the result index within 0..3; a change
    // recalculates and rebuilds, no change sends nothing.
    void setIndex_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("expected");
        QTest::newRow("+ from 0") << 0 << "+" << 1;
        QTest::newRow("+ at 3") << 3 << "+" << 3;
        QTest::newRow("- at 0") << 0 << "-" << 0;
        QTest::newRow("- from 2") << 2 << "-" << 1;
        QTest::newRow("7 -> 3") << 0 << "7" << 3;
        QTest::newRow("2") << 0 << "2" << 2;
        QTest::newRow("-5 -> 0") << 2 << "-5" << 0;
        QTest::newRow("no number keeps") << 2 << "abc" << 2;
        QTest::newRow("258 = 2 in 8 bits") << 0 << "258" << 2;
        // Idx is an 8-bit signed value. 258 is kept as 2. 255 becomes -1, which is then clamped up
        // to 0.
        QTest::newRow("255 = -1 in 8 bits") << 3 << "255" << 0;
    }
    void setIndex()
    {
        QFETCH(int, start);
        QFETCH(QString, arg);
        QFETCH(int, expected);
        TMainForm& form = openForm();
        // The starting index goes through qint8 like the member itself, so start and expected
        // compare in the same range.
        form.Idx = static_cast<qint8>(start);
        QVERIFY(form.ExecuteCommand(QStringLiteral("SETINDEX ") + arg));
        QCOMPARE(int(form.Idx), expected);
        // A recalculation is expected only when the index really changed. "+ at 3", "- at 0" and
        // "no number keeps" must log no CALCULATE.
        QCOMPARE(fx->module->Count(QStringLiteral("CALCULATE")), expected != start ? 1 : 0);
    }

    void setIndexReachesTemplate()
    {
        TMainForm& form = openForm();
        form.ViewResultExecute();
        // The command word matches in any letter case. The index changes while the result page
        // built by ViewResultExecute is shown.
        QVERIFY(form.ExecuteCommand(QStringLiteral("setindex 2")));  // any case
        QCOMPARE(int(form.Idx), 2);
        // ExecuteCommand returns false when the word is not followed by a blank. The bare word is
        // still accepted but leaves Idx at 2.
        QVERIFY(!form.ExecuteCommand(QStringLiteral("SETINDEX+")));  // no blank: no command
        QVERIFY(form.ExecuteCommand(QStringLiteral("SETINDEX")));    // no argument: nothing
        QCOMPARE(int(form.Idx), 2);
    }

    void linkCommands()
    {
        TMainForm& form = openForm();
        TTestModule& m = *fx->module;
        // EDITDLG with a page; without one it is refused with a message.
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 7")));
        // The page number of the link appears as the last field of the logged EDIT call.
        QCOMPARE(m.Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||1|7")});
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG")));
        // Without a page number no second EDIT is logged, and exactly one message is shown
        // instead.
        QCOMPARE(m.Count(QStringLiteral("EDIT")), 1);
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        // SETMODE stores a number (0 for no number) without activating.
        QVERIFY(form.ExecuteCommand(QStringLiteral("SETMODE 3")));
        QCOMPARE(form.MainMode, 3);
        // An argument that is not a number stores 0 rather than keeping the previous 3.
        QVERIFY(form.ExecuteCommand(QStringLiteral("SETMODE x")));
        QCOMPARE(form.MainMode, 0);
        // Commands that do nothing.
        m.Log.clear();
        // FILEEXEC is accepted even with a shell command line, but it must neither reach the
        // module nor open any URL.
        for (const char* c : {"PRINTTEMPLATE", "CALCULATE", "FILEEXEC", "FILEEXEC /bin/sh -c true"})
            QVERIFY(form.ExecuteCommand(QLatin1String(c)));
        QVERIFY(m.Log.isEmpty());
        QVERIFY(fx->dialogs.Urls.isEmpty());
        // Unknown words and a leading blank are no commands.
        QVERIFY(!form.ExecuteCommand(QStringLiteral("FILEDELETE x")));
        QVERIFY(!form.ExecuteCommand(QStringLiteral(" FILENEW")));
    }

    void fileSaveLink()
    {
        TMainForm& form = openForm();
        TTestModule& m = *fx->module;
        const QString current = form.FileId();
        const QString copy = fx->root->filePath(QStringLiteral("data/kopie.qde"));
        // FILESAVE with a path writes a copy: SAVEDATA gets that path, the file appears on disk,
        // and FileId() still names the open file.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILESAVE ") + copy));
        QCOMPARE(m.Entries(QStringLiteral("SAVEDATA")), QStringList{QStringLiteral("SAVEDATA|%1|0|0").arg(copy)});
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(form.FileId(), current);
        // Without a file name: the save action writes the current file.
        m.Log.clear();
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILESAVE")));
        QCOMPARE(m.Entries(QStringLiteral("SAVEDATA")), QStringList{QStringLiteral("SAVEDATA|%1|0|0").arg(current)});
        // A name without ".qde" gets it, so the file can be opened again; the
        // file of the name as written stays untouched.
        m.Log.clear();
        const QString other = fx->root->filePath(QStringLiteral("data/notiz.txt"));
        TMainFormFixture::WriteFile(other, "keep me");
        // The logged path is the given name with ".qde" appended. The check at 273 proves the .txt
        // file itself was not overwritten.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILESAVE ") + other));
        QCOMPARE(m.Entries(QStringLiteral("SAVEDATA")),
                 QStringList{QStringLiteral("SAVEDATA|%1.qde|0|0").arg(other)});
        QFile f(other);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
        // A ".qde" file of another kind is not overwritten.
        m.Log.clear();
        const QString foreign = fx->root->filePath(QStringLiteral("data/fremd.qde"));
        TMainFormFixture::WriteFile(foreign, "keep me too");
        // fremd.qde is not a record file, so no SAVEDATA is logged and its bytes stay as written.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILESAVE ") + foreign));
        QCOMPARE(m.Count(QStringLiteral("SAVEDATA")), 0);
        QFile g(foreign);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), QByteArray("keep me too"));
    }

    void fileOpenAndNewLinks()
    {
        TMainForm& form = openForm();
        TTestModule& m = *fx->module;
        const QString other = fx->MakeDataFile(QStringLiteral("zweite.qde"));
        // With a name: the save question first, then the file.
        m.DataChanges = true;
        fx->dialogs.Answers = {QMessageBox::Cancel};
        // With Cancel as the answer, the form keeps plant.qde open and returns to the result page.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEOPEN ") + other));
        QCOMPARE(QFileInfo(form.FileId()).fileName(), QStringLiteral("plant.qde"));
        // Cancelled: the open calculation's result page is shown again.
        QVERIFY(form.pcResult->isVisibleTo(&form));
        QCOMPARE(form.pcResult->currentWidget(), form.tsResultHTM);
        // With No, nothing is saved and the other file is opened.
        fx->dialogs.Answers = {QMessageBox::No};
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEOPEN ") + other));
        QCOMPARE(form.FileId(), other);
        QVERIFY(form.pcResult->isVisibleTo(&form));
        // Without a name: the open dialog.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEOPEN")));
        QCOMPARE(fx->dialogs.OpenRequests.size(), 1);
        QCOMPARE(fx->dialogs.OpenRequests.at(0).Title, QStringLiteral("Datei öffnen"));
        QCOMPARE(fx->dialogs.OpenRequests.at(0).Filter, QStringLiteral("Velmora-Dateien (*.qde);;Alle Dateien (*)"));
        // FILENEW with a module number stores it before the new calculation.
        m.Log.clear();
        // The module number is stored in MainMode. A new calculation then starts, logged as EDIT,
        // and the form is left with no file name.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILENEW 4")));
        QCOMPARE(form.MainMode, 4);
        QCOMPARE(m.Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||0|1")});
        QVERIFY(form.FileId().isEmpty());
    }

    void handleLinks()
    {
        TMainForm& form = openForm();
        TTestModule& m = *fx->module;
        bool handled = false;
        // A command after a path separator or a scheme is found.
        form.HandleLink(QStringLiteral("C:\\Vorlagen\\EDITDLG 3"), handled);
        QVERIFY(handled);
        QCOMPARE(m.Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||1|3")});
        // Mail and web addresses go to the desktop as written.
        for (const QString& url : {QStringLiteral("mailto:Info@Example.de"), QStringLiteral("http://example.com/Pfad/Seite.htm"),
                                   QStringLiteral("https://example.com/A131")}) {
            fx->dialogs.Urls.clear();
            // Reset for each address, so handled being true proves that this call set it.
            handled = false;
            form.HandleLink(url, handled);
            QVERIFY(handled);
            // The desktop receives each address exactly as written, with its letter case and path
            // unchanged.
            QCOMPARE(fx->dialogs.Urls, QList<QUrl>{QUrl(url)});
        }
        // A word followed by a command is no command; nothing is started.
        fx->dialogs.Urls.clear();
        fx->dialogs.Messages.clear();
        m.Log.clear();
        // Here the command word is not at the start after a separator, so no command runs and no
        // URL opens. The link still counts as handled and produces one message.
        form.HandleLink(QStringLiteral("rm FILENEW"), handled);
        QVERIFY(handled);
        QVERIFY(m.Log.isEmpty());
        QVERIFY(fx->dialogs.Urls.isEmpty());
        QCOMPARE(fx->dialogs.Messages.size(), 1);
    }

    // Without a browser or mail program on the machine the address is named
    // in a message instead of nothing happening.
    void webAddressWithoutBrowser()
    {
        TMainForm& form = openForm();
        // While the desktop accepts URLs, the homepage action opens one https address and shows no
        // message.
        form.Homepage->trigger();
        QCOMPARE(fx->dialogs.Urls.size(), 1);
        QCOMPARE(fx->dialogs.Urls.at(0).scheme(), QStringLiteral("https"));
        QVERIFY(fx->dialogs.Messages.isEmpty());

        // From here on the desktop refuses to open URLs, so each attempt must name its address in
        // a message.
        fx->dialogs.DesktopOpensUrls = false;
        struct Case {
            std::function<void()> open;
            QString address, says;
        };
        const QList<Case> cases = {
            {[&form] { form.Homepage->trigger(); }, fx->dialogs.Urls.at(0).toString(), QStringLiteral("kein Browser")},
            {[&form] {
                 bool handled = false;
                 form.HandleLink(QStringLiteral("http://example.com/Pfad/Seite.htm"), handled);
             },
             QStringLiteral("http://example.com/Pfad/Seite.htm"), QStringLiteral("kein Browser")},
            {[&form] {
                 bool handled = false;
                 form.HandleLink(QStringLiteral("mailto:Info@Example.de"), handled);
             },
             QStringLiteral("mailto:Info@Example.de"), QStringLiteral("kein E-Mail-Programm")},
        };
        // Each case must give exactly one message titled "Velmora", holding both the address and
        // the phrase that fits its kind: browser for web links, mail program for mailto.
        for (const Case& c : cases) {
            fx->dialogs.Messages.clear();
            c.open();
            QCOMPARE(fx->dialogs.Messages.size(), 1);
            const QString text = fx->dialogs.Messages.at(0).text;
            QVERIFY2(text.contains(c.says) && text.contains(c.address), qPrintable(text));
            QCOMPARE(fx->dialogs.Messages.at(0).title, QStringLiteral("Velmora"));
        }
    }

    // File links open existing documents below the program folder only;
    // programs are never started.
    void fileLinks()
    {
        TMainForm& form = openForm();
        // The file link below is resolved relative to AppPath, so the manual is written under
        // AppPath/doc.
        TMainFormFixture::WriteFile(AppPath + QStringLiteral("doc/Handbuch.txt"), "Handbuch");
        TMainFormFixture::WriteFile(fx->root->filePath(QStringLiteral("geheim.txt")), "x");
        const QString script = AppPath + QStringLiteral("doc/start.sh");
        TMainFormFixture::WriteFile(script, "#!/bin/sh\n");
        // Sets the owner execute bit, so start.sh is a runnable program and not a plain document.
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        bool handled = false;

        form.HandleLink(QStringLiteral("file:///doc/Handbuch.txt"), handled);
        QVERIFY(handled);
        QCOMPARE(fx->dialogs.Urls.size(), 1);
        // The desktop is given the canonical local path of the manual under AppPath.
        QCOMPARE(fx->dialogs.Urls.at(0).toLocalFile(), QFileInfo(AppPath + QStringLiteral("doc/Handbuch.txt")).canonicalFilePath());

        // Each of these is handled but opens nothing, with one message each: a path that climbs
        // out with "..", the runnable script through an upper-case scheme, a document that does
        // not exist, and the script's path followed by an argument.
        for (const QString& link : {QStringLiteral("file:///../geheim.txt"), QStringLiteral("FILE:///doc/start.sh"),
                                    QStringLiteral("file:///doc/fehlt.pdf"), script + QStringLiteral(" --arg")}) {
            fx->dialogs.Urls.clear();
            fx->dialogs.Messages.clear();
            form.HandleLink(link, handled);
            QVERIFY(handled);
            QVERIFY2(fx->dialogs.Urls.isEmpty(), qPrintable(link));
            QCOMPARE(fx->dialogs.Messages.size(), 1);
        }
    }

    void linkHoverInStatusBar()
    {
        TMainForm& form = openForm();
        // Hovering a web address shows it in the status bar.
        form.ScreenViewerHotSpotTargetCovered(QStringLiteral("http://example.com"));
        QCOMPARE(form.StatusBar->currentMessage(), QStringLiteral("http://example.com"));
        // Hovering a command link shows nothing in the status bar.
        form.ScreenViewerHotSpotTargetCovered(QStringLiteral("EDITDLG 7"));
        QVERIFY(form.StatusBar->currentMessage().isEmpty());
    }

    // A link clicked in the result page reaches the command with its href as written.
    void clickOnResultLink()
    {
        TMainForm& form = openForm();
        form.resize(900, 700);
        form.show();
        // The window must be on screen, so that the viewer has real geometry for cursorRect and
        // for the click.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        THtmlViewer* v = form.ScreenViewer->ActiveViewer();
        v->LoadHtml(QStringLiteral("<p>Zum <a href=\"EDITDLG 12\">Eingabedialog</a></p>"));
        // Lets the loaded HTML be laid out before cursor positions are mapped to points.
        QCoreApplication::processEvents();
        QTextCursor c(v->document());
        // Two characters into "Eingabe" lies inside the anchor text, so the centre of the cursor
        // rectangle falls on the link.
        c.setPosition(v->document()->toPlainText().indexOf(QStringLiteral("Eingabe")) + 2);
        const QPoint p = v->cursorRect(c).center();
        // Checks that the point hits the href first, so a failure at 434 points to click handling
        // rather than to geometry.
        QCOMPARE(v->HrefAt(p), QStringLiteral("EDITDLG 12"));
        // The click goes to the viewport, which receives the mouse events of a scroll area.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QCOMPARE(fx->module->Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||1|12")});
    }

    void templates()
    {
        TMainForm& form = openForm();
        // The standard templates of the language folder, listed in the combos.
        QCOMPARE(form.ModuleTemplatePath(), TemplatesPath + QStringLiteral("DE/"));
        QCOMPARE(form.cbxScreenTpl->currentText(), QStringLiteral("Standard.qst"));
        QCOMPARE(form.cbxPrintTpl->currentText(), QStringLiteral("Standard.qpt"));
        // A template from elsewhere joins the combo with its folder and can be picked again.
        const QString other = fx->root->filePath(QStringLiteral("eigene/Kurz.qst"));
        TMainFormFixture::WriteFile(other, "<p>Projekt: |Projekt:0:0|</p>\n");
        QVERIFY(form.LoadScreenTemplate(other));
        // A template outside the module folder is listed with its full path.
        QCOMPARE(form.cbxScreenTpl->currentText(), other);
        form.ViewResultExecute();
        QVERIFY(form.ScreenViewer->ActiveViewer()->toPlainText().contains(QStringLiteral("Projekt: Testanlage Nord")));
        // Switching to entry 0 and back must find the added entry again, without any message.
        form.cbxScreenTpl->setCurrentIndex(0);
        form.cbxScreenTplChange();
        form.cbxScreenTpl->setCurrentIndex(form.cbxScreenTpl->findText(other));
        form.cbxScreenTplChange();
        QVERIFY(fx->dialogs.Messages.isEmpty());
        QCOMPARE(form.ScreenTemplate(), other);
        // Picking it again selects its entry; the list does not grow.
        const int entries = form.cbxScreenTpl->count();
        form.cbxScreenTplChange();
        form.cbxScreenTplChange();
        QCOMPARE(form.cbxScreenTpl->count(), entries);
        QCOMPARE(form.cbxScreenTpl->currentText(), other);
    }

    // Another screen template rebuilds the result page when the page area is
    // shown, also while the window itself is not on screen.
    void screenTemplateChangeRebuilds_data()
    {
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page shown") << true << QStringLiteral("Kurz: Testanlage Nord");
        QTest::newRow("page hidden") << false << QStringLiteral("Kurz: |Projekt:0:0|");
    }
    void screenTemplateChangeRebuilds()
    {
        QFETCH(bool, pageShown);
        QFETCH(QString, expected);
        TMainForm& form = openForm();
        TMainFormFixture::WriteFile(form.ModuleTemplatePath() + QStringLiteral("Kurz.qst"), "<p>Kurz: |Projekt:0:0|</p>\n");
        // Setting the same path again re-reads the folder, so Kurz.qst appears in the combo.
        form.SetModuleTemplatePath(form.ModuleTemplatePath());  // lists the new template
        if (!pageShown) form.pcResult->hide();
        // The window is never shown, so any rebuild depends only on whether pcResult is shown.
        QVERIFY(!form.isVisible());
        form.cbxScreenTpl->setCurrentIndex(form.cbxScreenTpl->findText(QStringLiteral("Kurz.qst")));
        form.cbxScreenTplChange();
        // With the page area hidden, the viewer holds the template text with its placeholder not
        // replaced.
        QCOMPARE(form.ScreenViewer->ActiveViewer()->toPlainText().trimmed(), expected);
    }

    // The three template dialogs: title, start folder, filter.
    void templateDialogs_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::newRow("screen") << 0 << QStringLiteral("Bildschirmvorlage wählen")
                                << QStringLiteral("Bildschirmvorlagen (*.qst);;HTML-Dateien (*.htm *.html);;Alle Dateien (*)");
        QTest::newRow("print") << 1 << QStringLiteral("Druckvorlage wählen")
                               << QStringLiteral("Druckvorlagen (*.qpt);;HTML-Dateien (*.htm *.html);;Alle Dateien (*)");
        QTest::newRow("export") << 2 << QStringLiteral("Exportvorlage wählen")
                                << QStringLiteral("Exportvorlagen (*.qxt);;HTML-Dateien (*.htm *.html);;"
                                                  "XML-Dateien (*.xml);;Alle Dateien (*)");
    }
    void templateDialogs()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        TMainForm& form = openForm();
        // Takes a snapshot of all three templates, so a cancelled dialog that changed a different
        // kind of template is caught too.
        const QString before[] = {form.ScreenTemplate(), form.ReportTemplate(), form.ExportTemplate()};
        if (which == 0) form.FileSetScreenTemplateExecute();
        else if (which == 1) form.FileSetPrinterTemplateExecute();
        else form.FileSetExportTemplateExecute();
        QCOMPARE(fx->dialogs.OpenRequests.size(), 1);
        QCOMPARE(fx->dialogs.OpenRequests.at(0).Title, title);
        // Every template dialog starts in TemplatesDir, whatever the kind.
        QCOMPARE(fx->dialogs.OpenRequests.at(0).InitialDir, TemplatesDir);
        QCOMPARE(fx->dialogs.OpenRequests.at(0).Filter, filter);
        // Cancelled: every template stays.
        QCOMPARE(form.ScreenTemplate(), before[0]);
        QCOMPARE(form.ReportTemplate(), before[1]);
        QCOMPARE(form.ExportTemplate(), before[2]);
    }

    // A calculation someone sent may carry markup in its title: the result
    // page and the print report show it as text, never as a link of the
    // program's own commands; the export writes it as it stands.
    void titleWithMarkupShowsAsText()
    {
        TMainForm& form = openForm();
        const std::string title = "<a href=\"FILESAVE ../x.qde\">x</a>";
        // The title is set in the module data, and DataToSet makes it the value that templates
        // read.
        fx->module->dm.Data.F.Projekt.set(title);
        fx->module->dm.DataToSet();
        const QString dir = fx->root->filePath(QStringLiteral("fremd/"));
        for (const char* name : {"Titel.qst", "Titel.qpt", "Titel.qxt"})
            TMainFormFixture::WriteFile(dir + QString::fromLatin1(name), "<p>Projekt: |Projekt:0:0|</p>\n");

        QVERIFY(form.LoadScreenTemplate(dir + QStringLiteral("Titel.qst")));
        form.ViewResultExecute();
        THtmlViewer* v = form.ScreenViewer->ActiveViewer();
        // The page's plain text equals the raw title, so the markup was shown as text rather than
        // parsed into a link.
        QCOMPARE(v->toPlainText().trimmed(), QStringLiteral("Projekt: ") + QString::fromStdString(title));
        QVERIFY(!v->document()->toHtml().contains(QStringLiteral("href=\"FILESAVE")));

        QVERIFY(form.LoadPrintTemplate(dir + QStringLiteral("Titel.qpt")));
        QVERIFY(form.BuildPrintResult());
        // The print result replaces <, > and " with entities. The template's line ends come out as
        // \r\n.
        QCOMPARE(form.Result(), std::string("<p>Projekt: &lt;a href=&quot;FILESAVE ../x.qde&quot;&gt;x&lt;/a&gt;</p>\r\n"));

        QVERIFY(form.LoadExportTemplate(dir + QStringLiteral("Titel.qxt")));
        QVERIFY(form.BuildExportResult());
        // The export keeps the title unescaped, with the same \r\n line end.
        QCOMPARE(form.Result(), "<p>Projekt: " + title + "</p>\r\n");
    }

    // Pictures of the print result are printed: the printed pages hold them.
    void printKeepsPictures()
    {
        TMainForm& form = openForm();
        const QString dir = fx->root->filePath(QStringLiteral("druck/"));
        QDir().mkpath(dir);
        // 3000 pixels high is far taller than one page at screen resolution. If the picture is
        // kept, the document needs at least two pages.
        QImage tall(60, 3000, QImage::Format_RGB32);
        tall.fill(Qt::darkGreen);
        QVERIFY(tall.save(dir + QStringLiteral("hoch.png")));
        // The image is referenced by a path relative to the template's folder, where it was saved.
        TMainFormFixture::WriteFile(dir + QStringLiteral("Bild.qpt"), "<p>|Projekt:0:0|</p><img src=\"hoch.png\">\n");
        QVERIFY(form.LoadPrintTemplate(dir + QStringLiteral("Bild.qpt")));
        QVERIFY(form.BuildPrintResult());
        form.ReportViewer->LoadHtml(QString::fromStdString(form.Result()));
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fx->root->filePath(QStringLiteral("bild.pdf")));
        printer.setFullPage(true);
        // Lays out the report document on the PDF printer with the margins given, then counts the
        // pages it needs.
        TPagePrinter pages(*form.ReportViewer->document(), printer, QMarginsF(2.0, 2.0, 1.5, 3.0));
        QVERIFY2(pages.PageCount() >= 2, "the picture is missing from the printed pages");
    }

    void frameSetScreenTemplate()
    {
        TMainForm& form = openForm();
        const QString dir = fx->root->filePath(QStringLiteral("rahmen/"));
        TMainFormFixture::WriteFile(dir + QStringLiteral("Rahmen.qst"),
                                    "<html><frameset cols=\"25%,*\"><frame name=\"Nav\" src=\"nav.htm\">"
                                    "<frame name=\"Main\" src=\"inhalt.htm\"></frameset></html>");
        TMainFormFixture::WriteFile(dir + QStringLiteral("nav.htm"), "<p>Navigation</p>");
        TMainFormFixture::WriteFile(dir + QStringLiteral("inhalt.htm"), "<p>Anlage |Projekt:0:0|</p>\n");
        QVERIFY(form.LoadScreenTemplate(dir + QStringLiteral("Rahmen.qst")));
        // For a frameset template, the screen template becomes the absolute path of the file in
        // the frame named Main, not of the frameset file.
        QCOMPARE(form.ScreenTemplate(), QFileInfo(dir + QStringLiteral("inhalt.htm")).absoluteFilePath());
        form.ViewResultExecute();
        // The frame is looked up as "main" although it is named "Main", so the lookup ignores
        // letter case.
        THtmlViewer* main = form.ScreenViewer->FrameViewer(QStringLiteral("main"));
        QVERIFY(main);
        QCOMPARE(main->toPlainText().trimmed(), QStringLiteral("Anlage Testanlage Nord"));
        // The Nav frame shows its own file unchanged. Only the Main frame has its placeholder
        // replaced.
        QCOMPARE(form.ScreenViewer->FrameViewer(QStringLiteral("Nav"))->toPlainText().trimmed(),
                 QStringLiteral("Navigation"));
    }
};

QTEST_MAIN(TestResultPages)
#include "tst_result_pages.moc"
