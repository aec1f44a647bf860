#pragma once
// A list that drops down over its window (under the panel that opens it) closes as a drop-down
// list does on any desktop: on a press anywhere outside it (on the window's frame and on another
// window too), and when it loses the focus.
//
// The press that closes it does nothing else, up to its release: it neither presses the panel
// under it (which would open the list again) nor picks the row it falls on, nor acts in another
// window.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace qorvane {

class DropDownClosing : public QObject {
  public:
    // `close` hides the drop-down and gives the keys to what takes them after it.
    DropDownClosing(QWidget* dropDown, std::function<void()> close);
    ~DropDownClosing() override;
    Q_DISABLE_COPY_MOVE(DropDownClosing)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Outside(QObject* watched) const;
    void Watch(bool watch);
    void GrabPointer(bool grab);
    // Closes once: closing moves the focus, which the drop-down hears as its focus leaving.
    void Close();
    void FocusLeft(Qt::FocusReason reason);

    QWidget* dropDown_;
    std::function<void()> close_;
    bool watching_ = false;
    // The window that holds the pointer while the drop-down shows.
    QPointer<QWindow> grabbed_;
    bool closing_ = false;
    // A press that closed the drop-down: its moves and its release go nowhere.
    bool swallowing_ = false;
};

}  // namespace qorvane
