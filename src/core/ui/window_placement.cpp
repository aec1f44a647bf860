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

// `showing`: the window is about to be mapped. A position given by move() is taken as the
// frame's, which Qt turns into the client's only once the frame is known, after this fit: a
// window placed that way at the lowest place that fits would end a title bar's height past the
// bottom. Set here as the client's place, the fit counts the frame from the start.
void Fit(QWidget* window, const QRect& area, const QMargins& frame, bool showing) {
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
    if (showing || place != window->geometry()) window->setGeometry(place);
}

}  // namespace

QRect AvailableArea(const QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitIntoArea(QWidget* window, const QRect& area) {
    Fit(window, area, window ? FrameMargins(window, nullptr) : QMargins(), false);
}

QWidget* WindowPlacement::MessageOwner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow(); active && FollowsTheRule(active))
        return active;
    for (const QPointer<QWidget>& window : used_)
        if (window && window->isVisible() && !window->isMinimized()) return window;
    return main_ && main_->isVisible() ? main_.data() : nullptr;
}

void WindowPlacement::Used(QWidget* window) {
    std::erase_if(used_, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    used_.insert(used_.begin(), window);
    // A few are enough to step back past the dialogs of one command.
    if (used_.size() > 8) used_.pop_back();
}

WindowPlacement::WindowPlacement(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowPlacement::~WindowPlacement() {
    if (qApp) qApp->removeEventFilter(this);
}

void WindowPlacement::TakeOwnership(QWidget* window) const {
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    if (!handle->transientParent()) {
        QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : main_.data();
        if (owner && owner != window && owner->isVisible())
            if (QWindow* ownerHandle = owner->windowHandle()) handle->setTransientParent(ownerHandle);
    }
    // On X11 Qt names the owner to the window manager (WM_TRANSIENT_FOR) only for windows of a
    // transient type and removes it from a plain window as it maps, which lets a click on the
    // main window or a message box bury the window. A plain window is therefore shown as a
    // dialog that keeps a plain window's title bar buttons. Only the native window changes: the
    // widget keeps its own flags, and a later change of them is mended at the next show.
    const Qt::WindowFlags flags = handle->flags();
    if ((flags & Qt::WindowType_Mask) != Qt::Window) return;
    Qt::WindowFlags hints = flags & ~Qt::WindowType_Mask;
    if (!(hints & Qt::CustomizeWindowHint))
        hints |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    handle->setFlags(Qt::Dialog | hints);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowActivate) ||
        !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!FollowsTheRule(window)) return false;
    if (type == QEvent::WindowActivate) {
        Used(window);
        return false;
    }
    if (window == main_) return false;
    // The show event comes before the window is mapped: what is set here is where and whose it
    // first appears. A window that sets its own size once shown (in its show event, or later)
    // is fitted again at that size, then with the frame its window manager gave it.
    if (type == QEvent::Show)
        TakeOwnership(window);
    else if (!window->isVisible())
        return false;
    Fit(window, AvailableArea(main_ ? main_.data() : window), FrameMargins(window, main_),
        type == QEvent::Show);
    return false;
}

}  // namespace qorvane
