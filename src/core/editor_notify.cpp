/*
 * Carries what the editors' engines want shown to the observers registered in state.editorEvents.
 * Most functions build a ControlChange with Make, fill in the fields their kind uses and pass it
 * to Deliver; two others call a different observer method directly. Both routes end in
 * ForEachObserver, which calls the observers one after another before the notify function returns.
 * Nothing is queued or kept, so an observer that registers late does not get earlier changes.
 */
#include "core/editor_notify.h"

#include <vector>

#include "core/core_state.h"

namespace qorvane {

namespace {

template <typename F>
void ForEachObserver(CoreState& state, F&& f) {
    // A window may add or remove itself while it is told something; tell the ones present now.
    std::vector<EditorObserver*> observers = state.editorEvents.observers;
    // One added during the round first hears the next notification; one removed during it is still
    // told this one.
    for (EditorObserver* o : observers)
        if (o) f(*o);
}

// The observers share one record by const reference, and it ends with this call, so they must copy
// what they want to keep.
void Deliver(CoreState& state, ControlChange change) {
    ForEachObserver(state, [&](EditorObserver& o) { o.ControlChanged(change); });
}

// Leaves text empty and value and pictureSet at 0, so a caller sets just the fields its kind
// carries.
ControlChange Make(EditorView view, std::string_view control, int index, ControlChange::Kind kind,
                   int slot) {
    ControlChange c;
    c.view = view;
    c.slot = slot;
    c.control = std::string(control);
    c.index = index;
    c.kind = kind;
    return c;
}

}  // namespace

// Ignores null and an observer already listed, so registering twice does not deliver twice.
// Delivery follows the order of registration.
void AddEditorObserver(CoreState& state, EditorObserver* observer) {
    if (!observer) return;
    for (EditorObserver* o : state.editorEvents.observers)
        if (o == observer) return;
    state.editorEvents.observers.push_back(observer);
}

// Does nothing for an unlisted observer, and does not delete the object: the channel holds plain
// pointers and owns none.
void RemoveEditorObserver(CoreState& state, EditorObserver* observer) {
    std::erase(state.editorEvents.observers, observer);
}

void NotifyCaption(CoreState& state, EditorView view, std::string_view control, int index,
                   const std::string& text, int slot) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Caption, slot);
    c.text = text;
    Deliver(state, std::move(c));
}

void NotifyValue(CoreState& state, EditorView view, std::string_view control, int index, int value,
                 int slot) {
    // Outside a refresh the move is dropped, not postponed, so the flag must be set before the
    // call.
    if (!state.RefreshInProgress) return;
    ControlChange c = Make(view, control, index, ControlChange::Kind::Value, slot);
    c.value = value;
    Deliver(state, std::move(c));
}

void NotifyPicture(CoreState& state, EditorView view, std::string_view control, int index,
                   int pictureSet, int shown, int slot) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Picture, slot);
    // The set and the state travel separately and the window combines them: set 115 with shown 1
    // means picture 116.
    c.pictureSet = pictureSet;
    c.value = shown;
    Deliver(state, std::move(c));
}

void NotifyEnabled(CoreState& state, EditorView view, std::string_view control, int index,
                   bool on) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Enabled, -1);
    c.value = on ? 1 : 0;
    Deliver(state, std::move(c));
}

void NotifyVisible(CoreState& state, EditorView view, std::string_view control, int index,
                   bool on) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Visible, -1);
    c.value = on ? 1 : 0;
    Deliver(state, std::move(c));
}

void NotifyToolTip(CoreState& state, EditorView view, std::string_view control, int index,
                   const std::string& text) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::ToolTip, -1);
    c.text = text;
    Deliver(state, std::move(c));
}

void NotifyCell(CoreState& state, EditorView view, std::string_view grid, int row, int column,
                const std::string& text) {
    // A cell reuses the general fields: row 3, column 2 travels as index 3, value 2.
    ControlChange c = Make(view, grid, row, ControlChange::Kind::Cell, -1);
    c.value = column;
    c.text = text;
    Deliver(state, std::move(c));
}

void NotifyCall(CoreState& state, EditorView view, std::string_view operation, int index,
                int value) {
    // The operation's name travels in the control field.
    ControlChange c = Make(view, operation, index, ControlChange::Kind::Call, -1);
    c.value = value;
    Deliver(state, std::move(c));
}

void NotifyHighlight(CoreState& state, EditorView view, std::string_view control, int index,
                     bool on) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Highlight, -1);
    c.value = on ? 1 : 0;
    Deliver(state, std::move(c));
}

void NotifyTag(CoreState& state, EditorView view, std::string_view control, int index,
               const std::string& text, int slot) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Tag, slot);
    c.text = text;
    Deliver(state, std::move(c));
}

// Unlike NotifyValue, this does not look at RefreshInProgress.
void NotifyUpdateCon(CoreState& state, int controlIndex, int value, const std::string& caption) {
    ForEachObserver(state, [&](EditorObserver& o) { o.UpdateCon(controlIndex, value, caption); });
}

void NotifyView(CoreState& state, EditorView view, ViewOperation op, int slot) {
    ForEachObserver(state, [&](EditorObserver& o) { o.ViewOperationRequested(view, op, slot); });
}

void NotifyChange(CoreState& state, const ControlChange& change) {
    // Deliver does not check the flag itself, so the rule of NotifyValue is repeated for records
    // built elsewhere.
    if (change.kind == ControlChange::Kind::Value && !state.RefreshInProgress) return;
    Deliver(state, change);
}

std::string NumberCaption(int value) {
    // The blank stands where a minus sign would, so 5 and -5 both take two characters; 0 counts as
    // not negative and gives " 0".
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string PlainNumber(int value) {
    return std::to_string(value);
}

}  // namespace qorvane
