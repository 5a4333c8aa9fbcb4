/*
 * Implements the directories dialog and its folder edit. TFolderEdit adds a trailing browse action
 * to a line edit; Browse opens a folder chooser and passes its result through FinishBrowse to the
 * AfterDialog signal instead of writing it itself. TDlgPath lays out two labelled folder edits and
 * an OK button, sets Changes on any edit of either text, and writes a chosen folder into its edit
 * with native separators. Each show started by the program refills the edits from CalcDataDir and
 * TemplatesDir, resets Changes and centres the dialog.
 */
#include "shell/path_dialog.h"

#include "shell/folders.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

TFolderEdit::TFolderEdit(QWidget* parent) : QLineEdit(parent)
{
    // The action sits inside the edit's right end and is named so that it can be found by name.
    QAction* browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QAction::triggered, this, &TFolderEdit::Browse);
}

void TFolderEdit::Browse()
{
    // The chooser starts at the edit's current text; an empty result means it was cancelled and
    // becomes accepted false.
    const QString folder = QFileDialog::getExistingDirectory(this, FDialogTitle, text());
    FinishBrowse(folder, !folder.isEmpty());
}

void TFolderEdit::FinishBrowse(const QString& folder, bool accepted)
{
    emit AfterDialog(folder, accepted);
}

TDlgPath::TDlgPath(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgPath"));
    setWindowTitle(tr("Verzeichnisse"));

    lbDataPath = new QLabel(tr("Berechnungsdaten"), this);
    lbDataPath->setObjectName(QStringLiteral("lbDataPath"));
    edDataPath = new TFolderEdit(this);
    edDataPath->setObjectName(QStringLiteral("edDataPath"));
    edDataPath->SetDialogTitle(tr("Verzeichnis für Berechnungsdaten"));
    lbDataPath->setBuddy(edDataPath);

    lbTemplPath = new QLabel(tr("Bildschirm-, Druck- und Exportvorlagen"), this);
    lbTemplPath->setObjectName(QStringLiteral("lbTemplPath"));
    edTemplPath = new TFolderEdit(this);
    edTemplPath->setObjectName(QStringLiteral("edTemplPath"));
    edTemplPath->SetDialogTitle(tr("Verzeichnis für Vorlagen"));
    lbTemplPath->setBuddy(edTemplPath);

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Any text change sets Changes, including the one FormShow causes when it fills the edits,
    // which is why FormShow clears the flag afterwards.
    connect(edDataPath, &QLineEdit::textChanged, this, &TDlgPath::edDataPathChange);
    connect(edTemplPath, &QLineEdit::textChanged, this, &TDlgPath::edTemplPathChange);
    connect(edDataPath, &TFolderEdit::AfterDialog, this, &TDlgPath::edDataPathAfterDialog);
    connect(edTemplPath, &TFolderEdit::AfterDialog, this, &TDlgPath::edTemplPathAfterDialog);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbDataPath);
    layout->addWidget(edDataPath);
    layout->addSpacing(6);
    layout->addWidget(lbTemplPath);
    layout->addWidget(edTemplPath);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    // 440 pixels wide and just tall enough for the contents.
    resize(440, sizeHint().height());
}

void TDlgPath::edDataPathChange() { Changes = true; }
void TDlgPath::edTemplPathChange() { Changes = true; }

void TDlgPath::edDataPathAfterDialog(const QString& folder, bool accepted)
{
    // A cancelled browse leaves the edit untouched; an accepted one replaces its text, which
    // through textChanged also sets Changes.
    if (accepted) edDataPath->setText(QDir::toNativeSeparators(folder));
}

void TDlgPath::edTemplPathAfterDialog(const QString& folder, bool accepted)
{
    if (accepted) edTemplPath->setText(QDir::toNativeSeparators(folder));
}

void TDlgPath::FormShow()
{
    edDataPath->setText(CalcDataDir);
    edTemplPath->setText(TemplatesDir);
    Changes = false;
    // Over the centre of the main window (or of the screen without one).
    QRect area;
    // The owner's top-level window is used, not the parent itself, so a dialog parented to a child
    // widget still centres over the whole window.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither an owner nor a screen the area stays invalid and the dialog keeps its position.
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
}

void TDlgPath::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only shows started by the program refill the edits, so restoring never discards what the
    // user typed.
    if (!e->spontaneous()) FormShow();
    QDialog::showEvent(e);
}

}  // namespace velmora
