#include "core/ui/click_label.h"

#include <QMouseEvent>

namespace qorvane {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        down_ = true;
        emit Pressed();
    }
    // The label's own click: the box it stands in does not take it as a click of its own.
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && down_) {
        down_ = false;
        emit Released();
        if (rect().contains(e->position().toPoint())) emit Click();
    }
    e->accept();
}

}  // namespace qorvane
