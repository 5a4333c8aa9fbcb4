// The help map, the help window and the context help.

#include "shell/help_window.h"

#include "shell/folders.h"
#include "shell/help_context.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextList>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <algorithm>

namespace velmora {

namespace {

// The page shown whenever a target is empty or cannot be used, and the page the tree of the
// contents tab is built from.
const QString kContentsPage = QStringLiteral("index.htm");
const QString kHelpOnHelpPage = QStringLiteral("hilfe.htm");

// Only a non-empty run of ASCII digits matches; TargetFor uses this so that an object name such as
// "1411" is never looked up as a name key, where it would hit the plain context-number entry
// instead.
bool isNumber(const QString& s)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(s).hasMatch();
}

// The class name of o without its namespace ("velmora::TA131Par" -> "TA131Par").
QString className(const QObject* o)
{
    const QString name = QString::fromLatin1(o->metaObject()->className());
    // In "velmora::TA131Par" the last ':' is the second colon of "::", so mid(colon + 1) drops
    // both; a name without a namespace has no colon and comes back whole.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Object names of w's parents, nearest first.
QStringList scopesAbove(const QWidget* w)
{
    // w itself is left out. Each parent adds its object name, if it has one, and then its class
    // name, so a scoped key may use either. Example: a parent "Page10" of class QWidget inside an
    // unnamed TA131Par dialog gives ["Page10", "QWidget", "TA131Par"].
    QStringList scopes;
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) scopes << p->objectName();
        scopes << className(p);
    }
    return scopes;
}

// "page.htm#anchor" -> ("page.htm", "anchor").
std::pair<QString, QString> splitTarget(const QString& target)
{
    // The first '#' splits, so any further '#' stays in the anchor; without one the anchor is
    // empty.
    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    if (hash < 0) return {target, QString()};
    return {target.left(hash), target.mid(hash + 1)};
}

// A QPointer turns null when the window is deleted, so ShowHelp then builds a new one instead of
// using a dangling pointer.
QPointer<THelpWindow> gHelpWindow;

// F1 and the click of the direct-help mode, for every widget of the program.
class TContextHelpFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on qApp, this sees events for every object before their receivers do; returning
    // true swallows the F1 press or the direct-help click.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            // Only a bare F1 counts; the keypad flag is masked out, so F1 with Shift, Ctrl or Alt
            // passes on untouched.
            if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            // Key events go to the focused control (or the open popup) first.
            QWidget* w = qobject_cast<QWidget*>(watched);
            // The receiver may be a non-widget object, such as a window handle, so the focus
            // widget and then the active window stand in for it.
            if (!w) w = QApplication::focusWidget();
            if (!w) w = QApplication::activeWindow();
            if (!w) return false;
            ShowHelpFor(w);
            return true;
        }
        // WhatsThis events are answered only while the mode is on; the mode is left before the
        // help opens, so the next click lands as an ordinary click.
        if (e->type() == QEvent::WhatsThis && QWhatsThis::inWhatsThisMode()) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w) return false;
            QWhatsThis::leaveWhatsThisMode();
            ShowHelpFor(w);
            return true;
        }
        return false;
    }
};

}  // namespace

// --- the map ----------------------------------------------------------------------------------------

bool THelpMap::Load(const QString& fileName)
{
    // Cleared before opening, so a file that cannot be read leaves an empty map and no bad-line
    // count; Parse by itself only adds to what is already there.
    FEntries.clear();
    FBadLines = 0;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    Parse(QString::fromUtf8(f.readAll()));
    return true;
}

void THelpMap::Parse(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Trimming comes first, so indented comment lines and lines of only blanks are skipped
        // too.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(blanks, Qt::SkipEmptyParts);
        // A line needs exactly two fields, and the target only has to contain ".htm" somewhere, so
        // "page.html" passes as well. "1411 seite03.htm#isv" gives key "1411" and target
        // "seite03.htm#isv".
        if (parts.size() != 2 || !parts[1].contains(QLatin1String(".htm"))) {
            ++FBadLines;
            continue;
        }
        // insert replaces an existing key, so of two lines with the same key the later one wins.
        FEntries.insert(parts[0], parts[1]);
    }
}

