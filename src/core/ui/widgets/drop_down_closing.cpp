#include "core/ui/widgets/drop_down_closing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace qorvane {

DropDownClosing::DropDownClosing(QWidget* dropDown, std::function<void()> close)
    : QObject(dropDown), dropDown_(dropDown), close_(std::move(close)) {
    dropDown_->installEventFilter(this);
    Watch(dropDown_->isVisible());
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
    // itself then closes the drop-down, and swallows it in the drop-down's window. The focus that
    // a press took without reaching here (the wheel's) closes it once the event is done.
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
        if (event->type() == QEvent::Show)
            Watch(true);
        else if (event->type() == QEvent::Hide && !swallowing_)
            Watch(false);
        else if (event->type() == QEvent::FocusOut && dropDown_->isVisible())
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
            if (!dropDown_->isVisible() || !Outside(watched)) return false;
            // In its window, the press is swallowed up to its release, so the filter stays on
            // past the hiding.
            swallowing_ = static_cast<QWidget*>(watched)->window() == dropDown_->window();
            Close();
            if (!swallowing_) Watch(dropDown_->isVisible());
            return swallowing_;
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
