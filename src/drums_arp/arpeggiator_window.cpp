// The engine of the Arpeggiator window: its views of the mode's arpeggiator, its sends and its
// pattern menus.
#include "drums_arp/arpeggiator_window.h"

#include "app/app_state.h"
#include "combination/combination_editor_state.h"
#include "core/editor_notify.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/value_formatters.h"
#include "core/param_values.h"
#include "core/refresh_guard.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "core/model/kit_pattern_names.h"
#include "core/link/kit_pattern_receive.h"
#include "drums_arp/user_bank_files.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

// The receive window is told its job by the same code that ReceiveCurrentArpPattern puts in its
// single-pattern request, while the transmit window has a job number of its own.
constexpr int ReceiveAllPatternsJob = RequestCode::OneArpPattern;
constexpr int TransmitAllPatternsJob = 105;

// The Program's pages of the window's edits: the arpeggio and the settings section. The
// combination and the song take theirs from their family (arpeggiator A's page +
// `CurrentArpeggiator`, the common page).
constexpr int ProgramArpPage = 29, ProgramSettingsPage = 28;

// Play and edit modes count alike here because both show the same edit buffer. Whether an edit may
// also be sent is decided separately by ArpeggiatorEditsSent.
bool ProgramMode(int mode) {
    return mode == ModeProgramPlay || mode == ModeProgramEdit;
}
bool CombinationMode(int mode) {
    return mode == ModeCombinationPlay || mode == ModeCombinationEdit;
}

// The pointers own nothing: they point into the edit buffers inside the state, so a Sections value
// is for use at once and must not outlive a change of those buffers. SectionsOf sets both pointers
// whenever it returns a value.
struct Sections {
    const Bytes* settings = nullptr;
    const Bytes* arp = nullptr;
    std::string caption;
    bool program = false;
};

// Picks the buffer by mode and, outside the Program modes, the arpeggiator by selection. With the
// sequencer active and CurrentArpeggiator at 1 the result is the song's common section, its arpB
// and the caption "Arpeggiator B"; any value other than 1 gives A. Modes without an arpeggiator
// give nothing, which callers must test before reading the pointers.
std::optional<Sections> SectionsOf(const AppState& state) {
    if (ProgramMode(state.CurrentMode)) {
        const auto& buffer = state.program.EditBuffer;
        return Sections{&buffer[SlotArpSettings], &buffer[SlotArp], "Program Arpeggiator", true};
    }
    if (CombinationMode(state.CurrentMode) || state.CurrentMode == ModeSequencer) {
        // This has to stay a reference to the buffer itself, because the returned pointers lead
        // into it. A local copy would leave them dangling.
        const auto& buffer = state.CurrentMode == ModeSequencer ? state.song.EditBuffer
                                                                : state.combination.EditBuffer;
        const bool b = state.selection.CurrentArpeggiator == 1;
        return Sections{&buffer.arpCommon, b ? &buffer.arpB : &buffer.arpA,
                        b ? "Arpeggiator B" : "Arpeggiator A", false};
    }
    return std::nullopt;
}

// The family whose edits the window sends in combination edit and in the sequencer.
std::optional<TimbreFamily> SendingFamily(AppState& state) {
    // Program edit is absent on purpose: its edits go through SendProgramParameter with this
    // file's own page numbers, so callers handle that mode before they ask for a family.
    if (state.CurrentMode == ModeCombinationEdit) return CombinationFamily(state);
    if (state.CurrentMode == ModeSequencer) return SongFamily(state);
    return std::nullopt;
}

void NotUserPatternMessage(AppState& state) {
    ShowMessage(state, "Current pattern is not a User Pattern!" + state.NewLine +
                           "Select User Pattern first.");
}

// Counts user patterns from zero, as the dumps and requests do: with a FirstUserPattern of 5,
// pattern 7 is user number 2. A preset would give a negative number, so callers check
// CurrentArpPatternIsUser first.
int UserNumber(const AppState& state) {
    return state.selection.CurrentPattern - state.model.FirstUserPattern;
}

// The store is indexed by the full pattern number, presets included, and not by the user number
// used in messages. The index is not checked here, so callers establish first that a user pattern
// is selected.
const Bytes& StoredCurrent(const AppState& state) {
    return state.EditorMemory.PatternStore[static_cast<size_t>(state.selection.CurrentPattern)];
}

}  // namespace

