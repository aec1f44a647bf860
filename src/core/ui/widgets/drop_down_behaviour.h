#pragma once
// A list that drops down over its window, under the panel that opens it, keeps the keys and
// clicks of a desktop's drop-down list, the same in every window:
// - It opens on the entry in use, highlighted and in view; where none is, none is highlighted.
// - Esc closes it alone: the window stays open, nothing is chosen. Return and Enter choose the
//   highlighted entry as a click on it does, and close it; on the entry in use they only close
//   it, and where nothing is highlighted too.
// - Closed while it holds the keys, it gives them back to where they were before it opened, or to
//   its panel, as a desktop's drop-down does to its box, never to the next control of the window.
// - A press anywhere outside it closes it: in its window, on the window's frame and on another
//   window (its window holds the pointer while it shows), and so does the list losing the focus.
//   A press the pointer grab brings in goes at most where the window system would have taken it:
//   into the window that lies on top there, and only into its inside, never through a title bar
//   or a window on top to what lies under it.
// - A list that closes on a click (the click chooses, and is done) takes the press that closes it
//   as a "never mind": the press does nothing else up to its release. It neither presses the
//   panel under it (which would open the list again) nor picks the row it falls on, nor acts in
//   another window.
// - A list that stays open on a click (a click shows or sounds its entry, and the musician's
//   next press is meant for the window) closes on a double click, and leaves the press that
//   closes it to act where it falls, but on its own panel, which would open it again.
// - The rest of a double click whose first click closed the list goes nowhere: nothing under the
//   list acts on it or takes the keys from it.
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QListWidget;
class QMouseEvent;
class QWidget;
class QWindow;

namespace qorvane {

// The keys that a list takes as it drops down, and gives back as it closes, move by no act of the
// musician's, and the rules that follow the musician by the focus (the mode a mode window tells
// the instrument, the control the wheel moves) must not take them for one. Qt's own pop-ups leave
// the application's focus where it is: the control they take the keys from hears of them only by
// Qt::PopupFocusReason. A list that drops down takes the keys for real, so it moves them through
// the two below, and those rules read the move under way here.
enum class DropDownKeys { None, Taken, GivenBack };
// Gives the keys to `list`, which has just dropped down.
void GiveKeysToDropDown(QWidget* list);
// Gives the keys back to `control` from a list that closes.
void GiveKeysBackFromDropDown(QWidget* control);
// Taken or GivenBack through the focus events and the application's focus change of one of the
// two above; None through any other move of the keys.
DropDownKeys DropDownKeysMoving();

class DropDownBehaviour : public QObject {
  public:
    struct Acts {
        // Hides the list.
        std::function<void()> close;
        // Chooses entry `row` as a click on it does: what the window shows and sends.
        std::function<void(int row)> choose;
        // The row of the entry in use (the bank, kit, pattern or controller the window shows
        // now), or -1 for none.
        std::function<int()> inUse;
        // The panel that opened the list: the keys go back to it, and a press on it closes a list
        // that stays open alone (the panel would open it again).
        std::function<QWidget*()> panel;
        // A click on an entry leaves the list open.
        bool staysOpen = false;
    };

    DropDownBehaviour(QListWidget* list, Acts acts);
    ~DropDownBehaviour() override;
    Q_DISABLE_COPY_MOVE(DropDownBehaviour)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Outside(QObject* watched) const;
    bool OnPanel(const QWidget* widget) const;
    int InUse() const;
    // The list shows: on the entry in use.
    void Opened();
    void GiveKeysBack();
    void Watch();
    void GrabPointer(bool grab);
    // Closes once: closing moves the focus, which the list hears as its focus leaving.
    void Close();
    void FocusLeft(Qt::FocusReason reason);
    bool ListKey(QEvent* event);
    // A press the window system would not have given the list's window: beyond its edges, or,
    // while it holds the pointer, where it does not lie on top.
    bool FromElsewhere(const QMouseEvent& press) const;
    bool Press(QObject* watched, QMouseEvent* press);
    void PassOn(const QMouseEvent& press);

    QListWidget* list_;
    Acts acts_;
    bool watching_ = false;
    // The window that holds the pointer while the list shows.
    QPointer<QWindow> grabbed_;
    // The control that had the keys as the list opened.
    QPointer<QWidget> keysBefore_;
    bool closing_ = false;
    // A press whose moves and release go nowhere: one that closed the list, or the rest of a
    // double click on it.
    bool swallowing_ = false;
    // A button is down, and its press came here.
    bool pressed_ = false;
    // The last press fell on the list: the second half of its double click is the list's too.
    bool ownsDoubleClick_ = false;
};

}  // namespace qorvane
