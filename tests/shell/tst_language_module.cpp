// The language module: loading, refusal, and the program's start-up with and
// without it.

#include "shell/language_module.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// The build puts the program and its language module into app/ beside tests/.
QString builtProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/velmora"); }
// The module's path is derived from the built program's path and the build's language code.
// programStart expects the program to look for its module at the same kind of path, beside its own
// executable.
QString builtModule() { return LanguageModuleFileName(builtProgram(), QStringLiteral(VELMORA_LANGCODE)); }

// With no module installed, translate returns its source text, so this yields the key itself.
// After a successful load it yields the module's version, which the tests compare with
// ProgramVersion().
QString versionText() { return QCoreApplication::translate(kLanguageModuleContext, kLanguageModuleVersionKey); }

}  // namespace

class TestLanguageModule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(builtModule()), qPrintable(builtModule())); }
    // Unloading after every test keeps a module loaded in one test from showing up as an installed
    // version in the tests after it.
    void cleanup() { UnloadLanguageModule(); }

    void fileName()
    {
        // The language code replaces an existing suffix, so "velmora.bin" becomes "velmora.ENU". A
        // name without a suffix gets the code appended.
        QCOMPARE(LanguageModuleFileName(QStringLiteral("/opt/velmora/velmora"), QStringLiteral("DEU")),
                 QStringLiteral("/opt/velmora/velmora.DEU"));
        QCOMPARE(LanguageModuleFileName(QStringLiteral("/opt/velmora/velmora.bin"), QStringLiteral("ENU")),
                 QStringLiteral("/opt/velmora/velmora.ENU"));
    }

    void missingModule()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("velmora.DEU"));
        QString error;
        // The temporary folder is empty, so the file does not exist. The load fails with the same
        // message a damaged file gets, and nothing is installed.
        QVERIFY(!LoadLanguageModule(file, ProgramVersion(), &error));
        QCOMPARE(error, QStringLiteral("Error loading resource file \"%1\"").arg(file));
        QCOMPARE(versionText(), QString::fromLatin1(kLanguageModuleVersionKey));  // nothing installed
    }

    void damagedModule()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("velmora.DEU"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file that exists but holds arbitrary bytes is refused with the message a missing file
        // gets.
        f.write("this is no language module");
        f.close();
        QString error;
        QVERIFY(!LoadLanguageModule(file, ProgramVersion(), &error));
        QCOMPARE(error, QStringLiteral("Error loading resource file \"%1\"").arg(file));
    }

    void presentModule()
    {
        QString error;
        QVERIFY2(LoadLanguageModule(builtModule(), ProgramVersion(), &error), qPrintable(error));
        // The loaded module answers the version key with exactly the program's version.
        QCOMPARE(versionText(), ProgramVersion());
        // The German base texts pass unchanged.
        QCOMPARE(QCoreApplication::translate("velmora::TMainDlg", "Eingabe"), QStringLiteral("Eingabe"));
    }

    void moduleOfAnotherVersion()
    {
        QString error;
        // A wanted version that differs from the module's makes the load fail. The message names
        // the mismatch and the file, and no translations stay installed.
        QVERIFY(!LoadLanguageModule(builtModule(), QStringLiteral("9.99"), &error));
        QVERIFY2(error.contains(QStringLiteral("another version")), qPrintable(error));
        QVERIFY(error.contains(builtModule()));
        QCOMPARE(versionText(), QString::fromLatin1(kLanguageModuleVersionKey));
    }

    void programStart()
    {
        // The program copied into an empty folder: without its module it ends
        // with the message and a failure code; with it the main window opens
        // and the program keeps running until it is closed.
        QVERIFY2(QFile::exists(builtProgram()), "build the target velmora first");
        // The copy sits alone in the temporary folder, so on the first start no language module
        // lies beside it.
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("velmora"));
        QVERIFY(QFile::copy(builtProgram(), exe));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the main window open without a display. The redirected home
        // and data folders keep anything the program writes there inside the temporary folder.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/.local/share")));

        QProcess p;
        p.setProcessEnvironment(env);
        p.start(exe, {});
        QVERIFY(p.waitForFinished(30000));
        // Exit code 1, together with the message on standard error, marks the refused start.
        QCOMPARE(p.exitCode(), 1);
        const QString expected =
            QStringLiteral("Error loading resource file \"%1\"").arg(LanguageModuleFileName(exe, QStringLiteral(VELMORA_LANGCODE)));
        QVERIFY2(QString::fromLocal8Bit(p.readAllStandardError()).contains(expected), qPrintable(expected));

        // With the module beside the copy, the program must still be running after 3 seconds. If
        // it has exited, its standard error is printed.
        QVERIFY(QFile::copy(builtModule(), LanguageModuleFileName(exe, QStringLiteral(VELMORA_LANGCODE))));
        p.start(exe, {});
        QVERIFY(p.waitForStarted(30000));
        QVERIFY2(!p.waitForFinished(3000), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
        QCOMPARE(p.state(), QProcess::Running);
        // It is terminated first and killed only if it has not ended within 10 seconds, so no
        // program is left running after the test.
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(10000);
        }
    }
};

QTEST_MAIN(TestLanguageModule)
#include "tst_language_module.moc"
