#include "a131/design_dialog.h"

#include "a131/aeration_page_parts.h"

#include "shell/string_lines.h"

#include "a131/load_case_inputs.h"
#include "a131/module_logic.h"
#include "a131/notes_memo.h"
#include "core/calculation.h"
#include "core/calculation_files.h"
#include "core/rtf_notes.h"
#include "core/table_store.h"
#include "core/topic_messages.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "shell/html_label.h"
#include "shell/locale_format.h"
#include "a131/param_dialog.h"
#include "shell/var_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIODevice>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedWidget>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace velmora {

namespace {

std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdString()); }

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

// Topic messages of a key text for load case k of a record, appended to list.
void CollectTopics(const QString& keys, const TData& data, int k, QStringList& list)
{
    const NumberFormat nf = TA131Dlg::LocaleFormat();
    std::vector<std::string> messages;
    CheckTopics(keys.toStdString(), data, k, nf, messages);
    for (const std::string& m : messages) list << FromStd(m);
}

}  // namespace

QString TA131Dlg::StringsText(const QStringList& lines) { return LinesToText(lines); }

QStringList TA131Dlg::StringsFromText(const QString& text) { return TextToLines(text); }

// --- Creation and destruction ---------------------------------------------------

TA131Dlg::TA131Dlg(QWidget* owner) : TMainDlg(owner), dG(kSelectedBlowersTable, selectedBlowerFields())
{
    setObjectName(QStringLiteral("A131Dlg"));
    zeroFill(DlgData);
    BuildPages();
    FormCreate();
}

TA131Dlg::~TA131Dlg() { FormDestroy(); }

void TA131Dlg::FormCreate()
{
    // The base dialog's creation (command list, buffers, page 0, flags) has run.
    AIndex = 0;
    // Every panel paints its own background (Qt widgets do so by themselves).

    // The data module takes the dialog's folders as they are now (still empty:
    // the main window sets the dialog's folders after creating it, and later
    // changes are not passed on).
    DataModul = std::make_unique<TDataModul>();
    DataModul->DataPath = DataPath().toStdString();
    DataModul->TemplPath = TemplPath().toStdString();

    DataSets.clear();
    DataSets << &DataModul->d << &DataModul->dL << &DataModul->dP << &DataModul->dX << &dG;

    NoRefresh = true;
    FormCreateCatalogueDialogs();
    FormCreateComboBoxes();
    FormCreateGridOV();
    FormCreateGridOC();
    FormCreateCharts();
    FormCreateGridKS();
    NoRefresh = false;

    DlgCancel->setText(tr("&Abbruch"));
    DlgCancel->setToolTip(tr("Bearbeitung abbrechen"));
    DlgPrevious->setText(tr("&Zurück"));
    DlgPrevious->setToolTip(tr("Eine Seite zurückgehen"));
    DlgNext->setText(tr("&Weiter"));
    DlgNext->setToolTip(tr("Zur nächsten Seite gehen"));
    DlgOK->setToolTip(tr("Bearbeitung abschliessen"));

    SetTitle(tr("Berechnung nach Ostrel A-131"));
    SetFileExt(QStringLiteral(".qde"));

    setAcceptDrops(true);
    connect(Memo1, &TNotesMemo::FilesDropped, this, &TA131Dlg::WMDropFiles);
    connect(Memo1, &TNotesMemo::URLClick, this, &TA131Dlg::Memo1URLClick);
    // The notes belong to the calculation: typing into them, or a file link
    // dropped on the dialog, makes the calculation a changed one, so the save
    // question asks before the notes are lost.  Whether they replace a notes
    // file that could not be read is decided when they are saved.
    connect(Memo1, &TNotesMemo::NotesEdited, this, [this] { DataChanges = true; });
}

void TA131Dlg::FormDestroy()
{
    FormDestroyCatalogueDialogs();
    DataSets.clear();
    DataModul.reset();
}

// --- Hooks -----------------------------------------------------------------------

int TA131Dlg::ShowDialog() { return exec(); }

