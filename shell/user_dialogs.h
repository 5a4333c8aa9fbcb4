// TUserDialogs: the questions, messages, file and print dialogs the main
// window shows, and the hand-over of links and documents to the desktop.
//
// The main window asks the user only through this interface, so that a test
// can answer in place of the user (a derived class that records the question
// and returns a prepared answer) and nothing ever waits for a click.  The
// base class shows the real dialogs.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QUrl;
class QWidget;

namespace velmora {

// What a file dialog shows.  Filter is in Qt's form ("Text (*.a *.b);;All (*)"),
// DefaultSuffix has no dot.
struct TFileDialogOptions {
    QString Title;
    QString InitialDir;
    QString Filter;
    QString DefaultSuffix;
    QString FileName;  // name proposed in a save dialog
};

class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    // A modal message box; returns the button clicked (Cancel or Escape when
    // the box was closed without a button and Cancel is one of the buttons).
    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons);
    // The chosen file, or an empty text when the dialog was cancelled.
    virtual QString OpenFileName(QWidget* parent, const TFileDialogOptions& opts);
    // The chosen file (confirmed by the user when it exists), or empty.
    virtual QString SaveFileName(QWidget* parent, const TFileDialogOptions& opts);
    // Shows the print dialog for printer (page range allowed, pages 1 to
    // maxPage); true when the user chose to print.
    virtual bool ExecPrintDialog(QWidget* parent, QPrinter& printer, int maxPage);
    // Shows a dialog modally; its result (QDialog::Accepted or Rejected).
    virtual int ExecDialog(QDialog* dialog);
    // Hands a web or mail address or an existing document to the desktop.
    virtual bool OpenUrl(const QUrl& url);
};

// The dialogs a new main window uses: the real ones unless a test set its own
// (SetDefaultUserDialogs; null restores the real ones).
TUserDialogs& DefaultUserDialogs();
void SetDefaultUserDialogs(TUserDialogs* dialogs);

// Builds a Qt file filter from pieces in the form
//   "Text", " (*.a)|*.a; *.b|", "Alle Dateien", " (*.*)|*.*"
// concatenated: entries "caption (shown)|patterns" separated by "|".  Each
// entry becomes "caption (patterns)" with the patterns separated by blanks;
// "*.*" becomes "*" so that files without an extension are listed.
QString FileFilter(const QString& delphiFilter);

}  // namespace velmora
