// TMainForm: the main window.  It hosts the calculation modules (loaded from
// module description files or module libraries, one active at a time), owns
// the report builder with the screen, print and export templates, shows the
// result page, the message page and the intro page, and runs the file flows
// (new, open, save, save as, import, export, print) and the link commands of
// HTML pages.  It talks to a module only through TMainDlg::Execute and the
// module's datasets, folders and changed flag.
//
// The implementation is split by subject:
//   main_form.cpp          creation, layout, actions, settings, caption, drop, closing
//   module_loader.cpp      LoadModule, SetMainMode, SetModuleTemplatePath
//   file_flows.cpp         save question, new, open, save, import, export, print
//   result_pages.cpp       templates, RefreshView, link commands, edit and settings actions
//
// Settings (QSettings("Ostrel", "Velmora3")): "MainFormRect" (16 bytes: left,
// top, right, bottom as little-endian 32-bit integers), "StartDialog" and
// "SpeedBar" (0 or 1), group "Recent Files" with "MRU1".."MRU6".
//
// Every question and file dialog goes through TUserDialogs (SetUserDialogs),
// so that tests can answer them.
#pragma once

#include "shell/module_descriptor.h"
#include "shell/mru_list.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QMenu;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QScrollArea;
class QSettings;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QUrl;

namespace velmora {

class TMainDlg;
enum TModuleCommand : int;
class TReport;
class TableReader;
class THtmlFrameViewer;
class THtmlViewer;
class TPagePrinter;
class TUserDialogs;

class TMainForm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QString FileId READ FileId WRITE SetFileId)

