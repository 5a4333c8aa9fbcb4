// Test support for the main window: a small calculation module on the real
// data module and topic messages, scripted answers in place of the user, and
// a folder tree with the standard templates.
#pragma once

#include "core/data_module.h"
#include "tests/core/io_check.h"
#include "core/design_data.h"
#include "core/topic_messages.h"
#include "shell/application.h"
#include "shell/folders.h"
#include "shell/main_dialog.h"
#include "shell/main_form.h"
#include "shell/module_registry.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace velmora::testing {

// A module dialog that keeps its data in a TDataModul and logs every command
// as "WORD|text|mode|page" (the word in capitals).
class TTestModule : public TMainDlg {
public:
    // Fills a three-row table dG with IDs 10, 11 and 12, each with count 1, then rewinds it, so
    // the form sees a first record at once; DataSets lists the data module's four tables followed
    // by dG.
    explicit TTestModule(QWidget* owner = nullptr) : TMainDlg(owner)
    {
        dG = MemTable("dG", {{"ID", FieldType::Integer, 0}, {"BEZ", FieldType::String, 40}, {"ANZAHL", FieldType::Integer, 0}});
        dG.open();
        for (int i = 0; i < 3; ++i) {
            dG.append();
            dG.setInteger("ID", 10 + i);
            dG.setString("BEZ", "Gebläse " + std::to_string(i));
            dG.setInteger("ANZAHL", 1);
        }
        dG.first();
        for (MemTable* t : {&dm.d, &dm.dL, &dm.dP, &dm.dX, &dG}) DataSets << t;
    }

    // Each call is logged before anything else, so a command that fails or is unknown still shows
    // up in Count and Entries.
    bool Execute(TModuleCommand command, const TModuleParam& param, int mode, int page) override
    {
        const QString word = CommandList.value(command);
        Log << QStringLiteral("%1|%2|%3|%4").arg(word, param.Text).arg(mode).arg(page);
        // Resets the data module to its defaults, copies them into the tables and clears the
        // change flag; the result comes from InitResult, so a test can make initialisation fail.
        if (command == mcInitData) {
            dm.InitData(std::filesystem::path());
            dm.DataToSet();
            DataChanges = false;
            return InitResult;
        }
        // With ReadFails set the data stays untouched and only LastError names the file.
        if (command == mcReadData) {
            // As the real module: a failure is not shown, its reason is left for the caller.
            if (ReadFails) {
                LastError = QStringLiteral("Lesefehler in \"%1\"").arg(param.Text);
                return false;
            }
            // encodeName turns the Qt path into the local file-name bytes that the data module's
            // std::string interface takes.
            const IoResult r = dm.ReadData(QFile::encodeName(param.Text).toStdString());
            // On failure DataChanges keeps its old value and the module's own message becomes
            // LastError.
            if (r.ok) DataChanges = false;
            else LastError = QString::fromStdString(r.message);
            return r.ok;
        }
        if (command == mcSaveData) {
            // SaveFails returns false before anything is written, leaves LastError and DataChanges
            // as they were.
            if (SaveFails) return false;
            const IoResult r = dm.SaveData(QFile::encodeName(param.Text).toStdString());
            if (r.ok) DataChanges = false;
            return r.ok;
        }
        if (command == mcSetToData) return dm.SetToData().ok;
        // With EditChanges set, a changed project name is written and copied into the tables, so
        // the form finds both the flag and the data changed; the return value comes from
        // EditResult alone.
        if (command == mcEdit) {
            if (EditChanges) {
                DataChanges = true;
                dm.Data.F.Projekt.set("Geändert im Dialog");
                dm.DataToSet();
            }
            return EditResult;
        }
        // The topic keys come in as the lines of param.Lines and are joined without a separator,
        // so the lines "A" and "B" are looked up as "AB"; the same list is then refilled with the
        // messages.
        if (command == mcCheckTopics) {
            const QString keys = param.Lines->join(QString());
            param.Lines->clear();
            // A key missing from Canned yields an empty list and therefore false.
            if (UseCanned) {
                *param.Lines = Canned.value(keys);
            } else {
                std::vector<std::string> messages;
                CheckTopics(keys.toStdString(), dm.Data, 0, NumberFormat::c(), messages);
                for (const std::string& m : messages) *param.Lines << QString::fromStdString(m);
            }
            // True only when at least one message line came back.
            return !param.Lines->isEmpty();
        }
        return true;
    }

