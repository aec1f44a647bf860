// The pattern step editor's engine: views of a user pattern, pointer geometry and the edits.
#include "drums_arp/pattern_step_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/kit_pattern_names.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/arpeggiator_window.h"

namespace qorvane {

namespace {

// The rows must stay in the order of `StepPanel`, which indexes them directly and is cast back
// from the index in `StepPanelOfTag`. Pitch divides by 96, not by its 97 values, so that 48 units
// lie on each side of the middle line.
constexpr std::array<StepPanelScale, StepPanelCount> Scales = {{
    {-48, 48, 96, 'p'},
    {0, 101, 102, 'g'},
    {0, 128, 129, 'v'},
    {-99, 99, 199, 'f'},
}};

// Parameters of the 6Dh message.
constexpr int ParamType = 0, ParamLength = 2, ParamFixedNote = 3, ParamMode = 4;
// Both are bases to add to: the panel index gives 6 to 9, the tone gives 10 to 21.
constexpr int ParamFirstStepValue = 6, ParamFirstTone = 10;

// 2.5 becomes 2 and 3.5 becomes 4. `std::lround` would send both away from zero and shift values
// at the half-way points.
int HalfToEven(double v) {
    return static_cast<int>(std::nearbyint(v));  // the default rounding: halves to the even one
}

// Takes the user number counted from 0 and adds `FirstUserPattern` to find the cell. A negative
// number gives null, so the -1 of `CurrentUserPattern` can be passed straight in. The pointer
// leads into the store itself, so fetch it again after anything that may replace the record.
const Bytes* StoredUserPattern(const AppState& state, int userPattern) {
    const ModelSetup& m = state.model;
    if (userPattern < 0 || userPattern > m.LastUserPattern) return nullptr;
    const auto cell = static_cast<size_t>(m.FirstUserPattern + userPattern);
    if (cell >= state.EditorMemory.PatternStore.size()) return nullptr;
    const Bytes& record = state.EditorMemory.PatternStore[cell];
    if (static_cast<long>(record.size()) < m.PatternRecordSize) return nullptr;
    return &record;
}

const Bytes* CurrentRecord(const AppState& state) {
    return StoredUserPattern(state, CurrentUserPattern(state));
}

int StepValue(const Bytes& record, int step, StepPanel panel) {
    // Fields 1 to 4 of a step hold the panels in enum order; fields 5 and 6 hold the tone bits.
    // Pitch and flam need the signed reading because their scales go below zero.
    const int field = static_cast<int>(panel) + 1;
    const int stored = GetByte(record, ArpStepByte(step, field));
    return panel == StepPanel::Pitch || panel == StepPanel::Flam ? ArpStepSigned(stored) : stored;
}

int ToneBit(const Bytes& record, int step, int tone) {
    // Tones 0 to 7 are bits 0 to 7 of field 6, and tones 8 to 11 are bits 0 to 3 of field 5; tone
    // 9 is bit 1 of field 5.
    return tone < 8 ? GetBits(record, ArpStepByte(step, 6), tone, tone)
                    : GetBits(record, ArpStepByte(step, 5), tone - 8, tone - 8);
}

// One 6Dh of the current user pattern, heard in `mode`; false when there is nothing to send it
// for.
bool SendEditIn(AppState& state, int mode, int tone, int step, int parameter, int value) {
    const int n = CurrentUserPattern(state);
    // The edits in this file go out through this check, which stops them on a preset and during a
    // refresh. Callers that also change `ShownArpStep` need their own checks before that.
    if (n < 0 || state.RefreshInProgress) return false;
    SendArpParameterChange(state, mode, state.selection.CurrentArpeggiator, n, tone, step,
                           parameter, value);
    return true;
}

bool SendEdit(AppState& state, int tone, int step, int parameter, int value) {
    return SendEditIn(state, PatternEditMode(state), tone, step, parameter, value);
}

bool ValidStep(int step) {
    return step >= 0 && step < ArpStepCount;
}

}  // namespace

// A play mode is mapped to the edit mode of the same kind; other modes pass through unchanged.
int PatternEditMode(const AppState& state) {
    switch (state.CurrentMode) {
        case ModeProgramPlay:
        case ModeProgramEdit:
            return ModeProgramEdit;
        case ModeCombinationPlay:
        case ModeCombinationEdit:
            return ModeCombinationEdit;
        default:
            return state.CurrentMode;
    }
}

const StepPanelScale& StepPanelScaleOf(StepPanel panel) {
    return Scales[static_cast<size_t>(panel)];
}

std::optional<StepPanel> StepPanelOfTag(char tag) {
    for (int k = 0; k < StepPanelCount; ++k)
        if (Scales[static_cast<size_t>(k)].tag == tag) return static_cast<StepPanel>(k);
    return std::nullopt;
}

int StepPanelUnit(StepPanel panel, int height) {
    // A gate panel 160 high gives 160 / 102 = 1.57, so 2 pixels per value. A velocity panel 60
    // high would round to 0 and is raised to 1.
    return std::max(1, HalfToEven(static_cast<double>(height) / StepPanelScaleOf(panel).divisor));
}

int StepValueAtHeight(StepPanel panel, int y, int height, int unit) {
    const StepPanelScale& s = StepPanelScaleOf(panel);
    // Values count down from the maximum at the top; the lower bound of 1 prevents a division by
    // zero.
    const double steps = static_cast<double>(y) / std::max(1, unit);
    int value = 0;
    if (panel == StepPanel::Velocity) {
        // Velocity is cut down, not rounded: with unit 2, y = 5 gives 128 - 2.5 = 125.5, so 125.
        // It has no early return for a pointer outside the panel and relies on the clamp at the
        // end: y = -10 gives 133, kept at 128.
        value = static_cast<int>(std::floor(s.maximum - steps));
    } else {
        if (y < 0) return s.maximum;
        // The rounded unit can leave the minimum out of reach inside the panel. A gate panel 160
        // high with unit 2 gives 101 - 80 = 21 at its bottom edge, and only a pointer below the
        // edge gives 0.
        if (y > height) return s.minimum;
        value = HalfToEven(s.maximum - steps);
    }
    // A panel taller than its scale could reach past the field; the record never holds that.
    return std::clamp(value, s.minimum, s.maximum);
}

std::optional<StepBarShape> StepBarOf(StepPanel panel, int value, int height, int unit) {
    const StepPanelScale& s = StepPanelScaleOf(panel);
    if (value < s.minimum || value > s.maximum) return std::nullopt;
    if (panel == StepPanel::Gate || panel == StepPanel::Velocity)
        return StepBarShape{height - value * unit, value * unit};
    // With height 192 and unit 2 the middle is 96: pitch 10 gives top 76 and height 20, pitch -10
    // gives top 96 and height 20. Zero gives a bar of no height.
    const int middle = height / 2;
    if (value >= 0) return StepBarShape{middle - value * unit, value * unit};
    return StepBarShape{middle, -value * unit};
}

// Ascending without gaps, which is what lets `StepPanelEntryOf` find an entry by subtraction.
std::vector<int> StepPanelEntries(StepPanel panel) {
    const StepPanelScale& s = StepPanelScaleOf(panel);
    std::vector<int> entries;
    for (int v = s.minimum; v <= s.maximum; ++v) entries.push_back(v);
    return entries;
}

int StepPanelEntryOf(StepPanel panel, int value) {
    // Pitch 0 is entry 48 and flam 0 is entry 99. The value is not checked, so one outside the
    // scale gives an index outside the list.
    return value - StepPanelScaleOf(panel).minimum;
}

int FindStepAtX(const StepColumns& c, int x) {
    // Both edges are excluded. With first 0, pitch 14 and width 12, step 0 answers to x from 1 to
    // 11, 12 to 14 give -1, and 15 is step 1.
    for (int s = 0; s < ArpStepCount; ++s)
        if (c.Left(s) < x && x < c.Left(s) + c.width) return s;
    return -1;
}

int LengthStepAtX(const StepColumns& c, int rulerLeft, int x) {
    if (x <= rulerLeft || x < c.Left(0)) return 0;
    if (x >= c.Left(ArpStepCount - 1)) return ArpStepCount - 1;
    // Gaps count towards the column on their left, unlike in `FindStepAtX`: with first 0 and pitch
    // 14, x = 27 is still step 1.
    return std::clamp((x - c.first) / c.pitch, 0, ArpStepCount - 1);
}

// The view is a full copy holding its own texts, so it stays usable after the record changes but
// does not follow those changes.
std::optional<ArpPatternView> ArpPatternViewOf(const AppState& state, int userPattern) {
    const Bytes* record = StoredUserPattern(state, userPattern);
    if (!record) return std::nullopt;
    const Bytes& r = *record;
    ArpPatternView v;
    v.desc = ArpPatternName(state, state.model.FirstUserPattern + userPattern);
    const int common = ArpPatternCommonByte;
    // One byte packs four settings: octave motion in bits 0 and 1, type in bits 2 and 3, the Fixed
    // Note switch in bit 4 and its mode in bit 5.
    v.octave = GetBits(r, common, 1, 0);
    v.type = GetBits(r, common, 3, 2);
    v.fixed = GetBits(r, common, 4, 4);
    v.mode = GetBits(r, common, 5, 5);
    v.octaveText = FormatOctaveMotion(v.octave);
    v.typeText = FormatArpPatternType(v.type);
    v.modeText = FormatFixedNoteMode(v.mode);
    v.length = GetByte(r, ArpPatternLengthByte);
    for (int t = 0; t < ArpToneCount; ++t)
        v.toneNames[static_cast<size_t>(t)] = ArpToneName(state, GetByte(r, ArpToneNoteByte + t));
    for (int s = 0; s < ArpStepCount; ++s) {
        ArpStepView& step = v.steps[static_cast<size_t>(s)];
        for (int k = 0; k < StepPanelCount; ++k)
            step.values[static_cast<size_t>(k)] = StepValue(r, s, static_cast<StepPanel>(k));
        for (int t = 0; t < ArpToneCount; ++t) step.tones[static_cast<size_t>(t)] = ToneBit(r, s, t);
        // Field 2 is the gate, and 101 is the top of its scale.
        step.legato = GetByte(r, ArpStepByte(s, 2)) == 101;
    }
    return v;
}

std::array<std::string, StepPanelCount> ArpStepCaptions(const AppState& state, int step) {
    std::array<std::string, StepPanelCount> captions;
    const Bytes* r = CurrentRecord(state);
    // Without a record or a valid step the four captions come back as empty texts.
    if (!r || !ValidStep(step)) return captions;
    captions[0] = PlainNumber(StepValue(*r, step, StepPanel::Pitch));
    captions[1] = FormatArpStepGate(StepValue(*r, step, StepPanel::Gate));
    captions[2] = FormatArpStepVelocity(StepValue(*r, step, StepPanel::Velocity));
    captions[3] = PlainNumber(StepValue(*r, step, StepPanel::Flam));
    return captions;
}

// `CurrentPattern` counts through the whole store, so the presets' part is subtracted to get the
// user number. Both ends of the range are included.
int CurrentUserPattern(const AppState& state) {
    const int p = state.selection.CurrentPattern;
    const ModelSetup& m = state.model;
    return p >= m.FirstUserPattern && p <= m.LastUserPatternIndex() ? p - m.FirstUserPattern : -1;
}

void SendArpStepValue(AppState& state, StepPanel panel, int step, int value) {
    const StepPanelScale& s = StepPanelScaleOf(panel);
    // These checks come before `ShownArpStep` is written, so controls being filled during a
    // refresh cannot move the shown step.
    if (state.RefreshInProgress || !ValidStep(step) || value < s.minimum || value > s.maximum)
        return;
    state.selection.ShownArpStep = step;
    SendEdit(state, 0, step, ParamFirstStepValue + static_cast<int>(panel), value);
}

void ToggleArpTone(AppState& state, int tone, int step) {
    const Bytes* r = CurrentRecord(state);
    if (!r || !ValidStep(step) || tone < 0 || tone >= ArpToneCount) return;
    state.selection.ShownArpStep = step;
    // Sends the opposite of the stored bit and leaves the record alone. A second toggle of the
    // same cell sends the opposite value only once the record has been rewritten.
    SendEdit(state, tone, step, ParamFirstTone + tone, ToneBit(*r, step, tone) ? 0 : 1);
}

void ShiftArpTone(AppState& state, int tone, int length) {
    const Bytes* r = CurrentRecord(state);
    if (!r || tone < 0 || tone >= ArpToneCount || length < 1) return;
    // A length above the record's steps rotates within them: no step past the last is sent.
    const int steps = std::min(length, ArpStepCount);
    // The row is copied before anything is sent, because the toggles lead to the record being
    // rewritten and later steps must compare with the old row.
    std::array<int, ArpStepCount> old{};
    for (int k = 0; k < steps; ++k) old[static_cast<size_t>(k)] = ToneBit(*r, k, tone);
    for (int k = 0; k < steps; ++k) {
        // Each step takes the bit of the step before it, and step 0 takes that of the last. With
        // four steps, 1 0 0 1 becomes 1 1 0 0, so only steps 1 and 3 are toggled. A length of 1
        // changes nothing.
        const int wanted = old[static_cast<size_t>(k == 0 ? steps - 1 : k - 1)];
        if (old[static_cast<size_t>(k)] != wanted) ToggleArpTone(state, tone, k);
    }
}

void SendPatternLength(AppState& state, int step) {
    if (!ValidStep(step)) return;
    SendEdit(state, 0, 0, ParamLength, step + 1);
}

void SendPatternCommon(AppState& state, int parameter, int value) {
    // Length and the Fixed Note switch are refused here; they go through `SendPatternLength` and
    // `ClickFixedNote`. The value itself is not checked.
    if (parameter != ParamType && parameter != 1 && parameter != ParamMode) return;
    SendEdit(state, 0, 0, parameter, value);
}

void ClickFixedNote(AppState& state) {
    const Bytes* r = CurrentRecord(state);
    if (!r) return;
    SendEdit(state, 0, 0, ParamFixedNote, GetBits(*r, ArpPatternCommonByte, 4, 4) ? 0 : 1);
}

void ResetArpPatternSteps(AppState& state, char letter) {
    if (!CurrentRecord(state) || state.RefreshInProgress) return;
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
    // which a plain char can hold.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (c == 's') {
        // `ToggleArpTone` moves `ShownArpStep` to each cell it clears, so it is saved here and put
        // back after the loop. The record is fetched anew for every cell, as an earlier send may
        // have changed it.
        const int shown = state.selection.ShownArpStep;
        for (int s = 0; s < ArpStepCount; ++s)
            for (int t = 0; t < ArpToneCount; ++t)
                if (ToneBit(*CurrentRecord(state), s, t)) ToggleArpTone(state, t, s);
        state.selection.ShownArpStep = shown;
        return;
    }
    // Which panel the letter resets, and to what.
    StepPanel panel = StepPanel::Pitch;
    int to = 0;
    switch (c) {
        case 'p': panel = StepPanel::Pitch; to = 0; break;
        case 'v': panel = StepPanel::Velocity; to = 128; break;  // "KEY"
        case 'g': panel = StepPanel::Gate; to = 50; break;
        case 'f': panel = StepPanel::Flam; to = 0; break;
        default: return;
    }
    // Steps whose stored value is 0 are passed over, so a gate or velocity of 0 stays 0 while the
    // other steps get the reset value. Unlike "s", this leaves `ShownArpStep` at the last step
    // sent.
    for (int s = 0; s < ArpStepCount; ++s)
        if (StepValue(*CurrentRecord(state), s, panel) != 0) SendArpStepValue(state, panel, s, to);
}

