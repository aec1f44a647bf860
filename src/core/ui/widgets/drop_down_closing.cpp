#include "core/ui/widgets/drop_down_closing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace qorvane {

DropDownClosing::DropDownClosing(QWidget* dropDown, std::function<void()> close)
    : QObject(dropDown), dropDown_(dropDown), close_(std::move(close)) {
    dropDown_->installEventFilter(this);
    Watch(dropDown_->isVisible());
}

DropDownClosing::~DropDownClosing() {
    GrabPointer(false);
}

// The application's presses are watched only while the drop-down shows, and up to the release
// of the press that closed it.
void DropDownClosing::Watch(bool watch) {
    if (watch == watching_) return;
    watching_ = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// While the drop-down shows in the active window, its window takes every press of the pointer, as
// a desktop's drop-down does: a press on the window's frame, which the window manager would keep,
// or on another window then reaches it too, as a press outside the window.
void DropDownClosing::GrabPointer(bool grab) {
    if (grab) {
        QWidget* window = dropDown_->window();
        QWindow* handle = window->windowHandle();
        if (!grabbed_ && handle && window->isActiveWindow() && handle->setMouseGrabEnabled(true))
            grabbed_ = handle;
        return;
    }
    // A pop-up of Qt's own that opens takes the grab over (and the focus, which closes the
    // drop-down); its grab is left to it.
    if (grabbed_ && !QApplication::activePopupWidget()) grabbed_->setMouseGrabEnabled(false);
    grabbed_ = nullptr;
}

bool DropDownClosing::Outside(QObject* watched) const {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget != dropDown_ && !dropDown_->isAncestorOf(widget);
}

void DropDownClosing::Close() {
    if (closing_) return;
    closing_ = true;
    close_();
    closing_ = false;
}

void DropDownClosing::FocusLeft(Qt::FocusReason reason) {
    // A press gives the focus to what it falls on before anything sees the press: the press
    // itself then closes the drop-down and is swallowed. The focus that the mouse took without a
    // press reaching here (the wheel's) closes it once the event is done.
    if (reason != Qt::MouseFocusReason) {
        Close();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (dropDown_->isVisible() && !dropDown_->hasFocus() &&
                !dropDown_->isAncestorOf(QApplication::focusWidget()))
                Close();
        },
        Qt::QueuedConnection);
}

bool DropDownClosing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dropDown_) {
        if (event->type() == QEvent::Show) {
            Watch(true);
            GrabPointer(true);
        } else if (event->type() == QEvent::Hide) {
            GrabPointer(false);
            if (!swallowing_) Watch(false);
        } else if (event->type() == QEvent::FocusOut && dropDown_->isVisible())
            FocusLeft(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Presses reach the window first, then the widget under them: the widget tells where.
            if (!watched->isWidgetType()) return false;
            const auto* press = static_cast<QMouseEvent*>(event);
            // A further button pressed during the swallowed press goes with it; a new press
            // starts afresh.
            if (swallowing_ && press->buttons() != press->button()) return true;
            swallowing_ = false;
            if (!dropDown_->isVisible()) {
                // The release of the press that closed it never came.
                Watch(false);
                return false;
            }
            if (!Outside(watched)) return false;
            // The press is swallowed up to its release, so the filter stays on past the hiding.
            swallowing_ = true;
            Close();
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!swallowing_ || !watched->isWidgetType()) return false;
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton &&
                event->type() == QEvent::MouseButtonRelease) {
                swallowing_ = false;
                Watch(dropDown_->isVisible());
            }
            return true;
        default:
            return false;
    }
}

}  // namespace qorvane
