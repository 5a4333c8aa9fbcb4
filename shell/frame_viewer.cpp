/*
 * Implements the two HTML views and the frameset parser. THtmlViewer never navigates: each
 * activated anchor becomes LinkClicked with the href as the page wrote it, taken from the click
 * point or from the keyboard cursor. Hovering emits LinkHover only when the href under the mouse
 * changes. THtmlFrameViewer holds one content widget in its layout, either a single viewer or a
 * splitter of frame viewers; LoadHtml and LoadFromFile replace it through clearViewers. makeViewer
 * gives each new viewer the stored root folder, font and style sheet and wires its signals, so the
 * viewer last clicked or focused becomes FActive.
 */
#include "shell/frame_viewer.h"

#include "core/text_util.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace velmora {

// --- THtmlViewer --------------------------------------------------------------

THtmlViewer::THtmlViewer(QWidget* parent) : QTextBrowser(parent)
{
    // With link opening off, a click only reaches anchorClicked; anchorActivated turns it into
    // LinkClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // With the custom policy no menu is built; the request is passed on as RightClicked.
    connect(this, &QWidget::customContextMenuRequested, this, [this] { emit RightClicked(); });
    connect(this, &QTextBrowser::anchorClicked, this, &THtmlViewer::anchorActivated);
}

void THtmlViewer::LoadHtml(const QString& html)
{
    // Cleared so that the first move over a link of the new page reports it, even when the old
    // page had the same href there.
    FHover.clear();
    setHtml(html);
}

void THtmlViewer::SetRootFolder(const QString& folder)
{
    FRootFolder = folder;
    // An empty folder clears the search paths rather than adding an empty entry.
    setSearchPaths(folder.isEmpty() ? QStringList() : QStringList{folder});
}

void THtmlViewer::mouseMoveEvent(QMouseEvent* e)
{
    QTextBrowser::mouseMoveEvent(e);
    const QString href = anchorAt(e->position().toPoint());
    // Only changes are emitted: moving within one link emits once, and moving off it emits an
    // empty href.
    if (href != FHover) {
        FHover = href;
        emit LinkHover(href);
    }
}

void THtmlViewer::leaveEvent(QEvent* e)
{
    QTextBrowser::leaveEvent(e);
    if (!FHover.isEmpty()) {
        FHover.clear();
        emit LinkHover(QString());
    }
}

// Records the href under the release point and marks the base call, which may emit anchorClicked,
// as mouse-driven.
void THtmlViewer::mouseReleaseEvent(QMouseEvent* e)
{
    // The browser reports the click through anchorClicked with a URL it has
    // parsed; the href as written is taken from the point of the click.
    FClickHref = anchorAt(e->position().toPoint());
    FMouseRelease = true;
    QTextBrowser::mouseReleaseEvent(e);
    FMouseRelease = false;
}

void THtmlViewer::anchorActivated(const QUrl& url)
{
    QString href;
    if (FMouseRelease) {
        href = FClickHref;
    } else {
        // Keyboard: the browser selected the anchor it activates.
        QTextCursor c = textCursor();
        href = c.charFormat().anchorHref();
        // The char format is that of the character before the cursor, so with the cursor at a
        // selected anchor's start it misses the anchor; moving one character past the selection
        // start reads its first character (anchor at 10..15, cursor at 10: position 11 reads
        // character 10).
        if (href.isEmpty() && c.hasSelection()) {
            c.setPosition(c.selectionStart());
            c.movePosition(QTextCursor::NextCharacter);
            href = c.charFormat().anchorHref();
        }
    }
    // Falls back to the browser's parsed URL when no href was found.
    if (href.isEmpty()) href = url.toString(QUrl::PrettyDecoded);
    // A place on the same page ("#name") is shown here; it is no link to act on.
    if (href.startsWith(QLatin1Char('#'))) {
        scrollToAnchor(href.mid(1));
        return;
    }
    emit LinkClicked(href);
}

// --- frameset parsing ------------------------------------------------------------

namespace {

QString attribute(const QString& attrs, const QString& name)
{
    // The value is double-quoted (group 2), single-quoted (group 3) or bare up to a blank or '>'
    // (group 4); the name matches in any case.
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(attrs);
    if (!m.hasMatch()) return QString();
    // capturedStart tells a group that matched an empty value (name="") from one that did not take
    // part, so an empty quoted value gives an empty text.
    for (int i = 2; i <= 4; ++i)
        if (m.capturedStart(i) >= 0) return m.captured(i);
    return QString();
}

}  // namespace

