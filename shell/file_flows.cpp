// TMainForm: the calculation file flows - the save question, new, open with
// the open check, recent files, save, save as, import, export and print.

#include "core/design_data.h"
#include "core/import_file.h"
#include "core/mem_table.h"
#include "core/safe_file.h"
#include "core/text_util.h"
#include "core/views.h"
#include "shell/folders.h"
#include "shell/frame_viewer.h"
#include "shell/locale_format.h"
#include "shell/main_dialog.h"
#include "shell/main_form.h"
#include "shell/page_printer.h"
#include "shell/preview_form.h"
#include "shell/print_status.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>

#include <utility>
#include <vector>

namespace velmora {

namespace {

QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

}  // namespace

// --- helpers --------------------------------------------------------------------------

bool TMainForm::SendCommand(TModuleCommand command, const QString& text, int mode, int page)
{
    if (!MainDlg) return false;
    return MainDlg->Execute(command, TModuleParam(text), mode, page);
}

void TMainForm::ShowError(const QString& text)
{
    Dialogs().Message(this, QMessageBox::Critical, ProductName(), text, QMessageBox::Ok);
}

void TMainForm::ShowInfo(const QString& text)
{
    Dialogs().Message(this, QMessageBox::Information, ProductName(), text, QMessageBox::Ok);
}

// --- save question -----------------------------------------------------------------------

bool TMainForm::QuerySaveChanges()
{
    if (!MainDlg || !MainDlg->DataChanges) return true;
    const QMessageBox::StandardButton answer =
        Dialogs().Message(this, QMessageBox::Warning, QString(), tr("Vorhandene Daten speichern ?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) return SaveCalculation();  // a cancelled or failed save keeps the data
    return answer == QMessageBox::No;
}

// --- new -------------------------------------------------------------------------------------

void TMainForm::NewCalculation()
{
    if (!ModuleReady()) return;
    if (!QuerySaveChanges()) return;
    SetFileId(QString());
    if (!SendCommand(mcInitData, ModTplPath + QStringLiteral("Velmora3.qdv"))) return;
    FileFlag = EditData(0, 1, QString());
    // Cancelled: the calculation shown until now is gone from the module
    // (it holds the defaults), so nothing of it may stay on screen or be
    // printed under its name.
    if (!FileFlag) ShowNoCalculation();
}

void TMainForm::ShowNoCalculation()
{
    FileFlag = false;
    SetFileId(QString());
    // The actions stay as they are: "Eingabedialog..." without an open
    // calculation starts a new one (see EditMainExecute).
    ScreenViewer->LoadHtml(QString());
    ReportViewer->LoadHtml(QString());
    MsgAllLines.clear();
    MsgAll->clear();
    SResult.clear();
    if (!ShowIntroPage()) pcResult->hide();
    ShowOpenFileInStatusBar();
}

void TMainForm::FileNewExecute()
{
    NewCalculation();
}

// --- open ------------------------------------------------------------------------------------

bool TMainForm::CheckDataFile(const QString& fileName, QString* message) const
{
    // The refusal says why, as the record reader does (too short, unknown
    // format byte), after the sentence the user knows.
    const QString wrong = tr("Die gewählte Datei ist keine Velmora-Datei");
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        *message = tr("Die Datei \"%1\" ist nicht vorhanden.").arg(native(fileName));
        return false;
    }
    if (info.suffix().compare(QLatin1String("qde"), Qt::CaseInsensitive) != 0) {
        *message = wrong + QStringLiteral(":\n\n") +
                   tr("Die Datei \"%1\" hat nicht die Endung \".qde\" der Berechnungsdateien.").arg(native(fileName));
        return false;
    }
    // Opened as the record reader opens it: the reason is the system's, in German words.
    std::string head;
    if (const IoResult readable = readFileBytes(QFile::encodeName(fileName).toStdString(), head, 1); !readable) {
        *message = QString::fromStdString(readable.message);
        return false;
    }
    TData record;
    if (const IoResult read = readRecordFile(QFile::encodeName(fileName).toStdString(), record); !read) {
        *message = wrong + QStringLiteral(":\n\n") + QString::fromStdString(read.message);
        return false;
    }
    return true;
}

bool TMainForm::OpenDataFile(const QString& fileName)
{
    if (!ModuleReady()) return false;
    QString message;
    if (!CheckDataFile(fileName, &message)) {
        ShowError(message);
        return false;
    }
    const QString file = QFileInfo(fileName).absoluteFilePath();
    // The extension selects the module: ".qde" is module 0.
    SetMainMode(QStringLiteral(".qde").indexOf(QStringLiteral(".qde")) / 4);
    if (!SendCommand(mcInitData, ModTplPath + QStringLiteral("Velmora3.qdv"))) return false;
    MainDlg->LastError.clear();
    if (!SendCommand(mcReadData, file)) {
        // The module was reset for the read and now holds the defaults, not
        // the calculation named in the caption: without a name a later save
        // asks where to write, so the defaults never overwrite that file.
        SetFileId(QString());
        if (FileFlag) RefreshView();
        // One message: the module's reason follows the sentence naming the file.
        QString text = tr("Die Datei \"%1\" konnte nicht gelesen werden.").arg(native(file));
        if (!MainDlg->LastError.isEmpty()) text += QStringLiteral("\n\n") + MainDlg->LastError;
        ShowError(text);
        return false;
    }
    FileFlag = true;
    SetFileId(file);
    RefreshView();
    ScheduleIdleUpdate();
    return true;
}

void TMainForm::FileOpenExecute()
{
    if (!ModuleReady()) return;
    if (!QuerySaveChanges()) return;
    TFileDialogOptions opts;
    opts.Title = tr("Datei öffnen");
    opts.InitialDir = OpenDialogDir;
    opts.Filter = FileFilter(tr("Velmora-Dateien") + QStringLiteral(" (*.qde)|*.qde|") + tr("Alle Dateien") +
                             QStringLiteral(" (*.*)|*.*"));
    opts.DefaultSuffix = QStringLiteral("qde");
    const QString file = Dialogs().OpenFileName(this, opts);
    if (file.isEmpty()) return;
    OpenDialogDir = folderOf(file);
    OpenDataFile(file);
}

void TMainForm::MRUListClick(const QString& fileName)
{
    if (!ModuleReady()) return;
    if (QuerySaveChanges()) OpenDataFile(fileName);
}

// --- save -------------------------------------------------------------------------------------

bool TMainForm::SaveTo(const QString& fileName)
{
    if (MainDlg) MainDlg->LastError.clear();
    if (!SendCommand(mcSaveData, fileName)) {
        // One message: the module's reason names the file that failed.
        const QString reason = MainDlg ? MainDlg->LastError : QString();
        if (!reason.isEmpty())
            ShowError(tr("Die Berechnung wurde nicht gespeichert.") + QStringLiteral("\n\n") + reason);
        else
            ShowError(tr("Die Berechnung konnte nicht in \"%1\" gespeichert werden. "
                         "Eine vorhandene Datei dieses Namens ist unverändert.")
                          .arg(native(fileName)));
        return false;
    }
    return true;
}

bool TMainForm::SaveCalculation()
{
    if (!MainDlg) return false;
    if (FFileId.isEmpty()) return SaveCalculationAs();
    return SaveTo(FFileId);
}

QString TMainForm::CalculationFileName(QString file)
{
    if (QFileInfo(file).suffix().compare(QLatin1String("qde"), Qt::CaseInsensitive) != 0) {
        if (file.endsWith(QLatin1Char('.'))) file.chop(1);
        file += QStringLiteral(".qde");
    }
    return file;
}

bool TMainForm::SaveCalculationAs()
{
    if (!MainDlg) return false;
    TFileDialogOptions opts;
    opts.Title = tr("Daten speichern");
    opts.InitialDir = FFileId.isEmpty() ? SaveDialogDir : folderOf(FFileId);
    opts.Filter = FileFilter(tr("Velmora-Dateien") + QStringLiteral("(*.qde)|*.qde|") + tr("Alle Dateien") +
                             QStringLiteral(" (*.*)|*.*"));
    opts.DefaultSuffix = QStringLiteral("qde");
    if (!FFileId.isEmpty()) opts.FileName = QFileInfo(FFileId).fileName();
    if (!opts.InitialDir.isEmpty()) QDir().mkpath(opts.InitialDir);
    QString file = Dialogs().SaveFileName(this, opts);
    if (file.isEmpty()) return false;
    // Only a name ending in ".qde" can be opened again: any other name gets
    // the extension, and an existing file of that name is replaced only when
    // the user agrees.
    const QString chosen = file;
    file = CalculationFileName(file);
    if (file != chosen) {
        if (QFileInfo::exists(file) &&
            Dialogs().Message(this, QMessageBox::Warning, ProductName(),
                              tr("Die Datei \"%1\" ist bereits vorhanden.\nSoll sie ersetzt werden?").arg(native(file)),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    file = QFileInfo(file).absoluteFilePath();
    if (!SaveTo(file)) return false;
    SaveDialogDir = folderOf(file);
    SetFileId(file);
    return true;
}

void TMainForm::FileSaveExecute()
{
    SaveCalculation();
}

void TMainForm::FileSaveAsExecute()
{
    SaveCalculationAs();
}

// --- import ------------------------------------------------------------------------------------

bool TMainForm::ImportData(const QString& fileName)
{
    if (!ModuleReady()) return false;
    if (fileName.trimmed().isEmpty()) {
        ShowError(tr("Es wurde keine Importdatei angegeben."));
        return false;
    }
    // The field in the first three views (for the A 131 module dG, dX, dP);
    // a view that is not a table of its own cannot take values.
    const qsizetype searched = qMin<qsizetype>(3, DataSets.size());
    ImportTarget target;
    target.lookup = lookupInViews(std::vector<TableReader*>(DataSets.begin(), DataSets.begin() + searched));
    target.takeBack = [this] {
        if (SendCommand(mcSetToData)) return IoResult::success();
        return IoResult::failure(tr("Die Werte konnten nicht übernommen werden.").toStdString());
    };
    bool applied = false;
    const IoResult r = importFile(QFile::encodeName(fileName).toStdString(), target, NumberFormatFromLocale(QLocale()),
                                  &applied);
    if (!r) {
        ShowError(QString::fromStdString(r.message));
        return false;
    }
    // Only values actually taken over make the calculation a changed one.
    if (applied) MainDlg->DataChanges = true;
    if (!r.message.empty()) StatusBar->showMessage(tr("Import: %1").arg(QString::fromStdString(r.message)));
    return true;
}

void TMainForm::FileImportExecute()
{
    if (!ModuleReady()) return;
    if (!QuerySaveChanges()) return;
    TFileDialogOptions opts;
    opts.Title = tr("Daten importieren");
    opts.InitialDir = ImportDialogDir;
    opts.Filter = FileFilter(tr("CSV-Dateien") + QStringLiteral(" (*.csv)|*.csv|") + tr("Textdateien") +
                             QStringLiteral(" (*.txt)|*.txt|") + tr("Alle Dateien") + QStringLiteral(" (*.*)|*.*"));
    opts.DefaultSuffix = QStringLiteral("csv");
    const QString file = Dialogs().OpenFileName(this, opts);
    if (file.isEmpty()) return;
    ImportDialogDir = folderOf(file);
    if (ImportData(file)) RefreshView();
}

// --- export ------------------------------------------------------------------------------------

void TMainForm::FileExportExecute()
{
    if (!ModuleReady()) return;
    TFileDialogOptions opts;
    opts.Title = tr("Datei exportieren");
    opts.InitialDir = ExportDialogDir;
    opts.Filter = FileFilter(tr("HTML-Dateien") + QStringLiteral(" (*.htm)|*.htm; *.html|") + tr("Alle Dateien") +
                             QStringLiteral(" (*.*)|*.*"));
    opts.DefaultSuffix = ExpFileExt;
    if (!opts.InitialDir.isEmpty()) QDir().mkpath(opts.InitialDir);
    const QString file = Dialogs().SaveFileName(this, opts);
    if (file.isEmpty()) return;
    ExportDialogDir = folderOf(file);

    QString error;
    if (!BuildExportResult(&error)) {
        // A template that failed part way writes no half export over a file.
        ShowError(tr("Fehler beim Export") + QStringLiteral("\n\n") + error);
        return;
    }
    // Written as a calculation is saved: a failure leaves an existing file
    // whole, and its message names the file and the reason in German.
    const IoResult written = writeFileAtomic(QFile::encodeName(file).toStdString(), SResult);
    if (!written) {
        ShowError(tr("Fehler beim Export") + QStringLiteral("\n\n") + QString::fromStdString(written.message));
        return;
    }
    QString done = tr("Export nach %1 erfolgreich durchgeführt").arg(native(file));
    // A folder that could not be flushed afterwards is said too.
    if (!written.message.empty()) done += QStringLiteral("\n\n") + QString::fromStdString(written.message);
    ShowInfo(done);
}

// --- print -------------------------------------------------------------------------------------

void TMainForm::PrintPageHeader(QPainter& painter, int page, int width) const
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics fm(font, painter.device());
    const QString text = QString::asprintf("- %2u -", static_cast<unsigned>(page));
    const int w = fm.horizontalAdvance(text);
    painter.drawText(QPoint((width - w) / 2, w + fm.ascent()), text);
}

void TMainForm::PrintPageFooter(QPainter& painter, int, int width) const
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics fm(font, painter.device());
    // The offsets are those of a 96-dpi canvas, scaled to the printer.
    const double scale = painter.device()->logicalDpiX() / 96.0;
    const int y = static_cast<int>(40 * scale) + fm.ascent();
    painter.drawText(QPoint(static_cast<int>(50 * scale), y), QFileInfo(FFileId).fileName());
    const QString version = ProductName() + QLatin1Char(' ') + VersionText();
    painter.drawText(QPoint(width - static_cast<int>(75 * scale) - fm.horizontalAdvance(version), y), version);
}

std::unique_ptr<TPagePrinter> TMainForm::PrintPagesFor(QPagedPaintDevice& device) const
{
    auto pages = std::make_unique<TPagePrinter>(*ReportViewer->document(), device, QMarginsF(2.0, 2.0, 1.5, 3.0));
    pages->Header = [this](QPainter& p, int page, int width) { PrintPageHeader(p, page, width); };
    pages->Footer = [this](QPainter& p, int page, int width) { PrintPageFooter(p, page, width); };
    return pages;
}

bool TMainForm::PrintReport(QPrinter& printer, int fromPage, int toPage)
{
    printer.setFullPage(true);
    const std::unique_ptr<TPagePrinter> pages = PrintPagesFor(printer);
    QString error;
    if (!pages->Print(fromPage, toPage, nullptr, {}, &error)) {
        ShowError(tr("Fehler beim Drucken") + QStringLiteral("\n\n") + error);
        return false;
    }
    return true;
}

bool TMainForm::LoadPrintResult()
{
    QString error;
    if (!BuildPrintResult(&error)) {
        ShowError(tr("Fehler beim Drucken") + QStringLiteral("\n\n") + error);
        return false;
    }
    ReportViewer->LoadHtml(QString::fromUtf8(SResult.data(), static_cast<qsizetype>(SResult.size())));
    return true;
}

void TMainForm::FilePrintExecute()
{
    if (!ModuleReady() || !LoadPrintResult()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!FFileId.isEmpty()) printer.setDocName(QFileInfo(FFileId).fileName());
    if (!Dialogs().ExecPrintDialog(this, printer, 9999)) return;
    int from = 1, to = 99999;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    // The status window shows the pages and can cancel; it closes when the
    // job ends, and a failure is shown once it has closed.
    printer.setFullPage(true);
    const std::unique_ptr<TPagePrinter> pages = PrintPagesFor(printer);
    TPrnStatusForm status(this);
    bool abort = false;
    QString error;
    if (!status.DoPrint(*pages, from, to, abort, &error))
        ShowError(tr("Fehler beim Drucken") + QStringLiteral("\n\n") + error);
}

void TMainForm::FilePrintPreviewExecute()
{
    if (!ModuleReady() || !LoadPrintResult()) return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!FFileId.isEmpty()) printer->setDocName(QFileInfo(FFileId).fileName());
    bool abort = false;
    QString error;
    std::unique_ptr<TPreviewForm> preview = TPreviewForm::CreateIt(
        this, [this](QPagedPaintDevice& device) { return PrintPagesFor(device); }, std::move(printer), Dialogs(),
        abort, &error);
    if (!preview) {
        if (!abort) ShowError(tr("Fehler bei der Druckvorschau") + QStringLiteral("\n\n") + error);
        return;
    }
    if (!abort) Dialogs().ExecDialog(preview.get());
}

}  // namespace velmora
