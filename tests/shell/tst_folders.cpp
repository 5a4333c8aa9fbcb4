// Folder globals, the settings file beside the executable, template seeding
// and the directories dialog.

#include "shell/folders.h"
#include "shell/path_dialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Fixed base folders are passed as the personal and common roots, so each expected path below is a
// plain string that doesn't depend on the machine running the test.
const QString kPersonal = QStringLiteral("/home/anna/Dokumente");
const QString kCommon = QStringLiteral("/home/anna/.local/share");

// Creates any missing parent folders before writing, so tests can put files deep in a fresh
// temporary tree. A failing QVERIFY here only returns from the helper, and the calling test keeps
// running.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

// The slots share the folder globals, so each one recomputes or sets the values it checks before
// comparing them.
class TestFolders : public QObject {
    Q_OBJECT

private slots:
    void withoutSettingsFile()
    {
        // An empty temporary folder holds no settings file beside the executable, so every folder
        // falls back to the base folders passed in.
        QTemporaryDir dir;
        // The executable file is never created; only its folder and name feed the computation.
        const QString exe = dir.filePath(QStringLiteral("velmora"));
        ComputeFolders(exe, kPersonal, kCommon);
        // AppPath, ModulePath and HelpPath end in a slash and AppDir doesn't. Each Dir/Path pair
        // below differs only in that delimiter.
        const QString app = dir.path() + QLatin1Char('/');
        QCOMPARE(AppPath, app);
        QCOMPARE(AppDir, dir.path());
        QCOMPARE(ModulePath, app);
        QCOMPARE(HelpPath, app + QStringLiteral("help/"));
        // The settings file name is the executable path with its extension changed to .ini.
        QCOMPARE(IniFileName, dir.filePath(QStringLiteral("velmora.ini")));
        // Without settings, the data folder is the personal base plus a fixed subfolder, and the
        // templates folder is the common base plus the same subfolder.
        QCOMPARE(CalcDataDir, QStringLiteral("/home/anna/Dokumente/Velmora3"));
        QCOMPARE(CalcDataPath, QStringLiteral("/home/anna/Dokumente/Velmora3/"));
        QCOMPARE(TemplatesDir, QStringLiteral("/home/anna/.local/share/Velmora3"));
        QCOMPARE(TemplatesPath, QStringLiteral("/home/anna/.local/share/Velmora3/"));
        // Reports false because the templates folder came from the base folder and not from a
        // settings entry.
        QVERIFY(!TemplatesFolderFromSettings());
        // Base folders given with their delimiter give the same names.
        ComputeFolders(exe, kPersonal + QLatin1Char('/'), kCommon + QLatin1Char('/'));
        QCOMPARE(CalcDataPath, QStringLiteral("/home/anna/Dokumente/Velmora3/"));
        QCOMPARE(TemplatesDir, QStringLiteral("/home/anna/.local/share/Velmora3"));
        // Nothing was created.
        QVERIFY(!QFileInfo::exists(CalcDataDir));
    }

