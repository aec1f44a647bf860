/*
 * Turns a framed label into a button: a left press sinks the frame, and a release of any mouse
 * button raises it again.
 */
#include "core/ui/widgets/panel_3d.h"

#include <QMouseEvent>

namespace qorvane {

Panel3D::Panel3D(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setMargin(2);
}

void Panel3D::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) setFrameShadow(QFrame::Sunken);
    QLabel::mousePressEvent(e);
}

void Panel3D::mouseReleaseEvent(QMouseEvent* e) {
    setFrameShadow(QFrame::Raised);
    // A left button let go outside the panel gives no Click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
    QLabel::mouseReleaseEvent(e);
}

}  // namespace qorvane
