#include "core/ui/widgets/drop_down_behaviour.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace qorvane {

namespace {

DropDownKeys keysMoving = DropDownKeys::None;

void MoveKeys(QWidget* to, DropDownKeys move) {
    const DropDownKeys before = std::exchange(keysMoving, move);
    to->setFocus(Qt::PopupFocusReason);
    keysMoving = before;
}

}  // namespace

void GiveKeysToDropDown(QWidget* list) {
    MoveKeys(list, DropDownKeys::Taken);
}

void GiveKeysBackFromDropDown(QWidget* control) {
    MoveKeys(control, DropDownKeys::GivenBack);
}

DropDownKeys DropDownKeysMoving() {
    return keysMoving;
}

DropDownBehaviour::DropDownBehaviour(QListWidget* list, Acts acts)
    : QObject(list), list_(list), acts_(std::move(acts)) {
    list_->installEventFilter(this);
    if (acts_.staysOpen) connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Close(); });
    Watch();
}

DropDownBehaviour::~DropDownBehaviour() {
    GrabPointer(false);
}

// The application's presses are watched while the list shows, up to the release of a press
// whose rest goes nowhere, and after a press on it up to the next press, which may be the second
// half of a double click.
void DropDownBehaviour::Watch() {
    const bool watch = list_->isVisible() || swallowing_ || ownsDoubleClick_;
    if (watch == watching_) return;
    watching_ = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// While the list shows in the active window, its window takes every press of the pointer, as a
// desktop's drop-down does: a press on the window's frame, which the window manager would keep,
// or on another window then reaches it too, as a press outside the window.
void DropDownBehaviour::GrabPointer(bool grab) {
    if (grab) {
        QWidget* window = list_->window();
        QWindow* handle = window->windowHandle();
        if (!grabbed_ && handle && window->isActiveWindow() && handle->setMouseGrabEnabled(true))
            grabbed_ = handle;
        return;
    }
    // A pop-up of Qt's own that opens takes the grab over (and the focus, which closes the
    // list); its grab is left to it.
    if (grabbed_ && !QApplication::activePopupWidget()) grabbed_->setMouseGrabEnabled(false);
    grabbed_ = nullptr;
}

// A press that the window itself receives, before any widget, came from elsewhere (see
// FromElsewhere).
bool DropDownBehaviour::Outside(QObject* watched) const {
    if (!watched->isWidgetType()) return true;
    auto* widget = static_cast<QWidget*>(watched);
    return widget != list_ && !list_->isAncestorOf(widget);
}

bool DropDownBehaviour::OnPanel(const QWidget* widget) const {
    QWidget* panel = acts_.panel ? acts_.panel() : nullptr;
    return panel && (widget == panel || panel->isAncestorOf(widget));
}

int DropDownBehaviour::InUse() const {
    const int row = acts_.inUse ? acts_.inUse() : -1;
    return row >= 0 && row < list_->count() ? row : -1;
}

// The list is filled afresh each time it opens, so nothing in it is current but what is put
// there: the entry in use, highlighted and in view, as a desktop's drop-down opens. Nothing is
// chosen by it.
void DropDownBehaviour::Opened() {
    QWidget* focus = QApplication::focusWidget();
    keysBefore_ =
        focus && focus != list_ && !list_->isAncestorOf(focus) && focus->window() == list_->window()
            ? focus
            : nullptr;
    const int row = InUse();
    const QSignalBlocker quiet(list_);
    if (row < 0) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(row);
    list_->scrollToItem(list_->item(row), QAbstractItemView::PositionAtCenter);
}

// Closed while it held the keys, the list gives them back to the control that had them before it
// opened, or, where that one is gone (a choice may hide it), to its panel, as a desktop's drop-down
// gives them back to its box. Left to Qt, they would go to the next control of the window, whose
// keys (Space on a button, say) would then act where the musician never looked.
void DropDownBehaviour::GiveKeysBack() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != list_ && !list_->isAncestorOf(focus))) return;
    const auto takes = [this](QWidget* control) {
        return control && control->isVisible() && control->isEnabled() &&
               control->window() == list_->window();
    };
    QWidget* panel = acts_.panel ? acts_.panel() : nullptr;
    if (takes(keysBefore_))
        GiveKeysBackFromDropDown(keysBefore_);
    else if (takes(panel))
        GiveKeysBackFromDropDown(panel);
}

void DropDownBehaviour::Close() {
    if (closing_) return;
    closing_ = true;
    acts_.close();
    closing_ = false;
}

void DropDownBehaviour::FocusLeft(Qt::FocusReason reason) {
    // A press gives the focus to what it falls on before anything sees the press: the press
    // itself then closes the list. The focus that the mouse took without a press reaching here
    // (the wheel's) closes it once the event is done.
    if (reason != Qt::MouseFocusReason) {
        Close();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (list_->isVisible() && !list_->hasFocus() &&
                !list_->isAncestorOf(QApplication::focusWidget()))
                Close();
        },
        Qt::QueuedConnection);
}

