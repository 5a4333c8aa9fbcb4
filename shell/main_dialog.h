// TMainDlg: the base class of every module's input dialog, and the module
// command protocol through which the main window talks to a module.
//
// The main window sees a module only through this class:
//   Execute(command, param, mode, page)   the command entry (see TModuleParam)
//   HomePath / DataPath / TemplPath       folders handed in by the main window
//   DataSets                              the module's tabular views
//   DataChanges                           whether the data changed since the last save
//   GetData(name)                         value query by field name ("name" or "name#k")
//
// Towards the module the class supplies the paged wizard of the input dialog:
// pages are added to PageControl1 (a page stack without visible tabs); Next and
// Previous skip disabled pages; OK is shown on the last enabled page in wizard
// mode (Mode 0) and on every page in edit mode (Mode 1).  A module overrides the
// virtual operations below; their base behaviour is given with each.
//
// Calling order: the module activates the wanted page (SetActivePage), sets
// Mode, calls EnablePages and PageChanged once (which stores the page in APage)
// and shows the dialog modally (exec).  Showing activates page APage.  While
// the dialog is open, every move to another page (Next, Previous, a module's
// own ways such as the links of its message panels) goes through ChangePage,
// and OK calls PageChanged; PageChanged calls LoadPage, then RefreshPage.  The
// module's input handlers call RefreshPage (unless NoRefresh) and
// ShowTopicMessages.
//
// A number typed into a TEditFloat of the active page but not yet confirmed
// (no Enter, focus not moved) is confirmed before a page change or OK acts, so
// the module's OnValidate handler stores it (and refreshes the page it stands
// on) before another page is loaded.  An entry the edit refuses there keeps
// the page (and the dialog) open, the focus in that edit and its reason shown
// beneath it; the next page change or OK goes ahead.
#pragma once

#include "core/mem_table.h"

#include <QDialog>
#include <QList>
#include <QStackedWidget>
#include <QStringList>

class QAction;
class QActionGroup;
class QFrame;
class QIODevice;
class QLabel;
class QScrollArea;
class QToolButton;

namespace velmora {

class TEditFloat;

// The parameter of a module command.  Which member is meant depends on the
// command word:
//   INITDATA       Text: file name of the default design data
//   READDATA       Text: calculation file name
//   SAVEDATA       Text: calculation file name
//   EXPORTDATA     Text: file name
//   EDIT           Text: name of an input control to focus, or empty
//   CHECKTOPICS    Lines: in, one ";"-separated sequence of topic keys (the
//                  list's text); out, the HTML messages of those topics
//   PUSHDATA       Stream: the data record is written to it
//   POPDATA        Stream: the data record is read back from it
//   EDITPARAMS, SETTODATA, CALCULATE, EDITBELUEFTER, EDITVERDICHTER: none
struct TModuleParam {
    QString Text;
    QStringList* Lines = nullptr;
    QIODevice* Stream = nullptr;

    TModuleParam() = default;
    TModuleParam(const QString& text) : Text(text) {}
    TModuleParam(const char* text) : Text(QString::fromUtf8(text)) {}
    TModuleParam(QStringList* lines) : Lines(lines) {}
    TModuleParam(QIODevice* stream) : Stream(stream) {}
};

// Command numbers: the position of each word in TMainDlg::CommandList.
enum TModuleCommand : int {
    mcInitData = 0,
    mcReadData = 1,
    mcSaveData = 2,
    mcEditParams = 3,
    mcSetToData = 4,
    mcCalculate = 5,
    mcEdit = 6,
    mcPushData = 7,
    mcPopData = 8,
    mcCheckTopics = 9,
    mcEditBeluefter = 10,
    mcExportData = 11,
    mcEditVerdichter = 12,
};

// The page stack of the input dialog: pages without visible tabs.  A page is
// enabled unless the page widget itself was disabled (SetPageEnabled or
// QWidget::setEnabled on the page).
class TPageControl : public QStackedWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds a page with its caption (kept as the page's window title); returns its index.
    int AddPage(QWidget* page, const QString& caption = QString());
    int PageCount() const { return count(); }
    QWidget* Page(int i) const { return widget(i); }
    bool IsPageEnabled(int i) const;
    void SetPageEnabled(int i, bool enabled);
    int ActivePageIndex() const { return currentIndex(); }
    // Activates page i (an index outside the pages is ignored), enabled or not.
    void SetActivePageIndex(int i);
};

class TMainDlg : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString FileExt READ FileExt WRITE SetFileExt)
    Q_PROPERTY(QString HomePath READ HomePath WRITE SetHomePath)
    Q_PROPERTY(QString DataPath READ DataPath WRITE SetDataPath)
    Q_PROPERTY(QString TemplPath READ TemplPath WRITE SetTemplPath)

