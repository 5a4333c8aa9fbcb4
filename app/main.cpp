// Velmora: start-up of the program.

#include "a131/design_dialog.h"
#include "shell/application.h"
#include "shell/help_window.h"
#include "shell/main_form.h"
#include "shell/module_registry.h"
#include "shell/startup.h"

#include <QIcon>

#ifndef VELMORA_INSTALLED_HELP
// Empty unless the build defines an installed help folder; LocateHelpFolder receives it as given.
#define VELMORA_INSTALLED_HELP ""
#endif
#ifndef VELMORA_INSTALLED_TEMPLATES
#define VELMORA_INSTALLED_TEMPLATES ""
#endif

int main(int argc, char* argv[])
{
    velmora::PrepareDisplay();
    velmora::TVelmoraApplication app(argc, argv);

    velmora::RunStartCode();
    velmora::LocateHelpFolder(QStringLiteral(VELMORA_INSTALLED_HELP));
    QString error;
    // If the language module cannot be switched, the error is reported and the program exits with
    // 1 before any window opens.
    if (!velmora::SwitchLanguageModule(&error)) {
        velmora::ReportStartError(error);
        return 1;
    }
    velmora::InitApplication();
    velmora::SetApplicationTitle();
    velmora::SeedTemplateFolder(QStringLiteral(VELMORA_INSTALLED_TEMPLATES));
    velmora::MakeCalcDataFolder();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmora-64.png")));

    // The module class that "A131.MTX" names.
    velmora::RegisterBuiltInModule(QStringLiteral("A131"),
                                   [](QWidget* owner) -> velmora::TMainDlg* { return new velmora::TA131Dlg(owner); });

    // Receives the command-line arguments without the program name.
    velmora::TMainForm mainForm(QCoreApplication::arguments().mid(1));
    return velmora::RunMainWindow(mainForm);
}
