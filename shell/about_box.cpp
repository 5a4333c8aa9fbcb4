/*
 * Builds the information dialog: a sunken panel holding the program icon, product name, version
 * text, description and a status line for the update check with a hidden update button, and an OK
 * button below it. The constructor lays this out, then starts the update check and connects its
 * Finished signal to ShowCheckState. ShowCheckState reads the check's state, turns it into text
 * through StateText, and shows the update button only when a newer version exists. btnUpdateClick
 * hands the download page to the user dialogs object, but only for web addresses.
 */
#include "shell/about_box.h"

#include "shell/main_dialog.h"
#include "shell/main_form.h"
#include "shell/update_check.h"
#include "shell/user_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

TAboutBox::TAboutBox(QWidget* AOwner, TUserDialogs& dialogs, const QString& address, int timeoutMs,
                     const QString& logFile)
    : QDialog(AOwner), Dialogs(dialogs)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("Info"));
    // Removes the title bar's context help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(32, 32);
    // The application's window icon comes first and the bundled resource icon is the fallback; if
    // neither exists, the label stays empty.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull() && QFileInfo::exists(QStringLiteral(":/icons/velmora-48.png")))
        icon = QIcon(QStringLiteral(":/icons/velmora-48.png"));
    if (!icon.isNull()) ProgramIcon->setPixmap(icon.pixmap(32, 32));

    ProductName = new QLabel(tr("Velmora"), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont big(QStringLiteral("Segoe UI"), 16);
    // The second family is used where the first is not installed.
    big.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")});
    ProductName->setFont(big);

    Version = new QLabel(TMainForm::VersionText(), Panel1);
    Version->setObjectName(QStringLiteral("Version"));

    Comments = new QLabel(tr("Bemessung und Nachrechnung\nvon einstufigen Belebungsanlagen\n"
                             "nach dem Ostrel-Arbeitsblatt A-131"),
                          Panel1);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setWordWrap(true);
    Comments->setMinimumWidth(250);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    btnUpdate = new QPushButton(tr("Update"), Panel1);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    // Without this, the button would become the default while it has focus; Return keeps going to
    // OK.
    btnUpdate->setAutoDefault(false);
    // Hidden until ShowCheckState sees a newer version.
    btnUpdate->hide();
    connect(btnUpdate, &QPushButton::clicked, this, &TAboutBox::btnUpdateClick);

    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(12);
    grid->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Version, 1, 1);
    grid->addWidget(Comments, 2, 1);
    auto* check = new QHBoxLayout;
    check->addWidget(Label1, 1);
    check->addWidget(btnUpdate);
    grid->addLayout(check, 3, 1);
    // The row keeps the button's height whether or not the button is visible, so the dialog does
    // not jump when it appears.
    grid->setRowMinimumHeight(3, btnUpdate->sizeHint().height());
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    // The dialog takes its layout's size hint and cannot be resized by the user; it grows or
    // shrinks when the status text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The check runs while the dialog is open; the label follows it.
    WebUpdate1 = new TUpdateCheck(this);
    WebUpdate1->setObjectName(QStringLiteral("WebUpdate1"));
    WebUpdate1->SetTimeout(timeoutMs);
    if (!logFile.isEmpty()) WebUpdate1->SetLogFile(logFile);
    connect(WebUpdate1, &TUpdateCheck::Finished, this, &TAboutBox::ShowCheckState);
    // The current version is passed as a number read from the same version text the dialog shows.
    WebUpdate1->Start(address, TUpdateCheck::VersionNumber(TMainForm::VersionText()));
    // Shows whatever state Start left, before any Finished signal arrives.
    ShowCheckState();
}

QString TAboutBox::StateText(int state)
{
    // The default branch covers usFailed and any other value.
    switch (state) {
    case TUpdateCheck::usNotSetUp: return tr("Es ist keine Prüfung auf Updates eingerichtet.");
    case TUpdateCheck::usChecking: return tr("Prüfe, ob eine neuere Version verfügbar ist ...");
    case TUpdateCheck::usNewer: return tr("Eine neuere Version ist verfügbar");
    case TUpdateCheck::usCurrent: return tr("Die vorhandene Version ist aktuell");
    default: return tr("Die Prüfung auf Updates ist fehlgeschlagen.");
    }
}

void TAboutBox::ShowCheckState()
{
    const TUpdateCheck::TState state = WebUpdate1->State();
    QString text = StateText(state);
    if (state == TUpdateCheck::usNewer) text += QStringLiteral(": ") + tr("Version %1").arg(WebUpdate1->NewVersion());
    Label1->setText(text);
    // Only a failed check has a tooltip, which carries the error; any other state clears it.
    Label1->setToolTip(state == TUpdateCheck::usFailed ? WebUpdate1->Error() : QString());
    btnUpdate->setVisible(state == TUpdateCheck::usNewer);
    if (state == TUpdateCheck::usNewer) btnUpdate->setToolTip(WebUpdate1->DownloadPage().toString());
}

void TAboutBox::btnUpdateClick()
{
    const QUrl page = WebUpdate1->DownloadPage();
    const QString scheme = page.scheme().toLower();
    // Addresses with any other scheme are ignored without a message.
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) Dialogs.OpenUrl(page);
}

}  // namespace velmora
