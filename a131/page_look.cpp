/*
 * Builds the shared look of the design dialog's pages: a white boxed group panel under a coloured
 * bold header, and a grey scroll panel of wrapped HTML text that can size itself to that text. A
 * panel set up by GrowWithText watches its page's resizes and its inner widget's layout requests
 * through an event filter. FitLater queues at most one Fit on the event loop, and Fit sets the
 * panel's fixed height. CreateMessagePanel assembles such a panel with its label and hands the
 * label back.
 */
#include "a131/page_look.h"

#include "shell/html_label.h"

#include <QEvent>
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
    // A second palette step: WindowText takes the header colour, which the box frame's line uses.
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
    // Stretch 1 gives any extra height to the body; the header keeps its own height.
    layout->addWidget(Body, 1);
}

TMessagePanel::TMessagePanel(QWidget* parent) : QScrollArea(parent)
{
    // Messages come and go; the place of the panel stays.
    QSizePolicy sp = sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    setSizePolicy(sp);
}

void TMessagePanel::GrowWithText(QWidget* page, QWidget* rest, int minHeight, double share)
{
    // The filter leaves an earlier page, so a new call moves the panel to the new page.
    if (FPage) FPage->removeEventFilter(this);
    FPage = page;
    FRest = rest;
    FMinHeight = minHeight;
    FShare = share;
    if (page) page->installEventFilter(this);
    if (widget()) widget()->installEventFilter(this);
    Fit();
}

int TMessagePanel::TextHeight() const
{
    QWidget* inner = widget();
    // Without an inner widget only the frame's height is left.
    if (!inner) return 2 * frameWidth();
    // The width without a scroll bar: the text that fits there needs none.
    const int w = qMax(1, width() - 2 * frameWidth());
    const int h = inner->hasHeightForWidth() ? inner->heightForWidth(w) : inner->sizeHint().height();
    return h + 2 * frameWidth();
}

void TMessagePanel::Fit()
{
    FFitQueued = false;
    // Until GrowWithText has set a page and a positive minimum, the layout's height stands.
    if (!FPage || FMinHeight <= 0) return;
    int h = FMinHeight;
    if (!isHidden()) {
        // What the page can spare: a share of its height, and no more than
        // the room the body above does not need.
        int room = static_cast<int>(FPage->height() * FShare);
        // The room is the panel's height plus what rest holds beyond its size hint. Example: page
        // 600 at share 0.3 gives 180; a panel of 60 and rest of 400 with hint 350 give 110; a text
        // of 150 then gets 110 and scrolls. qMax keeps the upper bound at least minHeight.
        if (FRest) room = qMin(room, height() + FRest->height() - FRest->sizeHint().height());
        h = qBound(FMinHeight, TextHeight(), qMax(FMinHeight, room));
    }
    // Only a real change sets the height, so a Fit that changes nothing starts no new layout
    // round.
    if (h != height() || minimumHeight() != h || maximumHeight() != h) setFixedHeight(h);
}

void TMessagePanel::FitLater()
{
    if (FFitQueued || !FPage) return;
    FFitQueued = true;
    QMetaObject::invokeMethod(this, [this] { Fit(); }, Qt::QueuedConnection);
}

bool TMessagePanel::eventFilter(QObject* watched, QEvent* event)
{
    // A page resize or a layout request of the text, as when the message changes, queues one fit.
    if ((watched == FPage && event->type() == QEvent::Resize) ||
        (watched == widget() && event->type() == QEvent::LayoutRequest))
        FitLater();
    return QScrollArea::eventFilter(watched, event);
}

void TMessagePanel::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // Fits at once for the first paint, then again after the layout has given the panel its width,
    // on which TextHeight depends.
    Fit();
    FitLater();
}

void TMessagePanel::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    FitLater();
}

TMessagePanel* CreateMessagePanel(QWidget* parent, const QString& boxName, const QString& labelName,
                                  const QString& initialText, THtmlLabel** label)
{
    auto* box = new TMessagePanel(parent);
    box->setObjectName(boxName);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::StyledPanel);
    // No horizontal scroll bar, and together with setWidgetResizable the label wraps to the
    // viewport's width.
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
    // The stretch keeps the label at the top when the panel is higher than its text.
    layout->addStretch(1);
    box->setWidget(inner);
    box->viewport()->setAutoFillBackground(true);
    // The viewport gets the same grey, since it paints its own background.
    box->viewport()->setPalette(pal);
    // label may be null when the caller does not need the label.
    if (label) *label = l;
    return box;
}

}  // namespace velmora
