#include "shell/intro_dialog.h"

#include "shell/startup.h"

#include <QButtonGroup>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

QSize TDlgIntro::ScaledSize(int dpi)
{
    return QSize(320 * dpi / 96, 247 * dpi / 96);
}

TDlgIntro::TDlgIntro(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("DlgIntro"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // No caption of its own: a window manager would show the technical
    // application name instead, so the dialog carries the program's title.
    setWindowTitle(ApplicationTitle());

    QFont tahoma = font();
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});

    LblGreetings = new QLabel(tr("Wie wollen Sie beginnen ?"), this);
    LblGreetings->setObjectName(QStringLiteral("LblGreetings"));
    QFont bold = LblGreetings->font();
    bold.setBold(true);
    LblGreetings->setFont(bold);

    rbNew = new QRadioButton(tr("Erstellen einer neuen Berechnung"), this);
    rbNew->setObjectName(QStringLiteral("rbNew"));
    rbOpen = new QRadioButton(tr("Öffnen einer vorhandenen Berechnung"), this);
    rbOpen->setObjectName(QStringLiteral("rbOpen"));
    cbRecent = new QRadioButton(tr("Öffnen einer der &zuletzt bearbeiteten Dateien:"), this);
    cbRecent->setObjectName(QStringLiteral("cbRecent"));
    auto* group = new QButtonGroup(this);
    for (QRadioButton* rb : {rbNew, rbOpen, cbRecent}) {
        rb->setFont(tahoma);
        group->addButton(rb);
    }
    connect(rbNew, &QRadioButton::clicked, this, &TDlgIntro::rbNewClick);
    connect(rbOpen, &QRadioButton::clicked, this, &TDlgIntro::rbOpenClick);
    // The third choice's handler runs when it becomes selected (by a click or
    // by a click in the list), not when another choice deselects it.
    connect(cbRecent, &QRadioButton::toggled, this, [this](bool on) {
        if (on) cbRecentClick();
    });

    lbxRecent = new QListWidget(this);
    lbxRecent->setObjectName(QStringLiteral("lbxRecent"));
    lbxRecent->setFrameShape(QFrame::NoFrame);
    QFont small = tahoma;
    small.setPointSize(7);
    lbxRecent->setFont(small);
    lbxRecent->setFixedHeight(100);
    // A long path loses its middle, so that the file name stays in view;
    // the whole path is in the tooltip.
    lbxRecent->setTextElideMode(Qt::ElideMiddle);
    lbxRecent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(lbxRecent, &QListWidget::itemClicked, this, &TDlgIntro::lbxRecentClick);
    // The keyboard chooses as the mouse does: a line selected with the arrow
    // keys is the choice, Return (or a double click) opens it at once.
    connect(lbxRecent, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = lbxRecent->selectedItems();
        if (!selected.isEmpty()) lbxRecentClick(selected.constFirst());
    });
    connect(lbxRecent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        lbxRecentClick(item);
        accept();
    });
    lbxRecent->installEventFilter(this);

    BtnOK = new QPushButton(tr("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    BtnCancel = new QPushButton(tr("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(LblGreetings);
    layout->addSpacing(4);
    layout->addWidget(rbNew);
    layout->addWidget(rbOpen);
    layout->addWidget(cbRecent);
    auto* indent = new QHBoxLayout;
    indent->addSpacing(18);
    indent->addWidget(lbxRecent);
    layout->addLayout(indent);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    // The size scales with the screen resolution; a wider font than the one
    // the size was made for widens it, so that no text is cut.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    setFixedSize(ScaledSize(dpi).expandedTo(layout->minimumSize()));

    // Nothing to choose from until a list is given.
    lbxRecent->setEnabled(false);
    cbRecent->setEnabled(false);
    DlgChoice = dcNew;
    rbNew->setChecked(true);
    rbNewClick();
}

bool TDlgIntro::eventFilter(QObject* watched, QEvent* e)
{
    // Entering the list marks its first line without choosing it; the first
    // arrow key then chooses that line rather than skipping to the next.
    if (watched == lbxRecent && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && lbxRecent->selectedItems().isEmpty() &&
            lbxRecent->currentItem()) {
            lbxRecent->currentItem()->setSelected(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TDlgIntro::SetRecentFiles(const QStringList* list)
{
    if (!list) return;
    FRecentFiles = list;
    lbxRecent->clear();
    const int lineHeight = QFontMetrics(lbxRecent->font()).height() + 2;
    for (const QString& f : *list) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(f), lbxRecent);
        item->setData(Qt::UserRole, f);
        item->setToolTip(QDir::toNativeSeparators(f));
        // No width of its own: the line is as wide as the list, and a longer
        // text is elided instead of widening the list.
        item->setSizeHint(QSize(1, lineHeight));
    }
    const bool any = !list->isEmpty();
    lbxRecent->setEnabled(any);
    cbRecent->setEnabled(any);
}

void TDlgIntro::rbNewClick()
{
    Filename.clear();
    DlgChoice = dcNew;
}

void TDlgIntro::rbOpenClick()
{
    Filename.clear();
    DlgChoice = dcOpen;
}

void TDlgIntro::cbRecentClick()
{
    lbxRecent->setEnabled(cbRecent->isChecked());
}

void TDlgIntro::lbxRecentClick(QListWidgetItem* item)
{
    if (!item) return;
    cbRecent->setChecked(true);
    Filename = item->data(Qt::UserRole).toString();
    DlgChoice = dcRecent;
}

}  // namespace velmora
