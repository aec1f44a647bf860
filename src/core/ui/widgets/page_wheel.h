#pragma once
// The wheel over a page that scrolls (an editor's scroll area, the Program editor's page) scrolls
// the page. A slider, knob, spin box or list inside it takes the wheel only once it has the
// keyboard focus (a click or Tab gave it), so that scrolling past a control never moves it and
// nothing is sent on the way. The rule is one filter on the application, which the first page
// installs; a page that is no scroll area names the scroll bar that scrolls it.
class QScrollBar;
class QWidget;

namespace qorvane {

void ScrollPageByWheel(QWidget* page, QScrollBar* bar = nullptr);

}  // namespace qorvane
