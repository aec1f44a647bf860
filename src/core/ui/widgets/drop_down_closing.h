#pragma once
// A list that drops down over its window (under the panel that opens it) closes as a drop-down
// list does on any desktop: on a press anywhere outside it, and when it loses the focus (to
// another window, or as the window manager takes it for a press on the window's frame).
//
// The press that closes it in its own window does nothing else, up to its release: it neither
// presses the panel under it (which would open the list again) nor picks the row it falls on. A
// press on another window closes the list and goes on to do there what it does.
#include <QObject>
#include <functional>

class QWidget;

namespace qorvane {

class DropDownClosing : public QObject {
  public:
    // `close` hides the drop-down and gives the keys to what takes them after it.
    DropDownClosing(QWidget* dropDown, std::function<void()> close);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Outside(QObject* watched) const;
    void Watch(bool watch);
    // Closes once: closing moves the focus, which the drop-down hears as its focus leaving.
    void Close();
    void FocusLeft(Qt::FocusReason reason);

    QWidget* dropDown_;
    std::function<void()> close_;
    bool watching_ = false;
    bool closing_ = false;
    // A press that closed the drop-down: its moves and its release go nowhere.
    bool swallowing_ = false;
};

}  // namespace qorvane
