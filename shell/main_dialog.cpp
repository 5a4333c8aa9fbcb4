/*
 * Builds the paged input dialog that module dialogs derive from: a tabless page stack above a
 * strip of tool buttons, each mirroring one QAction whose trigger runs a Dlg*Execute slot. Next
 * and Previous go through StepToPage and ChangePage. ChangePage confirms typed TEditFloat entries
 * by comparing refusal counts before and after committing, then activates the page and runs
 * PageChanged, which sets the button rules and APage and calls LoadPage and RefreshPage.
 * FormCreate fills defaults and CommandList, whose order gives the command numbers. EnablePages
 * derives FirstActivePage and LastActivePage for the button rules.
 */
#include "shell/main_dialog.h"

#include "shell/edit_float.h"
#include "shell/var_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

// --- TPageControl -----------------------------------------------------------

TPageControl::TPageControl(QWidget* parent) : QStackedWidget(parent) {}

int TPageControl::AddPage(QWidget* page, const QString& caption)
{
    // An empty caption leaves the page's existing window title.
    if (!caption.isEmpty()) page->setWindowTitle(caption);
    return addWidget(page);
}

bool TPageControl::IsPageEnabled(int i) const
{
    // The page's own setting: a disabled stack or dialog does not disable its pages' navigation.
    const QWidget* page = widget(i);
    // WA_ForceDisabled is set only by setEnabled(false) on the page itself, whereas isEnabled
    // would also turn false through a disabled ancestor.
    return page && !page->testAttribute(Qt::WA_ForceDisabled);
}

void TPageControl::SetPageEnabled(int i, bool enabled)
{
    // An index without a page returns a null widget and is ignored.
    if (QWidget* page = widget(i)) page->setEnabled(enabled);
}

void TPageControl::SetActivePageIndex(int i)
{
    if (i >= 0 && i < count()) setCurrentIndex(i);
}

// --- TMainDlg ---------------------------------------------------------------

namespace {

// With NoFocus, a click on the button leaves the keyboard focus in the edit being typed in, so its
// entry is still pending when the slot confirms it.
QToolButton* makeButton(QWidget* parent, const QString& name, QAction* action, const QIcon& picture = QIcon())
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    b->setFont(f);
    if (!picture.isNull()) {
        b->setIcon(picture);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setLayoutDirection(Qt::RightToLeft);  // picture right of the caption
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The button mirrors its action; its own text keeps the mnemonic ("&Weiter": Alt+W).
    auto sync = [b, action] {
        b->setText(action->text());
        b->setToolTip(action->toolTip());
        b->setEnabled(action->isEnabled());
        b->setVisible(action->isVisible());
    };
    sync();
    // QAction::changed fires on text, tooltip, enabled and visible changes, so a module that
    // changes the action also updates the button; using b as context drops the connection with the
    // button.
    QObject::connect(action, &QAction::changed, b, sync);
    // Clicking triggers the action, so the button and any other trigger reach the same slot.
    QObject::connect(b, &QToolButton::clicked, action, &QAction::trigger);
    return b;
}

}  // namespace

