/*
 * Shows the picture of a state and turns the left button into signals. A click changes only the
 * pressed border here; the picture changes through the setters, which both end in ShowPicture.
 */
#include "core/ui/widgets/switch_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/ui/pictures.h"

namespace qorvane {

// `pictures` is kept by reference and read at each change of state or set, so it must outlive the
// switch.
SwitchImage::SwitchImage(const Pictures& pictures, int pictureSet, QWidget* parent)
    : QLabel(parent), pictures_(pictures), pictureSet_(pictureSet) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    ShowPicture();
}

void SwitchImage::SetState(int state) {
    state_ = state;
    ShowPicture();
}

void SwitchImage::SetPictureSet(int pictureSet) {
    pictureSet_ = pictureSet;
    ShowPicture();
}

void SwitchImage::ShowPicture() {
    const QPixmap picture =
        pictureSet_ == ThreeStatePictureSet
            ? pictures_.ThreeState(state_)
            : (state_ == 0 || state_ == 1 ? pictures_.TwoState(pictureSet_, state_) : QPixmap());
    // A null picture empties the label but leaves the minimum size as it was, so the switch keeps
    // its room.
    setPixmap(picture);
    // Room for the pressed border around the picture, so pressing moves nothing; never more
    // than a fixed size allows (a solo switch keeps its grid row's height).
    if (!picture.isNull())
        setMinimumSize((picture.deviceIndependentSize().toSize() + QSize(4, 4))
                           .boundedTo(maximumSize()));
}

void SwitchImage::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
        emit MouseDown();
    }
    // Accepted for the other buttons too, so their presses don't go on to the parent.
    e->accept();
}

void SwitchImage::mouseReleaseEvent(QMouseEvent* e) {
    // A release counts only after a left press here. The flag is cleared before the signals, so
    // their handlers find Pressed() false.
    if (e->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        update();
        emit MouseUp();
        if (rect().contains(e->position().toPoint())) emit Click();
    }
    e->accept();
}

void SwitchImage::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!pressed_) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qorvane
