// TA131Dlg: the input dialog of the A 131 worksheet module.
//
// A paged dialog of 27 pages on which the design data of one activated-sludge
// plant are entered.  It owns the module's data module (record `Data`, the
// default record, the four tabular views and the blower catalogue), the
// working copy `DlgData` that the pages edit, the table of the selected
// blowers `dG` and the notes memo of page 0.  The main window drives it only
// through TMainDlg: Execute (the thirteen module commands), the folder
// setters, DataSets (d, dL, dP, dX, dG), DataChanges and GetData.
//
// Files of a calculation F (".qde"):
//   F            the design record
//   F ".qdx"     the notes (RTF)
//   F ".vda"     the selected blowers (table store, table "SelectedBlowers")
// Below the template folder (TemplatesPath): "Velmora3.qdv" the default
// design data, "<lang>/comp1.dat" the blower catalogue, "<lang>/diffair.csv"
// the aerator catalogue (lang: the first two letters of LangCode).
//
// Pages: each page k (objectName "Page00".."Page26", index k) carries a bold
// title label ("PageTitleNN"), a body for its controls (PageBody(k)) and its
// message panels (scroll box "MsgBox..." with the HTML label "Msg...").  The
// page machinery calls LoadPageNN when page NN is loaded and RefreshPageNN
// when it is the active page and is refreshed (see "Places of the pages").
#pragma once

#include "a131/calc/aeration.h"
#include "a131/module_logic.h"
#include "a131/page_rules.h"
#include "core/calculation.h"
#include "core/data_module.h"
#include "core/design_data.h"
#include "core/mem_table.h"
#include "shell/main_dialog.h"

#include <QList>
#include <QPointer>

#include <array>
#include <cstdint>
#include <QUrl>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace velmora {

class TAerationPages;
class THtmlLabel;
class TNotesMemo;
class TVarFrameBase;
class TDlgBel;
class TDlgVerd;
class TDlgEditVerd;
class TEditFloat;
class TInflowBlock;
class TProcessBlock;
class TDesignCasePages;

class TA131Dlg : public TMainDlg {
    Q_OBJECT
    friend struct A131PageTable;  // the page table names the page members

public:
    explicit TA131Dlg(QWidget* owner = nullptr);
    ~TA131Dlg() override;

    // --- TMainDlg operations ------------------------------------------------
    quint8 PageLoadCase(int page) override;
    void EnablePages() override;
    bool ShowTopicMessages(const QString& topics) override;
    bool CollectTopicMessages(QStringList& list) override;
    void PageChanged() override;
    void LoadPage() override;
    void RefreshPage() override;
    bool Execute(TModuleCommand command, const TModuleParam& param, int mode, int page) override;
    void SetData(const QString& name, const QString& value) override;
    QString GetData(const QString& name) override;

    // --- Module commands (Execute dispatches on the command number) ---------
    bool CmdInitData();
    bool CmdReadData(const QString& fileName);
    bool CmdSaveData(const QString& fileName);
    bool CmdEditParams();
    bool CmdEdit(const QString& focus, int aPage, int aMode);
    bool CmdCheckTopics(QStringList* list);
    bool CmdEditBeluefter();
    bool CmdEditVerdichter();
    // The tabular views are refilled from the module record.
    void UpdateDataSets();

    // The input frame a message link names ("TSZN", "QZN", "VBB", "VDV"), or null.
    TVarFrameBase* FrameOfName(const QString& name);

