// TMainDlg (wizard navigation, command words, focusing, base operations) and TQParamDlg.

#include "shell/edit_float.h"
#include "shell/main_dialog.h"
#include "shell/param_dialog.h"
#include "shell/var_frame.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <clocale>

using namespace velmora;

namespace {

// A module dialog with one page per character of pattern ('1' enabled, '0'
// disabled).  Page 0 holds a numeric edit whose handler stores into `stored`;
// page 2 holds an input frame inside a group; page 3 a bare edit.
class PagedDlg : public TMainDlg {
public:
    // Each character of pattern adds one page named Page<i> with the caption "Seite <i>" and sets
    // that page's enabled flag. Controls exist only on pages the pattern reaches. With "111" there
    // are the edit and the frame, but bare stays null; with "1" there is only the edit.
    explicit PagedDlg(const QString& pattern)
    {
        for (int i = 0; i < pattern.size(); ++i) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("Page%1").arg(i));
            PageControl1->AddPage(page, QStringLiteral("Seite %1").arg(i));
            SetPageEnabled(i, pattern.at(i) == u'1');
            if (i == 0) {
                edit = new TEditFloat(page);
                edit->setObjectName(QStringLiteral("edQ"));
                // Every confirmation of the edit copies its value into stored and appends
                // "Validate" to calls. This lets tests count confirmations and see their order
                // relative to page loads.
                QObject::connect(edit, &TEditFloat::OnValidate, [this](TEditFloat* e) {
                    stored = static_cast<double>(e->Value());
                    calls << QStringLiteral("Validate");
                });
            } else if (i == 2) {
                auto* group = new QFrame(page);
                frame = new TVarFrame3(group);
                frame->setObjectName(QStringLiteral("frmZulauf"));
            } else if (i == 3) {
                bare = new TEditFloat(page);
                bare->setObjectName(QStringLiteral("edBare"));
            } else if (i == 4) {
                auto* label = new QLabel(QStringLiteral("Hinweis"), page);
                label->setObjectName(QStringLiteral("lbInfo"));
            }
        }
    }

    void LoadPage() override
    {
        // APage names the page being loaded. Reloading page 0 writes stored back into the edit,
        // which is how a confirmed number reappears in it.
        calls << QStringLiteral("Load%1").arg(APage);
        if (APage == 0 && edit) edit->SetValue(stored);
    }
    // Refresh logs the stack's active page rather than APage, so a mismatch between the two shows
    // up in calls.
    void RefreshPage() override { calls << QStringLiteral("Refresh%1").arg(ActivePageIndex()); }

    // Start as a module does: wanted page, mode, EnablePages, PageChanged.
    void Start(int page, int mode)
    {
        // PageChanged comes last, after the page limits are computed, and loads the wanted page in
        // the given mode. Clearing calls afterwards leaves only what the test itself causes.
        SetActivePage(page);
        Mode = mode;
        EnablePages();
        PageChanged();
        calls.clear();
    }

    // Log of page loads, refreshes and confirmations, in the order they happened.
    QStringList calls;
    TEditFloat* edit = nullptr;
    TVarFrame3* frame = nullptr;
    TEditFloat* bare = nullptr;
    // The value the page-0 edit shows whenever page 0 loads; each confirmation overwrites it.
    double stored = 0;
};

}  // namespace

class TestMainDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The C library's numeric locale stays "C" while Qt's default is German, so the edits take
        // a decimal comma, as in "12,5" further down.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void creation()
    {
        TMainDlg dlg;
        // These are the base dialog's defaults, before any module sets its own title, extension or
        // pages.
        QCOMPARE(dlg.Title(), QStringLiteral("*** generic module ***"));
        QCOMPARE(dlg.FileExt(), QStringLiteral(".~qd"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Eingabe"));
        QCOMPARE(dlg.size(), QSize(636, 429));
        QCOMPARE(dlg.APage, quint8(0));
        QCOMPARE(dlg.Mode, 0);
        QVERIFY(!dlg.NoRefresh);
        QVERIFY(!dlg.DataChanges);
        QVERIFY(dlg.DataSets.isEmpty());
        // The command words come in this order; CommandIndex matches them without regard to case.
        QCOMPARE(dlg.CommandList,
                 QStringList({"INITDATA", "READDATA", "SAVEDATA", "EDITPARAMS", "SETTODATA", "CALCULATE", "EDIT",
                              "PUSHDATA", "POPDATA", "CHECKTOPICS", "EDITBELUEFTER", "EXPORTDATA", "EDITVERDICHTER"}));
        // Buttons mirror their actions and never take the focus; Refresh is invisible.
        QCOMPARE(dlg.BtnCancel->text(), QStringLiteral("&Abbruch"));
        QCOMPARE(dlg.BtnPrevious->text(), QStringLiteral("&Zurück"));
        QCOMPARE(dlg.BtnNext->text(), QStringLiteral("&Weiter"));
        QCOMPARE(dlg.BtnOK->text(), QStringLiteral("OK"));
        // BtnCalc is checked with isVisibleTo because the dialog is never shown here, and
        // isVisible would then be false for every child.
        QVERIFY(!dlg.DlgRefresh->isVisible());
        QVERIFY(!dlg.BtnCalc->isVisibleTo(&dlg));
        for (QToolButton* b : {dlg.BtnCalc, dlg.BtnCancel, dlg.BtnPrevious, dlg.BtnNext, dlg.BtnOK})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QCOMPARE(dlg.pnlNavigate->height(), 25);
    }

    void publishedProperties()
    {
        TMainDlg dlg;
        // The values are set by name through the property system and read back; TemplPath is also
        // read back through the property system.
        dlg.setProperty("Title", QStringLiteral("A 131"));
        dlg.setProperty("FileExt", QStringLiteral(".qde"));
        dlg.setProperty("HomePath", QStringLiteral("/opt/velmora/"));
        dlg.setProperty("DataPath", QStringLiteral("/home/u/Velmora3/"));
        dlg.setProperty("TemplPath", QStringLiteral("/srv/Velmora3/DE/"));
        QCOMPARE(dlg.Title(), QStringLiteral("A 131"));
        QCOMPARE(dlg.FileExt(), QStringLiteral(".qde"));
        QCOMPARE(dlg.HomePath(), QStringLiteral("/opt/velmora/"));
        QCOMPARE(dlg.DataPath(), QStringLiteral("/home/u/Velmora3/"));
        QCOMPARE(dlg.property("TemplPath").toString(), QStringLiteral("/srv/Velmora3/DE/"));
    }

    void baseOperations()
    {
        TMainDlg dlg;
        // The base class does nothing of its own. It has no page load case and no topic messages
        // to show. It appends "Keine Meldungen.<br>" to a collected list and answers "####" for
        // any data key, even an empty one.
        QCOMPARE(dlg.PageLoadCase(7), quint8(0));
        QVERIFY(!dlg.ShowTopicMessages(QStringLiteral("RZ;VE")));
        QStringList list{QStringLiteral("first")};
        QVERIFY(dlg.CollectTopicMessages(list));
        QCOMPARE(list, QStringList({"first", "Keine Meldungen.<br>"}));
        QCOMPARE(dlg.GetData(QStringLiteral("TSBB#2")), QStringLiteral("####"));
        QCOMPARE(dlg.GetData(QString()), QStringLiteral("####"));
        dlg.SetData(QStringLiteral("TSBB"), QStringLiteral("4"));
        dlg.Init();
        QStringList topics{QStringLiteral("RZ;VE")};
        // Known commands succeed on the base class and leave their parameter untouched. A word is
        // looked up case-insensitively, and an unknown word makes ExecuteWord return false.
        QVERIFY(dlg.Execute(mcCheckTopics, &topics, 0, 0));
        QCOMPARE(topics, QStringList{QStringLiteral("RZ;VE")});
        QVERIFY(dlg.Execute(mcReadData, QStringLiteral("x.qde"), 0, 0));
        QVERIFY(dlg.ExecuteWord(QStringLiteral("readdata"), QStringLiteral("x.qde"), 0, 0));
        QVERIFY(!dlg.ExecuteWord(QStringLiteral("NOSUCHWORD"), TModuleParam(), 0, 0));
    }

    void commandWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("number");
        QTest::newRow("edit") << "edit" << int(mcEdit);
        QTest::newRow("Edit") << "Edit" << int(mcEdit);
        QTest::newRow("EDIT") << "EDIT" << int(mcEdit);
        QTest::newRow("InitData") << "InitData" << int(mcInitData);
        QTest::newRow("ReadData") << "ReadData" << int(mcReadData);
        QTest::newRow("SaveData") << "SaveData" << int(mcSaveData);
        QTest::newRow("EditParams") << "EditParams" << int(mcEditParams);
        QTest::newRow("SetToData") << "SetToData" << int(mcSetToData);
        QTest::newRow("Calculate") << "Calculate" << int(mcCalculate);
        QTest::newRow("pushdata") << "pushdata" << int(mcPushData);
        QTest::newRow("PopData") << "PopData" << int(mcPopData);
        QTest::newRow("CheckTopics") << "CheckTopics" << int(mcCheckTopics);
        QTest::newRow("EditBeluefter") << "EditBeluefter" << int(mcEditBeluefter);
        QTest::newRow("ExportData") << "ExportData" << int(mcExportData);
        QTest::newRow("EditVerdichter") << "EditVerdichter" << int(mcEditVerdichter);
        // Only the whole word counts. An extra letter, a trailing blank or an empty word each give
        // -1.
        QTest::newRow("extra letter") << "EDITS" << -1;
        QTest::newRow("blank behind") << "EDIT " << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void commandWords()
    {
        QFETCH(QString, word);
        QFETCH(int, number);
        TMainDlg dlg;
        QCOMPARE(dlg.CommandIndex(word), number);
    }

    // Each row sets up PagedDlg with a pattern, mode and start page, then plays the actions. It
    // gives the expected page, FirstActivePage and LastActivePage, whether Previous and Next are
    // enabled, and whether OK is visible. In mode 0, OK shows only on LastActivePage; in mode 1 it
    // shows on every page. With "10101", Next from page 0 skips disabled page 1 and lands on 2.
    // With no page enabled, FirstActivePage is the page count (5) and LastActivePage is 0, so
    // neither direction is possible.
    void navigation_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("actions");  // N next, P previous
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("ok");

        QTest::newRow("all, first page") << "11111" << 0 << 0 << "" << 0 << 0 << 4 << false << true << false;
        QTest::newRow("all, to the end") << "11111" << 0 << 0 << "NNNN" << 4 << 0 << 4 << true << false << true;
        // A fifth Next at the last enabled page leaves the page at 4.
        QTest::newRow("all, past the end") << "11111" << 0 << 0 << "NNNNN" << 4 << 0 << 4 << true << false << true;
        QTest::newRow("all, edit mode") << "11111" << 1 << 0 << "N" << 1 << 0 << 4 << true << true << true;
        QTest::newRow("gaps, next skips") << "10101" << 0 << 0 << "N" << 2 << 0 << 4 << true << true << false;
        QTest::newRow("gaps, to last") << "10101" << 0 << 0 << "NN" << 4 << 0 << 4 << true << false << true;
        QTest::newRow("gaps, previous skips") << "10101" << 0 << 4 << "P" << 2 << 0 << 4 << true << true << false;
        QTest::newRow("gaps, to first") << "10101" << 0 << 4 << "PP" << 0 << 0 << 4 << false << true << false;
        // Previous at the first enabled page stays there.
        QTest::newRow("gaps, previous at first") << "10101" << 0 << 4 << "PPP" << 0 << 0 << 4 << false << true << false;
        QTest::newRow("disabled behind last") << "11100" << 0 << 0 << "NNN" << 2 << 0 << 2 << true << false << true;
        QTest::newRow("disabled before first") << "00111" << 0 << 2 << "P" << 2 << 2 << 4 << false << true << false;
        QTest::newRow("only page 0 disabled") << "01110" << 0 << 1 << "P" << 1 << 1 << 3 << false << true << false;
        QTest::newRow("jump over one") << "11011" << 0 << 1 << "N" << 3 << 0 << 4 << true << true << false;
        // Starting on the disabled page 1, Next still goes to the next enabled page, 2.
        QTest::newRow("start on disabled page") << "10101" << 0 << 1 << "N" << 2 << 0 << 4 << true << true << false;
        QTest::newRow("there and back") << "11011" << 1 << 0 << "NNPP" << 0 << 0 << 4 << false << true << true;
        QTest::newRow("none enabled, page 0") << "00000" << 0 << 0 << "NP" << 0 << 5 << 0 << false << false << true;
        QTest::newRow("none enabled, page 3") << "00000" << 0 << 3 << "NP" << 3 << 5 << 0 << false << false << false;
        QTest::newRow("none enabled, edit mode") << "00000" << 1 << 3 << "" << 3 << 5 << 0 << false << false << true;
        QTest::newRow("single page") << "1" << 0 << 0 << "NP" << 0 << 0 << 0 << false << false << true;
    }

    void navigation()
    {
        QFETCH(QString, pattern);
        QFETCH(int, mode);
        QFETCH(int, start);
        QFETCH(QString, actions);
        QFETCH(int, page);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        QFETCH(bool, ok);
        PagedDlg dlg(pattern);
        dlg.Start(start, mode);
        for (QChar a : actions) {
            // The actions are triggered rather than the Execute methods, so their connections to
            // the dialog are exercised too.
            if (a == u'N') dlg.DlgNext->trigger();
            else dlg.DlgPrevious->trigger();
        }
        // APage must follow the stack's page after every move.
        QCOMPARE(dlg.ActivePageIndex(), page);
        QCOMPARE(int(dlg.APage), page);
        QCOMPARE(dlg.FirstActivePage, first);
        QCOMPARE(dlg.LastActivePage, last);
        // Actions and buttons are checked against the same expectation. BtnOK uses isVisibleTo
        // because the dialog is not shown.
        QCOMPARE(dlg.DlgPrevious->isEnabled(), prev);
        QCOMPARE(dlg.DlgNext->isEnabled(), next);
        QCOMPARE(dlg.DlgOK->isVisible(), ok);
        QCOMPARE(dlg.BtnPrevious->isEnabled(), prev);
        QCOMPARE(dlg.BtnOK->isVisibleTo(&dlg), ok);
    }

    void pageEnabledIsThePagesOwnSetting()
    {
        // IsPageEnabled reads each page's own flag, so disabling the whole stack changes neither
        // the page limits nor navigation. Next still goes from page 1 to 2, and page 4 stays
        // disabled after the stack is enabled again.
        PagedDlg dlg(QStringLiteral("01110"));
        dlg.PageControl1->setEnabled(false);  // the stack (or the dialog) disabled as a whole
        dlg.Start(1, 0);
        QCOMPARE(dlg.FirstActivePage, 1);
        QCOMPARE(dlg.LastActivePage, 3);
        QVERIFY(!dlg.IsPageEnabled(0));
        QVERIFY(dlg.IsPageEnabled(2));
        dlg.DlgNextExecute();
        QCOMPARE(dlg.ActivePageIndex(), 2);
        dlg.PageControl1->setEnabled(true);
        QVERIFY(!dlg.IsPageEnabled(4));
    }

    void pageChangedLoadsThenRefreshes()
    {
        PagedDlg dlg(QStringLiteral("11111"));
        dlg.Start(0, 0);
        dlg.DlgNextExecute();
        // A page change loads the new page and then refreshes it; the refresh action alone only
        // refreshes.
        QCOMPARE(dlg.calls, QStringList({"Load1", "Refresh1"}));
        dlg.calls.clear();
        dlg.DlgRefreshExecute();
        QCOMPARE(dlg.calls, QStringList({"Refresh1"}));
    }

    void okReloadsAndAccepts()
    {
        PagedDlg dlg(QStringLiteral("111"));
        dlg.Start(2, 0);
        dlg.DlgOK->trigger();
        // OK reloads and refreshes the active page before accepting. Cancel neither loads nor
        // refreshes, and it turns an earlier Accepted result into Rejected.
        QCOMPARE(dlg.calls, QStringList({"Load2", "Refresh2"}));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        PagedDlg other(QStringLiteral("111"));
        other.Start(1, 1);
        other.setResult(QDialog::Accepted);
        other.DlgCancel->trigger();
        QVERIFY(other.calls.isEmpty());
        QCOMPARE(other.result(), int(QDialog::Rejected));
    }

    void typedNumberIsCommittedOnOk()
    {
        PagedDlg dlg(QStringLiteral("111"));
        dlg.stored = 3;
        // Mode 1 loads page 0, which writes stored into the edit. Backspace removes the "3", and
        // the typed "12,5" reads as 12.5 under the German locale.
        dlg.Start(0, 1);
        QCOMPARE(dlg.edit->text(), QStringLiteral("3"));
        QTest::keyClick(dlg.edit, Qt::Key_Backspace);
        QTest::keyClicks(dlg.edit, "12,5");
        dlg.DlgOKExecute();
        QCOMPARE(dlg.stored, 12.5);
        // The number is confirmed before page 0 is reloaded, so the reload writes the confirmed
        // 12.5 back and the text stays "12,5".
        QCOMPARE(dlg.calls, QStringList({"Validate", "Load0", "Refresh0"}));
        QCOMPARE(dlg.edit->text(), QStringLiteral("12,5"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void typedNumberIsCommittedOnPageChange()
    {
        PagedDlg dlg(QStringLiteral("111"));
        dlg.Start(0, 0);
        QTest::keyClicks(dlg.edit, "7");
        dlg.DlgNextExecute();
        // The typed digit is confirmed before page 1 loads.
        QCOMPARE(dlg.stored, 7.0);
        QCOMPARE(dlg.calls, QStringList({"Validate", "Load1", "Refresh1"}));
        // Escape empties the text: confirmed as the missing value.
        dlg.DlgPreviousExecute();
        // Going back reloads page 0 with the confirmed 7.
        QCOMPARE(dlg.edit->text(), QStringLiteral("7"));
        QTest::keyClick(dlg.edit, Qt::Key_Escape);
        dlg.DlgNextExecute();
        // The emptied edit is confirmed with the value 0.
        QCOMPARE(dlg.stored, 0.0);
    }

    void untouchedInputIsNotConfirmedAgain()
    {
        PagedDlg dlg(QStringLiteral("111"));
        dlg.stored = 4;
        dlg.Start(0, 0);
        dlg.DlgNextExecute();
        dlg.DlgPreviousExecute();
        dlg.DlgOKExecute();
        // The edit never had the focus here, and its text was only set by page loads, so neither
        // Next, Previous nor OK confirms it.
        QVERIFY(!dlg.calls.contains(QStringLiteral("Validate")));
    }

    // The input that holds the focus is left (and confirmed once) while its own
    // page is still the active one, so its handler never works on the next page.
    void focusedInputIsLeftOnItsOwnPage_data()
    {
        // In action, N is Next, F focuses the bare edit on page 3 by name, and O is OK. typed says
        // whether "5" is typed after the loaded "2", which gives 25.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("pageAfter");
        QTest::newRow("next, typed") << "N" << true << 1;
        QTest::newRow("next, untouched") << "N" << false << 1;
        QTest::newRow("focus a control on another page") << "F" << true << 3;
        QTest::newRow("ok, typed") << "O" << true << 0;
    }

    void focusedInputIsLeftOnItsOwnPage()
    {
        QFETCH(QString, action);
        QFETCH(bool, typed);
        QFETCH(int, pageAfter);
        PagedDlg dlg(QStringLiteral("1111"));
        dlg.stored = 2;
        // Mode 1 loads "2" into the edit and keeps OK visible on page 0. The dialog is shown and
        // activated so the edit gets real keyboard focus.
        dlg.Start(0, 1);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(dlg.edit->hasFocus());
        QList<int> pagesAtValidate;
        // Connected after the dialog's own handler, this records the active page at each
        // confirmation; it must still be page 0.
        QObject::connect(dlg.edit, &TEditFloat::OnValidate,
                         [&](TEditFloat*) { pagesAtValidate << dlg.ActivePageIndex(); });
        if (typed) QTest::keyClicks(dlg.edit, "5");
        if (action == u'N') dlg.DlgNext->trigger();
        else if (action == u'F') dlg.FocusNamedControl(QStringLiteral("edBare"));
        else dlg.DlgOK->trigger();
        QCOMPARE(dlg.ActivePageIndex(), pageAfter);
        if (action == u'O') {
            // OK confirms the typed number once and closes; hiding is no leave.
            QCOMPARE(pagesAtValidate, QList<int>{0});
            QCOMPARE(dlg.stored, 25.0);
            return;
        }
        QCOMPARE(pagesAtValidate, QList<int>{0});
        // Even untouched, the focused edit is confirmed once when left; without typing, stored
        // stays 2.
        QCOMPARE(dlg.stored, typed ? 25.0 : 2.0);
        QVERIFY(!dlg.edit->hasFocus());
        dlg.hide();
    }

    // A refused entry (the edit puts back what it held) keeps its page, or the
    // dialog on OK, with the focus in the edit and the reason beneath it; the
    // next Weiter or OK goes ahead.
    void refusedEntryKeepsItsPage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("next") << "N";
        QTest::newRow("ok") << "O";
    }

    void refusedEntryKeepsItsPage()
    {
        QFETCH(QString, action);
        PagedDlg dlg(QStringLiteral("111"));
        dlg.stored = 2;
        dlg.Start(0, 0);
        // Values above 100 are refused with the hint "zu viel"; an empty string lets a value pass.
        dlg.edit->CheckValue = [](long double v) { return v > 100 ? QStringLiteral("zu viel") : QString(); };
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(dlg.edit->hasFocus());
        // Typed after the loaded "2", the text becomes 2500, so the entry is refused.
        QTest::keyClicks(dlg.edit, "500");
        QAction* act = action == u'N' ? dlg.DlgNext : dlg.DlgOK;
        act->trigger();
        QCOMPARE(dlg.ActivePageIndex(), 0);
        QVERIFY(dlg.isVisible());
        // The refused value never reaches stored, the edit shows its earlier "2" again, and page 1
        // is not loaded.
        QCOMPARE(dlg.stored, 2.0);
        QCOMPARE(dlg.edit->text(), QStringLiteral("2"));
        QVERIFY(!dlg.calls.contains(QStringLiteral("Load1")));
        QVERIFY(dlg.edit->hasFocus());
        QVERIFY(dlg.edit->HintShown());
        QCOMPARE(dlg.edit->LastHint(), QStringLiteral("zu viel"));
        // With the earlier text restored, the same trigger now goes ahead, either to page 1 or to
        // accepting the dialog, and stored keeps 2.
        act->trigger();
        if (action == u'N') {
            QCOMPARE(dlg.ActivePageIndex(), 1);
            dlg.hide();
        } else {
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QCOMPARE(dlg.stored, 2.0);
    }

    void focusNamedControl()
    {
        PagedDlg dlg(QStringLiteral("11111"));
        dlg.Start(0, 0);
        // An input frame on another page: its page, its edit, no reload.
        dlg.FocusNamedControl(QStringLiteral("FRMZULAUF"));
        // Names match without regard to case, and a frame's name leads to its inner Edit.
        // Switching the page this way neither loads nor refreshes, and APage stays 0.
        QCOMPARE(dlg.ActivePageIndex(), 2);
        QCOMPARE(dlg.focusWidget(), dlg.frame->Edit);
        QVERIFY(dlg.calls.isEmpty());
        QCOMPARE(int(dlg.APage), 0);
        // A bare control.
        dlg.FocusNamedControl(QStringLiteral("edbare"));
        QCOMPARE(dlg.ActivePageIndex(), 3);
        QCOMPARE(dlg.focusWidget(), dlg.bare);
        // Ignored: unknown names, controls outside the pages, a frame's inner edit.
        for (const char* name : {"nosuch", "", "pnlNavigate", "BtnOK", "Edit", "PageControl1", "lbInfo"}) {
            // Each of these names leaves the page at 3 and logs nothing. This includes lbInfo, a
            // label lying on page 4.
            dlg.FocusNamedControl(QString::fromLatin1(name));
            QCOMPARE(dlg.ActivePageIndex(), 3);
        }
        QVERIFY(dlg.calls.isEmpty());
    }

    void pageOfControl()
    {
        PagedDlg dlg(QStringLiteral("11111"));
        // The page is found through the parent chain. The frame's Edit sits in the frame, the
        // frame in a group, and the group in page 2. A page widget itself, a control outside the
        // stack, and null each give -1.
        QCOMPARE(dlg.PageOfControl(dlg.frame->Edit), 2);
        QCOMPARE(dlg.PageOfControl(dlg.frame), 2);
        QCOMPARE(dlg.PageOfControl(dlg.edit), 0);
        QCOMPARE(dlg.PageOfControl(dlg.PageControl1->Page(1)), -1);  // the control itself is not tested
        QCOMPARE(dlg.PageOfControl(dlg.BtnOK), -1);
        QCOMPARE(dlg.PageOfControl(nullptr), -1);
    }

    void showingActivatesAPage()
    {
        PagedDlg dlg(QStringLiteral("11111"));
        dlg.Start(1, 0);
        // The stack shows page 4 but APage says 3; showing the dialog goes to APage.
        dlg.SetActivePage(4);
        dlg.APage = 3;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.ActivePageIndex(), 3);
        dlg.hide();
    }

    void escapeDoesNotCloseTheDialog()
    {
        PagedDlg dlg(QStringLiteral("11"));
        dlg.Start(0, 1);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Escape on the dialog, Escape in the edit and Return in the edit all leave the dialog
        // open, even in mode 1 with OK visible.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QTest::keyClick(dlg.edit, Qt::Key_Escape);
        QTest::keyClick(dlg.edit, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        dlg.hide();
    }

    void paramDialogBase()
    {
        // After the static Init, the base parameter dialog executes successfully and is not left
        // visible.
        TQParamDlg::Init();
        TQParamDlg dlg;
        QVERIFY(dlg.Execute());
        QVERIFY(!dlg.isVisible());
    }
};

QTEST_MAIN(TestMainDialog)
#include "tst_main_dialog.moc"
