/*
 * Shows the real dialogs behind the TUserDialogs interface and selects which instance new main
 * windows use. Each method builds a modal Qt dialog on the stack, runs exec and maps its result,
 * with the file dialogs sharing prepare for their common options. FileFilter turns pipe-separated
 * filter pieces into Qt's filter form.
 */
#include "shell/user_dialogs.h"

#include "shell/startup.h"

#include <QAbstractPrintDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>

namespace velmora {

QMessageBox::StandardButton TUserDialogs::Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                  const QString& text, QMessageBox::StandardButtons buttons)
{
    // A box without a title of its own carries the program's title.
    QMessageBox box(icon, title.isEmpty() ? ApplicationTitle() : title, text, buttons, parent);
    // With Cancel present, Escape and closing the box both return Cancel.
    if (buttons.testFlag(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    const int r = box.exec();
    // exec returns the value of the clicked standard button, so the cast maps it directly.
    return static_cast<QMessageBox::StandardButton>(r);
}

namespace {

// Only non-empty options are applied, so an empty field keeps Qt's default.
void prepare(QFileDialog& dlg, const TFileDialogOptions& opts)
{
    dlg.setWindowTitle(opts.Title);
    if (!opts.InitialDir.isEmpty()) dlg.setDirectory(opts.InitialDir);
    if (!opts.Filter.isEmpty()) dlg.setNameFilter(opts.Filter);
    if (!opts.DefaultSuffix.isEmpty()) dlg.setDefaultSuffix(opts.DefaultSuffix);
    if (!opts.FileName.isEmpty()) dlg.selectFile(opts.FileName);
}

}  // namespace

QString TUserDialogs::OpenFileName(QWidget* parent, const TFileDialogOptions& opts)
{
    QFileDialog dlg(parent);
    prepare(dlg, opts);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that already exists.
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().constFirst();
}

QString TUserDialogs::SaveFileName(QWidget* parent, const TFileDialogOptions& opts)
{
    QFileDialog dlg(parent);
    prepare(dlg, opts);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().constFirst();
}

bool TUserDialogs::ExecPrintDialog(QWidget* parent, QPrinter& printer, int maxPage)
{
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The page range fields are limited to 1 through maxPage.
    dlg.setMinMax(1, maxPage);
    return dlg.exec() == QDialog::Accepted;
}

int TUserDialogs::ExecDialog(QDialog* dialog)
{
    // A null dialog counts as rejected without showing anything.
    return dialog ? dialog->exec() : QDialog::Rejected;
}

bool TUserDialogs::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

namespace {

TUserDialogs* gDefaultDialogs = nullptr;

}  // namespace

TUserDialogs& DefaultUserDialogs()
{
    // The static instance is built on first use and serves whenever no test instance is set; the
    // pointer from SetDefaultUserDialogs is not owned here.
    static TUserDialogs dialogs;
    return gDefaultDialogs ? *gDefaultDialogs : dialogs;
}

void SetDefaultUserDialogs(TUserDialogs* dialogs)
{
    gDefaultDialogs = dialogs;
}

QString FileFilter(const QString& delphiFilter)
{
    const QStringList parts = delphiFilter.split(QLatin1Char('|'));
    QStringList entries;
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Pieces are taken in pairs, so a trailing caption without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts.at(i);
        // Drops the caption's trailing parenthesised list, which is rebuilt from the actual
        // patterns.
        caption.remove(shownPatterns);
        QStringList patterns;
        for (QString p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
            if (!p.isEmpty()) patterns << p;
        }
        // "Text (*.a)|*.a; *.b|Alle (*.*)|*.*" gives "Text (*.a *.b);;Alle (*)".
        entries << caption.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace velmora
