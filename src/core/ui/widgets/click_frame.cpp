/*
 * Makes a frame clickable by pairing a left press with its release, showing a border in between.
 */
#include "core/ui/widgets/click_frame.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvane {

ClickFrame::ClickFrame(QWidget* parent) : QFrame(parent) {}

void ClickFrame::SetBorder(bool on) {
    border_ = on;
    update();
}

void ClickFrame::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        down_ = true;
        SetBorder(true);
        emit Pressed();
    }
    QFrame::mousePressEvent(e);
}

void ClickFrame::mouseReleaseEvent(QMouseEvent* e) {
    // A release counts only after a press here; outside the frame it gives Released but no Click.
    if (e->button() == Qt::LeftButton && down_) {
        down_ = false;
        SetBorder(false);
        emit Released();
        if (rect().contains(e->position().toPoint())) emit Click();
    }
    QFrame::mouseReleaseEvent(e);
}

void ClickFrame::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    if (!border_) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The 2 pixel pen straddles its line, so insetting by 1 keeps the whole stroke inside.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace qorvane