    // --- Operations for the pages ---------------------------------------------
    // Every input handler calls this after storing its value: RefreshPage
    // unless NoRefresh (set while LoadPage fills the controls).
    void InputChanged();
    // A value of load case AIndex was changed by hand: it no longer follows
    // the design load case (clears TransQ / TransC / TransF), then InputChanged.
    void ClearTransQ();
    void ClearTransC();
    void ClearTransF();
    // The topic messages of the active page's topic keys (page table) into
    // ActiveMsg; ActiveMsgBox is shown exactly when there are any (on pages 4
    // and 5, whose boxes also carry results, the label instead).
    bool ShowPageTopicMessages();
    // The same with other topic keys than the page table's.
    bool ShowPageTopicMessages(const QString& topics);
    // The page's own notes (plain texts, shown in red) before the topic
    // messages of the page table's keys; the panel is shown when there is
    // either.  Without notes the same as ShowPageTopicMessages().
    bool ShowPageNotesAndTopics(const QStringList& notes);
    // The message panel of page k that LoadPage makes current before the
    // page's loader runs (the first panel of the page; null when it has none).
    QScrollArea* MessageBoxOfPage(int k) const;
    THtmlLabel* MessageLabelOfPage(int k) const;
    // The number format of the user's locale.
    static NumberFormat LocaleFormat();
    // A string list as one text (each line followed by a line break) and back
    // (split at CR LF, LF or CR; a final line break makes no empty line).
    static QString StringsText(const QStringList& lines);
    static QStringList StringsFromText(const QString& text);

    // --- Load-case pages 6-21 (a131/load_case_pages.cpp) ------------------------
    // "m" with a superscript 3, as the hints write cubic metres.
    static QString M3Html();
    // The blocks of the inflow pages (6, 10, 12, ...) and process pages (11, 13, ...).
    TInflowBlock* InflowBlock(int page) const;
    TProcessBlock* ProcessBlock(int page) const;
    TDesignCasePages* DesignPages = nullptr;  // the controls of pages 7 to 9

    QWidget* Page(int k) const { return PageControl1->Page(k); }
    QWidget* PageBody(int k) const { return FPageBodies.value(k); }
    QLabel* PageTitle(int k) const { return FPageTitles.value(k); }

    // --- Fields ---------------------------------------------------------------
    bool FMode = false;   // inflow of the shown load case entered as loads (kg/d)
    quint8 AIndex = 0;    // load case (0..6) of the page last loaded
    std::unique_ptr<TDataModul> DataModul;
    TData DlgData;        // the working copy the pages edit
    MemTable dG;          // "SelectedBlowers": the blowers chosen for this calculation
    TNotesMemo* Memo1 = nullptr;  // notes of the calculation (page 0)
    TAerationPages* Aeration = nullptr;  // controls and handlers of pages 22 to 26

    // The one calculation of the working copy, as OK runs it: each further
    // load case takes over from the design case, every load case is
    // calculated until it settles, then the clarifier (CalcWorkingCopy).
    // Every page that shows results calculates so, never one case alone, so
    // it shows on its first refresh what OK stores.  How each case ended
    // stays in WorkingCopyRuns.
    const std::array<TLoadCaseRun, kLoadCaseCount>& CalcDialogWorkingCopy();
    // The same followed by the aeration calculation, as OK runs it; the line
    // that names the aeration's stop (CalcAerationOfWorkingCopy).
    QString CalcDialogWorkingCopyWithAeration(AerationNotes* notes = nullptr);
    // How each load case ended in the last calculation of the working copy.
    std::array<TLoadCaseRun, kLoadCaseCount> WorkingCopyRuns{};

    // The record of the module, as the data module holds it.
    TData& Data() { return DataModul->Data; }
    const TData& Data() const { return DataModul->Data; }

