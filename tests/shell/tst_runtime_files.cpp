// The run-time target: a fresh build folder's velmora_runtime produces every
// file the program looks for when it runs from the build tree - the language
// module and module description beside the executable, the help pages, and
// the templates and catalogues in the folder the settings file names.
//
// A real build of the target compiles the whole program; the test configures
// a fresh folder and reads the target's build graph instead, which names
// every file the build of the target reads or produces.

#include "shell/folders.h"
#include "shell/help_window.h"
#include "shell/language_module.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace velmora;

namespace {

const QString kSource = QStringLiteral(VELMORA_SOURCE_DIR);

QString run(const QString& program, const QStringList& args, const QString& dir, bool* ok)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    *ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAll());
}

}  // namespace

class TestRuntimeFiles : public QObject {
    Q_OBJECT

private slots:
    void runtimeTargetProducesWhatTheProgramLooksFor()
    {
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        const QString ninja = QStandardPaths::findExecutable(QStringLiteral("ninja"));
        QVERIFY2(!cmake.isEmpty() && !ninja.isEmpty(), "cmake and ninja are needed to read the build graph");

        QTemporaryDir build;
        QVERIFY(build.isValid());
        const QString dir = QDir(build.path()).canonicalPath();
        bool ok = false;
        const QString configured =
            run(cmake,
                {QStringLiteral("-S"), kSource, QStringLiteral("-B"), dir, QStringLiteral("-G"), QStringLiteral("Ninja"),
                 QStringLiteral("-DCMAKE_BUILD_TYPE=Release"), QStringLiteral("-DVELMORA_BUILD_TESTS=OFF"),
                 QStringLiteral("-DVELMORA_BUILD_BENCH=OFF")},
                dir, &ok);
        QVERIFY2(ok, qPrintable(configured));

        // Every file in the target's build graph (what its build reads and
        // writes), as absolute paths: the graph's nodes are labelled with them.
        const QString graph =
            run(ninja, {QStringLiteral("-C"), dir, QStringLiteral("-t"), QStringLiteral("graph"), QStringLiteral("velmora_runtime")},
                dir, &ok);
        QVERIFY2(ok, qPrintable(graph));
        static const QRegularExpression label(QStringLiteral("\\[label=\"([^\"]+)\"\\]"));
        std::set<QString> produced;
        for (auto m = label.globalMatch(graph); m.hasNext();) {
            const QString path = m.next().captured(1);
            produced.insert(QDir::cleanPath(QDir::isAbsolutePath(path) ? path : dir + QLatin1Char('/') + path));
        }
        QCOMPARE_GT(produced.size(), 10);

        // The folders as the program computes them for an executable in the
        // fresh build folder (the settings file there names the templates).
        const QString exe = dir + QStringLiteral("/app/velmora");
        ComputeFolders(exe, dir + QStringLiteral("/documents"), dir + QStringLiteral("/shared"));
        QVERIFY2(TemplatesFolderFromSettings(), "the build folder's settings file names the template folder");
        LangCode = QStringLiteral("DEU");
        const QString lang = TemplatesPath + LanguageFolder() + PathDelim;

        QStringList wanted = {
            exe,
            LanguageModuleFileName(exe, LangCode),
            ModulePath + QStringLiteral("A131.MTX"),
            HelpMapFileName(),
            HelpPath + QStringLiteral("index.htm"),
            HelpPath + QStringLiteral("hilfe.css"),
            lang + QStringLiteral("comp1.dat"),
            lang + QStringLiteral("diffair.csv"),
            lang + QStringLiteral("VarNames.tra"),
        };
        // Each shipped template, in the template folder.
        const QString templatesSource = kSource + QStringLiteral("/templates/");
        QDirIterator it(templatesSource, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) wanted << TemplatesPath + it.next().mid(templatesSource.size());
        for (const QString& file : std::as_const(wanted))
            QVERIFY2(produced.count(QDir::cleanPath(file)), qPrintable(QStringLiteral("not built by velmora_runtime: ") + file));
        QVERIFY(wanted.contains(lang + QStringLiteral("Standard.qst")));
    }
};

QTEST_GUILESS_MAIN(TestRuntimeFiles)
#include "tst_runtime_files.moc"