    // The match includes the '|', so a word that is only the beginning of a longer logged word is
    // not counted.
    int Count(const QString& word) const
    {
        int n = 0;
        for (const QString& l : Log)
            if (l.startsWith(word + QLatin1Char('|'))) ++n;
        return n;
    }
    QStringList Entries(const QString& word) const
    {
        QStringList out;
        for (const QString& l : Log)
            if (l.startsWith(word + QLatin1Char('|'))) out << l;
        return out;
    }

    TDataModul dm;
    MemTable dG;
    QStringList Log;
    bool InitResult = true;
    bool SaveFails = false;
    bool ReadFails = false;
    bool EditResult = true;
    bool EditChanges = false;
    bool UseCanned = false;
    QMap<QString, QStringList> Canned;  // topic group -> message lines
};

// Answers in place of the user.  Every question is recorded; unanswered
// questions get Cancel (message boxes) or an empty name (file dialogs).
class TScriptedDialogs : public TUserDialogs {
public:
    // One recorded message-box call.
    struct Shown {
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };

    // Answers are taken from the front; for example, with Answers holding Yes and two questions
    // offering Yes, No and Cancel, the first gets Yes and the second Cancel.
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) override
    {
        Messages.append(Shown{icon, title, text});
        if (!Answers.isEmpty()) return Answers.takeFirst();
        if (buttons.testFlag(QMessageBox::Cancel)) return QMessageBox::Cancel;
        return QMessageBox::Ok;
    }
    QString OpenFileName(QWidget*, const TFileDialogOptions& opts) override
    {
        OpenRequests.append(opts);
        return OpenNames.isEmpty() ? QString() : OpenNames.takeFirst();
    }
    QString SaveFileName(QWidget*, const TFileDialogOptions& opts) override
    {
        SaveRequests.append(opts);
        return SaveNames.isEmpty() ? QString() : SaveNames.takeFirst();
    }
    // Without PdfFile the dialog counts as cancelled; with it, the printer writes a PDF to that
    // file, so a test can check the output on disk.
    bool ExecPrintDialog(QWidget*, QPrinter& printer, int maxPage) override
    {
        ++PrintDialogs;
        PrintMaxPage = maxPage;
        if (PdfFile.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfFile);
        return true;
    }
    // No dialog is shown; the preset result is returned for every dialog.
    int ExecDialog(QDialog*) override { return DialogResult; }
    bool OpenUrl(const QUrl& url) override
    {
        Urls << url;
        return DesktopOpensUrls;
    }

    QStringList MessageTexts() const
    {
        QStringList out;
        for (const Shown& s : Messages) out << s.text;
        return out;
    }
    // True if any recorded message text contains part as a substring.
    bool Asked(const QString& part) const
    {
        for (const Shown& s : Messages)
            if (s.text.contains(part)) return true;
        return false;
    }

    QList<QMessageBox::StandardButton> Answers;
    QList<Shown> Messages;
    QStringList OpenNames, SaveNames;
    QList<TFileDialogOptions> OpenRequests, SaveRequests;
    QList<QUrl> Urls;
    bool DesktopOpensUrls = true;  // false: as on a machine without a browser
    QString PdfFile;
    int PrintDialogs = 0;
    int PrintMaxPage = 0;
    int DialogResult = QDialog::Rejected;
};

