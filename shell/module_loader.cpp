// TMainForm: loading modules from module description files and module
// libraries, activating a module, and the module's template folder.

#include "core/text_util.h"
#include "report/report.h"
#include "shell/folders.h"
#include "shell/help_window.h"
#include "shell/frame_viewer.h"
#include "shell/main_dialog.h"
#include "shell/main_form.h"
#include "shell/module_registry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <stdexcept>

namespace velmora {

namespace {

// The file itself, or the one entry of its folder whose name differs only in
// case ("a131.mtx" for "A131.MTX"); the name as given when there is none.
QString findIgnoringCase(const QString& fileName)
{
    const QFileInfo fi(fileName);
    if (fi.exists()) return fileName;
    const QDir dir = fi.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(e);
    return fileName;
}

}  // namespace

const TModuleDescriptor* TMainForm::Module(int i) const
{
    return i >= 0 && i < Modules.size() ? Modules.at(i) : nullptr;
}

int TMainForm::LoadModule(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName().toUpper();
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = lastDot >= 0 ? name.mid(lastDot) : QString();
    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    const QString base = firstDot >= 0 ? name.left(firstDot) : name;

    auto add = [this](TModuleDescriptor* d) {
        cbxModules->addItem(d->Caption);
        Modules.append(d);
        ModuleCaptions.append(d->Caption);
        return static_cast<int>(Modules.size()) - 1;
    };

    if (ext == QLatin1String(".MTX")) {
        // Line 1 the caption, line 2 the version; a missing file leaves both empty.
        const QString file = findIgnoringCase(fileName);
        QString caption, version;
        if (QFileInfo::exists(file)) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(
                    tr("Die Moduldatei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(file)).toStdString());
            const QByteArray bytes = f.readAll();
            const QString text =
                QString::fromStdString(decodeTextFile(std::string_view(bytes.constData(), bytes.size())));
            QStringList lines = text.split(QLatin1Char('\n'));
            for (QString& l : lines)
                if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
            caption = lines.value(0);
            version = lines.value(1);
        }
        const TModuleFactory factory = BuiltInModule(base);
        if (!factory) return 0;  // no module class of that name is built in
        TMainDlg* dialog = factory(this);
        if (!dialog) return 0;
        auto* d = new TModuleDescriptor;
        d->Dialog = dialog;
        dialog->SetHomePath(AppPath);
        dialog->SetDataPath(CalcDataPath);
        dialog->SetTemplPath(IncludeTrailingPathDelimiter(TemplatesPath + SLng));
        d->Path = IncludeTrailingPathDelimiter(QFileInfo(file).absolutePath());
        d->ShortCut = base;
        d->Caption = caption;
        d->Version = version;
        return add(d);
    }

    if (ext == QLatin1String(".SO")) {
        auto* loader = new QPluginLoader(fileName);
        QObject* instance = loader->instance();
        auto* library = qobject_cast<TModuleLibrary*>(instance);
        if (!library) {
            delete loader;
            return 0;
        }
        TMainDlg* dialog = library->CreateModule();
        if (!dialog) {
            delete loader;
            return 0;
        }
        auto* d = new TModuleDescriptor;
        d->ShortCut = base;
        d->DLLHandle = loader;
        d->Path = IncludeTrailingPathDelimiter(info.absolutePath());
        d->Dialog = dialog;
        LibraryDialogs.append(dialog);
        dialog->SetHomePath(AppPath);
        dialog->SetDataPath(CalcDataPath);
        dialog->SetTemplPath(IncludeTrailingPathDelimiter(TemplatesPath + base));
        d->Caption = loader->metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Caption")).toString();
        return add(d);
    }

    return 0;
}

int TMainForm::SetMainMode(int aMode)
{
    // 1. The active module again: nothing to do.
    if (aMode == MainMode) return MainMode;
    // 2. Limited to the loaded modules.
    if (Modules.isEmpty()) {
        MainMode = -1;
        return MainMode;
    }
    MainMode = qMax(qMin(aMode, static_cast<int>(Modules.size()) - 1), 0);
    // 3.-4. The data of the module active until now go to its file or the scratch file.
    const QString file = FFileId.isEmpty() ? TemplatesPath + QStringLiteral("tmp.qde") : FFileId;
    if (MainDlg) {
        MainDlg->LastError.clear();
        if (!SendCommand(mcSaveData, file) && !MainDlg->LastError.isEmpty())
            ShowError(MainDlg->LastError);
    }
    // 5. The new module.
    DataSets.clear();
    ReportBuilder->ClearTables();
    const TModuleDescriptor* d = Modules.at(MainMode);
    ModulePath = d->Path;
    MainDlg = d->Dialog;
    if (!MainDlg) return MainMode;
    // 6. Its templates.
    SetModuleTemplatePath(MainDlg->TemplPath());
    // 7. Its views, in reverse order.
    for (TableReader* t : std::as_const(MainDlg->DataSets)) DataSets.prepend(t);
    // 8. Help file.
    HelpFile = HelpMapFileName();
    // 9. The report builder reads the module's views.
    std::vector<const TableReader*> tables;
    for (TableReader* t : std::as_const(DataSets)) tables.push_back(t);
    ReportBuilder->SetTables(std::move(tables));
    // 10.-11. Reset the data; read the current or scratch file when it exists.
    SendCommand(mcInitData, AppPath + QStringLiteral("Velmora3.qdv"));
    if (QFileInfo(file).isFile()) {
        MainDlg->LastError.clear();
        if (!SendCommand(mcReadData, file) && !MainDlg->LastError.isEmpty()) ShowError(MainDlg->LastError);
    }
    // 12.
    cbxModules->setCurrentIndex(MainMode);
    // 13. Reload the chosen templates: only now the builder maps the module's fields.
    cbxScreenTplChange();
    cbxPrintTplChange();
    return MainMode;
}

void TMainForm::SetModuleTemplatePath(const QString& path)
{
    ModTplPath = path;
    if (!QFileInfo::exists(path + QStringLiteral("Standard.qst"))) ModTplPath = AppPath;
    ModTplDir = ExcludeTrailingPathDelimiter(ModTplPath);
    ScreenViewer->SetRootFolder(ModTplDir);
    ReportViewer->SetRootFolder(ModTplDir);

    const QString qst = ModTplPath + QStringLiteral("Standard.qst");
    const QString qpt = ModTplPath + QStringLiteral("Standard.qpt");
    const QString qxt = ModTplPath + QStringLiteral("Standard.qxt");
    if (QFileInfo::exists(qst)) LoadScreenTemplate(qst);
    if (QFileInfo::exists(qpt)) LoadPrintTemplate(qpt);
    if (QFileInfo::exists(qxt)) LoadExportTemplate(qxt);

    FillTemplateCombo(cbxScreenTpl, QStringLiteral("*.qst"), QStringLiteral("Standard.qst"));
    FillTemplateCombo(cbxPrintTpl, QStringLiteral("*.qpt"), QStringLiteral("Standard.qpt"));
}

void TMainForm::FillTemplateCombo(QComboBox* combo, const QString& pattern, const QString& standard)
{
    combo->clear();
    const QStringList files =
        QDir(ModTplPath).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    combo->addItems(files);
    combo->setCurrentIndex(combo->findText(standard, Qt::MatchFixedString));
}

}  // namespace velmora
