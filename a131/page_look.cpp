#include "a131/page_look.h"

#include "shell/html_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

TGroupPanel::TGroupPanel(const QString& caption, QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QPalette framePal = palette();
    framePal.setColor(QPalette::WindowText, kGroupHeaderColor);
    setPalette(framePal);

    Header = new QLabel(caption, this);
    Header->setAutoFillBackground(true);
    QPalette hp = Header->palette();
    hp.setColor(QPalette::Window, kGroupHeaderColor);
    hp.setColor(QPalette::WindowText, Qt::white);
    Header->setPalette(hp);
    QFont f = Header->font();
    f.setBold(true);
    Header->setFont(f);
    Header->setContentsMargins(2, 1, 2, 1);

    Body = new QWidget(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(Header);
    layout->addWidget(Body, 1);
}

QScrollArea* CreateMessagePanel(QWidget* parent, const QString& boxName, const QString& labelName,
                                const QString& initialText, THtmlLabel** label)
{
    auto* box = new QScrollArea(parent);
    box->setObjectName(boxName);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::StyledPanel);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, kResultBackground);
    box->setPalette(pal);
    box->setAutoFillBackground(true);

    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* l = new THtmlLabel(inner);
    l->setObjectName(labelName);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->SetHTMLText(initialText);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->addWidget(l);
    layout->addStretch(1);
    box->setWidget(inner);
    box->viewport()->setAutoFillBackground(true);
    box->viewport()->setPalette(pal);
    if (label) *label = l;
    return box;
}

}  // namespace velmora
