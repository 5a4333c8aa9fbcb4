// The update check of the information dialog against a small https server
// on 127.0.0.1 started by the test (with a throwaway certificate made by
// openssl): a newer version, the same version, a malformed file, a refused
// connection, a server that never answers, plain http and an untrusted
// certificate.  No test leaves the machine.

#include "shell/about_box.h"
#include "shell/update_check.h"
#include "shell/user_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Answers every request with Body, or never when Stall is set.
class TInfoServer : public QObject {
public:
    // Gives the server the throwaway certificate and key; VerifyNone means it asks no certificate
    // of the client, so only the client's trust settings decide the untrusted-certificate case.
    TInfoServer(const QSslCertificate& cert, const QSslKey& key)
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(cert);
        c.setPrivateKey(key);
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        Server.setSslConfiguration(c);
        // A client that opens a connection but never finishes the TLS handshake is dropped after 5
        // seconds.
        Server.setHandshakeTimeout(5000);
        // Requests counts each connection taken from the queue, not each HTTP request.
        QObject::connect(&Server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = Server.nextPendingConnection()) {
                ++Requests;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    Received += s->readAll();
                    // Received gathers the bytes of every connection to this server and is never
                    // cleared. The answer waits for the blank line that ends the headers. With
                    // Stall set, the connection stays open with no reply, so only the client's own
                    // timeout can end it.
                    if (!Received.contains("\r\n\r\n") || Stall) return;
                    // Content-Length is taken from Body, so "3.03\n" is sent with Content-Length:
                    // 5. The server then closes the connection, so the client sees the end right
                    // after the body.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(Body.size()) + "\r\n\r\n" + Body);
                    s->disconnectFromHost();
                });
            }
        });
        // Port 0 lets the system choose a free port, and Url reads it back from serverPort.
        Server.listen(QHostAddress::LocalHost, 0);
    }
    QString Url() const { return QStringLiteral("https://127.0.0.1:%1/velmora.txt").arg(Server.serverPort()); }

    // One server per test, so Received holds only that test's requests.
    QSslServer Server;
    QByteArray Body;
    QByteArray Received;
    bool Stall = false;
    int Requests = 0;
};

// Records each URL the about box asks to open and reports success, so no browser is started.
class TNoDialogs : public TUserDialogs {
public:
    QList<QUrl> Urls;
    bool OpenUrl(const QUrl& url) override
    {
        Urls << url;
        return true;
    }
};

}  // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Made once in initTestCase; every TInfoServer serves it, and check trusts it as its only CA
    // when trust is set.
    QSslCertificate cert;
    QSslKey key;

    // Runs one check to its end.
    TUpdateCheck::TState check(TUpdateCheck& c, const QString& url, bool trust = true, int timeoutMs = 5000)
    {
        // With trust false, the default CA list is kept. That list does not hold the throwaway
        // certificate, so the handshake fails.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        if (trust) ssl.setCaCertificates({cert});
        c.SetSslConfiguration(ssl);
        c.SetTimeout(timeoutMs);
        // Every check in the test case appends to this log; failures reads it back.
        c.SetLogFile(dir.filePath(QStringLiteral("WUPDATE.LOG")));
        // The spy is created before Start, so a Finished signal emitted inside Start itself is
        // still caught.
        QSignalSpy done(&c, &TUpdateCheck::Finished);
        // 3.03 is the installed version that every infoFile row is compared with.
        c.Start(url, QStringLiteral("3.03"));
        // The wait is 5 seconds longer than the check's own timeout, so a stalled server is ended
        // by the check and not by the test.
        if (done.isEmpty()) done.wait(timeoutMs + 5000);
        return c.State();
    }