TMainDlg::TMainDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("MainDlg"));
    setWindowTitle(tr("Eingabe"));
    resize(636, 429);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    DlgActions = new QActionGroup(this);
    DlgActions->setObjectName(QStringLiteral("DlgActions"));
    // The group only collects the actions; with no exclusion, none of them behaves as a radio
    // choice.
    DlgActions->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    auto makeAction = [this](const QString& name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        DlgActions->addAction(a);
        return a;
    };
    DlgOK = makeAction(QStringLiteral("DlgOK"), tr("OK"));
    DlgCancel = makeAction(QStringLiteral("DlgCancel"), tr("&Abbruch"));
    DlgNext = makeAction(QStringLiteral("DlgNext"), tr("&Weiter"));
    DlgPrevious = makeAction(QStringLiteral("DlgPrevious"), tr("&Zurück"));
    DlgRefresh = makeAction(QStringLiteral("DlgRefresh"), tr("Refresh"));
    // Hidden through its action, BtnCalc is hidden too until a module makes DlgRefresh visible.
    DlgRefresh->setVisible(false);
    connect(DlgOK, &QAction::triggered, this, &TMainDlg::DlgOKExecute);
    connect(DlgCancel, &QAction::triggered, this, &TMainDlg::DlgCancelExecute);
    connect(DlgNext, &QAction::triggered, this, &TMainDlg::DlgNextExecute);
    connect(DlgPrevious, &QAction::triggered, this, &TMainDlg::DlgPreviousExecute);
    connect(DlgRefresh, &QAction::triggered, this, &TMainDlg::DlgRefreshExecute);

    pnlNavigate = new QFrame(this);
    pnlNavigate->setObjectName(QStringLiteral("pnlNavigate"));
    pnlNavigate->setFixedHeight(25);
    pnlNavigate->setFrameShape(QFrame::StyledPanel);
    BtnCalc = makeButton(pnlNavigate, QStringLiteral("BtnCalc"), DlgRefresh);
    BtnCancel = makeButton(pnlNavigate, QStringLiteral("BtnCancel"), DlgCancel);
    BtnPrevious = makeButton(pnlNavigate, QStringLiteral("BtnPrevious"), DlgPrevious);
    BtnNext = makeButton(pnlNavigate, QStringLiteral("BtnNext"), DlgNext,
                         style()->standardIcon(QStyle::SP_ArrowRight));
    BtnOK = makeButton(pnlNavigate, QStringLiteral("BtnOK"), DlgOK,
                       style()->standardIcon(QStyle::SP_DialogApplyButton));
    auto* buttons = new QHBoxLayout(pnlNavigate);
    buttons->setContentsMargins(2, 0, 2, 0);
    buttons->setSpacing(4);
    buttons->addWidget(BtnCalc);
    // The stretch keeps BtnCalc at the left edge and pushes the other buttons to the right.
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnPrevious);
    buttons->addWidget(BtnNext);
    buttons->addWidget(BtnOK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(pnlNavigate);

    // Runs after resize, so the centering in FormCreate uses the 636 x 429 size.
    FormCreate();
}

TMainDlg::~TMainDlg()
{
    FormDestroy();
}

void TMainDlg::FormCreate()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        // Centers on the primary screen's available area; without a screen the position stays as
        // it is.
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    NoRefresh = false;
    DataChanges = false;
    APage = 0;
    FTitle = QStringLiteral("*** generic module ***");
    FFileExt = QStringLiteral(".~qd");
    TopBuffer.clear();
    MsgBuffer.clear();
    VarNames.clear();
    // The position of each word is its command number: CommandIndex("calculate") gives 5, which
    // ExecuteWord passes on as mcCalculate, so the order must follow TModuleCommand.
    CommandList = {QStringLiteral("INITDATA"),   QStringLiteral("READDATA"),    QStringLiteral("SAVEDATA"),
                   QStringLiteral("EDITPARAMS"), QStringLiteral("SETTODATA"),   QStringLiteral("CALCULATE"),
                   QStringLiteral("EDIT"),       QStringLiteral("PUSHDATA"),    QStringLiteral("POPDATA"),
                   QStringLiteral("CHECKTOPICS"), QStringLiteral("EDITBELUEFTER"), QStringLiteral("EXPORTDATA"),
                   QStringLiteral("EDITVERDICHTER")};
    DataSets.clear();
}

void TMainDlg::FormDestroy()
{
    // The datasets belong to the module; only the list is dropped.
    MsgBuffer.clear();
    TopBuffer.clear();
    CommandList.clear();
    VarNames.clear();
    DataSets.clear();
    // Only the pointers are cleared here.
    ActiveMsgBox = nullptr;
    ActiveMsg = nullptr;
}

void TMainDlg::FormShow()
{
    // The pages never show tabs; the page stack shows page APage.
    SetActivePage(APage);
}

void TMainDlg::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // only the application's own show reactivates page APage, so a restore does not jump back.
    if (!e->spontaneous()) FormShow();
    QDialog::showEvent(e);
}