QString THelpMap::TargetForContext(int context, const QStringList& scopes) const
{
    // Zero and negative numbers mean "no context", matching ownHelpContext's 0 for a missing
    // property.
    if (context <= 0) return QString();
    const QString number = QString::number(context);
    // Scopes are tried nearest first: for 1211 inside "Page10", "Page10:1211" beats any outer
    // scope, and the plain "1211" is the last resort.
    for (const QString& scope : scopes) {
        const auto it = FEntries.constFind(scope + QLatin1Char(':') + number);
        if (it != FEntries.constEnd()) return it.value();
    }
    return FEntries.value(number);
}

QString THelpMap::TargetFor(const QWidget* w) const
{
    // Each level runs four checks in order (menu item, object name, help context, class name)
    // before the walk moves to the parent; the first hit ends the search.
    for (; w; w = w->parentWidget()) {
        // A menu asks for its highlighted item first.
        if (const auto* menu = qobject_cast<const QMenu*>(w); menu && menu->activeAction()) {
            // The scopes are those above the menu, since an action has no parents of its own.
            const QString t = TargetForContext(ownHelpContext(menu->activeAction()), scopesAbove(w));
            if (!t.isEmpty()) return t;
        }
        // A control named in the map is told apart from others that carry
        // the same number in the same scope.
        const QString own = w->objectName();
        // An empty object name would look up the empty key, and a numeric one would act as a
        // context number, so both are skipped here.
        if (!own.isEmpty() && !isNumber(own)) {
            const auto it = FEntries.constFind(own);
            if (it != FEntries.constEnd()) return it.value();
        }
        // A widget without a help context gives 0, which returns an empty target at once and lets
        // the class-name check run.
        const QString t = TargetForContext(ownHelpContext(w), scopesAbove(w));
        if (!t.isEmpty()) return t;
        const auto it = FEntries.constFind(className(w));
        if (it != FEntries.constEnd()) return it.value();
    }
    return QString();
}

QString HelpMapFileName()
{
    // The name is joined without a separator, so HelpPath has to end in a path delimiter, as
    // LocateHelpFolder leaves it.
    return HelpPath + QStringLiteral("helpmap.txt");
}

bool HelpAvailable()
{
    // isFile is false both for a missing file and for a folder of that name.
    return QFileInfo(HelpMapFileName()).isFile();
}

