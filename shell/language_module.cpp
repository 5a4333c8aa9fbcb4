/*
 * Loads and swaps two application-wide translators: the program's language module, read whole from
 * one named file, and Qt's own base texts for the same language. Each loader builds and installs
 * the new translator first, then removes and frees the one it held before, so a failed load keeps
 * the earlier one working. The unload functions remove a translator from the application before
 * destroying it.
 */
#include "shell/language_module.h"

#include "shell/folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace velmora {

namespace {

// The translator keeps a pointer into the loaded bytes: both live together.
struct LoadedModule {
    // Declared before the translator, so it is destroyed after it and outlives every read the
    // translator makes.
    QByteArray bytes;
    QTranslator translator;
};
std::unique_ptr<LoadedModule> gModule;
std::unique_ptr<QTranslator> gQtTexts;

}  // namespace

QString LanguageModuleFileName(const QString& exeFile, const QString& langCode)
{
    return ChangeFileExt(exeFile, QLatin1Char('.') + langCode);
}

bool LoadLanguageModule(const QString& fileName, const QString& expectedVersion, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    const QString loadError = QStringLiteral("Error loading resource file \"%1\"").arg(fileName);

    // Read exactly this file: the translator's own search would also try
    // shortened names such as the executable itself.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return fail(loadError);
    auto module = std::make_unique<LoadedModule>();
    module->bytes = file.readAll();
    // An empty file counts as a failed load, like one that cannot be opened.
    if (module->bytes.isEmpty()) return fail(loadError);
    if (!module->translator.load(reinterpret_cast<const uchar*>(module->bytes.constData()),
                                 static_cast<int>(module->bytes.size())))
        return fail(loadError);

    // A module without this key gives an empty text, which never matches a non-empty expected
    // version and is reported as "?".
    const QString version = module->translator.translate(kLanguageModuleContext, kLanguageModuleVersionKey);
    if (version != expectedVersion)
        return fail(QStringLiteral("The resource file \"%1\" belongs to another version of the program "
                                   "(module version \"%2\", program version \"%3\")")
                        .arg(fileName, version.isEmpty() ? QStringLiteral("?") : version, expectedVersion));

    if (!QCoreApplication::installTranslator(&module->translator)) return fail(loadError);
    // Only after the new translator is installed; on any earlier failure the old module stays.
    UnloadLanguageModule();
    gModule = std::move(module);
    return true;
}

void UnloadLanguageModule()
{
    if (!gModule) return;
    QCoreApplication::removeTranslator(&gModule->translator);
    gModule.reset();
}

bool LoadQtTranslations(const QString& langCode, const QString& folder)
{
    // The language of the code's first two letters ("DEU" -> "de").
    const QLocale language(langCode.left(2).toLower());
    // An empty folder means Qt's own installed translations directory.
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>();
    // Looks for a file such as "qtbase_de.qm" in that folder.
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), where)) return false;
    if (!QCoreApplication::installTranslator(translator.get())) return false;
    UnloadQtTranslations();
    gQtTexts = std::move(translator);
    return true;
}

void UnloadQtTranslations()
{
    if (!gQtTexts) return;
    QCoreApplication::removeTranslator(gQtTexts.get());
    gQtTexts.reset();
}

}  // namespace velmora
