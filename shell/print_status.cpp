/*
 * Runs a print job or a preview recording inside a modal status window that shows progress page by
 * page and lets the user cancel. DoPrint and DoPreview wrap a TPagePrinter call into a job and
 * hand it to RunJob. RunJob queues the job so it starts only after exec() has entered the modal
 * loop. The job reports each page through ViewerPageEvent, which updates the label and pumps
 * events so a click on the cancel button can set Canceled; the printer receives a pointer to that
 * flag. While Running is set, Escape and the close button only request cancellation.
 */
#include "shell/print_status.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace velmora {

TPrnStatusForm::TPrnStatusForm(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("PrnStatusForm"));
    setWindowTitle(tr("Druckerstatus"));
    // Removes the context help button from the title bar; the window offers no help.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(255, 123);

    StatusLabel = new QLabel(tr("Status"), this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setFixedWidth(222);
    QFont tahoma = StatusLabel->font();
    // Tahoma comes first, with DejaVu Sans as the fallback where Tahoma is not installed.
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    StatusLabel->setFont(tahoma);

    CancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Abbruch"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Push buttons in a QDialog are auto-default, so Enter would press "Abbruch"; this keeps Enter
    // from cancelling the job.
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &TPrnStatusForm::CancelButtonClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(StatusLabel, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
}

QString TPrnStatusForm::StatusText(int page)
{
    // Page 0 stands for the formatting step before any page, and any other number is shown as a
    // page: StatusText(3) gives "Seite 3".
    if (page == 0) return tr("Formatieren");
    return tr("Seite") + QLatin1Char(' ') + QString::number(page);
}

void TPrnStatusForm::CancelButtonClick()
{
    // The window stays until the job has stopped at its next page.
    Canceled = true;
}

void TPrnStatusForm::reject()
{
    // While a job runs, the dialog is not ended here; it ends through the done() call in RunJob
    // once the job has returned.
    if (Running) CancelButtonClick();
    else QDialog::reject();
}

void TPrnStatusForm::closeEvent(QCloseEvent* e)
{
    if (Running) {
        CancelButtonClick();
        // Ignoring the event keeps the window open until the job itself stops.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TPrnStatusForm::ViewerPageEvent(int page)
{
    // After a cancel, no further label updates or PageShown signals are sent for the remaining
    // pages.
    if (Canceled) return;
    StatusLabel->setText(StatusText(page));
    // Paints at once, because the running job keeps the event loop from painting between page
    // events.
    StatusLabel->repaint();
    emit PageShown(page);
    // Lets a click on the cancel button through; the flag is read at the next page.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TPrnStatusForm::RunJob(const std::function<bool(const TPagePrinter::PageEvent&, QString*)>& job, bool& Abort,
                            QString* error)
{
    // Reset so that a form reused for a second job does not start out cancelled.
    Canceled = false;
    bool ok = false;
    QString message;
    // The job starts once the modal window runs, and the window always
    // closes when it ends, also when it fails.
    QTimer::singleShot(0, this, [&] {
        // Only between these two assignments do reject() and closeEvent() turn into a cancel
        // request.
        Running = true;
        try {
            ok = job([this](int page) { ViewerPageEvent(page); }, &message);
        } catch (const std::exception& e) {
            ok = false;
            message = QString::fromUtf8(e.what());
        } catch (...) {
            ok = false;
            message = tr("Unbekannter Fehler beim Drucken.");
        }
        Running = false;
        // Rejected whenever the user cancelled, even if the job still returned true, which makes
        // Abort true.
        done(Canceled ? QDialog::Rejected : QDialog::Accepted);
    });
    // Blocks until the queued job calls done(); the lambda's reference captures of ok, message and
    // job point at this frame, which stays alive while exec() runs.
    const int result = exec();
    Abort = result != QDialog::Accepted;
    // The error is written only on failure and only when the caller passed a place for it.
    if (!ok && error) *error = message;
    return ok;
}

bool TPrnStatusForm::DoPrint(TPagePrinter& AViewer, int FromPg, int ToPg, bool& Abort, QString* error)
{
    return RunJob(
        [&](const TPagePrinter::PageEvent& onPage, QString* message) {
            return AViewer.Print(FromPg, ToPg, &Canceled, onPage, message);
        },
        Abort, error);
}

bool TPrnStatusForm::DoPreview(TPagePrinter& AViewer, QList<QPicture>& AMFPrinter, bool& Abort, QString* error)
{
    return RunJob(
        [&](const TPagePrinter::PageEvent& onPage, QString* message) {
            return AViewer.Record(AMFPrinter, &Canceled, onPage, message);
        },
        Abort, error);
}

}  // namespace velmora