// --- the window -------------------------------------------------------------------------------------

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // "HelpWindow" is also a name key TargetFor can match, so F1 inside the help window can open a
    // page of its own.
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Velmora - Hilfe"));
    // Closing only hides the window; gHelpWindow keeps it, with its history and size, for the next
    // ShowHelp.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1020, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("HelpWindowToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    FBrowser = new QTextBrowser;
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser follows no link itself; every click goes through anchorClicked to FollowLink,
    // which decides what may open.
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);
    FBrowser->document()->setDocumentMargin(14);

    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Zurück"));
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setShortcut(QKeySequence::Back);
    // Both arrows start disabled and are switched by the browser's backwardAvailable and
    // forwardAvailable signals.
    back->setEnabled(false);
    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Vorwärts"));
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Inhalt"));
    home->setObjectName(QStringLiteral("HelpHome"));
    bar->addSeparator();
    // The program's own print picture (the one of its file tool bar); the
    // desktop's only where the program's resources are not linked in.
    const QString printPicture = QStringLiteral(":/icons/print.png");
    // Where the resource is not compiled in, the check fails and the desktop theme's print icon is
    // used.
    QAction* print = bar->addAction(QFileInfo::exists(printPicture) ? QIcon(printPicture)
                                                                    : QIcon::fromTheme(QStringLiteral("document-print")),
                                    tr("Drucken..."));
    print->setObjectName(QStringLiteral("HelpPrint"));
    QAction* onHelp = bar->addAction(style()->standardIcon(QStyle::SP_MessageBoxQuestion), tr("Hilfe benutzen"));
    onHelp->setObjectName(QStringLiteral("HelpWindowOnHelp"));
    connect(back, &QAction::triggered, FBrowser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(home, &QAction::triggered, this, [this] {
        // Contents shows the contents tab as well as the contents page.
        FTabs->setCurrentIndex(0);
        ShowTopic(kContentsPage);
    });
    connect(print, &QAction::triggered, this, &THelpWindow::PrintPage);
    connect(onHelp, &QAction::triggered, this, [this] { ShowTopic(kHelpOnHelpPage); });

    auto* splitter = FSplitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);

    FTabs = new QTabWidget;
    FTabs->setObjectName(QStringLiteral("HelpTabs"));
    FContents = new QTreeWidget;
    FContents->setObjectName(QStringLiteral("HelpContents"));
    FContents->setHeaderHidden(true);
    FContents->setRootIsDecorated(true);
    FTabs->addTab(FContents, tr("Inhalt"));
    // A click and an activation (Enter or double click) both open the item's link.
    connect(FContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ContentsClicked(item); });
    connect(FContents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ContentsClicked(item); });

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    auto* searchRow = new QHBoxLayout;
    FSearchEdit = new QLineEdit;
    FSearchEdit->setObjectName(QStringLiteral("HelpSearchEdit"));
    FSearchEdit->setPlaceholderText(tr("Suchbegriffe"));
    FSearchEdit->setClearButtonEnabled(true);
    auto* searchButton = new QPushButton(tr("&Suchen"));
    searchRow->addWidget(FSearchEdit, 1);
    searchRow->addWidget(searchButton);
    searchLayout->addLayout(searchRow);
    FResults = new QListWidget;
    FResults->setObjectName(QStringLiteral("HelpSearchResults"));
    searchLayout->addWidget(FResults, 1);
    FTabs->addTab(searchPage, tr("Suchen"));
    auto runSearch = [this] { Search(FSearchEdit->text()); };
    connect(FSearchEdit, &QLineEdit::returnPressed, this, runSearch);
    connect(searchButton, &QPushButton::clicked, this, runSearch);
    // The page name comes from the item's UserRole data set by Search; the "no page" item carries
    // none, so ShowTopic gets an empty target and shows the contents page.
    auto openResult = [this](QListWidgetItem* item) {
        ShowTopic(item->data(Qt::UserRole).toString());
        // Mark the first search word on the page.
        if (!FSearchWords.isEmpty()) {
            // find searches forward from the cursor and selects the match, so the cursor is put at
            // the start first.
            FBrowser->moveCursor(QTextCursor::Start);
            FBrowser->find(FSearchWords.first());
        }
    };
    connect(FResults, &QListWidget::itemClicked, this, openResult);
    connect(FResults, &QListWidget::itemActivated, this, openResult);

    splitter->addWidget(FTabs);
    splitter->addWidget(FBrowser);
    // Stretch factors send every gain or loss of width to the page, not to the tabs.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 650});

    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("HelpStatus"));
    FStatus->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(FStatus);

    connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpWindow::FollowLink);
    connect(FBrowser, &QTextBrowser::sourceChanged, this, &THelpWindow::SourceChanged);
    // The hovered link's address shows in the status line and is cleared when the mouse leaves the
    // link.
    connect(FBrowser, &QTextBrowser::highlighted, this,
            [this](const QUrl& url) { FStatus->setText(url.isEmpty() ? QString() : url.toString()); });
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* e)
{
    // When the owning dialog hides, the window becomes top-level again, so deleting the dialog
    // with its children does not take the help window along.
    if (e->type() == QEvent::Hide && watched == parentWidget()) {
        // Before the dialog may be deleted with its children.
        watched->removeEventFilter(this);
        // setParent hides the widget and may move it, so visibility and geometry are saved first
        // and put back afterwards.
        const bool visible = isVisible();
        const QRect geometry = this->geometry();
        setParent(nullptr, Qt::Window);
        setGeometry(geometry);
        if (visible) show();
    }
    return QWidget::eventFilter(watched, e);
}