public:
    // arguments: the command-line arguments after the program name; the
    // first names a calculation file to open at once.
    explicit TMainForm(const QStringList& arguments = QStringList(), QWidget* parent = nullptr);
    ~TMainForm() override;

    // The product name in the caption and the version texts.
    static QString ProductName() { return QStringLiteral("Velmora"); }
    // The window size of a first start (nothing stored): a share of the
    // screen's available area, never smaller than least.
    static QSize DefaultWindowSize(const QSize& least, const QSize& available);
    static QString VersionText() { return QStringLiteral("Version 3.03 +"); }

    // --- questions and dialogs ------------------------------------------------
    void SetUserDialogs(TUserDialogs* dialogs);  // not owned; null: the real dialogs
    TUserDialogs& Dialogs() const { return *FDialogs; }

    // --- window -------------------------------------------------------------
    QString FileId() const { return FFileId; }
    void SetFileId(const QString& value);  // rebuilds the caption
    void UpdateCaption();
    void ShowToolbars(bool value);
    // The idle-time update: the start page or start dialog when due, and the
    // file actions once a calculation exists.  Runs after every user action.
    void UpdateActions();
    const TMRUList& RecentFiles() const { return MRUList; }

    // --- modules ------------------------------------------------------------------
    int LoadModule(const QString& fileName);
    int SetMainMode(int aMode);
    void SetModuleTemplatePath(const QString& path);
    int ModuleCount() const { return static_cast<int>(Modules.size()); }
    const TModuleDescriptor* Module(int i) const;
    TMainDlg* ActiveModule() const { return MainDlg; }
    // Whether a module is active and ready for the file flows.
    bool ModuleReady() const;

    // --- file flows ---------------------------------------------------------------
    bool QuerySaveChanges();
    // Checks (extension ".qde", first byte 1 or 2, at least a whole record)
    // and opens a calculation data file; true when it was opened.
    bool OpenDataFile(const QString& fileName);
    // Imports field values ("name[#k];value" lines) into the module's views,
    // all or nothing; true when imported.
    bool ImportData(const QString& fileName);
    // Files dropped on the window: the first one is opened after the save question.
    void FilesDropped(const QStringList& files);
    // Writes the calculation to a file: the save and save-as flows; false
    // when nothing was saved (cancelled or failed).
    bool SaveCalculation();
    bool SaveCalculationAs();
    void NewCalculation();

    // --- templates and pages -----------------------------------------------------
    bool LoadScreenTemplate(const QString& fileName);
    bool LoadPrintTemplate(const QString& fileName);
    bool LoadExportTemplate(const QString& fileName);
    void RefreshView();
    // Run the export or print template into SResult; false (with the
    // builder's message in *error) when the template run failed.
    bool BuildExportResult(QString* error = nullptr);
    bool BuildPrintResult(QString* error = nullptr);
    bool EditData(quint8 aMode, int aPage, const QString& aFocus);
    bool ExecuteCommand(const QString& line);
    void HandleLink(const QString& url, bool& handled);
    int SetModeFromText(const QString& text);
    void SetIndexFromText(const QString& text);
    // Prints the print result on the printer; false with a message shown when it failed.
    bool PrintReport(QPrinter& printer, int fromPage, int toPage);
    // The pages of the print result (ReportViewer) laid out for a device,
    // with the print header and footer: what printing and preview paint.
    std::unique_ptr<TPagePrinter> PrintPagesFor(QPagedPaintDevice& device) const;

    // The message page as HTML lines (what MsgAll shows).
    const QStringList& MessageLines() const { return MsgAllLines; }
    QString ScreenTemplate() const { return FScreenTemplate; }
    QString ReportTemplate() const { return FReportTemplate; }
    QString ExportTemplate() const { return FExportTemplate; }
    QString ExportDefaultExt() const { return ExpFileExt; }
    const std::string& Result() const { return SResult; }
    QString ModuleTemplatePath() const { return ModTplPath; }
    bool HasFile() const { return FileFlag; }
    bool StartDue() const { return Start; }
    QStringList LinkCommands() const { return CommandList; }
    static QStringList MessageGroupKeys();
    static QStringList MessageGroupHeadings();

    // --- public state ---------------------------------------------------------------
    int MainMode = -1;  // number of the active module; -1 before the first activation
    qint8 Idx = 0;      // result index 0..3
    QString SLng;       // template language folder ("DE")
    bool ShowSpeedBar = true;
    bool ShowStartDlg = true;

    // --- controls -------------------------------------------------------------------
    QMenuBar* MenuToolbar = nullptr;
    QMenu* FileMenu = nullptr;
    QMenu* FileVorlagenItem = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* SettingsMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* MRUMenu = nullptr;  // drop-down of the open button
    QToolBar* FileToolbar = nullptr;
    QToolBar* ModuleToolBar = nullptr;
    QToolBar* ReportToolbar = nullptr;
    QToolBar* HelpToolBar = nullptr;
    QToolButton* btnCSHelp = nullptr;
    QToolButton* btnEditDlg = nullptr;  // "Eingabedialog..." of the module toolbar
    QToolButton* btnFileOpen = nullptr;
    QComboBox* cbxModules = nullptr;
    QComboBox* cbxScreenTpl = nullptr;
    QComboBox* cbxPrintTpl = nullptr;
    QStackedWidget* pcResult = nullptr;
    QWidget* tsResultHTM = nullptr;
    QWidget* tsPrint = nullptr;
    QWidget* tsMessage = nullptr;
    QWidget* tsIntro = nullptr;
    THtmlFrameViewer* ScreenViewer = nullptr;
    THtmlViewer* ReportViewer = nullptr;
    QScrollArea* MsgBoxAll = nullptr;
    QLabel* MsgAll = nullptr;
    THtmlViewer* IntroViewer = nullptr;
    QStatusBar* StatusBar = nullptr;

    QAction* FileNew = nullptr;
    QAction* FileOpen = nullptr;
    QAction* FileSave = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* FileImport = nullptr;
    QAction* FileExport = nullptr;
    QAction* TBSeparatorItemImEx = nullptr;
    QAction* FileSetScreenTemplate = nullptr;
    QAction* FileSetPrinterTemplate = nullptr;
    QAction* FileSetExportTemplate = nullptr;
    QAction* FilePrintPreview = nullptr;
    QAction* FilePrint = nullptr;
    QAction* FileExit = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditMain = nullptr;
    QAction* EditParam = nullptr;
    QAction* EditBeluefter = nullptr;
    QAction* EditVerdichter = nullptr;
    QAction* cmdEditDlg = nullptr;
    QAction* ViewResult = nullptr;
    QAction* ViewMessages = nullptr;
    QAction* ViewSpeedBar = nullptr;
    QAction* SetStartDlg = nullptr;
    QAction* SetPaths = nullptr;
    QAction* HelpContents1 = nullptr;
    QAction* HelpTopicSearch = nullptr;
    QAction* HelpOnHelp = nullptr;
    QAction* HelpAbout1 = nullptr;
    QAction* Homepage = nullptr;

public slots:
    // Action handlers.
    void FileNewExecute();
    void FileOpenExecute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void FileImportExecute();
    void FileExportExecute();
    void FilePrintPreviewExecute();
    void FilePrintExecute();
    void FileExitExecute();
    void MRUListClick(const QString& fileName);
    void FileSetScreenTemplateExecute();
    void FileSetPrinterTemplateExecute();
    void FileSetExportTemplateExecute();
    void ViewResultExecute();
    void ViewMessagesExecute();
    void ViewSpeedBarExecute();
    void EditCopyExecute();
    void EditMainExecute();
    void cmdEditDlgExecute();
    void EditParamExecute();
    void EditBeluefterExecute();
    void EditVerdichterExecute();
    void SetStartDlgExecute();
    void SetPathsExecute();
    void HelpContents1Execute();
    void HelpOnHelpExecute();
    void HelpAbout1Execute();
    void HomepageExecute();
    // Control events.
    void cbxModulesChange(int index);
    void cbxScreenTplChange();
    void cbxPrintTplChange();
    void ScreenViewerHotSpotTargetClick(const QString& href);
    void IntroViewerHotSpotClick(const QString& href);
    void ScreenViewerHotSpotTargetCovered(const QString& href);
    void ScreenViewerRightClick();

