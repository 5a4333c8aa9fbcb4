// TInputEdit: a single-line edit whose user input passes one gate.
//
// Typed characters (keys and input-method text) go through FilterTyped;
// pasted text (the paste shortcut, the context menu's paste, the middle
// mouse button's selection) and dropped text go through FilterPaste, which
// may refuse the whole text.  Texts the program sets with setText are not
// filtered.  A refusal can show a short hint under the edit (ShowHint): a
// small window of its own that stays with the refused edit for a few seconds,
// wherever the focus goes meanwhile (Tab, a click, a page change); it closes
// with the edit's window, when it is clicked, when a key is typed into
// another field of the window, and when another edit shows a hint.
#pragma once

#include <QLineEdit>

class QLabel;
class QTimer;

namespace velmora {

class TInputEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TInputEdit(QWidget* parent = nullptr);

    // Inserts s at the cursor as a paste does: filtered, or refused whole.
    void PasteText(const QString& s);
    // The hint shown last; empty until one is shown.
    QString LastHint() const { return FLastHint; }
    // The window that shows the edit's hint (null before the first hint),
    // and whether it is shown now.
    QWidget* HintWindow() const;
    bool HintShown() const;
    // Closes the hint that is shown (before a picture that should show none).
    static void HideHints();

protected:
    // The characters of typed that get in (a key may type another character
    // than its own); an empty text lets nothing in.
    virtual QString FilterTyped(const QString& typed) = 0;
    // The text that a paste or drop of pasted inserts; a null string refuses it.
    virtual QString FilterPaste(const QString& pasted) = 0;

    // The text as it would be after s replaced the selection (or was
    // inserted at the cursor).
    QString TextAfterInsert(const QString& s) const;
    // The text without the selected part.
    QString TextWithoutSelection() const;
    // Shows text under the edit for a few seconds (where the edit stood, when
    // its page was left; not at all when its window is closed).
    void ShowHint(const QString& text);
    // Adds the character cp to refused unless it is there already.
    static void NoteRefused(QString& refused, char32_t cp);
    // The hint that names the refused characters: one (for a single
    // character) or many, each a text with "%1" where they stand.
    void ShowRefusedHint(const QString& refused, const QString& one, const QString& many);

    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CloseHint();

    QString FLastHint;
    QLabel* FHint = nullptr;
    QTimer* FHintTimer = nullptr;
};

}  // namespace velmora
