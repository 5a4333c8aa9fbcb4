// Main window: creation with its settings, actions, module loading and
// activation, the recent-file list, the start page, dropped files, closing.

#include "main_form_support.h"

#include "shell/frame_viewer.h"
#include "shell/path_dialog.h"
#include "shell/startup.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QtEndian>

using namespace velmora;
using namespace velmora::testing;

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;

    // The organisation and application names under which the window keeps its settings, so tests
    // can preset them and read them back.
    static QSettings settings() { return QSettings(QStringLiteral("Ostrel"), QStringLiteral("Velmora3")); }

private slots:
    // Each test gets a fresh fixture. cleanup destroys it and makes the system temp folder
    // current, because the start-page tests make a QTemporaryDir current that is deleted when they
    // end.
    void init() { fx = std::make_unique<TMainFormFixture>(); }
    void cleanup()
    {
        fx.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    void createdWindow()
    {
        TMainForm& form = fx->Create();
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora"));
        // pcResult is checked with isVisibleTo because the window is not shown.
        QVERIFY(!form.pcResult->isVisibleTo(&form));  // no page yet: the empty workspace
        QCOMPARE(form.MainMode, 0);
        // There is one module, whose caption and version come from the first two lines of its
        // description file.
        QCOMPARE(form.ModuleCount(), 1);
        QCOMPARE(form.Module(0)->Caption, QStringLiteral("A 131 Testmodul"));
        QCOMPARE(form.Module(0)->Version, QStringLiteral("3.03 +"));
        QCOMPARE(form.Module(0)->ShortCut, QStringLiteral("A131"));
        QCOMPARE(form.cbxModules->currentText(), QStringLiteral("A 131 Testmodul"));
        QCOMPARE(form.LinkCommands(),
                 (QStringList{"FILENEW", "FILEOPEN", "FILEIMPORT", "FILESAVE", "FILEPRINT", "PRINTTEMPLATE", "EDITDLG",
                              "CALCULATE", "SETMODE", "SETINDEX", "FILEEXEC"}));
        // Module folders handed over once.
        QCOMPARE(fx->module->HomePath(), AppPath);
        // The module gets the program folder, the data folder, and the "DE/" subfolder of the
        // templates folder.
        QCOMPARE(fx->module->DataPath(), CalcDataPath);
        QCOMPARE(fx->module->TemplPath(), TemplatesPath + QStringLiteral("DE/"));
        // Activation: datasets taken, data reset, templates reloaded.
        QCOMPARE(fx->module->Entries(QStringLiteral("INITDATA")),
                 QStringList{QStringLiteral("INITDATA|%1Velmora3.qdv|0|0").arg(AppPath)});
        // Log entries read COMMAND|parameter|mode|page. Activation sends INITDATA with
        // Velmora3.qdv from the program folder, and no READDATA because no scratch file exists.
        QCOMPARE(fx->module->Count(QStringLiteral("READDATA")), 0);
        // File actions wait for a calculation; the import is hidden.
        for (QAction* a : {form.FileSave, form.FileSaveAs, form.FileExport, form.FilePrint, form.FilePrintPreview,
                           form.EditCopy, form.EditMain, form.EditParam, form.ViewResult, form.ViewMessages})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(form.FileNew->isEnabled() && form.FileOpen->isEnabled());
        QVERIFY(!form.FileImport->isVisible());
        QVERIFY(!form.EditVerdichter->isVisible());
        QCOMPARE(form.FileOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(form.FileOpen->statusTip(), QStringLiteral("Eine vorhandene Berechnung öffnen"));
        QCOMPARE(form.FileOpen->toolTip(), QStringLiteral("Öffnen"));
        QCOMPARE(form.FileOpen->property("HelpContext").toInt(), 512);
        // A file opened: the idle update enables them.
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        // UpdateActions is the idle update, called directly here. Once a file is open, it enables
        // the file and edit actions.
        form.UpdateActions();
        for (QAction* a : {form.FileSave, form.FileSaveAs, form.FileExport, form.FilePrint, form.EditMain})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    void commandLineFileOpensAtCreation()
    {
        const QString file = fx->MakeDataFile(QStringLiteral("start.qde"));
        TMainForm& form = fx->Create({file});
        // A file given at creation becomes the current file and its path shows in the status bar;
        // no start page is then due.
        QCOMPARE(form.FileId(), file);
        QCOMPARE(form.StatusBar->currentMessage(), file);
        QVERIFY(!form.StartDue());
    }

    void descriptionFileFoundInAnyCase()
    {
        QFile::remove(AppPath + QStringLiteral("A131.MTX"));
        // The description file is found under a lower-case name; its first line gives the caption
        // and the second the version.
        TMainFormFixture::WriteFile(AppPath + QStringLiteral("a131.mtx"), "Kleinschrift\n1.0\n");
        TMainForm& form = fx->Create();
        QCOMPARE(form.Module(0)->Caption, QStringLiteral("Kleinschrift"));
        QCOMPARE(form.Module(0)->Version, QStringLiteral("1.0"));
    }

    void missingDescriptionFileStillLoadsModule()
    {
        QFile::remove(AppPath + QStringLiteral("A131.MTX"));
        // Without a description file the module still loads and is ready, with an empty caption.
        TMainForm& form = fx->Create();
        QVERIFY(form.ActiveModule());
        QVERIFY(form.Module(0)->Caption.isEmpty());
        QVERIFY(form.ModuleReady());
    }

    void otherFilesLoadNothing()
    {
        TMainForm& form = fx->Create();
        TMainFormFixture::WriteFile(AppPath + QStringLiteral("B200.MTX"), "Anderes\n1\n");
        TMainFormFixture::WriteFile(AppPath + QStringLiteral("kaputt.so"), "no library");
        // Each of these gives 0 and the module count stays 1: a description with no module of its
        // name, a file that is no library, and a file that does not exist.
        QCOMPARE(form.LoadModule(AppPath + QStringLiteral("B200.MTX")), 0);
        QCOMPARE(form.LoadModule(AppPath + QStringLiteral("kaputt.so")), 0);
        QCOMPARE(form.LoadModule(AppPath + QStringLiteral("x.txt")), 0);
        QCOMPARE(form.ModuleCount(), 1);
    }

    // No module class: reported once, module actions disabled, nothing crashes.
    void activationFailure()
    {
        // Clearing the built-in modules leaves A131 without a class, so activation fails.
        ClearBuiltInModules();
        TMainForm& form = fx->Create();
        QVERIFY(!form.ModuleReady());
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(fx->dialogs.Messages.at(0).text.contains(QStringLiteral("Rechenmodul")));
        for (QAction* a : {form.FileNew, form.FileOpen, form.EditMain, form.FileSave})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // With no module, these calls must return quietly: no open dialog, no reported error, no
        // message lines. ExecuteCommand still returns true for FILESAVE.
        form.FileNewExecute();
        form.FileOpenExecute();
        form.EditMainExecute();
        QVERIFY(!form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILESAVE x.qde")));
        form.ViewMessagesExecute();
        QVERIFY(form.MessageLines().isEmpty());
        QVERIFY(fx->dialogs.OpenRequests.isEmpty());
        QVERIFY(fx->errors.isEmpty());
    }

    void setMainMode()
    {
        TMainForm& form = fx->Create();
        TTestModule& m = *fx->module;
        m.Log.clear();
        // The current mode is 0, so asking for 0 logs nothing.
        QCOMPARE(form.SetMainMode(0), 0);  // the active module: nothing
        QVERIFY(m.Log.isEmpty());
        // A number out of range re-activates module 0, saving its data first
        // into the scratch file, which is then read back.
        form.MainMode = 5;
        // MainMode is first set to 5 so that the request differs from the current mode, which
        // would otherwise do nothing, as just shown.
        QCOMPARE(form.SetMainMode(7), 0);
        const QString scratch = TemplatesPath + QStringLiteral("tmp.qde");
        QCOMPARE(m.Log.value(0), QStringLiteral("SAVEDATA|%1|0|0").arg(scratch));
        QCOMPARE(m.Log.value(1), QStringLiteral("INITDATA|%1Velmora3.qdv|0|0").arg(AppPath));
        QCOMPARE(m.Log.value(2), QStringLiteral("READDATA|%1|0|0").arg(scratch));
        // With a calculation file its data go to that file.
        const QString file = fx->MakeDataFile(QStringLiteral("a.qde"));
        QVERIFY(form.OpenDataFile(file));
        m.Log.clear();
        form.MainMode = -3;
        // The same happens with -3 and -2, but now a file is open, so SAVEDATA goes to that file
        // instead of tmp.qde.
        QCOMPARE(form.SetMainMode(-2), 0);
        QCOMPARE(m.Log.value(0), QStringLiteral("SAVEDATA|%1|0|0").arg(file));
    }

    void scratchFileReadAtStart()
    {
        fx->MakeDataFile(QStringLiteral("x.qde"));
        // A scratch file present before the window exists is read once at activation, and the data
        // file's project name reaches the module's data.
        QFile::copy(CalcDataPath + QStringLiteral("x.qde"), TemplatesPath + QStringLiteral("tmp.qde"));
        fx->Create();
        QCOMPARE(fx->module->Count(QStringLiteral("READDATA")), 1);
        QCOMPARE(fx->module->dm.Data.F.Projekt.get(), std::string("Testanlage Nord"));
    }

    void templatesFallBackToProgramFolder()
    {
        // Without the "DE" folder, templates come from the program folder. Only Standard.qst
        // exists there, so the screen list has one entry, nothing is selected in the print list,
        // and no message is shown.
        QDir(TemplatesPath + QStringLiteral("DE")).removeRecursively();
        TMainFormFixture::WriteFile(AppPath + QStringLiteral("Standard.qst"), "<p>Programmordner |Projekt:0:0|</p>\n");
        TMainForm& form = fx->Create();
        QCOMPARE(form.ModuleTemplatePath(), AppPath);
        QCOMPARE(form.ScreenTemplate(), AppPath + QStringLiteral("Standard.qst"));
        QVERIFY(form.ReportTemplate().isEmpty());  // no Standard.qpt: not loaded
        QCOMPARE(form.cbxScreenTpl->count(), 1);
        QCOMPARE(form.cbxPrintTpl->currentIndex(), -1);
        QVERIFY(fx->dialogs.Messages.isEmpty());
    }

    void recentFileList()
    {
        TMRUList list;
        // The list keeps six entries, newest first, so after adding 1 to 8 the two oldest are
        // gone. Adding an entry that is already there moves it to the top without a duplicate.
        for (int i = 1; i <= 8; ++i) list.Add(QStringLiteral("/d/%1.qde").arg(i));
        QCOMPARE(list.Items(), (QStringList{"/d/8.qde", "/d/7.qde", "/d/6.qde", "/d/5.qde", "/d/4.qde", "/d/3.qde"}));
        list.Add(QStringLiteral("/d/5.qde"));  // moves to the top
        QCOMPARE(list.Items(), (QStringList{"/d/5.qde", "/d/8.qde", "/d/7.qde", "/d/6.qde", "/d/4.qde", "/d/3.qde"}));

        // The window reads the list, adds only the file current at shutdown,
        // and deletes values beyond the list.
        {
            QSettings s = settings();
            s.beginGroup(QStringLiteral("Recent Files"));
            s.setValue(QStringLiteral("MRU1"), QStringLiteral("/alt/eins.qde"));
            s.setValue(QStringLiteral("MRU2"), QStringLiteral("/alt/zwei.qde"));
            // MRU9 is never read into the list; only MRU1 and MRU2 come back.
            s.setValue(QStringLiteral("MRU9"), QStringLiteral("/alt/uralt.qde"));
            s.endGroup();
        }
        const QString a = fx->MakeDataFile(QStringLiteral("a.qde"));
        const QString b = fx->MakeDataFile(QStringLiteral("b.qde"));
        TMainForm& form = fx->Create();
        QCOMPARE(form.RecentFiles().Items(), (QStringList{"/alt/eins.qde", "/alt/zwei.qde"}));
        QVERIFY(form.OpenDataFile(a));
        QVERIFY(form.OpenDataFile(b));
        // Destroying the window writes the list. MRU1 is b, followed by the two older entries; a
        // never appears, and neither MRU4 nor MRU9 remains.
        fx->form.reset();
        QSettings s = settings();
        s.beginGroup(QStringLiteral("Recent Files"));
        QCOMPARE(s.value(QStringLiteral("MRU1")).toString(), b);
        QCOMPARE(s.value(QStringLiteral("MRU2")).toString(), QStringLiteral("/alt/eins.qde"));
        QCOMPARE(s.value(QStringLiteral("MRU3")).toString(), QStringLiteral("/alt/zwei.qde"));
        QVERIFY(!s.contains(QStringLiteral("MRU4")));
        QVERIFY(!s.contains(QStringLiteral("MRU9")));
    }

    void settingsAtCloseAndStart()
    {
        {
            QSettings s = settings();
            // SpeedBar 0 starts the window with both toolbars hidden and the toggle unchecked.
            s.setValue(QStringLiteral("SpeedBar"), 0);
        }
        TMainForm& form = fx->Create();
        QVERIFY(!form.ViewSpeedBar->isChecked());
        QVERIFY(form.FileToolbar->isHidden() && form.ReportToolbar->isHidden());
        form.move(40, 50);
        form.resize(820, 610);
        form.ViewSpeedBar->trigger();
        QVERIFY(!form.FileToolbar->isHidden());
        QVERIFY(form.close());
        QSettings s = settings();
        QCOMPARE(s.value(QStringLiteral("SpeedBar")).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("StartDialog")).toInt(), 0);
        // MainFormRect holds four little-endian 32-bit values: left, top, right, bottom. Right
        // minus left gives the width 820, and bottom minus top the height 610.
        const QByteArray rect = s.value(QStringLiteral("MainFormRect")).toByteArray();
        QCOMPARE(rect.size(), 16);
        const auto* p = reinterpret_cast<const uchar*>(rect.constData());
        QCOMPARE(qFromLittleEndian<qint32>(p + 8) - qFromLittleEndian<qint32>(p), 820);
        QCOMPARE(qFromLittleEndian<qint32>(p + 12) - qFromLittleEndian<qint32>(p + 4), 610);
        fx->form.reset();
        // A new window takes the stored size.
        TMainForm& again = fx->Create();
        QCOMPARE(again.size(), QSize(820, 610));
    }

    // Without a stored place the window centres with a client area of at
    // least 780 x 480, whether the toolbars are shown or not, and takes a
    // share of a screen that has room for more.
    void defaultWindowSize_data()
    {
        QTest::addColumn<int>("speedBar");
        QTest::newRow("toolbars shown") << 1;
        QTest::newRow("toolbars hidden") << 0;
    }
    void defaultWindowSize()
    {
        QFETCH(int, speedBar);
        // No window place is stored, so the default size applies, and SpeedBar decides whether
        // toolbars take room from it.
        settings().setValue(QStringLiteral("SpeedBar"), speedBar);
        TMainForm& form = fx->Create();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QSize client = form.centralWidget()->size();
        const QRect screen = form.screen()->availableGeometry();
        QVERIFY2(client.width() >= 780 && client.height() >= 472,
                 qPrintable(QStringLiteral("%1 x %2").arg(client.width()).arg(client.height())));
        // At 975 x 706, the share with integer division is 975*4/5 = 780 by 706*17/20 = 600,
        // exactly the least window size, so from there on the share sets the size.
        if (screen.width() >= 975 && screen.height() >= 706) {
            // A share of the screen, centred on it.
            QCOMPARE(form.size(), QSize(screen.width() * 4 / 5, screen.height() * 17 / 20));
            QVERIFY(qAbs(form.geometry().center().x() - screen.center().x()) <= 1);
        }
    }

    // A first start on a larger screen takes a share of it, so that the
    // result tables have room; a screen smaller than the least size keeps it.
    void defaultWindowSizeFollowsScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        // The share is four fifths of the width and seventeen twentieths of the height, with
        // integer division, so 1050*17/20 gives 892 and 1024*4/5 gives 819. At 800 x 600 the
        // share, 640 x 510, is below the least size in both directions, so 780 x 600 is kept.
        QTest::newRow("1600 x 1000") << QSize(1600, 1000) << QSize(1280, 850);
        QTest::newRow("1920 x 1050") << QSize(1920, 1050) << QSize(1536, 892);
        QTest::newRow("1024 x 740") << QSize(1024, 740) << QSize(819, 629);
        QTest::newRow("800 x 600") << QSize(800, 600) << QSize(780, 600);
        QTest::newRow("smaller than the least size") << QSize(640, 480) << QSize(780, 600);
    }
    void defaultWindowSizeFollowsScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        QCOMPARE(TMainForm::DefaultWindowSize(QSize(780, 600), available), expected);
    }

    void closeAsksSaveQuestion()
    {
        TMainForm& form = fx->Create();
        // With changed data, closing asks first. Cancel keeps the window open and stores no window
        // place; No lets it close.
        fx->module->DataChanges = true;
        fx->dialogs.Answers = {QMessageBox::Cancel};
        QVERIFY(!form.close());
        QVERIFY(!settings().contains(QStringLiteral("MainFormRect")));
        fx->dialogs.Answers = {QMessageBox::No};
        QVERIFY(form.close());
    }

    void directoriesAction()
    {
        TMainForm& form = fx->Create();
        TDlgPath dlg;
        // SetPathsExecute uses the dialog held in DlgPath, and DialogResult is the answer the
        // fixture's dialogs give. DlgPath is cleared at the end because dlg is local.
        DlgPath = &dlg;
        dlg.edDataPath->setText(fx->root->filePath(QStringLiteral("neu/daten")));
        dlg.edTemplPath->setText(fx->root->filePath(QStringLiteral("neu/vorlagen/")));
        fx->dialogs.DialogResult = QDialog::Rejected;
        const QString before = CalcDataPath;
        form.SetPathsExecute();
        QCOMPARE(CalcDataPath, before);  // cancelled: nothing changes

        fx->dialogs.DialogResult = QDialog::Accepted;
        form.SetPathsExecute();
        // On Accepted, each folder is kept twice: as Dir without a trailing slash and as Path with
        // one, however it was typed.
        QCOMPARE(CalcDataDir, fx->root->filePath(QStringLiteral("neu/daten")));
        QCOMPARE(CalcDataPath, fx->root->filePath(QStringLiteral("neu/daten/")));
        QCOMPARE(TemplatesDir, fx->root->filePath(QStringLiteral("neu/vorlagen")));
        QCOMPARE(TemplatesPath, fx->root->filePath(QStringLiteral("neu/vorlagen/")));
        QVERIFY(!QFileInfo::exists(IniFileName));  // a missing settings file is not created

        TMainFormFixture::WriteFile(IniFileName, "[Templates]\nPath=/alt\n");
        form.SetPathsExecute();
        QSettings ini(IniFileName, QSettings::IniFormat);
        // An existing settings file gets both paths written, each with its trailing slash.
        QCOMPARE(ini.value(QStringLiteral("Templates/Path")).toString(), TemplatesPath);
        QCOMPARE(ini.value(QStringLiteral("Data/Path")).toString(), CalcDataPath);
        DlgPath = nullptr;
    }

    // Without a file: the intro page of the working folder, else the start
    // dialog (confirmed here with its first choice, a new calculation).
    void startPage()
    {
        TMainFormFixture::ClearSettings(true);
        QTemporaryDir work;
        QDir::setCurrent(work.path());
        TMainFormFixture::WriteFile(work.filePath(QStringLiteral("intro.htm")),
                                    "<html><body><a href=\"FILENEW\">Neue Berechnung</a></body></html>");
        TMainForm& form = fx->Create();
        // StartDue holds until the first idle update. With intro.htm in the working folder, that
        // update shows it on the intro page and opens no edit dialog.
        QVERIFY(form.StartDue());
        form.UpdateActions();
        QVERIFY(!form.StartDue());
        QCOMPARE(form.pcResult->currentWidget(), form.tsIntro);
        QVERIFY(form.IntroViewer->toPlainText().contains(QStringLiteral("Neue Berechnung")));
        QCOMPARE(fx->module->Count(QStringLiteral("EDIT")), 0);
        fx->form.reset();

        QFile::remove(work.filePath(QStringLiteral("intro.htm")));
        fx->dialogs.DialogResult = QDialog::Accepted;
        TMainForm& second = fx->Create();
        second.UpdateActions();
        // Without intro.htm the start dialog comes. Accepting its first choice sends EDIT with an
        // empty parameter, mode 0 and page 1, and a second idle update does not repeat it.
        QCOMPARE(fx->module->Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||0|1")});
        second.UpdateActions();  // only once
        QCOMPARE(fx->module->Count(QStringLiteral("EDIT")), 1);
    }

    void startPageWhenSwitchedOnLater()
    {
        QTemporaryDir work;
        QDir::setCurrent(work.path());
        TMainForm& form = fx->Create();
        form.UpdateActions();
        // With the start dialog off, the idle update opens nothing. After SetStartDlg switches it
        // on, the next idle update brings the start dialog, and its first choice opens the edit
        // once.
        QCOMPARE(fx->module->Count(QStringLiteral("EDIT")), 0);
        form.SetStartDlg->trigger();
        QVERIFY(form.ShowStartDlg);
        fx->dialogs.DialogResult = QDialog::Accepted;  // the start dialog's first choice
        form.UpdateActions();
        QCOMPARE(fx->module->Count(QStringLiteral("EDIT")), 1);
    }

    // A dropped file asks the save question; only the first file opens.
    void droppedFile()
    {
        TMainForm& form = fx->Create();
        const QString first = fx->MakeDataFile(QStringLiteral("eins.qde"));
        const QString second = fx->MakeDataFile(QStringLiteral("zwei.qde"));
        fx->module->DataChanges = true;
        // With No as the answer, the first file opens, and the save question is the only message
        // shown.
        fx->dialogs.Answers = {QMessageBox::No};
        form.FilesDropped({first, second});
        QCOMPARE(form.FileId(), first);
        QCOMPARE(fx->dialogs.MessageTexts(), QStringList{QStringLiteral("Vorhandene Daten speichern ?")});
    }

    // An exception from a module never leaves the action: it is reported.
    void exceptionInActionIsReported()
    {
        class Throwing : public TTestModule {
        public:
            using TTestModule::TTestModule;
            bool Execute(TModuleCommand command, const TModuleParam& p, int mode, int page) override
            {
                if (command == mcEditParams)
                    throw std::runtime_error("Notizdatei kann nicht geschrieben werden");
                return TTestModule::Execute(command, p, mode, page);
            }
        };
        // Registering this factory under A131 makes the window create Throwing as its module.
        RegisterBuiltInModule(QStringLiteral("A131"), [](QWidget* owner) { return new Throwing(owner); });
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        form.UpdateActions();
        // The exception from EDITPARAMS ends up in the fixture's error list with its text, and the
        // window stays enabled.
        form.EditParam->trigger();
        QCOMPARE(fx->errors, QStringList{QStringLiteral("Notizdatei kann nicht geschrieben werden")});
        QVERIFY(form.isEnabled());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
