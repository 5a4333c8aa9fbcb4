// TPrnStatusForm: the print status window.  A small modal window that runs
// one print job or the rendering of a preview and shows its progress page by
// page ("Formatieren", "Seite n") with the button "Abbruch".
//
// The job starts once the modal window is on screen.  A click on "Abbruch"
// is seen at the next page: the pages begun before it are finished, the
// rest are left out.  The window closes when the job ends, whether it ran
// through, was cancelled or failed; a failure (the printer cannot be opened,
// an exception raised by the job) is handed back as a message.
#pragma once

#include "shell/page_printer.h"

#include <QDialog>
#include <QList>
#include <QPicture>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class TPrnStatusForm : public QDialog {
    Q_OBJECT

public:
    explicit TPrnStatusForm(QWidget* AOwner = nullptr);

    // Prints pages FromPg..ToPg (from 1) of the page printer on its device.
    // Abort := true when the job was cancelled.  False with *error when it
    // failed.
    bool DoPrint(TPagePrinter& AViewer, int FromPg, int ToPg, bool& Abort, QString* error = nullptr);
    // Records all pages of the page printer as pictures (MFPrinter).
    bool DoPreview(TPagePrinter& AViewer, QList<QPicture>& AMFPrinter, bool& Abort, QString* error = nullptr);

    // The status text for a page event: 0 "Formatieren", else "Seite n".
    static QString StatusText(int page);

    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    bool Canceled = false;

signals:
    // Emitted after the status text of a page event was shown.
    void PageShown(int page);

public slots:
    void CancelButtonClick();

protected:
    void reject() override;  // Escape answers like the cancel button
    void closeEvent(QCloseEvent* e) override;

private:
    bool RunJob(const std::function<bool(const TPagePrinter::PageEvent&, QString*)>& job, bool& Abort,
                QString* error);
    void ViewerPageEvent(int page);

    bool Running = false;
};

}  // namespace velmora
