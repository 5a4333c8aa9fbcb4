// Start-up of the program, in this order (main() calls the steps):
//
//   PrepareDisplay()        before the application object: without any display
//                           the program runs on the offscreen platform
//   QApplication            (Qt needs it before any window or translation)
//   RunStartCode()          1. LangCode  2. hidden monitor window  3. folders
//   SwitchLanguageModule()  main program 1: the language module "<executable>.<LangCode>";
//                           on failure ReportStartError() and end the program
//   InitApplication()       main program 2: organisation, application name, C numerics
//   SetApplicationTitle()   main program 3: the product name from the texts
//   SeedTemplateFolder()    first start after an installation: copy the installed
//                           templates into the shared template folder
//   MakeCalcDataFolder()    first start: create the calculation folder, where
//                           the file dialogs start
//   (main window)           main program 4
//   RunMainWindow()         CreateStartWindows() (main program 5 and 6: TDlgPath
//                           and TFMonitor), the message loop while the main
//                           window is open (main program 7), DestroyStartWindows()
#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace velmora {

class TDlgPath;
class TFMonitor;
class TMainForm;

// The directories dialog and the monitor window of the running program
// (created by CreateStartWindows, destroyed by DestroyStartWindows or with
// the main window that owns the directories dialog).
extern QPointer<TDlgPath> DlgPath;
extern QPointer<TFMonitor> FMonitor;

// The build's version text, which the language module must carry.
QString ProgramVersion();

void PrepareDisplay();
void RunStartCode();
bool SwitchLanguageModule(QString* error);
void InitApplication();
void SetApplicationTitle();
// The application title set by SetApplicationTitle ("Velmora" in the base texts).
QString ApplicationTitle();
// installedTemplates is relative to AppPath (or absolute).  Only the computed
// shared folder is seeded, never a folder named by the settings file.
void SeedTemplateFolder(const QString& installedTemplates);
// Creates the calculation folder when it is missing (a failure is written to stderr).
void MakeCalcDataFolder();
// mainWindow (may be null) owns the directories dialog, which opens over its centre.
void CreateStartWindows(QWidget* mainWindow = nullptr);
void DestroyStartWindows();
// Shows the main window and runs the message loop until it is closed: its
// close ends the program, whatever other windows were opened or are still
// counted as shown.  Returns the program's exit code.
int RunMainWindow(TMainForm& mainForm);

// Shows a start-up error as an error message (and writes it to stderr).
void ReportStartError(const QString& message);

}  // namespace velmora
