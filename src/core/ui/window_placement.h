#pragma once
// The one rule every window of the system is shown by, kept here instead of in each window so
// that a window added later follows it without knowing: a window is owned by the window that
// opened it (the main window when nothing did), so that the window manager keeps it above its
// owner and gives the focus back to it after a message box; a window whose owner closes passes
// to its owner's owner; and it opens wholly inside the screen's available area, frame included,
// keeping its own size where that fits, moved and shrunk where it does not.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <vector>

class QWidget;

namespace qorvane {

// The free area (without panels) of the screen the window is on, or of the primary screen.
QRect AvailableArea(const QWidget* window);

// Moves and, where it must, shrinks the window so that its frame lies inside `area`. A window
// whose place is still the window manager's to choose (never moved) keeps it; only its size is
// fitted.
void FitIntoArea(QWidget* window, const QRect& area);

// Asks that `window`, whose layout may grow once it is shown (a caption that says more widens a
// frame), be kept wholly on the screen as it grows: each time it is resized it is moved back
// inside the screen's available area, also where the window manager placed it, since nothing
// else brings it back once it reaches past the screen's edge.
void KeepOnScreenAsItGrows(QWidget* window);

// Applies the rule to every window the application shows from now on (an event filter on the
// application, as the key router is).
class WindowPlacement : public QObject {
    Q_OBJECT
  public:
    explicit WindowPlacement(QObject* parent = nullptr);
    ~WindowPlacement() override;

    // The owner of windows that nothing else owns.
    void SetMainWindow(QWidget* mainWindow) { main_ = mainWindow; }

    // The owner a window gets as it is shown: a window built as a child of a window other than
    // the main window belongs to that window; any other belongs to its opener, the window in use
    // (as for a message box: most windows are built as children of the main window whoever
    // opens them); else to the main window. Never the window itself or one it owns.
    QWidget* OwnerFor(const QWidget* window) const;

    // The window a message box belongs to: the modal dialog or the window in use, else the
    // window last in use that is still shown (between a file dialog's close and the window
    // manager's activating its owner again, no window is active), else the main window while it
    // is shown, else none (a message before any window is shown).
    QWidget* MessageOwner() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void TakeOwnership(QWidget* window) const;
    void OwnedAgain(QWidget* window) const;
    void PassOnOwned(const QWidget* closing) const;
    void Used(QWidget* window);
    // The window in use, if it may own `window`.
    QWidget* InUse(const QWidget* window, bool lastUsedToo) const;

    QPointer<QWidget> main_;
    // The windows activated last, the latest first.
    std::vector<QPointer<QWidget>> used_;
};

}  // namespace qorvane