    void settingsFile_data()
    {
        // Each row gives the settings file content and the four expected folders. tp, td, dp and
        // dd are the fallbacks, which appear whenever the file gives no usable entry.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("templPath");
        QTest::addColumn<QString>("templDir");
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<QString>("dataDir");
        const QString tp = QStringLiteral("/home/anna/.local/share/Velmora3/");
        const QString td = QStringLiteral("/home/anna/.local/share/Velmora3");
        const QString dp = QStringLiteral("/home/anna/Dokumente/Velmora3/");
        const QString dd = QStringLiteral("/home/anna/Dokumente/Velmora3");
        QTest::newRow("templates without delimiter")
            << QByteArray("[Templates]\nPath=/srv/vorlagen\n") << "/srv/vorlagen/" << "/srv/vorlagen" << dp << dd;
        QTest::newRow("templates with delimiter")
            << QByteArray("[Templates]\nPath=/srv/vorlagen/\n") << "/srv/vorlagen/" << "/srv/vorlagen" << dp << dd;
        QTest::newRow("only data")
            << QByteArray("[Data]\nPath=/daten/projekte\n") << tp << td << "/daten/projekte/" << "/daten/projekte";
        QTest::newRow("both")
            << QByteArray("[Templates]\nPath=/t/\n[Data]\nPath=/d\n") << "/t/" << "/t" << "/d/" << "/d";
        // A section without a Path key, an empty file and an empty Path value all keep the
        // fallback folders.
        QTest::newRow("section without key") << QByteArray("[Templates]\nOther=1\n") << tp << td << dp << dd;
        QTest::newRow("empty file") << QByteArray() << tp << td << dp << dd;
        QTest::newRow("empty value keeps the folder") << QByteArray("[Data]\nPath=\n") << tp << td << dp << dd;
        // Section and key names are matched without regard to case.
        QTest::newRow("names in other case")
            << QByteArray("[templates]\npath=/t2\n[DATA]\nPATH=/d2\n") << "/t2/" << "/t2" << "/d2/" << "/d2";
        // A comma and blanks stay part of one folder rather than splitting it. In the next row the
        // surrounding quotes are dropped, which gives the same folder.
        QTest::newRow("comma and blanks in a folder")
            << QByteArray("[Data]\nPath=/home/anna/Bau, Planung\n") << tp << td << "/home/anna/Bau, Planung/"
            << "/home/anna/Bau, Planung";
        QTest::newRow("quoted value") << QByteArray("[Data]\nPath=\"/home/anna/Bau, Planung\"\n") << tp << td
                                      << "/home/anna/Bau, Planung/" << "/home/anna/Bau, Planung";
        // Raw UTF-8 bytes in the file must come back as the same non-ASCII characters in both
        // forms.
        QTest::newRow("umlauts") << QByteArray("[Templates]\nPath=/srv/Vorlagen für Kläranlagen\n")
                                 << QString::fromUtf8("/srv/Vorlagen für Kläranlagen/")
                                 << QString::fromUtf8("/srv/Vorlagen für Kläranlagen") << dp << dd;
    }

