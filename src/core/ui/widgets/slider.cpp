/*
 * Passes QSlider's signals on under its own names, adding the value at release, and turns a wished
 * number of ticks into Qt's tick interval.
 */
#include "core/ui/widgets/slider.h"

namespace qorvane {

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    setPageStep(1);
    setSingleStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, this, &Slider::Change);
    connect(this, &QSlider::sliderMoved, this, &Slider::Scroll);
    connect(this, &QSlider::sliderPressed, this, &Slider::Press);
    connect(this, &QSlider::sliderReleased, this, [this] { emit Release(value()); });
}

void Slider::SetTickCount(int count) {
    tickCount_ = count;
    int span = maximum() - minimum();
    if (count < 2 || span <= 0) {
        setTickPosition(QSlider::NoTicks);
        return;
    }
    // Uses the range as it stands at the call: 5 ticks over 0..127 give 127 / 4 = 31. More ticks
    // than steps give 1.
    setTickInterval(qMax(1, span / (count - 1)));
    setTickPosition(orientation() == Qt::Vertical ? QSlider::TicksLeft : QSlider::TicksBelow);
}

}  // namespace qorvane
