/*
 * Runs the window's operation on showing and on later activations, with a flag that swallows the
 * first activation after a show.
 */
#include "core/ui/show_activation.h"

#include <QEvent>
#include <QWidget>

#include "core/ui/window_activation.h"

namespace qorvane {

void ShowActivation::Shown() {
    activate_();
    activatedByShow_ = true;
}

void ShowActivation::Changed(QWidget* window, QEvent* e) {
    if (ActivationOf(window, e) != Activation::Activated || !window->isVisible()) return;
    if (activatedByShow_)
        activatedByShow_ = false;
    else
        activate_();
}

}  // namespace qorvane
