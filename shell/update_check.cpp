/*
 * Asks a web address for an update information file and reports whether it names a newer version
 * than the running one. Start resets the per-check fields, refuses any non-https address, creates
 * a fresh network manager and sends a GET with peer verification, a single-shot timeout timer and
 * a size watch on the download progress. The timer and the size watch each set a flag before
 * aborting the reply, so ReplyFinished, connected to the reply's finished signal, can turn the
 * abort into the right failure text. ReplyFinished then checks the network error, the final scheme
 * and the size, parses the first two non-empty lines and compares the versions. Every outcome
 * after a request goes through Finish, which stops the timer, stores state and error, logs the
 * result and emits Finished.
 */
#include "shell/update_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace velmora {

namespace {

// Largest accepted information file in bytes: the progress watch aborts beyond it, and
// ReplyFinished reads one byte more to detect overflow.
constexpr qint64 kMaxInfoSize = 16 * 1024;
// When the log has grown past this size, Log truncates it before writing the next line.
constexpr qint64 kMaxLogSize = 256 * 1024;

// Accepts only valid http or https addresses with a host; used for the download page, which unlike
// the information address may be plain http.
bool webAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

}  // namespace

// FSsl starts from Qt's default TLS settings; the log path set here can be replaced with
// SetLogFile before a check.
TUpdateCheck::TUpdateCheck(QObject* parent) : QObject(parent), FSsl(QSslConfiguration::defaultConfiguration())
{
    FLogFile = DefaultLogFile();
}

TUpdateCheck::~TUpdateCheck()
{
    // The running reply is disconnected before the abort, so the finished signal that the abort
    // causes no longer reaches ReplyFinished while this object is being destroyed.
    if (Reply) {
        Reply->disconnect(this);
        Reply->abort();
    }
}

QString TUpdateCheck::DefaultLogFile()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Falls back to the home folder when Qt names no writable data folder.
    if (dir.isEmpty()) dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("WUPDATE.LOG"));
}

QString TUpdateCheck::SettingsAddress()
{
    // Uses the same organisation and application names InitApplication gives the program; the
    // value is trimmed, so a blank setting counts as empty and means no check.
    QSettings s(QStringLiteral("Ostrel"), QStringLiteral("Velmora3"));
    return s.value(SettingsKey()).toString().trimmed();
}

