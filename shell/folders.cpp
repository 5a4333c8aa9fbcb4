#include "shell/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace velmora {

QString LangCode;
QString AppPath;
QString AppDir;
QString ModulePath;
QString CalcDataDir;
QString CalcDataPath;
QString TemplatesDir;
QString TemplatesPath;
QString HelpPath;
QString IniFileName;

namespace {

const QString kFolderName = QStringLiteral("Velmora3");
bool gTemplatesFromSettings = false;

// The value text of section/key exactly as the file holds it (blanks around
// removed).  Used where the ini format's list syntax would split a folder name
// at its commas.
QString rawIniValue(const QString& fileName, const QString& section, const QString& key)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    bool inSection = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

// Ini files of the desktop compare section and key names without regard to case.
bool readIniString(QSettings& ini, const QString& section, const QString& key, QString& value)
{
    const QStringList groups = ini.childGroups();
    for (const QString& g : groups) {
        if (g.compare(section, Qt::CaseInsensitive) != 0) continue;
        ini.beginGroup(g);
        const QStringList keys = ini.childKeys();
        for (const QString& k : keys) {
            if (k.compare(key, Qt::CaseInsensitive) != 0) continue;
            const QVariant v = ini.value(k);
            ini.endGroup();
            // An unquoted value with commas reads as a list: take the text as written.
            if (v.typeId() == QMetaType::QStringList)
                value = rawIniValue(ini.fileName(), section, key);
            else
                value = v.toString();
            return true;
        }
        ini.endGroup();
    }
    return false;
}

// Reads section/"Path" and sets the pair when the file names a folder there.
// A missing section or key, or an empty value, leaves the pair as it is.
bool applyIniFolder(QSettings& ini, const QString& section, QString& path, QString& dir)
{
    QString value;
    if (!readIniString(ini, section, QStringLiteral("Path"), value)) return false;
    if (value.trimmed().isEmpty()) return false;  // an empty entry would name the root folder
    path = IncludeTrailingPathDelimiter(value);
    dir = ExcludeTrailingPathDelimiter(value);
    return true;
}

}  // namespace

QString LanguageFolder()
{
    return LangCode.left(2);
}

QString IncludeTrailingPathDelimiter(const QString& s)
{
    if (s.endsWith(PathDelim)) return s;
    return s + PathDelim;
}

QString ExcludeTrailingPathDelimiter(const QString& s)
{
    if (s.endsWith(PathDelim)) return s.left(s.size() - 1);
    return s;
}

QString ChangeFileExt(const QString& fileName, const QString& ext)
{
    const qsizetype slash = fileName.lastIndexOf(PathDelim);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) return fileName.left(dot) + ext;
    return fileName + ext;
}

QString ShellFolderOrNotAvailable(const QString& value)
{
    if (value.trimmed().isEmpty()) return QStringLiteral("n/a");
    return value;
}

QString ReadShellFolder(const QString& valueName)
{
    QString value;
    if (valueName.compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0) {
        value = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A home without the documents folder keeps the calculations in
        // itself rather than in a folder made up for them.
        if (value.trimmed().isEmpty() || !QFileInfo(value).isDir()) value = QDir::homePath();
    }
    return ShellFolderOrNotAvailable(value);
}

QString GetSpecialFolder(int csidl)
{
    if (csidl == CSIDL_COMMON_DOCUMENTS)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QString();
}

void ComputeFolders(const QString& exeFile, const QString& personalFolder,
                    const QString& commonDocumentsFolder)
{
    const QFileInfo exe(exeFile);
    AppPath = IncludeTrailingPathDelimiter(exe.absolutePath());
    AppDir = ExcludeTrailingPathDelimiter(AppPath);
    ModulePath = AppPath;
    CalcDataDir = IncludeTrailingPathDelimiter(personalFolder) + kFolderName;
    CalcDataPath = CalcDataDir + PathDelim;
    HelpPath = AppPath + QStringLiteral("help") + PathDelim;
    TemplatesDir = IncludeTrailingPathDelimiter(commonDocumentsFolder) + kFolderName;
    TemplatesPath = TemplatesDir + PathDelim;
    IniFileName = ChangeFileExt(exe.absoluteFilePath(), QStringLiteral(".ini"));

    gTemplatesFromSettings = false;
    if (QFileInfo(IniFileName).isFile()) {
        QSettings ini(IniFileName, QSettings::IniFormat);
        gTemplatesFromSettings = applyIniFolder(ini, QStringLiteral("Templates"), TemplatesPath, TemplatesDir);
        applyIniFolder(ini, QStringLiteral("Data"), CalcDataPath, CalcDataDir);
    }
}

void InitFolders()
{
    ComputeFolders(QCoreApplication::applicationFilePath(), ReadShellFolder(QStringLiteral("PERSONAL")),
                   GetSpecialFolder(CSIDL_COMMON_DOCUMENTS));
}

bool TemplatesFolderFromSettings()
{
    return gTemplatesFromSettings;
}

bool CreateCalcDataFolder()
{
    if (CalcDataDir.isEmpty() || QDir::isRelativePath(CalcDataDir)) return true;
    if (QFileInfo(CalcDataDir).isDir()) return true;
    return QDir().mkpath(CalcDataDir);
}

bool SeedTemplates(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target)) return true;
    const QDir src(source);
    if (source.isEmpty() || !src.exists()) return false;
    if (!QDir().mkpath(target)) return false;
    bool ok = true;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(target).filePath(src.relativeFilePath(from));
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(to) && ok;
        } else {
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (!QFile::exists(to)) {
                ok = QFile::copy(from, to) && ok;
                // Installed files may be read-only: the copies belong to the user.
                QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
            }
        }
    }
    return ok;
}

}  // namespace velmora
