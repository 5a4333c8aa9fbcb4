// HTML viewers of the main window.
//
// THtmlViewer is a read-only HTML view that never follows a link itself: a
// clicked link is reported with its href exactly as the page wrote it
// ("EDITDLG 7", "mailto:...", "SETINDEX +"); a link to a place of the same
// page ("#name") scrolls there and is not reported.  Hovering reports the href under
// the mouse, a right click is reported instead of a context menu.
//
// THtmlFrameViewer shows either one HTML page or a one-level frameset: each
// <frame name="..." src="..."> of the set becomes a THtmlViewer named like
// the frame, laid out in a splitter in the direction of the set's "cols" or
// "rows".  The viewer of a frame is found by its name (any case).
#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

class QSplitter;
class QVBoxLayout;

namespace velmora {

class THtmlViewer : public QTextBrowser {
    Q_OBJECT

public:
    explicit THtmlViewer(QWidget* parent = nullptr);

    // Shows the HTML text; relative pictures are looked up in RootFolder.
    void LoadHtml(const QString& html);
    // Folder for relative pictures and style sheets.
    void SetRootFolder(const QString& folder);
    QString RootFolder() const { return FRootFolder; }
    // The file last loaded by the frame viewer (empty for text).
    QString CurrentFile;
    // The href at a point of the viewport; empty when there is no link.
    QString HrefAt(const QPoint& viewportPos) const { return anchorAt(viewportPos); }

signals:
    void LinkClicked(const QString& href);
    void LinkHover(const QString& href);
    void RightClicked();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void anchorActivated(const QUrl& url);

    QString FRootFolder;
    QString FHover;
    QString FClickHref;
    bool FMouseRelease = false;
};

class THtmlFrameViewer : public QWidget {
    Q_OBJECT

public:
    explicit THtmlFrameViewer(QWidget* parent = nullptr);

    // Loads a file: a frameset becomes one viewer per frame (each frame's file
    // is read relative to the set's folder), anything else one viewer.
    // Returns false (and shows nothing new) when the file cannot be read.
    bool LoadFromFile(const QString& fileName, QString* error = nullptr);
    // Shows an HTML text in a single viewer (a frameset text is shown as it stands).
    void LoadHtml(const QString& html);

    // The viewer of the frame name (any case); none when the page has no such frame.
    THtmlViewer* FrameViewer(const QString& name) const;
    // The file shown in the frame; empty when there is no such frame.
    QString FrameFile(const QString& name) const;
    // The viewer clicked or focused last; the first one at first.
    THtmlViewer* ActiveViewer() const;
    QList<THtmlViewer*> Viewers() const { return FViewers; }
    bool IsFrameSet() const { return FFrameSet; }

    void SetRootFolder(const QString& folder);
    QString RootFolder() const { return FRootFolder; }
    void SetDefaultFont(const QFont& font);
    // Style sheet applied to every page (links not underlined ...).
    void SetDefaultStyleSheet(const QString& css);

signals:
    void LinkClicked(const QString& href);
    void LinkHover(const QString& href);
    void RightClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THtmlViewer* makeViewer(const QString& name);
    void clearViewers();

    QVBoxLayout* FLayout = nullptr;
    QWidget* FContent = nullptr;
    QList<THtmlViewer*> FViewers;
    QPointer<THtmlViewer> FActive;
    bool FFrameSet = false;
    QString FRootFolder;
    QFont FFont;
    bool FHasFont = false;
    QString FStyleSheet;
};

// Parses a frameset page: true when text holds a <frameset>; then the
// frames' names and sources (in page order) and whether they are laid out in
// columns, and their sizes as written ("30%", "*", "120").
struct TFrameSetInfo {
    bool Columns = false;
    QStringList Names;
    QStringList Sources;
    QStringList Sizes;
};
bool ParseFrameSet(const QString& text, TFrameSetInfo& info);

}  // namespace velmora
