#pragma once
// The wheel moves a slider, knob, spin box or drop-down only once the user gave it the focus: a
// click on it, Tab, a shortcut, or a window focusing it in answer to the user (a value list
// opened over a control). The focus a window hands out by itself as it opens does not count,
// nor the focus the wheel itself gives a drop-down on its way past; a window closed and opened
// again starts without, a dialog too (one that only went behind another keeps it). A menu,
// opened by the mouse or from the keyboard, leaves the wheel with the control it took the focus
// from, and so does a list that drops down (`DropDownKeysMoving`), which has the wheel itself
// while it holds the keys. A turn that no control takes travels on to what lies under it.
//
// The wheel over a page that scrolls (an editor's scroll area, the Program editor's page, the
// Mixer's desk) scrolls the page: inside it a list too takes the wheel only with the focus, so
// that scrolling past a control never moves it and nothing is sent on the way. A page that
// scrolls only sideways turns the wheel sideways as well. A page that is no scroll area names
// the scroll bar that scrolls it.
//
// The rule is one filter on the application, installed by the window shell and by the first
// page.
class QScrollBar;
class QWidget;

namespace qorvane {

void FollowWheelRule();
void ScrollPageByWheel(QWidget* page, QScrollBar* bar = nullptr);

}  // namespace qorvane
