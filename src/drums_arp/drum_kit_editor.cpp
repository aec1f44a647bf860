/*
 * Keeps the drum kit windows in step with the stored kits and turns the user's edits into
 * parameter changes for the instrument. An edit is held inside its range and handed to the sender,
 * while an incoming change passes through ApplyDrumParameterChange, which updates the windows and
 * then the store. Pasting a key differs in that it writes the store itself and then sends the
 * values. The current kit and current key in the shared state decide what is shown. Display
 * functions raise a refresh guard, and the edit handlers return early while a refresh runs, so
 * filling a control does not send its value.
 */
#include "drums_arp/drum_kit_editor.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/model/kit_pattern_names.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "core/shell/messages.h"
#include "drums_arp/drum_kit_record.h"

namespace qorvane {

namespace {

using Field = DrumParameterField;

constexpr EditorView Editor = EditorView::DrumKeyEditor;
constexpr EditorView Kits = EditorView::DrumKitsWindow;

bool IsSlider(const Field& f) {
    return f.control == "DrmV" || f.control == "DrmH";
}

// Where a slider stands for a value: its range holds it.
int SliderPosition(const Field& f, int value) {
    return std::clamp(value, f.minimum, f.maximum);
}

// The sample text of a key's half in the grid column of that half (2 high, 3 low).
void NotifyGridText(AppState& state, int key, int column, const std::string& text) {
    // The change is built by hand because a grid cell needs two coordinates: `index` carries the
    // row, which is the key, and `value` carries the column.
    ControlChange c;
    c.view = Kits;
    c.control = "RKGrid";
    c.index = key;
    c.kind = ControlChange::Kind::Caption;
    c.text = text;
    c.value = column;
    NotifyChange(state, c);
}

// The slider stops at its end but the caption tells the true value. With a range of 0 to 99, a
// stored 120 puts the slider at 99 while a plain number caption still reads 120.
void ShowSliderValue(AppState& state, const Field& f, int value) {
    NotifyValue(state, Editor, f.control, f.parameter, SliderPosition(f, value));
    NotifyCaption(state, Editor, "DrmP", f.parameter, DrumValueText(f.parameter, value));
}

// Every edit made in this editor leaves through here, so the instrument is sent only clamped
// values, addressed to the current kit and key.
void SendForCurrentKey(AppState& state, int parameter, int value) {
    SendDrumKitParameterChange(state, state.selection.CurrentDrumKit, state.drums.CurrentDrumKey,
                               parameter, ClampDrumParameterValue(parameter, value));
}

}  // namespace

// An unknown parameter gives an empty text instead of a number.
std::string DrumValueText(int parameter, int value) {
    const Field* f = DrumParameterFieldOf(parameter);
    if (!f) return {};
    switch (f->text) {
        case Field::Text::Pan:
            return FormatPanValue(value);
        case Field::Text::Bus:
            return FormatBusSelect(value);
        default:
            return std::to_string(value);
    }
}

// The payload holds the kit, key and parameter in bytes 1, 2 and 4 and the value in bytes 5 and 6.
// A message naming an unknown kit, key or parameter is dropped before anything is shown or stored.
void ApplyDrumParameterChange(AppState& state, const Bytes& payload) {
    const int kit = GetByte(payload, 1), key = GetByte(payload, 2), parameter = GetByte(payload, 4);
    const int high = GetByte(payload, 5), low = GetByte(payload, 6);
    if (!IsDrumKit(state, kit) || key >= DrumKeyCount || !DrumParameterFieldOf(parameter)) return;
    RefreshGuard guard(state);
    // The windows are updated before the store, so Update_Drm has to take the changed value from
    // `high` and `low`; the record it reads still holds the old one.
    Update_Drm(state, kit, key, parameter, high, low);
    SetDrumKeyParameter(state, kit, key, parameter, high, low);
}

void Update_Drm(AppState& state, int kit, int key, int parameter, int high, int low) {
    const Field* f = DrumParameterFieldOf(parameter);
    // The windows show the current kit only; a change for another kit is stored, not shown.
    if (!f || kit != state.selection.CurrentDrumKit || key < 0 || key >= DrumKeyCount) return;
    // A change for another key moves the selection there, which redraws the whole key from the
    // store before the one changed field is shown.
    if (key != state.drums.CurrentDrumKey) SelectDrumKey(state, key);
    RefreshGuard guard(state);
    const Bytes stored = DrumKeyRecordOf(state, kit, key);
    switch (f->kind) {
        case Field::Kind::Bank:
        case Field::Kind::Number: {
            // The half's bank and number: the changed one from the message, the other stored.
            const int bankParameter = f->kind == Field::Kind::Bank ? parameter : parameter - 1;
            // A number parameter directly follows its bank parameter: 0 and 1 for the high half,
            // 11 and 12 for the low. The number spans two seven-bit halves, so high 2 and low 10
            // mean sample 266.
            const int bank = f->kind == Field::Kind::Bank ? low : DrumKeyValue(stored, bankParameter);
            const int number = f->kind == Field::Kind::Number
                                   ? high * 128 + low
                                   : DrumKeyValue(stored, bankParameter + 1);
            const std::string text = DrumSampleText(state, bank, number, false);
            // The bank has no caption of its own; a change of either part rewrites the text at the
            // number's index.
            NotifyCaption(state, Editor, "DrmP", bankParameter + 1, text);
            NotifyGridText(state, key, bankParameter == 0 ? 2 : 3, text);
            break;
        }
        case Field::Kind::Switch:
            NotifyPicture(state, Editor, "DrmS", parameter, DrumSwitchPictures, low & 1);
            break;
        case Field::Kind::Signed:
            // A nonzero high half marks a negative value: high 127 with low 125 gives 125 - 128 =
            // -3.
            ShowSliderValue(state, *f, high > 0 ? low - 128 : low);
            break;
        case Field::Kind::Byte:
            ShowSliderValue(state, *f, low);
            break;
    }
}

// Fills both grid columns for every key, then the kit name, then the editor for the current key. A
// kit record of the wrong size is replaced in the store only when it is a user kit.
void ShowDrumKit(AppState& state) {
    const int kit = state.selection.CurrentDrumKit;
    if (!IsDrumKit(state, kit)) return;
    RefreshGuard guard(state);
    // A reference, so that assigning the blank record below repairs the store itself.
    Bytes& stored = state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)];
    const bool whole = static_cast<long>(stored.size()) == state.model.DrumKitRecordSize;
    // A GM kit without its factory record stays without one, so that nothing takes the blank
    // for a factory kit; a user kit is made whole.
    if (!whole && IsUserDrumKit(state, kit)) stored = MakeBlankDrumKit();
    // A GM kit of the wrong size is displayed from a temporary blank while its stored record stays
    // as it is.
    const Bytes record = whole || IsUserDrumKit(state, kit) ? stored : MakeBlankDrumKit();
    for (int k = 0; k < DrumKeyCount; ++k) {
        // Key records follow one another from position 17, so key k starts at 17 + DrumKeySize *
        // k. PasteDrumKey writes with the same offset, and the two must stay alike.
        const Bytes key = GetSpan(record, 17 + DrumKeySize * k, DrumKeySize);
        NotifyGridText(state, k, 2, DrumKeyHighText(state, key));
        NotifyGridText(state, k, 3, DrumKeyLowText(state, key));
    }
    NotifyCaption(state, Kits, "Desc", -1, DrumKitName(state, kit));
    const int current = state.drums.CurrentDrumKey;
    // The key is taken from `record` and not from the store, since the record shown may be the
    // temporary blank.
    Show_Drum(state, GetSpan(record, 17 + DrumKeySize * current, DrumKeySize));
    Up_KeyP(state, current);
}

