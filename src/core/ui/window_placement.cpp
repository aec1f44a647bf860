#include "core/ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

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

// Set on a window that asked to be kept on the screen as it grows.
constexpr const char* KeptOnScreenAsItGrows = "qorvaneKeptOnScreenAsItGrows";

// Set on a window whose owner this rule chose, so that a window given its owner by its caller
// (a file dialog, held above the window that asked) is told apart and keeps it.
constexpr const char* OwnerChosenHere = "qorvaneOwnerChosenHere";

QWidget* WidgetOf(const QWindow* handle) {
    if (!handle) return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == handle) return widget;
    return nullptr;
}

// `window` is `other` or owns it, directly or through the windows between them.
bool Owns(const QWidget* window, const QWidget* other) {
    if (window == other) return true;
    const QWindow* handle = window->windowHandle();
    if (!handle) return false;
    for (const QWindow* up = other->windowHandle(); up; up = up->transientParent())
        if (up == handle) return true;
    return false;
}

// The window manager learns a window's owner as it maps the window (Qt names it then); a window
// already shown that passes to another owner is named to it here, on X11 where that is needed.
void TellWindowManager(QWindow* handle) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !handle->transientParent()) return;
    const auto owner = static_cast<uint32_t>(handle->transientParent()->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(handle->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(x11->connection());
#else
    (void)handle;
#endif
}

// Gives `window` to `owner`, also while it is shown.
void SetOwner(QWidget* window, QWidget* owner) {
    QWindow* handle = window->windowHandle();
    QWindow* ownerHandle = owner ? owner->windowHandle() : nullptr;
    if (!handle || !ownerHandle || handle == ownerHandle) return;
    window->setProperty(OwnerChosenHere, true);
    if (handle->transientParent() == ownerHandle) return;
    handle->setTransientParent(ownerHandle);
    if (window->isVisible()) TellWindowManager(handle);
}

// A window with no parent whose caller gave it an owner before showing it.
bool OwnerGivenByCaller(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return !window->parentWidget() && handle && handle->transientParent() &&
           !window->property(OwnerChosenHere).toBool();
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
// `placed`: the window stands where the window manager put it, and is moved like a window the
// program placed.
void Fit(QWidget* window, const QRect& area, const QMargins& frame, bool showing,
         bool placed = false) {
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
    if (!placed && !window->testAttribute(Qt::WA_Moved)) return;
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

void KeepOnScreenAsItGrows(QWidget* window) {
    if (window) window->setProperty(KeptOnScreenAsItGrows, true);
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

QWidget* WindowPlacement::InUse(const QWidget* window, bool lastUsedToo) const {
    auto fits = [window](QWidget* candidate) {
        return candidate && FollowsTheRule(candidate) && candidate->isVisible() &&
               !candidate->isMinimized() && !Owns(window, candidate);
    };
    if (QWidget* modal = QApplication::activeModalWidget(); fits(modal)) return modal;
    if (QWidget* active = QApplication::activeWindow(); fits(active)) return active;
    if (lastUsedToo)
        for (const QPointer<QWidget>& used : used_)
            if (fits(used)) return used;
    return nullptr;
}

QWidget* WindowPlacement::OwnerFor(const QWidget* window) const {
    QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && parent != main_ && parent->isVisible() && !Owns(window, parent)) return parent;
    if (QWidget* opener = InUse(window, true)) return opener;
    return main_ && main_ != window && main_->isVisible() ? main_.data() : nullptr;
}

// A window shown again (raised) while it is still shown, from another window than its owner:
// it passes to that window, which would otherwise bury it with its next click.
void WindowPlacement::OwnedAgain(QWidget* window) const {
    if (!window->isVisible() || OwnerGivenByCaller(window)) return;
    QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && parent != main_) return;
    // Only the window in use opens: a window raising itself keeps its owner.
    SetOwner(window, InUse(window, false));
}

// The windows owned by a window that closes pass to its owner, or the first shown one above it,
// else the main window: none stays behind, free to be buried by a click on the main window.
void WindowPlacement::PassOnOwned(const QWidget* closing) const {
    const QWindow* handle = closing->windowHandle();
    if (!handle) return;
    for (QWidget* owned : QApplication::topLevelWidgets()) {
        if (owned == closing || !owned->isVisible() || !FollowsTheRule(owned) ||
            !owned->windowHandle() || owned->windowHandle()->transientParent() != handle)
            continue;
        QWidget* heir = nullptr;
        for (const QWindow* up = handle->transientParent(); up && !heir; up = up->transientParent())
            if (QWidget* above = WidgetOf(up); above && above != owned && above->isVisible())
                heir = above;
        if (!heir && main_ && main_ != owned && main_->isVisible()) heir = main_;
        if (heir) SetOwner(owned, heir);
    }
}

void WindowPlacement::TakeOwnership(QWidget* window) const {
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    if (!OwnerGivenByCaller(window)) SetOwner(window, OwnerFor(window));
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
    if ((type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowActivate &&
         type != QEvent::Hide && type != QEvent::ZOrderChange) ||
        !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!FollowsTheRule(window)) return false;
    if (type == QEvent::WindowActivate) {
        Used(window);
        return false;
    }
    if (window == main_) return false;
    // A window minimised with its owner is hidden by the window manager, not closed.
    if (type == QEvent::Hide) {
        if (!event->spontaneous()) PassOnOwned(window);
        return false;
    }
    if (type == QEvent::ZOrderChange) {
        OwnedAgain(window);
        return false;
    }
    // The show event comes before the window is mapped: what is set here is where and whose it
    // first appears. A window that sets its own size once shown (in its show event, or later)
    // is fitted again at that size, then with the frame its window manager gave it.
    if (type == QEvent::Show)
        TakeOwnership(window);
    else if (!window->isVisible())
        return false;
    // A window that grows once shown (a layout widened by a longer caption) reaches past the
    // screen's edge from wherever it stands, also where the window manager placed it. Until it
    // is on the screen (a size set as it is shown), its place is still the window manager's.
    const bool grown = type == QEvent::Resize &&
                       window->property(KeptOnScreenAsItGrows).toBool() &&
                       window->windowHandle() && window->windowHandle()->isExposed();
    Fit(window, AvailableArea(main_ ? main_.data() : window), FrameMargins(window, main_),
        type == QEvent::Show, grown);
    return false;
}

}  // namespace qorvane