QString TUpdateCheck::VersionNumber(const QString& text)
{
    // Takes the first run of digits and dots, so "Version 3.03 +" gives "3.03" and a text without
    // digits gives an empty string.
    static const QRegularExpression re(QStringLiteral("\\d+(\\.\\d+)*"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

int TUpdateCheck::CompareVersions(const QString& a, const QString& b)
{
    // Parts compare as numbers and missing parts count as 0: "3.04" equals "3.4.0", and "3.10" is
    // greater than "3.9"; a part that is not a number also converts to 0.
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qulonglong x = i < pa.size() ? pa.at(i).toULongLong() : 0;
        const qulonglong y = i < pb.size() ? pb.at(i).toULongLong() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool TUpdateCheck::ParseInfo(const QByteArray& bytes, QString& version, QUrl& page, QString* error)
{
    // Stores the reason only when the caller asked for one, turning each rejection into a one-line
    // return of false.
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QStringList lines;
    // Blank lines and surrounding spaces are skipped, and reading stops once two lines are found,
    // so later lines are never examined.
    for (const QString& line : QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")))) {
        const QString t = line.trimmed();
        if (!t.isEmpty()) lines << t;
        if (lines.size() == 2) break;
    }
    if (lines.size() < 2) return fail(tr("Die Update-Information ist unvollständig."));
    // One to six dot-separated groups of one to six digits each, which keeps every part well
    // inside the range CompareVersions converts.
    static const QRegularExpression versionRe(QStringLiteral("^\\d{1,6}(\\.\\d{1,6}){0,5}$"));
    if (!versionRe.match(lines.at(0)).hasMatch())
        return fail(tr("Die Update-Information nennt keine gültige Version."));
    // StrictMode leaves a malformed address invalid instead of correcting it, so webAddress
    // rejects it.
    const QUrl url(lines.at(1), QUrl::StrictMode);
    if (!webAddress(url)) return fail(tr("Die Update-Information nennt keine gültige Web-Adresse."));
    // The outputs are written only on success; a failed parse leaves version and page untouched.
    version = lines.at(0);
    page = url;
    return true;
}

void TUpdateCheck::Log(const QString& text) const
{
    if (FLogFile.isEmpty()) return;
    // Creates the log's folder first, since the data folder may not exist yet.
    QDir().mkpath(QFileInfo(FLogFile).absolutePath());
    QFile f(FLogFile);
    // The log keeps the recent checks only.
    const QIODevice::OpenMode mode =
        f.size() > kMaxLogSize ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append;
    // A log that cannot be opened is skipped silently; the check's result does not depend on it.
    if (!f.open(mode | QIODevice::Text)) return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                         QLatin1Char(' ') + FAddress + QStringLiteral(": ") + text + QLatin1Char('\n');
    f.write(line.toUtf8());
}

void TUpdateCheck::Finish(TState state, const QString& error)
{
    // Stopping the timer keeps a pending timeout from firing after the result is already known.
    if (Timer) Timer->stop();
    FState = state;
    FError = error;
    switch (state) {
    case usNewer: Log(tr("neuere Version %1, %2").arg(FNewVersion, FDownloadPage.toString())); break;
    case usCurrent: Log(tr("Version %1 ist aktuell").arg(FCurrent)); break;
    case usFailed: Log(tr("Prüfung fehlgeschlagen: %1").arg(error)); break;
    // usNotSetUp and usChecking are not logged.
    default: break;
    }
    emit Finished();
}

void TUpdateCheck::Start(const QString& address, const QString& currentVersion)
{
    // A check still running is dropped: it is disconnected first so its finished signal no longer
    // reaches ReplyFinished, then aborted.
    if (Reply) {
        Reply->disconnect(this);
        Reply->abort();
    }
    FAddress = address.trimmed();
    FCurrent = currentVersion;
    FNewVersion.clear();
    FDownloadPage.clear();
    FError.clear();
    FTimedOut = false;
    FTooLarge = false;
    // An empty address emits Finished directly, bypassing Finish, so nothing is logged and FError
    // stays empty.
    if (FAddress.isEmpty()) {
        FState = usNotSetUp;
        emit Finished();
        return;
    }
    const QUrl url(FAddress, QUrl::StrictMode);
    // Only an encrypted connection with a checked certificate is asked.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty()) {
        Finish(usFailed, tr("Die Adresse der Update-Information ist keine https-Adresse."));
        return;
    }
    // A fresh manager for each check: nothing of an earlier connection
    // (its certificate verdict among them) is reused.
    if (Net) Net->deleteLater();
    Net = new QNetworkAccessManager(this);
    // The timer is created once and reused; its slot sets FTimedOut before aborting so that
    // ReplyFinished can tell a timeout from other aborts.
    if (!Timer) {
        Timer = new QTimer(this);
        Timer->setSingleShot(true);
        connect(Timer, &QTimer::timeout, this, [this] {
            FTimedOut = true;
            if (Reply) Reply->abort();
        });
    }
    QNetworkRequest request(url);
    QSslConfiguration ssl = FSsl;
    // Peer verification is forced even when SetSslConfiguration supplied settings that turned it
    // off.
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TWebUpdate"));
    // Redirects are followed only to targets at least as secure, at most three; ReplyFinished
    // still checks the final scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    // A cached copy would hide a newly published version, so the network is always asked.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    FState = usChecking;
    Reply = Net->get(request);
    // Aborts as soon as more than kMaxInfoSize bytes have arrived, for example at 16385, without
    // waiting for the rest; the announced total is ignored because a server may not send one.
    connect(Reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxInfoSize && Reply) {
            FTooLarge = true;
            Reply->abort();
        }
    });
    connect(Reply, &QNetworkReply::finished, this, &TUpdateCheck::ReplyFinished);
    // Started only after the reply's signals are connected, so the timeout covers the whole
    // request including its redirects.
    Timer->start(FTimeoutMs);
}

QString TUpdateCheck::NetworkErrorText(QNetworkReply::NetworkError error, const QString& systemText)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return tr("Der Server hat die Verbindung abgelehnt.");
    case QNetworkReply::RemoteHostClosedError:
        return tr("Der Server hat die Verbindung vorzeitig beendet.");
    case QNetworkReply::HostNotFoundError:
        return tr("Der Server wurde nicht gefunden (Adresse oder Netzwerkverbindung prüfen).");
    case QNetworkReply::TimeoutError:
        return tr("Der Server hat nicht rechtzeitig geantwortet.");
    case QNetworkReply::OperationCanceledError:
        return tr("Die Anfrage wurde abgebrochen.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("Die sichere Verbindung kam nicht zustande (das Zertifikat des Servers ist nicht vertrauenswürdig "
                  "oder ungültig).");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return tr("Das Netzwerk ist nicht erreichbar.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return tr("Der Proxy-Server ist nicht erreichbar oder verlangt eine Anmeldung.");
    case QNetworkReply::ContentNotFoundError:
        return tr("Die Update-Information wurde auf dem Server nicht gefunden.");
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
        return tr("Der Server verweigert den Zugriff auf die Update-Information.");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return tr("Der Server leitet die Anfrage nicht zulässig weiter.");
    case QNetworkReply::InternalServerError:
    case QNetworkReply::ServiceUnavailableError:
        return tr("Der Server ist zurzeit gestört oder nicht verfügbar.");
    default: break;
    }
    // Any code not listed above falls through to this generic text, which carries Qt's own
    // message.
    return tr("Unerwarteter Netzwerkfehler (Systemmeldung: %1).").arg(systemText);
}

void TUpdateCheck::ReplyFinished()
{
    // Reply is taken and cleared first, so a later Start finds no running reply; deleteLater keeps
    // reply usable until this function returns.
    QNetworkReply* reply = Reply;
    if (!reply) return;
    reply->deleteLater();
    Reply = nullptr;
    const QUrl finalUrl = reply->url();
    // The flags are checked before the error code because both aborts also report a cancelled
    // operation, which would otherwise give the generic cancel text.
    if (FTooLarge) {
        Finish(usFailed, tr("Die Update-Information ist zu groß."));
        return;
    }
    if (FTimedOut) {
        // Shown in seconds, so the default 10000 ms reads as 10 s.
        Finish(usFailed, tr("Der Server hat nicht innerhalb von %1 s geantwortet.").arg(FTimeoutMs / 1000.0));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        Finish(usFailed, NetworkErrorText(reply->error(), reply->errorString()));
        return;
    }
    // Even after permitted redirects, the data must have arrived over https.
    if (finalUrl.scheme().toLower() != QLatin1String("https")) {
        Finish(usFailed, tr("Die Update-Information wurde nicht verschlüsselt übertragen."));
        return;
    }
    // Reads one byte beyond the limit: a body of exactly 16384 bytes passes, one of 16385 fails,
    // even when the progress watch did not trigger.
    const QByteArray bytes = reply->read(kMaxInfoSize + 1);
    if (bytes.size() > kMaxInfoSize) {
        Finish(usFailed, tr("Die Update-Information ist zu groß."));
        return;
    }
    QString version, error;
    QUrl page;
    if (!ParseInfo(bytes, version, page, &error)) {
        Finish(usFailed, error);
        return;
    }
    FNewVersion = version;
    FDownloadPage = page;
    // An equal or older version on the server counts as current; a file naming "3.04" against a
    // program at "3.03" gives usNewer. The file's version and page are kept in both cases.
    Finish(CompareVersions(version, FCurrent) > 0 ? usNewer : usCurrent);
}

}  // namespace velmora
