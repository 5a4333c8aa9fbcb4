#include "shell/input_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <utility>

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

// Calls done once the mouse buttons are up (at once when they are): a hint
// shown while a click is under way would vanish with the button's release.
// A release that never comes here (it went to another program) is waited
// for a short while only.
class AfterMouseRelease : public QObject {
public:
    AfterMouseRelease(QObject* owner, std::function<void()> done) : QObject(owner), FDone(std::move(done))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(1500, this, [this] { Done(); });
        Check();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] { Check(); });
        return false;
    }

private:
    void Check()
    {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) Done();
    }
    void Done()
    {
        if (!FDone) return;
        const std::function<void()> done = std::exchange(FDone, nullptr);
        deleteLater();
        done();
    }

    std::function<void()> FDone;
};

}  // namespace

void TInputEdit::ShowHint(const QString& text)
{
    FLastHint = text;
    if (hasFocus()) {
        DisplayHint();
        return;
    }
    // The focus is on its way elsewhere (Tab, a click, a page change), and
    // the hint window closes whenever the focus moves: it is shown once the
    // move is done and the mouse buttons are up.
    ++FHintsWaiting;
    QTimer::singleShot(0, this, [this] {
        new AfterMouseRelease(this, [this] {
            if (--FHintsWaiting == 0) DisplayHint();
        });
    });
}

void TInputEdit::DisplayHint()
{
    // An edit no longer shown (its page was left) shows the hint where it
    // stood; a window that closed shows none.
    if (!window()->isVisible()) return;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), FLastHint, isVisible() ? this : window(), QRect(), 5000);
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
