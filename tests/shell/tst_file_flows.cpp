// Main window file flows: the open check, the save question, save and save
// as, new calculation, import, export and print.

#include "main_form_support.h"

#include "shell/frame_viewer.h"

#include <QAction>
#include <QStackedWidget>
#include <QStatusBar>
#include <QLocale>

using namespace velmora;
using namespace velmora::testing;

// Each test slot gets a fresh fixture from init and loses it in cleanup, so scripted dialog
// answers, module flags, log entries and the open file never carry over from one test or data row
// to the next.
class TestFileFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;

    // Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
    // empty file compare alike; tests that must tell them apart use QFileInfo::exists.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        // Reset before every test, so the German default that importAllOrNothing sets never
        // reaches a later test; it is set before the fixture so the form is built under a fixed
        // locale.
        QLocale::setDefault(QLocale::c());
        fx = std::make_unique<TMainFormFixture>();
    }
    // Destroys the form and module before the next init builds new ones.
    void cleanup() { fx.reset(); }

    // Rows give the file name, its first byte, its size, whether the open must pass, and the text
    // expected after the refusal's first sentence; together they show that the extension check
    // ignores case, that the size is only a minimum (kDataSize + 100 passes), and that first bytes
    // 1 and 2 pass while 0 and 3 fail.
    void openCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("why");  // what the refusal says after its first sentence
        // One shared reason for every name that does not end in ".qde": ".q", ".qd", ".qda", a
        // trailing dot and no dot at all.
        const QString ext = QStringLiteral("hat nicht die Endung \".qde\"");
        QTest::newRow("qde, byte 1") << "a.qde" << 1 << int(kDataSize) << true << QString();
        QTest::newRow("upper-case extension, byte 2") << "B.QDE" << 2 << int(kDataSize) << true << QString();
        QTest::newRow("longer file") << "c.qde" << 1 << int(kDataSize) + 100 << true << QString();
        QTest::newRow("first byte 0") << "d.qde" << 0 << int(kDataSize) << false << "unbekannte Formatkennung 0";
        QTest::newRow("first byte 3") << "e.qde" << 3 << int(kDataSize) << false << "unbekannte Formatkennung 3";
        // The reason quotes the actual and the required size; it expects 13167 and 13168, so this
        // string holds only while kDataSize is 13168.
        QTest::newRow("one byte short") << "f.qde" << 1 << int(kDataSize) - 1 << false
                                        << "zu kurz (13167 Bytes statt mindestens 13168 Bytes)";
        // Only the start of the reason is pinned, so the rest of the size message may change
        // without breaking this row.
        QTest::newRow("empty file") << "g.qde" << 1 << 0 << false << "zu kurz (0 Bytes";
        QTest::newRow("extension .q") << "h.q" << 1 << int(kDataSize) << false << ext;
        QTest::newRow("extension .qd") << "i.qd" << 1 << int(kDataSize) << false << ext;
        QTest::newRow("ends in a dot") << "j." << 1 << int(kDataSize) << false << ext;
        QTest::newRow("no extension") << "k" << 1 << int(kDataSize) << false << ext;
        QTest::newRow("extension .qda") << "l.qda" << 1 << int(kDataSize) << false << ext;
    }
    // Builds the file from the row, clears the module log so only this open's calls are counted,
    // then checks either the full accepted state or the full refused state.
    void openCheck()
    {
        QFETCH(QString, name);
        QFETCH(int, first);
        QFETCH(int, size);
        QFETCH(bool, accepted);
        QFETCH(QString, why);
        TMainForm& form = fx->Create();
        const QString file = fx->MakeDataFile(name, static_cast<char>(first), size);
        fx->module->Log.clear();
        QCOMPARE(form.OpenDataFile(file), accepted);
        if (accepted) {
            // An accepted open stores the absolute path, and the title is "Velmora - " plus that
            // path with native separators.
            QCOMPARE(form.FileId(), QFileInfo(file).absoluteFilePath());
            QCOMPARE(form.windowTitle(), QStringLiteral("Velmora - ") + QDir::toNativeSeparators(form.FileId()));
            // Exactly one read per accepted open.
            QCOMPARE(fx->module->Count(QStringLiteral("READDATA")), 1);
            QVERIFY(form.HasFile());
            QVERIFY(fx->dialogs.Messages.isEmpty());
        } else {
            // Refused with the message and its reason; the calculation is untouched.
            QCOMPARE(fx->dialogs.Messages.size(), 1);
            const QString text = fx->dialogs.Messages.constFirst().text;
            QVERIFY2(text.startsWith(QStringLiteral("Die gewählte Datei ist keine Velmora-Datei:")), qPrintable(text));
            QVERIFY2(text.contains(why), qPrintable(text));
            QVERIFY2(text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
            // An empty log after a refusal shows the check runs before any module call, which is
            // why the calculation stays untouched.
            QVERIFY(fx->module->Log.isEmpty());
            QVERIFY(form.FileId().isEmpty());
            QCOMPARE(form.windowTitle(), QStringLiteral("Velmora"));
            QVERIFY(!form.HasFile());
        }
    }

    // A path that was never created is refused with a "nicht vorhanden" message, without a module
    // call, and the file already open keeps its name.
    void openMissingFileKeepsCalculation()
    {
        TMainForm& form = fx->Create();
        const QString good = fx->MakeDataFile(QStringLiteral("good.qde"));
        QVERIFY(form.OpenDataFile(good));
        fx->module->Log.clear();
        // Built under the fixture root but never written, so the open sees no file.
        QVERIFY(!form.OpenDataFile(fx->root->filePath(QStringLiteral("missing.qde"))));
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(fx->dialogs.Messages.at(0).text.contains(QStringLiteral("nicht vorhanden")));
        QVERIFY(fx->module->Log.isEmpty());
        QCOMPARE(form.FileId(), good);
    }

    // A read that fails after the open check passed: one message naming the
    // file and the module's reason; the defaults are no longer under the
    // name of the file.
    void readFailureShowsOneMessage()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        const QString other = fx->MakeDataFile(QStringLiteral("b.qde"));
        // Set only after the first open has passed, so only the read of b.qde fails.
        fx->module->ReadFails = true;
        QVERIFY(!form.OpenDataFile(other));
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        const QString text = fx->dialogs.Messages.constFirst().text;
        QVERIFY2(text.startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                                     .arg(QDir::toNativeSeparators(other))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Lesefehler")), qPrintable(text));
        QCOMPARE(fx->dialogs.Messages.constFirst().icon, QMessageBox::Critical);
        // The name is cleared rather than left at a.qde, and the title drops back to the bare
        // program name.
        QVERIFY(form.FileId().isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora"));
    }

    // An open file's result must be visible on the result page, in the active screen viewer and in
    // Result().
    void openShowsResultOfFile()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("nord.qde"))));
        // isVisibleTo is used because the form is never shown in this test.
        QVERIFY(form.pcResult->isVisibleTo(&form));
        // Holds the viewer's plain text; only its first 300 characters are printed when the check
        // fails.
        const QString html = form.ScreenViewer->ActiveViewer()->toPlainText();
        QVERIFY2(html.contains(QStringLiteral("Testanlage Nord")), qPrintable(html.left(300)));
        QVERIFY(QString::fromStdString(form.Result()).contains(QStringLiteral("Testanlage Nord")));
    }

    // The save question: No discards, Cancel stops, Yes saves first; a Yes
    // whose save is cancelled or fails stops too.
    void saveQuestion_data()
    {
        // answer is the scripted button as an int; withFile decides whether a file name exists, so
        // Yes saves directly or goes through save as; saveAsGiven scripts a name for that dialog;
        // saves is the expected SAVEDATA count.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("saveAsGiven");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("saves");
        QTest::newRow("no") << int(QMessageBox::No) << true << false << false << true << 0;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << false << false << false << 0;
        QTest::newRow("yes, file known") << int(QMessageBox::Yes) << true << false << false << true << 1;
        QTest::newRow("yes, save as chosen") << int(QMessageBox::Yes) << false << true << false << true << 1;
        // No file and no scripted name: save as gets nothing back, no save reaches the module, and
        // the question returns false.
        QTest::newRow("yes, save as cancelled") << int(QMessageBox::Yes) << false << false << false << false << 0;
        // The save is tried once (saves 1) but fails, so the question still returns false.
        QTest::newRow("yes, save fails") << int(QMessageBox::Yes) << true << false << true << false << 1;
    }
    void saveQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, withFile);
        QFETCH(bool, saveAsGiven);
        QFETCH(bool, saveFails);
        QFETCH(bool, result);
        QFETCH(int, saves);
        TMainForm& form = fx->Create();
        if (withFile) QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("q.qde"))));
        // Forces the question; without changes it is skipped, as noQuestionWithoutChanges shows.
        fx->module->DataChanges = true;
        fx->module->SaveFails = saveFails;
        fx->module->Log.clear();
        // Exactly one answer is scripted, for the single question.
        fx->dialogs.Answers = {static_cast<QMessageBox::StandardButton>(answer)};
        if (saveAsGiven) fx->dialogs.SaveNames = {fx->root->filePath(QStringLiteral("data/neu.qde"))};
        QCOMPARE(form.QuerySaveChanges(), result);
        // The question is always the first message in every row; a second message, such as one
        // from a failed save, is not checked here.
        QCOMPARE(fx->dialogs.Messages.at(0).text, QStringLiteral("Vorhandene Daten speichern ?"));
        QCOMPARE(fx->dialogs.Messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(fx->module->Count(QStringLiteral("SAVEDATA")), saves);
        // Only a save that went through clears the changed flag.
        QCOMPARE(fx->module->DataChanges, !(saves == 1 && !saveFails));
    }

    // With no changes the question returns true and shows no message at all.
    void noQuestionWithoutChanges()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.QuerySaveChanges());
        QVERIFY(fx->dialogs.Messages.isEmpty());
    }

    // A Yes whose save fails keeps the open calculation.
    void openStopsWhenSaveFails()
    {
        // OpenNames is scripted, yet OpenRequests stays empty: FileOpenExecute asks the save
        // question first and stops on the failed save before the open dialog.
        TMainForm& form = fx->Create();
        const QString first = fx->MakeDataFile(QStringLiteral("first.qde"));
        QVERIFY(form.OpenDataFile(first));
        fx->module->DataChanges = true;
        fx->dialogs.Answers = {QMessageBox::Yes};
        fx->module->SaveFails = true;
        fx->dialogs.OpenNames = {fx->MakeDataFile(QStringLiteral("second.qde"))};
        form.FileOpenExecute();
        QVERIFY(fx->dialogs.OpenRequests.isEmpty());  // the open dialog never came
        QCOMPARE(form.FileId(), first);
    }

    // The target is pre-filled with short unrelated bytes; after save as, its size must be exactly
    // kDataSize, so the old contents were replaced as a whole.
    void saveAsOverwritesExistingFile()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("orig.qde"))));
        const QString target = fx->root->filePath(QStringLiteral("data/ziel.qde"));
        TMainFormFixture::WriteFile(target, QByteArray("old contents of another calculation"));
        fx->dialogs.SaveNames = {target};
        QVERIFY(form.SaveCalculationAs());
        // The first save request carries the dialog title, the default suffix "qde" and the filter
        // pair.
        const TFileDialogOptions opts = fx->dialogs.SaveRequests.at(0);
        QCOMPARE(opts.Title, QStringLiteral("Daten speichern"));
        QCOMPARE(opts.DefaultSuffix, QStringLiteral("qde"));
        QCOMPARE(opts.Filter, QStringLiteral("Velmora-Dateien (*.qde);;Alle Dateien (*)"));
        QCOMPARE(form.FileId(), target);
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora - ") + QDir::toNativeSeparators(target));
        const QByteArray bytes = readAll(target);
        QCOMPARE(bytes.size(), qsizetype(kDataSize));
        // The first byte equals kMagic, a value the open check accepts, which the reopen at the
        // end confirms.
        QCOMPARE(int(bytes.at(0)), int(kMagic));
        QVERIFY(bytes.contains("Testanlage Nord"));
        // The saved file opens again.
        QVERIFY(form.OpenDataFile(target));
    }

    // With no file open, the default data is saved under the typed name plus ".qde", and that file
    // exists afterwards.
    void saveAsWithoutExtensionAddsQde()
    {
        TMainForm& form = fx->Create();
        fx->dialogs.SaveNames = {fx->root->filePath(QStringLiteral("data/ohne"))};
        QVERIFY(form.SaveCalculationAs());
        QCOMPARE(QFileInfo(form.FileId()).fileName(), QStringLiteral("ohne.qde"));
        QVERIFY(QFileInfo::exists(form.FileId()));
    }

    // Only "*.qde" files open again: save as gives every other name the
    // extension and asks before that name replaces an existing file.
    void saveAsName_data()
    {
        // typed is the name given to the save dialog; saved is the name expected on disk, empty
        // when nothing may be saved; existing pre-creates that target; answer replies to the
        // replace question, 0 meaning none is scripted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("answer");
        QTest::newRow("no extension") << "ohne" << "ohne.qde" << false << 0;
        // The part after the last dot is "5", not "qde", so ".qde" is appended rather than
        // replacing it.
        QTest::newRow("dot in the name") << "Anlage 3.5" << "Anlage 3.5.qde" << false << 0;
        QTest::newRow("other extension") << "plan.bak" << "plan.bak.qde" << false << 0;
        // A trailing dot does not produce a double dot: "punkt." becomes "punkt.qde".
        QTest::newRow("ends in a dot") << "punkt." << "punkt.qde" << false << 0;
        // Kept unchanged, matching the open check, which accepts the extension in any case.
        QTest::newRow("upper-case extension") << "GROSS.QDE" << "GROSS.QDE" << false << 0;
        QTest::newRow("appended name exists, replace") << "alt.5" << "alt.5.qde" << true << int(QMessageBox::Yes);
        // The appended name already exists and No keeps it: nothing is saved.
        QTest::newRow("appended name exists, keep") << "alt.5" << "" << true << int(QMessageBox::No);
    }
    void saveAsName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(bool, existing);
        QFETCH(int, answer);
        TMainForm& form = fx->Create();
        const QByteArray old("old contents");
        // For the keep row this is typed plus ".qde", i.e. "alt.5.qde", so the test can prove the
        // existing file was left alone.
        const QString target = fx->root->filePath(QStringLiteral("data/") + (saved.isEmpty() ? typed + ".qde" : saved));
        if (existing) TMainFormFixture::WriteFile(target, old);
        // 0 scripts no answer; only the rows with an existing target need one.
        if (answer) fx->dialogs.Answers = {static_cast<QMessageBox::StandardButton>(answer)};
        fx->dialogs.SaveNames = {fx->root->filePath(QStringLiteral("data/") + typed)};
        // Save as returns true only for rows where a file is expected on disk.
        QCOMPARE(form.SaveCalculationAs(), !saved.isEmpty());
        // The only message is the replace question, asked only when the appended name exists.
        QCOMPARE(fx->dialogs.Messages.size(), existing ? 1 : 0);
        if (saved.isEmpty()) {
            QVERIFY(form.FileId().isEmpty());
            // After No, the old bytes are intact and the form still has no file name.
            QCOMPARE(readAll(target), old);
            return;
        }
        QCOMPARE(form.FileId(), target);
        QCOMPARE(readAll(target).size(), qsizetype(kDataSize));
        QVERIFY(form.OpenDataFile(target));  // the saved calculation opens again
    }

    // A file that passes the check but cannot be read leaves the module with
    // the defaults: the previous name goes, so saving cannot write the
    // defaults over the previous file.
    void unreadableFileDropsName()
    {
        // A test module that refuses mcReadData for any path ending in "kaputt.qde" and passes
        // every other command to TTestModule.
        class Failing : public TTestModule {
        public:
            using TTestModule::TTestModule;
            bool Execute(TModuleCommand command, const TModuleParam& p, int mode, int page) override
            {
                if (command == mcReadData &&
                    p.Text.endsWith(QLatin1String("kaputt.qde")))
                    return false;
                return TTestModule::Execute(command, p, mode, page);
            }
        };
        // Registered under "A131" before Create; the factory also stores the new instance in
        // fx->module, so the test's checks reach the module the form actually uses.
        RegisterBuiltInModule(QStringLiteral("A131"), [this](QWidget* owner) {
            auto* m = new Failing(owner);
            fx->module = m;
            return m;
        });
        TMainForm& form = fx->Create();
        const QString good = fx->MakeDataFile(QStringLiteral("gut.qde"));
        QVERIFY(form.OpenDataFile(good));
        // Kept to prove later that no save writes the default data over gut.qde.
        const QByteArray before = readAll(good);
        QVERIFY(!form.OpenDataFile(fx->MakeDataFile(QStringLiteral("kaputt.qde"))));
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(form.FileId().isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora"));
        // With no file name, save falls through to the save-as dialog; no name is scripted, so it
        // returns false.
        QVERIFY(!form.SaveCalculation());  // asks for a name (none given)
        QCOMPARE(fx->dialogs.SaveRequests.size(), 1);
        // gut.qde still holds its own bytes.
        QCOMPARE(readAll(good), before);
    }

    // A failed save as keeps the old file name a.qde and reports one message containing "konnte
    // nicht".
    void failedSaveKeepsNameAndReports()
    {
        TMainForm& form = fx->Create();
        const QString file = fx->MakeDataFile(QStringLiteral("a.qde"));
        QVERIFY(form.OpenDataFile(file));
        fx->module->SaveFails = true;
        fx->dialogs.SaveNames = {fx->root->filePath(QStringLiteral("data/b.qde"))};
        QVERIFY(!form.SaveCalculationAs());
        QCOMPARE(form.FileId(), file);
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(fx->dialogs.Messages.at(0).text.contains(QStringLiteral("konnte nicht")));
    }

    // A cancelled "Neu" leaves the module with the defaults: the window then
    // shows nothing of the calculation open before - no title, no result or
    // message page, no print result. The actions stay enabled, and
    // "Eingabedialog..." then starts a new calculation again.
    void newCalculation()
    {
        TMainForm& form = fx->Create();
        // Shown because the later checks use isVisible, which needs a visible window.
        form.show();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        // The actions are refreshed for the open file before the print preview action is
        // triggered.
        form.UpdateActions();
        form.FilePrintPreview->trigger();  // also fills the print page
        QVERIFY(QString::fromStdString(form.Result()).contains(QStringLiteral("Testanlage Nord")));
        QVERIFY(form.pcResult->isVisible());
        fx->module->Log.clear();
        // Makes the module's edit step report a cancelled wizard.
        fx->module->EditResult = false;  // the wizard is cancelled
        form.FileNewExecute();
        QVERIFY(form.FileId().isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora"));
        // Exactly one EDIT entry in this logged form, and one INITDATA: the defaults were loaded
        // before the dialog was shown.
        QCOMPARE(fx->module->Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||0|1")});
        QCOMPARE(fx->module->Count(QStringLiteral("INITDATA")), 1);
        QVERIFY(!form.HasFile());
        QVERIFY(!form.pcResult->isVisible());
        QVERIFY(!form.ScreenViewer->ActiveViewer()->toPlainText().contains(QStringLiteral("Testanlage Nord")));
        QVERIFY(!form.ReportViewer->toPlainText().contains(QStringLiteral("Testanlage Nord")));
        // The result text and the message lines are both empty, so no page can still show the old
        // calculation.
        QVERIFY(form.Result().empty());
        QVERIFY(form.MessageLines().isEmpty());
        form.UpdateActions();
        // Each listed action must be enabled; its object name is printed when one is not.
        for (QAction* a : {form.FileNew, form.FileOpen, form.FileSave, form.FileSaveAs, form.FilePrint,
                           form.FilePrintPreview, form.FileExport, form.EditCopy, form.EditMain, form.EditParam,
                           form.ViewResult, form.ViewMessages, form.cmdEditDlg})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // Without an open calculation the edit command runs the new-calculation
        // flow: defaults first, then the dialog in the mode of a new calculation.
        fx->module->Log.clear();
        // This time the wizard is accepted.
        fx->module->EditResult = true;
        form.EditMain->trigger();
        // The same INITDATA and EDIT pattern as the cancelled new calculation, so EditMain without
        // a file runs the same flow.
        QCOMPARE(fx->module->Count(QStringLiteral("INITDATA")), 1);
        QCOMPARE(fx->module->Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||0|1")});
        QVERIFY(form.HasFile());
        form.UpdateActions();
        // Once accepted, the form has a calculation again: preview enabled and result page
        // visible.
        QVERIFY(form.FilePrintPreview->isEnabled() && form.pcResult->isVisible());
    }

    // A recent-file click asks the save question first: Cancel keeps a.qde, and since DataChanges
    // stays true, the second click asks again and No opens b.qde.
    void recentFileAsksFirst()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        fx->module->DataChanges = true;
        fx->dialogs.Answers = {QMessageBox::Cancel};
        const QString other = fx->MakeDataFile(QStringLiteral("b.qde"));
        form.MRUListClick(other);
        QCOMPARE(QFileInfo(form.FileId()).fileName(), QStringLiteral("a.qde"));
        fx->dialogs.Answers = {QMessageBox::No};
        form.MRUListClick(other);
        QCOMPARE(form.FileId(), other);
    }

    // All lines are checked first; errors name the line; '.' is taken
    // whatever the locale; the changed flag is set.
    void importAllOrNothing()
    {
        // Comma is the decimal separator here; both files below mix ',' and '.' values.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        TTestModule& m = *fx->module;
        const int yh = m.dm.dP.fieldIndex("Yh");
        const double before = m.dm.dP.floatAt(0, yh);
        const QString bad = fx->root->filePath(QStringLiteral("bad.csv"));
        TMainFormFixture::WriteFile(bad, "Yh;0,5\nBh;abc\nYa;0.2\nANZAHL#x;3\n");
        QVERIFY(!form.ImportData(bad));
        QCOMPARE(m.dm.dP.floatAt(0, yh), before);
        QVERIFY(!m.DataChanges);
        const QString text = fx->dialogs.Messages.at(0).text;
        QVERIFY2(text.contains(QStringLiteral("Zeile 2")) && text.contains(QStringLiteral("Zeile 4")) &&
                     !text.contains(QStringLiteral("Zeile 1:")),
                 qPrintable(text));

        const QString good = fx->root->filePath(QStringLiteral("good.csv"));
        // A name in other case and with blanks, a comma value, a dot value, the unknown TSBB, a
        // line without a semicolon that raises no error, and two ANZAHL entries with indexes 2 and
        // 7.
        TMainFormFixture::WriteFile(good, " yh ; 0,61 \nBh;0.15\nTSBB;9\nohne Semikolon\nANZAHL#2;4\nANZAHL#7;5\n");
        fx->dialogs.Messages.clear();
        QVERIFY(form.ImportData(good));
        QVERIFY(fx->dialogs.Messages.isEmpty());
        // " 0,61 " is trimmed and read with its comma as 0.61; "yh" matched the field Yh despite
        // its case.
        QCOMPARE(m.dm.dP.floatAt(0, yh), 0.61);
        QCOMPARE(m.dm.dP.floatAt(0, m.dm.dP.fieldIndex("Bh")), 0.15);
        QCOMPARE(m.dm.Data.P.Yh, 0.61);  // copied back into the record
        const int anz = m.dG.fieldIndex("ANZAHL");
        QCOMPARE(m.dG.integerAt(2, anz), 4);  // record 2
        // Index 7 lies beyond the records, so its value 5 goes to record 0.
        QCOMPARE(m.dG.integerAt(0, anz), 5);  // index beyond the records: the first
        QVERIFY(m.DataChanges);
        // The values are pushed into the module once, after all lines were taken.
        QCOMPARE(m.Count(QStringLiteral("SETTODATA")), 1);
        // TSBB is no field of dG, dX or dP: skipped and named in the status bar.
        QVERIFY(form.StatusBar->currentMessage().contains(QStringLiteral("3")));
    }

    // An import that takes over no value leaves the calculation unchanged.
    void importOfUnknownNamesOnly()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        const QString file = fx->root->filePath(QStringLiteral("fremd.csv"));
        TMainFormFixture::WriteFile(file, "TSBB;9\nunbekannt;1\n");
        QVERIFY(form.ImportData(file));
        QVERIFY(!fx->module->DataChanges);
        QVERIFY(form.QuerySaveChanges());
        QVERIFY(fx->dialogs.Messages.isEmpty());
        QVERIFY(form.StatusBar->currentMessage().contains(QStringLiteral("1, 2")));
    }

    void importLinkRefreshes()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        const QString file = fx->root->filePath(QStringLiteral("imp.csv"));
        TMainFormFixture::WriteFile(file, "Yh;0.5\n");
        // The FILEIMPORT command with a path imports that file just as ImportData does.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEIMPORT ") + file));
        QCOMPARE(fx->module->dm.Data.P.Yh, 0.5);
        // Without a file name the import reports that nothing could be read.
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEIMPORT")));
        // Without a path the command still returns true, but shows exactly one message.
        QCOMPARE(fx->dialogs.Messages.size(), 1);
    }

    void exportWritesResult()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        // The default export template gives "htm" as the suggested extension.
        QCOMPARE(form.ExportDefaultExt(), QStringLiteral("htm"));
        const QString out = fx->root->filePath(QStringLiteral("data/export.htm"));
        fx->dialogs.SaveNames = {out};
        form.FileExportExecute();
        QCOMPARE(fx->dialogs.SaveRequests.at(0).Title, QStringLiteral("Datei exportieren"));
        QCOMPARE(fx->dialogs.SaveRequests.at(0).DefaultSuffix, QStringLiteral("htm"));
        const QByteArray bytes = readAll(out);
        QVERIFY(bytes.contains("Testanlage Nord"));
        // The exported bytes equal Result() exactly, and the only message names the written file.
        QCOMPARE(bytes, QByteArray::fromStdString(form.Result()));
        QCOMPARE(fx->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Export nach %1 erfolgreich durchgeführt").arg(QDir::toNativeSeparators(out))});
    }

    // A failing export template or an unwritable file is reported, and
    // nothing is written.
    void exportFailuresAreReported()
    {
        // The template's second field uses a non-numeric index after '#', as in the import test;
        // it loads fine, so the failure only shows when exporting, and the suggested extension
        // follows the template's ".csv".
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        const QString tpl = fx->root->filePath(QStringLiteral("templates/DE/kaputt.csv"));
        TMainFormFixture::WriteFile(tpl, "Projekt;|Projekt:0:0|\nFehler;|VBB#x:0:0|\n");
        QVERIFY(form.LoadExportTemplate(tpl));
        QCOMPARE(form.ExportDefaultExt(), QStringLiteral("csv"));
        const QString out = fx->root->filePath(QStringLiteral("data/export.csv"));
        fx->dialogs.SaveNames = {out};
        form.FileExportExecute();
        // No output file is created when the template fails.
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(fx->dialogs.Messages.at(0).text.startsWith(QStringLiteral("Fehler beim Export")));

        // A working template again, but the target folder does not exist, so writing fails with
        // one export error message.
        QVERIFY(form.LoadExportTemplate(fx->root->filePath(QStringLiteral("templates/DE/Standard.qxt"))));
        fx->dialogs.Messages.clear();
        fx->dialogs.SaveNames = {fx->root->filePath(QStringLiteral("no/such/folder/x.htm"))};
        form.FileExportExecute();
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(fx->dialogs.Messages.at(0).text.startsWith(QStringLiteral("Fehler beim Export")));
    }

    // The dialog stub prints to PdfFile; one print dialog is shown, nothing is reported, the
    // output starts with "%PDF", and the report viewer holds the calculation.
    void printToPdf()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("a.qde"))));
        fx->dialogs.PdfFile = fx->root->filePath(QStringLiteral("out.pdf"));
        form.FilePrintExecute();
        QCOMPARE(fx->dialogs.PrintDialogs, 1);
        QCOMPARE(fx->dialogs.PrintMaxPage, 9999);
        QVERIFY(fx->dialogs.Messages.isEmpty());
        const QByteArray pdf = readAll(fx->dialogs.PdfFile);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(form.ReportViewer->toPlainText().contains(QStringLiteral("Testanlage Nord")));
        // The preview renders the pages and shows its window; no print dialog.
        form.FilePrintPreviewExecute();
        // Still one: the preview opens no print dialog.
        QCOMPARE(fx->dialogs.PrintDialogs, 1);
        QVERIFY(fx->dialogs.Messages.isEmpty());
        // A print template that fails is reported; nothing is printed.
        const QString tpl = fx->root->filePath(QStringLiteral("templates/DE/Kaputt.qpt"));
        TMainFormFixture::WriteFile(tpl, "<p>|Projekt:0:0|</p>\n<p>|VBB#x:0:0|</p>\n");
        QVERIFY(form.LoadPrintTemplate(tpl));
        // Removed so the existence check below shows the failing template printed nothing.
        QFile::remove(fx->dialogs.PdfFile);
        form.FilePrintExecute();
        // The count is still 1, so the template error stops printing before any print dialog is
        // shown.
        QCOMPARE(fx->dialogs.PrintDialogs, 1);
        QVERIFY(!QFileInfo::exists(fx->dialogs.PdfFile));
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(fx->dialogs.Messages.at(0).text.startsWith(QStringLiteral("Fehler beim Drucken")));
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFileFlows)
#include "tst_file_flows.moc"
