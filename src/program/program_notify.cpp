/*
 * Turns calls from the editor's engine into events for the registered observers. Most functions
 * build a ControlChange with Make, fill in the fields that their kind uses and pass it to Deliver,
 * which hands it to each observer in order of registration. NotifyUpdateCon and NotifyView skip
 * the ControlChange and call their own observer methods. Value changes go out only while
 * RefreshInProgress is set; the other kinds are delivered at any time.
 */
#include "program/program_notify.h"

#include <vector>

#include "core/app_state.h"

namespace qorvane {

namespace {

template <typename F>
void ForEachObserver(AppState& state, F&& f) {
    // A window may add or remove itself while it is told something; tell the ones present now.
    std::vector<ProgramEditorObserver*> observers = state.program.observers;
    // Runs over the copy, so changes to the list cannot invalidate the loop; an observer added
    // during the round first hears the next one.
    for (ProgramEditorObserver* o : observers)
        if (o) f(*o);
}

void Deliver(AppState& state, ControlChange change) {
    ForEachObserver(state, [&](ProgramEditorObserver& o) { o.ControlChanged(change); });
}

// Fills the fields common to all kinds; text, value and pictureSet keep their defaults until the
// caller sets them. The control name is copied into a string, so the change does not depend on the
// caller's buffer.
ControlChange Make(ProgramView view, std::string_view control, int index, ControlChange::Kind kind,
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

// Null and already registered observers are ignored, so none is told the same change twice. The
// list holds plain pointers and does not own them.
void AddProgramObserver(ProgramEditing& program, ProgramEditorObserver* observer) {
    if (!observer) return;
    for (ProgramEditorObserver* o : program.observers)
        if (o == observer) return;
    program.observers.push_back(observer);
}

// Removing an observer that is not registered does nothing.
void RemoveProgramObserver(ProgramEditing& program, ProgramEditorObserver* observer) {
    std::erase(program.observers, observer);
}

void NotifyCaption(AppState& state, ProgramView view, std::string_view control, int index,
                   const std::string& text, int slot) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Caption, slot);
    c.text = text;
    Deliver(state, std::move(c));
}

void NotifyValue(AppState& state, ProgramView view, std::string_view control, int index, int value,
                 int slot) {
    // Outside a refresh the change is dropped without being queued, so it is not made up for
    // later.
    if (!state.RefreshInProgress) return;
    ControlChange c = Make(view, control, index, ControlChange::Kind::Value, slot);
    c.value = value;
    Deliver(state, std::move(c));
}

void NotifyPicture(AppState& state, ProgramView view, std::string_view control, int index,
                   int pictureSet, int shown, int slot) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Picture, slot);
    // The set names the pictures and value picks one: PicturesWindowSwitch with 1 means picture
    // 120.
    c.pictureSet = pictureSet;
    c.value = shown;
    Deliver(state, std::move(c));
}

void NotifyEnabled(AppState& state, ProgramView view, std::string_view control, int index,
                   bool on) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Enabled, -1);
    // Enabled, Visible and Highlight carry their flag as 1 or 0 in value, so an observer has to
    // look at kind before reading it.
    c.value = on ? 1 : 0;
    Deliver(state, std::move(c));
}

void NotifyVisible(AppState& state, ProgramView view, std::string_view control, int index,
                   bool on) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Visible, -1);
    c.value = on ? 1 : 0;
    Deliver(state, std::move(c));
}

void NotifyHighlight(AppState& state, ProgramView view, std::string_view control, int index,
                     bool on) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Highlight, -1);
    c.value = on ? 1 : 0;
    Deliver(state, std::move(c));
}

void NotifyTag(AppState& state, ProgramView view, std::string_view control, int index,
               const std::string& text, int slot) {
    ControlChange c = Make(view, control, index, ControlChange::Kind::Tag, slot);
    c.text = text;
    Deliver(state, std::move(c));
}

void NotifyUpdateCon(AppState& state, int controlIndex, int value, const std::string& caption) {
    ForEachObserver(state,
                    [&](ProgramEditorObserver& o) { o.UpdateCon(controlIndex, value, caption); });
}

void NotifyView(AppState& state, ProgramView view, ViewOperation op, int slot) {
    ForEachObserver(state,
                    [&](ProgramEditorObserver& o) { o.ViewOperationRequested(view, op, slot); });
}

void NotifyChange(AppState& state, const ControlChange& change) {
    // Applies the same condition as NotifyValue, so a change built by the caller cannot get round
    // it.
    if (change.kind == ControlChange::Kind::Value && !state.RefreshInProgress) return;
    Deliver(state, change);
}

std::string NumberCaption(int value) {
    // Zero counts as not negative and gets the blank too: " 0".
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string PlainNumber(int value) {
    return std::to_string(value);
}

}  // namespace qorvane
