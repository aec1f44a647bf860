#include "core/ui/window_activation.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <xcb/xcb.h>

#include <optional>

namespace qorvane {

namespace {

// What the X server has told a window of the program about its keys, and what Qt made of it.
struct Keys {
    // A grab holds the window's keys; the window has them back once it ends.
    bool held = false;
    // The window has the keys, or would have them but for a grab.
    bool focused = false;
    // A grab gave the keys back. Where Qt took the hold for the window's leaving, the
    // activation it makes of their return is no new one.
    bool givenBack = false;
    // Qt took the window as left during a hold, and its rules were told nothing.
    bool leftInHold = false;
};

class ActivationAccount : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit ActivationAccount(QObject* parent) : QObject(parent) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
        // A focus-out event has the layout of a focus-in one.
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        FocusMoved(focus->event, kind == XCB_FOCUS_IN, focus->mode, focus->detail);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        if (event->type() == QEvent::ActivationChange)
            deliveries_.insert(window, {event, Judge(window)});
        else if (event->type() == QEvent::Show && window->internalWinId())
            // Shown again, the window starts afresh: what the server told of it before is past.
            keys_.remove(window->internalWinId());
        return false;
    }

    // What the change `event` under way was judged, where the account saw it come.
    std::optional<Activation> Of(const QWidget* window, const QEvent* event) const {
        const auto delivery = deliveries_.constFind(window);
        if (delivery == deliveries_.constEnd() || delivery->event != event) return std::nullopt;
        return delivery->is;
    }

  private:
    struct Delivery {
        const QEvent* event;
        Activation is;
    };

    // The server's account of the window's keys. Focus that only passes through the window under
    // the pointer, or to the screen's root, says nothing of them.
    void FocusMoved(xcb_window_t id, bool in, int mode, int detail) {
        if (detail == XCB_NOTIFY_DETAIL_POINTER || detail == XCB_NOTIFY_DETAIL_POINTER_ROOT ||
            detail == XCB_NOTIFY_DETAIL_NONE)
            return;
        if (!in && mode == XCB_NOTIFY_MODE_GRAB) {
            // A pop-up of our own takes the keys while the window stays in use.
            if (QApplication::activePopupWidget()) return;
            Keys& keys = keys_[id];
            keys.held = true;
            keys.givenBack = false;
            return;
        }
        auto found = keys_.find(id);
        if (found == keys_.end()) {
            if (!in) return;
            found = keys_.insert(id, {});
        }
        Keys& keys = *found;
        if (in && mode == XCB_NOTIFY_MODE_UNGRAB) {
            keys.givenBack = keys.held;
            keys.held = false;
            keys.focused = true;
            return;
        }
        keys.held = false;
        keys.focused = in;
        if (in) {
            // Come to for real: the activation that follows is the musician's.
            keys.givenBack = false;
            return;
        }
        // Left for real while Qt had taken it as left during a hold (a window manager may move
        // the focus on before it lets the keyboard go): the leaving is now the musician's, told
        // once Qt is done with the events under way.
        if (keys.leftInHold && !keys.givenBack) {
            keys.leftInHold = false;
            QMetaObject::invokeMethod(
                this,
                [id] {
                    QWidget* window = QWidget::find(id);
                    if (window == nullptr || window->isActiveWindow()) return;
                    QEvent left(QEvent::ActivationChange);
                    QCoreApplication::sendEvent(window, &left);
                },
                Qt::QueuedConnection);
        }
    }

    // An activation change of `window` as it reaches the window.
    Activation Judge(const QWidget* window) {
        Keys* keys = nullptr;
        if (window->internalWinId()) {
            auto found = keys_.find(window->internalWinId());
            if (found != keys_.end()) keys = &*found;
        }
        if (window->isActiveWindow()) {
            const bool returned = keys && keys->leftInHold && keys->givenBack;
            if (keys) keys->leftInHold = keys->givenBack = false;
            return returned ? Activation::None : Activation::Activated;
        }
        // Left during a hold, or as it ends: Qt takes a hold for a leaving only after a while,
        // and its leaving may still be on its way as the keys come back. A window that is being
        // hidden leaves for real, also during its own menu's grab.
        const bool inHold = keys && !window->isHidden() &&
                            (keys->held || (keys->givenBack && keys->focused));
        if (keys) keys->leftInHold = inHold;
        return inHold ? Activation::None : Activation::Deactivated;
    }

    QHash<xcb_window_t, Keys> keys_;
    // The activation change each window is receiving (or received last), with what it is.
    QHash<const QWidget*, Delivery> deliveries_;
};

QPointer<ActivationAccount> account;

// Every application of the program keeps the account from its start, so that no window's hold
// goes unseen: the program's and each window test's.
void KeepAccount() {
    account = new ActivationAccount(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(account);
    QCoreApplication::instance()->installNativeEventFilter(account);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(KeepAccount)

Activation ActivationOf(const QWidget* window, const QEvent* event) {
    if (event->type() != QEvent::ActivationChange) return Activation::None;
    if (account)
        if (const std::optional<Activation> judged = account->Of(window, event)) return *judged;
    return window->isActiveWindow() ? Activation::Activated : Activation::Deactivated;
}

}  // namespace qorvane
