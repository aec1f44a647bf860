/*
 * Turns drags, wheel steps and keys into one clamped integer and paints it as an arc with a
 * pointer. User input passes through SetFromUser, which relies on SetValue for clamping,
 * repainting and Change, then adds Scroll. Code that sets the value directly therefore causes
 * Change alone.
 */
#include "core/ui/widgets/knob.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

namespace qorvane {

Knob::Knob(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeVerCursor);
}

void Knob::SetMin(int v) {
    min_ = v;
    // A new minimum above the maximum pulls the maximum along, because qBound needs its limits in
    // order. Setting the value again then clamps it into the new range, which emits Change if it
    // moves.
    if (max_ < min_) max_ = min_;
    SetValue(value_);
    update();
}

void Knob::SetMax(int v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    SetValue(value_);
    update();
}

void Knob::SetValue(int v) {
    v = qBound(min_, v, max_);
    // An unchanged value emits nothing, so a listener that writes the same value back does not
    // start a loop.
    if (v == value_) return;
    value_ = v;
    update();
    emit Change(value_);
}

void Knob::SetFromUser(int v) {
    int before = value_;
    SetValue(v);
    if (value_ != before) emit Scroll(value_);
}

void Knob::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int side = qMin(width(), height()) - 4;
    QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QPalette& pal = palette();

    // Track from 225 degrees (minimum) clockwise 270 degrees to -45 (maximum).
    double frac = max_ > min_ ? double(value_ - min_) / (max_ - min_) : 0.0;
    QPen track(pal.color(QPalette::Mid), qMax(2.0, side / 10.0), Qt::SolidLine, Qt::FlatCap);
    p.setPen(track);
    // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise.
    p.drawArc(r.adjusted(2, 2, -2, -2), 225 * 16, -270 * 16);
    QPen arc(pal.color(QPalette::Highlight), qMax(2.0, side / 10.0), Qt::SolidLine, Qt::FlatCap);
    p.setPen(arc);
    p.drawArc(r.adjusted(2, 2, -2, -2), 225 * 16, int(-270 * 16 * frac));

    QRectF body = r.adjusted(side * 0.18, side * 0.18, -side * 0.18, -side * 0.18);
    p.setPen(QPen(pal.color(QPalette::Shadow), 1));
    p.setBrush(pal.color(hasFocus() ? QPalette::Light : QPalette::Button));
    p.drawEllipse(body);
    double angle = qDegreesToRadians(225.0 - 270.0 * frac);
    QPointF c = body.center();
    double len = body.width() / 2 - 2;
    p.setPen(QPen(pal.color(QPalette::ButtonText), 2, Qt::SolidLine, Qt::RoundCap));
    // Screen y grows downwards, hence the negated sine. Halfway through the range the angle is 225
    // - 135 = 90 degrees and the pointer stands upright.
    p.drawLine(c + QPointF(std::cos(angle), -std::sin(angle)) * len * 0.3,
               c + QPointF(std::cos(angle), -std::sin(angle)) * len);
}

void Knob::mousePressEvent(QMouseEvent* e) {
    dragStartY_ = int(e->position().y());
    dragStartValue_ = value_;
}

void Knob::mouseMoveEvent(QMouseEvent* e) {
    // 150 pixels of travel cover the whole range, whatever its size.
    double perPixel = qMax(1, max_ - min_) / 150.0;
    // The value is reckoned from the press, not from the previous move, so rounding does not add
    // up. With the range 0 to 127, 30 pixels upwards give 30 * 127 / 150 = 25.4, a rise of 25.
    SetFromUser(dragStartValue_ + qRound((dragStartY_ - e->position().y()) * perPixel));
}

void Knob::wheelEvent(QWheelEvent* e) {
    SetFromUser(value_ + (e->angleDelta().y() > 0 ? 1 : -1));
}

void Knob::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Up: case Qt::Key_Right: SetFromUser(value_ + 1); break;
        case Qt::Key_Down: case Qt::Key_Left: SetFromUser(value_ - 1); break;
        case Qt::Key_PageUp: SetFromUser(value_ + qMax(1, (max_ - min_) / 10)); break;
        case Qt::Key_PageDown: SetFromUser(value_ - qMax(1, (max_ - min_) / 10)); break;
        default: QWidget::keyPressEvent(e);
    }
}

}  // namespace qorvane
