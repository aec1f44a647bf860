#pragma once
// A window's activation as the musician makes it, read in one place by every rule that acts as a
// window becomes the active window or stops being it (a mode told, a device inquiry, a redraw, a
// beep).
//
// A window manager that moves or resizes a window by its frame holds the keyboard for the move:
// the X server tells the window that a grab took its keys, and, as the move ends, that the grab
// gave them back. Qt takes a hold longer than a moment for the window's leaving and its end for a
// new activation, so one drag of a title bar activated the window twice, and what its activation
// tells the instrument went out twice. The window never lost the keys to anything but its own
// move: neither change is the musician's. So is another program's grab (a screenshot tool's), and
// a hold that ends with the keys going elsewhere (Alt+Tab) leaves the window then, once.
//
// A pop-up of the program's own (a menu) takes the keys with a grab too, with the window still
// in use; Qt leaves the window active through it, and so does this account. Off X11 nothing holds
// the keys, and every change is the musician's.
class QEvent;
class QWidget;

namespace qorvane {

enum class Activation {
    // Not an activation change of the window, or one that a hold of its keys made.
    None,
    // The window became the active window.
    Activated,
    // The window stopped being the active window.
    Deactivated,
};

// What `event`, received by the window `window` (in its changeEvent or event), is to the
// musician.
Activation ActivationOf(const QWidget* window, const QEvent* event);

}  // namespace qorvane