void TA131Dlg::ShowMessage(const QString& text)
{
    QWidget* parent = FMessageWindow && FMessageWindow->isVisible() ? FMessageWindow.data()
                      : isVisible()                                 ? static_cast<QWidget*>(this)
                                                                    : parentWidget();
    QMessageBox::warning(parent, Title(), text);
}

void TA131Dlg::ShowMessageOver(QWidget* window, const QString& text)
{
    const QPointer<QWidget> before = FMessageWindow;
    FMessageWindow = window;
    ShowMessage(text);
    FMessageWindow = before;
}

bool TA131Dlg::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool TA131Dlg::EditParameters(TParam& params, bool& asDefault)
{
    // The parameter dialog edits a copy of the parameter block and tells
    // whether "Als Standardwerte verwenden" was ticked.
    TA131Par dlg(this);
    dlg.DlgData = params;
    asDefault = false;
    if (!dlg.Execute()) return false;
    params = dlg.DlgData;
    asDefault = dlg.chkStdParam->isChecked();
    return true;
}

NumberFormat TA131Dlg::LocaleFormat() { return NumberFormatFromLocale(); }

// --- Commands ----------------------------------------------------------------------

bool TA131Dlg::Execute(TModuleCommand command, const TModuleParam& param, int mode, int page)
{
    switch (command) {
    case mcInitData:
        return CmdInitData();
    case mcReadData:
        return CmdReadData(param.Text);
    case mcSaveData:
        return CmdSaveData(param.Text);
    case mcEditParams:
        return CmdEditParams();
    case mcSetToData:
        // The views go back into the record (after an import); nothing is recalculated.
    {
        // A refused write-back (views never filled) is reported, never passed off as done.
        const IoResult r = DataModul->SetToData();
        if (!r.ok) ShowMessage(QString::fromStdString(r.message));
        return r.ok;
    }
    case mcCalculate:
        // The working copy only; the record and the views stay as they are.
        CalcDialogWorkingCopy();
        return true;
    case mcEdit:
        return CmdEdit(param.Text, page, mode);
    case mcPushData: {
        if (!param.Stream || !param.Stream->isWritable() || !param.Stream->seek(0)) return false;
        std::string image;
        DataModul->PushData(image);
        return param.Stream->write(image.data(), static_cast<qint64>(image.size())) ==
               static_cast<qint64>(image.size());
    }
    case mcPopData: {
        if (!param.Stream || !param.Stream->isReadable() || !param.Stream->seek(0)) return false;
        const QByteArray image = param.Stream->read(static_cast<qint64>(kDataSize));
        const IoResult r = DataModul->PopData(std::string_view(image.constData(), static_cast<size_t>(image.size())));
        if (!r) {
            ShowMessage(FromStd(r.message));
            return false;
        }
        return true;
    }
    case mcCheckTopics:
        return CmdCheckTopics(param.Lines);
    case mcEditBeluefter:
        return CmdEditBeluefter();
    case mcExportData:
        // The export runs through the export template; the data module writes nothing.
        DataModul->ExportData(ToPath(param.Text));
        return true;
    case mcEditVerdichter:
        return CmdEditVerdichter();
    default:
        return false;
    }
}

void TA131Dlg::UpdateDataSets()
{
    const IoResult r = DataModul->DataToSet();
    if (!r) ShowMessage(FromStd(r.message));
}

QString TA131Dlg::CompanionFile(const QString& fileName, const char* ext) const
{
    return ChangeFileExt(fileName, QString::fromLatin1(ext));
}

void TA131Dlg::ClearCalculationCompanions()
{
    Memo1->ClearNotes();
    dG.close();
    FUnreadNotes.clear();
    FUnreadBlowers.clear();
}

