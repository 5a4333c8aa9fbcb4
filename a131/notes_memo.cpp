/*
 * Keeps notes as rich text whose typed addresses become links by themselves, converts the content
 * to and from Notes paragraphs of runs, and reports link clicks and dropped files without acting
 * on them. Each content change queues one DetectLinks pass on the event loop. That pass rescans
 * every block: it re-marks the links it made itself, which carry kAutoLink, and leaves links from
 * SetNotes or AppendLink in place, only trimming text typed behind them. FDetecting stops the pass
 * from re-entering through its own format edits, and FLoading keeps SetNotes and ClearNotes from
 * emitting NotesEdited.
 */
#include "a131/notes_memo.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>

namespace velmora {

namespace {

// Marks a link the memo found in the text by itself (it is found again, or
// dropped, whenever the text changes).
constexpr int kAutoLink = QTextFormat::UserProperty + 1;

// A span in absolute document positions; operator== lets DetectLinks compare the wanted links of a
// block with the present ones as whole lists.
struct LinkRange {
    int start = 0;  // position in the document
    int length = 0;
    QString href;
    bool operator==(const LinkRange&) const = default;
};

// Addresses in a block's text, as the notes reader finds them: a scheme at a
// word start, up to the next blank, without trailing punctuation.
QList<LinkRange> AddressesIn(const QString& text, int blockPos)
{
    static const QRegularExpression re(
        QStringLiteral(R"((?<![A-Za-z0-9])(?:https?://|mailto:|file://)[^ \t\n\x{2028}\x{2029}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QString trailing = QStringLiteral(".,;:!?)]}>'\"");
    QList<LinkRange> out;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString s = m.captured(0);
        const int schemeLen = s.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)
                                  ? 7
                                  : s.indexOf(QLatin1String("://")) + 3;
        while (s.size() > schemeLen && trailing.contains(s.back())) s.chop(1);
        if (s.size() <= schemeLen) continue;
        // The start is the match's offset plus the block's position; the length is the chopped
        // size, so trailing punctuation stays plain text.
        out << LinkRange{blockPos + static_cast<int>(m.capturedStart(0)), static_cast<int>(s.size()), s};
    }
    return out;
}

// Half-open spans: ranges that only touch, one ending where the other starts, do not overlap.
bool Overlaps(const LinkRange& a, const LinkRange& b)
{
    return a.start < b.start + b.length && b.start < a.start + a.length;
}

// The kAutoLink property is what lets DetectLinks later tell its own links from fixed ones and
// remove or move them.
QTextCharFormat AutoLinkFormat(const QString& href, const QColor& colour)
{
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(href);
    f.setProperty(kAutoLink, true);
    f.setFontUnderline(true);
    f.setForeground(colour);
    return f;
}

// Same look as an automatic link but without kAutoLink, so DetectLinks never unmarks it.
QTextCharFormat LinkFormat(const QString& href, const QColor& colour)
{
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(href);
    f.setFontUnderline(true);
    f.setForeground(colour);
    return f;
}

}  // namespace

TNotesMemo::TNotesMemo(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);  // pasted text arrives as plain text
    setAcceptDrops(true);
    setMouseTracking(true);
    // Every change of content asks for detection; ScheduleDetection folds the requests into one
    // queued pass and ignores them while a pass runs.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if (removed || added) ScheduleDetection();
            });
    // modificationChanged fires only when the modified flag flips, so NotesEdited comes once after
    // each MarkSaved, SetNotes or ClearNotes, at the first edit.
    connect(document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (changed && !FLoading) emit NotesEdited();
    });
}

void TNotesMemo::MarkSaved()
{
    document()->setModified(false);
}

Notes TNotesMemo::CurrentNotes()
{
    // Runs detection at once, so addresses typed since the last queued pass are already links in
    // the result.
    DetectLinks();
    Notes n;
    const QTextDocument* doc = document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        NoteParagraph p;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            QString text = f.text();
            // Soft line breaks go back to '\n', the reverse of SetNotes; object replacement
            // characters are dropped.
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            text.remove(QChar::ObjectReplacementCharacter);
            const QTextCharFormat cf = f.charFormat();
            const QString url = cf.isAnchor() ? cf.anchorHref() : QString();
            p.runs.push_back({text.toStdString(), url.toStdString()});
        }
        n.paragraphs.push_back(std::move(p));
    }
    normalizeNotes(n);
    // A document of one empty line holds no notes.
    if (n.paragraphs.size() == 1 && n.paragraphs[0].text().empty()) n.paragraphs.clear();
    return n;
}

