/*
 * Paints a key zone as a bar between two handles and passes left presses, left releases and all
 * mouse moves on as signals. It never changes the zone itself: the edges and the two key numbers
 * come in through the setters, and both painting and hit testing derive handle positions from
 * them.
 */
#include "core/ui/widgets/key_zone_strip.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvane {

KeyZoneStrip::KeyZoneStrip(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and a listener could not react
    // to the pointer merely passing over a handle.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KeyZoneStrip::SetKeyEdges(std::vector<double> leftEdges) {
    edges_ = std::move(leftEdges);
    update();
}

void KeyZoneStrip::SetZone(int bottom, int top) {
    bottom_ = bottom;
    top_ = top;
    update();
}

double KeyZoneStrip::HandleLeft(int end) const {
    const int key = end == 1 ? top_ : bottom_;
    return key >= 0 && key < static_cast<int>(edges_.size()) ? edges_[static_cast<size_t>(key)]
                                                             : 0.0;
}

int KeyZoneStrip::HandleAt(double x) const {
    for (int end : {0, 1})
        if (x >= HandleLeft(end) && x <= HandleLeft(end) + HandleWidth) return end;
    return -1;
}

void KeyZoneStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor("#10162f"));
    p.setPen(QPen(QColor("#2c3766"), 1));
    p.drawLine(0, height() - 1, width(), height() - 1);
    const double left = HandleLeft(0);
    const double right = HandleLeft(1) + HandleWidth;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (right > left) {
        p.setBrush(QColor(47, 158, 224, 170));
        // The bar runs between the middles of the handles: with left edges at 20 and 100 it spans
        // 22.5 to 102.5, and the handles painted afterwards cover its ends.
        p.drawRect(QRectF(left + HandleWidth / 2.0, 3, right - left - HandleWidth, height() - 6));
    }
    for (int end : {0, 1}) {
        p.setBrush(end == 1 ? QColor("#ffb020") : QColor("#39c5ff"));
        p.drawRoundedRect(QRectF(HandleLeft(end), 1, HandleWidth, height() - 2), 1.5, 1.5);
    }
}

void KeyZoneStrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit MousePressed(e->position().toPoint());
}

void KeyZoneStrip::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMoved(e->position().toPoint(), e->buttons());
}

void KeyZoneStrip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit MouseReleased(e->position().toPoint());
}

}  // namespace qorvane