bool TA131Dlg::CmdInitData()
{
    const QString lang = LanguageFolder();
    // Without a template folder (never set) only the built-in defaults apply:
    // nothing is looked for in the working folder.
    const bool haveTemplates = !TemplatesPath.isEmpty();
    const IoResult r =
        DataModul->InitData(haveTemplates ? ToPath(TemplatesPath + QStringLiteral("Velmora3.qdv")) : std::filesystem::path());
    if (!r.message.empty()) ShowMessage(FromStd(r.message));

    const QString catalogueFolder = TemplatesPath + lang + PathDelim;
    InitAeratorCatalogue(haveTemplates ? catalogueFolder + QStringLiteral("diffair.csv") : QString());
    FillAeratorCombo(0);

    const QString blowers = catalogueFolder + QStringLiteral("comp1.dat");
    if (haveTemplates && QFileInfo(blowers).isFile()) {
        // The catalogue in memory is replaced only when the file was read
        // whole; the message names the file and says what is in use instead.
        if (const IoResult r = loadBlowerCatalogue(blowers.toStdString(), DataModul->g); !r)
            ShowMessage(FromStd(r.message) + QLatin1Char(' ') +
                        (DataModul->g.recordCount() > 0
                             ? tr("Es gilt weiter der bisherige Gebläsekatalog.")
                             : tr("Bis die Datei berichtigt ist, stehen keine Gebläse zur Auswahl.")));
    }

    // A new calculation starts without the notes and blowers of the one before.
    ClearCalculationCompanions();
    UpdateDataSets();
    return true;
}

bool TA131Dlg::CmdReadData(const QString& fileName)
{
    // A failure is not shown here: the caller names it in one message.
    LastError.clear();
    if (fileName.isEmpty()) {
        LastError = tr("Es wurde kein Dateiname angegeben.");
        return false;
    }
    if (QFileInfo(fileName).suffix().compare(FileExt().mid(1), Qt::CaseInsensitive) != 0) {
        LastError = tr("Die Datei \"%1\" ist keine Berechnungsdatei (*%2) und wurde nicht geöffnet.")
                        .arg(QDir::toNativeSeparators(fileName), FileExt());
        return false;
    }
    // The views name where the record's aeration stopped, which depends on
    // the selected blowers: they are filled once, after the companion files.
    const IoResult r = DataModul->ReadData(ToPath(fileName), false);
    if (!r) {
        // Nothing of the open calculation has changed.
        LastError = FromStd(r.message);
        return false;
    }
    if (!r.message.empty()) ShowMessage(FromStd(r.message));
    ReadCompanionFiles(fileName);
    UpdateDataSets();
    DataChanges = false;
    return true;
}

bool TA131Dlg::ReadCompanionFiles(const QString& fileName)
{
    bool ok = true;
    FUnreadNotes.clear();
    FUnreadBlowers.clear();
    const QString notesFile = CompanionFile(fileName, ".qdx");
    Memo1->ClearNotes();
    if (QFileInfo(notesFile).isFile()) {
        Notes notes;
        if (const IoResult r = loadNotesFile(notesFile.toStdString(), notes)) {
            Memo1->SetNotes(notes);
        } else {
            ok = false;
            FUnreadNotes = notesFile;
            // The reason names the file.
            ShowMessage(FromStd(r.message) + QLatin1Char(' ') +
                        tr("Beim Speichern bleibt die Datei unverändert, bis Sie neue Notizen eingeben."));
        }
    }

    const QString blowerFile = CompanionFile(fileName, ".vda");
    dG.close();
    if (QFileInfo(blowerFile).isFile()) {
        if (const IoResult r = loadSelectedBlowers(blowerFile.toStdString(), dG)) {
            ReportMissingBlowers();
        } else {
            ok = false;
            FUnreadBlowers = blowerFile;
            // The reason names the file and what it holds.
            ShowMessage(FromStd(r.message) + QLatin1Char(' ') +
                        tr("Beim Speichern bleibt die Datei unverändert, bis Sie mindestens ein Gebläse auswählen und "
                           "bestätigen."));
        }
    }
    return ok;
}