    // Message panels (scroll box and HTML label) by page.
    QScrollArea* MsgBoxRZ = nullptr;        THtmlLabel* MsgRZ = nullptr;         //  1
    QScrollArea* MsgBoxLF = nullptr;        THtmlLabel* MsgLF = nullptr;         //  2
    QScrollArea* MsgBoxRSTS = nullptr;      THtmlLabel* MsgRSTS = nullptr;       //  3
    QScrollArea* MsgBoxNBTiefe0 = nullptr;  THtmlLabel* MsgNBTiefe0 = nullptr;   //  4 round basin
    QScrollArea* MsgBoxNBTiefe1 = nullptr;  THtmlLabel* MsgNBTiefe1 = nullptr;   //  4 funnel basin
    QScrollArea* MsgBoxNBTiefe2 = nullptr;  THtmlLabel* MsgNBTiefe2 = nullptr;   //  4 rectangular basin
    QScrollArea* MsgBoxEinlauf = nullptr;   THtmlLabel* MsgEinlauf = nullptr;    //  5
    QScrollArea* MsgBoxL0 = nullptr;        THtmlLabel* MsgL0 = nullptr;         //  6
    QScrollArea* MsgBoxNBilanz = nullptr;   THtmlLabel* MsgNBilanz = nullptr;    //  7
    QScrollArea* MsgBoxPElim = nullptr;     THtmlLabel* MsgPElim = nullptr;      //  8
    QScrollArea* MsgBoxVolumen = nullptr;   THtmlLabel* MsgVolumen = nullptr;    //  9
    QScrollArea* MsgBoxL1 = nullptr;        THtmlLabel* MsgL1 = nullptr;         // 10
    QScrollArea* MsgBoxBetriebL1 = nullptr; THtmlLabel* MsgBetriebL1 = nullptr;  // 11
    QScrollArea* MsgBoxL3 = nullptr;        THtmlLabel* MsgL3 = nullptr;         // 12
    QScrollArea* MsgBoxBetriebL3 = nullptr; THtmlLabel* MsgBetriebL3 = nullptr;  // 13
    QScrollArea* MsgBoxL2 = nullptr;        THtmlLabel* MsgL2 = nullptr;         // 14
    QScrollArea* MsgBoxBetriebL2 = nullptr; THtmlLabel* MsgBetriebL2 = nullptr;  // 15
    QScrollArea* MsgBoxL4 = nullptr;        THtmlLabel* MsgL4 = nullptr;         // 16
    QScrollArea* MsgBoxBetriebL4 = nullptr; THtmlLabel* MsgBetriebL4 = nullptr;  // 17
    QScrollArea* MsgBoxL5 = nullptr;        THtmlLabel* MsgL5 = nullptr;         // 18
    QScrollArea* MsgBoxBetriebL5 = nullptr; THtmlLabel* MsgBetriebL5 = nullptr;  // 19
    QScrollArea* MsgBoxL6 = nullptr;        THtmlLabel* MsgL6 = nullptr;         // 20
    QScrollArea* MsgBoxBetriebL6 = nullptr; THtmlLabel* MsgBetriebL6 = nullptr;  // 21
    QScrollArea* MsgBoxOV = nullptr;        THtmlLabel* MsgOV = nullptr;         // 22
    QScrollArea* MsgBoxQL = nullptr;        THtmlLabel* MsgQL = nullptr;         // 25
    QScrollArea* MsgBoxKS = nullptr;        THtmlLabel* MsgKS = nullptr;         // 26

