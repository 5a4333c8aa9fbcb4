// TUpdateCheck: asks a web server whether a newer version of the program
// exists.  It reads a small update information file over https (certificate
// checks on), asynchronously, with a timeout, and logs every check to
// "WUPDATE.LOG" in the application's data folder.  It never downloads or
// runs a program: a newer version only names the page to download it from.
//
// The update information file (UTF-8 text, at most 16 KiB): the first
// non-empty line is the newest version ("3.04", digits separated by dots),
// the second the address of the download page (http or https).  Further
// lines are ignored.
//
// The address of the file is the setting "UpdateInfoURL" (QSettings of the
// program); without it there is no check.
#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QTimer;

namespace velmora {

class TUpdateCheck : public QObject {
    Q_OBJECT

public:
    enum TState { usNotSetUp, usChecking, usNewer, usCurrent, usFailed };
    Q_ENUM(TState)

    explicit TUpdateCheck(QObject* parent = nullptr);
    ~TUpdateCheck() override;

    // Starts the check of the information file at address against the
    // program's version (digits and dots, e.g. "3.03").  An empty address:
    // no check (usNotSetUp).  Finished is emitted when the state is final,
    // also at once for an address that is refused without a request.
    void Start(const QString& address, const QString& currentVersion);

    TState State() const { return FState; }
    QString NewVersion() const { return FNewVersion; }  // the version the file names
    QUrl DownloadPage() const { return FDownloadPage; }
    QString Error() const { return FError; }            // why a check failed

    // The timeout of a check in milliseconds (10 s unless set).
    void SetTimeout(int ms) { FTimeoutMs = ms; }
    int Timeout() const { return FTimeoutMs; }
    // The log file ("WUPDATE.LOG" in the application's data folder unless set).
    void SetLogFile(const QString& file) { FLogFile = file; }
    QString LogFile() const { return FLogFile; }
    // The TLS settings of the request (certificate checks stay on).
    void SetSslConfiguration(const QSslConfiguration& c) { FSsl = c; }

    static QString DefaultLogFile();
    // The address of the information file from the program's settings.
    static QString SettingsAddress();
    static QString SettingsKey() { return QStringLiteral("UpdateInfoURL"); }
    // Reads an information file; false with *error when it is malformed.
    static bool ParseInfo(const QByteArray& bytes, QString& version, QUrl& page, QString* error);
    // Compares two versions of digits and dots: < 0, 0, > 0.
    static int CompareVersions(const QString& a, const QString& b);
    // Why a request failed, in German words for the common network faults;
    // Qt's own text only after them, for a fault not named here.
    static QString NetworkErrorText(QNetworkReply::NetworkError error, const QString& systemText);
    // The version digits of a version text ("Version 3.03 +" gives "3.03").
    static QString VersionNumber(const QString& text);

signals:
    void Finished();

private:
    void Finish(TState state, const QString& error = QString());
    void ReplyFinished();
    void Log(const QString& text) const;

    QNetworkAccessManager* Net = nullptr;
    QPointer<QNetworkReply> Reply;
    QTimer* Timer = nullptr;
    QSslConfiguration FSsl;
    QString FAddress;
    QString FCurrent;
    TState FState = usNotSetUp;
    QString FNewVersion;
    QUrl FDownloadPage;
    QString FError;
    QString FLogFile;
    int FTimeoutMs = 10000;
    bool FTimedOut = false;
    bool FTooLarge = false;
};

}  // namespace velmora
