// TModuleDescriptor: what the main window knows about one loaded module.
#pragma once

#include <QPointer>
#include <QString>

class QPluginLoader;

namespace velmora {

class TMainDlg;

struct TModuleDescriptor {
    QPluginLoader* DLLHandle = nullptr;  // the module library; none for a description file
    QString Path;                        // folder of the description file or library, with '/'
    QString FileExt;                     // not used by the loader (empty)
    int Flags = 0;                       // not used by the loader (0)
    QString Caption;                     // shown in the module combo
    QString Version;                     // second line of a description file; empty for a library
    QPointer<TMainDlg> Dialog;           // the module's dialog
    QString ShortCut;                    // base name of the file in capitals ("A131")
};

}  // namespace velmora
