// Program-wide folder names and the build's language code.
//
// The folders are computed once at start-up (InitFolders) before any window
// exists.  Afterwards only the main window changes them: module activation sets
// ModulePath, the directories action sets the data and template folders.
//
// Path texts ("...Path") end in the path delimiter '/', directory texts
// ("...Dir") do not:
//   AppPath       folder of the executable                 (with '/')
//   AppDir        AppPath without the trailing '/'
//   ModulePath    AppPath at start; the active module's folder later
//   CalcDataDir   user documents folder + "Velmora3"        (no '/')
//   CalcDataPath  CalcDataDir + '/'
//   TemplatesDir  shared documents folder + "Velmora3"      (no '/')
//   TemplatesPath TemplatesDir + '/'
//   HelpPath      AppPath + "help/"
//   IniFileName   the executable's file name with the extension ".ini"
//
// The settings file IniFileName is optional.  When it exists, section
// "Templates" key "Path" replaces the template folder pair and section "Data"
// key "Path" the data folder pair (a trailing '/' is ensured for the Path text
// and removed for the Dir text).  The start-up never creates that file.
#pragma once

#include <QString>

namespace velmora {

// Three-letter language code of the build (VELMORA_LANGCODE, default "DEU").
// The language module is the executable's file name with the extension
// "." + LangCode; its first two letters name the template language folder.
extern QString LangCode;
// The language folder of the templates and catalogues: the first two letters of LangCode ("DE").
QString LanguageFolder();

extern QString AppPath;
extern QString AppDir;
extern QString ModulePath;
extern QString CalcDataDir;
extern QString CalcDataPath;
extern QString TemplatesDir;
extern QString TemplatesPath;
extern QString HelpPath;
extern QString IniFileName;

// Path delimiter of this platform.
inline constexpr QChar PathDelim = u'/';

// "dir" -> "dir/"; a text that already ends in '/' is returned unchanged ("" -> "/").
QString IncludeTrailingPathDelimiter(const QString& s);
// "dir/" -> "dir"; removes one trailing '/' only.
QString ExcludeTrailingPathDelimiter(const QString& s);
// The file name with its extension (from the last '.' of the name part) replaced
// by ext, which includes its dot; a name without extension gets ext appended.
QString ChangeFileExt(const QString& fileName, const QString& ext);

// Identifier of the all-users documents folder (as the shell folder ids count it).
inline constexpr int CSIDL_COMMON_DOCUMENTS = 46;

// The user's folder of the given shell value; "PERSONAL" is the documents folder
// (the home folder when the desktop names none or the folder does not exist).
// A missing, empty or blank value gives "n/a".
QString ReadShellFolder(const QString& valueName);
// "n/a" for an empty or blank text, the text itself (untrimmed) otherwise.
QString ShellFolderOrNotAvailable(const QString& value);
// File-system path of a special folder; CSIDL_COMMON_DOCUMENTS is the
// application-independent data folder of the desktop (the shared template
// folder "Velmora3" lives below it).  Empty when the folder cannot be resolved.
QString GetSpecialFolder(int csidl);

// The start code's folder step for the given executable and the two base
// folders (the user documents and the shared documents folder, as
// ReadShellFolder and GetSpecialFolder give them).  Sets every global above
// except LangCode and reads the settings file beside the executable.
void ComputeFolders(const QString& exeFile, const QString& personalFolder,
                    const QString& commonDocumentsFolder);
// ComputeFolders for the running executable and the desktop's folders.
void InitFolders();

// Whether the settings file set the template folder (ComputeFolders records it).
bool TemplatesFolderFromSettings();

// Creates the calculation folder CalcDataDir when it is missing, so that the
// file dialogs start in it.  A relative name (a documents folder of "n/a") is
// left alone.  Returns false when the folder is missing and could not be made.
bool CreateCalcDataFolder();

// Copies the folder tree source into target when target does not exist yet
// (first start after an installation).  Existing files are never touched.
// Returns false (and leaves what was copied) when a file could not be copied.
bool SeedTemplates(const QString& source, const QString& target);

}  // namespace velmora
