// TMainForm: templates, the result and message pages, the export and print
// results, link commands and links, the edit, copy, help and settings actions.

#include "report/report.h"
#include "shell/about_box.h"
#include "shell/update_check.h"
#include "shell/folders.h"
#include "shell/help_window.h"
#include "shell/frame_viewer.h"
#include "shell/main_dialog.h"
#include "shell/main_form.h"
#include "shell/path_dialog.h"
#include "shell/startup.h"
#include "shell/user_dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUrl>

#include <memory>

namespace velmora {

namespace {

// The address HomepageExecute opens.
const QString kHomepageUrl = QStringLiteral("https://www.ostrel.de/velmora3/");

// Turns a path into the local 8-bit file-name encoding that the report engine's std::string
// interface takes.
std::string fileBytes(const QString& file)
{
    return QFile::encodeName(file).toStdString();
}

QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

QString describe(const TReportError& e)
{
    QString where;
    if (!e.File().empty()) where = QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(e.File())));
    if (e.Line() > 0)
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QCoreApplication::translate("velmora::TMainForm", "Zeile %1").arg(e.Line());
    const QString msg = QString::fromStdString(e.Message());
    return where.isEmpty() ? msg : where + QStringLiteral(": ") + msg;
}

}  // namespace

// One semicolon-joined key string per message group, passed whole to the module as one check
// request. The list runs parallel to MessageGroupHeadings by index, so both must keep the same
// count and order.
QStringList TMainForm::MessageGroupKeys()
{
    return {QStringLiteral("RZ;VE"), QStringLiteral("ZB;T1;T2"), QStringLiteral("AB;TTS;SF;NV;PV;PH;OV"),
            QStringLiteral("TE;ANB;HNB;QSR")};
}

QStringList TMainForm::MessageGroupHeadings()
{
    return {tr("Reinigungsziele und Verfahrensspezifikation"), tr("Belastungsdaten"), tr("Belebungsbecken"),
            tr("Nachklärung")};
}

// --- templates ----------------------------------------------------------------------------

void TMainForm::ShowTemplateError(const QString& what, const QString& detail)
{
    ShowError(what + QStringLiteral("\n\n") + detail);
}

// Reads VarNames.tra from the template's own folder, so each template load reinitialises the
// builder with that folder's variable names. *error must not be null.
bool TMainForm::InitReportBuilder(const QString& templateFile, QString* error)
{
    try {
        ReportBuilder->Init(fileBytes(QFileInfo(templateFile).absolutePath() + QStringLiteral("/VarNames.tra")));
    } catch (const TReportError& e) {
        *error = describe(e);
        return false;
    }
    return true;
}

// *error must not be null; a TReportError becomes its text and the call returns false.
bool TMainForm::LoadTemplateText(const QString& fileName, std::string& text, QString* error)
{
    try {
        text = TReport::ReadTemplateFile(fileBytes(fileName));
    } catch (const TReportError& e) {
        *error = describe(e);
        return false;
    }
    return true;
}

