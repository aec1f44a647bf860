/*
 * Maps velocities to heights and draws the scale, the zone band, two markers and an optional drag
 * line. Painting and MarkerAt share MarkerTop, so a marker is found where it is drawn. The mouse
 * handlers move nothing themselves.
 */
#include "core/ui/widgets/velocity_scale.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qorvane {

VelocityScale::VelocityScale(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

double VelocityScale::VeloStep() const {
    // The scale ends 4 pixels above the widget's foot. At a height of 140 a step is 136 / 128 =
    // 1.0625 pixels.
    return (height() - 4) / 128.0;
}

void VelocityScale::SetMarkers(int top, int bottom) {
    top_ = top;
    bottom_ = bottom;
    update();
}

int VelocityScale::MarkerTop(int marker) const {
    // Rounded down: at a height of 140, velocity 100 gives 27 * 1.0625 = 28.69, so 28. Velocity 1
    // gives 133, and its marker ends at 140, the widget's foot.
    return static_cast<int>(VeloStep() * (127 - (marker == 1 ? top_ : bottom_)));
}

int VelocityScale::MarkerAt(int y) const {
    // The top marker is tried first because it is painted last, over the bottom one.
    for (int marker : {1, 0})
        if (y >= MarkerTop(marker) && y <= MarkerTop(marker) + MarkerHeight) return marker;
    return -1;
}

void VelocityScale::ShowDragLine(int y) {
    // Negative means hidden, so a drag above the widget keeps its line at the top edge.
    dragLine_ = std::max(0, y);
    update();
}

void VelocityScale::HideDragLine() {
    dragLine_ = -1;
    update();
}

void VelocityScale::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF scale(width() * 0.30, 0, width() * 0.40, height() - 4);
    QLinearGradient ramp(scale.topLeft(), scale.bottomLeft());
    ramp.setColorAt(0, QColor("#e8eef8"));
    ramp.setColorAt(1, QColor("#5b6b86"));
    p.setPen(QPen(QColor("#8a96aa"), 1));
    p.setBrush(ramp);
    p.drawRect(scale);
    p.setPen(QPen(QColor("#8a96aa"), 1));
    for (int v = 0; v <= 128; v += 16) {
        const double y = VeloStep() * v;
        p.drawLine(QPointF(2, y), QPointF(scale.left() - 2, y));
    }
    // The band between the markers: the zone that plays.
    const double bandTop = MarkerTop(1);
    // Reaches the bottom marker's lower edge, so the band is still 7 pixels high when both values
    // are equal.
    const double bandBottom = MarkerTop(0) + MarkerHeight;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(47, 98, 224, 140));
    p.drawRect(QRectF(scale.left(), bandTop, scale.width(), bandBottom - bandTop));
    for (int marker : {0, 1}) {
        const QRectF m(1, MarkerTop(marker), width() - 2, MarkerHeight);
        p.setPen(QPen(QColor("#0d1b3e"), 1));
        p.setBrush(marker == 1 ? QColor("#ffb020") : QColor("#39c5ff"));
        p.drawRoundedRect(m, 2, 2);
    }
    if (dragLine_ >= 0) {
        p.setPen(QPen(QColor("#d7263d"), 1, Qt::DashLine));
        p.drawLine(QPointF(0, dragLine_), QPointF(width(), dragLine_));
    }
}

void VelocityScale::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit MousePressed(e->position().toPoint());
}

void VelocityScale::mouseMoveEvent(QMouseEvent* e) {
    setCursor(MarkerAt(e->position().toPoint().y()) >= 0 ? Qt::SizeVerCursor : Qt::ArrowCursor);
    // Sent while hovering and for other buttons too, unlike press and release, so a listener must
    // check `buttons` to know a drag.
    emit MouseMoved(e->position().toPoint(), e->buttons());
}

void VelocityScale::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit MouseReleased(e->position().toPoint());
}

}  // namespace qorvane
