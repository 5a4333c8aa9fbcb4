// TMainForm: creation, layout, menus, toolbars, actions, settings, caption,
// idle update, dropped files and closing.

#include "shell/main_form.h"

#include "report/report.h"
#include "shell/application.h"
#include "shell/help_context.h"
#include "shell/intro_dialog.h"
#include "shell/help_window.h"
#include "shell/folders.h"
#include "shell/frame_viewer.h"
#include "shell/locale_format.h"
#include "shell/main_dialog.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QtEndian>

namespace velmora {

namespace {

// Builds and drives the application's main window: the constructor creates the actions, then the
// menus and toolbars that show them, then the stacked result pages, and FormCreate then reads the
// stored settings, loads the built-in calculation module and may open a file named on the command
// line. Most user input (actions, toolbar buttons and combo boxes, viewer links, recent-file
// entries, dropped files) runs its handler through RunGuarded and then calls ScheduleIdleUpdate.
// That starts a zero-interval single-shot timer, so UpdateActions runs once the event loop is
// idle; it enables the calculation actions and shows the start page or dialog. ModuleReady
// (MainDlg set and ModuleFailed false) decides whether file and edit commands are available. The
// window rectangle and two flags go back to QSettings on close, and the recent-file list is saved
// in the destructor.
const QString kRecentFiles = QStringLiteral("Recent Files");
// Name of the dynamic property in which MakeAction keeps an action's full "short|long" hint, so
// other widgets can reuse the same texts later.
const char* const kHint = "Hint";

// "short|long": the short text for tool tips, the long one for the status bar.
QString shortHint(const QString& hint)
{
    // For "Neu|Neue Berechnung erstellen" the bar is at index 3, giving "Neu"; without a bar the
    // whole hint is used for both texts.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

// Takes the text after the first bar only, so "A|B|C" gives "B|C"; a hint without a bar is
// returned whole.
QString longHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Returns a null icon when the resource file does not exist, so the action or button just shows no
// picture.
QIcon icon(const char* name)
{
    const QString file = QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
    return QFileInfo::exists(file) ? QIcon(file) : QIcon();
}

}  // namespace

// The order of the creation steps matters: menus and toolbars add actions that CreateActions must
// already have made, and FormCreate and ReadWindowSettings use the toolbars, the status bar and
// the viewers made before it.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : QMainWindow(parent)
{
    // Default dialogs until SetUserDialogs replaces them.
    FDialogs = &DefaultUserDialogs();
    setObjectName(QStringLiteral("MainForm"));
    setHelpContext(this, 700);
    InstallContextHelp();
    // Single-shot with interval 0: UpdateActions runs once after the pending events are processed,
    // however often ScheduleIdleUpdate was called in between.
    IdleTimer = new QTimer(this);
    IdleTimer->setSingleShot(true);
    IdleTimer->setInterval(0);
    connect(IdleTimer, &QTimer::timeout, this, [this] { RunGuarded([this] { UpdateActions(); }); });

    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreatePages();
    FormCreate(arguments);
}

TMainForm::~TMainForm()
{
    // Only the file current at shutdown enters the recent-file list.
    if (!FFileId.isEmpty()) MRUList.Add(FFileId);
    // The settings object exists only once FormCreate has created it; without it neither the
    // recent list nor anything else is written.
    if (RegIniFile) {
        MRUList.Save(*RegIniFile, kRecentFiles);
        RegIniFile->sync();
    }
    if (ReportBuilder) ReportBuilder->ClearTables();
    DataSets.clear();
    // Library dialogs are deleted one by one; the modules are deleted and the list is emptied, so
    // it holds no dangling pointers afterwards.
    for (TMainDlg* d : std::as_const(LibraryDialogs)) delete d;
    qDeleteAll(Modules);
    Modules.clear();
}

void TMainForm::SetUserDialogs(TUserDialogs* dialogs)
{
    // A null argument brings back the default dialogs, so FDialogs is never null.
    FDialogs = dialogs ? dialogs : &DefaultUserDialogs();
}

// --- creation --------------------------------------------------------------------

QAction* TMainForm::MakeAction(const char* name, const QString& caption, const QString& hint, int helpContext,
                               const QKeySequence& shortcut)
{
    // The action is parented to the form, which owns and deletes it.
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    // The raw hint, including any '&' and the bar, stays on the action for later reuse (see the
    // edit-dialog button in CreateToolbars).
    a->setProperty(kHint, hint);
    // Accelerator marks are removed from the displayed texts: the hint "&Verzeichnisse..." has no
    // bar, so the tool tip and the status tip both become "Verzeichnisse...".
    a->setToolTip(shortHint(hint).remove(QLatin1Char('&')));
    a->setStatusTip(longHint(hint).remove(QLatin1Char('&')));
    a->setWhatsThis(longHint(hint).remove(QLatin1Char('&')));
    setHelpContext(a, helpContext);
    // An empty sequence leaves the action without a shortcut.
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

void TMainForm::Connect(QAction* action, void (TMainForm::*handler)())
{
    // After RunGuarded returns, an idle update is always scheduled, so the enabled state of the
    // actions is refreshed after every command.
    connect(action, &QAction::triggered, this, [this, handler] {
        RunGuarded([this, handler] { (this->*handler)(); });
        ScheduleIdleUpdate();
    });
}

void TMainForm::CreateActions()
{
    // The number passed after the hint is the action's help context.
    FileNew = MakeAction("FileNew", tr("&Neu"), tr("Neu|Neue Berechnung erstellen"), 511, QKeySequence(Qt::CTRL | Qt::Key_N));
    FileNew->setIcon(icon("filenew"));
    FileOpen = MakeAction("FileOpen", tr("&Öffnen..."), tr("Öffnen|Eine vorhandene Berechnung öffnen"), 512,
                          QKeySequence(Qt::CTRL | Qt::Key_O));
    FileOpen->setIcon(icon("fileopen"));
    FileSave = MakeAction("FileSave", tr("&Speichern"), tr("Speichern|Aktuelle Berechnung in Datei speichern"), 513,
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSave->setIcon(icon("filesave"));
    FileSaveAs = MakeAction("FileSaveAs", tr("Speichern &unter..."),
                            tr("Speichern unter|Aktuelle Berechnung unter einem anderen Namen speichern"), 514);
    FileImport = MakeAction("FileImport", tr("&Importieren..."), tr("Import|Daten importieren"), 515);
    FileExport = MakeAction("FileExport", tr("E&xportieren..."), tr("Export|Daten exportieren"), 520);
    FileExport->setIcon(icon("fileexport"));
    FileSetScreenTemplate =
        MakeAction("FileSetScreenTemplate", tr("&Bildschirmausgabe..."),
                   tr("Bildschirmvorlage|Vorlage für die Bildschirmdarstellung der Ergebnisse wählen"), 516,
                   QKeySequence(Qt::CTRL | Qt::Key_B));
    FileSetScreenTemplate->setIcon(icon("screentemplate"));
    FileSetPrinterTemplate = MakeAction("FileSetPrinterTemplate", tr("&Druckausgabe..."),
                                        tr("Druckvorlage|Vorlage für den Ausdruck der Ergebnisse wählen"), 517);
    FileSetPrinterTemplate->setIcon(icon("printtemplate"));
    FileSetExportTemplate = MakeAction("FileSetExportTemplate", tr("Export..."),
                                       tr("Exportvorlage|Vorlage für den Export der Ergebnisse wählen"));
    FilePrintPreview =
        MakeAction("FilePrintPreview", tr("Druckvorschau..."),
                   tr("Druckvorschau|Ergebnisse der aktuellen Berechnung in Druckvorschau zeigen"), 519);
    FilePrintPreview->setIcon(icon("printpreview"));
    FilePrint = MakeAction("FilePrint", tr("Drucken..."), tr("Drucken|Ergebnisse der aktuellen Berechnung drucken"),
                           518);
    FilePrint->setIcon(icon("print"));
    FileExit = MakeAction("FileExit", tr("&Beenden"), tr("Beenden|Das Programm beenden"));
    EditCopy = MakeAction("EditCopy", tr("&Kopieren"),
                          tr("Kopieren|Das markierte Objekt in die Zwischenablage kopieren"), 0,
                          QKeySequence(Qt::CTRL | Qt::Key_C));
    EditCopy->setIcon(icon("editcopy"));
    EditMain = MakeAction("EditMain", tr("Eingabe&dialog..."), tr("Eingabedialog|Den Haupt-Eingabedialog aufrufen"));
    EditMain->setIcon(icon("editdialog"));
    EditParam = MakeAction("EditParam", tr("&Parameter..."),
                           tr("Parameterdialog|Dialog zur Einstellung der Modellparameter aufrufen"));
    // An empty hint gives these two actions no tool tip, status tip or what's-this text.
    EditBeluefter = MakeAction("EditBeluefter", tr("&Belüfterdaten..."), QString());
    EditVerdichter = MakeAction("EditVerdichter", tr("&Verdichterdaten..."), QString());
    // No caption; the action is only reached through its shortcut or programmatically.
    cmdEditDlg = MakeAction("cmdEditDlg", QString(), tr("Eingabedialog|Den Haupt-Eingabedialog aufrufen"));
    ViewResult = MakeAction("ViewResult", tr("&Ergebnisübersicht"),
                            tr("Ergebnisansicht|Ergebnisse der aktuellen Berechnung auf dem Bildschirm darstellen"));
    ViewMessages = MakeAction("ViewMessages", tr("&Meldungen"),
                              tr("Meldungsansicht|Meldungen zur aktuellen Berechnung anzeigen"));
    ViewSpeedBar = MakeAction("ViewSpeedBar", tr("Symbolleiste"), tr("Symbolleiste|Symbolleiste ein- oder ausblenden"));
    // Checkable: ViewSpeedBarExecute reads the new check state after it is triggered.
    ViewSpeedBar->setCheckable(true);
    SetStartDlg = MakeAction("SetStartDlg", tr("Startdialog"), tr("Startdialog"));
    SetStartDlg->setCheckable(true);
    SetPaths = MakeAction("SetPaths", tr("&Verzeichnisse..."), tr("&Verzeichnisse..."));
    HelpContents1 = MakeAction("HelpContents1", tr("Online-Handbuch"), tr("Online-Handbuch|Online-Handbuch aufrufen"));
    HelpContents1->setIcon(icon("help"));
    HelpTopicSearch = MakeAction("HelpTopicSearch", tr("&Hilfethemen suchen"), tr("Hilfethemen suchen"));
    HelpOnHelp = MakeAction("HelpOnHelp", tr("&Hilfe benutzen"), tr("Anleitung zur Bedienung der Hilfe-Funktion"));
    HelpAbout1 = MakeAction("HelpAbout1", tr("I&nfo.."),
                            tr("Info|Anzeige von Informationen, Versionsnummer und Copyright-Vermerk"));
    Homepage = MakeAction("Homepage", tr("H&omepage"), tr("Homepage|Aufruf der Programm-Homepage im Internet"));

    Connect(FileNew, &TMainForm::FileNewExecute);
    Connect(FileOpen, &TMainForm::FileOpenExecute);
    Connect(FileSave, &TMainForm::FileSaveExecute);
    Connect(FileSaveAs, &TMainForm::FileSaveAsExecute);
    Connect(FileImport, &TMainForm::FileImportExecute);
    Connect(FileExport, &TMainForm::FileExportExecute);
    Connect(FileSetScreenTemplate, &TMainForm::FileSetScreenTemplateExecute);
    Connect(FileSetPrinterTemplate, &TMainForm::FileSetPrinterTemplateExecute);
    Connect(FileSetExportTemplate, &TMainForm::FileSetExportTemplateExecute);
    Connect(FilePrintPreview, &TMainForm::FilePrintPreviewExecute);
    Connect(FilePrint, &TMainForm::FilePrintExecute);
    Connect(FileExit, &TMainForm::FileExitExecute);
    Connect(EditCopy, &TMainForm::EditCopyExecute);
    Connect(EditMain, &TMainForm::EditMainExecute);
    Connect(EditParam, &TMainForm::EditParamExecute);
    Connect(EditBeluefter, &TMainForm::EditBeluefterExecute);
    Connect(EditVerdichter, &TMainForm::EditVerdichterExecute);
    Connect(cmdEditDlg, &TMainForm::cmdEditDlgExecute);
    Connect(ViewResult, &TMainForm::ViewResultExecute);
    Connect(ViewMessages, &TMainForm::ViewMessagesExecute);
    Connect(ViewSpeedBar, &TMainForm::ViewSpeedBarExecute);
    Connect(SetStartDlg, &TMainForm::SetStartDlgExecute);
    Connect(SetPaths, &TMainForm::SetPathsExecute);
    Connect(HelpContents1, &TMainForm::HelpContents1Execute);
    // Topic search shares the handler of the online manual.
    Connect(HelpTopicSearch, &TMainForm::HelpContents1Execute);
    Connect(HelpOnHelp, &TMainForm::HelpOnHelpExecute);
    Connect(HelpAbout1, &TMainForm::HelpAbout1Execute);
    Connect(Homepage, &TMainForm::HomepageExecute);
    addAction(cmdEditDlg);  // on no menu; reachable as the edit action's second step
}

void TMainForm::CreateMenus()
{
    // menuBar() creates the bar on its first call.
    MenuToolbar = menuBar();
    MenuToolbar->setObjectName(QStringLiteral("MenuToolbar"));
    setHelpContext(MenuToolbar, 500);

    // Gives the menu and its menu action the same object name, hides tool tips inside the menu and
    // puts the hint's long part on the status bar.
    auto makeMenu = [this](const char* name, const QString& caption, const QString& hint) {
        QMenu* m = MenuToolbar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->setToolTipsVisible(false);
        m->menuAction()->setObjectName(QLatin1String(name));
        m->menuAction()->setStatusTip(longHint(hint));
        return m;
    };
    FileMenu = makeMenu("FileMenu", tr("&Datei"), tr("Dateibefehle"));
    setHelpContext(FileMenu, 510);
    FileMenu->addAction(FileNew);
    FileMenu->addAction(FileOpen);
    FileMenu->addAction(FileSave);
    FileMenu->addAction(FileSaveAs);
    FileMenu->addSeparator();
    // Submenu of the three template actions.
    FileVorlagenItem = FileMenu->addMenu(tr("&Vorlagen"));
    FileVorlagenItem->setObjectName(QStringLiteral("FileVorlagenItem"));
    FileVorlagenItem->addAction(FileSetScreenTemplate);
    FileVorlagenItem->addAction(FileSetPrinterTemplate);
    FileVorlagenItem->addAction(FileSetExportTemplate);
    FileMenu->addSeparator();
    FileMenu->addAction(FilePrintPreview);
    FileMenu->addAction(FilePrint);
    // Kept in a member so that FormCreate can show or hide it together with the import and export
    // entries.
    TBSeparatorItemImEx = FileMenu->addSeparator();
    TBSeparatorItemImEx->setObjectName(QStringLiteral("TBSeparatorItemImEx"));
    FileMenu->addAction(FileExport);
    FileMenu->addAction(FileImport);
    FileMenu->addSeparator();
    // FileExit must stay the last fixed entry: RebuildRecentMenus deletes everything after it.
    FileMenu->addAction(FileExit);
    // The recent files follow after a separator (RebuildRecentMenus).

    EditMenu = makeMenu("EditMenu", tr("B&earbeiten"), tr("Anweisungen zur Bearbeitung"));
    EditMenu->addAction(EditCopy);
    EditMenu->addSeparator();
    EditMenu->addAction(EditMain);
    EditMenu->addAction(EditParam);
    EditMenu->addAction(EditBeluefter);
    EditMenu->addAction(EditVerdichter);

    ViewMenu = makeMenu("ViewMenu", tr("&Ansicht"), tr("Ansicht einstellen"));
    ViewMenu->addAction(ViewSpeedBar);
    ViewMenu->addSeparator();
    ViewMenu->addAction(ViewResult);
    ViewMenu->addAction(ViewMessages);

    SettingsMenu = makeMenu("SettingsMenu", tr("Ein&stellungen"),
                            tr("Einstellungen|Verzeichnisse für Daten und Vorlagen einstellen"));
    SettingsMenu->addAction(SetStartDlg);
    SettingsMenu->addSeparator();
    SettingsMenu->addAction(SetPaths);

    HelpMenu = makeMenu("HelpMenu", tr("&Hilfe"), tr("Hilfe|Hilfe- und Informationsfunktionen"));
    HelpMenu->addAction(HelpContents1);
    HelpMenu->addSeparator();
    HelpMenu->addAction(Homepage);
    HelpMenu->addAction(HelpAbout1);

    // A separate popup with the same recent files, attached to the open button on the toolbar.
    MRUMenu = new QMenu(this);
    MRUMenu->setObjectName(QStringLiteral("MRUList"));
}

void TMainForm::CreateToolbars()
{
    auto makeBar = [this](const char* name, const QString& caption) {
        QToolBar* bar = addToolBar(caption);
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(24, 24));
        return bar;
    };
    FileToolbar = makeBar("FileToolbar", tr("Datei"));
    setHelpContext(FileToolbar, 600);
    FileToolbar->addAction(FileNew);
    FileToolbar->addAction(FileOpen);
    // widgetForAction finds the button only after the action has been added; if it is not a
    // QToolButton, the recent-file popup is not attached.
    btnFileOpen = qobject_cast<QToolButton*>(FileToolbar->widgetForAction(FileOpen));
    if (btnFileOpen) {
        btnFileOpen->setMenu(MRUMenu);
        // Clicking the button itself opens a file; its arrow shows the recent files.
        btnFileOpen->setPopupMode(QToolButton::MenuButtonPopup);
        setHelpContext(btnFileOpen, 612);
    }
    FileToolbar->addAction(FileSave);
    FileToolbar->addAction(FilePrintPreview);
    FileToolbar->addAction(FilePrint);
    // Actions without a widget on the bar are skipped.
    auto helpOfButton = [](QToolBar* bar, QAction* a, int context) {
        if (QWidget* w = bar->widgetForAction(a)) setHelpContext(w, context);
    };
    helpOfButton(FileToolbar, FileNew, 611);
    helpOfButton(FileToolbar, FileSave, 613);
    helpOfButton(FileToolbar, FilePrintPreview, 614);
    helpOfButton(FileToolbar, FilePrint, 615);

    ModuleToolBar = makeBar("ModuleToolBar", tr("Modus"));
    btnEditDlg = new QToolButton;
    btnEditDlg->setObjectName(QStringLiteral("btnEditDlg"));
    btnEditDlg->setText(tr("Eingabedialog..."));
    // Reads the hint stored on EditMain, so the button and the menu entry show the same texts.
    btnEditDlg->setToolTip(shortHint(EditMain->property(kHint).toString()));
    btnEditDlg->setStatusTip(longHint(EditMain->property(kHint).toString()));
    btnEditDlg->setIcon(icon("editdialog"));
    btnEditDlg->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnEditDlg->setAutoRaise(true);
    // The button runs the edit handler itself, also while the edit action is disabled.
    connect(btnEditDlg, &QToolButton::clicked, this, [this] {
        RunGuarded([this] { EditMainExecute(); });
        ScheduleIdleUpdate();
    });
    ModuleToolBar->addWidget(btnEditDlg);
    cbxModules = new QComboBox;
    cbxModules->setObjectName(QStringLiteral("cbxModules"));
    cbxModules->setFixedWidth(200);
    cbxModules->setEditable(false);
    // activated fires only when the user picks an entry, not when the index is set in code, so
    // filling the list does not switch modules.
    connect(cbxModules, &QComboBox::activated, this, [this](int i) {
        RunGuarded([this, i] { cbxModulesChange(i); });
        ScheduleIdleUpdate();
    });
    ModuleToolBar->addWidget(cbxModules);
    // Qt's overflow button of the toolbar, if present, gets a tool tip of its own.
    if (auto* ext = ModuleToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        ext->setToolTip(tr("weiter"));

    // The template and help toolbars take the second row.
    addToolBarBreak();
    ReportToolbar = makeBar("ReportToolbar", tr("Vorlagen"));
    ReportToolbar->addAction(FileSetScreenTemplate);
    cbxScreenTpl = new QComboBox;
    cbxScreenTpl->setObjectName(QStringLiteral("cbxScreenTpl"));
    cbxScreenTpl->setMinimumWidth(140);
    cbxScreenTpl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbxScreenTpl->setToolTip(tr("Bildschirmvorlage aus Liste der vorhandenen Vorlagen wählen"));
    cbxScreenTpl->setStatusTip(cbxScreenTpl->toolTip());
    // The handler receives no index here and works from the combo box itself.
    connect(cbxScreenTpl, &QComboBox::activated, this, [this] {
        RunGuarded([this] { cbxScreenTplChange(); });
        ScheduleIdleUpdate();
    });
    ReportToolbar->addWidget(cbxScreenTpl);
    ReportToolbar->addAction(FileSetPrinterTemplate);
    cbxPrintTpl = new QComboBox;
    cbxPrintTpl->setObjectName(QStringLiteral("cbxPrintTpl"));
    cbxPrintTpl->setMinimumWidth(140);
    cbxPrintTpl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbxPrintTpl->setToolTip(tr("Druckvorlage aus Liste der vorhandenen Vorlagen wählen"));
    cbxPrintTpl->setStatusTip(cbxPrintTpl->toolTip());
    connect(cbxPrintTpl, &QComboBox::activated, this, [this] {
        RunGuarded([this] { cbxPrintTplChange(); });
        ScheduleIdleUpdate();
    });
    ReportToolbar->addWidget(cbxPrintTpl);

    HelpToolBar = makeBar("HelpToolBar", tr("Hilfe"));
    HelpToolBar->addAction(HelpContents1);
    // Context help: click the button, then the control to explain.
    btnCSHelp = new QToolButton;
    btnCSHelp->setObjectName(QStringLiteral("btnCSHelp"));
    btnCSHelp->setIcon(icon("cshelp"));
    btnCSHelp->setAutoRaise(true);
    btnCSHelp->setToolTip(tr("Direkthilfe"));
    // In what's-this mode the next click shows the clicked control's what's-this text, which
    // MakeAction filled from the long hint.
    connect(btnCSHelp, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    HelpToolBar->addWidget(btnCSHelp);
}

void TMainForm::CreatePages()
{
    // The client area shows the workspace colour while no page is shown.
    auto* workspace = new QWidget;
    workspace->setObjectName(QStringLiteral("Workspace"));
    workspace->setAutoFillBackground(true);
    QPalette pal = workspace->palette();
    // The dark palette colour becomes the background of the empty client area.
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    workspace->setPalette(pal);
    auto* layout = new QVBoxLayout(workspace);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(workspace);

    pcResult = new QStackedWidget;
    pcResult->setObjectName(QStringLiteral("pcResult"));
    pcResult->setFocusPolicy(Qt::NoFocus);
    pcResult->setAutoFillBackground(true);
    // The application palette keeps the pages from taking on the dark workspace colour.
    pcResult->setPalette(QApplication::palette());
    setHelpContext(pcResult, 700);
    layout->addWidget(pcResult);

    // Each page gets a zero-margin layout; later steps add their viewer through page->layout().
    auto makePage = [this](const char* name, const QString& caption) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        page->setWindowTitle(caption);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        pcResult->addWidget(page);
        return page;
    };
    tsResultHTM = makePage("tsResultHTM", tr("Ergebnis"));
    tsPrint = makePage("tsPrint", tr("Ergebnis (Drucker)"));
    tsMessage = makePage("tsMessage", tr("Meldungen"));
    tsIntro = makePage("tsIntro", tr("Intro"));
    // Hidden until a page is built; the result page comes first.
    pcResult->setCurrentWidget(tsResultHTM);
    pcResult->hide();

    // The same style sheet is given to all three HTML viewers.
    const QString linkStyle = QStringLiteral("a { text-decoration: none; }");
    ScreenViewer = new THtmlFrameViewer;
    ScreenViewer->setObjectName(QStringLiteral("ScreenViewer"));
    setHelpContext(ScreenViewer, 710);
    // Tahoma with a fallback family for systems without it; the same font is used for the intro
    // page.
    QFont tahoma(QStringLiteral("Tahoma"), 10);
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    ScreenViewer->SetDefaultFont(tahoma);
    ScreenViewer->SetDefaultStyleSheet(linkStyle);
    tsResultHTM->layout()->addWidget(ScreenViewer);
    connect(ScreenViewer, &THtmlFrameViewer::LinkClicked, this, [this](const QString& href) {
        RunGuarded([this, href] { ScreenViewerHotSpotTargetClick(href); });
        ScheduleIdleUpdate();
    });
    // Hovering and right-clicking are handled directly, without RunGuarded and without an idle
    // update.
    connect(ScreenViewer, &THtmlFrameViewer::LinkHover, this, &TMainForm::ScreenViewerHotSpotTargetCovered);
    connect(ScreenViewer, &THtmlFrameViewer::RightClicked, this, &TMainForm::ScreenViewerRightClick);

    ReportViewer = new THtmlViewer;
    ReportViewer->setObjectName(QStringLiteral("ReportViewer"));
    QFont arial(QStringLiteral("Arial"));
    arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    ReportViewer->document()->setDefaultFont(arial);
    ReportViewer->document()->setDefaultStyleSheet(linkStyle);
    // The printer preview page cannot be selected or edited.
    ReportViewer->setTextInteractionFlags(Qt::NoTextInteraction);
    tsPrint->layout()->addWidget(ReportViewer);

    MsgBoxAll = new QScrollArea;
    MsgBoxAll->setObjectName(QStringLiteral("MsgBoxAll"));
    MsgBoxAll->setWidgetResizable(true);
    MsgBoxAll->setFrameShape(QFrame::NoFrame);
    MsgBoxAll->setAutoFillBackground(true);
    QPalette msgPal = MsgBoxAll->palette();
    msgPal.setColor(QPalette::Window, QColor(241, 241, 241));
    // Dark text on the light page, whatever the desktop's colours are.
    msgPal.setColor(QPalette::WindowText, Qt::black);
    msgPal.setColor(QPalette::Text, Qt::black);
    MsgBoxAll->setPalette(msgPal);
    // The viewport paints the scroll area's background, so it needs the light palette as well.
    MsgBoxAll->viewport()->setPalette(msgPal);
    MsgBoxAll->viewport()->setAutoFillBackground(true);
    MsgAll = new QLabel;
    MsgAll->setObjectName(QStringLiteral("MsgAll"));
    MsgAll->setTextFormat(Qt::RichText);
    MsgAll->setWordWrap(true);
    MsgAll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MsgAll->setMargin(8);
    // Messages can be selected with the mouse for copying.
    MsgAll->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont msgFont(QStringLiteral("Tahoma"));
    msgFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    msgFont.setBold(true);
    // A fixed size in pixels rather than points.
    msgFont.setPixelSize(12);
    MsgAll->setFont(msgFont);
    MsgAll->setPalette(msgPal);
    MsgBoxAll->setWidget(MsgAll);
    tsMessage->layout()->addWidget(MsgBoxAll);

    IntroViewer = new THtmlViewer;
    IntroViewer->setObjectName(QStringLiteral("IntroViewer"));
    IntroViewer->document()->setDefaultFont(tahoma);
    IntroViewer->document()->setDefaultStyleSheet(linkStyle);
    tsIntro->layout()->addWidget(IntroViewer);
    connect(IntroViewer, &THtmlViewer::LinkClicked, this, [this](const QString& href) {
        RunGuarded([this, href] { IntroViewerHotSpotClick(href); });
        ScheduleIdleUpdate();
    });
    // The intro page's links use the same hover handler as the result viewer.
    connect(IntroViewer, &THtmlViewer::LinkHover, this, &TMainForm::ScreenViewerHotSpotTargetCovered);

    // statusBar() creates the bar on first use; ReadWindowSettings needs its height.
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setHelpContext(StatusBar, 800);
}

void TMainForm::FormCreate(const QStringList& arguments)
{
    // 1. File dialogs.
    ExpFileExt = QStringLiteral("htm");
    // All four dialog folders start at CalcDataDir's value at this moment.
    OpenDialogDir = SaveDialogDir = ImportDialogDir = ExportDialogDir = CalcDataDir;
    // 2. No calculation yet.
    FileFlag = false;
    // An empty id leaves the caption as the product name alone.
    SetFileId(QString());
    setAcceptDrops(true);
    Idx = 0;
    // 3.-5. Settings and the recent-file list.
    RegIniFile = std::make_unique<QSettings>(QStringLiteral("Ostrel"), QStringLiteral("Velmora3"));
    ReadWindowSettings();
    // setChecked does not emit triggered, so ViewSpeedBarExecute does not run here; ShowToolbars
    // applies the flag directly.
    SetStartDlg->setChecked(ShowStartDlg);
    ViewSpeedBar->setChecked(ShowSpeedBar);
    ShowToolbars(ShowSpeedBar);
    MRUList.Load(*RegIniFile, kRecentFiles);
    RebuildRecentMenus();
    // 6. The status bar names the file of the command line.
    if (!arguments.isEmpty()) StatusBar->showMessage(arguments.constFirst());
    // 8. File actions wait for a calculation.
    for (QAction* a : {FileSave, FileSaveAs, FileImport, FileExport, FilePrint, FilePrintPreview, EditCopy, EditMain,
                       EditParam, ViewResult, ViewMessages, cmdEditDlg})
        a->setEnabled(false);
    // Import is hidden; export and its separator stay visible.
    FileImport->setVisible(false);
    EditVerdichter->setVisible(false);
    FileExport->setVisible(true);
    TBSeparatorItemImEx->setVisible(true);
    EditBeluefter->setVisible(true);
    // 9. Report builder and result buffers.
    ReportBuilder = std::make_unique<TReport>();
    // Numbers in reports follow the system locale.
    ReportBuilder->SetNumberFormat(NumberFormatFromLocale(QLocale()));
    // The first two characters of LangCode, e.g. "de_DE" gives "de".
    SLng = LangCode.left(2);
    // 10. The built-in module.  A failure is reported; the window then works
    // without a module and its module actions stay disabled.
    MainMode = -1;
    // loaded is RunGuarded's result: false when loading or setting the mode failed.
    const bool loaded = RunGuarded([this] {
        QString mtx = ModulePath + QStringLiteral("A131.MTX");
        LoadModule(mtx);
        SetMainMode(0);
    });
    if (!loaded || !MainDlg) {
        ModuleFailed = true;
        // The message appears only when the guarded call succeeded but left no MainDlg; a failed
        // call does not get a second message here.
        if (loaded) ShowError(tr("Das Rechenmodul A 131 konnte nicht geladen werden. "
                                 "Berechnungen können nicht erstellt oder geöffnet werden."));
    }
    cbxModules->setEditable(false);
    // Must follow the ModuleFailed assignment, since it enables or disables by ModuleReady.
    EnableModuleActions();
    // 11. Relative links and pictures of the intro page.
    IntroViewer->SetRootFolder(AppDir);
    // 12. The link commands, in the order in which links are tried.
    CommandList = {QStringLiteral("FILENEW"),  QStringLiteral("FILEOPEN"),      QStringLiteral("FILEIMPORT"),
                   QStringLiteral("FILESAVE"), QStringLiteral("FILEPRINT"),     QStringLiteral("PRINTTEMPLATE"),
                   QStringLiteral("EDITDLG"),  QStringLiteral("CALCULATE"),     QStringLiteral("SETMODE"),
                   QStringLiteral("SETINDEX"), QStringLiteral("FILEEXEC")};
    // 14. A file named on the command line opens at once.
    if (!arguments.isEmpty() && !arguments.constFirst().isEmpty()) {
        const QString file = arguments.constFirst();
        bool opened = false;
        // opened stays false when the guarded call fails.
        RunGuarded([this, file, &opened] { opened = OpenDataFile(file); });
        // A file that could not be opened leaves the program as a start
        // without one: the start page follows, the status bar names no file.
        Start = !opened;
        if (!opened) ShowOpenFileInStatusBar();
    } else {
        // Start is read once by UpdateActions to show the start page or dialog.
        Start = true;
    }
}

bool TMainForm::ModuleReady() const
{
    return MainDlg && !ModuleFailed;
}

void TMainForm::EnableModuleActions()
{
    const bool ready = ModuleReady();
    // When the module is ready only these and the button are enabled; the calculation actions wait
    // for UpdateActions and FileFlag.
    for (QAction* a : {FileNew, FileOpen, EditBeluefter, EditVerdichter}) a->setEnabled(ready);
    btnEditDlg->setEnabled(ready);
    MRUMenu->setEnabled(ready);
    if (!ready) {
        for (QAction* a : {FileSave, FileSaveAs, FileImport, FileExport, FilePrint, FilePrintPreview, EditCopy,
                           EditMain, EditParam, ViewResult, ViewMessages, cmdEditDlg})
            a->setEnabled(false);
    }
}

// --- settings ------------------------------------------------------------------------

void TMainForm::ReadWindowSettings()
{
    // Requires RegIniFile, so FormCreate calls this only after creating it.
    QSettings& reg = *RegIniFile;
    // The toolbar setting first: the default window size depends on it.
    auto readBool = [&reg](const QString& name) {
        const QVariant v = reg.value(name);
        if (!v.isValid()) return true;
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok ? n != 0 : v.toBool();
    };
    ShowStartDlg = readBool(QStringLiteral("StartDialog"));
    ShowSpeedBar = readBool(QStringLiteral("SpeedBar"));
    const QByteArray rect = reg.value(QStringLiteral("MainFormRect")).toByteArray();
    bool placed = false;
    // Sixteen bytes are four little-endian 32-bit values: left, top, right, bottom. For 100, 50,
    // 1100, 750 the window goes to (100, 50) at 1000 x 700; any other length is ignored.
    if (rect.size() == 16) {
        const auto* p = reinterpret_cast<const uchar*>(rect.constData());
        const int left = qFromLittleEndian<qint32>(p);
        const int top = qFromLittleEndian<qint32>(p + 4);
        const int right = qFromLittleEndian<qint32>(p + 8);
        const int bottom = qFromLittleEndian<qint32>(p + 12);
        const QRect r(QPoint(left, top), QSize(right - left, bottom - top));
        // A rectangle on no screen any more (a monitor was removed) is not used.
        bool visible = false;
        for (QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().intersects(r)) visible = true;
        // A stored rectangle smaller than 200 x 150 is not used; with no screens known, visibility
        // is not checked.
        if (r.width() >= 200 && r.height() >= 150 && (visible || QGuiApplication::screens().isEmpty())) {
            move(r.topLeft());
            resize(r.size());
            placed = true;
        }
    }
    if (!placed) {
        // At least a client area of 780 x 480 below the menu and the toolbars;
        // on a larger screen a share of it, so that the result tables have room.
        int bars = 0;
        // Two toolbar rows (see addToolBarBreak), each counted as the file toolbar's height plus
        // 2.
        if (ShowSpeedBar) bars = 2 * (FileToolbar->sizeHint().height() + 2);
        const QSize least(780, 480 + MenuToolbar->sizeHint().height() + bars + StatusBar->sizeHint().height());
        QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the window gets just the least size and is not centred.
        resize(screen ? DefaultWindowSize(least, screen->availableGeometry().size()) : least);
        if (screen) {
            QRect r(QPoint(0, 0), size());
            // Centres the window on the primary screen's available area.
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
}

QSize TMainForm::DefaultWindowSize(const QSize& least, const QSize& available)
{
    // 80 % of the width and 85 % of the height, each at least the least size: for 1920 x 1040 this
    // gives 1536 x 884; for 1024 x 600 with a least size of 780 x 600 it gives 819 x 600.
    const QSize share(available.width() * 4 / 5, available.height() * 17 / 20);
    return share.expandedTo(least);
}

void TMainForm::WriteWindowSettings()
{
    QSettings& reg = *RegIniFile;
    // The window's place and its client size: restoring it gives the same window.
    QByteArray rect(16, '\0');
    auto* p = reinterpret_cast<uchar*>(rect.data());
    // Right and bottom are written as x + width and y + height, so ReadWindowSettings' right -
    // left and bottom - top give back exactly width() and height().
    qToLittleEndian<qint32>(x(), p);
    qToLittleEndian<qint32>(y(), p + 4);
    qToLittleEndian<qint32>(x() + width(), p + 8);
    qToLittleEndian<qint32>(y() + height(), p + 12);
    reg.setValue(QStringLiteral("MainFormRect"), rect);
    // Stored as 1 or 0, which readBool reads back through its numeric branch.
    reg.setValue(QStringLiteral("StartDialog"), ShowStartDlg ? 1 : 0);
    reg.setValue(QStringLiteral("SpeedBar"), ShowSpeedBar ? 1 : 0);
    reg.sync();
}

void TMainForm::RebuildRecentMenus()
{
    // File menu: the entries after the exit action's separator.
    const QList<QAction*> actions = FileMenu->actions();
    const qsizetype exitPos = actions.indexOf(FileExit);
    for (qsizetype i = exitPos + 1; i < actions.size(); ++i) {
        FileMenu->removeAction(actions.at(i));
        // removeAction does not delete; the separator and entries that addSeparator and addAction
        // created belong to the menu and are deleted here, any other action is only removed.
        if (actions.at(i)->parent() == FileMenu) delete actions.at(i);
    }
    // clear() deletes the popup's own actions.
    MRUMenu->clear();
    // With an empty list the file menu gets no trailing separator.
    if (MRUList.Count() == 0) return;
    FileMenu->addSeparator();
    int n = 0;
    for (const QString& file : MRUList.Items()) {
        ++n;
        // The n-th file gets an accelerator digit: the second entry for "C:/data/a.dat" shows "&2
        // C:\data\a.dat" on Windows.
        const QString text = QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(file));
        // Each file gets two actions, one per menu, both calling MRUListClick with the path
        // captured by value.
        for (QMenu* menu : {FileMenu, MRUMenu}) {
            QAction* a = menu->addAction(text);
            a->setStatusTip(QDir::toNativeSeparators(file));
            connect(a, &QAction::triggered, this, [this, file] {
                RunGuarded([this, file] { MRUListClick(file); });
                ScheduleIdleUpdate();
            });
        }
    }
}

// --- caption, toolbars, idle update ----------------------------------------------------

void TMainForm::SetFileId(const QString& value)
{
    FFileId = value;
    UpdateCaption();
}

void TMainForm::UpdateCaption()
{
    QString caption = ProductName();
    // For example the product name followed by " - " and the file path in native separators;
    // without a file only the product name.
    if (!FFileId.isEmpty()) caption += QStringLiteral(" - ") + QDir::toNativeSeparators(FFileId);
    setWindowTitle(caption);
}

void TMainForm::ShowToolbars(bool value)
{
    // All four toolbars are shown or hidden together.
    for (QToolBar* bar : {FileToolbar, ModuleToolBar, ReportToolbar, HelpToolBar}) bar->setVisible(value);
}

void TMainForm::ViewSpeedBarExecute()
{
    // For a checkable action triggered comes after the check state has changed, so isChecked is
    // already the new value.
    ShowSpeedBar = ViewSpeedBar->isChecked();
    ShowToolbars(ShowSpeedBar);
}

void TMainForm::ScheduleIdleUpdate()
{
    // An active timer is not restarted, so several requests in one event cycle cause one update;
    // the null check covers calls before the timer exists.
    if (IdleTimer && !IdleTimer->isActive()) IdleTimer->start();
}

void TMainForm::UpdateActions()
{
    // Start is cleared first, so the start page or dialog appears only once; the dialog runs only
    // when no intro page could be shown.
    if (ShowStartDlg && Start) {
        Start = false;
        if (!ShowIntroPage()) RunStartDialog();
    }
    // Enables only; disabling is done by FormCreate and EnableModuleActions.
    if (FileFlag && ModuleReady()) {
        for (QAction* a : {FileSave, FileSaveAs, FilePrint, FileExport, FilePrintPreview, EditCopy, EditMain, EditParam,
                           ViewResult, ViewMessages, cmdEditDlg})
            a->setEnabled(true);
    }
    // The help actions are rechecked on every update and disabled while HelpFile is empty or names
    // no existing file.
    const bool help = !HelpFile.isEmpty() && QFileInfo(HelpFile).isFile();
    for (QAction* a : {HelpContents1, HelpTopicSearch, HelpOnHelp}) a->setEnabled(help);
}

void TMainForm::RunStartDialog()
{
    // Without a module no calculation can be made or opened, so there is nothing to offer.
    if (!ModuleReady()) return;
    TDlgIntro dlg(this);
    const QStringList recent = MRUList.Items();
    // The dialog gets a pointer to a local list, which stays valid while the dialog runs.
    dlg.SetRecentFiles(&recent);
    if (Dialogs().ExecDialog(&dlg) != QDialog::Accepted) return;
    // Each choice replaces the calculation only after the save question.
    switch (dlg.DlgChoice) {
    case TDlgIntro::dcNew: FileNewExecute(); break;
    case TDlgIntro::dcOpen: FileOpenExecute(); break;
    case TDlgIntro::dcRecent: MRUListClick(dlg.Filename); break;
    default: break;
    }
}

QString TMainForm::IntroFile() const
{
    // Looked up in the current working directory; empty when the file is absent.
    const QString here = QDir::current().absoluteFilePath(QStringLiteral("intro.htm"));
    return QFileInfo(here).isFile() ? here : QString();
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The first show schedules an idle update, so the start page or dialog comes after the window
    // is visible.
    if (FirstShow) {
        FirstShow = false;
        ScheduleIdleUpdate();
    }
}

void TMainForm::ShowPage(QWidget* page)
{
    pcResult->setCurrentWidget(page);
    // The page stack is hidden after creation; showing any page makes it visible.
    pcResult->setVisible(true);
}

bool TMainForm::ShowIntroPage()
{
    const QString intro = IntroFile();
    if (intro.isEmpty()) return false;
    QFile f(intro);
    // An unreadable intro file also returns false, so UpdateActions falls back to the start
    // dialog.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // The root is set before loading so relative links and pictures resolve against the intro
    // file's folder.
    IntroViewer->SetRootFolder(QFileInfo(intro).absolutePath());
    // The page is decoded as UTF-8.
    IntroViewer->LoadHtml(QString::fromUtf8(bytes));
    ShowPage(tsIntro);
    return true;
}

// --- dropped files and closing ------------------------------------------------------------

void TMainForm::dragEnterEvent(QDragEnterEvent* e)
{
    const QMimeData* data = e->mimeData();
    // Only the first URL is checked; a drag whose first entry is not a local file is refused.
    if (data && data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e)
{
    const QMimeData* data = e->mimeData();
    if (!data || !data->hasUrls()) return;
    // Non-local URLs are skipped; FilesDropped opens only the first collected file.
    QStringList files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    if (files.isEmpty()) return;
    e->acceptProposedAction();
    // The drop ends first; then the question and the open.
    QTimer::singleShot(0, this, [this, files] {
        RunGuarded([this, files] { FilesDropped(files); });
        ScheduleIdleUpdate();
    });
}

void TMainForm::FilesDropped(const QStringList& files)
{
    // The first file only; opening replaces the calculation, so ask first.
    if (files.isEmpty() || !ModuleReady()) return;
    // A refused or cancelled save question keeps the current calculation and opens nothing.
    if (QuerySaveChanges()) OpenDataFile(files.constFirst());
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    bool close = true;
    // Other windows are closed only after the save question was answered so that closing may go
    // on.
    RunGuarded([this, &close] { close = QuerySaveChanges() && CloseOtherWindows(); });
    if (!close) {
        e->ignore();
        return;
    }
    // Settings are written only when the close is accepted.
    WriteWindowSettings();
    e->accept();
    emit Closed();
}

bool TMainForm::CloseOtherWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // QPointer turns null if closing an earlier window deleted this one, which the check below
    // then skips.
    for (const QPointer<QWidget> w : windows) {
        if (!w || w == this || !w->isVisible()) continue;
        const Qt::WindowType type = w->windowType();
        // Popups, tool tips and the desktop widget are not asked to close.
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        // The first window that refuses stops the close; windows already closed stay closed.
        if (!w->close()) return false;
    }
    return true;
}

void TMainForm::FileExitExecute()
{
    // Goes through closeEvent, so the same save question and settings write apply as when closing
    // the window directly.
    close();
}

}  // namespace velmora
