#include "core/ui/key_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/shell/keyboard_player.h"
#include "core/ui/key_codes.h"

namespace qorvane {

KeyRouter::KeyRouter(KeyboardPlayer& player, QObject* parent) : QObject(parent), player_(player) {
    qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter() {
    if (qApp) qApp->removeEventFilter(this);
}

void KeyRouter::MenuShort(int windowId, int key) {
    if (windowId == 0) return;
    // Several windows share an id (the effects windows, one per slot): the key belongs to the
    // one it was pressed in, the active window.
    if (auto* active = dynamic_cast<ShortcutWindow*>(QApplication::activeWindow());
        active != nullptr && active->RouterId() == windowId) {
        active->MENUSHORT(key);
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<ShortcutWindow*>(widget);
        if (window != nullptr && window->RouterId() == windowId) {
            window->MENUSHORT(key);
            return;
        }
    }
}

bool KeyRouter::KeyDown(const QWidget* focus, const ShortcutWindow& window, int key,
                        int modifiers) {
    if (key == 0) return false;
    if (modifiers != 0) {
        player_.RouteShortcutKey(window.RouterIdFor(focus), key, modifiers);
        return false;
    }
    player_.KeyboardPlayerKeyDown(key);
    return key == 0;
}

void KeyRouter::KeyUp(int key) {
    if (key != 0) player_.KeyboardPlayerKeyUp(key);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // A key that no control used travels up to its window; only there is it the window's key.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow()) return false;
    auto* window = dynamic_cast<ShortcutWindow*>(widget);
    if (window == nullptr) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = VirtualKeyCode(*keyEvent);
    // A release still ends its note, so that turning the preview off leaves none hanging.
    if (event->type() == QEvent::KeyPress && !window->KeyPreview()) return false;
    if (event->type() == QEvent::KeyRelease) {
        // A held key repeats as release-press pairs; only the real release ends the note.
        if (!keyEvent->isAutoRepeat()) KeyUp(key);
        return false;
    }
    return KeyDown(QApplication::focusWidget(), *window, key, ModifierState(keyEvent->modifiers()));
}

}  // namespace qorvane
