/*
 * Paints a row of vertical bars and passes the mouse on as signals, changing no bar by itself. The
 * setters store layout and state and ask for a repaint, and paintEvent builds the picture from
 * them, back to front. A bar is stored as top and height only; its x comes from the column layout,
 * so SetColumns moves the bars without their being set again.
 */
#include "core/ui/widgets/step_bars.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace qorvane {

StepBars::StepBars(int count, QWidget* parent) : QWidget(parent), bars_(static_cast<size_t>(count)) {
    active_ = count;
    // Qt clears nothing before paintEvent now, so paintEvent has to cover the whole widget; its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void StepBars::SetColumns(int first, int pitch, int width) {
    first_ = first;
    pitch_ = pitch;
    width_ = width;
    update();
}

void StepBars::SetTitle(const QString& title) {
    title_ = title;
    update();
}

void StepBars::SetMiddleLine(bool on) {
    middle_ = on;
    update();
}

void StepBars::SetBar(int index, int top, int height) {
    if (index < 0 || index >= Count()) return;
    bars_[static_cast<size_t>(index)] = {top, height};
    // The full column height is repainted, so that a taller old bar goes too. With the default
    // columns, index 3 repaints x 42 to 53.
    update(QRect(ColumnLeft(index), 0, width_, this->height()));
}

QRect StepBars::Bar(int index) const {
    if (index < 0 || index >= Count()) return {};
    const Shape& s = bars_[static_cast<size_t>(index)];
    return {ColumnLeft(index), s.top, width_, s.height};
}

void StepBars::SetActiveCount(int count) {
    if (count == active_) return;
    active_ = count;
    update();
}

void StepBars::SetMarked(int index) {
    if (index == marked_) return;
    marked_ = index;
    update();
}

void StepBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor("#0f1626"));
    // Every fourth column a little lighter: the beats of a sixteenth-note pattern.
    for (int i = 0; i < Count(); ++i) {
        if (i % 4 == 0)
            p.fillRect(QRect(ColumnLeft(i) - 1, 0, pitch_ * 4, height()), QColor("#141d31"));
    }
    if (!title_.isEmpty()) {
        QFont f = font();
        // Half the panel's height, kept within 12 to 40 pixels: 60 high gives 30, 20 gives 12, 100
        // gives 40.
        f.setPixelSize(std::max(12, std::min(height() / 2, 40)));
        f.setBold(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 22));
        p.drawText(rect(), Qt::AlignCenter, title_);
    }
    if (middle_) {
        p.setPen(QPen(QColor("#3c4a66"), 1, Qt::DashLine));
        p.drawLine(0, height() / 2, width(), height() / 2);
    }
    for (int i = 0; i < Count(); ++i) {
        const QRect bar = Bar(i).intersected(rect());
        // Comes before the skip below, so a marked column is lit even when its bar is empty.
        if (i == marked_)
            p.fillRect(QRect(ColumnLeft(i) - 1, 0, width_ + 2, height()), QColor("#26324d"));
        if (bar.height() <= 0) continue;
        const bool active = i < active_;
        QLinearGradient g(bar.topLeft(), bar.topRight());
        g.setColorAt(0, active ? QColor("#5fd3ff") : QColor("#3b5566"));
        g.setColorAt(1, active ? QColor("#1f8fc4") : QColor("#2a3d4a"));
        p.fillRect(bar, g);
    }
    p.setPen(QColor("#44506a"));
    // The outline's right and bottom edges fall one pixel beyond the rectangle given, hence the
    // -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void StepBars::mousePressEvent(QMouseEvent* e) {
    emit MousePressed(e->position().toPoint(), e->button());
}

void StepBars::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMoved(e->position().toPoint(), e->buttons());
}

void StepBars::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseReleased(e->position().toPoint(), e->button());
}

}  // namespace qorvane
