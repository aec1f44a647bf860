#pragma once
// Every window of the system passes its keys on in one convention: a key pressed without a
// modifier goes to the keyboard note player, with a modifier to the shortcut router with the
// window's id, and a key released to the player again. The router does this for all windows at
// once: it watches the keys that reach a window (those no control of the window used, so text
// boxes keep their typing) of every window that is a ShortcutWindow.
#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

namespace qorvane {

class KeyboardPlayer;

// The window a key pressed in `widget` belongs to: the nearest window around it, or the mode
// window held inside the main window that holds it.
QWidget* KeyWindow(QWidget* widget);
// The menu bars and menus whose entries' shortcuts the window answers.
QList<QWidget*> WindowMenus(QWidget* window);
// The enabled or disabled entry of the window's menus that shows this key as its shortcut; for
// a mode window held inside the main window (and for the main window around it) the mode
// window's entry, else the main window's.
QAction* MenuEntryForKey(QWidget* window, const QKeyEvent& key);
// Runs the entry as choosing it would, once its menus are made ready; nothing when disabled.
void RunMenuEntry(QAction& entry);

class ShortcutWindow {
  public:
    virtual ~ShortcutWindow() = default;
    // The window's id in the shortcut router's table (0: a window without shortcuts).
    virtual int RouterId() const = 0;
    // The id passed for a key pressed while `focus` has the focus; the window's own by default.
    virtual int RouterIdFor(const QWidget* focus) const {
        (void)focus;
        return RouterId();
    }
    // The window's Ctrl-key shortcuts, given the key code.
    virtual void MENUSHORT(int key) { (void)key; }
    // False while the window lets its controls have the keys: no notes, no shortcuts.
    virtual bool KeyPreview() const { return true; }
};

class KeyRouter : public QObject {
    Q_OBJECT
  public:
    // Watches the keys of every window of the application from now on.
    KeyRouter(KeyboardPlayer& player, QObject* parent = nullptr);
    ~KeyRouter() override;

    // Hands the key to the MENUSHORT of the window with this id: the active window when it has
    // the id, else the first shown or hidden window with it; id 0 and ids without a window do
    // nothing.
    static void MenuShort(int windowId, int key);

    // The key handling of one window, as the router runs it for a key that reached the window.
    // Returns true when the key was used up (a note was played).
    bool KeyDown(const QWidget* focus, const ShortcutWindow& window, int key, int modifiers);
    void KeyUp(int key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KeyboardPlayer& player_;
};

}  // namespace qorvane