bool TNotesMemo::HoldsText() const
{
    const QString text = document()->toPlainText();
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; });
}

void TNotesMemo::SetNotes(const Notes& notes)
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    // Held true while inserting, so the contentsChange signals queue no detection; the single
    // direct DetectLinks call follows once it is released.
    FDetecting = true;
    clear();
    const QColor linkColour = palette().color(QPalette::Link);
    QTextCursor c(document());
    c.beginEditBlock();
    bool first = true;
    for (const NoteParagraph& p : notes.paragraphs) {
        // Each paragraph after the first opens a new block with empty formats, so no link format
        // carries over between paragraphs.
        if (!first) c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        for (const NoteRun& r : p.runs) {
            QString text = QString::fromStdString(r.text);
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            c.insertText(text, r.url.empty() ? QTextCharFormat() : LinkFormat(QString::fromStdString(r.url), linkColour));
        }
    }
    c.endEditBlock();
    // Typing then starts in plain text rather than in the last run's format.
    setCurrentCharFormat(QTextCharFormat());
    FDetecting = false;
    DetectLinks();
    // Cleared after detection, so neither the load nor its link marking can be undone or counts as
    // an edit.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

void TNotesMemo::ClearNotes()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    clear();
    setCurrentCharFormat(QTextCharFormat());
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

void TNotesMemo::AppendLink(const QString& url)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    // A new block only when the last one holds text, so an empty last line takes the link.
    if (!c.block().text().isEmpty()) c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // A fixed link: detection never removes it. The edit runs outside FLoading, so it counts as a
    // change and can emit NotesEdited.
    c.insertText(url, LinkFormat(url, palette().color(QPalette::Link)));
    c.endEditBlock();
    // Typing at the end goes on in plain text.
    QTextCursor mine = textCursor();
    // Only a caret at the end would type into the link; a caret elsewhere keeps its format.
    if (mine.atEnd()) {
        mine.setCharFormat(QTextCharFormat());
        setCurrentCharFormat(QTextCharFormat());
    }
}

void TNotesMemo::ScheduleDetection()
{
    if (FDetecting || FDetectionPending) return;
    FDetectionPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so a change made after this point can queue a new pass.
            FDetectionPending = false;
            DetectLinks();
        },
        Qt::QueuedConnection);
}