bool ParseFrameSet(const QString& text, TFrameSetInfo& info)
{
    // Reset first, so a false return leaves info empty.
    info = TFrameSetInfo{};
    static const QRegularExpression setRe(QStringLiteral("<frameset\\b([^>]*)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch set = setRe.match(text);
    if (!set.hasMatch()) return false;
    const QString attrs = set.captured(1);
    QString sizeList = attribute(attrs, QStringLiteral("cols"));
    // "cols" wins; "rows" is read only when "cols" is missing or empty.
    info.Columns = !sizeList.isEmpty();
    if (!info.Columns) sizeList = attribute(attrs, QStringLiteral("rows"));
    // "30%, *,120" gives "30%", "*", "120"; empty entries are dropped.
    for (const QString& s : sizeList.split(QLatin1Char(','), Qt::SkipEmptyParts)) info.Sizes << s.trimmed();

    static const QRegularExpression frameRe(QStringLiteral("<frame\\b([^>]*)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Frames are searched only after the frameset tag. Every frame adds one entry to both Names
    // and Sources, possibly empty, so index i of each belongs to the same frame.
    auto it = frameRe.globalMatch(text, set.capturedEnd());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        info.Names << attribute(m.captured(1), QStringLiteral("name"));
        info.Sources << attribute(m.captured(1), QStringLiteral("src"));
    }
    return true;
}

// --- THtmlFrameViewer ---------------------------------------------------------

THtmlFrameViewer::THtmlFrameViewer(QWidget* parent) : QWidget(parent)
{
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    // The constructor shows an empty page, so a viewer exists from the start.
    LoadHtml(QString());
}

THtmlViewer* THtmlFrameViewer::makeViewer(const QString& name)
{
    auto* v = new THtmlViewer;
    v->setObjectName(name);
    v->SetRootFolder(FRootFolder);
    // The font is applied only once SetDefaultFont was called; otherwise the document's own
    // default stays.
    if (FHasFont) v->document()->setDefaultFont(FFont);
    v->document()->setDefaultStyleSheet(FStyleSheet);
    // Mouse presses arrive at the viewport and focus at the viewer, so both are filtered.
    v->installEventFilter(this);
    v->viewport()->installEventFilter(this);
    connect(v, &THtmlViewer::LinkClicked, this, [this, v](const QString& href) {
        // FActive is set before re-emitting, so a slot that asks ActiveViewer gets the frame that
        // was clicked.
        FActive = v;
        emit LinkClicked(href);
    });
    connect(v, &THtmlViewer::LinkHover, this, &THtmlFrameViewer::LinkHover);
    connect(v, &THtmlViewer::RightClicked, this, [this, v] {
        FActive = v;
        emit RightClicked();
    });
    FViewers << v;
    return v;
}

void THtmlFrameViewer::clearViewers()
{
    // The viewers are children of FContent, either as the content itself or through the splitter,
    // and are deleted with it.
    FViewers.clear();
    FActive = nullptr;
    if (FContent) {
        FLayout->removeWidget(FContent);
        // Hidden at once; deletion waits for the event loop, so a load started from a signal of a
        // viewer being replaced does not delete it while its call is still running.
        FContent->hide();
        FContent->deleteLater();
        FContent = nullptr;
    }
}

bool THtmlFrameViewer::eventFilter(QObject* watched, QEvent* event)
{
    // A click or a focus change inside a frame makes that frame the active one.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        for (THtmlViewer* v : std::as_const(FViewers))
            if (watched == v || watched == v->viewport()) FActive = v;
    }
    return QWidget::eventFilter(watched, event);
}

void THtmlFrameViewer::LoadHtml(const QString& html)
{
    clearViewers();
    THtmlViewer* v = makeViewer(QString());
    v->LoadHtml(html);
    FContent = v;
    FLayout->addWidget(v);
    FFrameSet = false;
}

namespace {

QString readHtmlFile(const QString& fileName, bool* ok)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return QString();
    }
    const QByteArray bytes = f.readAll();
    *ok = true;
    return QString::fromStdString(decodeTextFile(std::string_view(bytes.constData(), bytes.size())));
}

}  // namespace

