// TMainForm: the calculation file flows - the save question, new, open with
// the open check, recent files, save, save as, import, export and print.

#include "core/design_data.h"
#include "core/mem_table.h"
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
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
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
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        *message = tr("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(native(fileName), f.errorString());
        return false;
    }
    f.close();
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
    if (!SendCommand(mcReadData, file)) {
        // The module was reset for the read and now holds the defaults, not
        // the calculation named in the caption: without a name a later save
        // asks where to write, so the defaults never overwrite that file.
        SetFileId(QString());
        if (FileFlag) RefreshView();
        ShowError(tr("Die Datei \"%1\" konnte nicht gelesen werden.").arg(native(file)));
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
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowError(tr("Die Importdatei \"%1\" kann nicht gelesen werden: %2").arg(native(fileName), f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    const std::string text = decodeTextFile(std::string_view(bytes.constData(), bytes.size()));
    const NumberFormat nf = NumberFormatFromLocale(QLocale());

    // Every line is checked before anything changes.
    struct Assignment {
        MemTable* table;
        int row;
        int field;
        FieldValue value;
    };
    std::vector<Assignment> plan;
    QStringList errors;
    QList<int> skipped;
    const int searched = static_cast<int>(qMin<qsizetype>(3, DataSets.size()));
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t semi = line.find(';');
        if (semi == std::string::npos) continue;
        std::string name = toUpperAscii(trim(std::string_view(line).substr(0, semi)));
        const std::string value = trim(std::string_view(line).substr(semi + 1));
        int k = 0;
        const std::size_t hash = name.find('#');
        if (hash != std::string::npos) {
            if (hash + 1 >= name.size() || name[hash + 1] < '0' || name[hash + 1] > '9') {
                errors << tr("Zeile %1: Nach \"#\" muss die Satznummer als eine Ziffer (0 bis 9) folgen.").arg(lineNo);
                continue;
            }
            k = name[hash + 1] - '0';
            name = trim(std::string_view(name).substr(0, hash));
        }
        // The field in the first three views (for the A 131 module dG, dX, dP).
        TableReader* view = nullptr;
        int field = -1;
        for (int i = 0; i < searched && !view; ++i) {
            const int fi = DataSets.at(i)->fieldIndex(name);
            if (fi >= 0) {
                view = DataSets.at(i);
                field = fi;
            }
        }
        if (!view) {
            skipped << lineNo;
            continue;
        }
        auto* table = dynamic_cast<MemTable*>(view);
        if (!table) {
            errors << tr("Zeile %1: Das Feld %2 kann nicht geändert werden.").arg(lineNo).arg(QString::fromStdString(name));
            continue;
        }
        FieldValue v;
        std::string why;
        if (!fieldValueFromText(table->field(field), value, nf, v, why)) {
            errors << tr("Zeile %1: %2").arg(lineNo).arg(QString::fromStdString(why));
            continue;
        }
        // A view of several records: record k when 0 < k < count, else the
        // first; a view of one record: its current record.
        int row = table->recNo() < 0 ? 0 : table->recNo();
        if (table->recordCount() > 1) row = (k > 0 && k < table->recordCount()) ? k : 0;
        plan.push_back(Assignment{table, row, field, std::move(v)});
    }

    if (!errors.isEmpty()) {
        QString msg = tr("Die Datei \"%1\" wurde nicht importiert; es wurde nichts geändert.").arg(native(fileName));
        for (qsizetype i = 0; i < errors.size() && i < 20; ++i) msg += QLatin1Char('\n') + errors.at(i);
        if (errors.size() > 20) msg += QLatin1Char('\n') + tr("... und %1 weitere Fehler").arg(errors.size() - 20);
        ShowError(msg);
        return false;
    }

    // Apply; a failure restores the views as they were.
    std::vector<std::pair<MemTable*, MemTable>> saved;
    auto keep = [&saved](MemTable* t) {
        for (const auto& s : saved)
            if (s.first == t) return;
        saved.emplace_back(t, *t);
    };
    auto restore = [&saved] {
        for (auto& s : saved) *s.first = s.second;
    };
    try {
        for (Assignment& a : plan) {
            keep(a.table);
            a.table->open();
            while (a.table->recordCount() <= a.row) a.table->append();
            a.table->setAt(a.row, a.field, a.value);
        }
    } catch (const std::exception& ex) {
        restore();
        ShowError(tr("Die Datei \"%1\" wurde nicht importiert: %2").arg(native(fileName), QString::fromLocal8Bit(ex.what())));
        return false;
    }
    if (!SendCommand(mcSetToData)) {
        restore();
        ShowError(tr("Die Datei \"%1\" wurde nicht importiert: die Werte konnten nicht übernommen werden.")
                      .arg(native(fileName)));
        return false;
    }
    // Only values actually taken over make the calculation a changed one.
    if (!plan.empty()) MainDlg->DataChanges = true;
    if (!skipped.isEmpty()) {
        QStringList numbers;
        for (int n : std::as_const(skipped)) numbers << QString::number(n);
        StatusBar->showMessage(tr("Import: unbekannte Feldnamen übersprungen in Zeile %1").arg(numbers.join(QStringLiteral(", "))));
    }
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
    QSaveFile out(file);
    const bool written = out.open(QIODevice::WriteOnly) &&
                         out.write(SResult.data(), static_cast<qint64>(SResult.size())) ==
                             static_cast<qint64>(SResult.size()) &&
                         out.commit();
    if (!written) {
        ShowError(tr("Fehler beim Export") + QStringLiteral("\n\n") + native(file) + QStringLiteral(": ") +
                  out.errorString());
        return;
    }
    ShowInfo(tr("Export nach %1 erfolgreich durchgeführt").arg(native(file)));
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
