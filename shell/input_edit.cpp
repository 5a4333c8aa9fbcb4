#include "shell/input_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace velmora {

namespace {

// The caption Qt gives the paste entry of a line edit's context menu.  Held
// in a variable so that it is looked up in Qt's own translations only.
const char* const kQtPasteCaption = "&Paste";

}  // namespace

TInputEdit::TInputEdit(QWidget* parent) : QLineEdit(parent) {}

QString TInputEdit::TextWithoutSelection() const
{
    QString t = text();
    if (hasSelectedText()) t.remove(selectionStart(), selectionLength());
    return t;
}

QString TInputEdit::TextAfterInsert(const QString& s) const
{
    QString t = text();
    if (hasSelectedText()) t.replace(selectionStart(), selectionLength(), s);
    else t.insert(cursorPosition(), s);
    return t;
}

namespace {

// The object name of the hint windows.
const char* const kHintName = "velmoraInputHint";
constexpr int kHintMilliseconds = 5000;

// The edit whose hint is shown: one hint at a time, as with tool tips.
QPointer<TInputEdit> gHintOwner;

}  // namespace

void TInputEdit::ShowHint(const QString& text)
{
    FLastHint = text;
    // A window that is closed (or closing) shows no hint.
    QWidget* w = window();
    if (!w->isVisible()) return;
    if (gHintOwner && gHintOwner != this) gHintOwner->CloseHint();
    gHintOwner = this;
    if (!FHint) {
        // A window of its own, not the tool tip: the tool tip follows the
        // mouse pointer (it stands below where a pointer would be) and closes
        // whenever the focus moves, so a hint of an edit left with Tab would
        // either vanish or seem to belong to the next field.
        FHint = new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        FHint->setObjectName(QLatin1String(kHintName));
        FHint->setAttribute(Qt::WA_ShowWithoutActivating);
        FHint->setTextFormat(Qt::PlainText);
        FHint->setPalette(QToolTip::palette());
        FHint->setFont(QToolTip::font());
        FHint->setBackgroundRole(QPalette::ToolTipBase);
        FHint->setForegroundRole(QPalette::ToolTipText);
        FHint->setAutoFillBackground(true);
        FHint->setFrameStyle(QFrame::Box | QFrame::Plain);
        FHint->setMargin(2);
        FHint->installEventFilter(this);
        FHintTimer = new QTimer(this);
        FHintTimer->setSingleShot(true);
        connect(FHintTimer, &QTimer::timeout, this, &TInputEdit::CloseHint);
    }
    w->installEventFilter(this);
    // Typing elsewhere closes it: it may stand over the next field.
    qApp->installEventFilter(this);
    FHint->setText(text);
    FHint->adjustSize();
    // Under the edit, its left edges lined up; above it where the screen
    // ends below.  An edit whose page was left still has its place.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        if (at.y() + FHint->height() > room.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - FHint->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - FHint->width())));
    }
    FHint->move(at);
    FHint->show();
    FHint->raise();
    FHintTimer->start(kHintMilliseconds);
}

QWidget* TInputEdit::HintWindow() const { return FHint; }

bool TInputEdit::HintShown() const { return FHint && FHint->isVisible(); }

void TInputEdit::CloseHint()
{
    qApp->removeEventFilter(this);
    if (FHintTimer) FHintTimer->stop();
    if (FHint) FHint->hide();
}

void TInputEdit::HideHints()
{
    if (gHintOwner) gHintOwner->CloseHint();
}

bool TInputEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (FHint && FHint->isVisible()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (watched == FHint) CloseHint();  // a click on the hint closes it
            break;
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowDeactivate:
            if (watched == window()) CloseHint();  // the hint goes with its window
            break;
        case QEvent::KeyPress:
            // A key typed into another field of the window: the user has
            // moved on, and the hint may cover what is typed there.
            if (watched != this && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window() &&
                !static_cast<QKeyEvent*>(e)->text().isEmpty())
                CloseHint();
            break;
        default: break;
        }
    }
    return QLineEdit::eventFilter(watched, e);
}

void TInputEdit::NoteRefused(QString& refused, char32_t cp)
{
    const QString ch = QString::fromUcs4(&cp, 1);
    if (!refused.contains(ch)) refused += ch;
}

void TInputEdit::ShowRefusedHint(const QString& refused, const QString& one, const QString& many)
{
    if (refused.isEmpty()) return;
    ShowHint((refused.toUcs4().size() == 1 ? one : many).arg(refused));
}

void TInputEdit::PasteText(const QString& s)
{
    if (isReadOnly()) return;
    const QString t = FilterPaste(s);
    if (t.isEmpty()) return;  // refused, or nothing of it gets in: the selection stays
    insert(t);
}

void TInputEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QString typed = e->text();
    // Judged by code point: a character beyond U+FFFF comes as two surrogate
    // halves, neither of them printable by itself.  A half without its
    // partner is a character too and goes through the filter.
    bool printable = false;
    for (const char32_t cp : typed.toUcs4())
        if (QChar::isPrint(cp) || QChar::isSurrogate(cp) || cp == QChar::ReplacementCharacter) printable = true;
    const bool shortcut = (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                          !(e->modifiers() & Qt::AltModifier);  // Ctrl+Alt types characters on some keyboards
    if (!printable || shortcut || isReadOnly()) {  // navigation, deletion, shortcuts
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString out = FilterTyped(typed);
    if (out == typed) {
        QLineEdit::keyPressEvent(e);
    } else if (out.isEmpty()) {
        e->accept();
    } else {
        QKeyEvent replaced(e->type(), e->key(), e->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), out,
                           e->isAutoRepeat(), static_cast<ushort>(e->count()));
        QLineEdit::keyPressEvent(&replaced);
        e->setAccepted(replaced.isAccepted());
    }
}

void TInputEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    // The menu's paste entry pastes through the filter.
    const QString paste = QCoreApplication::translate("QLineEdit", kQtPasteCaption);
    for (QAction* a : menu->actions()) {
        const QString caption = a->text();
        if (caption != paste && !caption.startsWith(paste + u'\t')) continue;
        a->disconnect(this);
        connect(a, &QAction::triggered, this, [this] { PasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TInputEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection where the platform has one.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            PasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TInputEdit::dropEvent(QDropEvent* e)
{
    const QMimeData* data = e->mimeData();
    if (isReadOnly() || !data || !data->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const QString dropped = data->text();
    const QString t = FilterPaste(dropped);
    if (t.isEmpty()) {
        e->ignore();
        return;
    }
    if (t == dropped) {
        QLineEdit::dropEvent(e);
        return;
    }
    QMimeData filtered;
    filtered.setText(t);
    QDropEvent copy(e->position(), e->possibleActions(), &filtered, e->buttons(), e->modifiers());
    copy.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&copy);
    e->setDropAction(copy.dropAction());
    e->setAccepted(copy.isAccepted());
}

void TInputEdit::inputMethodEvent(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    if (!commit.isEmpty() && !isReadOnly()) {
        const QString t = FilterTyped(commit);
        if (t != commit) {
            QInputMethodEvent copy(e->preeditString(), e->attributes());
            copy.setCommitString(t, e->replacementStart(), e->replacementLength());
            QLineEdit::inputMethodEvent(&copy);
            e->setAccepted(copy.isAccepted());
            return;
        }
    }
    QLineEdit::inputMethodEvent(e);
}

}  // namespace velmora