    // --- Catalogues and blower selection (a131/catalogue_hooks.cpp) ------------
    TDlgBel* DlgBel = nullptr;    // aerator catalogue "Belüfterdaten", modeless
    TDlgVerd* DlgVerd = nullptr;  // blower selection "Gebläseauswahl" on DataModul->g
    QAction* AddVerd = nullptr;   // adds a blower of the catalogue to dG
    QAction* DelVerd = nullptr;   // removes the current blower of dG
    // The three blower buttons of page 25 ("+", "...", "-") on one small
    // panel; created by CreateBlowerButtons, placed by the page.
    QToolButton* BtnAddVerd = nullptr;
    QToolButton* BtnEditVerd = nullptr;
    QToolButton* BtnDelVerd = nullptr;
    QWidget* CreateBlowerButtons(QWidget* parent);
    // DelVerd enabled, BtnEditVerd and BtnDelVerd visible exactly when dG has rows.
    void UpdateBlowerButtons();
    // The designations of the aerator catalogue in table order.
    QStringList AeratorNames() const;
    // The catalogue row shown as chosen for the working copy: the row whose
    // designation equals BelName (without a name the row BelForm); -1 when none.
    int AeratorRowOfRecord() const;
    // The aerator choice of page 24: the whole catalogue row `index` goes into
    // the aeration record of DlgData, or nothing does (false: a position outside
    // the catalogue, a row without curves; the reason is shown unless NoRefresh).
    bool cbxBelChange(int index);

public slots:
    void AddVerdExecute();
    void DelVerdExecute();
    // OnPostSelection of DlgVerd: appends the catalogue's current blower to dG.
    void BlowerSelected(QObject* Sender);
    // "...": the blower editor on the current row of dG.
    void BtnEditVerdClick();

public slots:
    // Link of a message panel: moves to the input the link names.
    void AnchorClick(QObject* Sender, const QString& Anchor);
    // Files dropped on the dialog: one "file://" line per file in Memo1.
    void WMDropFiles(const QStringList& files);
    // A link clicked in the notes: web and mail addresses and existing
    // documents are opened by the desktop; nothing else is.
    void Memo1URLClick(const QString& url);
    // Focus event of the numeric edits: the whole text is selected.
    void editEnter(QWidget* Sender);

public:
    // Cell colour rule of the acid-capacity grid (page 26): true = yellow.
    bool gridKSGetCellColor(int ARow, int ACol, const QString& cellText) const;

protected:
    // Shows the dialog modally (EDIT); tests override it.
    virtual int ShowDialog();
    // Where a link of a message panel leads from the given page.
    virtual AnchorTarget LinkTarget(const QString& anchor, int page) const;
    // Shows a message to the user (failures, notices); over the catalogue
    // window that reports it while that window is open.
    virtual void ShowMessage(const QString& text);
    // Hands a link or document to the desktop.
    virtual bool OpenUrl(const QUrl& url);
    // The parameter dialog of the module on a copy of the parameter block;
    // true when confirmed, asDefault when the block shall become the default.
    virtual bool EditParameters(TParam& params, bool& asDefault);
    // Shows the blower selection modally; tests override it.
    virtual int ShowBlowerSelection();
    // Shows the blower editor modally; tests override it.
    virtual int ShowBlowerEditor(TDlgEditVerd& editor);

    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void FormCreate();
    void FormDestroy();
    void BuildPages();
    void FocusFrame(TVarFrameBase* frame);
    QString CompanionFile(const QString& fileName, const char* ext) const;
    bool ReadCompanionFiles(const QString& fileName);
    void ClearCalculationCompanions();
    void ReportMissingBlowers();
    // What a save did with the companion files that could not be read, for
    // the user; the files are now those of `fileName`.
    QString TakeUnreadCompanions(const QString& fileName);
    // Companion files of the open calculation that could not be read (empty:
    // none).  A save leaves such a file as it is, or copies it under a new
    // name, until that part has new content when it is saved: notes that
    // hold text (typed or dropped), at least one selected blower.
    QString FUnreadNotes;
    QString FUnreadBlowers;
    // ShowMessage for a catalogue window: the box is that window's own while
    // it is open, so closing the box leaves it in front.
    void ShowMessageOver(QWidget* window, const QString& text);
    QPointer<QWidget> FMessageWindow;