void THelpWindow::keyPressEvent(QKeyEvent* e)
{
    // Only a bare Escape closes; with modifiers the key goes on to the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

QRect PlaceBesideCaller(const QRect& caller, QSize size, const QRect& screen, const QRect& field)
{
    constexpr int kGap = 8;
    constexpr int kReadableWidth = 400;
    constexpr int kReadableHeight = 360;
    // Bounding the size to the screen keeps sR - width >= sL, which std::clamp in the lambdas
    // below needs.
    size = size.boundedTo(screen.size());
    const int w = size.width(), h = size.height();
    // A window already narrower or lower than the readable size uses its own width or height as
    // the minimum.
    const int minW = qMin(kReadableWidth, w), minH = qMin(kReadableHeight, h);
    // Edges as coordinates: right and bottom lie just outside the rectangles.
    const int sL = screen.x(), sT = screen.y(), sR = sL + screen.width(), sB = sT + screen.height();
    const int cL = caller.x(), cT = caller.y(), cR = cL + caller.width(), cB = cT + caller.height();
    const auto clampX = [&](int x, int width) { return std::clamp(x, sL, sR - width); };
    const auto clampY = [&](int y, int height) { return std::clamp(y, sT, sB - height); };

    // Beside the caller: right, else left; where neither holds the whole
    // window, the wider side narrowed down to a readable width.
    const int roomRight = sR - cR - kGap, roomLeft = cL - kGap - sL;
    const int besideY = clampY(cT, h);
    if (roomRight >= w) return QRect(cR + kGap, besideY, w, h);
    if (roomLeft >= w) return QRect(cL - kGap - w, besideY, w, h);
    const bool toRight = roomRight >= roomLeft;
    const int roomSide = toRight ? roomRight : roomLeft;
    // Example: screen 1920x1080, caller at (100,100) of 800x600, window 1020x700: roomRight is
    // 1920-900-8 = 1012, too small for 1020, and roomLeft is 92, so the window goes right at x
    // 908, y 100, narrowed to 1012x700.
    if (roomSide >= minW) return QRect(toRight ? sR - roomSide : sL, besideY, roomSide, h);

    // Below the caller, else above it, lowered down to a readable height.
    const int roomBelow = sB - cB - kGap, roomAbove = cT - kGap - sT;
    const int belowX = clampX(cL, w);
    // Below the caller, the height is cut to the free room, while the width stays full and is
    // clamped onto the screen.
    if (roomBelow >= minH) return QRect(belowX, cB + kGap, w, qMin(h, roomBelow));
    if (roomAbove >= minH) {
        const int height = qMin(h, roomAbove);
        return QRect(belowX, cT - kGap - height, w, height);
    }

    // No room outside the caller: at a far side of the screen, narrowed or
    // lowered to a readable size, where it covers least of the caller and
    // nothing of the field the user is in.
    const QRect avoid = field.isEmpty() ? QRect() : field.adjusted(-kGap, -kGap, kGap, kGap);
    const auto covered = [&](const QRect& r) {
        const QRect over = r.intersected(caller);
        // The overlap area is worked out in 64 bits so that width times height cannot overflow;
        // rectangles that do not meet give 0.
        return qint64(over.width()) * over.height();
    };
    // The order decides ties, since only a strictly smaller overlap replaces best: right, then
    // left, bottom, top.
    const QRect farSides[] = {
        QRect(sR - minW, besideY, minW, h),  // right
        QRect(sL, besideY, minW, h),         // left
        QRect(belowX, sB - minH, w, minH),   // bottom
        QRect(belowX, sT, w, minH),          // top
    };
    QRect best;
    for (const QRect& r : farSides) {
        if (!avoid.isNull() && r.intersects(avoid)) continue;
        if (best.isNull() || covered(r) < covered(best)) best = r;
    }
    if (!best.isNull()) return best;

    // The field leaves no readable room anywhere: the largest part of the
    // screen beside the field, above or below it.
    const int fL = avoid.x(), fT = avoid.y(), fR = fL + avoid.width(), fB = fT + avoid.height();
    const QRect aroundField[] = {
        QRect(qMax(fR, sR - w), besideY, qMin(w, sR - fR), h),  // right
        QRect(sL, besideY, qMin(w, fL - sL), h),                // left
        QRect(belowX, qMax(fB, sB - h), w, qMin(h, sB - fB)),   // below
        QRect(belowX, sT, w, qMin(h, fT - sT)),                 // above
    };
    for (const QRect& r : aroundField) {
        // A field that reaches the screen's edge leaves zero or negative room on that side; such
        // candidates are dropped.
        if (r.width() <= 0 || r.height() <= 0) continue;
        if (best.isNull() || qint64(r.width()) * r.height() > qint64(best.width()) * best.height()) best = r;
    }
    // With room nowhere, the full-size window stands in the screen's top-right corner.
    return best.isNull() ? QRect(QPoint(sR - w, sT), size) : best;
}

void THelpWindow::PlaceBeside(const QWidget* caller, const QWidget* field)
{
    if (!caller) return;
    // A widget that is not on any screen gives null, and the window is then left where it is.
    const QScreen* screen = caller->screen();
    if (!screen) return;
    // The window's frame is not known before it is shown: it is taken to be
    // that of the caller, which the same window manager decorates.
    const QRect callerFrame = caller->frameGeometry();
    const QRect callerClient = caller->geometry();
    // The margins are client minus frame on each side. Example: frame at (92,70) and client at
    // (100,100) give a left margin of 8 and a top margin of 30.
    const QMargins frame(callerClient.left() - callerFrame.left(), callerClient.top() - callerFrame.top(),
                         callerFrame.right() - callerClient.right(), callerFrame.bottom() - callerClient.bottom());
    // The size the window should have, not one a former placement squeezed it to.
    const QSize frameSize = FPreferredSize.grownBy(frame);
    // The field the user is in: the one help was asked for, else the caller's focus.
    if (!field || field->window() != caller) field = QApplication::focusWidget();
    QRect fieldRect;
    // The caller itself is never the field: avoiding the whole window would rule out every far
    // side.
    if (field && field->window() == caller && field != caller)
        fieldRect = QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect place = PlaceBesideCaller(callerFrame, frameSize, screen->availableGeometry(), fieldRect);
    // The result is a frame rectangle; removing the margins gives the client rectangle setGeometry
    // expects.
    const QRect client = place.marginsRemoved(frame);
    // Remembered so that resizeEvent can tell this size, chosen by the program, from one the user
    // drags.
    FPlacedSize = client.size();
    setGeometry(client);
    // A narrowed window gives its whole width to the page; the contents can
    // be dragged open at the window's left edge.
    constexpr int kContentsWidth = 330, kNarrow = 700;
    // A width of 0 collapses the tabs, and the browser gets all of the client width.
    if (client.width() < kNarrow) FSplitter->setSizes({0, client.width()});
    else FSplitter->setSizes({kContentsWidth, client.width() - kContentsWidth});
}

void THelpWindow::resizeEvent(QResizeEvent* e)
{
    // A size the program did not choose is the user's.
    if (e->size() != FPlacedSize) FPreferredSize = e->size();
    QWidget::resizeEvent(e);
}

QString THelpWindow::Folder() const
{
    // cleanPath drops any trailing slash, so Folder() + '/' always gives exactly one separator.
    return QDir::cleanPath(HelpPath);
}

bool THelpWindow::InsideFolder(const QString& file) const
{
    // canonicalFilePath resolves ".." and links and is empty for a missing path; requiring root
    // plus '/' rules out the folder itself and sibling folders whose names begin the same way.
    const QString root = QFileInfo(Folder()).canonicalFilePath();
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return !root.isEmpty() && !canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/'));
}

void THelpWindow::LoadContents()
{
    // The tree is built once per help folder; an empty tree, as after a missing contents page, is
    // tried again.
    if (FLoadedFolder == Folder() && FContents->topLevelItemCount() > 0) return;
    FLoadedFolder = Folder();
    FContents->clear();
    // Without a contents page (yet) the tree is read again at the next topic.
    QFile f(FLoadedFolder + QLatin1Char('/') + kContentsPage);
    if (!f.open(QIODevice::ReadOnly)) return;
    // The tree follows the nested lists of the contents page.
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    QList<QTreeWidgetItem*> levels;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextList* list = b.textList();
        if (!list) continue;
        QString href;
        // An item takes the href of its first link; an item without one gets an empty href and
        // opens nothing.
        for (auto it = b.begin(); !it.atEnd() && href.isEmpty(); ++it)
            if (it.fragment().isValid() && it.fragment().charFormat().isAnchor())
                href = it.fragment().charFormat().anchorHref();
        // The outermost list has indent 1 and so level 0. Example: an item of indent 2 is level 1
        // and hangs below the last level-0 item.
        const int level = std::max(0, list->format().indent() - 1);
        while (levels.size() > level) levels.removeLast();
        auto* item = levels.isEmpty() ? new QTreeWidgetItem(FContents) : new QTreeWidgetItem(levels.last());
        item->setText(0, b.text().trimmed());
        item->setToolTip(0, item->text(0));
        item->setData(0, Qt::UserRole, href);
        while (levels.size() < level) levels << item;  // a skipped level hangs below this item
        levels << item;
    }
    // Only the top-level items open; deeper levels stay folded.
    FContents->expandToDepth(0);
}