void TMainDlg::keyPressEvent(QKeyEvent* e)
{
    // Escape does not close the input dialog: only Cancel or the window's close button do.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Accepting the key keeps QDialog's default handling, which would reject the dialog, from
        // running.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TMainDlg::SetHomePath(const QString& s) { FHomePath = s; }
void TMainDlg::SetDataPath(const QString& s) { FDataPath = s; }
void TMainDlg::SetTemplPath(const QString& s) { FTemplPath = s; }

quint8 TMainDlg::PageLoadCase(int) { return 0; }

void TMainDlg::EnablePages()
{
    const int n = PageCount();
    // The start values are inverted so every enabled page can lower First and raise Last. Example:
    // five pages with pages 0 and 4 disabled give First 1 and Last 3. With no enabled page, First
    // = n and Last = 0, so Previous and Next stay disabled.
    FirstActivePage = n;
    LastActivePage = 0;
    for (int i = 0; i < n; ++i) {
        if (IsPageEnabled(i)) {
            FirstActivePage = qMin(FirstActivePage, i);
            LastActivePage = qMax(LastActivePage, i);
        }
    }
    UpdateButtons();
}

bool TMainDlg::ShowTopicMessages(const QString&) { return false; }

bool TMainDlg::CollectTopicMessages(QStringList& list)
{
    // The line ends in <br> because the collected messages are shown as HTML.
    list << tr("Keine Meldungen.") + QStringLiteral("<br>");
    return true;
}

int TMainDlg::PageOfControl(QWidget* control)
{
    if (!control) return -1;
    // The walk stops at the ancestor whose parent is the stack, which is the page. Because the
    // walk starts at the parent, a page passed in itself gives -1.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (w->parentWidget() == PageControl1) return PageControl1->indexOf(w);
    }
    return -1;
}

void TMainDlg::SetButtonRules(int i)
{
    // Example with First 1, Last 3 and Mode 0: on page 3, Previous is enabled, Next disabled and
    // OK visible; on page 1, only Next is enabled.
    DlgPrevious->setEnabled(FirstActivePage < i);
    DlgNext->setEnabled(i < LastActivePage);
    DlgOK->setVisible(Mode == 1 || i == LastActivePage);
}

void TMainDlg::UpdateButtons() { SetButtonRules(ActivePageIndex()); }

void TMainDlg::PageChanged()
{
    const int i = ActivePageIndex();
    SetButtonRules(i);
    APage = static_cast<quint8>(i);
    LoadPage();
    RefreshPage();
}

void TMainDlg::LoadPage() {}
void TMainDlg::RefreshPage() {}
void TMainDlg::Init() {}

bool TMainDlg::Execute(TModuleCommand, const TModuleParam&, int, int) { return true; }

bool TMainDlg::ExecuteWord(const QString& word, const TModuleParam& param, int mode, int page)
{
    const int index = CommandIndex(word);
    // A word not in CommandList never reaches Execute.
    if (index < 0) return false;
    return Execute(static_cast<TModuleCommand>(index), param, mode, page);
}

void TMainDlg::SetData(const QString&, const QString&) {}

// The base answers the same placeholder for every name.
QString TMainDlg::GetData(const QString&) { return QStringLiteral("####"); }