    // --- Places of the pages --------------------------------------------------
    // Each page k has three members, named in its row of a131/page_table.cpp:
    //   CreatePageKK   builds the page's controls once, when the dialog is
    //                  created (onto PageBody(k); title and message panels exist);
    //   LoadPageKK     fills the controls from DlgData (called by LoadPage with
    //                  NoRefresh set, AIndex and FMode set, and ActiveMsgBox/
    //                  ActiveMsg pointing at the page's first panel);
    //   RefreshPageKK  recomputes and shows the page's results (called by
    //                  RefreshPage when page k is the active page); a page with
    //                  topic keys ends with ShowPageTopicMessages.
    // Pages 0-2: a131/pages_general.cpp, 3-5: a131/pages_clarifier.cpp,
    // 6-21: a131/load_case_pages.cpp, 22, 23, 26: a131/aeration_pages.cpp, 24 and 25:
    // a131/aeration_page24.cpp and a131/aeration_page25.cpp; the
    // catalogue steps: a131/catalogue_hooks.cpp.
    // Steps of the form's creation that set up controls of a page.
    void FormCreateCatalogueDialogs();  // DlgBel, DlgVerd (on the blower catalogue DataModul->g)
    void FormDestroyCatalogueDialogs(); // a changed aerator catalogue is written, both dialogs freed
    // The selected blowers follow the design dialog: kept when "EDIT" shows
    // it, put back on Cancel, compared on OK.
    void SnapshotSelectedBlowers();
    void RestoreSelectedBlowers();
    bool SelectedBlowersChanged() const;
    // The aeration calculation of the working copy and the selected blowers
    // (a131/calc/aeration.h, CalculateAeration): what pages 23 to 25 run on
    // every refresh and OK runs after the load-case calculation, so that the
    // pages and the record carry the aeration results of their own inputs.
    // The line that names the stop, empty when the calculation ran to its
    // end or the plant has no aeration.
    QString CalcAerationOfWorkingCopy(AerationNotes* notes = nullptr);
    void FormCreateComboBoxes();  // pages 1, 4, 5: combo boxes to their first item
    void FormCreateGridOV();      // page 22: oxygen-demand grid
    void FormCreateGridOC();      // page 23: oxygen-transfer grid
    void FormCreateCharts();      // pages 24, 25: chart titles
    void FormCreateGridKS();      // page 26: acid-capacity grid
    // Catalogues of the aeration pages.
    void InitAeratorCatalogue(const QString& fileName);
    void FillAeratorCombo(int index);
    void ShowAeratorCatalogue();

    // Controls of each page, created once with the dialog.
    void CreatePage00(); void CreatePage01(); void CreatePage02(); void CreatePage03();
    void CreatePage04(); void CreatePage05(); void CreatePage06(); void CreatePage07();
    void CreatePage08(); void CreatePage09(); void CreatePage10(); void CreatePage11();
    void CreatePage12(); void CreatePage13(); void CreatePage14(); void CreatePage15();
    void CreatePage16(); void CreatePage17(); void CreatePage18(); void CreatePage19();
    void CreatePage20(); void CreatePage21(); void CreatePage22(); void CreatePage23();
    void CreatePage24(); void CreatePage25(); void CreatePage26();
    // Loaders: fill the controls of the page from DlgData (NoRefresh is set).
    void LoadPage00(); void LoadPage01(); void LoadPage02(); void LoadPage03();
    void LoadPage04(); void LoadPage05(); void LoadPage06(); void LoadPage07();
    void LoadPage08(); void LoadPage09(); void LoadPage10(); void LoadPage11();
    void LoadPage12(); void LoadPage13(); void LoadPage14(); void LoadPage15();
    void LoadPage16(); void LoadPage17(); void LoadPage18(); void LoadPage19();
    void LoadPage20(); void LoadPage21(); void LoadPage22(); void LoadPage23();
    void LoadPage24(); void LoadPage25(); void LoadPage26();
    // Refreshers: recompute and show the results of the active page.
    void RefreshPage00(); void RefreshPage01(); void RefreshPage02(); void RefreshPage03();
    void RefreshPage04(); void RefreshPage05(); void RefreshPage06(); void RefreshPage07();
    void RefreshPage08(); void RefreshPage09(); void RefreshPage10(); void RefreshPage11();
    void RefreshPage12(); void RefreshPage13(); void RefreshPage14(); void RefreshPage15();
    void RefreshPage16(); void RefreshPage17(); void RefreshPage18(); void RefreshPage19();
    void RefreshPage20(); void RefreshPage21(); void RefreshPage22(); void RefreshPage23();
    void RefreshPage24(); void RefreshPage25(); void RefreshPage26();

    friend class TAerationPages;  // the handlers of pages 22 to 26

    QList<TInflowBlock*> FInflowBlocks;
    QList<TProcessBlock*> FProcessBlocks;
    QList<QWidget*> FPageBodies;
    QList<QLabel*> FPageTitles;
    QList<QList<QScrollArea*>> FPageBoxes;   // message panels by page, first = default
    QList<QList<THtmlLabel*>> FPageLabels;
    MemTable FBlowersAtEdit;  // dG as "EDIT" found it
};

}  // namespace velmora