// The folder tree of a test: application folder with "A131.MTX", template
// folder with the standard templates in "DE", data folder.  Settings live in
// the test's own folder and start empty; the start page is switched off.
class TMainFormFixture {
public:
    TMainFormFixture()
    {
        // Switched on before any path or settings call, so standard locations point at test
        // locations from the start.
        QStandardPaths::setTestModeEnabled(true);
        // Every folder below lies inside this temporary folder, which QTemporaryDir removes when
        // the fixture is destroyed.
        root = std::make_unique<QTemporaryDir>();
        // Settings of this test only (test programs may run side by side).
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root->filePath(QStringLiteral("config")));
        // Each folder is set twice: the Path variant ends in '/', the Dir variant drops it.
        LangCode = QStringLiteral("DEU");
        AppPath = root->filePath(QStringLiteral("app")) + QLatin1Char('/');
        AppDir = ExcludeTrailingPathDelimiter(AppPath);
        ModulePath = AppPath;
        TemplatesPath = root->filePath(QStringLiteral("templates")) + QLatin1Char('/');
        TemplatesDir = ExcludeTrailingPathDelimiter(TemplatesPath);
        CalcDataPath = root->filePath(QStringLiteral("data")) + QLatin1Char('/');
        CalcDataDir = ExcludeTrailingPathDelimiter(CalcDataPath);
        HelpPath = AppPath + QStringLiteral("help/");
        IniFileName = AppPath + QStringLiteral("velmora.ini");
        QDir().mkpath(AppPath);
        QDir().mkpath(TemplatesPath + QStringLiteral("DE"));
        QDir().mkpath(CalcDataPath);
        WriteFile(AppPath + QStringLiteral("A131.MTX"), "A 131 Testmodul\r\n3.03 +\r\n");
        // The templates are copied from the source tree; a failed copy is not checked here.
        const QString src = QStringLiteral(VELMORA_SOURCE_DIR "/templates/DE/");
        for (const char* f : {"Standard.qst", "Standard.qpt", "Standard.qxt", "VarNames.tra"})
            QFile::copy(src + QLatin1String(f), TemplatesPath + QStringLiteral("DE/") + QLatin1String(f));

        // Runs after setPath, so only this test's own settings are cleared.
        ClearSettings();
        SetDefaultUserDialogs(&dialogs);
        // Every module the form creates is stored in module; the QPointer turns null once its
        // owner deletes it, and a second creation replaces the first.
        RegisterBuiltInModule(QStringLiteral("A131"), [this](QWidget* owner) {
            auto* m = new TTestModule(owner);
            module = m;
            return m;
        });
        TVelmoraApplication::ErrorReporter() = [this](const QString& what) { errors << what; };
    }
    ~TMainFormFixture()
    {
        // The form goes first, while the scripted dialogs and the module registration it may still
        // use during teardown exist.
        form.reset();
        SetDefaultUserDialogs(nullptr);
        ClearBuiltInModules();
    }

    // StartDialog is 0 unless asked for, which keeps the start page off.
    static void ClearSettings(bool startDialog = false)
    {
        QSettings s(QStringLiteral("Ostrel"), QStringLiteral("Velmora3"));
        s.clear();
        s.setValue(QStringLiteral("StartDialog"), startDialog ? 1 : 0);
        s.sync();
    }

    // If the file cannot be opened, QVERIFY records the failure and returns from this function
    // without writing.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A calculation data file of the test plant (the data module's defaults
    // with a project name), optionally with another first byte or size.
    QString MakeDataFile(const QString& name, char first = 1, qint64 size = kDataSize)
    {
        // A fresh data module with its defaults and a project name is written through the record
        // writer.
        TDataModul dm;
        dm.InitData(std::filesystem::path());
        dm.Data.F.Projekt.set("Testanlage Nord");
        const QString path = CalcDataPath + name;
        // The temporary record file sits in the test's root, outside the data folder, so it never
        // appears among the data files.
        const std::string tmp = QFile::encodeName(root->filePath(QStringLiteral("record.tmp"))).toStdString();
        std::string error;
        // A write error is collected into error but not checked.
        keepMessage(writeRecordFile(tmp, dm.Data), error);
        QFile f(QString::fromStdString(tmp));
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        // Overwrites only the first byte, which is 1 unless the caller asks for another.
        bytes[0] = first;
        // Cuts the record to size or pads it with zero bytes; for example, kDataSize + 10 appends
        // ten zeros.
        bytes.resize(size, '\0');
        WriteFile(path, bytes);
        return path;
    }

    TMainForm& Create(const QStringList& arguments = QStringList())
    {
        // The new form is built before the old one is destroyed, so two forms briefly exist when
        // Create is called twice.
        form = std::make_unique<TMainForm>(arguments);
        return *form;
    }

    // Held by pointer so the folder is made in the constructor, after test mode is on.
    std::unique_ptr<QTemporaryDir> root;
    TScriptedDialogs dialogs;
    QPointer<TTestModule> module;
    std::unique_ptr<TMainForm> form;
    // Filled by the application's error reporter.
    QStringList errors;
};

}  // namespace velmora::testing