int TMainDlg::CommandIndex(const QString& word) const
{
    for (int i = 0; i < CommandList.size(); ++i)
        if (CommandList.at(i).compare(word, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TMainDlg::FocusNamedControl(const QString& name)
{
    // Breadth-first over the dialog's controls; the inside of an input frame
    // belongs to the frame, not to the dialog.
    QWidget* found = nullptr;
    // Searches one level of direct children at a time, so the shallowest match wins, and within
    // one level the first in child order wins.
    QList<QWidget*> level{this};
    while (!found && !level.isEmpty()) {
        QList<QWidget*> next;
        for (QWidget* parent : level) {
            const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* w : children) {
                // An empty name never matches, so an empty EDIT text focuses nothing.
                if (w->objectName().compare(name, Qt::CaseInsensitive) == 0 && !name.isEmpty()) {
                    found = w;
                    break;
                }
                // A frame can match by its own name, but its children are never searched.
                if (!qobject_cast<TVarFrameBase*>(w)) next << w;
            }
            if (found) break;
        }
        level = next;
    }
    // Labels only paint; they take no input.
    if (!found || qobject_cast<QLabel*>(found)) return;
    const int p = PageOfControl(found);
    if (p < 0) return;
    // The focused entry is left while its own page is still current, so its handlers act on that
    // page.
    if (p != ActivePageIndex()) LeaveActivePage();
    SetActivePage(p);
    QWidget* target = found;
    if (auto* frame = qobject_cast<TVarFrameBase*>(found)) target = frame->Edit;
    target->setFocus(Qt::OtherFocusReason);
}

void TMainDlg::LeaveActivePage()
{
    // The focus moves to the page itself, so the input that held it is left
    // (and confirmed) while its own page is still the active one.
    QWidget* page = PageControl1->currentWidget();
    QWidget* focused = focusWidget();
    // Moves the focus only when it is inside the page and not already on the page.
    if (page && focused && focused != page && page->isAncestorOf(focused)) page->setFocus(Qt::OtherFocusReason);
}

void TMainDlg::CommitPendingInput()
{
    QWidget* page = PageControl1->currentWidget();
    if (!page) return;
    // The search is recursive, so edits in nested containers count too; only edits whose text was
    // modified are validated.
    const auto edits = page->findChildren<TEditFloat*>();
    for (TEditFloat* e : edits)
        if (e->isModified()) e->Validate();
}

TEditFloat* TMainDlg::ConfirmActivePage(bool leave)
{
    QWidget* page = PageControl1->currentWidget();
    if (!page) return nullptr;
    const auto edits = page->findChildren<TEditFloat*>();
    // Refusal counts are taken before anything is left or committed, so a refusal caused by the
    // focus leaving an edit is counted as well.
    QList<int> before;
    for (TEditFloat* e : edits) before << e->Refusals();
    if (leave) LeaveActivePage();
    CommitPendingInput();
    // The same list is compared index by index; the first edit whose count changed is returned.
    // Example: counts 0 and 2 before and 0 and 3 after return the second edit.
    for (qsizetype k = 0; k < edits.size(); ++k)
        if (edits.at(k)->Refusals() != before.at(k)) return edits.at(k);
    return nullptr;
}

void TMainDlg::KeepForRefusal(TEditFloat* refused)
{
    // The entry was put back and its reason is shown under the edit, on its
    // own page: the page stays until the user has seen why.
    refused->setFocus(Qt::OtherFocusReason);
}

void TMainDlg::DlgOKExecute()
{
    // OK does not leave the focused edit, since no other page follows, but typed entries are still
    // committed and a refusal keeps the dialog open.
    if (TEditFloat* refused = ConfirmActivePage(false)) {
        KeepForRefusal(refused);
        return;
    }
    // PageChanged runs before accept, so APage holds the page shown last and LoadPage and
    // RefreshPage run once more.
    PageChanged();
    accept();
}

void TMainDlg::DlgCancelExecute() { reject(); }

void TMainDlg::DlgNextExecute() { StepToPage(+1); }

void TMainDlg::DlgPreviousExecute() { StepToPage(-1); }

void TMainDlg::StepToPage(int step)
{
    int i = ActivePageIndex();
    const int last = PageCount() - 1;
    // Walks past disabled pages; stops at the first or last page.
    while (i + step >= 0 && i + step <= last) {
        i += step;
        if (IsPageEnabled(i)) break;
    }
    // Covers both dead ends. Example: on page 2 of 0..4 with pages 3 and 4 disabled, a step of +1
    // stops at page 4, which is disabled. The page stays, and only the typed entries are
    // committed.
    if (i == ActivePageIndex() || !IsPageEnabled(i)) {
        CommitPendingInput();
        return;
    }
    ChangePage(i);
}

bool TMainDlg::ChangePage(int i)
{
    // The entry is confirmed on its own page: its handler stores the value
    // and refreshes that page, never the one about to be shown (whose
    // controls still hold what they showed last time).
    if (TEditFloat* refused = ConfirmActivePage(true)) {
        KeepForRefusal(refused);
        return false;
    }
    // The range is checked after confirmation, so an invalid index still confirms the active
    // page's entries.
    if (i < 0 || i >= PageCount()) return false;
    SetActivePage(i);
    PageChanged();
    return true;
}

void TMainDlg::DlgRefreshExecute() { RefreshPage(); }

}  // namespace velmora