// The values come from the record passed in, but the note name comes from CurrentDrumKey, so
// callers must set the current key first.
void Show_Drum(AppState& state, const Bytes& key) {
    RefreshGuard guard(state);
    NotifyValue(state, Editor, "HSlider1", -1, state.program.DrumAuditionOctave);
    NotifyCaption(state, Editor, "KeyL", -1, FormatNoteName(state.drums.CurrentDrumKey));
    for (const Field& f : DrumParameterFields()) {
        switch (f.kind) {
            case Field::Kind::Switch:
                NotifyPicture(state, Editor, "DrmS", f.parameter, DrumSwitchPictures,
                              DrumKeyValue(key, f.parameter));
                break;
            case Field::Kind::Number:
                NotifyCaption(state, Editor, "DrmP", f.parameter,
                              f.parameter == 1 ? DrumKeyHighText(state, key)
                                               : DrumKeyLowText(state, key));
                break;
            case Field::Kind::Signed:
            case Field::Kind::Byte:
                ShowSliderValue(state, f, DrumKeyValue(key, f.parameter));
                break;
            // Nothing to show: the sample text written for the number field is built from the
            // whole key record and stands for the bank too.
            case Field::Kind::Bank:
                break;
        }
    }
}

// The key selector covers only part of the keys. For a key outside it the selector stays where it
// was, though the key can still be selected and edited.
void Up_KeyP(AppState& state, int key) {
    if (key < DrumKeySelectorLowest || key > DrumKeySelectorHighest) return;
    RefreshGuard guard(state);
    NotifyValue(state, Editor, "KeyP", -1, key);
}

void SelectDrumKey(AppState& state, int key) {
    if (key < 0 || key >= DrumKeyCount) return;
    // Set before anything is shown, because Show_Drum reads it for the note name.
    state.drums.CurrentDrumKey = key;
    // With the guard up, a selection that the grid reports back is ignored by ChooseDrumKey and
    // does not start this function again.
    RefreshGuard guard(state);
    NotifyValue(state, Kits, "RKGrid", -1, key);
    Show_Drum(state, DrumKeyRecordOf(state, state.selection.CurrentDrumKit, key));
    Up_KeyP(state, key);
}

