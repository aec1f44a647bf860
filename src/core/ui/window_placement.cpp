#include "core/ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qorvane {

namespace {

// The windows of the rule: real windows and dialogs, not menus, tool tips or the splash.
bool FollowsTheRule(const QWidget* widget) {
    if (!widget->isWindow()) return false;
    switch (widget->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool:
            return true;
        default:
            return false;
    }
}

// A window's frame is known only once the window manager has framed it; until then the main
// window's frame (the same window manager, the same decorations) stands in for it.
QMargins FrameMargins(const QWidget* window, const QWidget* mainWindow) {
    if (QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    if (mainWindow && mainWindow->isVisible())
        if (QWindow* handle = mainWindow->windowHandle()) return handle->frameMargins();
    return {};
}

void Fit(QWidget* window, const QRect& area, const QMargins& frame) {
    if (!window || !area.isValid()) return;
    const QRect room = area.marginsRemoved(frame);
    const QSize size = window->size();
    const QSize fitted = size.boundedTo(room.size()).expandedTo(QSize(1, 1));
    if (fitted != size) {
        // A minimum larger than the screen would keep the window past its edge: the screen wins,
        // and the window's layout makes do with the room there is.
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
        window->resize(fitted);
    }
    // A window nobody placed is placed by the window manager, inside the screen.
    if (!window->testAttribute(Qt::WA_Moved)) return;
    // Pushed back from the right and bottom edges first, so that a window still too large (its
    // layout would not shrink) keeps its title bar and its left side on the screen.
    QRect place(window->geometry().topLeft(), window->size());
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width() + 1)));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height() + 1)));
    if (place != window->geometry()) window->setGeometry(place);
}

}  // namespace

QRect AvailableArea(const QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitIntoArea(QWidget* window, const QRect& area) {
    Fit(window, area, window ? FrameMargins(window, nullptr) : QMargins());
}

QWidget* MessageOwner(QWidget* mainWindow) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow(); active && FollowsTheRule(active))
        return active;
    return mainWindow && mainWindow->isVisible() ? mainWindow : nullptr;
}

WindowPlacement::WindowPlacement(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowPlacement::~WindowPlacement() {
    if (qApp) qApp->removeEventFilter(this);
}

void WindowPlacement::TakeOwnership(QWidget* window) const {
    QWindow* handle = window->windowHandle();
    if (!handle || handle->transientParent()) return;
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : main_.data();
    if (!owner || owner == window || !owner->isVisible()) return;
    if (QWindow* ownerHandle = owner->windowHandle()) handle->setTransientParent(ownerHandle);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes before the window is mapped: what is set here is where and whose it
    // first appears.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!FollowsTheRule(window) || window == main_) return false;
    TakeOwnership(window);
    Fit(window, AvailableArea(main_ ? main_.data() : window), FrameMargins(window, main_));
    return false;
}

}  // namespace qorvane