void TA131Dlg::ReportMissingBlowers()
{
    // A blower the catalogue does not hold is never computed with another
    // row: the aeration skips it, and an empty catalogue holds none.
    const std::vector<std::int64_t> missing = blowersMissingFromCatalogue(dG, DataModul->g);
    if (missing.empty()) return;
    QStringList ids;
    for (std::int64_t id : missing) ids << QString::number(id);
    QString text = tr("Die gewählten Gebläse mit der Nummer %1 stehen nicht im Gebläsekatalog; "
                      "die Belüftungsberechnung übergeht sie.")
                       .arg(ids.join(QStringLiteral(", ")));
    if (DataModul->g.recordCount() == 0) text += QLatin1Char(' ') + tr("Der Gebläsekatalog enthält keine Gebläse.");
    ShowMessage(text);
}

bool TA131Dlg::CmdSaveData(const QString& fileName)
{
    // A failure is not shown here: the caller names it in one message.
    LastError.clear();
    if (fileName.isEmpty()) {
        LastError = tr("Es wurde kein Dateiname angegeben; die Berechnung wurde nicht gespeichert.");
        return false;
    }
    // Record, notes and blowers are saved as one set: either all three are
    // replaced or none is.
    const QString notesFile = CompanionFile(fileName, ".qdx");
    const QString blowerFile = CompanionFile(fileName, ".vda");
    // A companion file that could not be read is replaced only by new
    // content: notes that hold text, or at least one selected blower (chosen
    // in the dialog or put into the empty table by an import).  An edit that
    // left nothing (a letter typed and undone, a blower added and removed
    // again) is no such content.  A file that is gone has nothing to keep.
    if (!FUnreadNotes.isEmpty() && Memo1->HoldsText()) FUnreadNotes.clear();
    if (!FUnreadBlowers.isEmpty() && dG.recordCount() > 0) FUnreadBlowers.clear();
    for (QString* unread : {&FUnreadNotes, &FUnreadBlowers})
        if (!unread->isEmpty() && !QFileInfo::exists(*unread)) unread->clear();
    CalculationFile failed = CalculationFile::Record;
    const IoResult r = saveCalculationFiles({ToPath(fileName), ToPath(notesFile), ToPath(blowerFile)}, DataModul->Data,
                                            Memo1->CurrentNotes(), dG, failed,
                                            {ToPath(FUnreadNotes), ToPath(FUnreadBlowers)});
    if (!r) {
        switch (failed) {
        case CalculationFile::Record: LastError = FromStd(r.message); break;
        case CalculationFile::Notes:
            LastError = tr("Die Notizen \"%1\" konnten nicht gespeichert werden: %2")
                            .arg(QDir::toNativeSeparators(notesFile), FromStd(r.message));
            break;
        case CalculationFile::Blowers:
            LastError = tr("Die gewählten Gebläse \"%1\" konnten nicht gespeichert werden: %2")
                            .arg(QDir::toNativeSeparators(blowerFile), FromStd(r.message));
            break;
        }
        return false;
    }
    // The files are in place: the calculation is saved, also when the
    // folder could not be flushed afterwards, which the notice tells.
    DataModul->DataChanges = false;
    DataChanges = false;
    Memo1->MarkSaved();
    QStringList said;
    if (const QString unread = TakeUnreadCompanions(fileName); !unread.isEmpty()) said << unread;
    if (!r.message.empty()) said << FromStd(r.message);
    if (!said.isEmpty()) ShowMessage(said.join(QStringLiteral("\n\n")));
    return true;
}