void THelpWindow::ShowTopic(const QString& target)
{
    // The tree is loaded first so that SourceChanged can mark the page in it.
    LoadContents();
    auto [page, anchor] = splitTarget(target);
    QString file = Folder() + QLatin1Char('/') + page;
    // A missing page or one outside the folder, such as "../x.htm", gives the contents page, and
    // its anchor is dropped because it belongs to the other page.
    if (page.isEmpty() || !QFileInfo(file).isFile() || !InsideFolder(file)) {
        file = Folder() + QLatin1Char('/') + kContentsPage;
        anchor.clear();
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    // The contents page itself may be missing too; the browser then shows a message naming the
    // folder.
    if (!QFileInfo(file).isFile()) {
        FBrowser->setHtml(tr("<h2>Hilfe nicht gefunden</h2><p>Im Hilfeordner \"%1\" liegen keine Hilfeseiten.</p>")
                              .arg(QDir::toNativeSeparators(Folder()).toHtmlEscaped()));
        return;
    }
    FBrowser->setSource(url);
    // The anchor is scrolled to explicitly, also when the same page is already shown.
    if (!anchor.isEmpty()) FBrowser->scrollToAnchor(anchor);
}

QString THelpWindow::CurrentTopic() const
{
    const QUrl src = FBrowser->source();
    if (src.isEmpty()) return QString();
    // The path is made relative to the help folder again, and the anchor is added back after '#'.
    QString rel = QDir(Folder()).relativeFilePath(src.toLocalFile());
    if (src.hasFragment()) rel += QLatin1Char('#') + src.fragment();
    return rel;
}

void THelpWindow::FollowLink(const QUrl& url)
{
    FStatus->clear();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        // A failed hand-over leaves the help page as it is and reports the address in the status
        // line.
        if (!DefaultUserDialogs().OpenUrl(url))
            FStatus->setText(scheme == QLatin1String("mailto")
                                 ? tr("Es konnte kein E-Mail-Programm gestartet werden: %1").arg(url.toString())
                                 : tr("Es konnte kein Browser gestartet werden: %1").arg(url.toString()));
        return;
    }
    // A bare "#anchor" link stays on the current page and jumps to the anchor.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        QUrl same = FBrowser->source();
        same.setFragment(url.fragment());
        FBrowser->setSource(same);
        FBrowser->scrollToAnchor(url.fragment());
        return;
    }
    if (url.isRelative() || scheme == QLatin1String("file")) {
        // Relative links resolve against the current page, so pages can link to each other by file
        // name.
        const QUrl resolved = FBrowser->source().resolved(url);
        const QString file = resolved.toLocalFile();
        const QString suffix = QFileInfo(file).suffix().toLower();
        // Only existing .htm or .html files inside the help folder open; every other target falls
        // through to the message below.
        if (InsideFolder(file) && QFileInfo(file).isFile() && (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))) {
            FBrowser->setSource(resolved);
            if (resolved.hasFragment()) FBrowser->scrollToAnchor(resolved.fragment());
            return;
        }
    }
    FStatus->setText(tr("Dieser Verweis wird aus der Hilfe nicht geöffnet: %1").arg(url.toString()));
}

