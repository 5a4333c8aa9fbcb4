// The start dialog and the main window carrying out its choice; the
// information dialog's texts.

#include "main_form_support.h"

#include "shell/about_box.h"
#include "shell/intro_dialog.h"
#include "shell/update_check.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Answers the start dialog with a scripted action and OK (or Cancel).
class TStartDialogs : public TScriptedDialogs {
public:
    std::function<void(TDlgIntro&)> Choose;
    bool Confirm = true;
    int StartDialogs = 0;
    QStringList ListedFiles;
    std::function<void(QDialog*)> OnOther;

    int ExecDialog(QDialog* d) override
    {
        if (auto* intro = qobject_cast<TDlgIntro*>(d)) {
            ++StartDialogs;
            ListedFiles.clear();
            for (int i = 0; i < intro->lbxRecent->count(); ++i) ListedFiles << intro->lbxRecent->item(i)->text();
            if (Choose) Choose(*intro);
            return Confirm ? QDialog::Accepted : QDialog::Rejected;
        }
        if (OnOther) OnOther(d);
        return TScriptedDialogs::ExecDialog(d);
    }
};

}  // namespace

class TestStartDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;
    TStartDialogs dialogs;
    QTemporaryDir work;

private slots:
    void init()
    {
        fx = std::make_unique<TMainFormFixture>();
        dialogs = TStartDialogs();
        SetDefaultUserDialogs(&dialogs);
        TMainFormFixture::ClearSettings(true);
        QDir::setCurrent(work.path());
    }
    void cleanup() { fx.reset(); }

    void dialogEdgeCases()
    {
        TDlgIntro dlg;
        QCOMPARE(dlg.LblGreetings->text(), QStringLiteral("Wie wollen Sie beginnen ?"));
        // The caption names the program as the main window does, never the
        // technical application name a window manager would show for none.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Velmora"));
        QCOMPARE(int(dlg.DlgChoice), 0);
        QVERIFY(dlg.rbNew->isChecked());
        QCOMPARE(TDlgIntro::ScaledSize(96), QSize(320, 247));
        QCOMPARE(TDlgIntro::ScaledSize(120), QSize(400, 308));

        // An empty list disables the third choice and the list; none changes nothing.
        const QStringList empty;
        dlg.SetRecentFiles(&empty);
        QVERIFY(!dlg.cbRecent->isEnabled());
        QVERIFY(!dlg.lbxRecent->isEnabled());
        dlg.SetRecentFiles(nullptr);
        QCOMPARE(dlg.RecentFiles(), &empty);

        const QStringList files{QStringLiteral("/daten/a.qde"), QStringLiteral("/daten/b.qde")};
        dlg.SetRecentFiles(&files);
        QVERIFY(dlg.cbRecent->isEnabled());
        QVERIFY(dlg.lbxRecent->isEnabled());
        QCOMPARE(dlg.lbxRecent->count(), 2);

        // The third choice without a file keeps the choice before it.
        dlg.rbOpen->click();
        QCOMPARE(int(dlg.DlgChoice), 1);
        dlg.cbRecent->click();
        QCOMPARE(int(dlg.DlgChoice), 1);
        QVERIFY(dlg.Filename.isEmpty());

        // A click on a file chooses it; "new" afterwards resets the choice,
        // the list stays enabled.
        dlg.lbxRecentClick(dlg.lbxRecent->item(1));
        QVERIFY(dlg.cbRecent->isChecked());
        QCOMPARE(int(dlg.DlgChoice), 2);
        QCOMPARE(dlg.Filename, QStringLiteral("/daten/b.qde"));
        dlg.rbNew->click();
        QCOMPARE(int(dlg.DlgChoice), 0);
        QVERIFY(dlg.Filename.isEmpty());
        QVERIFY(dlg.lbxRecent->isEnabled());

        const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            dlg.lbxRecentClick(dlg.lbxRecent->item(0));
            dlg.show();
            dlg.grab().save(shots + QStringLiteral("/start_dialog.png"));
        }
    }

    // The keyboard chooses as the mouse does: the arrow keys select a file
    // (the third choice), Return or OK opens it.  Moving the focus into the
    // list chooses nothing.  A long path keeps its file name in view.
    void keyboardChoice()
    {
        const QString longPath = QStringLiteral("/home/planer/Projekte/Kläranlagen/Landkreis Nord/Erweiterung 2026/"
                                                "Variantenvergleich/Belebung/Berechnungen/Nordstadt-Ausbau.qde");
        const QStringList files{QStringLiteral("/daten/a.qde"), longPath, QStringLiteral("/daten/c.qde")};
        for (const bool withReturn : {true, false}) {
            TDlgIntro dlg;
            dlg.SetRecentFiles(&files);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            dlg.lbxRecent->setFocus();
            QCOMPARE(int(dlg.DlgChoice), 0);
            // The first arrow key chooses the first line, the next one moves on.
            QTest::keyClick(dlg.lbxRecent, Qt::Key_Down);
            QCOMPARE(int(dlg.DlgChoice), 2);
            QCOMPARE(dlg.Filename, files.at(0));
            QTest::keyClick(dlg.lbxRecent, Qt::Key_Down);
            QCOMPARE(int(dlg.DlgChoice), 2);
            QVERIFY(dlg.cbRecent->isChecked());
            QCOMPARE(dlg.Filename, longPath);
            // The long line fits the list: elided in the middle, no scrolling.
            const QRect line = dlg.lbxRecent->visualItemRect(dlg.lbxRecent->item(1));
            QVERIFY2(line.width() <= dlg.lbxRecent->viewport()->width(), qPrintable(QString::number(line.width())));
            QVERIFY(QFontMetrics(dlg.lbxRecent->font()).horizontalAdvance(longPath) > line.width());
            if (withReturn) QTest::keyClick(dlg.lbxRecent, Qt::Key_Return);
            else dlg.BtnOK->click();
            QVERIFY(!dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(int(dlg.DlgChoice), 2);
            QCOMPARE(dlg.Filename, longPath);
        }
    }

    // The main window carries out each choice; a calculation that would be
    // replaced is offered for saving first.
    void mainWindowCarriesOutTheChoice()
    {
        const QString recent = fx->MakeDataFile(QStringLiteral("zuletzt.qde"));
        {
            QSettings s(QStringLiteral("Ostrel"), QStringLiteral("Velmora3"));
            s.setValue(QStringLiteral("Recent Files/MRU1"), recent);
            s.setValue(QStringLiteral("Recent Files/MRU2"), CalcDataPath + QStringLiteral("fehlt.qde"));
        }
        // New calculation.
        TMainForm& form = fx->Create();
        dialogs.Choose = [](TDlgIntro& d) { d.rbNew->click(); };
        form.UpdateActions();
        QCOMPARE(dialogs.StartDialogs, 1);
        QCOMPARE(dialogs.ListedFiles.size(), 2);
        QCOMPARE(fx->module->Entries(QStringLiteral("EDIT")), QStringList{QStringLiteral("EDIT||0|1")});
        form.UpdateActions();  // only once
        QCOMPARE(dialogs.StartDialogs, 1);
        fx->form.reset();

        // Open: the open dialog.
        TMainForm& second = fx->Create();
        dialogs.Choose = [](TDlgIntro& d) { d.rbOpen->click(); };
        dialogs.OpenNames = {recent};
        second.UpdateActions();
        QCOMPARE(dialogs.OpenRequests.size(), 1);
        QCOMPARE(second.FileId(), QFileInfo(recent).absoluteFilePath());
        fx->form.reset();

        // A recent file opens; a missing one is reported and nothing opens.
        TMainForm& third = fx->Create();
        dialogs.Choose = [](TDlgIntro& d) { d.lbxRecentClick(d.lbxRecent->item(0)); };
        third.UpdateActions();
        QCOMPARE(third.FileId(), QFileInfo(recent).absoluteFilePath());
        fx->form.reset();

        TMainForm& fourth = fx->Create();
        dialogs.Messages.clear();
        dialogs.Choose = [](TDlgIntro& d) { d.lbxRecentClick(d.lbxRecent->item(1)); };
        fourth.UpdateActions();
        QVERIFY(fourth.FileId().isEmpty());
        QVERIFY(dialogs.Asked(QStringLiteral("ist nicht vorhanden")));
        QCOMPARE(fx->module->Count(QStringLiteral("READDATA")), 0);
        fx->form.reset();

        // Cancel does nothing.
        TMainForm& fifth = fx->Create();
        dialogs.Confirm = false;
        fifth.UpdateActions();
        QCOMPARE(fx->module->Count(QStringLiteral("EDIT")), 0);
        QVERIFY(!fifth.HasFile());
    }

    // Changed data are offered for saving before a choice replaces them.
    void saveQuestionFirst()
    {
        const QString recent = fx->MakeDataFile(QStringLiteral("zuletzt.qde"));
        {
            QSettings s(QStringLiteral("Ostrel"), QStringLiteral("Velmora3"));
            s.setValue(QStringLiteral("Recent Files/MRU1"), recent);
        }
        TMainForm& form = fx->Create();
        fx->module->DataChanges = true;
        dialogs.Choose = [](TDlgIntro& d) { d.lbxRecentClick(d.lbxRecent->item(0)); };
        dialogs.Answers = {QMessageBox::Cancel};
        form.UpdateActions();
        QVERIFY(dialogs.Asked(QStringLiteral("Vorhandene Daten speichern ?")));
        QVERIFY(form.FileId().isEmpty());
        QCOMPARE(fx->module->Count(QStringLiteral("READDATA")), 0);
    }

    // The intro page of the working folder is shown instead of the dialog;
    // one beside the templates is not looked at.
    void introPageOnlyInTheWorkingFolder()
    {
        TMainFormFixture::WriteFile(TemplatesPath + QStringLiteral("DE/intro.htm"), "<p>Vorlage</p>");
        TMainForm& form = fx->Create();
        form.UpdateActions();
        QCOMPARE(dialogs.StartDialogs, 1);
        fx->form.reset();
        TMainFormFixture::WriteFile(work.filePath(QStringLiteral("intro.htm")), "<p>Willkommen</p>");
        TMainForm& second = fx->Create();
        second.UpdateActions();
        QCOMPARE(dialogs.StartDialogs, 1);
        QCOMPARE(second.pcResult->currentWidget(), second.tsIntro);
        QFile::remove(work.filePath(QStringLiteral("intro.htm")));
    }

    void aboutBox()
    {
        TMainForm& form = fx->Create();
        int shown = 0;
        dialogs.OnOther = [&](QDialog* d) {
            auto* box = qobject_cast<TAboutBox*>(d);
            QVERIFY(box);
            ++shown;
            QCOMPARE(box->windowTitle(), QStringLiteral("Info"));
            QCOMPARE(box->ProductName->text(), QStringLiteral("Velmora"));
            QCOMPARE(box->Version->text(), QStringLiteral("Version 3.03 +"));
            QVERIFY(box->Comments->text().contains(QStringLiteral("nach dem Ostrel-Arbeitsblatt A-131")));
            // No address in the settings: no check, and the label says so.
            QCOMPARE(box->WebUpdate1->State(), TUpdateCheck::usNotSetUp);
            QCOMPARE(box->Label1->text(), QStringLiteral("Es ist keine Prüfung auf Updates eingerichtet."));
            QVERIFY(box->btnUpdate->isHidden());
            const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
            if (!shots.isEmpty()) {
                box->show();
                box->grab().save(shots + QStringLiteral("/about_box.png"));
                box->hide();
            }
        };
        dialogs.Confirm = false;  // the start dialog is not looked at here
        form.HelpAbout1Execute();
        QCOMPARE(shown, 1);
    }
};

QTEST_MAIN(TestStartDialog)
#include "tst_start_dialog.moc"
