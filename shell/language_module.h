// The language module: every text the program shows is written in German in
// the sources (tr()); the language module of the build's language code holds
// the texts of that language.  It is a compiled Qt Linguist file that stands
// beside the executable as "<executable>.<LangCode>" and carries the program
// version it was built for.  Without a matching module the program does not
// start.
#pragma once

#include <QString>

namespace velmora {

// Context and source text of the entry that carries the module's version.
inline constexpr const char* kLanguageModuleContext = "TLanguageModule";
inline constexpr const char* kLanguageModuleVersionKey = "Version";

// The module's file name for an executable: its extension replaced by "." + langCode.
QString LanguageModuleFileName(const QString& exeFile, const QString& langCode);

// Loads the module fileName and installs it for the whole application (an
// application object must exist).  A module already installed by an earlier
// call is replaced.  On failure nothing is installed and *error holds the
// message for the user: the file is missing or not a language module, or it was
// made for another program version than expectedVersion.
bool LoadLanguageModule(const QString& fileName, const QString& expectedVersion, QString* error);

// Removes the installed module again (texts fall back to the German base texts).
void UnloadLanguageModule();

// Qt's own texts (file and print dialogs, standard buttons, text-edit menus)
// in the language of langCode ("DEU": German): "qtbase_de.qm" from Qt's
// translations folder, or from folder when one is given.  True when they were
// found and installed; without them Qt's dialogs stay English.
bool LoadQtTranslations(const QString& langCode, const QString& folder = QString());
void UnloadQtTranslations();

}  // namespace velmora
