// Velmora: start-up of the program.

#include "shell/startup.h"

#include <QApplication>

#include <cstdio>

#ifndef VELMORA_INSTALLED_TEMPLATES
#define VELMORA_INSTALLED_TEMPLATES ""
#endif

int main(int argc, char* argv[])
{
    velmora::PrepareDisplay();
    QApplication app(argc, argv);

    velmora::RunStartCode();
    QString error;
    if (!velmora::SwitchLanguageModule(&error)) {
        velmora::ReportStartError(error);
        return 1;
    }
    velmora::InitApplication();
    velmora::SetApplicationTitle();
    velmora::SeedTemplateFolder(QStringLiteral(VELMORA_INSTALLED_TEMPLATES));

    // The main window and the message loop follow here once the main window exists.
    velmora::CreateStartWindows();
    std::puts("Velmora: the main window is not built yet.");
    velmora::DestroyStartWindows();
    return 0;
}
