// TValueLabel: a label for one number of a result panel.
//
// The number shows whole when the label has the room; a layout may give it
// less than the number needs (a long number in a panel of fixed width), and
// then the label draws the overflow mark of the value grids ("###") instead
// of a part of the number, with the whole number in its tool tip.  A text
// that is no number is drawn as a plain label draws it.
#pragma once

#include <QLabel>

namespace velmora {

class TValueLabel : public QLabel {
    Q_OBJECT

public:
    explicit TValueLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The text as drawn at the label's present size.
    QString ShownText() const;

    // Small enough for a layout of fixed width: a number that does not fit
    // is marked, not cut.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace velmora
