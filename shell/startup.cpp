#include "shell/startup.h"

#include "shell/folders.h"
#include "shell/language_module.h"
#include "shell/main_dialog.h"
#include "shell/main_form.h"
#include "shell/monitor_window.h"
#include "shell/path_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <clocale>
#include <cstdio>
#include <memory>

#ifndef VELMORA_LANGCODE
#define VELMORA_LANGCODE "DEU"
#endif
#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace velmora {

QPointer<TDlgPath> DlgPath;
QPointer<TFMonitor> FMonitor;

namespace {

// The monitor window created by the start code (the main program creates the
// one FMonitor refers to).
TFMonitor* gStartMonitor = nullptr;
QString gApplicationTitle;

bool onScreenlessPlatform()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

}  // namespace

QString ProgramVersion() { return QStringLiteral(VELMORA_VERSION); }

void PrepareDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void RunStartCode()
{
    LangCode = QStringLiteral(VELMORA_LANGCODE);
    gStartMonitor = new TFMonitor;
    InitFolders();
}

bool SwitchLanguageModule(QString* error)
{
    const QString module = LanguageModuleFileName(QCoreApplication::applicationFilePath(), LangCode);
    if (!LoadLanguageModule(module, ProgramVersion(), error)) return false;
    // Qt's own dialogs speak the program's language too (missing: they stay English).
    LoadQtTranslations(LangCode);
    return true;
}

void InitApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora3"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // Numbers in files and in the plain C++ layers are written and read with
    // '.'; the user's separator is applied explicitly where numbers are shown.
    std::setlocale(LC_NUMERIC, "C");
}

void SetApplicationTitle()
{
    // Kept as the program's own title, not as Qt's display name: Qt would add
    // the display name to every window title, and the main window's caption
    // already begins with the product name.
    gApplicationTitle = QCoreApplication::translate("TApplication", "Velmora");
}

QString ApplicationTitle() { return gApplicationTitle.isEmpty() ? QStringLiteral("Velmora") : gApplicationTitle; }

void SeedTemplateFolder(const QString& installedTemplates)
{
    if (TemplatesFolderFromSettings() || installedTemplates.isEmpty()) return;
    const QString source = QDir::cleanPath(QDir(AppPath).filePath(installedTemplates));
    if (!QFileInfo::exists(source)) return;
    if (!SeedTemplates(source, TemplatesDir))
        std::fprintf(stderr, "Velmora: not every template could be copied to %s\n",
                     qPrintable(QDir::toNativeSeparators(TemplatesDir)));
}

void MakeCalcDataFolder()
{
    if (!CreateCalcDataFolder())
        std::fprintf(stderr, "Velmora: the folder %s could not be created\n",
                     qPrintable(QDir::toNativeSeparators(CalcDataDir)));
}

void CreateStartWindows(QWidget* mainWindow)
{
    DlgPath = new TDlgPath(mainWindow);
    FMonitor = new TFMonitor;
}

void DestroyStartWindows()
{
    delete DlgPath.data();
    DlgPath = nullptr;
    delete FMonitor.data();
    FMonitor = nullptr;
    delete gStartMonitor;
    gStartMonitor = nullptr;
}

int RunMainWindow(TMainForm& mainForm)
{
    CreateStartWindows(&mainForm);
    // Qt ends the loop by itself only when no other window counts as shown
    // and nothing holds the application; the main window does not rely on it.
    // Queued: the close is finished (the window hidden) before the loop ends.
    const QMetaObject::Connection end =
        QObject::connect(&mainForm, &TMainForm::Closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    mainForm.show();
    const int result = QApplication::exec();
    QObject::disconnect(end);
    DestroyStartWindows();
    return result;
}

void ReportStartError(const QString& message)
{
    std::fprintf(stderr, "Velmora: %s\n", qPrintable(message));
    if (QCoreApplication::instance() && qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        !onScreenlessPlatform())
        QMessageBox::critical(nullptr, QStringLiteral("Velmora"), message);
}

}  // namespace velmora