void TMainForm::SelectTemplateInCombo(QComboBox* combo, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // A template from the template folder is listed by its file name alone, so that form is looked
    // for first.
    int i = combo->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A template from another folder was added with its folder once; picking
    // it again selects that entry instead of adding it a second time.
    if (i < 0) i = combo->findText(fileName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0) {
        combo->addItem(fileName);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

bool TMainForm::LoadScreenTemplate(const QString& fileName)
{
    const QString what = tr("Die Bildschirmvorlage \"%1\" kann nicht geladen werden.").arg(native(fileName));
    QString error;
    if (!ScreenViewer->LoadFromFile(fileName, &error)) {
        ShowTemplateError(what, error);
        return false;
    }
    const QString main = ScreenViewer->FrameFile(QStringLiteral("Main"));
    // In a frameset, the file of the frame "Main" is the template the report builder runs;
    // otherwise it is the file itself. The combo still shows the file the user chose.
    FScreenTemplate = main.isEmpty() ? fileName : main;
    // Short-circuits, so the text is not read when the builder could not be initialised, and error
    // holds the first failure.
    if (!InitReportBuilder(FScreenTemplate, &error) || !LoadTemplateText(FScreenTemplate, SScreen, &error)) {
        ShowTemplateError(what, error);
        return false;
    }
    SelectTemplateInCombo(cbxScreenTpl, fileName);
    return true;
}

bool TMainForm::LoadPrintTemplate(const QString& fileName)
{
    const QString what = tr("Die Druckvorlage \"%1\" kann nicht geladen werden.").arg(native(fileName));
    QString error;
    std::string text;
    // On failure FReportTemplate and SReport are not touched, so the previously loaded print
    // template stays in use.
    if (!InitReportBuilder(fileName, &error) || !LoadTemplateText(fileName, text, &error)) {
        ShowTemplateError(what, error);
        return false;
    }
    FReportTemplate = fileName;
    SReport = std::move(text);
    // The report viewer's root folder becomes the template's folder.
    ReportViewer->SetRootFolder(QFileInfo(fileName).absolutePath());
    SelectTemplateInCombo(cbxPrintTpl, fileName);
    return true;
}

bool TMainForm::LoadExportTemplate(const QString& fileName)
{
    const QString what = tr("Die Exportvorlage \"%1\" kann nicht geladen werden.").arg(native(fileName));
    QString error;
    std::string text;
    if (!InitReportBuilder(fileName, &error) || !LoadTemplateText(fileName, text, &error)) {
        ShowTemplateError(what, error);
        return false;
    }
    FExportTemplate = fileName;
    SExport = std::move(text);
    const QString ext = QFileInfo(fileName).suffix();
    // The export file's extension follows the template, except that qxt maps to htm: "bericht.xml"
    // gives "xml", and "liste.qxt" gives "htm".
    ExpFileExt = ext == QLatin1String("qxt") ? QStringLiteral("htm") : ext;
    return true;
}

void TMainForm::cbxScreenTplChange()
{
    const QString text = cbxScreenTpl->currentText();
    // An empty text also arrives while the combo is being cleared or filled, and it is ignored.
    if (text.isEmpty()) return;
    // An entry added with its folder names its file itself.
    // The page area's own visibility: the window itself may still be hidden.
    if (LoadScreenTemplate(QDir(ModTplPath).filePath(text)) && !pcResult->isHidden()) RefreshView();
}

void TMainForm::cbxPrintTplChange()
{
    const QString text = cbxPrintTpl->currentText();
    if (text.isEmpty()) return;
    // No refresh: a print template only affects printing, not the page shown.
    LoadPrintTemplate(QDir(ModTplPath).filePath(text));
}

void TMainForm::FileSetScreenTemplateExecute()
{
    TFileDialogOptions opts;
    opts.Title = tr("Bildschirmvorlage wählen");
    opts.InitialDir = TemplatesDir;
    opts.Filter = FileFilter(tr("Bildschirmvorlagen") + QStringLiteral(" (*.qst)|*.qst|") + tr("HTML-Dateien") +
                             QStringLiteral(" (*.ht*)|*.htm; *.html|") + tr("Alle Dateien") +
                             QStringLiteral(" (*.*)|*.*"));
    const QString file = Dialogs().OpenFileName(this, opts);
    if (file.isEmpty()) return;
    // The page is rebuilt only when the page area is showing.
    if (LoadScreenTemplate(file) && !pcResult->isHidden()) RefreshView();
}

void TMainForm::FileSetPrinterTemplateExecute()
{
    TFileDialogOptions opts;
    opts.Title = tr("Druckvorlage wählen");
    opts.InitialDir = TemplatesDir;
    opts.Filter = FileFilter(tr("Druckvorlagen") + QStringLiteral(" (*.qpt)|*.qpt|") + tr("HTML-Dateien") +
                             QStringLiteral(" (*.ht*)|*.htm; *.html|") + tr("Alle Dateien") +
                             QStringLiteral(" (*.*)|*.*"));
    const QString file = Dialogs().OpenFileName(this, opts);
    if (!file.isEmpty()) LoadPrintTemplate(file);
}

void TMainForm::FileSetExportTemplateExecute()
{
    TFileDialogOptions opts;
    opts.Title = tr("Exportvorlage wählen");
    opts.InitialDir = TemplatesDir;
    opts.Filter = FileFilter(tr("Exportvorlagen") + QStringLiteral(" (*.qxt)|*.qxt|") + tr("HTML-Dateien") +
                             QStringLiteral(" (*.ht*)|*.htm; *.html|") + tr("XML-Dateien") +
                             QStringLiteral(" (*.xml*)|*.xml|") + tr("Alle Dateien") + QStringLiteral(" (*.*)|*.*"));
    const QString file = Dialogs().OpenFileName(this, opts);
    if (!file.isEmpty()) LoadExportTemplate(file);
}

// --- pages ------------------------------------------------------------------------------------

void TMainForm::RefreshView()
{
    // Only the message page and the result page are rebuilt; any other page is just made visible.
    QWidget* page = pcResult->currentWidget();
    if (page == tsMessage) {
        MsgAllLines.clear();
        const QStringList keys = MessageGroupKeys();
        const QStringList headings = MessageGroupHeadings();
        for (int i = 0; i < keys.size(); ++i) {
            // MsgBuffer carries the group's key into Execute and its message lines back out. A
            // group for which Execute returns false, or when there is no module dialog, adds
            // nothing, not even its heading.
            MsgBuffer = QStringList{keys.at(i)};
            if (!MainDlg || !MainDlg->Execute(mcCheckTopics, TModuleParam(&MsgBuffer), 0, 0))
                continue;
            MsgAllLines << QStringLiteral("<font face=\"Arial\" size=\"14\"><b>") + headings.at(i) +
                               QStringLiteral(":</font><br>");
            MsgAllLines << MsgBuffer.join(QLatin1Char('\n'));
            // The rule is left out after the last group by index only, so it does not depend on
            // whether the later groups produced lines.
            if (i < keys.size() - 1) MsgAllLines << QStringLiteral("<hr><br>");
        }
        // The label's HTML knows font sizes 1 to 7 only: the heading size is
        // shown as the point size it stands for.
        QString shown = MsgAllLines.join(QLatin1Char('\n'));
        shown.replace(QStringLiteral("<font face=\"Arial\" size=\"14\">"),
                      QStringLiteral("<font face=\"Arial\" style=\"font-size:14pt\">"));
        // The message colours as darker shades of themselves: on the page's
        // light grey they read as well as the result page does (contrast of
        // at least 5:1 for every colour).
        static const struct {
            const char* given;
            const char* shown;
        } readable[] = {{"#808080", "#555555"}, {"#FF0000", "#C00000"}, {"#008000", "#006000"}, {"#0000FF", "#0000D0"}};
        for (const auto& c : readable)
            shown.replace(QLatin1String(c.given), QLatin1String(c.shown), Qt::CaseInsensitive);
        MsgAll->setText(shown);
    } else if (page == tsResultHTM) {
        // SetIndexFromText keeps Idx within 0 to 3, so the cast loses nothing.
        ReportBuilder->SetDefaultIndex(static_cast<std::uint8_t>(Idx));
        SResult.clear();
        QString error;
        try {
            // An error does not stop the display: whatever SResult holds is still loaded, and the
            // error is shown afterwards.
            ReportBuilder->Execute(SScreen, SResult, fileBytes(FScreenTemplate));
        } catch (const TReportError& e) {
            error = describe(e);
        }
        // The result goes into the frame "Main"; a page without that frame falls back to the
        // active viewer.
        THtmlViewer* viewer = ScreenViewer->FrameViewer(QStringLiteral("Main"));
        if (!viewer) viewer = ScreenViewer->ActiveViewer();
        if (viewer) viewer->LoadHtml(QString::fromUtf8(SResult.data(), static_cast<qsizetype>(SResult.size())));
        pcResult->setVisible(true);
        if (!error.isEmpty())
            ShowTemplateError(tr("Die Bildschirmvorlage konnte nicht vollständig ausgewertet werden."), error);
    }
    pcResult->setVisible(true);
}

// Called after FILENEW or FILEOPEN hid the page area, to decide which page to show again.
// shownBefore is null when the area was already hidden before the command.
void TMainForm::RestorePages(QWidget* shownBefore)
{
    ShowOpenFileInStatusBar();
    // A page was built (the calculation opened or confirmed): it stays.
    if (!pcResult->isHidden()) return;
    // For example, the message page was up with a calculation open and the open dialog was
    // cancelled: the message page is shown and rebuilt.
    if (FileFlag && shownBefore && shownBefore != tsIntro) {
        // The calculation that is still open, on the page it was shown on.
        pcResult->setCurrentWidget(shownBefore);
        RefreshView();
    } else if (shownBefore == tsIntro || !FileFlag) {
        // Nothing open (or the intro page was up): the intro page again.
        if (!ShowIntroPage() && FileFlag) ViewResultExecute();
    } else {
        // A calculation is open but no page was shown before, so the result page is shown.
        ViewResultExecute();
    }
}

void TMainForm::ShowOpenFileInStatusBar()
{
    if (FFileId.isEmpty()) StatusBar->clearMessage();
    else StatusBar->showMessage(native(FFileId));
}

void TMainForm::ViewResultExecute()
{
    pcResult->setCurrentWidget(tsResultHTM);
    RefreshView();
}

void TMainForm::ViewMessagesExecute()
{
    pcResult->setCurrentWidget(tsMessage);
    RefreshView();
}

QString TMainForm::RunTemplate(const std::string& text, const QString& file, bool* ok)
{
    // SResult starts empty for each run; on a TReportError, ok becomes false and the described
    // error is returned. ok must not be null.
    SResult.clear();
    *ok = true;
    try {
        ReportBuilder->Execute(text, SResult, fileBytes(file));
    } catch (const TReportError& e) {
        *ok = false;
        return describe(e);
    }
    return QString();
}

bool TMainForm::BuildExportResult(QString* error)
{
    if (FExportTemplate.isEmpty()) {
        // Without a template SResult is emptied, so no output of an earlier run is taken for this
        // one.
        SResult.clear();
        if (error) *error = tr("Es ist keine Exportvorlage geladen.");
        return false;
    }
    bool ok = false;
    const QString message = RunTemplate(SExport, FExportTemplate, &ok);
    if (!ok && error) *error = message;
    return ok;
}

bool TMainForm::BuildPrintResult(QString* error)
{
    if (FReportTemplate.isEmpty()) {
        SResult.clear();
        if (error) *error = tr("Es ist keine Druckvorlage geladen.");
        return false;
    }
    bool ok = false;
    const QString message = RunTemplate(SReport, FReportTemplate, &ok);
    if (!ok && error) *error = message;
    return ok;
}

// --- edit actions ------------------------------------------------------------------------------

bool TMainForm::EditData(quint8 aMode, int aPage, const QString& aFocus)
{
    // The page is rebuilt only when the module reports that the command succeeded.
    const bool ok = SendCommand(mcEdit, aFocus, aMode, aPage);
    if (ok) RefreshView();
    return ok;
}

void TMainForm::EditMainExecute()
{
    // With no calculation open, the edit action starts a new one instead.
    if (!FileFlag) NewCalculation();
    else cmdEditDlgExecute();
}

void TMainForm::cmdEditDlgExecute()
{
    EditData(1, 1, QString());
}

void TMainForm::EditParamExecute()
{
    SendCommand(mcEditParams);
}

void TMainForm::EditBeluefterExecute()
{
    SendCommand(mcEditBeluefter);
}

void TMainForm::EditVerdichterExecute()
{
    SendCommand(mcEditVerdichter);
}

void TMainForm::EditCopyExecute()
{
    // A page without frames has one viewer; in a frameset the viewer that has
    // the focus, else the one with a selection, else the frame "Main".
    THtmlViewer* viewer = nullptr;
    if (!ScreenViewer->IsFrameSet()) {
        viewer = ScreenViewer->ActiveViewer();
    } else {
        const QList<THtmlViewer*> viewers = ScreenViewer->Viewers();
        for (THtmlViewer* v : viewers)
            if (!viewer && v->hasFocus()) viewer = v;
        THtmlViewer* active = ScreenViewer->ActiveViewer();
        if (!viewer && active && active->textCursor().hasSelection()) viewer = active;
        for (THtmlViewer* v : viewers)
            if (!viewer && v->textCursor().hasSelection()) viewer = v;
        if (!viewer) viewer = ScreenViewer->FrameViewer(QStringLiteral("Main"));
    }
    if (viewer) viewer->copy();
}

void TMainForm::ScreenViewerRightClick()
{
    EditCopyExecute();
}

// --- links ---------------------------------------------------------------------------------------

int TMainForm::SetModeFromText(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Text that is not a number sets mode 0.
    MainMode = ok ? n : 0;
    return MainMode;
}

void TMainForm::SetIndexFromText(const QString& text)
{
    int i = Idx;
    if (text == QLatin1String("+")) {
        ++i;
    } else if (text == QLatin1String("-")) {
        --i;
    } else {
        bool ok = false;
        const int n = text.toInt(&ok);
        // Only the low byte counts, read as a signed byte: "258" gives 2, while "255" gives -1,
        // which the clamp below turns into 0.
        if (ok) i = static_cast<qint8>(static_cast<quint8>(n & 0xFF));
    }
    // At the ends "+" and "-" change nothing: at index 3, "+" stays 3, and no recalculation is
    // sent.
    i = qBound(0, i, 3);
    if (i != Idx) {
        // The calculation is sent before Idx changes; the page is then rebuilt for the new index.
        SendCommand(mcCalculate);
        Idx = static_cast<qint8>(i);
        RefreshView();
    }
}

bool TMainForm::ExecuteCommand(const QString& line)
{
    // Splits at the first blank: "EDITDLG 3" gives cmd "EDITDLG" and arg "3"; without a blank the
    // whole line is the command.
    const qsizetype p = line.indexOf(QLatin1Char(' '));
    QString cmd, arg;
    if (p >= 0) {
        cmd = line.left(p + 1).trimmed();
        arg = line.mid(p).trimmed();
    } else {
        cmd = line.trimmed();
    }
    int index = -1;
    // Compared case-insensitively, and the last match wins. An unknown command returns false, so
    // HandleLink can go on to treat the link as an address or a file.
    for (int i = 0; i < CommandList.size(); ++i)
        if (CommandList.at(i).compare(cmd, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) return false;

    const QString command = CommandList.at(index);
    if (command == QLatin1String("FILENEW")) {
        // The page area is hidden so that RestorePages can tell whether the command built a page,
        // which makes the area visible again.
        QWidget* before = pcResult->isHidden() ? nullptr : pcResult->currentWidget();
        pcResult->setVisible(false);
        pcResult->setCurrentWidget(tsResultHTM);
        if (!arg.isEmpty()) SetModeFromText(arg);
        NewCalculation();
        RestorePages(before);
    } else if (command == QLatin1String("FILEOPEN")) {
        QWidget* before = pcResult->isHidden() ? nullptr : pcResult->currentWidget();
        pcResult->setVisible(false);
        pcResult->setCurrentWidget(tsResultHTM);
        if (arg.isEmpty()) FileOpenExecute();
        else if (ModuleReady() && QuerySaveChanges()) OpenDataFile(arg);
        RestorePages(before);
    } else if (command == QLatin1String("FILEIMPORT")) {
        ImportData(arg);
        RefreshView();
    } else if (command == QLatin1String("FILESAVE")) {
        // The link still counts as handled when the module is not ready; nothing is done.
        if (!ModuleReady()) return true;
        if (arg.isEmpty()) {
            // No file named: the save action (current file, else save as).
            SaveCalculation();
        } else {
            // A calculation is always saved under a name it can be opened by
            // again, and never over a file of another kind.
            const QString file = QFileInfo(CalculationFileName(arg)).absoluteFilePath();
            QString message;
            if (QFileInfo::exists(file) && !CheckDataFile(file, &message))
                ShowError(tr("Die Berechnung wird nicht in \"%1\" gespeichert: die Datei ist keine Velmora-Datei.")
                              .arg(native(file)));
            else
                SaveTo(file);
        }
    } else if (command == QLatin1String("FILEPRINT")) {
        if (!ModuleReady()) return true;
        QString error;
        if (!BuildPrintResult(&error)) {
            ShowError(tr("Fehler beim Drucken") + QStringLiteral("\n\n") + error);
            return true;
        }
        ReportViewer->LoadHtml(QString::fromUtf8(SResult.data(), static_cast<qsizetype>(SResult.size())));
        // Checked before building a QPrinter, so a missing printer gives a message instead of a
        // print attempt.
        if (QPrinterInfo::defaultPrinter().isNull()) {
            ShowError(tr("Fehler beim Drucken") + QStringLiteral("\n\n") + tr("Es ist kein Drucker eingerichtet."));
            return true;
        }
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        // Pages 1 to 99999 stand for all pages of the report.
        PrintReport(printer, 1, 99999);
    } else if (command == QLatin1String("EDITDLG")) {
        bool ok = false;
        const int page = arg.toInt(&ok);
        if (!ok) {
            ShowError(tr("Der Link \"%1\" nennt keine Seite des Eingabedialogs.").arg(line));
            return true;
        }
        EditData(1, page, QString());
    } else if (command == QLatin1String("SETMODE")) {
        if (!arg.isEmpty()) SetModeFromText(arg);
    } else if (command == QLatin1String("SETINDEX")) {
        if (!arg.isEmpty()) SetIndexFromText(arg);
    }
    // PRINTTEMPLATE, CALCULATE, FILEEXEC: nothing.
    return true;
}

bool TMainForm::OpenDocumentLink(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        ShowError(tr("Die verknüpfte Datei \"%1\" ist nicht vorhanden.").arg(native(path)));
        return false;
    }
    static const QStringList programs = {
        QStringLiteral("desktop"), QStringLiteral("sh"),  QStringLiteral("bash"), QStringLiteral("exe"),
        QStringLiteral("bat"),     QStringLiteral("cmd"), QStringLiteral("com"),  QStringLiteral("jar"),
        QStringLiteral("py"),      QStringLiteral("pl"),  QStringLiteral("run"),  QStringLiteral("appimage"),
        QStringLiteral("msi"),     QStringLiteral("vbs"), QStringLiteral("ps1"),  QStringLiteral("bin")};
    // Folders, executable files and the listed program suffixes are all refused; the suffix is
    // compared in lower case.
    if (!info.isFile() || info.isExecutable() || programs.contains(info.suffix().toLower())) {
        ShowError(tr("Die Verknüpfung \"%1\" wird nicht geöffnet: aus Seiten werden keine Programme gestartet.")
                      .arg(native(path)));
        return false;
    }
    // The canonical path is opened, with links resolved.
    return Dialogs().OpenUrl(QUrl::fromLocalFile(info.canonicalFilePath()));
}

void TMainForm::HandleLink(const QString& url, bool& handled)
{
    handled = false;
    // The command is the text after the last backslash or colon: "x:\\SETINDEX +" gives "SETINDEX
    // +". With neither, cut is -1 and the whole URL is used.
    const qsizetype cut = qMax(url.lastIndexOf(QLatin1Char('\\')), url.lastIndexOf(QLatin1Char(':')));
    const QString name = url.mid(cut + 1);
    for (const QString& command : std::as_const(CommandList)) {
        // A command name found anywhere in the text triggers a try. If ExecuteCommand does not
        // recognise the text's first word, the link falls through to the address and file handling
        // below.
        if (!name.contains(command, Qt::CaseInsensitive)) continue;
        handled = ExecuteCommand(name);
        if (handled) return;
    }

    auto find = [&url](const char* text) { return url.indexOf(QLatin1String(text), 0, Qt::CaseInsensitive); };
    if (find("MAILTO:") >= 0 || find("HTTP://") >= 0 || find("HTTPS://") >= 0) {
        // The address as written: paths of web addresses are case-sensitive.
        qsizetype start = -1;
        for (const char* scheme : {"MAILTO:", "HTTP://", "HTTPS://"}) {
            const qsizetype s = find(scheme);
            // The earliest scheme found wins, and any text before it is cut off.
            if (s >= 0 && (start < 0 || s < start)) start = s;
        }
        Dialogs().OpenUrl(QUrl(url.mid(start).trimmed()));
        handled = true;
        return;
    }

    const qsizetype p = find("FILE://");
    if (p >= 0) {
        // A document below the program folder.
        const QString path = QUrl::fromPercentEncoding(url.mid(p + 6).left(255).toUtf8());
        const QString target = QDir::cleanPath(AppDir + QLatin1Char('/') + path);
        const QString root = QDir::cleanPath(QFileInfo(AppDir).canonicalFilePath());
        const QString canonical = QFileInfo(target).canonicalFilePath();
        // The target must lie under AppDir after cleanPath has removed "..". If it exists, its
        // canonical path must also lie under the canonical AppDir. A missing target passes the
        // first test alone, and OpenDocumentLink then reports that it does not exist.
        const bool inside = target.startsWith(QDir::cleanPath(AppDir) + QLatin1Char('/')) &&
                            (canonical.isEmpty() || canonical.startsWith(root + QLatin1Char('/')));
        if (!inside)
            ShowError(tr("Die Verknüpfung \"%1\" führt aus dem Programmverzeichnis hinaus und wird nicht geöffnet.")
                          .arg(url));
        else
            OpenDocumentLink(target);
        handled = true;
        return;
    }

    // Anything else may only name an existing document; programs are never started.
    const qsizetype blank = url.indexOf(QLatin1Char(' '));
    // The text up to the first blank is the path: "docs/a.pdf extra" opens "docs/a.pdf".
    const QString first = blank >= 0 ? url.left(blank) : url;
    if (!first.trimmed().isEmpty()) OpenDocumentLink(first.trimmed());
    handled = true;
}

void TMainForm::ScreenViewerHotSpotTargetClick(const QString& href)
{
    // A link command may name a place of the rebuilt page after "#"
    // ("SETINDEX +#detail"): the command runs, then the page shows that place.
    static const QRegularExpression withAnchor(QStringLiteral("^(.*\\S)#([A-Za-z][A-Za-z0-9_.-]*)$"));
    // Capture 1 is everything before the "#" and capture 2 is an anchor that begins with a letter.
    // The link is split only when capture 1 contains a command, so an ordinary address with a
    // fragment is passed on whole.
    const QRegularExpressionMatch m = withAnchor.match(href);
    QString link = href;
    QString anchor;
    if (m.hasMatch()) {
        const QString command = m.captured(1);
        for (const QString& c : std::as_const(CommandList))
            if (command.contains(c, Qt::CaseInsensitive)) {
                link = command;
                anchor = m.captured(2);
                break;
            }
    }
    bool handled = false;
    HandleLink(link, handled);
    // The anchor is scrolled to after the command has rebuilt the page, in "Main" or else the
    // active viewer.
    if (anchor.isEmpty()) return;
    THtmlViewer* viewer = ScreenViewer->FrameViewer(QStringLiteral("Main"));
    if (!viewer) viewer = ScreenViewer->ActiveViewer();
    if (viewer) viewer->scrollToAnchor(anchor);
}

void TMainForm::IntroViewerHotSpotClick(const QString& href)
{
    bool handled = false;
    HandleLink(href, handled);
}

void TMainForm::ScreenViewerHotSpotTargetCovered(const QString& href)
{
    // Only targets containing a colon are shown; any other hover clears the status bar.
    if (href.contains(QLatin1Char(':'))) StatusBar->showMessage(href);
    else StatusBar->clearMessage();
}

// --- settings actions -----------------------------------------------------------------------------

void TMainForm::SetStartDlgExecute()
{
    ShowStartDlg = SetStartDlg->isChecked();
    ScheduleIdleUpdate();
}

void TMainForm::SetPathsExecute()
{
    std::unique_ptr<TDlgPath> own;
    // The form's own path dialog is used when DlgPath holds one; otherwise a temporary one is
    // created and deleted on return.
    TDlgPath* dlg = DlgPath.data();
    if (!dlg) {
        own = std::make_unique<TDlgPath>(this);
        dlg = own.get();
    }
    if (Dialogs().ExecDialog(dlg) != QDialog::Accepted) return;
    const QString data = dlg->edDataPath->text();
    const QString templ = dlg->edTemplPath->text();
    // Each folder is kept in two forms: without a trailing delimiter, and with one.
    CalcDataDir = ExcludeTrailingPathDelimiter(data);
    CalcDataPath = IncludeTrailingPathDelimiter(data);
    TemplatesDir = ExcludeTrailingPathDelimiter(templ);
    TemplatesPath = IncludeTrailingPathDelimiter(templ);
    // The settings file beside the program is updated, never created.
    if (QFileInfo(IniFileName).isFile()) {
        QSettings ini(IniFileName, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Templates/Path"), TemplatesPath);
        ini.setValue(QStringLiteral("Data/Path"), CalcDataPath);
        ini.sync();
    }
}

// --- help -------------------------------------------------------------------------------------------

void TMainForm::HelpContents1Execute()
{
    ShowHelpContents();
}

void TMainForm::HelpOnHelpExecute()
{
    ShowHelpOnHelp();
}

void TMainForm::HelpAbout1Execute()
{
    TAboutBox box(this, Dialogs(), TUpdateCheck::SettingsAddress());
    box.Version->setText(VersionText());
    Dialogs().ExecDialog(&box);
}

void TMainForm::HomepageExecute()
{
    Dialogs().OpenUrl(QUrl(kHomepageUrl));
}

void TMainForm::cbxModulesChange(int index)
{
    // The combo index is used directly as the main mode.
    SetMainMode(index);
}

}  // namespace velmora