std::optional<ArpSliderRange> ArpSliderRangeOf(int parameter) {
    switch (parameter) {
        case 2: return ArpSliderRange{0, 3};
        // The top position, 101, is not a percentage: UpdateArp and the applier both show it as
        // "STEP".
        case 3: return ArpSliderRange{0, 101};
        case 4: return ArpSliderRange{0, 129};
        case 5: return ArpSliderRange{-100, 100};
        case 10: case 11: return ArpSliderRange{0, 127};
        case 12: case 13: return ArpSliderRange{1, 127};
        default: return std::nullopt;
    }
}

// There are two kinds of nothing here. No value means that the mode has no arpeggiator, while a
// view with `empty` still true means that the section holds no bytes and only the caption and tool
// tip are usable.
std::optional<ArpView> UpdateArp(const AppState& state) {
    const auto sections = SectionsOf(state);
    if (!sections) return std::nullopt;
    ArpView v;
    v.caption = sections->caption;
    v.toolTip = sections->caption + " On/Off";
    const Bytes& arp = *sections->arp;
    if (arp.empty()) return v;
    v.empty = false;
    v.pattern = GetByte(arp, 1);
    v.patternName = ArpPatternName(state, v.pattern);
    // The octave is stored from zero and shown from one, so a stored 3 puts the slider at 3 and
    // the caption at "4". It shares byte 2 with the resolution in bits 2 to 4.
    const int octave = GetBits(arp, 2, 1, 0);
    v.values[2] = octave;
    v.captions[2] = PlainNumber(octave + 1);
    v.captions[1] = FormatArpResolution(GetBits(arp, 2, 4, 2));
    v.values[3] = GetByte(arp, 3);
    v.captions[3] = v.values[3] == 101 ? "STEP" : PlainNumber(v.values[3]) + "%";
    v.values[4] = GetByte(arp, 4);
    v.captions[4] = FormatArpVelocity(v.values[4]);
    // The byte is turned into a signed number before it reaches the slider, whose range runs from
    // -100 to 100.
    v.values[5] = SignedOfByte(GetByte(arp, 5));
    v.captions[5] = PlainNumber(v.values[5]);
    // Bit k of byte 6 belongs to parameter 6 + k, so switch index 0 is parameter 6 and index 3 is
    // parameter 9.
    for (int k = 0; k < 4; ++k) v.switches[static_cast<size_t>(k)] = GetBits(arp, 6, k, k);
    // Parameters 10 to 13 lie in bytes 7 to 10, hence the offset of 3. The first two are keys and
    // get note names; the last two are velocities and stay numbers.
    for (int p = 10; p <= 13; ++p) {
        const auto i = static_cast<size_t>(p);
        v.values[i] = GetByte(arp, p - 3);
        v.captions[i] = p <= 11 ? FormatNoteName(v.values[i]) : PlainNumber(v.values[i]);
    }
    return v;
}

// The Program's settings and the common section of a combination or song are laid out differently,
// so `program` decides which bytes are read. As in UpdateArp, `empty` stays true when the section
// holds no bytes.
std::optional<ArpParView> UpdateArpPar(const AppState& state) {
    const auto sections = SectionsOf(state);
    if (!sections) return std::nullopt;
    ArpParView v;
    v.program = sections->program;
    const Bytes& s = *sections->settings;
    if (s.empty()) return v;
    v.empty = false;
    if (v.program) {
        v.tempo = GetByte(s, 3);
        v.on = GetBits(s, 4, 0, 0);
        v.onPictures = PicturesWindowSwitch;
        // Gate and velocity control: above 64 means value - 256.
        for (int k = 0; k < 2; ++k) {
            // A stored 192 becomes -64 and a stored 64 stays 64.
            const int b = GetByte(s, k + 1);
            v.controls[static_cast<size_t>(k)] = b > 64 ? b - 256 : b;
        }
    } else {
        // Both run switches share byte 2 of the common section: arpeggiator A, selected as 0, uses
        // bit 1 and B uses bit 2.
        const int run = 1 + state.selection.CurrentArpeggiator;
        v.tempo = GetByte(s, 1);
        v.on = GetBits(s, 2, run, run);
        v.onPictures = PicturesLegato;
    }
    v.tempoText = PlainNumber(v.tempo) + " bmp";
    return v;
}

// The row of an entry equals its pattern number, because the loop starts at 0 and skips nothing.
// The applier relies on this when it sets `PtList` to the pattern itself.
std::vector<std::string> ArpPatternListEntries(const AppState& state) {
    std::vector<std::string> entries;
    for (int p = 0; p <= state.model.LastUserPatternIndex(); ++p)
        entries.push_back(ArpPatternName(state, p));
    return entries;
}

