/*
 * Paints a framed bar that fills from the bottom, its gradient fixed to the full height so that a
 * colour marks an absolute level.
 */
#include "core/ui/widgets/level_indicator.h"

#include <QPainter>

namespace qorvane {

void VIndicator::SetValue(int v) {
    v = qBound(0, v, max_);
    if (v == value_) return;
    value_ = v;
    update();
}

void VIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Shadow));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(r);
    // Multiplying before the integer division keeps the proportion: 77 pixels at 64 of 127 give
    // 38.
    int h = (r.height() - 2) * value_ / max_;
    QLinearGradient g(0, r.bottom(), 0, r.top());
    g.setColorAt(0, QColor(0x3c, 0xb3, 0x71));
    g.setColorAt(0.75, QColor(0xe6, 0xc2, 0x29));
    g.setColorAt(1, QColor(0xd9, 0x48, 0x3b));
    p.fillRect(QRect(r.left() + 1, r.bottom() - h, r.width() - 1, h), g);
}

}  // namespace qorvane
