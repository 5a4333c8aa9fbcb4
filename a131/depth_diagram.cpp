/*
 * Draws a basin cross-section as a small picture on the left, with a grid of caption and value
 * labels on its right. The constructor reserves the picture's strip as the layout's left margin.
 * AddZone appends one caption/value row to the grid and returns the value label for the caller to
 * fill. paintEvent draws into the reserved strip: colour bands for clear water, buffer and
 * thickening, clipped to a basin outline. The outline and the labels depend on the shape: Funnel,
 * Round, or anything else as a flat bottom.
 */
#include "a131/depth_diagram.h"

#include "shell/help_context.h"
#include "shell/html_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kPictureWidth = 170;
constexpr int kPictureHeight = 130;
const QColor kWater(196, 226, 250);
const QColor kBuffer(222, 214, 168);
const QColor kThick(170, 140, 100);
const QColor kWall(60, 60, 60);

}  // namespace

TDepthDiagram::TDepthDiagram(Shape shape, QWidget* parent) : QWidget(parent), FShape(shape)
{
    auto* row = new QHBoxLayout(this);
    // The left margin is the picture width plus a gap, so no child label covers the area that
    // paintEvent draws into.
    row->setContentsMargins(kPictureWidth + 12, 4, 4, 4);
    FGrid = new QGridLayout;
    FGrid->setHorizontalSpacing(10);
    FGrid->setVerticalSpacing(6);
    row->addLayout(FGrid);
    row->addStretch(1);
    setMinimumHeight(kPictureHeight + 8);
}

// Rows are placed at FRows, which grows by one on each call. The rows therefore appear in call
// order.
QLabel* TDepthDiagram::AddZone(const QString& caption, const QString& valueName, int help)
{
    auto* text = new THtmlLabel(this);
    text->SetHTMLText(caption);
    text->setObjectName(QStringLiteral("lbl") + valueName);
    text->setContentsMargins(0, 3, 0, 1);
    auto* value = new QLabel(this);
    value->setObjectName(valueName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(60);
    QFont f = value->font();
    f.setBold(true);
    value->setFont(f);
    setHelpContext(value, help);
    FGrid->addWidget(text, FRows, 0);
    FGrid->addWidget(value, FRows, 1);
    ++FRows;
    return value;
}

QSize TDepthDiagram::sizeHint() const
{
    const QSize s = QWidget::sizeHint();
    // The hint is never narrower than the picture plus 200 pixels, leaving room for the label
    // grid.
    return {qMax(s.width(), kPictureWidth + 200), qMax(s.height(), kPictureHeight + 8)};
}

void TDepthDiagram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is inset by 6 pixels on each side, giving a 158 × 118 drawing area.
    const QRectF r(6, 6, kPictureWidth - 12, kPictureHeight - 12);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);

    // Zone bands: clear water, transition and buffer, thickening (shares of the depth).
    const double top = r.top() + 10, bottom = r.bottom();
    const double h = bottom - top;
    // Worked number: top = 16, bottom = 124 and h = 108, so the band edges fall at y1 ≈ 59.2 and
    // y2 ≈ 93.8.
    const double y1 = top + 0.40 * h, y2 = top + 0.72 * h;
    QPainterPath basin;
    // In the funnel, the walls stand for the upper 30 % of the depth, then slope to a
    // 28-pixel-wide bottom at the centre.
    if (FShape == Funnel) {
        // Vertical wall hv, then the funnel down to the bottom diameter dS.
        const double wall = top + 0.30 * h;
        basin.moveTo(r.left(), top);
        basin.lineTo(r.left(), wall);
        basin.lineTo(r.center().x() - 14, bottom);
        basin.lineTo(r.center().x() + 14, bottom);
        basin.lineTo(r.right(), wall);
        basin.lineTo(r.right(), top);
        basin.closeSubpath();
    } else {
        // Flat (rectangular) or sloped (round) bottom; the inlet on the left.
        basin.moveTo(r.left(), top);
        basin.lineTo(r.left(), bottom);
        // The round shape raises the right end of the bottom by 15 % of the depth, giving the
        // sloped floor.
        basin.lineTo(r.right(), FShape == Round ? bottom - 0.15 * h : bottom);
        basin.lineTo(r.right(), top);
        basin.closeSubpath();
    }
    // The clip makes the three rectangular bands follow the basin's outline; save/restore keeps
    // the clip off the outline and the labels drawn after it.
    p.save();
    p.setClipPath(basin);
    p.fillRect(QRectF(r.left(), top, r.width(), y1 - top), kWater);
    p.fillRect(QRectF(r.left(), y1, r.width(), y2 - y1), kBuffer);
    p.fillRect(QRectF(r.left(), y2, r.width(), bottom - y2), kThick);
    p.restore();
    p.setPen(QPen(kWall, 1.5));
    p.drawPath(basin);
    p.setPen(QPen(Qt::darkBlue, 1, Qt::DashLine));
    // The dashed line runs along the top edge of the bands, above the fill.
    p.drawLine(QPointF(r.left(), top), QPointF(r.right(), top));

    p.setPen(Qt::black);
    if (FShape == Funnel) {
        // Label positions are fixed fractions of the depth, placed so they sit beside the parts of
        // the funnel they name.
        p.drawText(QPointF(r.left() + 3, top + 0.18 * h), QStringLiteral("hv"));
        p.drawText(QPointF(r.right() - 30, top + 0.62 * h), QStringLiteral("1"));
        p.drawText(QPointF(r.right() - 20, top + 0.80 * h), QStringLiteral("x"));
        p.drawText(QPointF(r.center().x() - 8, bottom - 3), QStringLiteral("dS"));
        p.drawText(QPointF(r.center().x() - 30, top + 0.25 * h), QStringLiteral("he"));
    } else {
        // Inlet depth at the inlet, two thirds of the flow path marked.
        const double x23 = r.left() + r.width() * 2.0 / 3.0;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(QPointF(x23, top), QPointF(x23, bottom));
        p.setPen(Qt::black);
        p.drawText(QPointF(r.left() + 4, top + 0.30 * h), QStringLiteral("he"));
        // The caption sits centred in an 80-pixel box just above the drawing area, over the
        // two-thirds line.
        p.drawText(QRectF(x23 - 40, r.top() - 4, 80, 12), Qt::AlignCenter, tr("2/3 Fließweg"));
    }
}

}  // namespace velmora