// The position of an item is the resolution value as stored in the section, so the order must
// follow FormatArpResolution.
std::vector<std::string> ArpResolutionMenuItems() {
    std::vector<std::string> items;
    for (int k = 0; k <= 5; ++k) items.push_back(FormatArpResolution(k));
    return items;
}

bool ArpeggiatorEditsSent(const AppState& state) {
    return state.CurrentMode == ModeProgramEdit || state.CurrentMode == ModeCombinationEdit ||
           state.CurrentMode == ModeSequencer;
}

// Nothing is stored here; the section changes when the edit comes back through the applier. The
// refresh test stops controls that are being filled from sending their new values as if the user
// had moved them.
bool SendArpeggioEdit(AppState& state, int parameter, int value) {
    if (state.RefreshInProgress || !ArpeggiatorEditsSent(state)) return false;
    if (parameter < 0 || parameter >= ArpParameterCount) return false;
    if (state.CurrentMode == ModeProgramEdit) {
        SendProgramParameter(state, ModeProgramEdit, ProgramArpPage, parameter, value);
    } else if (const auto f = SendingFamily(state)) {
        // Arpeggiator B's page must directly follow A's, since the selection, 0 or 1, is simply
        // added to A's page number.
        f->send(state, f->mode, f->pages.arpA + state.selection.CurrentArpeggiator, parameter,
                value);
    }
    return true;
}

// The tempo belongs to the settings or common page and not to an arpeggio page, so for a
// combination or song it is one value for both arpeggiators.
bool SendArpTempo(AppState& state, int tempo) {
    if (state.RefreshInProgress || !ArpeggiatorEditsSent(state)) return false;
    if (state.CurrentMode == ModeProgramEdit) {
        SendProgramParameter(state, ModeProgramEdit, ProgramSettingsPage, 0, tempo);
    } else if (const auto f = SendingFamily(state)) {
        f->send(state, f->mode, f->pages.arpCommon, 0, tempo);
    }
    return true;
}

// Sends the opposite of the last known switch state and leaves that state alone; it is not flipped
// here.
void ClickArpSwitch(AppState& state) {
    if (!ArpeggiatorEditsSent(state)) return;
    if (state.CurrentMode == ModeProgramEdit) {
        SendProgramParameter(state, ModeProgramEdit, ProgramSettingsPage, 1,
                             state.program.ProgramArpSwitch ? 0 : 1);
        return;
    }
    // The run switch's state is the one the combination and song appliers share.
    const int run = 1 + state.selection.CurrentArpeggiator;
    // The parameter is one above the index of the state: A reads state 1 and sends parameter 2, B
    // reads state 2 and sends parameter 3.
    if (const auto f = SendingFamily(state))
        f->send(state, f->mode, f->pages.arpCommon, 1 + run,
                state.combination.ArpSwitchStates[static_cast<size_t>(run)] ? 0 : 1);
}

// The present state is read from the section through UpdateArp, not from the button's picture, and
// its opposite is sent. SendArpeggioEdit still decides whether the mode allows it.
void ClickArpKeySwitch(AppState& state, int parameter) {
    if (parameter < 6 || parameter > 9) return;
    const auto view = UpdateArp(state);
    if (!view || view->empty) return;
    SendArpeggioEdit(state, parameter, view->switches[static_cast<size_t>(parameter - 6)] ? 0 : 1);
}

// CurrentPattern moves only after the edit was sent. A list row set during a refresh, or chosen in
// a play mode, therefore leaves the selection as it was.
void ChooseArpPattern(AppState& state, int pattern) {
    if (pattern < 0 || pattern > state.model.LastUserPatternIndex()) return;
    if (!SendArpeggioEdit(state, 0, pattern)) return;
    state.selection.CurrentPattern = pattern;
}

