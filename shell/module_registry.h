// Built-in calculation modules and module libraries.
//
// A module description file (".MTX") names a module class built into the
// program by its base name ("A131.MTX" -> "A131").  The program registers its
// module classes here before the main window is created; the main window's
// loader asks for the factory of a base name.  The shell itself knows no
// module class: the A 131 module lives in a layer above it.
//
// A module library is a Qt plugin (".so") that implements TModuleLibrary; its
// metadata carries the module caption ({"Caption": "..."}).
#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QObject;
class QWidget;

namespace velmora {

class TMainDlg;

// Creates the module's dialog with the given owner (the main window).
using TModuleFactory = std::function<TMainDlg*(QWidget* owner)>;

// Registers (or replaces) the built-in module class of a base name; the name
// is compared without regard to case.
void RegisterBuiltInModule(const QString& shortCut, TModuleFactory factory);
// The factory of a base name; an empty function when none is registered.
TModuleFactory BuiltInModule(const QString& shortCut);
// Forgets every registration (tests).
void ClearBuiltInModules();

// The interface a module library implements.
class TModuleLibrary {
public:
    virtual ~TModuleLibrary() = default;
    // Creates the module's dialog.  The dialog has no parent: it belongs to
    // the program and lives until the program ends.
    virtual TMainDlg* CreateModule() = 0;
};

}  // namespace velmora

#define VelmoraModuleLibrary_iid "de.ostrel.Velmora3.ModuleLibrary/1.0"
Q_DECLARE_INTERFACE(velmora::TModuleLibrary, VelmoraModuleLibrary_iid)
