#include "core/ui/key_router.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "core/shell/keyboard_player.h"
#include "core/ui/key_codes.h"

namespace qorvane {

namespace {

// The shortcut an entry shows: its own, or the text after the tab of "caption<Tab>shortcut".
QKeySequence ShownShortcut(const QAction& entry) {
    if (!entry.shortcut().isEmpty()) return entry.shortcut();
    const qsizetype tab = entry.text().indexOf(QLatin1Char('\t'));
    if (tab < 0) return {};
    return QKeySequence(entry.text().mid(tab + 1).trimmed(), QKeySequence::PortableText);
}

QAction* EntryShowing(const QList<QAction*>& entries, const QKeySequence& key) {
    for (QAction* entry : entries) {
        if (entry->isSeparator() || !entry->isVisible()) continue;
        if (QMenu* sub = entry->menu()) {
            if (QAction* found = EntryShowing(sub->actions(), key)) return found;
        } else if (ShownShortcut(*entry) == key) {
            return entry;
        }
    }
    return nullptr;
}

// The menus that hold the entry, outermost first.
QList<QMenu*> MenusAbove(const QAction& entry) {
    QList<QMenu*> menus;
    for (const QAction* at = &entry; at != nullptr;) {
        QMenu* holder = nullptr;
        for (QObject* object : at->associatedObjects())
            if ((holder = qobject_cast<QMenu*>(object)) != nullptr) break;
        if (holder == nullptr || menus.contains(holder)) break;
        menus.prepend(holder);
        at = holder->menuAction();
    }
    return menus;
}

// The windows whose menus answer a key pressed in `window`: a mode window held inside the main
// window shares the main window's keys, its own first, both where it is and around it.
QList<QWidget*> WindowsAnswering(QWidget* window) {
    if (window == nullptr || window->windowType() == Qt::Popup) return {};
    if (window->windowType() == Qt::SubWindow) return {window, window->window()};
    QList<QWidget*> windows;
    for (QWidget* held : window->findChildren<QWidget*>())
        if (held->windowType() == Qt::SubWindow && held->isVisible()) windows << held;
    return windows << window;
}

// True when the control uses the key itself: a text box keeps its editing keys, as it does
// against any shortcut.
bool ControlClaims(QWidget* control, const QKeyEvent& key) {
    QKeyEvent query(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                    key.isAutoRepeat(), key.count());
    query.ignore();
    QCoreApplication::sendEvent(control, &query);
    return query.isAccepted();
}

}  // namespace

QWidget* KeyWindow(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w->isWindow() || w->windowType() == Qt::SubWindow) return w;
    return nullptr;
}

QList<QWidget*> WindowMenus(QWidget* window) {
    QList<QWidget*> menus;
    if (window == nullptr) return menus;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (KeyWindow(bar) == window) menus << bar;
    // A window without Ctrl shortcuts of its own (no MENUSHORT) answers the keys that the menus
    // its buttons pop up show; the others run those keys in their MENUSHORT.
    auto* own = dynamic_cast<ShortcutWindow*>(window);
    if (own != nullptr && own->RouterId() != 0) return menus;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QWidget* holder = menu->parentWidget();
        if (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder)) continue;
        if (KeyWindow(holder) == window) menus << menu;
    }
    return menus;
}

QAction* MenuEntryForKey(QWidget* window, const QKeyEvent& key) {
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QWidget* answering : WindowsAnswering(window))
        for (QWidget* menus : WindowMenus(answering))
            if (QAction* entry = EntryShowing(menus->actions(), pressed)) return entry;
    return nullptr;
}

void RunMenuEntry(QAction& entry) {
    // The menus are made ready as for opening (a Paste entry enabled by what the clipboard
    // holds now), so that the key does what choosing the entry would.
    for (QMenu* menu : MenusAbove(entry)) emit menu->aboutToShow();
    if (entry.isEnabled()) entry.trigger();
}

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
    // The mode windows held inside the main window.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* window = widget->windowType() == Qt::SubWindow ? dynamic_cast<ShortcutWindow*>(widget)
                                                             : nullptr;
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
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    QWidget* keyWindow = KeyWindow(widget);
    // A shortcut a menu of the window shows runs that entry (only while it can act), in every
    // window alike and whatever control has the focus, unless that control uses the key itself;
    // the entries of one window never answer a key pressed in another.
    if (event->type() == QEvent::KeyPress) {
        if (QAction* entry = MenuEntryForKey(keyWindow, *keyEvent)) {
            if (widget == keyWindow || !ControlClaims(widget, *keyEvent)) {
                RunMenuEntry(*entry);
                keyEvent->accept();
                return true;
            }
        }
    }
    // Any other key that no control used travels up to its window; only there is it the
    // window's key.
    if (keyWindow != widget) return false;
    auto* window = dynamic_cast<ShortcutWindow*>(widget);
    if (window == nullptr) return false;
    const int key = VirtualKeyCode(*keyEvent);
    bool used = false;
    if (event->type() == QEvent::KeyRelease) {
        // A release still ends its note, so that turning the preview off leaves none hanging.
        // A held key repeats as release-press pairs; only the real release ends the note.
        if (!keyEvent->isAutoRepeat()) KeyUp(key);
    } else if (window->KeyPreview()) {
        used = KeyDown(QApplication::focusWidget(), *window, key,
                       ModifierState(keyEvent->modifiers()));
    }
    // A mode window held inside the main window keeps its keys: the main window around it must
    // not take them a second time.
    if (widget->windowType() == Qt::SubWindow) {
        keyEvent->accept();
        return true;
    }
    return used;
}

}  // namespace qorvane