// Returns the other slider's move, or nothing when the order already holds; equal values are
// allowed. With top 60 and bottom 48, a new top of 40 gives parameter 11 with value 40, and a new
// bottom of 70 gives parameter 10 with value 70.
std::optional<ArpRangeMove> OrderArpRange(int parameter, int value, int top, int bottom) {
    switch (parameter) {
        case 10: case 12:
            if (value < bottom) return ArpRangeMove{parameter + 1, value};
            return std::nullopt;
        case 11: case 13:
            if (value > top) return ArpRangeMove{parameter - 1, value};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool CurrentArpPatternIsUser(const AppState& state) {
    const int p = state.selection.CurrentPattern;
    return p >= state.model.FirstUserPattern && p <= state.model.LastUserPatternIndex();
}

void CopyArpPattern(AppState& state) {
    if (!CurrentArpPatternIsUser(state)) return NotUserPatternMessage(state);
    CopyArpPatternToClipboard(state, StoredCurrent(state));
}

// An empty clipboard fails the size test and ends the command silently, before any message about
// the selected pattern.
void PasteArpPattern(AppState& state) {
    const PatternClipboardState& clip = state.clipboards.PatternClipboard;
    if (static_cast<long>(clip.record.size()) != state.model.PatternRecordSize) return;
    if (!CurrentArpPatternIsUser(state)) return NotUserPatternMessage(state);
    AskConfirmation(state,
                    "User Pattern " +
                        Utf8Name(ArpPatternName(state, state.selection.CurrentPattern)) +
                        " will be replaced!",
                    true, true, false);
    // An answer of -1 is yes, the same value that OfferLoadedPatternBank tests for.
    if (state.shell.YesNoAnswer != -1) return;
    const Bytes record = clip.record;
    // The store takes the full pattern number, the dump below the number within the user patterns.
    // Mixing them up would address a different pattern.
    state.EditorMemory.PatternStore[static_cast<size_t>(state.selection.CurrentPattern)] = record;
    SendArpPatternDump(state, record, UserNumber(state), true);
}

void ReceiveCurrentArpPattern(AppState& state) {
    if (!CurrentArpPatternIsUser(state)) return;
    const int n = UserNumber(state);
    {
        // Filling the pattern display must not send edits, so it is guarded. The inner block ends
        // the guard before the request goes out.
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowArpPattern, state, n);
    }
    // MIDI data bytes hold seven bits, so the number is split in two: user pattern 200 goes out as
    // 1 and 72.
    SendDumpRequest(state, RequestCode::OneArpPattern, n / 128, n % 128);
}

void TransmitCurrentArpPattern(AppState& state) {
    if (!CurrentArpPatternIsUser(state)) return;
    SendArpPatternDump(state, StoredCurrent(state), UserNumber(state), true);
}

void ReceiveAllArpPatternsCommand(AppState& state) {
    Hooks::Call(state.hooks.ShowReceiveWindow, state, ReceiveAllPatternsJob);
}

void TransmitAllArpPatternsCommand(AppState& state) {
    Hooks::Call(state.hooks.ShowTransmitWindow, state, TransmitAllPatternsJob);
}

void EditArpPattern(AppState& state) {
    if (!CurrentArpPatternIsUser(state)) {
        AskConfirmation(state,
                        "Pattern " +
                            Utf8Name(ArpPatternName(state, state.selection.CurrentPattern)) +
                            " Selected!" + state.NewLine + "Select User Pattern to edit.",
                        true, false, false);
        return;
    }
    Hooks::Call(state.hooks.ShowPatternStepEditor, state);
}

std::optional<Bytes> ReadPatternBankFile(const AppState& state, const std::string& path,
                                         std::string* refusal) {
    const ModelSetup& m = state.model;
    // LastUserPattern counts from zero, so one is added to get the number of patterns. The 1L
    // makes the product a long.
    return ReadUserBankFile(path, (m.LastUserPattern + 1L) * m.PatternRecordSize,
                            m.PatternSysExSize, SysExFunction::ArpPatternDump,
                            {0x00, 0x20, 0x60}, "a pattern bank file", refusal);
}

bool LoadPatternBankFile(AppState& state, const std::string& path) {
    std::string refusal;
    const std::optional<Bytes> block = ReadPatternBankFile(state, path, &refusal);
    if (!block) {
        ShowMessage(state, refusal);
        return false;
    }
    // A file can have an accepted form and still fail to split into patterns. The file name is
    // therefore recorded only after this step, and a refused file never becomes the pattern
    // source.
    if (!SplitArpPatterns(state, *block)) {
        ShowMessage(state, "The file " + path + " is not loaded: it does not read as a pattern "
                                                "bank file.");
        return false;
    }
    state.EditorMemory.PatternFileName = path;
    return true;
}

// The pattern display is refreshed under a guard before the question appears. With a preset
// selected there is nothing to refresh, yet the offer is still made, because it concerns the whole
// bank.
void OfferLoadedPatternBank(AppState& state) {
    if (CurrentArpPatternIsUser(state)) {
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowArpPattern, state, UserNumber(state));
    }
    AskConfirmation(state, "Send Loaded bank to " + state.model.ModelName + "?", true, true, false);
    if (state.shell.YesNoAnswer == -1) TransmitAllArpPatternsCommand(state);
}

}  // namespace qorvane
