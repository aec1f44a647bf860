#include "core/ui/show_activation.h"

#include <QEvent>
#include <QWidget>

namespace qorvane {

void ShowActivation::Shown() {
    activate_();
    activatedByShow_ = true;
}

void ShowActivation::Changed(QWidget* window, QEvent* e) {
    if (e->type() != QEvent::ActivationChange || !window->isActiveWindow() || !window->isVisible())
        return;
    if (activatedByShow_)
        activatedByShow_ = false;
    else
        activate_();
}

}  // namespace qorvane
