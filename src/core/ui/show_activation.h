#pragma once
// Windows that redraw (and may ask the instrument for an edit mode) each time they become the
// active window. Showing a window activates it as well: the showing and the activation that
// follows it are one opening, so the window's operation runs once, not twice.
#include <functional>

class QEvent;
class QWidget;

namespace qorvane {

class ShowActivation {
  public:
    explicit ShowActivation(std::function<void()> activate) : activate_(std::move(activate)) {}
    // From the window's showEvent, after the base class's.
    void Shown();
    // From the window's changeEvent, after the base class's.
    void Changed(QWidget* window, QEvent* e);

  private:
    std::function<void()> activate_;
    bool activatedByShow_ = false;
};

}  // namespace qorvane