public:
    explicit TMainDlg(QWidget* AOwner = nullptr);
    ~TMainDlg() override;

    // --- Published properties -------------------------------------------
    QString Title() const { return FTitle; }          // "*** generic module ***" at creation
    void SetTitle(const QString& s) { FTitle = s; }
    QString FileExt() const { return FFileExt; }      // ".~qd" at creation
    void SetFileExt(const QString& s) { FFileExt = s; }
    QString HomePath() const { return FHomePath; }
    QString DataPath() const { return FDataPath; }
    QString TemplPath() const { return FTemplPath; }

    // --- Virtual operations (base behaviour in brackets) ----------------
    // [store the text in FHomePath / FDataPath / FTemplPath]
    virtual void SetHomePath(const QString& s);
    virtual void SetDataPath(const QString& s);
    virtual void SetTemplPath(const QString& s);
    // The load-case slot (0..6) that a page shows.  [0]
    virtual quint8 PageLoadCase(int page);
    // Computes FirstActivePage and LastActivePage from the enabled pages, then
    // UpdateButtons.  A module enables and disables its pages first and then
    // calls this base operation.
    virtual void EnablePages();
    // Shows the messages of the ";"-separated topic keys in ActiveMsg and tells
    // whether there are any.  [false, shows nothing]
    virtual bool ShowTopicMessages(const QString& topics);
    // Replaces the topic keys in the list by their HTML messages and tells
    // whether there are any.  [appends "Keine Meldungen.<br>", returns true]
    virtual bool CollectTopicMessages(QStringList& list);
    // Index of the page of PageControl1 that holds the control (its parents are
    // searched, the control itself is not); -1 when none.
    virtual int PageOfControl(QWidget* control);
    // Previous enabled when FirstActivePage < active page, Next enabled when
    // active page < LastActivePage, OK visible when Mode = 1 or the active page
    // is LastActivePage.
    virtual void UpdateButtons();
    // The page-change step: the button rules of UpdateButtons (applied
    // directly), APage := active page, LoadPage, RefreshPage.
    virtual void PageChanged();
    // Fills the controls of page APage from the module's working data.  [nothing]
    virtual void LoadPage();
    // Recomputes and shows the results of the active page.  [nothing]
    virtual void RefreshPage();
    // [nothing; nothing calls it]
    virtual void Init();
    // The module command entry: the main window sends the command number, a
    // module dispatches on it.  [does nothing, returns true for every command]
    // Results the main window relies on: INITDATA, READDATA true = go on;
    // CHECKTOPICS true = at least one message (now in param.Lines); EDIT true =
    // the dialog was confirmed with OK.
    virtual bool Execute(TModuleCommand command, const TModuleParam& param, int mode, int page);
    // The command as a word: compared with CommandList without regard to case
    // (CommandIndex), then Execute; a word not in the list returns false.
    bool ExecuteWord(const QString& word, const TModuleParam& param, int mode, int page);
    // Sets a named value.  [nothing; nothing calls it]
    virtual void SetData(const QString& name, const QString& value);
    // Value query: a field name, optionally followed by "#" and a record digit.  ["####"]
    virtual QString GetData(const QString& name);

    // --- Non-virtual operations ------------------------------------------
    // Moves the dialog to the named control (name compared without regard to
    // case): activates its page directly (no PageChanged, no reload) and gives
    // it the input focus; an input frame's name focuses the frame's Edit.
    // Unknown names, labels and controls outside the pages are ignored.
    void FocusNamedControl(const QString& name);
    // Position of the word in CommandList, compared without regard to case; -1 when absent.
    int CommandIndex(const QString& word) const;

    // The one way from the active page to page i while the dialog is open:
    // the focused entry is left and every typed entry of the active page is
    // confirmed while that page is still the active one; then page i becomes
    // active and PageChanged loads and refreshes it, in that order.  An index
    // outside the pages changes nothing but the confirmation and gives false;
    // so does a refused entry, whose page stays active.
    // Disabled pages are not refused here.
    bool ChangePage(int i);

    // Page helpers for modules.
    int PageCount() const { return PageControl1->PageCount(); }
    int ActivePageIndex() const { return PageControl1->ActivePageIndex(); }
    void SetActivePage(int i) { PageControl1->SetActivePageIndex(i); }
    bool IsPageEnabled(int i) const { return PageControl1->IsPageEnabled(i); }
    void SetPageEnabled(int i, bool enabled) { PageControl1->SetPageEnabled(i, enabled); }

    // --- Fields -------------------------------------------------------------
    quint8 APage = 0;          // page to show first (FormShow) and page shown last (PageChanged)
    int FirstActivePage = 0;   // lowest enabled page (EnablePages)
    int LastActivePage = 0;    // highest enabled page (EnablePages)
    int Mode = 0;              // 0 wizard (OK on the last enabled page), 1 edit (OK on every page)
    bool NoRefresh = false;    // set while a page's controls are filled
    QString FocusControl;      // name of an input to focus (module's "EDIT")
    QString HelpTopic;         // reserved for the module
    QScrollArea* ActiveMsgBox = nullptr;  // message panel of the page being shown (set by the module)
    QLabel* ActiveMsg = nullptr;          // HTML label inside ActiveMsgBox
    QStringList TopBuffer;     // reserved for the module
    QStringList MsgBuffer;     // working list for topic keys and messages
    QStringList CommandList;   // the thirteen command words, in command-number order
    QStringList VarNames;      // reserved for the module
    QList<TableReader*> DataSets;  // the module's tabular views (not owned)
    bool DataChanges = false;  // data changed since the last save
    // Why the last "SAVEDATA" or "READDATA" failed, in the user's words (the
    // file and the reason); empty when the module gave none.  The caller
    // shows it in its one message about the failed save or read.
    QString LastError;

    // --- Controls -------------------------------------------------------------
    TPageControl* PageControl1 = nullptr;
    QFrame* pnlNavigate = nullptr;
    QToolButton* BtnCalc = nullptr;
    QToolButton* BtnCancel = nullptr;
    QToolButton* BtnPrevious = nullptr;
    QToolButton* BtnNext = nullptr;
    QToolButton* BtnOK = nullptr;
    QActionGroup* DlgActions = nullptr;
    QAction* DlgOK = nullptr;
    QAction* DlgCancel = nullptr;
    QAction* DlgNext = nullptr;
    QAction* DlgPrevious = nullptr;
    QAction* DlgRefresh = nullptr;

public slots:
    void DlgOKExecute();        // commit typed input, PageChanged, close with OK
    void DlgCancelExecute();    // close with Cancel
    void DlgNextExecute();      // next enabled page, if any
    void DlgPreviousExecute();  // previous enabled page, if any
    void DlgRefreshExecute();   // RefreshPage

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    // Confirms every TEditFloat of the active page whose text was typed but not confirmed.
    void CommitPendingInput();
    // Before another page is activated: takes the input focus off the active
    // page's controls, so the input that held it is left while its page is active.
    void LeaveActivePage();
    // Confirms the active page's entries (leaving the focused one first when
    // leave is set); the edit whose entry was refused, or nullptr.
    TEditFloat* ConfirmActivePage(bool leave);
    // A refused entry keeps its page (and the dialog) open with the focus in
    // the edit, its reason shown beneath it.
    void KeepForRefusal(TEditFloat* refused);

private:
    void SetButtonRules(int activePage);
    // Activates the nearest enabled page in the direction step (+1 or -1).
    void StepToPage(int step);

    QString FTitle;
    QString FFileExt;
    QString FHomePath;
    QString FDataPath;
    QString FTemplPath;
};

}  // namespace velmora
