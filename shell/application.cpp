/*
 * Catches exceptions that leave an event handler (notify) or a function run through RunGuarded,
 * writes each one to stderr and passes it to a replaceable reporter, which by default shows a
 * message box. gReporting blocks a second report while one is being shown, because the message box
 * runs its own event loop, in which further errors can arrive.
 */
#include "shell/application.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace velmora {

namespace {

bool gReporting = false;

void showErrorBox(const QString& what)
{
    const QString p = QGuiApplication::platformName();
    // These platforms show no window that anyone could close, so the error goes to stderr only.
    if (p == QLatin1String("offscreen") || p == QLatin1String("minimal")) return;
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Velmora"),
                          QCoreApplication::translate("velmora::TVelmoraApplication",
                                                      "Unerwarteter Fehler:\n%1\n\nDas Programm läuft weiter.")
                              .arg(what));
}

}  // namespace

TVelmoraApplication::TVelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

std::function<void(const QString&)>& TVelmoraApplication::ErrorReporter()
{
    // Initialised once; because it is returned by reference, assigning to it replaces the reporter
    // for all later calls.
    static std::function<void(const QString&)> reporter = showErrorBox;
    return reporter;
}

void TVelmoraApplication::ShowUnexpectedError(const QString& what)
{
    std::fprintf(stderr, "Velmora: %s\n", qPrintable(what));
    if (gReporting) return;
    gReporting = true;
    // An empty reporter is skipped rather than called.
    if (ErrorReporter()) ErrorReporter()(what);
    gReporting = false;
}

bool TVelmoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& ex) {
        ShowUnexpectedError(QString::fromLocal8Bit(ex.what()));
    } catch (...) {
        ShowUnexpectedError(QCoreApplication::translate("velmora::TVelmoraApplication", "unbekannte Ausnahme"));
    }
    // After an exception, the event counts as not handled.
    return false;
}

bool RunGuarded(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& ex) {
        TVelmoraApplication::ShowUnexpectedError(QString::fromLocal8Bit(ex.what()));
    } catch (...) {
        TVelmoraApplication::ShowUnexpectedError(
            QCoreApplication::translate("velmora::TVelmoraApplication", "unbekannte Ausnahme"));
    }
    return false;
}

}  // namespace velmora
