/*
 * A QLabel that, when the text drawn for its width differs from its text, paints that shorter text
 * itself and offers the full text as a tool tip. ShownText decides both through numberShownIn.
 */
#include "shell/value_label.h"

#include "shell/grid_delegate.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace velmora {

TValueLabel::TValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QString TValueLabel::ShownText() const
{
    // The width available is the contents width less the margin on both sides.
    return numberShownIn(text(), fontMetrics(), contentsRect().width() - 2 * margin());
}

QSize TValueLabel::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    // For a number, the minimum shrinks to the width of "###" plus margins and frame, so a
    // fixed-width layout can squeeze the label.
    if (TGridDelegate::IsNumberText(text()))
        s.setWidth(std::min(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("###")) + 2 * margin() +
                                            2 * frameWidth()));
    return s;
}

bool TValueLabel::event(QEvent* e)
{
    // Only when no tool tip was set and the drawn text differs; returning true keeps QLabel's own
    // handling out.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && ShownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text().trimmed(), this);
        return true;
    }
    return QLabel::event(e);
}

void TValueLabel::paintEvent(QPaintEvent* e)
{
    const QString shown = ShownText();
    // An unchanged text is painted by QLabel itself.
    if (shown == text()) return QLabel::paintEvent(e);
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace velmora