bool THtmlFrameViewer::LoadFromFile(const QString& fileName, QString* error)
{
    bool ok = false;
    const QString text = readHtmlFile(fileName, &ok);
    if (!ok) {
        if (error) *error = tr("Die Datei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    TFrameSetInfo info;
    // No frameset, or one without frames, is shown as a single page whose CurrentFile is the
    // absolute path.
    if (!ParseFrameSet(text, info) || info.Names.isEmpty()) {
        LoadHtml(text);
        FViewers.constFirst()->CurrentFile = QFileInfo(fileName).absoluteFilePath();
        return true;
    }

    clearViewers();
    auto* splitter = new QSplitter(info.Columns ? Qt::Horizontal : Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);
    const QDir folder = QFileInfo(fileName).absoluteDir();
    QList<int> sizes;
    int fixed = 0, stars = 0;
    for (qsizetype i = 0; i < info.Names.size(); ++i) {
        THtmlViewer* v = makeViewer(info.Names.at(i));
        const QString src = info.Sources.at(i);
        // Only local sources are read. An empty source or one containing "://" leaves the frame
        // blank with an empty CurrentFile; an unreadable local file gives a blank page but still
        // sets CurrentFile.
        if (!src.isEmpty() && !src.contains(QLatin1String("://"))) {
            const QString file = folder.absoluteFilePath(src);
            bool read = false;
            const QString page = readHtmlFile(file, &read);
            v->LoadHtml(read ? page : QString());
            v->CurrentFile = QFileInfo(file).absoluteFilePath();
        }
        splitter->addWidget(v);
        // Nominal sizes on a scale of 1000: percentages and pixels as given,
        // "*" shares what is left.
        const QString sizeText = i < info.Sizes.size() ? info.Sizes.at(i) : QStringLiteral("*");
        int size = -1;
        // Example: cols="30%,*,120" gives 300, -1 and 120; fixed is 420 with one star, so rest =
        // 580 and the sizes are 300, 580, 120.
        if (sizeText.endsWith(QLatin1Char('%'))) size = sizeText.chopped(1).trimmed().toInt() * 10;
        else if (!sizeText.contains(QLatin1Char('*'))) size = sizeText.toInt();
        if (size < 0) ++stars;
        else fixed += size;
        sizes << size;
    }
    // The floor of 100 keeps star frames visible when the fixed sizes reach 1000: "80%,40%,*"
    // gives (1000-1200)/1 = -200, so the star frame gets 100.
    const int rest = stars > 0 ? qMax(100, (1000 - fixed) / stars) : 0;
    for (int& s : sizes)
        if (s < 0) s = rest;
    splitter->setSizes(sizes);
    FContent = splitter;
    FLayout->addWidget(splitter);
    FFrameSet = true;
    return true;
}

THtmlViewer* THtmlFrameViewer::FrameViewer(const QString& name) const
{
    // Only a frameset has named frames; a single page reports none.
    if (!FFrameSet) return nullptr;
    for (THtmlViewer* v : FViewers)
        if (v->objectName().compare(name, Qt::CaseInsensitive) == 0) return v;
    return nullptr;
}

QString THtmlFrameViewer::FrameFile(const QString& name) const
{
    THtmlViewer* v = FrameViewer(name);
    return v ? v->CurrentFile : QString();
}

THtmlViewer* THtmlFrameViewer::ActiveViewer() const
{
    // FActive is a QPointer, so a deleted viewer reads as null and the first viewer is used.
    if (FActive) return FActive;
    return FViewers.isEmpty() ? nullptr : FViewers.constFirst();
}

void THtmlFrameViewer::SetRootFolder(const QString& folder)
{
    // Stored so viewers made by later loads get the same folder; the same holds for the font and
    // style sheet.
    FRootFolder = folder;
    for (THtmlViewer* v : std::as_const(FViewers)) v->SetRootFolder(folder);
}

void THtmlFrameViewer::SetDefaultFont(const QFont& font)
{
    FFont = font;
    FHasFont = true;
    for (THtmlViewer* v : std::as_const(FViewers)) v->document()->setDefaultFont(font);
}

void THtmlFrameViewer::SetDefaultStyleSheet(const QString& css)
{
    FStyleSheet = css;
    for (THtmlViewer* v : std::as_const(FViewers)) v->document()->setDefaultStyleSheet(css);
}

}  // namespace velmora
