// The program's help: HTML pages in the help folder (HelpPath), a map from
// help contexts to pages, and the help window that shows them.
//
// The map file "helpmap.txt" holds one entry per line, "key target", where
// target is "page.htm" or "page.htm#anchor" and key is
//   - a help-context number ("1411"),
//   - a scoped number "Name:1211": the number on a control that lies inside a
//     widget with that object name (the same number means different things
//     on different pages),
//   - a window, page or dialog name: an object name ("Page10") or a class
//     name without namespace ("TA131Par").
// Blank lines and lines starting with '#' are comments.
//
// Context help (F1, and the click of the direct-help mode) looks from the
// widget outwards: at each level the widget's object name, then its own help
// context (scoped entry first, then the plain number), then its class name;
// the first entry found is shown, and the contents page when none is.  A
// name entry thus separates two controls of one page that share a number.
//
// Links inside help pages: pages of the help folder open in the help window,
// http, https and mailto addresses go to the desktop's handler, anything else
// (programs, files outside the help folder, link commands) is not followed.
#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QResizeEvent;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

// The map from help contexts and window names to help pages.
class THelpMap {
public:
    // Reads the map file; false (and an empty map) when it cannot be read.
    bool Load(const QString& fileName);
    // Takes the entries of a map text; malformed lines are skipped and counted.
    void Parse(const QString& text);

    // The target of a key, empty when the map has none.
    QString Target(const QString& key) const { return FEntries.value(key); }
    // The target for context help on w (see the rules above); empty when nothing matches.
    QString TargetFor(const QWidget* w) const;
    // The target of a help context on a control inside the chain of scopes
    // (object names, nearest first); empty when the map has no entry.
    QString TargetForContext(int context, const QStringList& scopes) const;

    const QHash<QString, QString>& Entries() const { return FEntries; }
    int BadLines() const { return FBadLines; }

private:
    QHash<QString, QString> FEntries;
    int FBadLines = 0;
};

// The name of the map file in the help folder.
QString HelpMapFileName();
// Whether the program has its help (the map file exists in HelpPath).
bool HelpAvailable();

// The help window: contents and search on the left, the page on the right,
// back, forward, contents and print in the tool bar.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows target ("page.htm#anchor", relative to the help folder); the
    // contents page when the target is empty or its page does not exist.
    void ShowTopic(const QString& target);
    // The page shown, relative to the help folder, with its anchor ("seite03.htm#isv").
    QString CurrentTopic() const;
    // Runs the search over all pages; returns the number of pages found.
    int Search(const QString& words);

    QTextBrowser* Browser() const { return FBrowser; }
    QTreeWidget* ContentsTree() const { return FContents; }
    QListWidget* SearchResults() const { return FResults; }

    // Places the window beside caller (a window), on caller's screen, never
    // over field (a control of caller; the caller's focus when null).
    void PlaceBeside(const QWidget* caller, const QWidget* field = nullptr);

protected:
    // The dialog the window belongs to is hidden: the window lives on by itself.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* e) override;
    // Keeps the size the user gives the window as the one it is placed with.
    void resizeEvent(QResizeEvent* e) override;

private:
    void LoadContents();
    void FollowLink(const QUrl& url);
    void SourceChanged(const QUrl& url);
    void ContentsClicked(QTreeWidgetItem* item);
    void PrintPage();
    QString Folder() const;
    bool InsideFolder(const QString& file) const;

    QSplitter* FSplitter = nullptr;
    QTabWidget* FTabs = nullptr;
    QTreeWidget* FContents = nullptr;
    QLineEdit* FSearchEdit = nullptr;
    QListWidget* FResults = nullptr;
    QTextBrowser* FBrowser = nullptr;
    QLabel* FStatus = nullptr;
    QSize FPreferredSize{1020, 700};  // the size to place the window with
    QSize FPlacedSize;                // the size the last placement gave it
    QString FLoadedFolder;
    QStringList FSearchWords;
};

// Where a window of the given frame size goes within the screen's available
// area so that it covers least of caller's frame: right of the caller when it
// fits there, else left; else on the wider side, narrowed to that side down
// to a readable width; else below the caller, else above it, lowered down to
// a readable height.  Without room outside the caller it stands at a far side
// of the screen, narrowed or lowered to a readable size, where it covers the
// least of the caller and nothing of field (the control the user is in, in
// screen coordinates; empty for none).  Never larger than the screen; beside
// the caller top aligned with it, below or above it left aligned, as far as
// the screen allows.
QRect PlaceBesideCaller(const QRect& caller, QSize size, const QRect& screen, const QRect& field = QRect());

// The help window, opened or raised, showing target.  A window opened anew
// stands where it covers least of the window it was called from
// (PlaceBesideCaller), never over field, the control help was asked for; one
// already open stays where the user left it.  A help window opened while a
// modal dialog runs belongs to that dialog, so that it can be used, until the
// dialog closes; then it stays open on its own.
THelpWindow* ShowHelp(const QString& target, const QWidget* field = nullptr);
THelpWindow* ShowHelpContents();
THelpWindow* ShowHelpOnHelp();
// Context help for w: its own help context, else that of the nearest window
// or page around it, else the contents.
THelpWindow* ShowHelpFor(QWidget* w);
// The help window when one exists (null otherwise).
THelpWindow* CurrentHelpWindow();

// Installs F1 and the direct-help click for every window of the application (once).
void InstallContextHelp();

// Points HelpPath at the installed help pages (relative to the executable's
// folder) when there is no help folder beside the executable.
void LocateHelpFolder(const QString& installedHelp);

}  // namespace velmora
