// scripts/run, called as a user calls it from a folder of calculations:
// "../src/scripts/run saved.qde".  The program must start in that folder, so
// that the relative file name and an "intro.htm" lying there are found, and
// the first start in a fresh home makes the calculation folder.
//
// The script runs in a copy of the source tree's scripts folder whose package
// installer is a stub, with a stub cmake on the path that only notes how it
// was called; build/app/velmora there is the program this build made.  What
// the program reads is watched with inotify: it opens "saved.qde" (or
// "intro.htm") of the calling folder, which a program started in another
// folder never does.

#include "core/design_data.h"
#include "tests/core/plant_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral(VELMORA_SOURCE_DIR);

// The build puts the program into app/ beside tests/.
QString builtProgram()
{
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/velmora")).canonicalFilePath();
}

bool writeText(const QString& path, const QByteArray& text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return false;
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Watches a folder for files being opened.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder)
    {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool valid() const { return fd_ >= 0; }

    // Waits until `name` is opened in the folder; false when the process ends
    // first or the ceiling passes (a program that never opens it).
    bool waitForOpen(const QString& name, QProcess& process)
    {
        QDeadlineTimer deadline(60000);
        const QByteArray wanted = QFile::encodeName(name);
        while (!deadline.hasExpired()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                alignas(inotify_event) char buf[4096];
                const ssize_t n = ::read(fd_, buf, sizeof buf);
                for (ssize_t i = 0; i < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                    if (e->len > 0 && wanted == QByteArray(e->name)) return true;
                    i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            if (process.waitForFinished(0)) return false;
        }
        return false;
    }

private:
    int fd_ = -1;
};

}  // namespace

class TestRunScript : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString src, work, home, cmakeLog;

    // Starts `command` in the work folder through the shell, as a user types it.
    void start(QProcess& p, const QString& command, const QStringList& settings)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "JOBS",
                                 "CMAKE_BUILD_PARALLEL_LEVEL", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("PATH"), tmp.filePath(QStringLiteral("bin")) + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("CMAKE_LOG"), cmakeLog);
        for (const QString& s : settings) env.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + command});
    }

    static void stop(QProcess& p)
    {
        p.kill();
        p.waitForFinished(10000);
    }

    // The folder the running program works in.
    static QString workingFolderOf(const QProcess& p)
    {
        return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(p.processId())).canonicalFilePath();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        const QString root = QDir(tmp.path()).canonicalPath();
        src = root + QStringLiteral("/src");
        work = root + QStringLiteral("/work");
        home = root + QStringLiteral("/home");
        cmakeLog = root + QStringLiteral("/cmake.log");
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(work));

        const QString program = builtProgram();
        QVERIFY2(QFileInfo(program).isExecutable(), "the program is built before its tests");
        QVERIFY(writeText(src + QStringLiteral("/scripts/run"), readText(kSource + QStringLiteral("/scripts/run")).toUtf8(), true));
        QVERIFY(writeText(src + QStringLiteral("/scripts/install-deps"), "#!/bin/sh\nexit 0\n", true));
        QVERIFY(writeText(root + QStringLiteral("/bin/cmake"), "#!/bin/sh\necho \"$(pwd) $*\" >> \"$CMAKE_LOG\"\n", true));
        QVERIFY(QDir().mkpath(src + QStringLiteral("/build/app")));
        QVERIFY(QFile::link(program, src + QStringLiteral("/build/app/velmora")));

        const velmora::TData plant = velmora::testing::makePlant();
        QVERIFY(velmora::writeRecordFile(QFile::encodeName(work + QStringLiteral("/saved.qde")).toStdString(), plant).ok);
        QVERIFY(writeText(work + QStringLiteral("/intro.htm"), "<html><body><p>Willkommen</p></body></html>"));
    }

    // "../src/scripts/run saved.qde" from the folder of the file: the program
    // runs there and opens the file; a fresh home gets its calculation
    // folder; JOBS sets the build's parallel jobs.
    void relativeFileOfTheCallingFolderOpens()
    {
        QFile::remove(cmakeLog);
        OpenWatch watch(work);
        QVERIFY(watch.valid());
        QProcess p;
        start(p, QStringLiteral("../src/scripts/run saved.qde"), {QStringLiteral("JOBS=3")});
        const bool opened = watch.waitForOpen(QStringLiteral("saved.qde"), p);
        const QString folder = workingFolderOf(p);
        stop(p);
        QVERIFY2(opened, qPrintable(QString::fromLocal8Bit(p.readAll())));
        QCOMPARE(folder, work);
        // No documents folder in the fresh home: the calculations live in the home folder.
        QVERIFY(QFileInfo(home + QStringLiteral("/Velmora3")).isDir());

        const QStringList calls = readText(cmakeLog).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(calls.size(), 2);
        QVERIFY2(calls[0].startsWith(src + QStringLiteral(" -S . -B build")), qPrintable(calls[0]));
        QCOMPARE(calls[1], src + QStringLiteral(" --build build -j 3 --target velmora_runtime"));
    }

    // Without a file the welcome page of the calling folder is shown (the
    // program reads it); CMAKE_BUILD_PARALLEL_LEVEL stands in for JOBS.
    void introPageOfTheCallingFolderIsShown()
    {
        QFile::remove(cmakeLog);
        OpenWatch watch(work);
        QVERIFY(watch.valid());
        QProcess p;
        start(p, QStringLiteral("../src/scripts/run"), {QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL=2")});
        const bool opened = watch.waitForOpen(QStringLiteral("intro.htm"), p);
        stop(p);
        QVERIFY2(opened, qPrintable(QString::fromLocal8Bit(p.readAll())));
        QVERIFY2(readText(cmakeLog).contains(QStringLiteral(" --build build -j 2 --target velmora_runtime")),
                 qPrintable(readText(cmakeLog)));
    }
};

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_run_script.moc"