private slots:
    void initTestCase()
    {
        // Keeps standard paths from pointing into the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        if (!QSslSocket::supportsSsl()) QSKIP("no TLS backend");
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) QSKIP("openssl is not installed (scripts/install-deps installs it)");
        QProcess p;
        p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                          QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                          QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                          QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                          dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                          dir.filePath(QStringLiteral("cert.pem"))});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QFile c(dir.filePath(QStringLiteral("cert.pem")));
        QFile k(dir.filePath(QStringLiteral("key.pem")));
        QVERIFY(c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly));
        cert = QSslCertificate(c.readAll());
        // QSsl::Ec matches the -newkey ec key type above.
        key = QSslKey(k.readAll(), QSsl::Ec);
        QVERIFY(!cert.isNull() && !key.isNull());
    }

    void infoFile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("version");
        // CRLF line ends are accepted.
        QTest::newRow("newer") << QByteArray("3.04\r\nhttps://www.ostrel.de/velmora3/download.htm\r\n")
                               << int(TUpdateCheck::usNewer) << QStringLiteral("3.04");
        // A leading blank line and a third line are tolerated, and an http download page passes.
        // Since 3.03.0 equals 3.03 (see versions), the extra part 1 makes 3.03.1 newer.
        QTest::newRow("newer by a part") << QByteArray("\n3.03.1\nhttp://www.ostrel.de/\nmehr\n")
                                         << int(TUpdateCheck::usNewer) << QStringLiteral("3.03.1");
        QTest::newRow("same") << QByteArray("3.03\nhttps://www.ostrel.de/\n") << int(TUpdateCheck::usCurrent)
                              << QStringLiteral("3.03");
        // Parts compare as whole numbers: 3.2 is older than 3.03.
        QTest::newRow("older") << QByteArray("3.2\nhttps://www.ostrel.de/\n") << int(TUpdateCheck::usCurrent)
                               << QStringLiteral("3.2");
        // A version without a download page fails, and no version is reported.
        QTest::newRow("no page") << QByteArray("3.04\n") << int(TUpdateCheck::usFailed) << QString();
        QTest::newRow("not a version") << QByteArray("<html>Fehler</html>\nhttps://x/\n")
                                       << int(TUpdateCheck::usFailed) << QString();
        // A download page that is not a web address fails.
        QTest::newRow("program page") << QByteArray("3.04\nfile:///usr/bin/setup\n") << int(TUpdateCheck::usFailed)
                                      << QString();
        QTest::newRow("empty") << QByteArray() << int(TUpdateCheck::usFailed) << QString();
    }
    void infoFile()
    {
        QFETCH(QByteArray, body);
        // Each row gets a fresh server, so Received starts with this row's request.
        TInfoServer server(cert, key);
        server.Body = body;
        TUpdateCheck c;
        QTEST(int(check(c, server.Url())), "state");
        QTEST(c.NewVersion(), "version");
        QVERIFY(server.Received.startsWith("GET /velmora.txt"));
        QVERIFY(server.Received.contains("User-Agent: TWebUpdate"));
        // A failed check always comes with a message.
        if (c.State() == TUpdateCheck::usFailed) QVERIFY(!c.Error().isEmpty());
    }

    void failures()
    {
        // One check object is reused, so each Start must begin from a clean state; 174 shows the
        // untrusted case reports no version.
        TUpdateCheck c;
        // Plain http is never asked.
        QCOMPARE(check(c, QStringLiteral("http://127.0.0.1:9/velmora.txt")), TUpdateCheck::usFailed);
        // Refused: a port nobody listens on.
        quint16 port = 0;
        {
            // The listener closes when this scope ends, so the port it held is free and a connect
            // to it is refused.
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            port = s.serverPort();
        }
        QCOMPARE(check(c, QStringLiteral("https://127.0.0.1:%1/v.txt").arg(port)), TUpdateCheck::usFailed);
        QCOMPARE(c.Error(), QStringLiteral("Der Server hat die Verbindung abgelehnt."));
        // An untrusted certificate.
        TInfoServer server(cert, key);
        server.Body = "3.04\nhttps://www.ostrel.de/\n";
        QCOMPARE(check(c, server.Url(), false), TUpdateCheck::usFailed);
        QVERIFY(c.NewVersion().isEmpty());
        QVERIFY2(c.Error().startsWith(QStringLiteral("Die sichere Verbindung kam nicht zustande")), qPrintable(c.Error()));
        // A server that accepts and never answers: the check's own timeout
        // ends it (its message says so), not the test's wait.
        server.Stall = true;
        // A 300 ms timeout, against the test's wait of 5.3 seconds.
        QCOMPARE(check(c, server.Url(), true, 300), TUpdateCheck::usFailed);
        QVERIFY2(c.Error().contains(QStringLiteral("nicht innerhalb")), qPrintable(c.Error()));
        // Every check is logged.
        QFile log(dir.filePath(QStringLiteral("WUPDATE.LOG")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // At least the four checks above were logged. The log may also hold lines from infoFile,
        // since all tests share the file, hence "at least".
        QCOMPARE_GE(lines.size(), 4);
        // The last line names the stalled server's URL, so entries are appended in the order of
        // the checks.
        QVERIFY(lines.last().contains(server.Url()));
    }

    void versions()
    {
        // The version number is picked out of the text around it.
        QCOMPARE(TUpdateCheck::VersionNumber(QStringLiteral("Version 3.03 +")), QStringLiteral("3.03"));
        // Parts compare as numbers: 10 > 9, although "3.10" sorts before "3.9" as a string.
        QVERIFY(TUpdateCheck::CompareVersions(QStringLiteral("3.10"), QStringLiteral("3.9")) > 0);
        QCOMPARE(TUpdateCheck::CompareVersions(QStringLiteral("3.03.0"), QStringLiteral("3.03")), 0);
    }

    // The dialog opens at once, says that it checks, then shows the result;
    // "Update" opens the download page and nothing else.
    void aboutBoxShowsTheResult()
    {
        TInfoServer server(cert, key);
        server.Body = "3.10\nhttps://www.ostrel.de/velmora3/neu.htm\n";
        TNoDialogs dialogs;
        // The box uses the default TLS settings: trust the test's certificate there.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The box builds its own check with the default TLS settings, so the global default is
        // changed and restored afterwards.
        const QSslConfiguration before = ssl;
        ssl.setCaCertificates({cert});
        QSslConfiguration::setDefaultConfiguration(ssl);
        // The box starts its check in the constructor, so the label already shows the checking
        // text before any event runs.
        TAboutBox box(nullptr, dialogs, server.Url(), 5000, dir.filePath(QStringLiteral("WUPDATE.LOG")));
        QCOMPARE(box.Label1->text(), TAboutBox::StateText(TUpdateCheck::usChecking));
        QVERIFY(box.btnUpdate->isHidden());
        QSignalSpy done(box.WebUpdate1, &TUpdateCheck::Finished);
        QVERIFY(done.wait(10000));
        QSslConfiguration::setDefaultConfiguration(before);
        QCOMPARE(box.WebUpdate1->State(), TUpdateCheck::usNewer);
        QVERIFY(box.Label1->text().startsWith(QStringLiteral("Eine neuere Version ist verfügbar")));
        QVERIFY(!box.btnUpdate->isHidden());
        // The button passes the page from the info file to TUserDialogs::OpenUrl.
        box.btnUpdate->click();
        QCOMPARE(dialogs.Urls, QList<QUrl>{QUrl(QStringLiteral("https://www.ostrel.de/velmora3/neu.htm"))});
        // Screenshots are saved only when this variable names a folder.
        const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            box.show();
            box.grab().save(shots + QStringLiteral("/about_box_update.png"));
        }

        // A failed check never claims the version is current.
        TAboutBox failed(nullptr, dialogs, QStringLiteral("http://127.0.0.1:9/x"), 5000,
                         dir.filePath(QStringLiteral("WUPDATE.LOG")));
        // An http URL fails inside the constructor, before any wait, so the failed text shows at
        // once.
        QCOMPARE(failed.Label1->text(), TAboutBox::StateText(TUpdateCheck::usFailed));
        QVERIFY(failed.Label1->text() != QStringLiteral("Die vorhandene Version ist aktuell"));
        QVERIFY(failed.btnUpdate->isHidden());
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