void PasteDrumKey(AppState& state, const Bytes& pasted) {
    // An empty or incomplete clipboard record ends the paste without a message.
    if (static_cast<int>(pasted.size()) != DrumKeySize) return;
    const int kit = state.selection.CurrentDrumKit;
    if (!IsUserDrumKit(state, kit)) {
        ShowMessage(state, "Current Drum Kit is not a User Drum Kit!" + state.NewLine +
                               "Select User Drum Kit first.");
        return;
    }
    const int current = state.drums.CurrentDrumKey;
    // Taken before the store is overwritten, since the last loop compares against it to find the
    // sliders that changed.
    const Bytes before = DrumKeyRecordOf(state, kit, current);
    // What is stored must be what the instrument is sent: a copied key may hold values no
    // control can make (a kit loaded from any file), so each is held inside its range first.
    const Bytes key = ClampDrumKey(pasted);
    // The banks and sample numbers of both halves are sent unconditionally, since the loops
    // further down cover only switches and sliders.
    for (int parameter : {0, 1, 11, 12})
        SendForCurrentKey(state, parameter, DrumKeyValue(key, parameter));
    PutSpan(state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)], 17 + DrumKeySize * current,
            key);
    Show_Drum(state, key);
    // The instrument learns the rest of the key from what the editor's controls change: every
    // switch, then each slider whose value changes. A value the key held outside the slider's
    // range changes too, though the slider stood at its end already: the store now holds the
    // value inside the range, and so must the instrument.
    for (const Field& f : DrumParameterFields())
        if (f.kind == Field::Kind::Switch)
            SendForCurrentKey(state, f.parameter, DrumKeyValue(key, f.parameter));
    for (const Field& f : DrumParameterFields()) {
        if (!IsSlider(f)) continue;
        const int now = DrumKeyValue(key, f.parameter);
        if (now != DrumKeyValue(before, f.parameter)) SendForCurrentKey(state, f.parameter, now);
    }
}

void SendDrumKeyParameter(AppState& state, int parameter, int value) {
    if (state.RefreshInProgress || !DrumParameterFieldOf(parameter)) return;
    SendForCurrentKey(state, parameter, value);
}

// The caller passes the state now shown and the opposite is sent; the picture is not changed here.
void ClickDrumSwitch(AppState& state, int parameter, bool shownOn) {
    const Field* f = DrumParameterFieldOf(parameter);
    if (state.RefreshInProgress || !f || f->kind != Field::Kind::Switch) return;
    SendForCurrentKey(state, parameter, shownOn ? 0 : 1);
}

// Only 1 and 12, the sample numbers of the high and low halves, open the chooser. The target is
// recorded before the window opens, so it is already set when the window runs.
void OpenDrumVoiceChooser(AppState& state, int parameter) {
    if (state.RefreshInProgress || (parameter != 1 && parameter != 12)) return;
    state.drums.DrumVoiceTarget = parameter;
    Hooks::Call(state.hooks.ShowDrumVoiceWindow, state);
}

void ChooseDrumKey(AppState& state, int key) {
    if (state.RefreshInProgress) return;
    SelectDrumKey(state, key);
}

// The shift moves the note by whole octaves: key 60 with a shift of -2 plays note 36. A result
// outside the MIDI range of 0 to 127 is dropped, not folded back.
void AuditionDrumKey(AppState& state, int key) {
    const int note = key + 12 * state.program.DrumAuditionOctave;
    if (note < 0 || note > 127) return;
    // A note-on status carries the channel in its low four bits, so a KeyboardChannel of 9 gives
    // 0x99; the mask keeps larger numbers from altering the message type.
    SendShortMessage(state, 0x90 + (state.settings.KeyboardChannel & 0x0F), note,
                     state.settings.PianoVelocity);
}

void ReleaseDrumKeyNote(AppState& state, int key) {
    if (key < 0 || key > 127) return;
    SendShortMessage(state, 0x80 + (state.settings.KeyboardChannel & 0x0F), key,
                     state.settings.PianoVelocity);
}

void SetAuditionOctaveShift(AppState& state, int shift) {
    // A request beyond the range is held at its end, so 3 becomes 1 and -5 becomes -2.
    state.program.DrumAuditionOctave = std::clamp(shift, -2, 1);
}

// Installs the handlers behind the hooks, so that an incoming drum parameter or a request to show
// the kit reaches this editor without its callers depending on it directly.
void ConnectDrumKitEditor(AppState& state) {
    Hooks& h = state.hooks;
    h.ApplyDrumParameterChange = WithAppState(
        state, [](AppState& s, const Bytes& payload) { ApplyDrumParameterChange(s, payload); });
    h.ShowDrumKit = WithAppState(state, [](AppState& s) { ShowDrumKit(s); });
    h.DrumKeySampleNames = WithAppState(
        state, [](AppState& s, const Bytes& key) { return DrumKeySampleNames(s, key); });
}

}  // namespace qorvane