void THelpWindow::SourceChanged(const QUrl& url)
{
    // The title once the new page is in the browser.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QString title = FBrowser->documentTitle();
            setWindowTitle(title.isEmpty() ? tr("Velmora - Hilfe") : tr("Velmora - Hilfe: %1").arg(title));
        },
        Qt::QueuedConnection);
    // Mark the page in the contents.
    // (the browser announces the new source before source() returns it)
    const QString page = QDir(Folder()).relativeFilePath(url.toLocalFile());
    QTreeWidgetItemIterator it(FContents);
    for (; *it; ++it) {
        if (splitTarget((*it)->data(0, Qt::UserRole).toString()).first == page) {
            // The tree's signals are blocked, so marking the page does not trigger anything
            // connected to selection changes.
            const QSignalBlocker block(FContents);
            FContents->setCurrentItem(*it);
            return;
        }
    }
}

void THelpWindow::ContentsClicked(QTreeWidgetItem* item)
{
    if (!item) return;
    // Items without a link, such as plain headings, open nothing.
    const QString href = item->data(0, Qt::UserRole).toString();
    if (!href.isEmpty()) ShowTopic(href);
}

int THelpWindow::Search(const QString& words)
{
    FResults->clear();
    // Words are split on any whitespace; an empty or all-blank query clears the results and finds
    // nothing.
    FSearchWords = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (FSearchWords.isEmpty()) return 0;
    struct Hit {
        QString page;
        QString title;
        qsizetype count;
    };
    QList<Hit> hits;
    const QDir dir(Folder());
    // Only *.htm files at the top of the folder are searched, in name order.
    for (const QString& name : dir.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        const QString text = doc.toPlainText();
        qsizetype count = 0;
        bool all = true;
        for (const QString& w : std::as_const(FSearchWords)) {
            // A page counts only if every word occurs in its plain text, case ignored; its score
            // is the sum of all counts. Example: "Drucker Papier" found 3 and 2 times scores 5.
            const qsizetype n = text.count(w, Qt::CaseInsensitive);
            if (n == 0) {
                all = false;
                break;
            }
            count += n;
        }
        if (!all) continue;
        QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        if (title.isEmpty()) title = name;
        hits.append({name, title, count});
    }
    // stable_sort keeps name order among pages with equal scores.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.count > b.count; });
    for (const Hit& h : std::as_const(hits)) {
        auto* item = new QListWidgetItem(h.title, FResults);
        item->setData(Qt::UserRole, h.page);
    }
    // The "no page" line carries no page data, so opening it shows the contents page.
    if (hits.isEmpty()) new QListWidgetItem(tr("Keine Seite enthält alle Suchbegriffe."), FResults);
    FTabs->setCurrentIndex(1);
    return int(hits.size());
}