void ResetGlb(AppState& state) {
    // The starting mode is kept in a local, so the way back does not depend on what the mode
    // change does to `CurrentMode`.
    const int mode = state.CurrentMode;
    if (mode != ModeProgramPlay && mode != ModeProgramEdit && mode != ModeCombinationEdit) return;
    const Bytes* r = CurrentRecord(state);
    if (!r) return;
    // The switch is read before the first message, so the value sent back is the one stored on
    // entry.
    const int fixed = GetBits(*r, ArpPatternCommonByte, 4, 4);
    SendModeChange(state, ModeGlobal);
    // Sent with global mode named explicitly, since `PatternEditMode` would give the edit mode. It
    // must stand between the two mode changes.
    SendEditIn(state, ModeGlobal, 0, 0, ParamFixedNote, fixed);
    // The way back leads to an edit mode: a start in program play also ends in program edit.
    SendModeChange(state, mode == ModeCombinationEdit ? ModeCombinationEdit : ModeProgramEdit);
}

void ChooseEditorPattern(AppState& state, int entry) {
    if (state.RefreshInProgress || entry < 0 || entry > state.model.LastUserPattern) return;
    const int pattern = state.model.FirstUserPattern + entry;
    // Must be set before `ResetGlb`, which reads the Fixed Note switch of whichever pattern is
    // current.
    state.selection.CurrentPattern = pattern;
    SendArpeggioEdit(state, 0, pattern);
    ResetGlb(state);
    {
        // The guard covers only the filling of the window. `ResetGlb` has to stay outside it,
        // because `SendEditIn` sends nothing during a refresh.
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowArpPattern, state, entry);
    }
    // The stored record is shown at once and the instrument's copy is requested afterwards. The
    // number is split into two seven-bit parts, as MIDI data bytes need: entry 200 goes as 1 and
    // 72.
    SendDumpRequest(state, RequestCode::OneArpPattern, entry / 128, entry % 128);
}

