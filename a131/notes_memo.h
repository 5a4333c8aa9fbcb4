// TNotesMemo: the notes of a calculation (page 0 of the design dialog), a
// rich-text edit that keeps text, paragraphs and links.
//
// - Addresses typed into the text ("http://", "https://", "mailto:",
//   "file://" up to the next blank) become links by themselves.
// - A click on a link (without dragging a selection) reports the link's
//   target through URLClick; the memo opens nothing itself.
// - Files dropped or pasted onto the memo are not inserted: FilesDropped
//   reports their full paths, and the owner decides (the design dialog appends
//   them as "file://" links).
// - Pasted text is inserted as plain text.
#pragma once

#include <QStringList>
#include <QTextEdit>

#include "core/rtf_notes.h"

namespace velmora {

class TNotesMemo : public QTextEdit {
    Q_OBJECT

public:
    explicit TNotesMemo(QWidget* parent = nullptr);

    // The content as notes (links marked first).
    Notes CurrentNotes();
    // Replaces the content; the undo history starts afresh.
    void SetNotes(const Notes& notes);
    void ClearNotes();
    // The content holds text: more than blanks, tabs and empty lines.  A link
    // is text.
    bool HoldsText() const;
    // The notes as they stand are saved: the next change reports NotesEdited again.
    void MarkSaved();
    // Appends a line that holds the link url (text and target alike).  An empty
    // last line is used instead of a new one.
    void AppendLink(const QString& url);
    // Marks the addresses of the plain text as links and drops the link format
    // from text that no longer belongs to an address.
    void DetectLinks();

    // The local files of a drop or paste ("" entries are dropped).
    static QStringList LocalFiles(const QMimeData* mime);

signals:
    void URLClick(const QString& url);
    // The user changed the notes (typing, pasting, a link added) since they
    // were last loaded, cleared or marked saved (MarkSaved).
    void NotesEdited();
    void FilesDropped(const QStringList& paths);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void ScheduleDetection();

    bool FDetecting = false;
    bool FLoading = false;  // SetNotes / ClearNotes at work: no NotesEdited
    bool FDetectionPending = false;
    QPoint FPressPos;
    QString FPressAnchor;
};

}  // namespace velmora
