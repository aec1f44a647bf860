/*
 * Makes a label act as a button, reporting left clicks on release and right presses at once.
 */
#include "core/ui/widgets/click_label.h"

#include <QMouseEvent>
#include <QStyle>

namespace qorvane {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::ShowPressed(bool pressed) {
    if (!pressedBorder_) return;
    setProperty("pressed", pressed);
    // Changing a property does not restyle a widget by itself; unpolish and polish make the style
    // evaluate "pressed" again.
    style()->unpolish(this);
    style()->polish(this);
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        down_ = true;
        ShowPressed(true);
        emit Pressed();
    }
    if (e->button() == Qt::RightButton) emit RightPress(e->globalPosition().toPoint());
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !down_) return;
    down_ = false;
    ShowPressed(false);
    emit Released();
    // Released leaves the label's pressed state first; Click follows only if the pointer is still
    // inside.
    if (rect().contains(e->position().toPoint())) emit Click(e->globalPosition().toPoint());
    e->accept();
}

// A double-click emits Pressed, Released, Click, Pressed, DoubleClick, Released, Click.
void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click is a press as well, so its release still clicks.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit DoubleClick(e->globalPosition().toPoint());
}

}  // namespace qorvane