// Esc closes the list alone; Return and Enter choose the highlighted entry and close it, but the
// entry in use, which is chosen already. Both are claimed as shortcuts too, so that no entry or
// key of the window answers them.
bool DropDownBehaviour::ListKey(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    const bool choose = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!escape && !choose) return false;
    event->accept();
    if (event->type() != QEvent::KeyPress || !list_->isVisible()) return true;
    const QListWidgetItem* item = list_->currentItem();
    const int row = list_->currentRow();
    if (choose && item && item->isSelected() && row != InUse() && acts_.choose) acts_.choose(row);
    if (list_->isVisible()) Close();
    return true;
}

// While its window holds the pointer, every press comes to it: over its frame, another window
// or a title bar lying on it too. The window system would have given it a press only where it
// lies on top, inside its edges (and a press beyond them never).
bool DropDownBehaviour::FromElsewhere(const QMouseEvent& press) const {
    QWidget* window = list_->window();
    if (!window->rect().contains(press.position().toPoint())) return true;
    return grabbed_ && QApplication::topLevelAt(press.globalPosition().toPoint()) != window;
}

// A press from elsewhere, closing a list that stays open, goes on where the window system would
// have taken it without the grab: into the window of the program that lies on top at that point,
// inside its edges, through that window's own delivery, so that its release follows it. On a
// title bar, a frame or another program's window there is nothing of ours to act on.
void DropDownBehaviour::PassOn(const QMouseEvent& press) {
    const QPointF global = press.globalPosition();
    Close();
    QWidget* top = QApplication::topLevelAt(global.toPoint());
    QWindow* handle = top ? top->windowHandle() : nullptr;
    if (handle == nullptr || top == list_->window()) return;
    // The window manager never saw the press: the window is raised and activated here, as the
    // click would have done.
    top->raise();
    top->activateWindow();
    QMouseEvent passed(press.type(), handle->mapFromGlobal(global), global, press.button(),
                       press.buttons(), press.modifiers(), press.pointingDevice());
    passed.setTimestamp(press.timestamp());
    QCoreApplication::sendEvent(handle, &passed);
}

bool DropDownBehaviour::Press(QObject* watched, QMouseEvent* press) {
    // A further button pressed during a swallowed press goes with it, and so does the double
    // click that follows its press; a new press starts afresh.
    if (swallowing_ &&
        (press->buttons() != press->button() || press->type() == QEvent::MouseButtonDblClick))
        return true;
    swallowing_ = false;
    pressed_ = true;
    const bool ownedDoubleClick = std::exchange(ownsDoubleClick_, false);
    if (!list_->isVisible()) {
        // The second half of a double click whose first press the list took: a press that Qt
        // marks as making a double click, or the double click alone.
        swallowing_ = ownedDoubleClick && (press->type() == QEvent::MouseButtonDblClick ||
                                           press->flags() & Qt::MouseEventCreatedDoubleClick);
        Watch();
        return swallowing_;
    }
    if (!Outside(watched)) {
        ownsDoubleClick_ = true;
        return false;
    }
    if (acts_.staysOpen) {
        // A press beyond the window's edges may reach the window's widget rather than the window.
        const bool elsewhere =
            !watched->isWidgetType() || (watched == list_->window() && FromElsewhere(*press));
        if (elsewhere) {
            PassOn(*press);
            return true;
        }
        if (!OnPanel(static_cast<QWidget*>(watched))) {
            Close();
            return false;
        }
    }
    // The press is swallowed up to its release, so the filter stays on past the hiding.
    swallowing_ = true;
    Close();
    return true;
}

bool DropDownBehaviour::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        switch (event->type()) {
            case QEvent::Show:
                if (!event->spontaneous()) Opened();
                Watch();
                GrabPointer(true);
                break;
            case QEvent::Hide:
                GrabPointer(false);
                // Hidden itself, not with its window.
                if (list_->isHidden()) GiveKeysBack();
                // Hidden during a press on it (a double click): the rest of the press goes nowhere.
                if (pressed_ && ownsDoubleClick_) swallowing_ = true;
                Watch();
                break;
            case QEvent::FocusOut:
                if (list_->isVisible()) FocusLeft(static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                return ListKey(event);
            default:
                break;
        }
        return false;
    }
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!watched->isWidgetType()) {
        // Presses reach the window before the widget under them, and before Qt gives that widget
        // the keys. One that the window system would not have given the list's window is taken
        // here, before Qt hands it to the widget under it, which may lie hidden under a title bar
        // or another window; and so is the rest of a double click whose first click closed the
        // list, which would give the keys (and the wheel) to what lay under the list.
        if (!press || watched != list_->window()->windowHandle()) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (list_->isVisible() ? !FromElsewhere(*mouse) : !ownsDoubleClick_ && !swallowing_)
            return false;
        return Press(watched, mouse);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The widget the press reached tells where it fell.
            return Press(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const bool ends = event->type() == QEvent::MouseButtonRelease &&
                              static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
            if (ends) pressed_ = false;
            if (!swallowing_) return false;
            if (ends) {
                swallowing_ = false;
                Watch();
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace qorvane