QString TA131Dlg::TakeUnreadCompanions(const QString& fileName)
{
    QStringList said;
    const auto take = [&](QString& unread, const char* ext, const QString& kept, const QString& copied) {
        if (unread.isEmpty()) return;
        const QString target = CompanionFile(fileName, ext);
        if (sameFile(ToPath(unread), ToPath(target))) said << kept.arg(QDir::toNativeSeparators(unread));
        else said << copied.arg(QDir::toNativeSeparators(unread), QDir::toNativeSeparators(target));
        // The copy is now the calculation's file that could not be read.
        unread = target;
    };
    take(FUnreadNotes, ".qdx",
         tr("Die Notizen \"%1\" wurden nicht überschrieben, weil sie nicht gelesen werden konnten; "
            "die Datei bleibt unverändert, bis Sie neue Notizen eingeben."),
         tr("Die Notizen \"%1\" konnten nicht gelesen werden; sie wurden unverändert nach \"%2\" "
            "kopiert."));
    take(FUnreadBlowers, ".vda",
         tr("Die gewählten Gebläse \"%1\" wurden nicht überschrieben, weil sie nicht gelesen werden konnten; "
            "die Datei bleibt unverändert, bis Sie mindestens ein Gebläse auswählen und bestätigen."),
         tr("Die gewählten Gebläse \"%1\" konnten nicht gelesen werden; sie wurden unverändert nach "
            "\"%2\" kopiert."));
    return said.join(QLatin1Char(' '));
}

bool TA131Dlg::CmdEditParams()
{
    TParam params = Data().P;
    bool asDefault = false;
    if (!EditParameters(params, asDefault)) return true;
    // Changed parameters are part of the calculation's record: without the
    // changed flag they would be lost without the save question.
    if (std::memcmp(&params, &Data().P, sizeof(TParam)) != 0) DataChanges = true;
    Data().P = params;
    if (asDefault) {
        DataModul->DataTpl.P = params;
        const IoResult r = DataModul->SaveDataTemplate();
        if (!r) ShowMessage(FromStd(r.message));
    }
    // The new parameters take effect with the next calculation.
    return true;
}

bool TA131Dlg::CmdEdit(const QString& focus, int aPage, int aMode)
{
    DlgData = Data();
    FocusControl = focus;
    if (!focus.isEmpty()) {
        // Only move the hidden dialog to the input.
        if (TVarFrameBase* frame = FrameOfName(focus)) SetActivePage(PageOfControl(frame));
        FocusNamedControl(focus);
        FocusControl.clear();
        return false;
    }
    if (aPage < 1 || aPage > PageCount()) return false;

    // The page must be one the working copy enables.
    EnablePages();
    if (!IsPageEnabled(aPage - 1)) return false;

    SetActivePage(aPage - 1);
    Mode = aMode;
    DlgOK->setText(aMode == 1 ? tr("&OK") : tr("&Fertigstellen"));
    EnablePages();
    PageChanged();

    SnapshotSelectedBlowers();
    if (ShowDialog() != QDialog::Accepted) {
        RestoreSelectedBlowers();
        return false;
    }
    // Whether the blowers replace a blower file that could not be read is
    // decided when they are saved.
    if (SelectedBlowersChanged()) DataChanges = true;

    if (!sameBytes(DlgData, Data())) {
        DataChanges = true;
        // Cases that follow the design load case take its values first, also
        // when their inflow page was not visited; the aeration results follow
        // the load cases.  The pages calculate the same way.
        CalcDialogWorkingCopyWithAeration();
        Data() = DlgData;
        UpdateDataSets();
    }
    return true;
}

bool TA131Dlg::CmdCheckTopics(QStringList* list)
{
    if (!list) return false;
    const QString keys = StringsText(*list);
    list->clear();
    // The module record, for the load case of the page last loaded.
    CollectTopics(keys, Data(), AIndex, *list);
    // Where the record's aeration calculation stopped is named with the
    // oxygen messages, first; the record tells, also after it was opened.
    const std::string stop = AerationStopMessage(keys.toStdString(), Data(), dG, DataModul->g);
    if (!stop.empty()) list->prepend(FromStd(stop));
    return !list->isEmpty();
}

bool TA131Dlg::CmdEditBeluefter()
{
    ShowAeratorCatalogue();
    return true;
}

bool TA131Dlg::CmdEditVerdichter()
{
    // The blowers are chosen on the aeration pages; this command has no effect.
    return true;
}

// --- Value query ---------------------------------------------------------------------

void TA131Dlg::SetData(const QString&, const QString&) {}