void THelpWindow::PrintPage()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // The page prints only when the print dialog is accepted.
    if (DefaultUserDialogs().ExecDialog(&dialog) != QDialog::Accepted) return;
    FBrowser->print(&printer);
}

// --- opening ----------------------------------------------------------------------------------------

THelpWindow* ShowHelp(const QString& target, const QWidget* field)
{
    // While a modal dialog runs only its own windows take input: the help
    // window then belongs to it.
    QWidget* owner = QApplication::activeModalWidget();
    // When the help window is itself the modal widget, it must not become its own parent.
    if (owner && owner == gHelpWindow.data()) owner = nullptr;
    if (!gHelpWindow) {
        gHelpWindow = new THelpWindow(owner);
        // A window without an owner has no parent to delete it, so it is deleted when the
        // application quits.
        if (!owner) QObject::connect(qApp, &QCoreApplication::aboutToQuit, gHelpWindow.data(), &QObject::deleteLater);
    } else if (gHelpWindow->parentWidget() != owner) {
        const QRect geometry = gHelpWindow->geometry();
        // setParent hides and may move the window, so its geometry is put back; show() below makes
        // it visible again.
        gHelpWindow->setParent(owner, Qt::Window);
        gHelpWindow->setGeometry(geometry);
    }
    // The filter lets eventFilter notice when the dialog hides and set the window free.
    if (owner) owner->installEventFilter(gHelpWindow);
    gHelpWindow->ShowTopic(target);
    // Only a hidden window is placed; a visible one stays where the user put it.
    if (!gHelpWindow->isVisible()) {
        QWidget* caller = owner ? owner : QApplication::activeWindow();
        if (caller && caller != gHelpWindow) gHelpWindow->PlaceBeside(caller->window(), field);
    }
    gHelpWindow->show();
    gHelpWindow->raise();
    gHelpWindow->activateWindow();
    return gHelpWindow;
}