    void settingsFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, templPath);
        QFETCH(QString, templDir);
        QFETCH(QString, dataPath);
        QFETCH(QString, dataDir);
        QTemporaryDir dir;
        // The file takes the pretend executable's name with .ini, so ComputeFolders finds it in
        // the executable's folder.
        writeFile(dir.filePath(QStringLiteral("velmora.ini")), ini);
        ComputeFolders(dir.filePath(QStringLiteral("velmora")), kPersonal, kCommon);
        QCOMPARE(TemplatesPath, templPath);
        QCOMPARE(TemplatesDir, templDir);
        QCOMPARE(CalcDataPath, dataPath);
        QCOMPARE(CalcDataDir, dataDir);
        // The expected flag comes from the row: it is true exactly when the templates folder
        // differs from the fallback. For example, "section without key" keeps the fallback and
        // expects false.
        QCOMPARE(TemplatesFolderFromSettings(), templDir != QStringLiteral("/home/anna/.local/share/Velmora3"));
        // Help stays below the executable's folder, whatever the settings hold.
        QCOMPARE(HelpPath, dir.path() + QStringLiteral("/help/"));
    }

    void settingsFileNamedAfterTheExecutable()
    {
        QTemporaryDir dir;
        // There are two candidate files. The executable velmora-test.bin maps to velmora-test.ini,
        // so Path=/x is read and the /wrong entry in velmora.ini is ignored.
        writeFile(dir.filePath(QStringLiteral("velmora-test.ini")), "[Data]\nPath=/x\n");
        writeFile(dir.filePath(QStringLiteral("velmora.ini")), "[Data]\nPath=/wrong\n");
        ComputeFolders(dir.filePath(QStringLiteral("velmora-test.bin")), kPersonal, kCommon);
        QCOMPARE(IniFileName, dir.filePath(QStringLiteral("velmora-test.ini")));
        QCOMPARE(CalcDataDir, QStringLiteral("/x"));
    }

    void pathHelpers()
    {
        // The language folder is derived from this global code. Here the three-letter code DEU
        // gives the folder DE.
        LangCode = QStringLiteral("DEU");
        QCOMPARE(LanguageFolder(), QStringLiteral("DE"));
        QCOMPARE(IncludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a/"));
        QCOMPARE(IncludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a/"));
        QCOMPARE(ExcludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a"));
        QCOMPARE(ExcludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a"));
        // Only the file name's extension counts. The dot in the folder v.1 is left alone, and a
        // name without an extension gets one appended.
        QCOMPARE(ChangeFileExt(QStringLiteral("/opt/v.1/velmora"), QStringLiteral(".ini")),
                 QStringLiteral("/opt/v.1/velmora.ini"));
        QCOMPARE(ChangeFileExt(QStringLiteral("/opt/velmora.exe"), QStringLiteral(".DEU")),
                 QStringLiteral("/opt/velmora.DEU"));
    }

    void shellFolders()
    {
        // A blank or empty value maps to the marker "n/a". A value with content is returned
        // unchanged, blanks included.
        QCOMPARE(ShellFolderOrNotAvailable(QStringLiteral("   ")), QStringLiteral("n/a"));
        QCOMPARE(ShellFolderOrNotAvailable(QString()), QStringLiteral("n/a"));
        QCOMPARE(ShellFolderOrNotAvailable(QStringLiteral(" /x ")), QStringLiteral(" /x "));  // untrimmed
        // An unknown folder name also gives "n/a" rather than an empty string.
        QCOMPARE(ReadShellFolder(QStringLiteral("NOSUCHVALUE")), QStringLiteral("n/a"));
        // The test runs with its own HOME: the documents folder lies below it.
        const QString personal = ReadShellFolder(QStringLiteral("PERSONAL"));
        QVERIFY(personal.startsWith(QDir::homePath()));
        // CSIDL_COMMON_DOCUMENTS resolves to a non-empty folder, while the other value tried next
        // gives an empty string.
        QVERIFY(!GetSpecialFolder(CSIDL_COMMON_DOCUMENTS).isEmpty());
        QCOMPARE(GetSpecialFolder(5), QString());
        // A blank documents value gives the relative folder "n/a/Velmora3".
        ComputeFolders(QStringLiteral("/opt/velmora/velmora"), ShellFolderOrNotAvailable(QStringLiteral(" ")), kCommon);
        QCOMPARE(CalcDataDir, QStringLiteral("n/a/Velmora3"));
    }

    // The first start makes the calculation folder the file dialogs start
    // in: below the documents folder, or in the home folder when there is no
    // documents folder.  A folder that exists keeps what it holds.
    void freshHomeGetsTheCalculationFolder_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh home") << false << false << QStringLiteral("Velmora3");
        QTest::newRow("home with documents") << true << false << QStringLiteral("Documents/Velmora3");
        QTest::newRow("folder exists") << true << true << QStringLiteral("Documents/Velmora3");
    }
    void freshHomeGetsTheCalculationFolder()
    {
        QFETCH(bool, documents);
        QFETCH(bool, existing);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        if (documents) QVERIFY(QDir().mkpath(home + QStringLiteral("/Documents")));
        // The expected folder is rebuilt from the row. Without a Documents folder, the calculation
        // folder sits directly in the temporary home.
        const QString folder = home + QLatin1Char('/') + expected;
        // A file placed beforehand shows that an existing folder is kept together with its
        // contents.
        if (existing) writeFile(folder + QStringLiteral("/anlage.qde"), "record");

        // HOME points to the temporary home and XDG_CONFIG_HOME is unset, so the lookup sees only
        // that home. The environment is restored before any check, so a failing QVERIFY can't
        // leave HOME redirected.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home));
        qunsetenv("XDG_CONFIG_HOME");
        ComputeFolders(dir.filePath(QStringLiteral("app/velmora")), ReadShellFolder(QStringLiteral("PERSONAL")), kCommon);
        const bool created = CreateCalcDataFolder();
        qputenv("HOME", oldHome);
        // XDG_CONFIG_HOME is put back only if it was set before; otherwise it stays unset, as it
        // was.
        if (hadConfig) qputenv("XDG_CONFIG_HOME", oldConfig);

        // Success is also reported when the folder already existed, as in the "folder exists" row.
        QVERIFY(created);
        QCOMPARE(CalcDataDir, folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/anlage.qde")), existing);
        // Only that folder: no documents folder is made up.
        QCOMPARE(QFileInfo::exists(home + QStringLiteral("/Documents")), documents);
    }

    // A relative calculation folder (no documents folder known) is not made
    // in whatever folder the program was started from.
    void relativeCalculationFolderIsNotCreated()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        // The current folder is switched to an empty temporary one, so a relative "n/a" folder
        // would show up there if it were created.
        QVERIFY(QDir::setCurrent(dir.path()));
        ComputeFolders(QStringLiteral("/opt/velmora/velmora"), ShellFolderOrNotAvailable(QString()), kCommon);
        // Skipping a relative folder still counts as success.
        QVERIFY(CreateCalcDataFolder());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("n/a"))));
        QDir::setCurrent(before);
    }

    void seedTemplates()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("installed"));
        // The installed templates include a file in a language subfolder, so the copy must
        // recurse.
        writeFile(src + QStringLiteral("/VarNames.tra"), "x");
        writeFile(src + QStringLiteral("/DE/Standard.qst"), "screen");
        const QString target = dir.filePath(QStringLiteral("share/Velmora3"));
        // The target doesn't exist yet, so the whole tree is copied.
        QVERIFY(SeedTemplates(src, target));
        QFile copy(target + QStringLiteral("/DE/Standard.qst"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("screen"));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/VarNames.tra")));
        // Once the folder exists it is the user's: nothing is copied again.
        QFile::remove(target + QStringLiteral("/VarNames.tra"));
        writeFile(src + QStringLiteral("/DE/Standard.qst"), "new");
        // Returns true even though nothing is copied, because the target already exists.
        QVERIFY(SeedTemplates(src, target));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/VarNames.tra")));
        QFile again(target + QStringLiteral("/DE/Standard.qst"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("screen"));
        // No installed templates: nothing to seed.
        QVERIFY(!SeedTemplates(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("t2"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("t2"))));
    }

    void directoriesDialog()
    {
        // The edits are filled from these globals, so they are set before the dialog is built and
        // shown.
        CalcDataDir = QStringLiteral("/daten");
        TemplatesDir = QStringLiteral("/vorlagen");
        TDlgPath dlg;
        // The captions and the browse dialogs' titles are fixed texts.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Verzeichnisse"));
        QCOMPARE(dlg.lbDataPath->text(), QStringLiteral("Berechnungsdaten"));
        QCOMPARE(dlg.lbTemplPath->text(), QStringLiteral("Bildschirm-, Druck- und Exportvorlagen"));
        QCOMPARE(dlg.edDataPath->DialogTitle(), QString::fromUtf8("Verzeichnis für Berechnungsdaten"));
        QCOMPARE(dlg.edTemplPath->DialogTitle(), QString::fromUtf8("Verzeichnis für Vorlagen"));

        dlg.show();
        QCOMPARE(dlg.edDataPath->text(), QStringLiteral("/daten"));
        QCOMPARE(dlg.edTemplPath->text(), QStringLiteral("/vorlagen"));
        // Filling the edits on show doesn't count as a change; only user input sets Changes.
        QVERIFY(!dlg.Changes);
        QTest::keyClicks(dlg.edDataPath, "/neu");
        QVERIFY(dlg.Changes);
        dlg.reject();  // closed without OK

        // Shown again: the current folders, not what was typed before.
        dlg.show();
        // Showing the dialog again refills the edits from the globals and clears Changes,
        // discarding the typed text.
        QCOMPARE(dlg.edDataPath->text(), QStringLiteral("/daten"));
        QVERIFY(!dlg.Changes);

        // A browsed folder goes into its edit; a cancelled browser changes nothing.
        dlg.edTemplPath->FinishBrowse(QStringLiteral("/gewaehlt"), true);
        QCOMPARE(dlg.edTemplPath->text(), QStringLiteral("/gewaehlt"));
        QVERIFY(dlg.Changes);
        dlg.edDataPath->FinishBrowse(QString(), false);
        QCOMPARE(dlg.edDataPath->text(), QStringLiteral("/daten"));
        QCOMPARE(TemplatesDir, QStringLiteral("/vorlagen"));  // takes effect only through the main window

        // The OK button accepts the dialog; the globals stay as they were.
        dlg.btnOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

// QTEST_MAIN creates the application object the dialog widgets need and runs each private slot,
// with each _data slot supplying the rows for its test.
QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