void TNotesMemo::DetectLinks()
{
    if (FDetecting) return;
    FDetecting = true;
    const QColor linkColour = palette().color(QPalette::Link);
    QTextDocument* doc = document();
    QTextCursor edit(doc);
    bool editing = false;
    // Joins the first format edit to the preceding undo step, so the marking undoes together with
    // the typing that caused it; opened lazily, so a pass without changes leaves the undo history
    // alone.
    auto beginEdit = [&] {
        if (!editing) {
            edit.joinPreviousEditBlock();
            editing = true;
        }
    };

    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QList<LinkRange> autoNow;
        QList<LinkRange> fixed;       // links given by the notes file or by a drop
        QList<LinkRange> overgrown;   // text typed behind a fixed link
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            if (!cf.isAnchor() || cf.anchorHref().isEmpty()) continue;
            LinkRange r{f.position(), f.length(), cf.anchorHref()};
            if (cf.boolProperty(kAutoLink)) {
                // Fragments of one link with the same href next to each other are merged, so the
                // list matches the single range AddressesIn gives.
                if (!autoNow.isEmpty() && autoNow.back().start + autoNow.back().length == r.start &&
                    autoNow.back().href == r.href)
                    autoNow.back().length += r.length;
                else
                    autoNow << r;
                continue;
            }
            const QString text = f.text();
            if (text.size() > r.href.size() && text.startsWith(r.href)) {
                overgrown << LinkRange{r.start + static_cast<int>(r.href.size()),
                                       r.length - static_cast<int>(r.href.size()), QString()};
                r.length = static_cast<int>(r.href.size());
            }
            fixed << r;
        }

        QList<LinkRange> wanted;
        for (const LinkRange& r : AddressesIn(b.text(), b.position())) {
            bool free = true;
            for (const LinkRange& f : fixed)
                if (Overlaps(r, f)) free = false;
            if (free) wanted << r;
        }
        // Both lists are in position order, fragments and matches alike, so equal lists mean the
        // block is already marked right.
        if (wanted == autoNow && overgrown.isEmpty()) continue;

        beginEdit();
        // Old marks go first, then new ones, so an address that moved or grew is marked with its
        // new bounds; an empty format also drops underline and colour.
        for (const LinkRange& r : autoNow + overgrown) {
            edit.setPosition(r.start);
            edit.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
            edit.setCharFormat(QTextCharFormat());
        }
        for (const LinkRange& r : wanted) {
            edit.setPosition(r.start);
            edit.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
            edit.setCharFormat(AutoLinkFormat(r.href, linkColour));
        }
    }
    if (editing) edit.endEditBlock();

    // Text typed right behind a link is plain text.
    QTextCursor mine = textCursor();
    // With a bare caret right behind a link, the typing format is reset so the link does not grow;
    // inside a link it is kept.
    if (!mine.hasSelection()) {
        const QTextCharFormat cf = mine.charFormat();
        if (cf.isAnchor()) {
            QTextCursor probe(doc);
            probe.setPosition(mine.position());
            // The character after the cursor belongs to the link: typing inserts into it.
            if (probe.atBlockEnd() || !probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor) ||
                !probe.charFormat().isAnchor())
                setCurrentCharFormat(QTextCharFormat());
        }
    }
    FDetecting = false;
}

QStringList TNotesMemo::LocalFiles(const QMimeData* mime)
{
    QStringList files;
    // A null source or one without URLs gives an empty list.
    if (!mime || !mime->hasUrls()) return files;
    for (const QUrl& u : mime->urls())
        if (u.isLocalFile() && !u.toLocalFile().isEmpty()) files << u.toLocalFile();
    return files;
}

bool TNotesMemo::canInsertFromMimeData(const QMimeData* source) const
{
    // Accepting any source with local files lets such a drop reach insertFromMimeData, where it is
    // reported and not inserted.
    if (!LocalFiles(source).isEmpty()) return true;
    return QTextEdit::canInsertFromMimeData(source);
}

void TNotesMemo::insertFromMimeData(const QMimeData* source)
{
    const QStringList files = LocalFiles(source);
    // Files win: a source holding both files and text emits FilesDropped and inserts nothing.
    if (!files.isEmpty()) {
        emit FilesDropped(files);
        return;
    }
    if (source && source->hasText()) {
        // Inserted at the caret in the caret's format; any rich content of the source is ignored.
        textCursor().insertText(source->text());
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void TNotesMemo::mousePressEvent(QMouseEvent* e)
{
    FPressPos = e->position().toPoint();
    // Only a left press records an anchor; any other press clears it, so its release emits
    // nothing.
    FPressAnchor = e->button() == Qt::LeftButton ? anchorAt(FPressPos) : QString();
    QTextEdit::mousePressEvent(e);
}

void TNotesMemo::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || FPressAnchor.isEmpty()) return;
    const QPoint pos = e->position().toPoint();
    // A move of more than 4 pixels (Manhattan) counts as a drag. Example: press at (10,10),
    // release at (13,12) gives 5, so no click.
    const bool dragged = (pos - FPressPos).manhattanLength() > 4;
    const QString anchor = anchorAt(pos);
    const QString clicked = FPressAnchor;
    FPressAnchor.clear();
    // The release must also hit the same link and leave no selection.
    if (!dragged && anchor == clicked && !textCursor().hasSelection()) emit URLClick(clicked);
}

void TNotesMemo::mouseMoveEvent(QMouseEvent* e)
{
    QTextEdit::mouseMoveEvent(e);
    // A pointing hand over any link, the I-beam elsewhere.
    viewport()->setCursor(anchorAt(e->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

}  // namespace velmora