QString TA131Dlg::GetData(const QString& name)
{
    const ValueQuery q = parseValueQuery(name.toStdString());
    MemTable* tables[] = {&DataModul->d, &DataModul->dL, &DataModul->dP, &DataModul->dX, &dG};
    for (MemTable* t : tables) {
        const int field = t->fieldIndex(q.name);
        if (field < 0) continue;
        const int row = valueQueryRow(q.record, t->recordCount(), t->recNo());
        if (row < 0) return QString();
        // "name#k" positions the table on that record; a later query without
        // a record number reads the same record.
        if (q.record >= 0) {
            t->first();
            t->moveBy(row);
        }
        return FromStd(fieldText(*t, row, field, LocaleFormat())).left(255);
    }
    return QString();
}

// --- Links ---------------------------------------------------------------------------

TVarFrameBase* TA131Dlg::FrameOfName(const QString& name)
{
    const std::string frame = frameNameOfLink(name.toStdString());
    if (frame.empty()) return nullptr;
    return findChild<TVarFrameBase*>(FromStd(frame));
}

void TA131Dlg::FocusFrame(TVarFrameBase* frame)
{
    if (!frame || !frame->Edit) return;
    frame->Edit->setFocus(Qt::OtherFocusReason);
    frame->Edit->selectAll();
}

AnchorTarget TA131Dlg::LinkTarget(const QString& anchor, int page) const
{
    return anchorTarget(anchor.toStdString(), page);
}

void TA131Dlg::AnchorClick(QObject*, const QString& Anchor)
{
    const AnchorTarget target = LinkTarget(Anchor, ActivePageIndex());
    if (target.action == AnchorAction::None) return;
    TVarFrameBase* frame = findChild<TVarFrameBase*>(FromStd(target.frame));
    switch (target.action) {
    case AnchorAction::None:
        break;
    case AnchorAction::GoTo: {
        // To the page of the frame the way Next goes: the entry being typed
        // is confirmed first, then the page is loaded and refreshed.
        if (!frame) return;
        const int p = PageOfControl(frame);
        if (p < 0) return;
        // A refused entry keeps its page: its reason is shown first.
        if (!ChangePage(p)) return;
        FocusFrame(frame);
        break;
    }
    case AnchorAction::Focus:
        FocusFrame(frame);
        break;
    case AnchorAction::GoToNitriDeni:
        if (!ChangePage(7)) return;
        // The nitrogen-balance notebook on its third page ("npNitriDeni"),
        // which holds the frame; the loader chose the sheet by the treatment
        // goal, so the page is refreshed again when the sheet changes.
        if (auto* sheets = findChild<QStackedWidget*>(QStringLiteral("nbNBilanz")); sheets && sheets->currentIndex() != 2) {
            sheets->setCurrentIndex(2);
            RefreshPage();
        }
        FocusFrame(frame);
        break;
    }
}

void TA131Dlg::WMDropFiles(const QStringList& files)
{
    for (const QString& path : files) Memo1->AppendLink(QStringLiteral("file://") + path);
}

void TA131Dlg::Memo1URLClick(const QString& url)
{
    const NoteLinkDecision d = classifyNoteLink(url.toStdString());
    switch (d.kind) {
    case NoteLinkKind::Web:
    case NoteLinkKind::Mail:
        OpenUrl(QUrl(url));
        break;
    case NoteLinkKind::Document:
        OpenUrl(QUrl::fromLocalFile(FromStd(d.path)));
        break;
    case NoteLinkKind::Refused:
        ShowMessage(FromStd(d.reason));
        break;
    }
}

void TA131Dlg::dragEnterEvent(QDragEnterEvent* e)
{
    if (!TNotesMemo::LocalFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
    else TMainDlg::dragEnterEvent(e);
}

void TA131Dlg::dropEvent(QDropEvent* e)
{
    const QStringList files = TNotesMemo::LocalFiles(e->mimeData());
    if (files.isEmpty()) {
        TMainDlg::dropEvent(e);
        return;
    }
    e->acceptProposedAction();
    WMDropFiles(files);
}

}  // namespace velmora