signals:
    // The main window was closed: the program ends (RunMainWindow).
    void Closed();

protected:
    // Closing the main window asks to save the calculation, then closes the
    // program's other windows (each may ask its own question); a question
    // cancelled keeps every window open.
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    // The start dialog of a start without a file: new, open, or open a
    // recent file; the choice is carried out after the save question.
    virtual void RunStartDialog();
    // The intro page "intro.htm" of the working folder; empty when there is none.
    virtual QString IntroFile() const;

    bool Start = false;     // the start page or start dialog is still due
    bool FileFlag = false;  // a calculation was opened or created
    QString FFileId;

private:
    // Closes every other shown window of the program (help, aerator
    // catalogue, ...); false when one stays open.
    bool CloseOtherWindows();

    // creation
    void FormCreate(const QStringList& arguments);
    void CreateActions();
    void CreateMenus();
    void CreateToolbars();
    void CreatePages();
    void ReadWindowSettings();
    void WriteWindowSettings();
    void RebuildRecentMenus();
    void ScheduleIdleUpdate();
    void EnableModuleActions();
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint, int helpContext = 0,
                        const QKeySequence& shortcut = QKeySequence());
    void Connect(QAction* action, void (TMainForm::*handler)());

    // helpers of the flows
    bool SendCommand(TModuleCommand command, const QString& text = QString(), int mode = 0, int page = 0);
    bool SaveTo(const QString& fileName);
    // The name a calculation is saved under: ".qde" is added to any name that
    // does not end in it (the open check accepts only that extension).
    static QString CalculationFileName(QString file);
    bool CheckDataFile(const QString& fileName, QString* message) const;
    void ShowError(const QString& text);
    void ShowInfo(const QString& text);
    void ShowTemplateError(const QString& what, const QString& detail);
    QString RunTemplate(const std::string& text, const QString& file, bool* ok);
    bool LoadTemplateText(const QString& fileName, std::string& text, QString* error);
    bool InitReportBuilder(const QString& templateFile, QString* error);
    void SelectTemplateInCombo(QComboBox* combo, const QString& fileName);
    void FillTemplateCombo(QComboBox* combo, const QString& pattern, const QString& standard);
    void ShowPage(QWidget* page);
    // Loads the intro page and shows it; false when there is none to show.
    bool ShowIntroPage();
    // After a link command that hid the pages (new, open) ended without
    // building one: the page shown before comes back, or the intro page when
    // no calculation is open any more.
    void RestorePages(QWidget* shownBefore);
    // The window without a calculation, as after the start: no result,
    // message or print page, no file name. The actions keep their state.
    void ShowNoCalculation();
    // The status bar names the calculation open (nothing when none is).
    void ShowOpenFileInStatusBar();
    bool OpenDocumentLink(const QString& path);
    // Hands a web or mail address to the desktop; a message with the address
    // when nothing could take it.
    bool OpenWebAddress(const QUrl& url);
    void PrintPageHeader(QPainter& painter, int page, int width) const;
    void PrintPageFooter(QPainter& painter, int page, int width) const;
    // Runs the print template and loads the result into ReportViewer; false
    // (the failure shown) when the template run failed.
    bool LoadPrintResult();

    TUserDialogs* FDialogs = nullptr;
    std::unique_ptr<QSettings> RegIniFile;
    TMRUList MRUList;

    QList<TModuleDescriptor*> Modules;
    QStringList ModuleCaptions;
    QPointer<TMainDlg> MainDlg;
    QList<TableReader*> DataSets;
    QList<TMainDlg*> LibraryDialogs;  // dialogs created by module libraries
    bool ModuleFailed = false;

    QString ModTplPath, ModTplDir;
    std::string SResult;
    QString FScreenTemplate;
    std::string SScreen;
    QString FReportTemplate;
    std::string SReport;
    QString FExportTemplate;
    std::string SExport;
    QString ExpFileExt;
    QStringList CommandList;
    QStringList MsgBuffer;
    QStringList MsgAllLines;
    std::unique_ptr<TReport> ReportBuilder;
    QString HelpFile;

    // initial folders of the file dialogs
    QString OpenDialogDir, SaveDialogDir, ImportDialogDir, ExportDialogDir;

    QTimer* IdleTimer = nullptr;
    bool FirstShow = true;
};

}  // namespace velmora