std::vector<std::string> EditorPatternListEntries(const AppState& state) {
    std::vector<std::string> entries;
    // No pattern is left out, whatever its name, so the row can be used directly as the user
    // number in `ChooseEditorPattern`.
    for (int n = 0; n <= state.model.LastUserPattern; ++n)
        entries.push_back(ArpPatternName(state, state.model.FirstUserPattern + n));
    return entries;
}

void RenameArpPattern(AppState& state, const std::string& text) {
    const int n = CurrentUserPattern(state);
    // Covers a preset as well as a missing or short record, so the direct index into the store
    // below is valid. `CurrentPattern` is that same cell's index.
    if (!StoredUserPattern(state, n)) return;
    Bytes& record =
        state.EditorMemory.PatternStore[static_cast<size_t>(state.selection.CurrentPattern)];
    PutSpan(record, 1, PadName(text));
    // As nothing is sent, no loopback will update the window, so the name field and the list row
    // are both told here.
    NotifyCaption(state, EditorView::PatternStepEditor, "Desc", -1,
                  ArpPatternName(state, state.selection.CurrentPattern));
    NotifyCaption(state, EditorView::PatternStepEditor, "PatList", n,
                  ArpPatternName(state, state.selection.CurrentPattern));
}

PatternEditMenuState PatternEditMenuOf(const AppState& state) {
    PatternEditMenuState m;
    const PatternClipboardState& clip = state.clipboards.PatternClipboard;
    m.paste = "&Paste " + clip.name;
    m.copy = "&Copy";
    m.transmit = "&Transmit";
    // On a preset the menu keeps its plain captions and all three commands stay disabled, even
    // with a filled clipboard.
    if (CurrentUserPattern(state) < 0) return m;
    const std::string name = ArpPatternName(state, state.selection.CurrentPattern);
    // Paste needs a clipboard record of exactly the model's size; an empty or differently sized
    // one leaves it disabled.
    m.pasteEnabled = static_cast<long>(clip.record.size()) == state.model.PatternRecordSize;
    m.copyEnabled = m.transmitEnabled = true;
    m.copy = "&Copy " + name;
    m.transmit = "&Transmit " + name;
    return m;
}

PatternMidiMenuState PatternMidiMenuOf(const AppState& state, bool entrySelected) {
    PatternMidiMenuState m;
    const int n = CurrentUserPattern(state);
    // On a preset n is -1 and the receive caption carries that number, so the caller must look at
    // `pops` before using the texts.
    m.pops = n >= 0;
    m.receiveEnabled = entrySelected;
    m.receive = "&Receive Pattern " + std::to_string(n);
    m.transmit = "&Transmit " + (n >= 0 ? ArpPatternName(state, state.selection.CurrentPattern)
                                        : std::string());
    return m;
}

}  // namespace qorvane
