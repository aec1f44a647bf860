/*
 * Paints step numbers and ticks over a row of columns, with a length bar between two markers, and
 * passes the mouse on as signals. The end marker, the bar's length and the bright numbers all
 * follow from one stored end column and the column layout.
 */
#include "core/ui/widgets/step_ruler.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvane {

StepRuler::StepRuler(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is down.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void StepRuler::SetColumns(int first, int pitch, int width, int count) {
    first_ = first;
    pitch_ = pitch;
    width_ = width;
    count_ = count;
    update();
}

void StepRuler::SetEnd(int column) {
    // Checked against the present count: for an end beyond it, call SetColumns first.
    if (column < 0 || column >= count_) return;
    end_ = column;
    update();
}

int StepRuler::EndEdge() const {
    // Adds the column's width, not its pitch: by default column 15 ends at 15 * 14 + 12 = 222.
    return ColumnLeft(end_) + width_;
}

QRect StepRuler::StartMarker() const {
    // Lies left of the first column, so it shows whole only when `first_` is at least MarkerWidth.
    return {first_ - MarkerWidth, 0, MarkerWidth, height()};
}

QRect StepRuler::EndMarker() const {
    return {EndEdge(), 0, MarkerWidth, height()};
}

void StepRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor("#1b2438"));
    // The length bar.
    const int barTop = height() - 6;
    p.fillRect(QRect(first_, barTop, EndEdge() - first_, 4), QColor("#f0a23b"));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    for (int c = 0; c < count_; ++c) {
        const int x = ColumnLeft(c);
        p.setPen(c <= end_ ? QColor("#cfd6ee") : QColor("#5d6884"));
        // Columns 0, 4, 8 get a long line and the numbers 1, 5, 9; the others a short tick.
        if (c % 4 == 0) {
            p.drawLine(x, 0, x, barTop - 1);
            p.drawText(QRect(x + 2, 0, pitch_ * 2, barTop), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(c + 1));
        } else {
            p.drawLine(x, barTop - 4, x, barTop - 1);
        }
    }
    auto marker = [&p](const QRect& r, const QColor& colour) {
        p.setPen(QPen(QColor("#0d1b3e"), 1));
        p.setBrush(colour);
        p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 2, 2);
    };
    marker(StartMarker(), QColor("#39c5ff"));
    marker(EndMarker(), QColor("#ffb020"));
}

void StepRuler::mousePressEvent(QMouseEvent* e) {
    emit MousePressed(e->position().toPoint(), e->button());
}

void StepRuler::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMoved(e->position().toPoint(), e->buttons());
}

void StepRuler::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseReleased(e->position().toPoint(), e->button());
}

}  // namespace qorvane