THelpWindow* ShowHelpContents()
{
    return ShowHelp(kContentsPage);
}

THelpWindow* ShowHelpOnHelp()
{
    return ShowHelp(kHelpOnHelpPage);
}

THelpWindow* ShowHelpFor(QWidget* w)
{
    // The map is read again on each request, so changes to the map file apply without a restart;
    // an unreadable map leads to the contents page.
    THelpMap map;
    map.Load(HelpMapFileName());
    const QString target = map.TargetFor(w);
    return ShowHelp(target.isEmpty() ? kContentsPage : target, w);
}

THelpWindow* CurrentHelpWindow()
{
    return gHelpWindow;
}

void InstallContextHelp()
{
    // The static QPointer keeps a second call from installing a second filter, and it allows a new
    // install after the filter is deleted.
    static QPointer<QObject> filter;
    if (filter || !qApp) return;
    filter = new TContextHelpFilter(qApp);
    qApp->installEventFilter(filter);
}

void LocateHelpFolder(const QString& installedHelp)
{
    // An existing help folder is kept, and an empty installed path means there is nothing to look
    // for.
    if (QFileInfo(HelpPath).isDir() || installedHelp.isEmpty()) return;
    const QString installed = QDir::cleanPath(QDir(AppPath).filePath(installedHelp));
    // The trailing delimiter is needed by HelpMapFileName, which appends the file name directly.
    if (QFileInfo(installed).isDir()) HelpPath = IncludeTrailingPathDelimiter(installed);
}

}  // namespace velmora
